/*
 * Exercises the document tools' rules without opening any window. It covers the flow analysis's
 * caption-to-field table and the filter clause built from it, which is checked by running the
 * clause against a small register database. It also covers the file viewer's address kinds, class
 * names, previews, size limit, file checks and creation-time text. initTestCase sets a Brazilian
 * Portuguese default locale, which the day/month/year date texts depend on, and writes the
 * register once into a temporary directory that lives as long as the test object. Each query row
 * opens its own connection on that file; the other slots call the rule functions directly against
 * table-driven expectations.
 */
#include "SqlFixture.h"
#include "TestMain.h"
#include "documents/FlowFieldTable.h"
#include "documents/ViewerRules.h"
#include "platform/database/DataControl.h"
#include "platform/database/Database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace tst_document_tool_rules {

using namespace documents;

namespace {

// A register of five entries, enough to tell an exact match from a near one.
const QStringList registerRows = {
    "CREATE TABLE Docs (setor TEXT, titulodoc TEXT, datadoc TEXT, datanes2 TEXT)",
    "INSERT INTO Docs VALUES ('Obra \"A\" d''água', 'um', '2024-03-05', '2024-07-01')",
    "INSERT INTO Docs VALUES ('obra \"a\" d''água', 'dois', '2024-03-05 10:30:00', '2024-07-10')",
    "INSERT INTO Docs VALUES ('50%_x\\y', 'três', '2024-03-15', '2024-07-01 08:00:00')",
    "INSERT INTO Docs VALUES ('50%', 'quatro', '2024-03-05', NULL)",
    "INSERT INTO Docs VALUES ('5x_x\\y', 'cinco', 'a definir', '2024-07-01')",
};

} // namespace

// The flow analysis's caption table and queries, and the viewer's address, class and preview
// rules, without a window.
class DocumentToolRulesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Location of the register inside dir. It is set in initTestCase and read by every query row,
    // so it stays usable only while dir, which deletes its contents on destruction, exists.
    QString path;

  private slots:
    void initTestCase()
    {
        // The expected date texts such as 05/03/2024 are in day/month/year order, so the default
        // locale must be set before any rule formats a date.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        path = dir.filePath(QStringLiteral("register.mdb"));
        // Builds the five-row Docs table before any slot runs. A failure in initTestCase stops
        // every slot, rather than letting each query quietly find nothing.
        QVERIFY(runSql(path, registerRows));
    }

    // Every upper caption leads to its own column, and "Data Neces." to the field shown below as
    // "Data Neces II".
    void captionTableCoversEveryColumn()
    {
        const auto& columns = flow::flowColumns();
        // The column list and the declared count must agree, or the loop below would read past the
        // end or leave columns unchecked.
        QCOMPARE(int(columns.size()), flow::flowColumnCount);
        for (int index = 0; index < flow::flowColumnCount; ++index) {
            // Looking a column up by its upper caption must lead back to that same column index
            // and field. Two columns sharing a caption would meet one entry and fail here.
            const auto field = flow::flowFieldTable(columns[size_t(index)].upperCaption);
            QVERIFY(field);
            QCOMPARE(field->lowerColumn, index);
            QCOMPARE(field->field, columns[size_t(index)].field);
        }
        // This upper caption differs from its column's lower caption. It must reach datanes2 and
        // match from the beginning of the stored text, as the date row for it below relies on.
        const auto needed = flow::flowFieldTable(QStringLiteral("Data Neces."));
        QCOMPARE(needed->field, QStringLiteral("datanes2"));
        QCOMPARE(needed->match, flow::Match::DateBeginning);
        QCOMPARE(columns[16].lowerCaption, QStringLiteral("Data Neces II"));
        // The lower caption is not a key of the table; only the upper wording finds the field.
        QVERIFY(!flow::flowFieldTable(QStringLiteral("Data Neces II")));
    }

    // caption picks the field and value is the clicked cell. titles are the titulodoc values
    // expected, in row order. dateText is the shown form of a date value, and stays empty for a
    // field matched as plain text.
    void queryFindsTheSameValue_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("dateText");
        // Only the row with the same capitals comes back, so the match is case-sensitive. The
        // double quotes and the apostrophe, stored from the doubled one in the insert, must reach
        // the query intact.
        QTest::newRow("quotes match exactly")
            << "Setor" << QVariant(QStringLiteral("Obra \"A\" d'água")) << QStringList{"um"}
            << QString();
        // If % acted as a wildcard, the row '50%_x\y' would also match; only the exact '50%' row
        // may come back.
        QTest::newRow("percent is no wildcard")
            << "Setor" << QVariant(QStringLiteral("50%")) << QStringList{"quatro"} << QString();
        // '5x_x\y' would match if _ stood for any one character, so only the row with the literal
        // underscore and backslash is expected.
        QTest::newRow("underscore and backslash literal")
            << "Setor" << QVariant(QStringLiteral("50%_x\\y")) << QStringList{"três"} << QString();
        // A bare day finds rows stored as that day alone or with a time after it (um, dois,
        // quatro). '2024-03-15' and the non-date text stay out.
        QTest::newRow("date with and without a time")
            << "Data DOC" << QVariant(QStringLiteral("2024-03-05"))
            << QStringList{"um", "dois", "quatro"} << "05/03/2024";
        // The clicked value's time is dropped. It finds the same three rows as the bare day, and
        // dateText shows only the day.
        QTest::newRow("clicked date with a time matches its day")
            << "Data DOC" << QVariant(QStringLiteral("2024-03-05 10:30:00"))
            << QStringList{"um", "dois", "quatro"} << "05/03/2024";
        // A value that does not read as a date is matched as text, and dateText keeps it as
        // written.
        QTest::newRow("text that is no date matches as text")
            << "Data DOC" << QVariant(QStringLiteral("a definir")) << QStringList{"cinco"}
            << "a definir";
        // Through the upper caption the query reads datanes2. The row holding NULL there (quatro)
        // and the 2024-07-10 row stay out, while the value with 08:00:00 after the day matches.
        QTest::newRow("upper Data Neces. queries datanes2")
            << "Data Neces." << QVariant(QStringLiteral("2024-07-01"))
            << QStringList{"um", "três", "cinco"} << "01/07/2024";
    }
    void queryFindsTheSameValue()
    {
        QFETCH(QString, caption);
        QFETCH(QVariant, value);
        QFETCH(QStringList, titles);
        QFETCH(QString, dateText);
        const auto field = flow::flowFieldTable(caption);
        QVERIFY(field);
        // The clause text and its bound params come from flowQuery alone. dateText is checked
        // before the database is touched, so a formatting mismatch is reported separately from a
        // query mismatch.
        const flow::FlowQuery query = flow::flowQuery(*field, value);
        QCOMPARE(query.dateText, dateText);
        platform::db::OpenError error;
        // Default open options. On failure, the open error's detail becomes the failure message.
        auto database = platform::db::Database::open(path, {}, &error);
        QVERIFY2(database.isOpen(), qPrintable(error.detail));
        platform::db::DataControl control;
        QVERIFY(control.setDatabase(database));
        // The built clause and params filter the Docs table; a rejected clause reports the
        // control's last error.
        QVERIFY2(control.setQuery(QStringLiteral("Docs"), query.clause, query.params),
                 qPrintable(control.lastError()));
        QStringList found;
        // Titles are gathered in the order the control returns rows and compared as a list, so
        // order as well as membership must match.
        for (int row = 0; row < control.recordCount(); ++row)
            found
                << control.valueAt(row, control.fieldIndex(QStringLiteral("titulodoc"))).toString();
        QCOMPARE(found, titles);
    }

    // Each view hides what the others show, its colour that of its upper section.
    void viewsHideTheOtherRanges()
    {
        const auto& views = flow::flowViews();
        // The first view drives the grid named TDBGrid3, the same name the flow window's lower
        // grid has in the fit test.
        QCOMPARE(views[0].gridName, QStringLiteral("TDBGrid3"));
        // The second view hides exactly these twelve columns.
        QCOMPARE(views[1].hiddenColumns, (QList<int>{7, 8, 9, 14, 15, 16, 17, 18, 19, 20, 21, 22}));
        for (size_t view = 0; view < views.size(); ++view) {
            // View i takes the colour of upper section firstViewSection + i, so the views and
            // those sections must stay in the same order.
            QCOMPARE(views[view].colour,
                     flow::upperSections()[flow::firstViewSection + view].colour);
            // Columns 0 to 6 appear in every view and are never hidden.
            for (int column = 0; column <= 6; ++column)
                QVERIFY(!views[view].hiddenColumns.contains(column));
        }
    }

    void addressKinds_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<viewer::AddressKind>("kind");
        QTest::addColumn<QString>("link");
        using K = viewer::AddressKind;
        QTest::newRow("www") << "www.x.org" << K::Web << "http://www.x.org";
        QTest::newRow("https") << "https://x" << K::Web << "https://x";
        QTest::newRow("http") << "http://x/a b" << K::Web << "http://x/a b";
        QTest::newRow("capital HTTP is a path") << "HTTP://X" << K::FilePath << "HTTP://X";
        QTest::newRow("capital WWW is a path") << "WWW.x.org" << K::FilePath << "WWW.x.org";
        QTest::newRow("javascript is a path")
            << "javascript:alert(1)" << K::FilePath << "javascript:alert(1)";
        QTest::newRow("file url is a path")
            << "file:///etc/passwd" << K::FilePath << "file:///etc/passwd";
        // Only the empty string is Empty; a single space already counts as a path.
        QTest::newRow("empty") << "" << K::Empty << "";
        QTest::newRow("blank is a path") << " " << K::FilePath << " ";
    }
    void addressKinds()
    {
        QFETCH(QString, address);
        QFETCH(viewer::AddressKind, kind);
        QFETCH(QString, link);
        QCOMPARE(viewer::addressKind(address), kind);
        QCOMPARE(viewer::webLink(address), link);
    }

    void classTable_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("className");
        // The suffix lookup is case-sensitive. Upper-case .XLS gets the same class as a suffix
        // with no row, unlike lower-case .xls.
        QTest::newRow("upper-case XLS") << "a.XLS"
                                        << "Word.Document 0.8";
        QTest::newRow("xls") << "a.xls"
                             << "Excel.Sheet.8";
        // An unknown suffix falls back to the same class as .doc.
        QTest::newRow("no row") << "a.zzz"
                                << "Word.Document 0.8";
        QTest::newRow("doc") << "a.doc"
                             << "Word.Document 0.8";
        // Only the suffix counts, whatever folder the path is in.
        QTest::newRow("txt") << "/x/notas.txt"
                             << "Wordpad.Document.1";
        QTest::newRow("pdf") << "a.pdf"
                             << "AcroExch.Document 0.7";
        // jpf has its own row, spelled as it stands. .jpeg is judged by its last three letters,
        // which have no row, so it takes the default class.
        QTest::newRow("jpf as written") << "a.jpf"
                                        << "Paint.Picture";
        QTest::newRow("last three of jpeg") << "a.jpeg"
                                            << "Word.Document 0.8";
        QTest::newRow("zip") << "a.zip"
                             << "WinZip";
    }
    void classTable()
    {
        QFETCH(QString, path);
        QFETCH(QString, className);
        QCOMPARE(viewer::viewerClassTable(path), className);
    }

    void previews_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<viewer::Preview>("preview");
        // Preview suffixes ignore case (.JPG, .Txt), unlike the class table. pdf and a name
        // without a suffix get no preview.
        QTest::newRow("jpg") << "a.JPG" << viewer::Preview::Picture;
        QTest::newRow("jpeg") << "a.jpeg" << viewer::Preview::Picture;
        QTest::newRow("png") << "a.png" << viewer::Preview::Picture;
        QTest::newRow("txt") << "a.Txt" << viewer::Preview::PlainText;
        QTest::newRow("rtf") << "a.rtf" << viewer::Preview::RichText;
        QTest::newRow("pdf") << "a.pdf" << viewer::Preview::None;
        QTest::newRow("no suffix") << "a" << viewer::Preview::None;
    }
    void previews()
    {
        QFETCH(QString, path);
        QFETCH(viewer::Preview, preview);
        QCOMPARE(viewer::previewOf(path), preview);
    }

    void largePreviewsTakeTheWindow_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("covers");
        // The limit is 10000: a height of exactly 10000 stays in its frame and only 10001 takes
        // the window. A height of 0 never does.
        QTest::newRow("10000") << 10000 << false;
        QTest::newRow("10001") << 10001 << true;
        QTest::newRow("none") << 0 << false;
    }
    void largePreviewsTakeTheWindow()
    {
        QFETCH(int, height);
        QFETCH(bool, covers);
        QCOMPARE(viewer::coversWindow(height), covers);
    }

    // Only regular files are found; folders, missing paths and named pipes are not.
    void filesFound()
    {
        QTemporaryDir files;
        const QString plain = files.filePath(QStringLiteral("a.txt"));
        QFile file(plain);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(viewer::fileFound(plain));
        // The temporary folder exists but is not a regular file.
        QVERIFY(!viewer::fileFound(files.path()));
        QVERIFY(!viewer::fileFound(files.filePath(QStringLiteral("missing.txt"))));
        // An empty path is never found.
        QVERIFY(!viewer::fileFound(QString()));
        const QString pipe = files.filePath(QStringLiteral("pipe.txt"));
        // A named pipe with owner read/write exists on disk, yet it is not a regular file and must
        // be refused.
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        QVERIFY(!viewer::fileFound(pipe));
    }

    void filesThatRunCode_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("executable");
        QTest::addColumn<bool>("runs");
        // Script and launcher suffixes run code even without the execute bit. A document suffix
        // runs code only when the owner's execute bit is set.
        QTest::newRow("script") << "x.sh" << false << true;
        QTest::newRow("launcher") << "x.desktop" << false << true;
        QTest::newRow("marked executable") << "x.pdf" << true << true;
        QTest::newRow("document") << "x.pdf" << false << false;
        // The suffix test ignores case.
        QTest::newRow("upper-case suffix") << "X.SH" << false << true;
    }
    void filesThatRunCode()
    {
        QFETCH(QString, name);
        QFETCH(bool, executable);
        QFETCH(bool, runs);
        QTemporaryDir files;
        QFile file(files.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Owner read and write only, so the execute bit is present exactly when the row asks for
        // it.
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            permissions |= QFile::ExeOwner;
        QVERIFY(file.setPermissions(permissions));
        QCOMPARE(viewer::runsCode(QFileInfo(file.fileName())), runs);
    }

    void creationTexts()
    {
        const QDateTime birth(QDate(2024, 3, 5), QTime(9, 15));
        const QDateTime change(QDate(2024, 4, 1), QTime(18, 0));
        // With a creation time, only that time is shown, as day/month/year and hours:minutes.
        QCOMPARE(viewer::creationText(birth, change), QStringLiteral("05/03/2024 09:15"));
        // A null creation time falls back to the last change time, followed by a note that the
        // file system keeps no creation date.
        QCOMPARE(viewer::creationText({}, change),
                 QStringLiteral("01/04/2024 18:00 (data da última alteração: o sistema de arquivos "
                                "não guarda a data de criação)"));
    }
};

} // namespace tst_document_tool_rules

// A test main for these slots, none of which creates a widget.
SERVENTA_TEST_GUILESS_MAIN(tst_document_tool_rules, DocumentToolRulesTest)
#include "tst_document_tool_rules.moc"
