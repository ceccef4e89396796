/*
 * Tests the header dialog that a measurement sheet opens from its menu, checking the dialog's
 * boxes, the sheet's boxes and the file's Dados row together. openDialog builds a file from SQL
 * statements through MeasurementSheetFixture, opens a sheet in Quantity or Percentage mode, binds
 * the file, triggers "mnucabecalhos" and fetches the dialog by the kind name the fixture's window
 * registry reports loaded. Tests then fill boxes directly or key by key, click the QLabel panels
 * that act as buttons, and read the file back with querySingle. The fixture's scripted prompt
 * records every message and hands out answers queued beforehand, so a test queues an answer before
 * the click that asks and counts prompts to prove nothing else was asked.
 */
#include "HeaderDialogDriver.h"
#include "MeasurementSheetFixture.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "UserInput.h"
#include "WindowBeside.h"
#include "measurement/MeasurementSheet.h"
#include "measurement/SheetDatePicker.h"
#include "platform/database/DataControl.h"
#include "platform/locale/Dates.h"
#include "platform/process/ProgramFolder.h"
#include "platform/window/Twips.h"
#include "sheets/HeaderRowDialog.h"
#include "shell/DatePickerWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tst_header_dialog {

using HeaderDialog = sheets::HeaderRowDialog;
using measurement::MeasurementSheet;
using measurement::SheetMode;

namespace {

// Default statement for openDialog: it fills the Dados row with known header fields, a contract
// value of 1500 and an empty start (dataini NULL). Tests that expect "R$ 1.500,00" or a null
// dataini rely on these values.
const QStringList header = {
    QStringLiteral("UPDATE Dados SET Empresa = 'Alfa', Obra = 'Ponte', Cliente = 'Prefeitura', "
                   "Contrato = 'C-7', TotalMedido = 1500, dataini = NULL, "
                   "data = '2026-03-01', dataterm = '2026-12-31'")};

// Expects the box to exist under that object name, because findChild's result is used directly.
QString text(QWidget* window, const QString& box)
{
    return window->findChild<QLineEdit*>(box)->text();
}

// Sets the text in code, with no key or focus events, so only textChanged fires, not textEdited.
// typeIntoBox is the key-by-key alternative.
void setText(QWidget* window, const QString& box, const QString& value)
{
    window->findChild<QLineEdit*>(box)->setText(value);
}

// The panels are QLabels clicked like buttons: here "SSPanel1" writes the row, "SSPanel2" writes
// the template and "pnlTitle" closes the dialog.
void clickPanel(HeaderDialog* dialog, const QString& panel)
{
    QTest::mouseClick(dialog->findChild<QLabel*>(panel), Qt::LeftButton);
}

} // namespace

class HeaderDialogTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before every test; the money texts ("R$ 1.500,00") and dd/MM/yyyy dates compared
    // below assume this locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void theContractValueShowsAsMoney_data();
    void theContractValueShowsAsMoney();
    void theValueTypedIsTheValueStored_data();
    void theValueTypedIsTheValueStored();
    void updateFillsEmptyDatesAndCopiesTheCompany();
    void aTypedStartIsWrittenAsItsDay_data();
    void aTypedStartIsWrittenAsItsDay();
    void aStartNamingNoDateIsRefusedAndKept();
    void aValueThatIsNoAmountIsRefusedAndKept();
    void closeCopiesAllButTheCompany();
    void newMeasurementsTakeOnlyTheCompanyDefaults();
    void eachDateCodeFillsOnlyItsBox_data();
    void eachDateCodeFillsOnlyItsBox();
    void theSheetWritesItsDateAfterTheDialogWroteTheRow_data();
    void theSheetWritesItsDateAfterTheDialogWroteTheRow();

  private:
    // Default statements are header; a test that passes its own list replaces it rather than
    // adding to it.
    HeaderDialog* openDialog(MeasurementSheetFixture& fixture, SheetMode mode,
                             const QStringList& statements = header);
    // File of the most recent openDialog; a second call in one test overwrites it, so
    // querySingle(path, ...) reads the last file opened.
    QString path;
};

HeaderDialog* HeaderDialogTest::openDialog(MeasurementSheetFixture& fixture, SheetMode mode,
                                           const QStringList& statements)
{
    // Each mode gets its own file name, so the two dialogs that eachDateCodeFillsOnlyItsBox opens
    // in one fixture do not share a file.
    path = fixture.makeFile(mode == SheetMode::Quantity ? QStringLiteral("Obra.mdb")
                                                        : QStringLiteral("Obra(P).mdb"),
                            statements);
    MeasurementSheet* sheet = fixture.open(mode);
    fixture.openFile(*sheet, path);
    MeasurementSheetFixture::trigger(*sheet, QStringLiteral("mnucabecalhos"));
    // Returns null when no dialog of that kind is loaded, which is why callers QVERIFY the result.
    return fixture.windows().loaded<HeaderDialog>(
        mode == SheetMode::Quantity ? QStringLiteral("dadosmed2") : QStringLiteral("dadosmed3"));
}

void HeaderDialogTest::theContractValueShowsAsMoney_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1500") << "1500"
                          << "R$ 1.500,00";
    // "0" is stored as a number and shows as "R$ 0,00", while the "empty" row below splices NULL
    // into the SQL, so the box shows nothing at all.
    QTest::newRow("0") << "0"
                       << "R$ 0,00";
    QTest::newRow("0.5") << "0.5"
                         << "R$ 0,50";
    QTest::newRow("empty") << "NULL"
                           << "";
}

void HeaderDialogTest::theContractValueShowsAsMoney()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    MeasurementSheetFixture fixture;
    HeaderDialog* dialog =
        openDialog(fixture, SheetMode::Quantity,
                   {QStringLiteral("UPDATE Dados SET TotalMedido = %1").arg(stored)});
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Cabeçalhos das planilhas"));
    // Text41(1) is the dialog's value box; Text41(0), read in later tests, is the sheet's.
    QCOMPARE(text(dialog, QStringLiteral("Text41(1)")), shown);
}

void HeaderDialogTest::theValueTypedIsTheValueStored_data()
{
    QTest::addColumn<SheetMode>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("stored");
    QTest::newRow("thousands") << SheetMode::Quantity << "1500"
                               << "R$ 1.500,00" << 1500.0;
    // A comma is the locale's decimal mark, so "1234,56" stores 1234.56.
    QTest::newRow("cents") << SheetMode::Percentage << "1234,56"
                           << "R$ 1.234,56" << 1234.56;
    QTest::newRow("zero") << SheetMode::Quantity << "0"
                          << "R$ 0,00" << 0.0;
    // A lone dot before other than three digits is a decimal point; before three, it groups.
    QTest::newRow("decimal point") << SheetMode::Quantity << "1234.5"
                                   << "R$ 1.234,50" << 1234.5;
    QTest::newRow("decimal comma") << SheetMode::Quantity << "1234,5"
                                   << "R$ 1.234,50" << 1234.5;
    QTest::newRow("grouped") << SheetMode::Percentage << "1.234,50"
                             << "R$ 1.234,50" << 1234.5;
    // Text in the money form the box itself shows is read back as the same number.
    QTest::newRow("as money") << SheetMode::Quantity << "R$ 1.234,50"
                              << "R$ 1.234,50" << 1234.5;
    // A dot followed by exactly three digits groups thousands: "1.234" stores 1234, whereas "0.75"
    // below has two digits after the dot and stores 0.75.
    QTest::newRow("thousands dot") << SheetMode::Quantity << "1.234"
                                   << "R$ 1.234,00" << 1234.0;
    QTest::newRow("two decimals after a dot") << SheetMode::Percentage << "0.75"
                                              << "R$ 0,75" << 0.75;
}

// Typed key by key, the value stays as typed until its box is left, then shows as money; the
// file keeps the number typed.
void HeaderDialogTest::theValueTypedIsTheValueStored()
{
    QFETCH(SheetMode, mode);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, stored);
    MeasurementSheetFixture fixture;
    HeaderDialog* dialog = openDialog(fixture, mode);
    QVERIFY(dialog);
    // Keys reach only the focused widget, and focus moves only within the active window.
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QLineEdit* value = dialog->findChild<QLineEdit*>(QStringLiteral("Text41(1)"));
    // For "1500" the expected list is "1", "15", "150", "1500": the box must show each prefix
    // unchanged, so nothing is reformatted while typing.
    QStringList prefixes;
    for (qsizetype length = 1; length <= typed.size(); ++length)
        prefixes << typed.left(length);
    QCOMPARE(retypeFocused(*value, typed), prefixes);
    // Tab leaves the box, which is the point at which the money format is applied.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(value->text(), shown);
    clickPanel(dialog, QStringLiteral("SSPanel1"));
    // After SSPanel1 the file holds the number typed, not the formatted text.
    QCOMPARE(querySingle(path, QStringLiteral("SELECT TotalMedido FROM Dados")).toDouble(), stored);
    // Writing the row must not turn the box back into a plain number.
    QCOMPARE(value->text(), shown);
    QCOMPARE(text(fixture.sheet(mode), QStringLiteral("Text41(0)")), shown);
}

// An empty start becomes today in the file and in the sheet; the company reaches the sheet.
void HeaderDialogTest::updateFillsEmptyDatesAndCopiesTheCompany()
{
    MeasurementSheetFixture fixture;
    HeaderDialog* dialog = openDialog(fixture, SheetMode::Quantity);
    MeasurementSheet* sheet = fixture.sheet(SheetMode::Quantity);
    // The template panel starts disabled and is enabled only after the row has been written
    // (checked again below).
    QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("SSPanel2"))->isEnabled());
    setText(dialog, QStringLiteral("Text2"), QStringLiteral("Beta"));
    // Clearing the "Em" date box (Text3) is what makes the data column become today.
    setText(dialog, QStringLiteral("Text3"), QString());
    clickPanel(dialog, QStringLiteral("SSPanel1"));
    // Uses the locale's short date, the same form the boxes show.
    const QString today = platform::formatShortDate(QDate::currentDate());
    QCOMPARE(text(dialog, QStringLiteral("Text7")), today);
    // Text84 is the sheet's start box, which takes the start the dialog filled in.
    QCOMPARE(text(sheet, QStringLiteral("Text84")), today);
    QCOMPARE(text(sheet, QStringLiteral("Text2")), QStringLiteral("Beta"));
    QCOMPARE(text(sheet, QStringLiteral("Text41(0)")), QStringLiteral("R$ 1.500,00"));
    QCOMPARE(querySingle(path, QStringLiteral("SELECT dataini FROM Dados")).toString(),
             QDate::currentDate().toString(Qt::ISODate));
    QCOMPARE(querySingle(path, QStringLiteral("SELECT data FROM Dados")).toString(),
             QDate::currentDate().toString(Qt::ISODate));
    QCOMPARE(querySingle(path, QStringLiteral("SELECT Empresa FROM Dados")).toString(),
             QStringLiteral("Beta"));
    QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("SSPanel2"))->isEnabled());
    // The one allowed prompt is the one from opening the file; filling the empty dates asks
    // nothing.
    QVERIFY(fixture.prompt().asked().size() <= 1); // the open dialog only
}

namespace {

// Clicks the box and types over its text key by key, as the keys reach whatever has the focus.
void typeIntoBox(HeaderDialog* dialog, const QString& box, const QString& typed)
{
    dialog->activateWindow(); // focus moves only inside the active window
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    auto* edit = dialog->findChild<QLineEdit*>(box);
    // Clicking gives the box the focus the way a user would; the next line proves it did.
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), edit);
    // Ctrl+A and then Delete empty the box through keys, so the box's own key handling runs.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    for (const QChar c : typed)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

} // namespace

void HeaderDialogTest::aTypedStartIsWrittenAsItsDay_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("day");
    QTest::newRow("hyphens") << "15-03-2004" << QDate(2004, 3, 15);
    QTest::newRow("dots") << "15.03.2004" << QDate(2004, 3, 15);
    // Single digits are accepted day first: "5/6/7" is 5 June 2007.
    QTest::newRow("d/m/y") << "5/6/7" << QDate(2007, 6, 5);
    // A two-digit year of 35 falls in the 1900s while 7 above falls in the 2000s, so both sides of
    // the century split are covered.
    QTest::newRow("dd/mm/yy") << "01/02/35" << QDate(1935, 2, 1);
}

void HeaderDialogTest::aTypedStartIsWrittenAsItsDay()
{
    QFETCH(QString, typed);
    QFETCH(QDate, day);
    MeasurementSheetFixture fixture;
    HeaderDialog* dialog = openDialog(fixture, SheetMode::Quantity);
    QVERIFY(dialog);
    // Counted after opening, so the comparison at the end proves the click asked nothing.
    const qsizetype asked = fixture.prompt().asked().size();
    typeIntoBox(dialog, QStringLiteral("Text7"), typed);
    clickPanel(dialog, QStringLiteral("SSPanel1"));
    QCOMPARE(querySingle(path, QStringLiteral("SELECT dataini FROM Dados")).toString(),
             day.toString(Qt::ISODate));
    // Whatever separators were typed, the box shows the day in dd/MM/yyyy.
    QCOMPARE(text(dialog, QStringLiteral("Text7")), day.toString(QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(text(fixture.sheet(SheetMode::Quantity), QStringLiteral("Text84")),
             day.toString(QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(fixture.prompt().asked().size(), asked);
}

// Text that is no amount is not stored as zero: the file refuses it naming the box by its label,
// and the box keeps it for the user to mend.
void HeaderDialogTest::aValueThatIsNoAmountIsRefusedAndKept()
{
    MeasurementSheetFixture fixture;
    HeaderDialog* dialog = openDialog(fixture, SheetMode::Quantity);
    QVERIFY(dialog);
    typeIntoBox(dialog, QStringLiteral("Text41(1)"), QStringLiteral("12 mil"));
    // The refusal message needs an answer, so Ok is queued before the click that raises it.
    fixture.prompt().answer(platform::PromptAnswer::Ok);
    clickPanel(dialog, QStringLiteral("SSPanel1"));
    QCOMPARE(fixture.prompt().last().text,
             QStringLiteral("O campo Valor aceita apenas números, não \"12 mil\"."));
    QCOMPARE(fixture.prompt().last().icon, platform::PromptIcon::Exclamation);
    QCOMPARE(text(dialog, QStringLiteral("Text41(1)")), QStringLiteral("12 mil"));
    // The file and the sheet keep 1500; the refused text was not written as zero.
    QCOMPARE(querySingle(path, QStringLiteral("SELECT TotalMedido FROM Dados")).toDouble(), 1500.0);
    QCOMPARE(text(fixture.sheet(SheetMode::Quantity), QStringLiteral("Text41(0)")),
             QStringLiteral("R$ 1.500,00"));
    // "12.000" has three digits after the dot, so it groups and stores 12000.
    typeIntoBox(dialog, QStringLiteral("Text41(1)"), QStringLiteral("12.000"));
    clickPanel(dialog, QStringLiteral("SSPanel1"));
    QCOMPARE(querySingle(path, QStringLiteral("SELECT TotalMedido FROM Dados")).toDouble(),
             12000.0);
    QCOMPARE(text(dialog, QStringLiteral("Text41(1)")), QStringLiteral("R$ 12.000,00"));
}

// Text that names no date is not replaced by today: the file refuses it with its date message
// naming the box by its label, and the box keeps it for the user to mend.
void HeaderDialogTest::aStartNamingNoDateIsRefusedAndKept()
{
    MeasurementSheetFixture fixture;
    HeaderDialog* dialog = openDialog(fixture, SheetMode::Quantity);
    QVERIFY(dialog);
    // February has no 31st, so the text names no day even though its form is a date.
    typeIntoBox(dialog, QStringLiteral("Text7"), QStringLiteral("31/02/2004"));
    fixture.prompt().answer(platform::PromptAnswer::Ok);
    clickPanel(dialog, QStringLiteral("SSPanel1"));
    QCOMPARE(fixture.prompt().last().text,
             QStringLiteral("O campo Início do projeto aceita apenas datas, não \"31/02/2004\"."));
    QCOMPARE(fixture.prompt().last().icon, platform::PromptIcon::Exclamation);
    QCOMPARE(text(dialog, QStringLiteral("Text7")), QStringLiteral("31/02/2004"));
    // dataini stays null, as the header statement left it.
    QVERIFY(querySingle(path, QStringLiteral("SELECT dataini FROM Dados")).isNull());
    // Dots are accepted as separators once the text names a real day.
    typeIntoBox(dialog, QStringLiteral("Text7"), QStringLiteral("28.02.2004"));
    clickPanel(dialog, QStringLiteral("SSPanel1"));
    QCOMPARE(querySingle(path, QStringLiteral("SELECT dataini FROM Dados")).toString(),
             QStringLiteral("2004-02-28"));
}

void HeaderDialogTest::closeCopiesAllButTheCompany()
{
    MeasurementSheetFixture fixture;
    HeaderDialog* dialog = openDialog(fixture, SheetMode::Percentage);
    MeasurementSheet* sheet = fixture.sheet(SheetMode::Percentage);
    setText(dialog, QStringLiteral("Text2"), QStringLiteral("Beta"));
    setText(dialog, QStringLiteral("Text42(4)"), QStringLiteral("Viaduto"));
    clickPanel(dialog, QStringLiteral("pnlTitle"));
    // Clicking pnlTitle closes the dialog, so its kind is no longer loaded.
    QVERIFY(!fixture.windows().loaded(QStringLiteral("dadosmed3")));
    // The company is not copied, but the dialog wrote it: the sheet shows the row as written.
    QCOMPARE(text(sheet, QStringLiteral("Text2")), QStringLiteral("Beta"));
    QCOMPARE(text(sheet, QStringLiteral("Text42(4)")), QStringLiteral("Viaduto"));
    QCOMPARE(text(sheet, QStringLiteral("Text41(0)")), QStringLiteral("R$ 1.500,00"));
    // Data2 is the sheet's data control bound to the header row.
    auto* sheetHeader = sheet->findChild<platform::db::DataControl*>(QStringLiteral("Data2"));
    // A successful update proves the sheet's copy of the row agrees with what the dialog wrote;
    // refreshing afterwards still shows 1500, so the sheet holds the stored value.
    QVERIFY(sheetHeader->update());
    QCOMPARE(text(sheet, QStringLiteral("Text41(0)")), QStringLiteral("R$ 1.500,00"));
    sheetHeader->refresh();
    QCOMPARE(text(sheet, QStringLiteral("Text41(0)")), QStringLiteral("R$ 1.500,00"));
    QCOMPARE(querySingle(path, QStringLiteral("SELECT Obra FROM Dados")).toString(),
             QStringLiteral("Viaduto"));
}

// Both modes write the template every new file is made from, and only its four fields.
void HeaderDialogTest::newMeasurementsTakeOnlyTheCompanyDefaults()
{
    MeasurementSheetFixture fixture;
    const QString kvt = platform::programPath(QStringLiteral("sistema/medicao.kvt"));
    // Gives the template a Contrato and an empty logo so the check can tell the copied fields from
    // the untouched one.
    QVERIFY(runSql(kvt, {QStringLiteral("UPDATE Dados SET Contrato = 'modelo', logo = NULL")}));
    HeaderDialog* dialog =
        openDialog(fixture, SheetMode::Percentage,
                   header + QStringList{QStringLiteral("UPDATE Dados SET logo = x'89504E47'")});
    // The row must be written first; only then is SSPanel2 enabled to write the template.
    clickPanel(dialog, QStringLiteral("SSPanel1"));
    clickPanel(dialog, QStringLiteral("SSPanel2"));
    // Empresa, Obra, Cliente and logo come from the file, while Contrato stays 'modelo'.
    QCOMPARE(querySingle(kvt, QStringLiteral("SELECT Empresa || '|' || Obra || '|' || Cliente || "
                                             "'|' || Contrato || '|' || hex(logo) FROM Dados"))
                 .toString(),
             QStringLiteral("Alfa|Ponte|Prefeitura|modelo|89504E47"));
    // Writing the template disables its panel again.
    QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("SSPanel2"))->isEnabled());
}

void HeaderDialogTest::eachDateCodeFillsOnlyItsBox_data()
{
    QTest::addColumn<SheetMode>("mode");
    QTest::addColumn<bool>("inDialog");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    // "Em" and "Data" show the one date of the header row: they stay in step.
    QTest::addColumn<QString>("twin");
    for (const SheetMode mode : {SheetMode::Quantity, SheetMode::Percentage}) {
        const char* prefix = mode == SheetMode::Quantity ? "quantity " : "percentage ";
        // inDialog false means the date button belongs to the sheet, whose SSCommand1 fills its
        // own Text3 with no twin.
        QTest::addRow("%ssheet", prefix) << mode << false << "SSCommand1"
                                         << "Text3"
                                         << "";
        // In the dialog, SSCommand2 fills Text4 and its twin Text3, while SSCommand1 in the "Em"
        // row fills Text3 and its twin Text4.
        QTest::addRow("%sData", prefix) << mode << true << "SSCommand2"
                                        << "Text4"
                                        << "Text3";
        QTest::addRow("%sstart", prefix) << mode << true << "SSCommand3"
                                         << "Text7"
                                         << "";
        QTest::addRow("%send", prefix) << mode << true << "SSCommand4"
                                       << "Text6"
                                       << "";
        QTest::addRow("%sEm", prefix) << mode << true << "SSCommand1"
                                      << "Text3"
                                      << "Text4";
    }
}

void HeaderDialogTest::eachDateCodeFillsOnlyItsBox()
{
    QFETCH(SheetMode, mode);
    QFETCH(bool, inDialog);
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, twin);
    MeasurementSheetFixture fixture;
    // Both sheets and both dialogs open: a day goes to one box of one window only.
    HeaderDialog* other = openDialog(fixture, mode == SheetMode::Quantity ? SheetMode::Percentage
                                                                          : SheetMode::Quantity);
    HeaderDialog* dialog = openDialog(fixture, mode);
    // The window that owns the button, and therefore the boxes the day must reach.
    QWidget* caller = inDialog ? static_cast<QWidget*>(dialog) : fixture.sheet(mode);
    QList<QWidget*> windows{dialog, other, fixture.sheet(SheetMode::Quantity),
                            fixture.sheet(SheetMode::Percentage)};
    QStringList before;
    // Snapshot of every line edit in all four windows, taken in findChildren order.
    for (QWidget* window : windows)
        for (QLineEdit* edit : window->findChildren<QLineEdit*>())
            before.append(edit->text());
    QTest::mouseClick(caller->findChild<QPushButton*>(button), Qt::LeftButton);
    auto* picker =
        fixture.windows().loaded<shell::DatePickerWindow>(measurement::sheetDatePickerKind);
    QVERIFY(picker);
    QCOMPARE(picker->windowTitle(), QStringLiteral("  Vadrel-Medic"));
    // besideFault returns an empty string when the picker sits beside its button and a description
    // otherwise, which becomes the failure message.
    const QString notBeside = besideFault(*picker, *caller->findChild<QPushButton*>(button));
    QVERIFY2(notBeside.isEmpty(), qPrintable(notBeside));
    const QDate day(2026, 12, 25);
    // Picks the day as a click on the calendar would.
    picker->onDayClicked(day);
    QCOMPARE(text(caller, box), QStringLiteral("25/12/2026"));
    if (!twin.isEmpty())
        QCOMPARE(text(caller, twin), QStringLiteral("25/12/2026"));
    QStringList after;
    for (QWidget* window : windows)
        for (QLineEdit* edit : window->findChildren<QLineEdit*>())
            after.append(edit == caller->findChild<QLineEdit*>(box) ||
                                 (!twin.isEmpty() && edit == caller->findChild<QLineEdit*>(twin))
                             ? before.at(after.size())
                             : edit->text());
    QCOMPARE(after, before);
    // The picker is removed by deferred delete, so pending deletions are run before checking that
    // it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!fixture.windows().loaded(measurement::sheetDatePickerKind));
}

void HeaderDialogTest::theSheetWritesItsDateAfterTheDialogWroteTheRow_data()
{
    QTest::addColumn<SheetMode>("mode");
    QTest::newRow("quantity") << SheetMode::Quantity;
    QTest::newRow("percentage") << SheetMode::Percentage;
}

// The dialog writes the header row, then the sheet's own date button sets "Em", the sheet's
// "Atualizar" is clicked and the sheet closed. The dialog's write is the program's own: nothing
// is asked, and the file holds the dialog's work beside the sheet's date.
void HeaderDialogTest::theSheetWritesItsDateAfterTheDialogWroteTheRow()
{
    QFETCH(SheetMode, mode);
    MeasurementSheetFixture fixture;
    HeaderDialog* dialog = openDialog(fixture, mode);
    // The dialog must be shown on screen before the helper clicks in it.
    QVERIFY(dialog && QTest::qWaitForWindowExposed(dialog));
    const qsizetype asked = fixture.prompt().asked().size(); // the open dialog
    const QDate today = QDate::currentDate();
    // The sheet's day (20) differs from the day the helper gives the dialog (9), so the file shows
    // which write came last.
    const QDate sheetsDay(today.year(), today.month(), 20);
    writeHeaderThenSheetDate(fixture.windows(),
                             {dialog, fixture.sheet(mode), measurement::sheetDatePickerKind,
                              QStringLiteral("Text42(4)"), QStringLiteral("Viaduto"),
                              QDate(today.year(), today.month(), 9), sheetsDay});
    // A failed check inside the helper returns only from the helper, so this test stops here
    // explicitly.
    if (QTest::currentTestFailed())
        return;
    // The sheet's "Atualizar" writes its rows; its header is written as it closes.
    clickSheetToolbar(*fixture.sheet(mode), QStringLiteral("fechar"));
    // Closing either deletes the sheet, leaving the fixture with no sheet, or hides it.
    QVERIFY(!fixture.sheet(mode) || !fixture.sheet(mode)->isVisible());
    QCOMPARE(fixture.prompt().asked().size(), asked);
    // The date is the sheet's and Obra is the dialog's, so neither write undid the other.
    QCOMPARE(querySingle(path, QStringLiteral("SELECT data || '|' || Obra FROM Dados")),
             QVariant(sheetsDay.toString(Qt::ISODate) + QStringLiteral("|Viaduto")));
}

} // namespace tst_header_dialog

SERVENTA_TEST_WIDGETS_MAIN(tst_header_dialog, HeaderDialogTest)
#include "tst_header_dialog.moc"
