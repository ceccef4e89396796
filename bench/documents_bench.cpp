// Times the register on 100,000 documents (--documents N): the home page's open (its check reads
// no entry; its repaint timed apart), "Gerenciar" loading the sheet, a walk through the sheet's
// lines (--walk N, 1,000 by default; each move timed apart from the events it posts, which are
// timed line by line), a title search, a date search and a header sort on the title, each to the
// sheet showing its rows, the write of one edited line (the sheet's repaint after it timed apart)
// and save as, each beside its floor: the SQLite C library alone opening the file with the same
// checks, then, for each move of the walk, the texts it showed set in bare labels and boxes
// right after it and the current row of a bare table for each of the grid's sections moved to
// its line, and, on connections opened once as the windows hold their file, reading the
// same rows by the same bound statement (the search and the sort with the bench's own folding LIKE,
// short date and collation, FloorText.h), writing the line by one bound UPDATE that holds while the
// field is as read and reading it back, or making the compacted copy. The file's pending writes
// reach the disk before each open, untimed, so that neither open is charged with the write-back
// of the steps before it.
#include "BenchRun.h"
#include "DocumentsFile.h"
#include "SqliteFloor.h"
#include "SuiteFixture.h"
#include "documents/DocumentWindows.h"
#include "documents/DocumentsHome.h"
#include "documents/DocumentsSheet.h"
#include "platform/database/DataControl.h"
#include "platform/database/Database.h"
#include "platform/grid/DataGrid.h"
#include "shell/WindowKinds.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

bench::Timing timed(const std::function<void()>& work)
{
    return bench::measure([&] {
        work();
        QCoreApplication::processEvents();
    });
}

struct Step {
    const char* what;
    std::vector<bench::Timing> window;
    std::vector<bench::Timing> floor;
};

// The sheet's search bar run as the user runs it: a field, a criterion and "Ok".
void search(documents::DocumentsSheet& sheet, const QString& choice, const QString& criterion)
{
    sheet.findChild<QComboBox*>(QStringLiteral("Combo3"))->setCurrentText(choice);
    sheet.findChild<QLineEdit*>(QStringLiteral("Text45"))->setText(criterion);
    sheet.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
}

int columnOfField(const platform::grid::DataGrid& grid, const QString& field)
{
    for (int column = 0; column < grid.columnCount(); ++column)
        if (grid.column(column).dataField == field)
            return column;
    return -1;
}

// The texts of the sheet's labels and boxes, in a stable order.
QStringList textsShown(const documents::DocumentsSheet& sheet)
{
    QStringList texts;
    for (const QLabel* label : sheet.findChildren<QLabel*>())
        texts.append(label->text());
    for (const QLineEdit* box : sheet.findChildren<QLineEdit*>())
        texts.append(box->text());
    return texts;
}

// Rows of a bare table: as many as the sheet's, no value, for a floor's current row to move on.
class BareRows : public QAbstractTableModel {
  public:
    void setShape(int rows, int columns)
    {
        beginResetModel();
        rowTotal = rows;
        columnTotal = columns;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : rowTotal;
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : columnTotal;
    }
    QVariant data(const QModelIndex&, int) const override { return {}; }

  private:
    int rowTotal = 0;
    int columnTotal = 0;
};

// A bare label for each of the sheet's labels and a bare box for each of its boxes, in the
// places textsShown() gives them, and a bare table for each section of its grid on rows as many
// as the sheet's: a floor sets in them the texts a step showed and moves each table's current
// row to the line the step went to.
class BareTexts {
  public:
    void mirror(const documents::DocumentsSheet& sheet)
    {
        setters.clear();
        tables.clear();
        qDeleteAll(window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
        for (qsizetype label = 0; label < sheet.findChildren<QLabel*>().size(); ++label)
            setters.append(
                [box = new QLabel(&window)](const QString& text) { box->setText(text); });
        for (qsizetype box = 0; box < sheet.findChildren<QLineEdit*>().size(); ++box)
            setters.append(
                [line = new QLineEdit(&window)](const QString& text) { line->setText(text); });
        const platform::grid::DataGrid& grid = sheet.grid();
        rows.setShape(sheet.rows().recordCount(), grid.columnCount());
        for (int section = 0; section < grid.sectionCount(); ++section) {
            auto* table = new QTableView(&window);
            table->setModel(&rows);
            tables.append(table);
        }
    }
    void set(int place, const QString& text) const { setters.at(place)(text); }
    void moveTo(int row) const
    {
        for (QTableView* table : tables)
            table->setCurrentIndex(rows.index(row, 0));
    }

  private:
    QWidget window;
    BareRows rows;
    QList<std::function<void(const QString&)>> setters;
    QList<QTableView*> tables;
};

// The texts a step changed, each with its place among the sheet's labels and boxes.
QList<std::pair<int, QString>> changedTexts(const QStringList& before, const QStringList& after)
{
    QList<std::pair<int, QString>> changed;
    for (int place = 0; place < after.size(); ++place)
        if (place >= before.size() || before[place] != after[place])
            changed.append({place, after[place]});
    return changed;
}

void report(const Step& step)
{
    bench::printStep(step.what, bench::median(step.window), bench::median(step.floor));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const bench::Sizes sizes(argc, argv, {{"documents", 100000}, {"walk", 1000}});
    const int documentCount = sizes["documents"];
    const int walk = sizes["walk"];
    QApplication app(argc, argv);
    SuiteFixture fixture([](shell::Suite& suite) {
        shell::registerShellWindows(suite);
        documents::registerDocumentWindows(suite);
    });
    const QString path = fixture.folder().path(QStringLiteral("Morvik/Morvik1.mdb"));
    const QString copy = fixture.folder().path(QStringLiteral("Morvik/Morvik2.mdb"));
    const QString floorCopy = fixture.folder().path(QStringLiteral("Morvik/piso.mdb"));
    if (!bench::makeDocumentsRegister(fixture.folder(), path, documentCount)) {
        std::printf("the register could not be made\n");
        return 1;
    }
    platform::WindowRegistry& windows = fixture.windows();
    ScriptedPrompt& prompt = fixture.prompt();

    Step opening{"open (home page)", {}, {}};
    std::vector<bench::Timing> openingRepaint;
    std::vector<bench::Timing> savingRepaint;
    std::vector<bench::Timing> walkEvents; // what each line's move posted, handled, in every walk
    qsizetype shownTexts = 0;              // the texts the moves of every walk showed
    Step managing{"Gerenciar (sheet loads)", {}, {}};
    Step walking{"walk the lines", {}, {}};
    Step titleSearch{"title search (Título)", {}, {}};
    Step dateSearch{"date search (Data DOC)", {}, {}};
    Step titleSort{"header sort (title, desc)", {}, {}};
    Step saving{"save one line", {}, {}};
    Step savingAs{"save as", {}, {}};
    int sheetRows = 0;
    int sheetSections = 0;
    // About one title in ninety and a month of dates.
    const QString titleCriterion = QStringLiteral("folha 12");
    const QString dateCriterion = QStringLiteral("*/03/2021");
    int searchRows[3] = {};
    int floorRows[3] = {};
    FloorConnection reading(path, FloorConnection::Access::ReadOnly);
    FloorConnection writing(path, FloorConnection::Access::ReadWrite);
    BareTexts bareTexts;
    for (int run = 0; run < bench::runs; ++run) {
        auto* home = windows.window<documents::DocumentsHome>(shell::kinds::DocumentsHome);
        home->show();
        prompt.answerFile(path);
        ::sync();
        opening.window.push_back(bench::measure([&] { home->onOpenClicked(); }));
        openingRepaint.push_back(bench::measure([] { QCoreApplication::processEvents(); }));
        managing.window.push_back(
            timed([&] { home->findChild<QPushButton*>(QStringLiteral("Command2"))->click(); }));
        auto* sheet = windows.loaded<documents::DocumentsSheet>(shell::kinds::DocumentsSheet);
        platform::db::DataControl& lines = sheet->rows();
        sheetRows = lines.recordCount();
        sheetSections = sheet->grid().sectionCount();
        bareTexts.mirror(*sheet);
        // Each line's move, then the events it posts handled (the title fitted to its bar, the
        // repaint), as a user walking by the arrow key pays them at every line; the moves are
        // added up beside their floors', the events held to a frame each. The sheet holds its
        // rows and a move reads none from the file: each move's floor moves the current row of
        // a bare table for each of the grid's sections to the line and sets the texts the move
        // showed in as many bare labels and boxes, right after the move and its events, as the
        // next key finds the sheet.
        bench::Timing walked;
        bench::Timing walkedFloor;
        for (int step = 0; step < walk; ++step) {
            const QStringList before = textsShown(*sheet);
            walked += bench::measure([&] { step == 0 ? lines.moveFirst() : lines.moveNext(); });
            walkEvents.push_back(bench::measure([] { QCoreApplication::processEvents(); }));
            const QList<std::pair<int, QString>> shown = changedTexts(before, textsShown(*sheet));
            shownTexts += shown.size();
            const int line = lines.position();
            walkedFloor += bench::measure([&] {
                bareTexts.moveTo(line);
                for (const auto& [place, text] : shown)
                    bareTexts.set(place, text);
            });
        }
        walking.window.push_back(walked);
        walking.floor.push_back(walkedFloor);
        titleSearch.window.push_back(timed([&] { search(*sheet, "Título", titleCriterion); }));
        searchRows[0] = lines.recordCount();
        dateSearch.window.push_back(timed([&] { search(*sheet, "Data DOC", dateCriterion); }));
        searchRows[1] = lines.recordCount();
        const int titleColumn = columnOfField(sheet->grid(), QStringLiteral("titulodoc"));
        if (titleColumn < 0) {
            std::printf("the sheet shows no title column\n");
            return 1;
        }
        titleSort.window.push_back(timed([&] { emit sheet->grid().headerClicked(titleColumn); }));
        searchRows[2] = lines.recordCount();
        const QString title = QStringLiteral("Planta revista %1").arg(run);
        saving.window.push_back(bench::measure([&] {
            lines.setValue(QStringLiteral("titulodoc"), title);
            lines.update();
        }));
        savingRepaint.push_back(bench::measure([] { QCoreApplication::processEvents(); }));
        const qint64 rowid = lines.rowidAt(lines.position());
        windows.close(shell::kinds::DocumentsSheet);
        QFile::remove(copy);
        prompt.answerFile(copy);
        savingAs.window.push_back(timed([&] { home->onSaveAsClicked(); }));
        if (home->fileSession().path() != copy || prompt.pending() != 0) {
            std::printf("save as failed: %s\n", qPrintable(prompt.last().text));
            return 1;
        }
        windows.close(shell::kinds::DocumentsHome);
        QCoreApplication::processEvents();

        // The open's checks (the file read whole for damage among them) and its settings rows:
        // the tables' names, the columns of those it reads, the journal and sync it writes with.
        ::sync();
        opening.floor.push_back(bench::measure([&] {
            sqliteFloor(path, {{"PRAGMA trusted_schema = OFF"},
                               {"SELECT count(*) FROM sqlite_master"},
                               {"PRAGMA integrity_check"},
                               {"SELECT name FROM sqlite_master WHERE type = 'table'"},
                               {"PRAGMA table_info(\"Docs\")"},
                               {"PRAGMA table_info(\"itentific\")"},
                               {"PRAGMA table_info(\"cores\")"},
                               {"PRAGMA journal_mode = DELETE"},
                               {"PRAGMA synchronous = FULL"},
                               {"SELECT rowid, * FROM itentific"},
                               {"SELECT rowid, * FROM cores"}});
        }));
        managing.floor.push_back(
            bench::measure([&] { reading.run({{"SELECT rowid, * FROM Docs ORDER BY rowid"}}); }));
        titleSearch.floor.push_back(bench::measure([&] {
            floorRows[0] = reading.run({{"SELECT rowid, * FROM \"Docs\" WHERE \"titulodoc\" LIKE ? "
                                         "ESCAPE '\\' ORDER BY rowid",
                                         {u'%' + titleCriterion + u'%'}}});
        }));
        dateSearch.floor.push_back(bench::measure([&] {
            floorRows[1] =
                reading.run({{"SELECT rowid, * FROM \"Docs\" WHERE SHORTDATE(\"datadoc\") LIKE ? "
                              "ESCAPE '\\' ORDER BY rowid",
                              {QString(dateCriterion).replace(u'*', u'%') + u'%'}}});
        }));
        titleSort.floor.push_back(bench::measure([&] {
            floorRows[2] = reading.run({{"SELECT rowid, * FROM \"Docs\" ORDER BY "
                                         "\"titulodoc\" COLLATE FOLDED DESC, rowid"}});
        }));
        // A title of its own: the engine writes nothing (no journal, no sync) for a value the
        // row already holds, as it would for the window's. As the window does, the write holds
        // only while the field is as read (the window's title) and the row is read back as
        // stored, which is what the sheet then shows.
        saving.floor.push_back(bench::measure([&] {
            writing.run({{"UPDATE Docs SET titulodoc = ? WHERE rowid = ? AND (titulodoc IS ? OR "
                          "titulodoc IS ?)",
                          {title + QStringLiteral(" (piso)"), QString::number(rowid), title,
                           title + QStringLiteral(" (piso)")}},
                         {"SELECT rowid, * FROM Docs WHERE rowid = ?", {QString::number(rowid)}}});
        }));
        QFile::remove(floorCopy);
        savingAs.floor.push_back(bench::measure([&] {
            writing.run({{"VACUUM INTO ?", {floorCopy}}});
        }));
    }
    std::printf("documents register on %d documents (%d in the sheet), walk of %d lines, median "
                "of %d runs\n",
                documentCount, sheetRows, walk, bench::runs);
    for (const Step* step : {&opening, &managing})
        report(*step);
    bench::printStep(walking.what, bench::median(walking.window), bench::median(walking.floor),
                     QStringLiteral("(floor: the %1 texts the moves showed, set in bare labels, "
                                    "and a bare table's current row moved for each of %2 sections)")
                         .arg(double(shownTexts) / bench::runs)
                         .arg(sheetSections));
    for (const Step* step : {&titleSearch, &dateSearch, &titleSort, &saving, &savingAs})
        report(*step);
    bench::printStep("  then each line's events", bench::spreadOf(walkEvents),
                     QStringLiteral("(no floor: the title fitted, the line drawn again; aim a "
                                    "frame, 16.7 ms)"));
    bench::printStep("open (home page's repaint)", bench::median(openingRepaint),
                     QStringLiteral("no floor: the page drawn again"));
    bench::printStep("save one line (sheet's repaint)", bench::median(savingRepaint),
                     QStringLiteral("no floor: the grid's rows drawn again"));
    std::printf("rows shown by the title search, date search and sort: %d, %d, %d (floor %d, %d, "
                "%d)\n",
                searchRows[0], searchRows[1], searchRows[2], floorRows[0], floorRows[1],
                floorRows[2]);
    bench::printUsage(path);
    return 0;
}
