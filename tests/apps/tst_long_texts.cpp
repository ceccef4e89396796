/*
 * Drives each editor of a long text as a user would, over a file whose stored text is a megabyte
 * that ends in half a megabyte with no place to break a line. Each data row names an editor and
 * says whether its field holds RTF. editor() seeds the file and hands back steps that open the box
 * and save it, plus the query that reads the value back. The test checks the longest laid-out
 * paragraph before and after typing Ctrl+End, three Backspaces and "fim", then compares what was
 * stored with what was typed. The fixtures are members because the steps capture this and run
 * after editor() returns; cleanup() drops them after each row.
 */
#include "ActivitySheetFixture.h"
#include "ContractsWindowFixture.h"
#include "DiaryFixture.h"
#include "LongTextBoxes.h"
#include "MeasurementSheetFixture.h"
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "UserInput.h"
#include "contracts/ClientRegisterWindow.h"
#include "diary/DiaryMainWindow.h"
#include "diary/DiaryPageWindow.h"
#include "measurement/MeasurementSheet.h"
#include "measurement_control/ControlWindows.h"
#include "platform/longtext/LongParagraphs.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/Rtf.h"
#include "programming/ProgrammingWindows.h"
#include "shell/WindowKinds.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>

#include <functional>
#include <memory>

namespace tst_long_texts {

namespace {

// Half a megabyte of words, then half a megabyte without a place to break a line.
QString megabyteText()
{
    // 1 << 19 is 524288, so each half is cut to 524288 characters and the whole text has 1048576.
    return megabyteLine(true).left(1 << 19) + megabyteLine(false).left(1 << 19);
}

// The text as a page written by the program holds it.
QString rtfOf(const QString& text)
{
    // The RTF written here is what rows marked rtf store, and the test later turns the saved value
    // back to plain text for the comparison.
    QTextDocument document;
    document.setPlainText(text);
    return platform::rtf::writeRtf(document);
}

// Makes an SQL string literal by doubling each single quote: it's becomes 'it''s'. The argument is
// taken by value, so only the copy is changed.
QString sqlText(QString text)
{
    return u'\'' + text.replace(u'\'', QLatin1String("''")) + u'\'';
}

} // namespace

// Every box that holds a long text, over a file made from the shipped template holding a
// megabyte in one line: it opens, takes keys one by one and writes what was typed, laying out no
// paragraph longer than a piece at any step.
class LongTextsTest : public QObject {
    Q_OBJECT

    // One editor as a user meets it: the steps that open its window on the text and that write
    // what was typed, and the stored value.
    struct Editor {
        // editor() returns an empty Editor when seeding the file fails, so open stays empty and
        // the test's check on it fails before anything is called.
        std::function<QWidget*()> open; // the box
        std::function<void()> save;
        QString query; // the stored text
    };

    // Only the fixture for the current row's editor is made; the others stay null until a later
    // row sets them.
    std::unique_ptr<SuiteFixture> suite;
    std::unique_ptr<ContractsWindowFixture> contracts;
    std::unique_ptr<MeasurementSheetFixture> measurement;
    std::unique_ptr<SheetOnAFile> activity;
    std::unique_ptr<DiaryFixture> diary;
    // For the activity sheets this is set only inside open(), because bindFile makes the file
    // then.
    QString file; // the file holding the text

    Editor editor(const QString& name, const QString& stored);
    Editor activitySheet(const QString& kind, const QString& stored);

  private slots:
    void cleanup();
    void aMegabyteInOneLineOpensAndTakesKeysAtOnce_data();
    void aMegabyteInOneLineOpensAndTakesKeysAtOnce();
};

// Picks the editor by name, seeds its file with the stored text and returns its steps; any name
// not matched below goes to activitySheet().
LongTextsTest::Editor LongTextsTest::editor(const QString& name, const QString& stored)
{
    using namespace shell::kinds;
    if (name == QLatin1String("contracts notes")) {
        contracts = std::make_unique<ContractsWindowFixture>();
        file = contracts->contractsFile();
        // Only the first Textos row by rowid gets the text, and the query below reads that same
        // row.
        if (!runSql(file, {QStringLiteral("UPDATE Textos SET textos = %1 WHERE rowid = "
                                          "(SELECT min(rowid) FROM Textos)")
                               .arg(sqlText(stored))}))
            return {};
        return {[this]() -> QWidget* {
                    if (!contracts->open())
                        return nullptr;
                    auto* pages = contracts->find<QTabWidget>(QStringLiteral("SSTab1"));
                    // The notes page is the tab at index 4; clicking the centre of its tab
                    // rectangle switches pages the way a user does.
                    const int notes = 4;
                    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                                      pages->tabBar()->tabRect(notes).center());
                    return contracts->find<QWidget>(QStringLiteral("RichTextBox1"));
                },
                [this] {
                    QTest::mouseClick(contracts->find<QAbstractButton>(QStringLiteral("Command9")),
                                      Qt::LeftButton);
                },
                QStringLiteral("SELECT textos FROM Textos ORDER BY rowid LIMIT 1")};
    }
    // Both editors share one path and differ in file, SQL statement, window kind, box and save
    // button.
    if (name == QLatin1String("notes window") || name == QLatin1String("register")) {
        const bool notes = name == QLatin1String("notes window");
        // The notes window needs only the shell windows; the register also needs the register
        // window added to the suite.
        suite = std::make_unique<SuiteFixture>(
            notes ? SuiteFixture::Registration(shell::registerShellWindows) : [](shell::Suite& s) {
                shell::registerShellWindows(s);
                contracts::registerRegisterWindow(s);
            });
        file = suite->folder().path(notes ? QStringLiteral("Bancos_Dados/apontamentos.mdb")
                                          : QStringLiteral("Contratos/contratos.mdb"));
        const QString put =
            notes ? QStringLiteral("UPDATE Table2 SET Memo = %1 WHERE rowid = "
                                   "(SELECT min(rowid) FROM Table2)")
                  : QStringLiteral("INSERT INTO Cadastro (C1, C2, C19) VALUES ('1', 'Alfa', %1)");
        if (!runSql(file, {put.arg(sqlText(stored))}))
            return {};
        const QString kind = notes ? Notes : Register;
        const QString box = notes ? QStringLiteral("RTBox1") : QStringLiteral("C19");
        const QString save = notes ? QStringLiteral("Command4") : QStringLiteral("Command1");
        // Returns null when the window kind did not load, which the test's QVERIFY(box) then
        // reports.
        return {[this, kind, box]() -> QWidget* {
                    suite->windows().show(kind);
                    QWidget* window = suite->windows().loaded(kind);
                    return window ? window->findChild<QWidget*>(box) : nullptr;
                },
                [this, kind, save] {
                    QTest::mouseClick(
                        suite->windows().loaded(kind)->findChild<QAbstractButton*>(save),
                        Qt::LeftButton);
                },
                notes ? QStringLiteral("SELECT Memo FROM Table2 ORDER BY rowid LIMIT 1")
                      : QStringLiteral("SELECT C19 FROM Cadastro WHERE C1 = '1'")};
    }
    if (name == QLatin1String("measurement sheet")) {
        measurement = std::make_unique<MeasurementSheetFixture>();
        // The UPDATE has no WHERE, so every Dados row gets the text; the query reads Memo with no
        // condition either.
        file = measurement->makeFile(
            QStringLiteral("Longa.mdb"),
            {QStringLiteral("UPDATE Dados SET Memo = %1").arg(sqlText(stored))});
        return {[this]() -> QWidget* {
                    measurement::MeasurementSheet* sheet =
                        measurement->open(measurement::SheetMode::Quantity);
                    if (!sheet)
                        return nullptr;
                    measurement->openFile(*sheet, file);
                    return sheet->findChild<QWidget*>(QStringLiteral("Text5"));
                },
                // The sheet writes its notes when it closes.
                [this] { measurement->sheet(measurement::SheetMode::Quantity)->close(); },
                QStringLiteral("SELECT Memo FROM Dados")};
    }
    if (name == QLatin1String("diary page")) {
        diary = std::make_unique<DiaryFixture>();
        // The page is dated today; the query reads the newest tbDiary row, by rowid descending.
        diary->addPage(QDate::currentDate(), stored);
        file = diary->path(QStringLiteral("diario.dat"));
        return {[this]() -> QWidget* {
                    diary->start();
                    diary::DiaryPageWindow* page = diary->openPage();
                    return page ? page->page() : nullptr;
                },
                [this] { diary->menuItem(QStringLiteral("mnuFileSave"))->trigger(); },
                QStringLiteral("SELECT DDiary FROM tbDiary ORDER BY rowid DESC LIMIT 1")};
    }
    // Only "control sheet" gets the measurement control kind; every other name left over, such as
    // "programming sheet", gets Programming.
    return activitySheet(name == QLatin1String("control sheet") ? shell::kinds::MeasurementControl
                                                                : shell::kinds::Programming,
                         stored);
}

LongTextsTest::Editor LongTextsTest::activitySheet(const QString& kind, const QString& stored)
{
    // The setup names the registration function, the window kind, a template and the file to make
    // from it.
    const bool control = kind == shell::kinds::MeasurementControl;
    activity = std::make_unique<SheetOnAFile>(
        control ? ActivitySheetFixture::Setup{measurement_control::registerControlWindows, kind,
                                              QStringLiteral("sistema/medic.kvt"),
                                              QStringLiteral("ControleMedições/c.mdb")}
                : ActivitySheetFixture::Setup{programming::registerProgrammingWindows, kind,
                                              QStringLiteral("sistema/programacao.kvt"),
                                              QStringLiteral("Programações/p.mdb")});
    return {[this, stored]() -> QWidget* {
                if (!activity->showSheet())
                    return nullptr;
                // The file can be bound only after showSheet succeeds, so seeding happens inside
                // open() rather than here.
                file = activity->bindFile(
                    {QStringLiteral("UPDATE Dados SET Memo = %1").arg(sqlText(stored))});
                return activity->window().findChild<QWidget*>(QStringLiteral("Text5"));
            },
            [this] { activity->window().close(); }, QStringLiteral("SELECT Memo FROM Dados")};
}

// The sheet is closed before its fixture is reset, then every fixture is dropped so the next row
// starts fresh.
void LongTextsTest::cleanup()
{
    if (activity)
        activity->closeSheet();
    activity.reset();
    diary.reset();
    measurement.reset();
    contracts.reset();
    suite.reset();
}

void LongTextsTest::aMegabyteInOneLineOpensAndTakesKeysAtOnce_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<bool>("rtf"); // the field holds the text as a page written as RTF
    QTest::newRow("contracts notes") << "contracts notes" << true;
    QTest::newRow("notes window") << "notes window" << true;
    QTest::newRow("diary page") << "diary page" << true;
    QTest::newRow("register") << "register" << false;
    QTest::newRow("measurement sheet") << "measurement sheet" << false;
    QTest::newRow("programming sheet") << "programming sheet" << false;
    QTest::newRow("control sheet") << "control sheet" << false;
}

void LongTextsTest::aMegabyteInOneLineOpensAndTakesKeysAtOnce()
{
    QFETCH(QString, editor);
    QFETCH(bool, rtf);
    const QString text = megabyteText();
    // Rows whose field holds RTF get the text written as RTF; the others get it plain.
    Editor driven = this->editor(editor, rtf ? rtfOf(text) : text);
    QVERIFY(driven.open);
    QWidget* box = driven.open();
    QVERIFY(box);
    // A key costs the laying out of its paragraph: the box holds the long line in pieces.
    QVERIFY2(longestLaidOutParagraph(*box) >= 0, qPrintable(box->metaObject()->className()));
    QVERIFY2(longestLaidOutParagraph(*box) <= platform::text::longestPiece,
             qPrintable(QString::number(longestLaidOutParagraph(*box))));
    // Keys go to whichever widget took the focus after the click, which may be a child of the box.
    QVERIFY(clickToFocus(*box));
    // Ctrl+End puts the cursor after the last character, so the three Backspaces remove the final
    // three characters before "fim" is typed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    for (const auto key :
         {Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_F, Qt::Key_I, Qt::Key_M})
        QTest::keyClick(QApplication::focusWidget(), key);
    QVERIFY2(longestLaidOutParagraph(*box) <= platform::text::longestPiece,
             qPrintable(QString::number(longestLaidOutParagraph(*box))));
    // For the measurement and activity sheets, saving means closing the window.
    driven.save();
    const QString value = querySingle(file, driven.query).toString();
    // For RTF rows the saved value must still be RTF; for plain rows this check passes at once.
    QVERIFY(!rtf || platform::rtf::isRtf(value));
    const QString kept = rtf ? platform::rtf::plainTextOfRtf(value) : value;
    // The expected text keeps its length: 1048576 characters minus 3, plus 3 typed.
    const QString typed = text.chopped(3) + QStringLiteral("fim");
    // On a mismatch, the message gives both sizes and the index of the first differing character,
    // found with std::mismatch.
    QVERIFY2(
        kept == typed,
        qPrintable(
            QStringLiteral("%1 characters stored, %2 typed, from %3")
                .arg(kept.size())
                .arg(typed.size())
                .arg(std::mismatch(kept.begin(), kept.end(), typed.begin(), typed.end()).first -
                     kept.begin())));
}

} // namespace tst_long_texts

SERVENTA_TEST_WIDGETS_MAIN(tst_long_texts, LongTextsTest)
#include "tst_long_texts.moc"
