// Times the site diary on a diary of 10 years of daily pages (3,650 pages of about 4 KB of RTF):
// the start to the main window, a page window opening on a day with its month's bold days, a
// move to the next month, and a page's save; each beside its floor, the SQLite C library
// reading the same rows by the same query (bench/SqliteFloor.h). The whole-diary search stands
// beside reading every page and turning its RTF into plain text.
#include "BenchRun.h"
#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "SqliteFloor.h"
#include "diary/DiaryMainWindow.h"
#include "diary/DiaryPageWindow.h"
#include "diary/DiaryProgram.h"
#include "diary/DiarySearchWindow.h"
#include "platform/database/Database.h"
#include "platform/process/ProgramFolder.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/Rtf.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

int pageCount = 3650; // --pages
constexpr int runs = 7;
const QDate firstDay(2016, 1, 1);

QString samplePage(int n)
{
    QTextDocument document;
    QString text;
    while (text.size() < 3000)
        text += QStringLiteral("Dia %1: concretagem da laje do pavimento, armação conferida, "
                               "efetivo de 14 operários, tempo bom. ")
                    .arg(n);
    document.setPlainText(text);
    return platform::rtf::writeRtf(document);
}

bool makeDiary(const QString& path)
{
    platform::db::Database file = platform::db::Database::open(path, {}, nullptr);
    return file.inTransaction([&] {
        for (int i = 0; i < pageCount; ++i) {
            if (!file.insertRow(QStringLiteral("tbDiary"),
                                {{"dtDate", firstDay.addDays(i)}, {"DDiary", samplePage(i)}}))
                return false;
        }
        return true;
    });
}

double median(const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void print(const char* what, double ms, double floor)
{
    std::printf("%-44s %9.2f ms   floor %8.2f ms\n", what, ms, floor);
}

} // namespace

int main(int argc, char** argv)
{
    pageCount = bench::Sizes(argc, argv, {{"pages", pageCount}})["pages"];
    QApplication app(argc, argv);
    ProgramFolderFixture folder;
    ScriptedPrompt prompt;
    platform::setProgramFolder(folder.path(QStringLiteral("Diário de obra")));
    const QString path = folder.path(QStringLiteral("Diário de obra/diario.dat"));
    if (!folder.isValid() || !makeDiary(path)) {
        std::fprintf(stderr, "cannot make the diary\n");
        return 1;
    }
    const QDate day = firstDay.addDays(pageCount / 2);
    const QString dayText = day.toString(Qt::ISODate);
    int rows = 0;
    const double pageFloor =
        sqliteFloor(path, "SELECT DDiary FROM tbDiary WHERE dtDate = ?", dayText, &rows);
    const QByteArray monthQuery =
        QStringLiteral("SELECT dtDate FROM tbDiary WHERE dtDate BETWEEN '%1' AND '%2'")
            .arg(QDate(day.year(), day.month(), 1).toString(Qt::ISODate),
                 QDate(day.year(), day.month(), day.daysInMonth()).toString(Qt::ISODate))
            .toLatin1();
    const double monthFloor = sqliteFloor(path, monthQuery.constData(), std::nullopt, &rows);

    const double start = median([] {
        diary::DiaryProgram program([] {});
        program.start();
    });
    diary::DiaryProgram program([] {});
    program.start();
    diary::DiaryMainWindow* main = program.mainWindow();
    main->openPageWindow();
    diary::DiaryPageWindow* page = main->activePage();
    const double open = median([&] {
        page->calendar()->setSelectedDate(day);
        page->onDayClicked(day);
    });
    int month = 0;
    const double move = median([&] { page->calendar()->setCurrentPage(2020, 1 + (month++ % 12)); });
    page->page()->append(QStringLiteral("Mais uma linha."));
    const double save = median([&] { main->savePage(page); });

    const double readFloor = median([&] {
        platform::db::Database file = platform::db::Database::open(path, {}, nullptr);
        QTextDocument document;
        qsizetype characters = 0;
        for (const auto& row : file.select(QStringLiteral("SELECT DDiary FROM tbDiary"))) {
            platform::rtf::readRtf(row.values.value(0).toString(), document);
            characters += document.toPlainText().size();
        }
        if (characters == 0)
            std::fprintf(stderr, "no page text\n");
    });
    program.windows().show(QStringLiteral("frmFind"));
    auto* search = program.windows().loaded<diary::DiarySearchWindow>(QStringLiteral("frmFind"));
    search->findChild<QRadioButton*>(QStringLiteral("optFullDiary"))->setChecked(true);
    search->findChild<QTextEdit*>(QStringLiteral("txtFind"))->setPlainText(QStringLiteral("laje"));
    const double find = median([&] { search->findInRange(); });
    if (search->findChild<QTableWidget*>(QStringLiteral("msfgResults"))->rowCount() != pageCount)
        std::fprintf(stderr, "the search missed pages\n");

    std::printf("Diary of %d pages\n", pageCount);
    print("start to the main window", start, pageFloor);
    print("a day's page with its month's bold days", open, pageFloor + monthFloor);
    print("a move to another month (bold days)", move, monthFloor);
    print("save of a page", save, pageFloor);
    print("whole-diary search (floor: pages as text)", find, readFloor);
    std::printf("process CPU time %.1f ms\n", bench::cpuMs());
    bench::printUsage(path);
    return 0;
}
