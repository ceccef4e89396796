/*
 * Tests the header dialog built from smallSetup over a SmallSheet whose item table is bound to a
 * fresh file for each test function. Update fills the blank Start box with the suite clock's date,
 * writes the boxes to the Dados table and copies Work and Value into the sheet's boxes. Close
 * writes the file and copies only the boxes not marked update-only. A sheet rebound to another
 * file receives no copy, although the dialog's own file is still written. init must build the
 * file, bind the sheet and only then create the dialog, which takes the setup and the sheet.
 */
#include "ScriptedPrompt.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/locale/Dates.h"
#include "sheets/HeaderRowDialog.h"
#include "sheets/SheetView.h"
#include "shell/Clock.h"
#include "shell/FileSession.h"
#include "shell/Theme.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

namespace tst_header_row_dialog {

// The suite's clock, which the dialog takes today's date from.
const QDate today(2031, 7, 9);
// Fixed at noon on today, so a date filled on update is always today's date, written to the file
// in ISO form.
const shell::Clock clock{[] { return QDateTime(today, QTime(12, 0)); }};

// The least a sheet is for its header dialog: its rows on a file and two header boxes.
class SmallSheet : public QMainWindow, public sheets::SheetView {
  public:
    // Every widget and control is a child of the window and is deleted with it. The two boxes get
    // the object names that setup.copies targets.
    SmallSheet()
        : rows(new platform::grid::DataGrid(this)),
          itemControl(new platform::db::DataControl(this)),
          headerControl(new platform::db::DataControl(this)), tips(new QPlainTextEdit(this)),
          anyItem(new QAction(this)), session(*this, {})
    {
        for (const char* name : {"SheetWork", "SheetValue"}) {
            boxes.append(new QLineEdit(this));
            boxes.last()->setObjectName(QLatin1String(name));
        }
    }

    QMainWindow& window() override { return *this; }
    platform::grid::DataGrid& grid() const override { return *rows; }
    platform::db::DataControl& items() const override { return *itemControl; }
    platform::db::DataControl& header() const override { return *headerControl; }
    const QList<QLineEdit*>& headerBoxes() const override { return boxes; }
    // Any item name returns the same action.
    QAction& item(const QString&) const override { return *anyItem; }
    QPlainTextEdit& tipsBox() const override { return *tips; }
    // tipCounter and sortBox both return the SheetWork box.
    QLineEdit& tipCounter() const override { return *boxes.first(); }
    QLineEdit& sortBox() const override { return *boxes.first(); }
    shell::FileSession& fileSession() override { return session; }
    void relayout() override {}
    void enterFileOpenState() override {}
    void applyFileSettings() override {}

    // Binds only the item control to the file's med table; the header control stays unbound.
    // Returns false if the file does not open or the table is not set.
    bool bind(const QString& path)
    {
        return itemControl->setDatabase(platform::db::Database::open(path, {}, nullptr)) &&
               itemControl->setTable(QStringLiteral("med"));
    }
    // Looks a header box up by object name.
    QString box(const QString& name) const { return findChild<QLineEdit*>(name)->text(); }

  private:
    platform::grid::DataGrid* rows;
    platform::db::DataControl* itemControl;
    platform::db::DataControl* headerControl;
    QPlainTextEdit* tips;
    QAction* anyItem;
    shell::FileSession session;
    QList<QLineEdit*> boxes;
};

using Box = sheets::HeaderDialogBox;

// The three boxes sit in frame 0 and are bound to Obra, valor and dataini. The true on the Value
// copy marks it update-only, as closingCopiesAllButTheUpdateOnlyBoxes shows. loadedSheet captures
// the sheet by reference, so the sheet must outlive the dialog.
sheets::HeaderDialogSetup smallSetup(SmallSheet& sheet)
{
    sheets::HeaderDialogSetup setup;
    setup.kind = QStringLiteral("cabecalho");
    setup.caption = QStringLiteral("Cabeçalho");
    setup.size = {6000, 4000};
    setup.table = QStringLiteral("Dados");
    setup.logoField = QStringLiteral("logo");
    setup.dateFields = {QStringLiteral("dataini")};
    setup.frames = {{QStringLiteral("Frame1"), QStringLiteral("Obra"), {120, 120, 5000, 2400}}};
    setup.boxes = {{0, QStringLiteral("Work"), QStringLiteral("Obra"), {240, 1400, 3000, 330}},
                   {0, QStringLiteral("Value"), QStringLiteral("valor"), {240, 1800, 1500, 330}},
                   {0, QStringLiteral("Start"), QStringLiteral("dataini"), {240, 2200, 1500, 330}}};
    setup.updatePanel = {
        QStringLiteral("Update"), QStringLiteral("Atualizar"), {}, 120, 3000, 1200};
    setup.closePanel = {QStringLiteral("Close"), QStringLiteral("Fechar"), {}, 1500, 3000, 1200};
    setup.datesFilledOnUpdate = {QStringLiteral("Start")};
    setup.valueBox = QStringLiteral("Value");
    setup.copies = {{QStringLiteral("Work"), QStringLiteral("SheetWork")},
                    {QStringLiteral("Value"), QStringLiteral("SheetValue"), true}};
    // The value form returns the text unchanged, so valor is stored exactly as typed; the date
    // picker does nothing.
    setup.valueForm = [](const QString& text) { return text; };
    setup.showDatePicker = [](const QString&, QRect) {};
    setup.loadedSheet = [&sheet]() -> sheets::SheetView* { return &sheet; };
    return setup;
}

// The family's header dialog from a sheet's tables: what its panels write to the file and copy
// into the sheet.
class HeaderRowDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void updateFillsWritesAndCopies();
    void closingCopiesAllButTheUpdateOnlyBoxes();
    void aSheetOnAnotherFileReceivesNothing();

  private:
    QString makeFile(const QString& name);
    void type(const QString& box, const QString& text);
    void click(const QString& panel);

    // Holds every file made in the run; each test function's file is named after the function.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<SmallSheet> sheet;
    std::unique_ptr<shell::Theme> theme;
    std::unique_ptr<ScriptedPrompt> prompt;
    // Created in init with the sheet as its parent, so resetting the sheet deletes it.
    sheets::HeaderRowDialog* dialog = nullptr;
};

// Brazilian Portuguese is set as the default locale for the whole run, and the theme is built once
// with default style settings.
void HeaderRowDialogTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    theme = std::make_unique<shell::Theme>([] { return shell::StyleSettings{}; });
}

// Creates med for the sheet's binding and Dados with one row holding 'Ponte' and '10'. An empty
// return makes the following bind fail its QVERIFY.
QString HeaderRowDialogTest::makeFile(const QString& name)
{
    const QString made = dir.filePath(name);
    if (!runSql(made, {QStringLiteral("CREATE TABLE med (item TEXT)"),
                       QStringLiteral("CREATE TABLE Dados (Obra TEXT, valor TEXT, dataini TEXT, "
                                      "logo BLOB)"),
                       QStringLiteral("INSERT INTO Dados VALUES ('Ponte', '10', NULL, NULL)")}))
        return {};
    return made;
}

// Resetting the sheet first also deletes the previous test's dialog.
void HeaderRowDialogTest::init()
{
    sheet.reset();
    prompt.reset(); // before the next one installs itself
    prompt = std::make_unique<ScriptedPrompt>();
    path = makeFile(QStringLiteral("obra%1.mdb").arg(QTest::currentTestFunction()));
    sheet = std::make_unique<SmallSheet>();
    QVERIFY(sheet->bind(path));
    dialog = new sheets::HeaderRowDialog(smallSetup(*sheet), *theme, clock, sheet.get());
    dialog->show();
}

// Sets the text directly, without key events.
void HeaderRowDialogTest::type(const QString& box, const QString& text)
{
    dialog->findChild<QLineEdit*>(box)->setText(text);
}

// The dialog's panels are labels found by object name, and a mouse click on one acts on it.
void HeaderRowDialogTest::click(const QString& panel)
{
    QTest::mouseClick(dialog->findChild<QLabel*>(panel), Qt::LeftButton);
}

// The Work box opens with the file's 'Ponte'. The emptied Start box is filled with today on
// update. No prompt may be raised.
void HeaderRowDialogTest::updateFillsWritesAndCopies()
{
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("Work"))->text(),
             QStringLiteral("Ponte"));
    type(QStringLiteral("Work"), QStringLiteral("Viaduto"));
    type(QStringLiteral("Value"), QStringLiteral("25"));
    type(QStringLiteral("Start"), QString());
    click(QStringLiteral("Update"));
    QCOMPARE(sheet->box(QStringLiteral("SheetWork")), QStringLiteral("Viaduto"));
    QCOMPARE(sheet->box(QStringLiteral("SheetValue")), QStringLiteral("25"));
    QCOMPARE(querySingle(path, QStringLiteral("SELECT Obra || '|' || valor || '|' || dataini "
                                              "FROM Dados")),
             QVariant(QStringLiteral("Viaduto|25|") + today.toString(Qt::ISODate)));
    QVERIFY(prompt->asked().isEmpty());
}

// Close hides the dialog and writes both boxes to the file, yet leaves SheetValue empty because
// the Value copy is update-only.
void HeaderRowDialogTest::closingCopiesAllButTheUpdateOnlyBoxes()
{
    type(QStringLiteral("Work"), QStringLiteral("Viaduto"));
    type(QStringLiteral("Value"), QStringLiteral("12"));
    click(QStringLiteral("Close"));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(sheet->box(QStringLiteral("SheetWork")), QStringLiteral("Viaduto"));
    QCOMPARE(sheet->box(QStringLiteral("SheetValue")), QString());
    QCOMPARE(querySingle(path, QStringLiteral("SELECT Obra || '|' || valor FROM Dados")),
             QVariant(QStringLiteral("Viaduto|12")));
}

// The dialog stays on the file it was opened on; a sheet that turned to another file would
// otherwise show this file's header as its own.
void HeaderRowDialogTest::aSheetOnAnotherFileReceivesNothing()
{
    // The sheet now reads another file, so Update still writes the first file but copies nothing
    // into SheetWork.
    QVERIFY(sheet->bind(makeFile(QStringLiteral("outra.mdb"))));
    type(QStringLiteral("Work"), QStringLiteral("Viaduto"));
    click(QStringLiteral("Update"));
    QCOMPARE(sheet->box(QStringLiteral("SheetWork")), QString());
    QCOMPARE(querySingle(path, QStringLiteral("SELECT Obra FROM Dados")),
             QVariant(QStringLiteral("Viaduto")));
}

} // namespace tst_header_row_dialog

SERVENTA_TEST_WIDGETS_MAIN(tst_header_row_dialog, HeaderRowDialogTest)
#include "tst_header_row_dialog.moc"
