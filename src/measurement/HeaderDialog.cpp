/*
 * Builds the header dialog of a measurement sheet: text boxes bound to the one header row of the
 * file the sheet has open, a logo picture, date buttons and three command panels. The constructor
 * lays out the controls, reports failures of both data controls, and calls Form_Load, which binds
 * headerControl to the sheet's database. Atualizar fixes the dates and the value, writes the row,
 * copies boxes into the sheet's own boxes and writes the sheet. Fechar copies and writes, then
 * closes. The defaults panel, enabled by a successful Atualizar, writes company, work, client and
 * logo into the quantity template's header row through templateControl.
 */
#include "measurement/HeaderDialog.h"

#include "files/MeasurementFile.h"
#include "measurement/ContractValue.h"
#include "measurement/MeasurementSheet.h"
#include "measurement/MeasurementWindows.h"
#include "measurement/SheetDatePicker.h"
#include "platform/binding/FieldBinding.h"
#include "platform/database/DataControl.h"
#include "platform/locale/Dates.h"
#include "platform/locale/Numbers.h"
#include "platform/process/ProgramFolder.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/MousePointer.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "shell/ClickablePanel.h"
#include "shell/ControlKit.h"
#include "shell/LogoPicture.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/TwipsGeometry.h"
#include "shell/WindowKeys.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolTip>

namespace measurement {

namespace {

namespace file = files::measurementFile;
namespace header = files::measurementFile::header;
namespace kit = shell::kit;
using platform::twips;

const QString workTip = QStringLiteral("O nome do empreendimento / projeto.");
// This tip is also given to the measurement number and name boxes, and workTip to the client,
// period and reference boxes.
const QString valueTip = QStringLiteral("Lançar o valor total do empreendimento / projeto");
const QString dateTip = QStringLiteral("Data da elaboração ou aprovação da matriz");
// eventFilter gives a watched label, other than the logo, the pressed colours on mouse press and
// the released colours on release.
const QColor pressedBack(255, 0, 0);
const QColor pressedText(224, 224, 224);
const QColor releasedBack(224, 224, 224);
const QColor releasedText(0, 0, 255);

// A date box whose text is no date gets today's date.
void keepDate(QLineEdit* box)
{
    // Any text readDate cannot read is replaced by today's date in short form, so the date fields
    // of the row always get a readable date.
    if (!platform::readDate(box->text()))
        box->setText(platform::formatShortDate(QDate::currentDate()));
}

} // namespace

HeaderDialog::HeaderDialog(shell::Suite& suite, SheetMode mode, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      suite(suite), sheetMode(mode), headerControl(new platform::db::DataControl(this)),
      templateControl(new platform::db::DataControl(this))
{
    setObjectName(headerDialogKind(mode));
    setWindowTitle(QStringLiteral("Cabeçalhos das planilhas"));
    // Fixed size in twips, converted to pixels.
    setFixedSize(twips(8940), twips(6750));
    headerControl->setObjectName(QStringLiteral("Data2"));
    templateControl->setObjectName(QStringLiteral("Data1"));
    shell::setBackColour(*this, QColor(241, 226, 139));
    // Every box exists before the connections and Form_Load, which look boxes up and bind the
    // control they use.
    build();
    // A failed read or write of either the sheet's file or the template is reported in a message
    // box.
    for (platform::db::DataControl* control : {headerControl, templateControl})
        connect(control, &platform::db::DataControl::failed, this,
                [this](const QString& message) { report(message); });
    // Every box shows its field again when the row changes: the value keeps its money form.
    connect(headerControl, &platform::db::DataControl::rowChanged, this,
            [this] { Form_Activate(); });
    // Closed by its close box, the dialog still writes what its boxes hold.
    headerControl->writePendingOnClose(this);
    // Runs last, when every box and connection is in place.
    Form_Load();
}

QLineEdit* HeaderDialog::boundBox(QWidget* frame, const QString& name, const QString& field,
                                  int left, int top, int width, int height, const QString& tip)
{
    QLineEdit* box = kit::box(frame, name, {}, tip);
    shell::setGeometryTwips(box, left, top, width, height);
    box->setFont(QFont(QStringLiteral("Arial"), 8));
    shell::setTextColour(*box, Qt::black);
    shell::setBackColour(*box, QToolTip::palette().color(QPalette::ToolTipBase));
    // data, dataini and dataterm bind as dates; every other field binds as text. The date field is
    // bound twice, by Text4 (Data) and Text3 (Em).
    const bool date = field == header::date || field == header::start || field == header::end;
    if (date)
        platform::db::FieldBinding::bindDate(box, headerControl, field);
    else
        platform::db::FieldBinding::bind(box, headerControl, field);
    // Any edit, including one made by binding or by code, enables Atualizar.
    connect(box, &QLineEdit::textChanged, this, [this] { updatePanel->setEnabled(true); });
    return box;
}

shell::ClickablePanel* HeaderDialog::commandPanel(const QString& name, const QString& caption,
                                                  const QString& tip, int left, int top, int width)
{
    shell::ClickablePanel* panel = kit::panelButton(this, name, caption);
    // Every panel is 360 twips tall; the minimum height is cleared so that height holds.
    shell::setGeometryTwips(panel, left, top, width, 360);
    panel->setMinimumHeight(0);
    panel->setToolTip(tip);
    QFont font(QStringLiteral("Arial"), 9);
    font.setPointSizeF(9.75);
    font.setBold(true);
    panel->setFont(font);
    shell::setBackColour(*panel, QColor(192, 192, 255));
    shell::setTextColour(*panel, Qt::black);
    // The dialog sees the panel's mouse events; eventFilter acts only on enabled labels.
    panel->installEventFilter(this);
    return panel;
}

void HeaderDialog::build()
{
    const QFont labelFont(QStringLiteral("Arial"), 8);
    const auto label = [&](QWidget* frame, const QString& text, int left, int top) {
        QLabel* made = kit::placedLabel(frame, {}, left, top, text, labelFont);
        shell::setTextColour(*made, QColor(0, 0, 64));
        return made;
    };
    const auto frame = [&](const QString& name, const QString& title, int left, int top, int width,
                           int height) {
        QGroupBox* made = kit::frame(this, name, title);
        shell::setGeometryTwips(made, left, top, width, height);
        made->setAutoFillBackground(true);
        // Kept so Form_Load can give each frame the dialog's themed colour, since frames paint
        // their own background.
        frames.append(made);
        return made;
    };
    const auto font = [](QLineEdit* box, bool bold, bool centred) {
        QFont arial(QStringLiteral("Arial"), 9);
        arial.setBold(bold);
        box->setFont(arial);
        if (centred)
            box->setAlignment(Qt::AlignCenter);
    };
    const auto centred = [](QLineEdit* box) { box->setAlignment(Qt::AlignCenter); };

    // Made before any bound box, because each box's textChanged dereferences updatePanel.
    updatePanel =
        commandPanel(QStringLiteral("SSPanel1"), QStringLiteral("Atualizar"),
                     QStringLiteral("Salva as edições no banco de dados ativo"), 360, 5640, 1365);
    closePanel = commandPanel(QStringLiteral("pnlTitle"), QStringLiteral("Fechar"),
                              QStringLiteral("Fecha o formulário"), 2640, 5640, 1245);
    defaultsPanel =
        commandPanel(QStringLiteral("SSPanel2"), QStringLiteral("Novas medições com estes dados"),
                     QStringLiteral("Todas as novas medições serão criadas com este "
                                    "logotipo e nome de empresa"),
                     360, 6120, 3855);
    // Stays disabled until Atualizar has written both the header row and the sheet.
    defaultsPanel->setEnabled(false);
    connect(updatePanel, &shell::ClickablePanel::clicked, this, &HeaderDialog::SSPanel1_Click);
    connect(closePanel, &shell::ClickablePanel::clicked, this, &HeaderDialog::pnlTitle_Click);
    connect(defaultsPanel, &shell::ClickablePanel::clicked, this, &HeaderDialog::SSPanel2_Click);
    // Escape runs Fechar, with its copy and writes, rather than a plain close.
    shell::keys::escapeRuns(this, [this] { closePanel->click(); });

    QGroupBox* companies =
        frame(QStringLiteral("SSFrame1"), QStringLiteral("   Empresas   "), 120, 240, 4095, 3615);
    kit::placedLabel(companies, {}, 240, 360,
                     QStringLiteral("Logotipo de 6,5 x 1,7 cm (ou proporcional)"));
    logoBox = kit::named<QLabel>(companies, QStringLiteral("Picture1"));
    shell::setGeometryTwips(logoBox, 240, 600, 2475, 571);
    logoBox->setFrameShape(QFrame::Box);
    logoBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    logoBox->setToolTip(QStringLiteral("Dê 2 cliques sobre a imagem para carregar outra"));
    logoBox->installEventFilter(this);
    QLabel* note = kit::label(companies, {}, QStringLiteral("Dois cliques para carregar"));
    note->setWordWrap(true);
    // Three lines tall: at this width the note wraps to three in the dialog's font.
    shell::setGeometryTwips(note, 2880, 600, 1095, 660);
    // Hidden; Picture1_DblClick puts each newly loaded picture in it.
    loadedLogo = kit::named<QLabel>(companies, QStringLiteral("picImagem"));
    shell::setGeometryTwips(loadedLogo, 2880, 120, 375, 375);
    loadedLogo->hide();
    label(companies, QStringLiteral("Empresa"), 240, 1320);
    font(boundBox(companies, QStringLiteral("Text2"), header::company, 240, 1560, 3615, 330, {}),
         true, false);
    label(companies, QStringLiteral(" Empreendimento"), 240, 2040);
    QLineEdit* work = boundBox(companies, QStringLiteral("Text42(4)"), header::work, 240, 2280,
                               3615, 330, workTip);
    font(work, true, false);
    work->setMaxLength(250);
    label(companies, QStringLiteral(" Cliente"), 240, 2760);
    QLineEdit* client = boundBox(companies, QStringLiteral("Text42(0)"), header::client, 240, 3000,
                                 3615, 330, workTip);
    font(client, true, false);
    client->setMaxLength(250);

    QGroupBox* contract =
        frame(QStringLiteral("SSFrame2"), QStringLiteral("   Contrato"), 4440, 240, 4335, 2775);
    label(contract, QStringLiteral("Contrato nº"), 240, 360);
    font(boundBox(contract, QStringLiteral("Text5"), header::contract, 240, 600, 1935, 330, {}),
         false, false);
    label(contract, QStringLiteral("Valor"), 2520, 360);
    // Form_Activate, SSPanel1_Click and copyToSheet find this box by its name "Text41(1)", so
    // renaming it breaks them.
    QLineEdit* value = boundBox(contract, QStringLiteral("Text41(1)"), header::contractValue, 2520,
                                600, 1575, 315, valueTip);
    centred(value);
    value->setMaxLength(95);
    label(contract, QStringLiteral("Data"), 240, 1080);
    centred(
        boundBox(contract, QStringLiteral("Text4"), header::date, 240, 1320, 1215, 315, dateTip));
    label(contract, QStringLiteral("Início do projeto"), 240, 1920);
    centred(boundBox(contract, QStringLiteral("Text7"), header::start, 240, 2160, 1215, 315,
                     QStringLiteral("Data de início do empreendimento / projeto")));
    label(contract, QStringLiteral("Final do projeto"), 2520, 1920);
    centred(boundBox(contract, QStringLiteral("Text6"), header::end, 2520, 2160, 1215, 315,
                     QStringLiteral("Data final do empreendimento / projeto")));

    QGroupBox* measurement =
        frame(QStringLiteral("SSFrame3"), QStringLiteral("   Medição   "), 4440, 3120, 4335, 3495);
    label(measurement, QStringLiteral("Número"), 240, 360);
    QLineEdit* number = boundBox(measurement, QStringLiteral("Text41(3)"), header::number, 240, 600,
                                 1215, 315, valueTip);
    centred(number);
    number->setMaxLength(95);
    label(measurement, QStringLiteral("Nome"), 2400, 360);
    QLineEdit* name = boundBox(measurement, QStringLiteral("Text41(0)"), header::name, 2400, 600,
                               1695, 315, valueTip);
    centred(name);
    name->setMaxLength(95);
    label(measurement, QStringLiteral(" Período da medição"), 240, 1200);
    QLineEdit* period = boundBox(measurement, QStringLiteral("Text42(2)"), header::period, 240,
                                 1440, 3855, 330, workTip);
    font(period, false, false);
    period->setMaxLength(250);
    label(measurement, QStringLiteral(" Referência"), 240, 1920);
    QLineEdit* reference = boundBox(measurement, QStringLiteral("Text42(1)"), header::reference,
                                    240, 2160, 3855, 330, workTip);
    font(reference, false, false);
    reference->setMaxLength(250);
    label(measurement, QStringLiteral("Elaborada por..."), 240, 2760);
    boundBox(measurement, QStringLiteral("Text41(4)"), header::madeBy, 240, 3000, 2055, 315,
             QStringLiteral("Responsável pela elaboração da matriz de responsabilidade"))
        ->setMaxLength(95);
    label(measurement, QStringLiteral("Em"), 2520, 2760);
    // "Em" binds the same field as "Data" (Text4), so an edit in either one shows in the other.
    centred(boundBox(measurement, QStringLiteral("Text3"), header::date, 2520, 3000, 1095, 315,
                     dateTip));

    // The template's boxes: only "Novas medições com estes dados" binds and writes them.
    const auto templateBox = [&](const QString& boxName, const QString& field) {
        // Hidden and bound to templateControl, which has no database until SSPanel2_Click binds it
        // to the template.
        QLineEdit* box = kit::hiddenBox(companies, boxName);
        platform::db::FieldBinding::bind(box, templateControl, field);
        connect(box, &QLineEdit::textChanged, this, [this] { updatePanel->setEnabled(true); });
    };
    templateBox(QStringLiteral("Text1"), header::company);
    templateBox(QStringLiteral("Text42(3)"), header::work);
    templateBox(QStringLiteral("Text42(5)"), header::client);
    // Made only so a control with this name exists; it is never shown.
    kit::named<QLabel>(companies, QStringLiteral("Picture2"))->hide();

    // Each "..." button sits just right of its date box: SSCommand2 at left 1560 follows Text4,
    // which ends at 240 + 1215 = 1455.
    const struct {
        const char* name;
        QWidget* frame;
        int left;
        int top;
        DateBox box;
    } buttons[] = {{"SSCommand1", measurement, 3720, 3000, DateBox::HeaderMadeOn},
                   {"SSCommand2", contract, 1560, 1320, DateBox::HeaderDate},
                   {"SSCommand3", contract, 1560, 2160, DateBox::HeaderStart},
                   {"SSCommand4", contract, 3840, 2160, DateBox::HeaderEnd}};
    for (const auto& made : buttons) {
        QPushButton* button =
            kit::button(made.frame, QString::fromLatin1(made.name), QStringLiteral("..."));
        shell::setGeometryTwips(button, made.left, made.top, 330, 330);
        connect(button, &QPushButton::clicked, this,
                [this, button, code = dateCode(sheetMode, made.box)] {
                    showSheetDatePicker(suite, code, *button);
                });
    }

    QLabel* bottomNote =
        kit::label(this, {},
                   QStringLiteral("Insira aqui os dados das empresas, do contrato e da medição  "
                                  "para serem exibidos nos cabeçalhos das planilhas permanecerem "
                                  "salvos aqui."));
    bottomNote->setWordWrap(true);
    bottomNote->setAlignment(Qt::AlignCenter);
    shell::setGeometryTwips(bottomNote, 120, 4440, 4140, 900);
}

MeasurementSheet* HeaderDialog::sheet() const
{
    // Null when the sheet of this mode is not loaded; every caller checks.
    return suite.windows.loaded<MeasurementSheet>(sheetKind(sheetMode));
}

// Bound to the file the sheet has open; the sheet reads its rows again.
void HeaderDialog::Form_Load()
{
    // An edit the old file refuses is reported by the control, which stays on that file.
    if (MeasurementSheet* owner = sheet(); owner && owner->items().database().isOpen() &&
                                           headerControl->setDatabase(owner->items().database())) {
        // The header table is set only after the database binds. The sheet then reads its rows
        // again.
        headerControl->setTable(file::headerTable);
        owner->items().refresh();
    }
    // The logo is shown whether or not binding succeeded.
    showLogo();
    suite.theme.ApplyFormTheme(*this);
    // ApplyFormTheme sets the dialog's colour first; the frames, which fill their own background,
    // then take that colour.
    for (QGroupBox* made : frames)
        shell::setBackColour(*made, shell::backColour(*this));
}

void HeaderDialog::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Runs each time the dialog becomes the active window, as well as on show and on every row
    // change.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void HeaderDialog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Form_Activate();
}

// The contract value as money; text that is no number stays as typed.
void HeaderDialog::Form_Activate()
{
    auto* value = findChild<QLineEdit*>(QStringLiteral("Text41(1)"));
    // Text that already shows as money is read again and formatted again. Text that is no number,
    // such as "a combinar", stays as typed.
    value->setText(contractValueForm(value->text()));
}

void HeaderDialog::showLogo()
{
    QImage logo;
    // Bytes that are empty or hold no readable image leave a null image, so the box is cleared.
    logo.loadFromData(headerControl->value(header::logo).toByteArray());
    logoBox->setPixmap(QPixmap::fromImage(logo));
}

void HeaderDialog::report(const QString& message) const
{
    platform::showMessage(message, {}, platform::PromptIcon::Exclamation);
}

bool HeaderDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QLabel*>(watched);
    // Everything but an enabled label goes straight to the base handling.
    if (!control || !control->isEnabled())
        return QWidget::eventFilter(watched, event);
    if (control == logoBox) {
        if (event->type() == QEvent::MouseButtonDblClick)
            Picture1_DblClick();
        // Every branch returns the base result, so the watched control still gets its own event.
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonPress) {
        shell::setBackColour(*control, pressedBack);
        shell::setTextColour(*control, pressedText);
        // Repainted at once so the colour change shows while the button is held.
        control->repaint();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        shell::setBackColour(*control, releasedBack);
        shell::setTextColour(*control, releasedText);
        control->repaint();
    }
    return QWidget::eventFilter(watched, event);
}

// The new logo is written with what the other boxes hold, and shown at once.
void HeaderDialog::Picture1_DblClick()
{
    // Without an open file there is no row to hold a logo.
    if (!headerControl->database().isOpen())
        return;
    QImage picture;
    // Any result other than Replaced, such as a cancelled choice, changes nothing on screen.
    if (shell::replaceLogo(*headerControl, header::logo, QStringLiteral(" Medição"), &picture) !=
        shell::LogoReplacement::Replaced)
        return;
    loadedLogo->setPixmap(QPixmap::fromImage(picture));
    // The shown logo is read back from the row, not from the chosen picture.
    showLogo();
}

// Dates that are no dates become today, a value that is no number 0; the row is written and
// the sheet shows it.
void HeaderDialog::SSPanel1_Click()
{
    // Text6 is the end date and Text7 the start date.
    for (const char* name : {"Text6", "Text7"})
        keepDate(findChild<QLineEdit*>(QLatin1String(name)));
    auto* value = findChild<QLineEdit*>(QStringLiteral("Text41(1)"));
    // A value readNumber cannot read becomes "0" before the write.
    if (!platform::readNumber(value->text()))
        value->setText(QStringLiteral("0"));
    // "Em" shows the same field as "Data": either may hold the text the row would refuse.
    for (const char* name : {"Text4", "Text3"})
        keepDate(findChild<QLineEdit*>(QLatin1String(name)));
    // If the header row is not written, the failure has already been reported through the
    // control's failed signal, and nothing reaches the sheet.
    if (!headerControl->update())
        return;
    // Here the company goes to the sheet as well.
    copyToSheet(true);
    // The sheet's rows are written after the copy. Only when both writes succeed can the defaults
    // be sent to the template.
    if (MeasurementSheet* owner = sheet(); owner && !owner->items().update())
        return;
    defaultsPanel->setEnabled(true);
}

// The company is not copied on closing.
void HeaderDialog::pnlTitle_Click()
{
    // The copy and the sheet's write come before the header row's write.
    copyToSheet(false);
    // If the sheet's write fails, the dialog stays open and its own row is not written.
    if (MeasurementSheet* owner = sheet(); owner && !owner->items().update())
        return;
    // The dialog closes only after its row is written.
    if (headerControl->update())
        close();
}

void HeaderDialog::copyToSheet(bool withCompany)
{
    MeasurementSheet* owner = sheet();
    // Copies only when the sheet has the same file open as this dialog, compared by path.
    if (!owner || owner->items().database().path() != headerControl->database().path())
        return;
    // Boxes are found by name on both sides. Some names differ: the value goes from Text41(1) to
    // the sheet's Text41(0), the start from Text7 to Text84, and the end from Text6 to Text1.
    const auto copy = [&](const char* from, const char* to) {
        owner->findChild<QLineEdit*>(QLatin1String(to))
            ->setText(findChild<QLineEdit*>(QLatin1String(from))->text());
    };
    copy("Text42(4)", "Text42(4)");
    copy("Text41(1)", "Text41(0)");
    copy("Text41(4)", "Text41(4)");
    copy("Text3", "Text3");
    if (withCompany)
        copy("Text2", "Text2");
    copy("Text7", "Text84");
    copy("Text6", "Text1");
}

// Every new measurement file is a copy of the quantity template, whichever sheet makes it: the
// defaults go there from both dialogs.
void HeaderDialog::SSPanel2_Click()
{
    platform::db::OpenError error;
    // The template lies under the program folder and is checked against the same requirements as
    // any measurement file.
    const QString path = platform::programPath(file::templateFile);
    const platform::db::Database templateFile =
        platform::db::Database::open(path, {file::requirements(), false}, &error);
    if (!templateFile.isOpen()) {
        // The message names the full path that was tried.
        report(QStringLiteral("O modelo %1 não pôde ser aberto.").arg(path));
        return;
    }
    // templateControl stays bound to the template after this, until the dialog is closed.
    if (!templateControl->setDatabase(templateFile) ||
        !templateControl->setTable(file::headerTable))
        return;
    const auto copy = [&](const char* from, const char* to) {
        findChild<QLineEdit*>(QLatin1String(to))
            ->setText(findChild<QLineEdit*>(QLatin1String(from))->text());
    };
    // Company, work and client go into the hidden template boxes, which are bound to the
    // template's header row and so are written by the update below.
    copy("Text2", "Text1");
    copy("Text42(4)", "Text42(3)");
    copy("Text42(0)", "Text42(5)");
    // The logo is copied as a raw value from the measurement's row.
    templateControl->setValue(header::logo, headerControl->value(header::logo));
    // On failure the panel stays enabled so the write can be tried again.
    if (!templateControl->update())
        return;
    // Disabled again until the next successful Atualizar.
    defaultsPanel->setEnabled(false);
}

} // namespace measurement
