/*
 * Checks the documents sheet's search bar and column-header sort, driven offscreen. The register
 * is a copy of the shipped template with six seeded entries. For each test, init builds a fresh
 * SuiteFixture with shell and document windows, copies and seeds the register, queues the file
 * answer and opens the sheet through the home window. cleanup closes every window and fails the
 * test if a queued prompt answer was never used. The helpers find controls by object name, read
 * the titles in the sheet's current row order, run a search through the field choice, the
 * criterion and the search button, and click a column header where the grid shows it. Tests then
 * compare the shown titles, and the prompt's text, title and icon where one is asked.
 */
#include "GridDriver.h"
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "documents/DocumentWindows.h"
#include "documents/DocumentsHome.h"
#include "documents/DocumentsSheet.h"
#include "files/DocumentDatabase.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "shell/WindowKinds.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tst_sheet_search {

using documents::DocumentsHome;
using documents::DocumentsSheet;
using platform::PromptAnswer;
using platform::PromptIcon;
using platform::grid::DataGrid;

namespace {

// Six entries with empty and NULL fields, dates of two months, a quote and a percent sign.
QStringList sixEntries()
{
    namespace options = files::documentDatabase::options;
    // Builds three statements: the six rows, then the itentific flags, then all three style flags
    // in cores set to 0. With columnFields() of {a, b}, the join and %1 give "a = -1, b = -1"; the
    // group-flag fields get 2 the same way, and cb18 gets 0.
    return {"INSERT INTO Docs (titulodoc, setor, datadoc, remliberaitem) VALUES "
            "('Projeto X', 'Obras', '2004-03-10', NULL), ('Reprojeto', '', '2004-04-02', NULL), "
            "('O''Brien memorial', 'Elétrica', NULL, NULL), ('50% concluído', NULL, '2004-03-31', "
            "NULL), "
            "('Planta baixa', 'Obras', NULL, 'Sim'), ('5000 peças', 'Civil', NULL, NULL)",
            QStringLiteral("UPDATE itentific SET cb18 = 0, %1 = -1, %2 = 2")
                .arg(options::columnFields().join(" = -1, "),
                     options::groupFlagFields().join(" = 2, ")),
            "UPDATE cores SET estil = 0, estil2 = 0, estil3 = 0"};
}

// The expected title of the search prompts, compared exactly, leading blank included.
const QString programTitle = QStringLiteral(" Quintara: Serventa");

} // namespace

// The documents sheet's search bar and header sort, driven offscreen on a register made from the
// shipped template.
class SheetSearchTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SuiteFixture> fixture;
    // Not owned: set by init once the sheet has loaded, and cleared by cleanup after the fixture
    // holding the windows is gone.
    DocumentsSheet* sheet = nullptr;

    // Looks the control up by object name among all the sheet's descendants. A missing one ends
    // the whole run through qFatal rather than failing one test, so callers use the pointer
    // unchecked.
    template <typename Control = QWidget> Control* control(const QString& name)
    {
        auto* found = sheet->findChild<Control*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    // Reads titulodoc from every record of the sheet's data control in its current order, so the
    // list reflects both the last search's filter and any header sort.
    QStringList shownTitles() const
    {
        const platform::db::DataControl& rows = sheet->rows();
        QStringList titles;
        for (int row = 0; row < rows.recordCount(); ++row)
            titles.append(
                rows.valueAt(row, rows.fieldIndex(QStringLiteral("titulodoc"))).toString());
        return titles;
    }
    // Sets the choice as edit text rather than picking an item, so a choice that matches no item,
    // such as one with a trailing blank, reaches the search as typed. The criterion is set
    // afterwards, so it holds the given text when the button is clicked.
    void search(const QString& choice, const QString& criterion)
    {
        control<QComboBox>("Combo3")->setEditText(choice);
        control<QLineEdit>("Text45")->setText(criterion);
        QTest::mouseClick(control<QPushButton>("Command3"), Qt::LeftButton);
    }
    // Returns the first column whose caption equals the text exactly; qFatal ends the process, so
    // no return is needed after the loop.
    int columnCaptioned(const QString& caption) const
    {
        for (int column = 0; column < sheet->grid().columnCount(); ++column) {
            if (sheet->grid().column(column).caption == caption)
                return column;
        }
        qFatal("no column %s", qPrintable(caption));
    }
    // A column can appear in more than one grid section; the click goes to the first section that
    // shows it and has a weight above zero.
    void clickHeader(const QString& caption)
    {
        const int column = columnCaptioned(caption);
        DataGrid& grid = sheet->grid();
        for (int section = 0; section < grid.sectionCount(); ++section) {
            if (grid.isColumnVisible(column, section) && grid.sectionWeight(section) > 0) {
                GridDriver::clickHeader(grid, section, column);
                return;
            }
        }
        qFatal("column %s not shown", qPrintable(caption));
    }

  private slots:
    // Set once for the run, so locale-dependent text, such as the day/month/year dates in criteria
    // and typed cells, follows the Brazilian form.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init()
    {
        // A fresh fixture for each test, so no window or register state carries over from one test
        // to the next.
        fixture = std::make_unique<SuiteFixture>([](shell::Suite& suite) {
            shell::registerShellWindows(suite);
            documents::registerDocumentWindows(suite);
        });
        QVERIFY(fixture->isValid());
        auto* home = fixture->windows().window<DocumentsHome>(shell::kinds::DocumentsHome);
        QVERIFY(home);
        home->show();
        const QString path = fixture->folder().path(QStringLiteral("Morvik/obra.mdb"));
        // QFile::copy does not overwrite and keeps the source's permissions, so the copy is then
        // made owner-writable for the seed statements and any saves.
        QVERIFY(QFile::copy(fixture->folder().path(QStringLiteral("Bancos_Dados/000.mdb")), path));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(runSql(path, sixEntries()));
        // The queued file answer is taken by the open dialog that onOpenClicked shows, the one
        // prompt later counted as asked; onMainButtonClicked then opens the sheet on that
        // register.
        fixture->prompt().answerFile(path);
        home->onOpenClicked();
        home->onMainButtonClicked();
        sheet = fixture->windows().loaded<DocumentsSheet>(shell::kinds::DocumentsSheet);
        QVERIFY(sheet);
        // All six seeded rows show before any search.
        QCOMPARE(sheet->rows().recordCount(), 6);
    }
    void cleanup()
    {
        fixture->windows().closeAll();
        // Fails the test if a queued answer went unused, for instance an Ok for a "nothing found"
        // prompt that never appeared.
        QCOMPARE(fixture->prompt().pending(), 0);
        fixture.reset();
        sheet = nullptr;
    }

    void searchFindsByTheChosenField_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("title contains, any case")
            << "Título"
            << "proj" << QStringList{"Projeto X", "Reprojeto"};
        QTest::newRow("title begins with") << "Inicial(is) do título"
                                           << "proj" << QStringList{"Projeto X"};
        QTest::newRow("any one character: a sector with a value")
            << "Setor"
            << "?" << QStringList{"Projeto X", "O'Brien memorial", "Planta baixa", "5000 peças"};
        QTest::newRow("every dated entry")
            << "Data DOC"
            << "*/*/*" << QStringList{"Projeto X", "Reprojeto", "50% concluído"};
        QTest::newRow("one month") << "Data DOC"
                                   << "*/03/2004" << QStringList{"Projeto X", "50% concluído"};
        QTest::newRow("a quote is a character") << "Inicial(is) do título"
                                                << "O'Brien" << QStringList{"O'Brien memorial"};
        QTest::newRow("a percent sign is itself") << "Inicial(is) do título"
                                                  << "50%" << QStringList{"50% concluído"};
        // The C++ literal is a, backslash, b; nothing matches, so a prompt is answered and all six
        // titles are listed.
        QTest::newRow("a backslash is itself, nothing found falls back to the titles")
            << "Título"
            << "a\\b" << QStringList{"Projeto X",     "Reprojeto",    "O'Brien memorial",
                                     "50% concluído", "Planta baixa", "5000 peças"};
        QTest::newRow("every entry, empty fields too, whatever the criterion")
            << "*"
            << "" << QStringList{"Projeto X",     "Reprojeto",    "O'Brien memorial",
                                 "50% concluído", "Planta baixa", "5000 peças"};
    }
    void searchFindsByTheChosenField()
    {
        QFETCH(QString, choice);
        QFETCH(QString, criterion);
        QFETCH(QStringList, titles);
        // Only the backslash row finds nothing and asks a prompt, so its Ok is queued before the
        // click that asks it.
        if (criterion.contains(QLatin1Char('\\')))
            fixture->prompt().answer(PromptAnswer::Ok);
        search(choice, criterion);
        QCOMPARE(shownTitles(), titles);
    }

    void nothingFoundSaysSoAndListsTheEntriesWithAValue_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("titles");
        // A run of 10000 z's matches nothing, so the sheet asks and then lists the entries whose
        // chosen field holds a value. Only "Planta baixa" has remliberaitem set, while every entry
        // has a title, so the Título row lists all six; the two messages differ in the case of DOC
        // and are pinned exactly.
        QTest::newRow("release") << "Libera..."
                                 << "Nenhum DOC encontrado com os critérios escolhidos."
                                 << QStringList{"Planta baixa"};
        QTest::newRow("title") << "Título"
                               << "Nenhum doc encontrado com os critérios escolhidos."
                               << QStringList{"Projeto X",     "Reprojeto",    "O'Brien memorial",
                                              "50% concluído", "Planta baixa", "5000 peças"};
    }
    void nothingFoundSaysSoAndListsTheEntriesWithAValue()
    {
        QFETCH(QString, choice);
        QFETCH(QString, message);
        QFETCH(QStringList, titles);
        fixture->prompt().answer(PromptAnswer::Ok);
        search(choice, QString(10000, QLatin1Char('z')));
        QCOMPARE(fixture->prompt().last().text, message);
        QCOMPARE(fixture->prompt().last().title, programTitle);
        QCOMPARE(fixture->prompt().last().icon, PromptIcon::Question);
        QCOMPARE(shownTitles(), titles);
    }

    void anEmptyCriterionOrAnUnknownFieldDoesNothing_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("criterion");
        QTest::newRow("empty criterion") << "Título"
                                         << "";
        // "Setor " with a trailing blank equals no choice, so it counts as unknown.
        QTest::newRow("trailing blank") << "Setor "
                                        << "Obras";
        QTest::newRow("not a choice") << "Qualquer"
                                      << "*";
    }
    void anEmptyCriterionOrAnUnknownFieldDoesNothing()
    {
        QFETCH(QString, choice);
        QFETCH(QString, criterion);
        // A first search narrows the list to the two "Obras" entries, so an ignored second search
        // shows as an unchanged list.
        search("Setor", "Obras");
        QCOMPARE(shownTitles(), (QStringList{"Projeto X", "Planta baixa"}));
        search(choice, criterion);
        QCOMPARE(shownTitles(), (QStringList{"Projeto X", "Planta baixa"}));
        QCOMPARE(fixture->prompt().asked().size(), 1); // the open dialog only
    }

    void enterInTheCriterionSearches()
    {
        control<QComboBox>("Combo3")->setEditText("Setor");
        auto* criterion = control<QLineEdit>("Text45");
        criterion->setText("Civ");
        // Return in the criterion runs the same search as the button; "Civ" in Setor matches
        // within "Civil" only.
        QTest::keyClick(criterion, Qt::Key_Return);
        QCOMPARE(shownTitles(), QStringList{"5000 peças"});
    }

    void pickingAChoicePresetsTheCriterion_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("preset");
        QTest::newRow("every entry") << "*"
                                     << "*";
        QTest::newRow("a date") << "Data DOC"
                                << "*/*/*";
        QTest::newRow("the need date") << "Data Necessária"
                                       << "*/*/*";
        QTest::newRow("a text") << "Setor"
                                << "";
    }
    void pickingAChoicePresetsTheCriterion()
    {
        QFETCH(QString, choice);
        QFETCH(QString, preset);
        auto* fields = control<QComboBox>("Combo3");
        // The list becomes Título plus the choice under test, so Down from index 0 always lands on
        // that choice.
        fields->clear();
        fields->addItems({"Título", choice});
        fields->setCurrentIndex(0);
        auto* criterion = control<QLineEdit>("Text45");
        // Set after selecting Título, so any preset from that selection is overwritten and only
        // the preset from the Down key is compared.
        criterion->setText("x");
        QTest::keyClick(fields, Qt::Key_Down);
        QCOMPARE(fields->currentText(), choice);
        QCOMPARE(criterion->text(), preset);

        // Typing a choice presets nothing.
        criterion->setText("x");
        // Editing the combo's line edit changes its text without picking an item.
        fields->lineEdit()->clear();
        fields->lineEdit()->insert(choice);
        QCOMPARE(criterion->text(), QString("x"));
    }

    void headerClicksSortEveryEntryAndFlipTheDirection()
    {
        // Narrowed first, to show that a header sort lists every entry, not only the ones found.
        search("Setor", "Obras");
        auto* state = control<QLineEdit>("Text1");
        const QStringList undated = {"O'Brien memorial", "Planta baixa", "5000 peças"};
        // Text1 holds the direction: "2" goes with newest date first, "1" with oldest first.
        // Undated entries come last when descending and first when ascending, in insert order
        // either way.
        clickHeader("Data DOC");
        QCOMPARE(state->text(), QString("2"));
        QCOMPARE(shownTitles(), (QStringList{"Reprojeto", "50% concluído", "Projeto X"} + undated));
        clickHeader("Data DOC");
        QCOMPARE(state->text(), QString("1"));
        QCOMPARE(shownTitles(), (undated + QStringList{"Projeto X", "50% concluído", "Reprojeto"}));
        // The direction flips on every header click, whatever the column. This third click leaves
        // "2", so the Setor click flips it to "1" and sorts ascending: NULL, then empty, Civil,
        // Elétrica, then the two Obras entries in insert order.
        clickHeader("Data DOC");
        clickHeader("Setor");
        QCOMPARE(state->text(), QString("1"));
        QCOMPARE(shownTitles(), (QStringList{"50% concluído", "Reprojeto", "5000 peças",
                                             "O'Brien memorial", "Projeto X", "Planta baixa"}));

        // A search drops the sort.
        search("Setor", "Obras");
        QCOMPARE(shownTitles(), (QStringList{"Projeto X", "Planta baixa"}));
    }

    void someHeadersAndALockedSheetDoNotSort_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("lock");
        QTest::newRow("observations") << "Observações" << false;
        QTest::newRow("notes") << "Anotações" << false;
        QTest::newRow("subject") << "Assunto / Descrição" << false;
        QTest::newRow("locked by a saved line") << "Setor" << true;
    }
    void someHeadersAndALockedSheetDoNotSort()
    {
        QFETCH(QString, caption);
        QFETCH(bool, lock);
        auto* state = control<QLineEdit>("Text1");
        // Typing a date into a cell saves a line and sets Text1 to "a", which then stops header
        // sorting.
        if (lock) {
            // "Data DOC" is saved as soon as it is typed.
            GridDriver::typeIntoCell(sheet->grid(), 1, 1, columnCaptioned("Data DOC"),
                                     "10/03/2004");
            QCOMPARE(state->text(), QString("a"));
        }
        // Titles before the click, to show the click leaves the order as it was.
        const QStringList before = shownTitles();
        clickHeader(caption);
        // After a header that does not sort, Text1 reads "1"; a locked sheet keeps "a".
        QCOMPARE(state->text(), QString(lock ? "a" : "1"));
        QCOMPARE(shownTitles(), before);
    }
};

} // namespace tst_sheet_search

SERVENTA_TEST_WIDGETS_MAIN(tst_sheet_search, SheetSearchTest)
#include "tst_sheet_search.moc"
