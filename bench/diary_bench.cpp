// Times the site diary on a diary of 10 years of daily pages (3,650 pages of about 4 KB of RTF;
// --pages N): the start to the main window, which has no floor; a page window opening on a day
// of another month with that month's bold days, a move to the next month, and a page's save, each
// beside its floor: the SQLite C library reading or writing the same rows by the same statements
// on a connection opened once (bench/SqliteFloor.h), the page's text put in a document or the
// document written out as RTF by the bench's own code.
// The open and the move are timed apart from the repaint they post, which has no floor.
// The whole-diary search stands beside the C library reading every page and the bench's own
// reading of its RTF counting the same word in its text.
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
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextDocument>

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

int pageCount = 3650; // --pages
const QDate firstDay(2016, 1, 1);

// A page of some 3,000 characters in RTF, the day's number in its text.
QString samplePage(int n)
{
    static const QString written = [] {
        QTextDocument document;
        QString text;
        while (text.size() < 3000)
            text += QStringLiteral("Dia #: concretagem da laje do pavimento, armação conferida, "
                                   "efetivo de 14 operários, tempo bom. ");
        document.setPlainText(text);
        return platform::rtf::writeRtf(document);
    }();
    return QString(written).replace(QStringLiteral("Dia #:"), QStringLiteral("Dia %1:").arg(n));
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

// The text of an RTF page as the bench reads it: the groups of tables and of "\\*"
// destinations skipped, "\\par" and "\\line" as line breaks, "\\'hh" and "\\uN" as their
// characters, escaped braces and backslashes as themselves, every other control word dropped.
QString rtfText(const char* rtf, qsizetype size)
{
    QString text;
    std::vector<bool> skipped{false};
    const char* const end = rtf + size;
    for (const char* at = rtf; at < end;) {
        const char c = *at++;
        if (c == '{') {
            skipped.push_back(skipped.back());
        } else if (c == '}') {
            if (skipped.size() > 1)
                skipped.pop_back();
        } else if (c != '\\') {
            if (!skipped.back() && c != '\r' && c != '\n')
                text += QLatin1Char(c);
        } else if (at < end && !std::isalpha(static_cast<unsigned char>(*at))) {
            const char symbol = *at++;
            if (symbol == '*')
                skipped.back() = true;
            else if (symbol == '\'' && end - at >= 2 && !skipped.back())
                text += QChar(QByteArray(at, 2).toInt(nullptr, 16));
            else if (!skipped.back() && (symbol == '\\' || symbol == '{' || symbol == '}'))
                text += QLatin1Char(symbol);
            at += symbol == '\'' ? 2 : 0;
        } else {
            const char* word = at;
            while (at < end && std::isalpha(static_cast<unsigned char>(*at)))
                ++at;
            const QByteArrayView name(word, at - word);
            const char* number = at;
            while (at < end && (*at == '-' || std::isdigit(static_cast<unsigned char>(*at))))
                ++at;
            const int parameter = QByteArrayView(number, at - number).toInt();
            if (at < end && *at == ' ')
                ++at;
            if (name == "fonttbl" || name == "colortbl" || name == "stylesheet" || name == "info")
                skipped.back() = true;
            else if (!skipped.back() && (name == "par" || name == "line"))
                text += QLatin1Char('\n');
            else if (!skipped.back() && name == "u") {
                text += QChar(char16_t(parameter));
                at += at < end && *at != '\\' && *at != '{' && *at != '}'; // its stand-in
            }
        }
    }
    return text;
}

// A document written out as RTF by the bench: a table of the font families its text uses, then
// each paragraph's runs with their family, size, weight, slant and underline where they change,
// "\\par" after every paragraph, braces and backslashes escaped and characters beyond ASCII as
// "\\uN?".
QString rtfOf(const QTextDocument& document)
{
    QStringList families;
    QString body;
    QTextCharFormat written;
    bool first = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            const QFont font = format.font().resolve(document.defaultFont());
            if (first || format != written) {
                if (!families.contains(font.family()))
                    families.append(font.family());
                body += QStringLiteral("\\f%1\\fs%2%3%4%5 ")
                            .arg(families.indexOf(font.family()))
                            .arg(qRound(font.pointSizeF() * 2))
                            .arg(font.bold() ? "\\b" : "\\b0", font.italic() ? "\\i" : "\\i0",
                                 font.underline() ? "\\ul" : "\\ulnone");
                written = format;
                first = false;
            }
            for (const QChar c : fragment.fragment().text()) {
                if (c == u'\\' || c == u'{' || c == u'}')
                    body += u'\\';
                if (c.unicode() < 0x80)
                    body += c;
                else
                    body += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
            }
        }
        body += QStringLiteral("\\par\n");
    }
    QString fonts;
    for (qsizetype font = 0; font < families.size(); ++font)
        fonts += QStringLiteral("{\\f%1 %2;}").arg(font).arg(families[font]);
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl%1}\n").arg(fonts) + body + u'}';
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
    const QString floorPath = folder.path(QStringLiteral("Diário de obra/chao.dat"));
    if (!folder.isValid() || !makeDiary(path) || !QFile::copy(path, floorPath)) {
        std::fprintf(stderr, "cannot make the diary\n");
        return 1;
    }
    const QDate day = firstDay.addDays(pageCount / 2);
    const QString dayText = day.toString(Qt::ISODate);
    const FloorRead pageRead{"SELECT DDiary FROM tbDiary WHERE dtDate = ?", {dayText}};
    const auto monthRead = [](const QDate& inMonth) {
        return FloorRead{
            "SELECT dtDate FROM tbDiary WHERE dtDate BETWEEN ? AND ?",
            {QDate(inMonth.year(), inMonth.month(), 1).toString(Qt::ISODate),
             QDate(inMonth.year(), inMonth.month(), inMonth.daysInMonth()).toString(Qt::ISODate)}};
    };

    std::unique_ptr<diary::DiaryProgram> started;
    const bench::Timing start = bench::medianOf(
        [&] {
            started = std::make_unique<diary::DiaryProgram>([] {});
            started->start();
        },
        {{}, [&] { started.reset(); }});
    diary::DiaryProgram program([] {});
    program.start();
    diary::DiaryMainWindow* main = program.mainWindow();
    main->openPageWindow();
    diary::DiaryPageWindow* page = main->activePage();
    // The window keeps the diary open, so its floors read on a connection opened once; each run
    // of the open goes to the other of two months, so that it reads its month's days as the
    // floor does, and Qt's own calendar moves to that month in the floor as the window's does.
    FloorConnection diaryFloor(path, FloorConnection::Access::ReadOnly);
    QCalendarWidget floorCalendar;
    floorCalendar.setGeometry(page->calendar()->geometry());
    floorCalendar.show();
    const QDate days[] = {day, day.addMonths(1)};
    int opened = 0;
    const bench::ClickTimes open = bench::clickTimesOf([&] {
        const QDate shown = days[opened++ % 2];
        page->calendar()->setSelectedDate(shown);
        page->onDayClicked(shown);
    });
    const QByteArray pageRtf = samplePage(pageCount / 2).toUtf8();
    const int pageWidth = page->page()->viewport()->width(); // as the page shows, scroll bar in
    int floorOpened = 0;
    const bench::ClickTimes openFloor = bench::clickTimesOf([&] {
        const QDate shown = days[floorOpened++ % 2];
        diaryFloor.run({pageRead, monthRead(shown)});
        floorCalendar.setCurrentPage(shown.year(), shown.month());
        QTextDocument document;
        document.setPlainText(rtfText(pageRtf.constData(), pageRtf.size()));
        document.setTextWidth(pageWidth); // laid out as the page box shows it
        document.size();
    });
    int month = 0;
    const bench::ClickTimes move =
        bench::clickTimesOf([&] { page->calendar()->setCurrentPage(2020, 1 + (month++ % 12)); });
    int floorMonth = 0;
    const bench::ClickTimes moveFloor = bench::clickTimesOf([&] {
        const QDate first(2021, 1 + (floorMonth++ % 12), 1);
        diaryFloor.run({monthRead(first)});
        floorCalendar.setCurrentPage(first.year(), first.month());
    });
    page->page()->append(QStringLiteral("Mais uma linha."));
    const bench::Timing save = bench::medianOf([&] { main->savePage(page); });
    QTextDocument saved;
    saved.setPlainText(rtfText(pageRtf.constData(), pageRtf.size()) +
                       QStringLiteral("\nMais uma linha."));
    // The window writes the page as RTF on the diary it keeps open: so does the floor.
    FloorConnection savedFloor(floorPath, FloorConnection::Access::ReadWrite);
    const bench::Timing saveFloor = bench::medianOf([&] {
        savedFloor.run({{"BEGIN"},
                        {"SELECT rowid FROM tbDiary WHERE dtDate = ? LIMIT 1", {dayText}},
                        {"UPDATE tbDiary SET dtDate = ?, DDiary = ? WHERE dtDate = ?",
                         {dayText, rtfOf(saved), dayText}},
                        {"COMMIT"}});
    });

    program.windows().show(QStringLiteral("frmFind"));
    auto* search = program.windows().loaded<diary::DiarySearchWindow>(QStringLiteral("frmFind"));
    search->findChild<QRadioButton*>(QStringLiteral("optFullDiary"))->setChecked(true);
    // Any case, anywhere in a word: the window's options when no one ticked them, and the floor's.
    for (const QString& option : {QStringLiteral("chkWholeWord"), QStringLiteral("chkMatchCase")})
        search->findChild<QAbstractButton*>(option)->setChecked(false);
    const QString word = QStringLiteral("laje");
    search->findChild<QTextEdit*>(QStringLiteral("txtFind"))->setPlainText(word);
    const bench::Timing find = bench::medianOf([&] { search->findInRange(); });
    const auto* results = search->findChild<QTableWidget*>(QStringLiteral("msfgResults"));
    int listed = 0;
    for (int row = 0; row < results->rowCount(); ++row)
        listed += results->item(row, 1)->text().toInt();
    // Every occurrence on every page, never overlapping, on a connection opened once as the
    // window's diary is.
    int found = 0;
    sqlite3* searched = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &searched, SQLITE_OPEN_READONLY, nullptr);
    const bench::Timing findFloor = bench::medianOf([&] {
        found = 0;
        sqlite3_stmt* pages = nullptr;
        sqlite3_prepare_v2(searched, "SELECT dtDate, DDiary FROM tbDiary ORDER BY dtDate", -1,
                           &pages, nullptr);
        while (sqlite3_step(pages) == SQLITE_ROW) {
            sqlite3_column_text(pages, 0);
            const QString text =
                rtfText(reinterpret_cast<const char*>(sqlite3_column_text(pages, 1)),
                        sqlite3_column_bytes(pages, 1));
            for (qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
                 at = text.indexOf(word, at + word.size(), Qt::CaseInsensitive))
                ++found;
        }
        sqlite3_finalize(pages);
    });
    sqlite3_close(searched);
    if (results->rowCount() != pageCount || listed != found)
        std::fprintf(stderr, "the search listed %d occurrences on %d pages, the floor found %d\n",
                     listed, int(results->rowCount()), found);

    std::printf("diary of %d pages, median of %d runs\n", pageCount, bench::runs);
    bench::printStep("start to the main window", start,
                     QStringLiteral("(no floor: its data work is opening two files, the rest "
                                    "is building the window)"));
    const QString frameAim =
        QStringLiteral("(no floor: the window's repaint; aim a frame, 16.7 ms)");
    bench::printStep("a day's page with its month's bold days", open.handler, openFloor.handler,
                     QStringLiteral("(floor: the reads, Qt's calendar moved, the text laid out)"));
    bench::printStep("  then the repaint", open.posted, frameAim);
    bench::printStep("a move to another month (bold days)", move.handler, moveFloor.handler,
                     QStringLiteral("(floor: the month's read and Qt's calendar moved)"));
    bench::printStep("  then the repaint", move.posted, frameAim);
    bench::printStep("save of a page", save, saveFloor);
    bench::printStep("whole-diary search", find, findFloor,
                     QStringLiteral("(floor: every occurrence in every page's text found by "
                                    "the bench)"));
    bench::printUsage(path);
    return 0;
}
