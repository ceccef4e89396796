/*
 * Builds the styles dialog and keeps its three exclusive look buttons and three hidden colour
 * boxes bound to fields of the style table through one DataControl. The constructor builds the
 * controls first and then calls load. load sizes and colours the window, binds the fields, and
 * opens the style table only when the documents sheet is loaded with an open database. Each toggle
 * of a look button releases the other looks, applies the look to the loaded sheet, and writes its
 * colour texts into the boxes. Those boxes are bound, so the texts reach the row. A hidden counter
 * box drives the tips cycler under the help picture.
 */
#include "documents/StylesDialog.h"

#include "artwork/CommandPictures.h"
#include "documents/DocumentKinds.h"
#include "documents/DocumentsHome.h"
#include "documents/DocumentsSheet.h"
#include "documents/PictureButton.h"
#include "documents/RegisterColours.h"
#include "files/DocumentDatabase.h"
#include "platform/binding/FieldBinding.h"
#include "platform/database/DataControl.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "shell/Colours.h"
#include "shell/ControlKit.h"
#include "shell/HelpWindow.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/TipCycler.h"
#include "shell/ToggleButton.h"
#include "shell/TwipsGeometry.h"
#include "shell/WindowCentring.h"
#include "shell/WindowKeys.h"
#include "shell/WindowKinds.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace documents {

namespace {

namespace kit = shell::kit;
namespace options = files::documentDatabase::options;

// Only the product banner's text takes this colour; the subject banner keeps its palette text
// colour.
const QColor bannerText(255, 190, 0);
// Twips taken off the dialog's width to give each banner's fixed width in load.
constexpr int bannerMargin = 50;
const QString styleTip = QStringLiteral("Aplica estilo pré-definido");

// By the counter after the click: the click that finds 6 shows nothing and starts again.
QMap<int, QString> styleTips()
{
    return {
        {1, " Exibindo 4 dicas das configurações."},
        {2, " 1. Será necessário reiniciar o Morvik para que todas as novas configurações "
            "tenham efeito."},
        {3, " 2. As configurações irão alterar em função de estarem ou não sendo exibida as "
            "divisórias da planilha."},
        {4, " 3. Para voltar às configurações default clique mais de uma vez no botão Restaurar "
            "Padrão."},
        {5, " 4. As configurações permanecerão salvas no arquivo e em suas cópias."},
        {6, "    FINAL DAS DICAS"},
    };
}
// Handed to the TipCycler together with the tips map.
constexpr int styleTipsReset = 7;

// The styles are chosen by buttons that stay down, one at most at a time.
QCheckBox* styleButton(QWidget* parent, const QString& name, const QString& caption,
                       const QString& tip)
{
    // The ToggleButton is returned as a QCheckBox, so the toggled connections and the field
    // bindings in load treat each look as a check box.
    auto* button = kit::named<shell::ToggleButton>(parent, name);
    button->setText(caption);
    button->setToolTip(tip);
    return button;
}

} // namespace

// styleRows is parented to the dialog, so the dialog deletes it. The order of the two calls
// matters because load binds controls that buildControls creates.
StylesDialog::StylesDialog(shell::Suite& suite, QWidget* parent)
    : QWidget(parent, Qt::Dialog), suite(suite), styleRows(new platform::db::DataControl(this))
{
    setObjectName(kinds::Styles);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" Configurações de Fontes & Cores"));
    buildControls();
    load();
}

// Defined here, where TipCycler is a complete type, because the header only forward-declares it
// and std::unique_ptr needs the full type to delete it.
StylesDialog::~StylesDialog() = default;

void StylesDialog::buildControls()
{
    auto* grid = new QGridLayout(this);
    productBanner = kit::label(this, QStringLiteral("Label5"), QStringLiteral(" Talvoran Morvik"));
    subjectBanner =
        kit::label(this, QStringLiteral("Label6"),
                   QStringLiteral("   GERENCIAMENTO ELETRÔNICO DE PROJETOS E DOCUMENTOS"));
    QLabel* heading = kit::label(this, QStringLiteral("Label1(1)"),
                                 QStringLiteral(" Estilos predefinidos das Planilhas"));
    standardStyle = styleButton(this, QStringLiteral("Check3"), QStringLiteral("&Restaurar Padrão"),
                                QStringLiteral("Restaura o estilo default"));
    secondStyle =
        styleButton(this, QStringLiteral("Check4"), QStringLiteral("Es&tilo II"), styleTip);
    thirdStyle =
        styleButton(this, QStringLiteral("Check7"), QStringLiteral("E&stilo III"), styleTip);
    textColourBox = kit::hiddenBox(this, QStringLiteral("Text1"));
    // Text2 and Text3 are both bound to cor2 in load, so whichever of them is written last sets
    // the stored heading colour.
    headingColourCopy = kit::hiddenBox(this, QStringLiteral("Text2"));
    headingColourBox = kit::hiddenBox(this, QStringLiteral("Text3"));
    closeButton = kit::button(this, QStringLiteral("Command1(1)"), QStringLiteral("&Fechar"),
                              QStringLiteral("Fecha o formulário"));
    QPushButton* help = kit::button(this, QStringLiteral("Command4"), QStringLiteral("?"),
                                    QStringLiteral("Abre a Ajuda"));
    auto* tipsPicture =
        new PictureButton(this, QStringLiteral("Image9"),
                          artwork::commandIcon(artwork::CommandPicture::Help).pixmap(24, 24));
    // The tips counter starts at "0" and lives only as this box's text. The cycler reads and
    // writes it through the two lambdas below.
    auto* counter = kit::hiddenBox(this, QStringLiteral("caixa"), QStringLiteral("0"));
    tipsLabel = kit::label(this, QStringLiteral("Label3(0)"),
                           QStringLiteral("As configurações permanecerão salvas ao fechar o "
                                          "formulário"));
    tipsLabel->setWordWrap(true);
    // Room for the longest tip, so that the dialog keeps its size as the tips change.
    constexpr int tipLines = 3;
    // For example, with a line spacing of 16 pixels the label keeps at least 48 pixels.
    tipsLabel->setMinimumHeight(tipLines * tipsLabel->fontMetrics().lineSpacing());

    grid->addWidget(productBanner, 0, 0, 1, 3);
    grid->addWidget(subjectBanner, 1, 0, 1, 3);
    grid->addWidget(heading, 2, 0, 1, 3);
    grid->addWidget(standardStyle, 3, 0);
    grid->addWidget(secondStyle, 3, 1);
    grid->addWidget(thirdStyle, 3, 2);
    grid->addWidget(tipsPicture, 4, 0);
    grid->addWidget(tipsLabel, 4, 1, 1, 2);
    grid->addWidget(help, 5, 1);
    grid->addWidget(closeButton, 5, 2);

    // The cycler receives the counter's getter and setter, a sink that shows each tip in
    // tipsLabel, the tips keyed by counter value, and the reset value.
    tips = std::make_unique<shell::TipCycler>(
        shell::TipCycler::Counter{[counter] { return counter->text(); },
                                  [counter](const QString& text) { counter->setText(text); }},
        [this](const QString& text) { tipsLabel->setText(text); }, styleTips(), styleTipsReset);
    tips->toggleBorderOf(*tipsPicture);
    connect(tipsPicture, &PictureButton::clicked, this, [this] { tips->click(); });
    shell::keys::tipsKeyClicks(tipsPicture);
    connect(help, &QPushButton::clicked, this,
            [this] { shell::OpenHelpWindow(this->suite.windows, *this); });
    shell::keys::helpKeyClicks(help);
    connect(closeButton, &QPushButton::clicked, this, &StylesDialog::onCloseClicked);
    shell::keys::escapeClicks(this, closeButton);
    // Any failure reported by the data control is shown to the user as an exclamation message.
    connect(styleRows, &platform::db::DataControl::failed, this, [](const QString& message) {
        platform::showMessage(message, {}, platform::PromptIcon::Exclamation);
    });
}

void StylesDialog::load()
{
    // The size from adjustSize becomes the minimum size. After CentreForm, the window is
    // re-centred vertically against the full screen height. For example, a 1080-pixel screen and a
    // 400-pixel dialog give y = (1080 − 400) / 2 = 340, and x stays where CentreForm put it.
    adjustSize();
    setMinimumSize(size());
    shell::CentreForm(*this);
    if (const QScreen* shown = screen())
        move(x(), (shown->geometry().height() - height()) / 2);
    shell::setBackColour(*this, lightBlue);
    for (QLabel* banner : {productBanner, subjectBanner}) {
        shell::setBackColour(*banner, shell::sand);
        banner->setAutoFillBackground(true);
        // Uses the width fixed above, so both banners end the same number of twips short of the
        // dialog's edge.
        banner->setFixedWidth(width() - platform::twips(bannerMargin));
    }
    QPalette bannerColours = productBanner->palette();
    bannerColours.setColor(QPalette::WindowText, bannerText);
    productBanner->setPalette(bannerColours);

    styleRows->writePendingOnClose(this);
    platform::db::FieldBinding::bind(standardStyle, styleRows, QStringLiteral("estil"));
    platform::db::FieldBinding::bind(secondStyle, styleRows, QStringLiteral("estil2"));
    platform::db::FieldBinding::bind(thirdStyle, styleRows, QStringLiteral("estil3"));
    // After the bindings: a button's new state is in the row before its handler writes the
    // colour boxes, whose edits show the row again in every bound control.
    const std::initializer_list<std::pair<QCheckBox*, SheetStyle>> looks = {
        {standardStyle, SheetStyle::Standard},
        {secondStyle, SheetStyle::Second},
        {thirdStyle, SheetStyle::Third}};
    for (const auto& [box, style] : looks)
        connect(box, &QCheckBox::toggled, this,
                [this, style = style](bool down) { onStyleToggled(style, down); });
    platform::db::FieldBinding::bind(textColourBox, styleRows, QStringLiteral("cor"));
    // The copy box is bound before the main box, and onStyleToggled writes the copy first. So for
    // the second look the value written to headingColourBox is the one cor2 keeps.
    platform::db::FieldBinding::bind(headingColourCopy, styleRows, QStringLiteral("cor2"));
    platform::db::FieldBinding::bind(headingColourBox, styleRows, QStringLiteral("cor2"));
    // If the sheet is not loaded, its database is closed, or setDatabase fails, no table is set.
    // The data control then has no fields, and onCloseClicked closes without writing.
    const DocumentsSheet* shownSheet = sheet();
    if (shownSheet && shownSheet->rows().database().isOpen() &&
        styleRows->setDatabase(shownSheet->rows().database()))
        styleRows->setTable(files::documentDatabase::styleTable);
}

DocumentsSheet* StylesDialog::sheet() const
{
    return suite.windows.loaded<DocumentsSheet>(shell::kinds::DocumentsSheet);
}

StyleOptions StylesDialog::styleOptions() const
{
    StyleOptions read;
    // The close button's palette supplies the button-face colour for the caption bar.
    read.buttonFace = closeButton->palette().color(QPalette::Button);
    // Without a loaded home window, the header text stays empty and one-section mode stays off.
    if (auto* home = suite.windows.loaded<DocumentsHome>(shell::kinds::DocumentsHome)) {
        read.headerText = home->displayOptions().value(options::headerText).toString();
        read.oneSection = platform::db::isYes(home->displayOptions().value(options::oneSection));
    }
    return read;
}

void StylesDialog::onStyleToggled(SheetStyle style, bool down)
{
    // Unchecking a checked button emits toggled(false), which re-enters this method before the
    // loop goes on. For example, pressing Third while Standard is down first runs the released
    // Standard look (caption bar and panels), then applies Third.
    if (down) {
        const QList<QCheckBox*> others =
            style == SheetStyle::Standard ? QList<QCheckBox*>{secondStyle, thirdStyle}
            : style == SheetStyle::Second ? QList<QCheckBox*>{thirdStyle, standardStyle}
                                          : QList<QCheckBox*>{secondStyle, standardStyle};
        for (QCheckBox* other : others)
            other->setChecked(false);
    }
    auto* home = suite.windows.loaded<DocumentsHome>(shell::kinds::DocumentsHome);
    // The home window is hidden whenever the second look toggles either way, or when the standard
    // look is pressed. It is never hidden for the third look or for a released standard look.
    const bool hidesHome = style == SheetStyle::Second || (style == SheetStyle::Standard && down);
    if (home && hidesHome)
        home->hide();
    if (DocumentsSheet* shownSheet = sheet())
        applySheetStyle(*shownSheet, style, down, styleOptions());
    const StyleColourTexts colours = styleColourTexts(style, down);
    // Empty texts are skipped, so a look that writes nothing leaves the stored colours as they
    // were.
    if (!colours.headingFirst.isEmpty())
        headingColourCopy->setText(colours.headingFirst);
    if (!colours.heading.isEmpty())
        headingColourBox->setText(colours.heading);
    if (!colours.text.isEmpty())
        textColourBox->setText(colours.text);
}

void StylesDialog::onCloseClicked()
{
    // A table that was never opened has no fields, so the dialog closes without writing. Otherwise
    // it closes only after update succeeds.
    if (styleRows->fields().isEmpty() || styleRows->update())
        close();
}

} // namespace documents

#include "moc_StylesDialog.cpp"
