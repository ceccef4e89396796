#include "document_tools/RecordTransferWindow.h"

#include "document_tools/TransferSides.h"
#include "files/DocumentDatabase.h"
#include "platform/binding/DataNavigator.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridDrag.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "shell/ClickablePanel.h"
#include "shell/Colours.h"
#include "shell/ControlKit.h"
#include "shell/HeaderSort.h"
#include "shell/HelpWindow.h"
#include "shell/ProgramTitle.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/TipCycler.h"
#include "shell/TwipsGeometry.h"
#include "shell/WindowCentring.h"
#include "shell/WindowKeys.h"
#include "shell/artwork/CommandPictures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace document_tools {

namespace {

namespace kit = shell::kit;
namespace file = files::documentDatabase;

const QColor windowColour(192, 192, 192);
const QColor boxColour(253, 248, 217);
const QColor pageColour(217, 236, 255);
const QColor highlightColour(0, 0, 64);

const SideOpening workbookOpening{QStringLiteral("Abrir arquivo Fornecedor"),
                                  QStringLiteral("Bancos-de-dados Pasta1.xlsx (*.xlsx)")};
const SideOpening registerOpening{QStringLiteral("Abrir arquivo Fornecedor"),
                                  QStringLiteral("Bancos-de-dados *.mdb (*.mdb)")};

const QString upperTip =
    QStringLiteral("Carrega arquivo na planilha superior para exportar os dados");
const QString lowerTip = QStringLiteral("Carrega arquivo na planilha inferior a receber os dados");
const QString workbookButton = QStringLiteral("Abrir arquivo xls...");
const QString registerButton = QStringLiteral("Abrir arquivo Morvik");
const QString transferredCaption = QStringLiteral("Anotação transferida");
const QString anyFileButton = QStringLiteral("Abrir arquivo...");

// The two open buttons differ in their letter: Alt+A opens the upper side, Alt+B the lower.
QString upperSide(const QString& caption)
{
    return QLatin1Char('&') + caption;
}
QString lowerSide(const QString& caption)
{
    return QString(caption).insert(1, QLatin1Char('&'));
}

// What sets one kind apart: its caption, its tips and the open buttons' places.
struct Design {
    QString objectName;
    QString caption;
    QString firstLabel;
    QMap<int, QString> tips; // by the counter's value after the click
    int tipCount;
};

QMap<int, QString> tipTexts(const QStringList& texts)
{
    QMap<int, QString> byClick;
    for (int at = 0; at < texts.size(); ++at)
        byClick.insert(at + 1, texts[at]);
    return byClick;
}

Design designOf(TransferKind kind)
{
    switch (kind) {
    case TransferKind::WorkbookImport:
        return {.objectName = QStringLiteral("Excel10"),
                .caption = QStringLiteral(" Importar dados do Excel"),
                .firstLabel =
                    QStringLiteral("Os dados já deverão estar lançados no arquivo Importar "
                                   "Dados.xlsx, no diretório do Talvoran."),
                .tips = tipTexts({
                    QStringLiteral(" Roteiro do Importar Dados do Excel (em 5 passos)."),
                    QStringLiteral(" 1. Primeiramente lance os dados a serem importados no "
                                   "arquivo 'Importar do Excel.xlsx' e carregue-o na planilha "
                                   "superior."),
                    QStringLiteral(" 2. Carregue o banco de dados Morvik que irá receber os "
                                   "dados na planilha inferior."),
                    QStringLiteral(" 3. Clique em qualquer célula da planilha superior e arraste "
                                   "para a planilha inferior que os dados de toda a linha serão "
                                   "copiados."),
                    QStringLiteral(" 4. Dica1: para importar de outros arquivo leia as "
                                   "instruções dentro da planilha 'Importar do Excel.xlsx', na "
                                   "pasta do Morvik."),
                    QStringLiteral(" 5. Dica2: poderá ser feita uma cópia do arquivo 'Importar "
                                   "do Excel.xlsx' para outra pasta, antes do lançamento dos "
                                   "dados."),
                    QStringLiteral("    FINAL DO ROTEIRO"),
                }),
                .tipCount = 5};
    case TransferKind::WorkbookExport:
        return {.objectName = QStringLiteral("Excel2"),
                .caption = QStringLiteral(" Exportar dados para o Excel"),
                .firstLabel =
                    QStringLiteral("Arraste as anotações do banco de dados Morvik da planilha "
                                   "superior para a planilha 'Exporta' do Excel, na inferior."),
                .tips = tipTexts({
                    QStringLiteral(" Roteiro do Exportar Dados para o Excel (em 5 passos)."),
                    QStringLiteral(" 1. Carregue na planilha superior o banco de dados Morvik "
                                   "que irá fornecer as anotações."),
                    QStringLiteral(" 2. Carregue na planilha inferior uma pasta do Excel com a "
                                   "planilha 'Exporta', como o arquivo 'Importar do "
                                   "Excel.xlsx'."),
                    QStringLiteral(" 3. Clique em qualquer célula da planilha superior e arraste "
                                   "para a planilha inferior: a anotação é acrescentada no final "
                                   "da planilha 'Exporta'."),
                    QStringLiteral(" 4. Dica1: só as onze colunas com nomes de campos do Morvik "
                                   "recebem dados; as demais colunas da linha ficam vazias."),
                    QStringLiteral(" 5. Dica2: feche a pasta no Excel antes de exportar; uma "
                                   "pasta aberta ou somente leitura não recebe as anotações."),
                    QStringLiteral("    FINAL DO ROTEIRO"),
                }),
                .tipCount = 5};
    case TransferKind::DatabaseImport:
        break;
    }
    return {.objectName = QStringLiteral("Form100"),
            .caption = QStringLiteral(" Importar dados"),
            .firstLabel =
                QStringLiteral("Clique em qualquer célula da planilha superior e arraste-a para a "
                               "planilha inferior: todos os dados da anotação serão copiados."),
            .tips = tipTexts({
                QStringLiteral(" Exibindo 4 dicas do Importar Dados."),
                QStringLiteral(" 1. Carregue o arquivo que irá fornecer os dados na planilha "
                               "superior e o que irá receber os dados na planilha inferior."),
                QStringLiteral(" 2. Ao arrastar lance a anotação em qualquer local da coluna "
                               "inferior que os dados sempre serão copiados na última linha."),
                QStringLiteral(" 3. ."),
                QStringLiteral(" 4. ."),
                QStringLiteral("    FINAL DAS DICAS"),
            }),
            .tipCount = 4};
}

QPushButton* stripButton(QFrame* strip, const char* name, const QString& caption,
                         const QString& tip, QRect twipsGeometry)
{
    QPushButton* button = kit::button(strip, QLatin1String(name), caption, tip);
    shell::setGeometryTwips(button, twipsGeometry.x(), twipsGeometry.y(), twipsGeometry.width(),
                            twipsGeometry.height());
    // The design's width, or the caption's where this font needs more (the caption and the
    // style's margins, not the style's usual least width of a push button, which would push a
    // short button such as "?" under its neighbour).
    QStyleOptionButton option;
    option.initFrom(button);
    const int captionWidth =
        button->fontMetrics().horizontalAdvance(QString(caption).remove(QLatin1Char('&'))) +
        2 * (button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button) +
             button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button));
    button->resize(std::max(button->width(), captionWidth), button->height());
    return button;
}

void colourGrid(platform::grid::DataGrid& grid)
{
    grid.setHeadingLines(2); // "Título do Documento" takes two lines in its column
    grid.setAlternatingRowStyle(true);
    grid.setEvenRowBackColor(pageColour);
    grid.setOddRowBackColor(boxColour);
    grid.setHighlightBackColor(highlightColour);
    grid.setHighlightForeColor(Qt::white);
}

} // namespace

RecordTransferWindow::RecordTransferWindow(shell::Suite& suite, TransferKind kind, QWidget* parent)
    : QWidget(parent), suite(suite), transferKind(kind)
{
    const Design design = designOf(kind);
    setObjectName(design.objectName);
    setWindowTitle(design.caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    shell::setBackColour(*this, windowColour);
    buildStrips();
    buildSides();
    buildTips();
    placeControls();
    resize(platform::twips(9135), platform::twips(5565));
    // The controls stand where the design puts them: the window grows, never shrinks.
    setMinimumSize(size());
    load();
}

RecordTransferWindow::~RecordTransferWindow() = default;

void RecordTransferWindow::buildStrips()
{
    topStrip = kit::named<QFrame>(this, QStringLiteral("Picture1"));
    bottomStrip = kit::named<QFrame>(this, QStringLiteral("Picture2"));
    for (QFrame* strip : {topStrip, bottomStrip}) {
        strip->setAutoFillBackground(true);
        shell::setBackColour(*strip, shell::sand);
    }
    const bool exporting = transferKind == TransferKind::WorkbookExport;
    const bool plain = transferKind == TransferKind::DatabaseImport;
    const QRect longButton(240, 65, 1815, 296);
    const QRect shortButton(360, 65, 1455, 296);
    if (exporting) {
        upperOpen =
            stripButton(topStrip, "Command3", upperSide(registerButton), upperTip, longButton);
        lowerOpen =
            stripButton(bottomStrip, "Command1", lowerSide(workbookButton), lowerTip, shortButton);
    } else {
        upperOpen =
            stripButton(topStrip, "Command1", upperSide(plain ? anyFileButton : workbookButton),
                        upperTip, shortButton);
        lowerOpen =
            stripButton(bottomStrip, "Command3", lowerSide(plain ? anyFileButton : registerButton),
                        lowerTip, plain ? shortButton : longButton);
    }
    helpButton =
        stripButton(topStrip, "Command4", QStringLiteral("?"), QStringLiteral("Abre a Ajuda"),
                    plain ? QRect(6720, 65, 375, 296) : QRect(6480, 55, 375, 296));
    helpButton->setFont(QFont(QStringLiteral("MS Sans Serif"), 8, QFont::Bold));
    closeButton = stripButton(topStrip, "Command2", QStringLiteral("&Fechar"),
                              QStringLiteral("Fecha o formulário"),
                              plain ? QRect(7320, 65, 1095, 296) : QRect(7200, 55, 1095, 296));
    sortState = kit::hiddenBox(topStrip, QStringLiteral("Text18"), QStringLiteral("1"));
    tipCounter = kit::hiddenBox(bottomStrip, QStringLiteral("caixa"), QStringLiteral("0"));

    const QFont bold(QStringLiteral("MS Sans Serif"), 8, QFont::Bold);
    dragFromLabel = kit::placedLabel(this, QStringLiteral("Label1"), 360, 480,
                                     QStringLiteral("Arrastar daqui:"), bold);
    dropHereLabel = kit::placedLabel(this, QStringLiteral("Label2"), 360, 2880,
                                     QStringLiteral("Para aqui:"), bold);

    connect(upperOpen, &QPushButton::clicked, this, [this] { upper->open(); });
    connect(lowerOpen, &QPushButton::clicked, this, [this] { lower->open(); });
    connect(helpButton, &QPushButton::clicked, this,
            [this] { shell::OpenHelpWindow(this->suite.windows, *this); });
    shell::keys::helpKeyClicks(helpButton);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    shell::keys::escapeClicks(this, closeButton);
}

// Every lower grid has the dated layout, every upper one of a workbook or of Form100 the plain
// one; the visible data control Data1 belongs to TDBGrid1, whichever side that is.
void RecordTransferWindow::buildSides()
{
    const QString grid1 = QStringLiteral("TDBGrid1");
    const QString grid2 = QStringLiteral("TDBGrid2");
    const QString data1 = QStringLiteral("Data1");
    const QString data2 = QStringLiteral("Data2");
    switch (transferKind) {
    case TransferKind::WorkbookImport:
        upper = std::make_unique<WorkbookSide>(*this, grid1, data1, QStringLiteral("Importa"),
                                               workbookOpening);
        lower =
            std::make_unique<RegisterSide>(*this, grid2, data2, GridLayout::Dated, registerOpening);
        break;
    case TransferKind::WorkbookExport:
        upper =
            std::make_unique<RegisterSide>(*this, grid2, data2, GridLayout::Dated, registerOpening);
        lower = std::make_unique<WorkbookSide>(*this, grid1, data1, QStringLiteral("Exporta"),
                                               workbookOpening);
        break;
    case TransferKind::DatabaseImport: {
        auto source =
            std::make_unique<RegisterSide>(*this, grid1, data1, GridLayout::Plain, registerOpening);
        sortedSource = source.get();
        upper = std::move(source);
        lower =
            std::make_unique<RegisterSide>(*this, grid2, data2, GridLayout::Dated, registerOpening);
        connect(&upper->grid(), &platform::grid::DataGrid::headerClicked, this,
                &RecordTransferWindow::onUpperHeaderClicked);
        break;
    }
    }
    TransferSide& visible = transferKind == TransferKind::WorkbookExport ? *lower : *upper;
    TransferSide& hidden = transferKind == TransferKind::WorkbookExport ? *upper : *lower;
    visible.dataControl().setParent(topStrip);
    hidden.dataControl().hide();
    for (TransferSide* side : {upper.get(), lower.get()}) {
        colourGrid(side->grid());
        shell::setBackColour(side->dataControl(), boxColour);
    }
    drag = new platform::grid::GridDrag(upper->grid(), lower->grid(), this);
    connect(drag, &platform::grid::GridDrag::dropped, this, &RecordTransferWindow::onDropped);
}

void RecordTransferWindow::buildTips()
{
    const Design design = designOf(transferKind);
    tipsLabel = kit::label(bottomStrip, QStringLiteral("Label3(0)"), design.firstLabel);
    tipsLabel->setWordWrap(true);
    tipsLabel->setFont(QFont(QStringLiteral("Verdana"), 8));
    shell::setTextColour(*tipsLabel, QColor(64, 64, 64));
    shell::setGeometryTwips(tipsLabel, transferKind == TransferKind::DatabaseImport ? 2040 : 2160,
                            0, 6060, 435);
    // The strip's button grows to hold its caption in wider fonts than the design's; the tips
    // then begin past it, keeping their right edge.
    const int clear = lowerOpen->geometry().right() + 1 + platform::twips(60);
    if (tipsLabel->x() < clear)
        tipsLabel->setGeometry(clear, tipsLabel->y(), tipsLabel->geometry().right() + 1 - clear,
                               tipsLabel->height());
    tipsPicture = new shell::ClickablePanel(bottomStrip);
    tipsPicture->setObjectName(QStringLiteral("Image9"));
    tipsPicture->setPixmap(artwork::commandIcon(artwork::CommandPicture::Help).pixmap(16, 16));
    tipsPicture->setScaledContents(true);
    tipsPicture->setToolTip(QStringLiteral("Exibe as dicas do formulário"));
    tipsPicture->setFrameShape(QFrame::Box);
    shell::setGeometryTwips(tipsPicture, 8400, 120, 240, 240);
    tips = std::make_unique<shell::TipCycler>(
        shell::TipCycler::Counter{[this] { return tipCounter->text(); },
                                  [this](const QString& text) { tipCounter->setText(text); }},
        [this](const QString& text) { tipsLabel->setText(text); }, design.tips,
        design.tipCount + 3);
    tips->toggleBorderOf(*tipsPicture);
    connect(tipsPicture, &shell::ClickablePanel::clicked, this, [this] { tips->click(); });
    shell::keys::tipsKeyClicks(tipsPicture);
}

void RecordTransferWindow::placeControls()
{
    const bool exporting = transferKind == TransferKind::WorkbookExport;
    shell::setGeometryTwips(topStrip, 0, 0, 9128, 495);
    shell::setGeometryTwips(bottomStrip, 0, 5070, 9128, 495);
    QWidget& navigator = (exporting ? *lower : *upper).dataControl();
    shell::setGeometryTwips(&navigator, 2520, 65, 1815, 315);
    // It keeps its place and grows to show what a transfer writes in it on one line.
    if (const auto* caption = navigator.findChild<QLabel*>(QStringLiteral("caption"))) {
        const int needed = navigator.sizeHint().width() - caption->sizeHint().width() +
                           caption->fontMetrics().horizontalAdvance(transferredCaption) +
                           2 * caption->margin() + 2 * caption->fontMetrics().averageCharWidth();
        navigator.resize(std::max(navigator.width(), needed), navigator.height());
    }
    shell::setGeometryTwips(&upper->grid(), 120, 720, exporting ? 8940 : 8895,
                            exporting ? 2085 : 2175);
    shell::setGeometryTwips(&lower->grid(), exporting ? 120 : 75, 3120, exporting ? 8895 : 8940,
                            exporting ? 1815 : 1845);
}

void RecordTransferWindow::load()
{
    shell::CentreForm(*this);
}

void RecordTransferWindow::onDropped()
{
    if (!lower->isLoaded()) {
        platform::showMessage(QStringLiteral("Não foi carregado nenhum arquivo para receber os "
                                             "dados. Clique no botão 'Abrir arquivo...' abaixo."),
                              shell::programTitle, platform::PromptIcon::Question);
        return;
    }
    QString why;
    if (!copyCurrentRow(&why)) {
        platform::showMessage(QStringLiteral("A anotação não foi transferida.\r\n") + why,
                              shell::programTitle, platform::PromptIcon::Exclamation);
        drag->resetFeedback();
        return;
    }
    drag->resetFeedback();
    upper->setCaption(transferredCaption);
}

// The source's current row, which the drag made the dragged one, appended to the target in
// one write.
bool RecordTransferWindow::copyCurrentRow(QString* why)
{
    switch (transferKind) {
    case TransferKind::WorkbookImport: {
        if (const QString unread = upper->unreadValues(workbookTransferFields());
            !unread.isEmpty()) {
            *why = unread;
            return false;
        }
        const ImportedRow row = importedRow(upper->currentValues(workbookTransferFields()));
        if (!row.refusal.isEmpty()) {
            *why = row.refusal;
            return false;
        }
        QStringList fields;
        QVariantList values;
        for (const auto& [field, value] : row.values) {
            fields.append(field);
            values.append(value);
        }
        return lower->append(fields, values, why);
    }
    case TransferKind::WorkbookExport: {
        // A column the sheet lacks, or a value no cell takes, is left out; the others are
        // written.
        QStringList fields;
        QVariantList values;
        for (const QString& field : workbookTransferFields()) {
            if (!lower->hasField(field))
                continue;
            if (const auto value = workbookValueOf(field, upper->currentValues({field}).first())) {
                fields.append(field);
                values.append(*value);
            }
        }
        return lower->append(fields, values, why);
    }
    case TransferKind::DatabaseImport:
        break;
    }
    const QStringList& fields = file::documentFields();
    return lower->append(fields, upper->currentValues(fields), why);
}

void RecordTransferWindow::onUpperHeaderClicked(int column)
{
    // Before a file is loaded there is nothing to sort, and the direction stays.
    if (sortedSource->isLoaded())
        shell::sortByHeader(sortedSource->grid(), column, sortedSource->control(), *sortState,
                            file::documentsTable, {});
}

void registerTransferWindows(shell::Suite& suite)
{
    for (TransferKind kind :
         {TransferKind::WorkbookImport, TransferKind::WorkbookExport, TransferKind::DatabaseImport})
        suite.windows.add(designOf(kind).objectName,
                          [&suite, kind] { return new RecordTransferWindow(suite, kind); });
}

} // namespace document_tools

#include "moc_RecordTransferWindow.cpp"
