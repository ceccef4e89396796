/*
 * Tests a RichTextBox bound to the Memo field of a DataControl, checking what the box shows
 * against what the row stores as RTF. init gives each test a fresh temporary directory and window.
 * openPages writes Table2 with one row per page and opens the control on it, and it must run
 * before boundBox because binding needs the control. Comparisons go through describeDocument, so
 * alignment, tables, lists and run formats are checked as well as plain text. cleanup destroys the
 * window first, so the boxes parented to it go before the control they are bound to.
 */
#include "DocumentDescription.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "platform/database/DataControl.h"
#include "platform/longtext/LongParagraphs.h"
#include "platform/richtext/RichTextBinding.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/Rtf.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

namespace tst_rich_text_binding {

using namespace platform::rtf;
using platform::db::Database;
using platform::db::DataControl;

namespace {

// Doubles each single quote to make a SQL literal: l'a becomes 'l''a'.
QString sqlText(const QString& text)
{
    return "'" + QString(text).replace('\'', "''") + "'";
}

// Pages are stored as this writer's RTF of the HTML, so a test's expected page matches what the
// binding itself writes.
QString rtfOfHtml(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return writeRtf(document);
}

// A long page: many paragraphs, each with a few formatted runs.
QString longPage()
{
    // 1500 paragraphs, each with bold, italic and red runs; the last one reads "Parágrafo 1500 com
    // negrito, itálico e cor.", which the typing test checks for.
    QString html;
    for (int paragraph = 1; paragraph <= 1500; ++paragraph)
        html += QStringLiteral("<p>Parágrafo %1 com <b>negrito</b>, <i>itálico</i> e "
                               "<span style='color:#ff0000'>cor</span>.</p>")
                    .arg(paragraph);
    return rtfOfHtml(html);
}

} // namespace

class RichTextBindingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString path;
    std::unique_ptr<DataControl> control;
    std::unique_ptr<QWidget> window;

    // Table2 with one note per page, the control on the first.
    void openPages(const QStringList& pages);
    // Reads the first row's Memo straight from the file, bypassing the control, so it sees only
    // what an update actually wrote.
    QString storedPage() const;
    // A rich box in the window, its font "Base" 11 pt; bound, over the first note's page.
    RichTextBox* unboundBox();
    RichTextBox* boundBox();

  private slots:
    void init();
    void cleanup();
    void opensAParagraphOfManyFormatChangesAtOnce();
    void typingStoresThePageWhenTheRowIsWritten_data();
    void typingStoresThePageWhenTheRowIsWritten();
    void aCancelledEditShowsTheStoredPageAgain();
    void pastedTextShowsWhatIsStored_data();
    void pastedTextShowsWhatIsStored();
    void copiedTextPastesWithItsFormats();
};

void RichTextBindingTest::init()
{
    // Replacing the pointer deletes the previous test's directory and its database file.
    dir = std::make_unique<QTemporaryDir>();
    path = dir->filePath(QStringLiteral("apontamentos.mdb"));
    window = std::make_unique<QWidget>();
    window->resize(600, 400);
}

void RichTextBindingTest::cleanup()
{
    window.reset();
    control.reset();
}

void RichTextBindingTest::openPages(const QStringList& pages)
{
    QStringList statements{QStringLiteral("CREATE TABLE Table2 (Item TEXT, Memo TEXT)")};
    for (const QString& page : pages)
        statements.append(
            QStringLiteral("INSERT INTO Table2 VALUES ('Nota', %1)").arg(sqlText(page)));
    QVERIFY(runSql(path, statements));
    control = std::make_unique<DataControl>();
    QVERIFY(control->setDatabase(Database::open(path, {}, nullptr)));
    QVERIFY(control->setTable(QStringLiteral("Table2")));
}

QString RichTextBindingTest::storedPage() const
{
    return querySingle(path, QStringLiteral("SELECT Memo FROM Table2 ORDER BY rowid LIMIT 1"))
        .toString();
}

RichTextBox* RichTextBindingTest::unboundBox()
{
    auto* box = new RichTextBox(window.get());
    box->resize(500, 300);
    // The base font is set before binding, so properties the loaded page leaves unset resolve to
    // "Base" 11 in every description.
    useBaseFont(*box->document());
    return box;
}

RichTextBox* RichTextBindingTest::boundBox()
{
    RichTextBox* box = unboundBox();
    RichTextBinding::bind(box, control.get(), QStringLiteral("Memo"));
    return box;
}

// Opening such a page took over a minute while the text was laid out again at every run.
void RichTextBindingTest::opensAParagraphOfManyFormatChangesAtOnce()
{
    QString text;
    const QString rtf = manyFormatChangesRtf(&text);
    openPages({rtf});
    window->show();

    RichTextBox* box = unboundBox();
    // The spy is attached before binding, so every contentsChange caused by loading the page is
    // counted.
    const QSignalSpy changes(box->document(), &QTextDocument::contentsChange);
    RichTextBinding::bind(box, control.get(), QStringLiteral("Memo"));
    // Delivers pending events so changes queued by the binding are counted too.
    QCoreApplication::processEvents();
    // The page comes in as a handful of changes of the document, each laid out once, not as a
    // change for each of its twenty thousand runs.
    QVERIFY2(changes.count() < 10, qPrintable(QString::number(changes.count())));
    // The box holds the long paragraph in pieces; read and written, it is the one paragraph.
    QCOMPARE(platform::text::plainText(*box->document()), text);
    // Writing the box back to RTF and reading it out must give the same text as the single source
    // paragraph.
    QCOMPARE(plainTextOfRtf(writeRtf(*box->document())), text);
}

void RichTextBindingTest::typingStoresThePageWhenTheRowIsWritten_data()
{
    QTest::addColumn<bool>("rowEdited"); // the row holds another field's edit before the typing
    QTest::newRow("row not edited") << false;
    QTest::newRow("row edited") << true;
}

// Each edit the binding puts in the row is a whole page written as RTF: typing puts in at most
// the first key, so the control knows the row is edited, and the row's write the rest.
void RichTextBindingTest::typingStoresThePageWhenTheRowIsWritten()
{
    QFETCH(bool, rowEdited);
    const QString page = longPage();
    // Two rows are needed so that moveNext and movePrevious at the end have somewhere to go and
    // then return to the first page.
    openPages({page, page});
    RichTextBox* box = boundBox();
    // Editing Item first puts the row into editing before any key is typed.
    if (rowEdited)
        control->setValue(QStringLiteral("Item"), QStringLiteral("Obra"));
    box->moveCursor(QTextCursor::End);
    // The spy starts after the Item edit, so only edits caused by typing are counted.
    const QSignalSpy edits(control.get(), &DataControl::rowChanged);

    const QString typed = QString("digitado ").repeated(22) + "fim";
    // 22 copies of "digitado " (9 characters each) plus "fim" gives 198 + 3 = 201.
    QCOMPARE(typed.size(), 201);
    // The first key is typed alone so the check below proves that it already started the row's
    // edit.
    QTest::keyClicks(box, typed.left(1));
    QVERIFY(control->isEditing());
    QTest::keyClicks(box, typed.mid(1));
    // With the row not yet edited, the first key may add one rowChanged; with it already edited,
    // none may appear.
    QVERIFY2(edits.count() <= (rowEdited ? 0 : 1), qPrintable(QString::number(edits.count())));

    QVERIFY(control->update());
    QVERIFY(!control->isEditing());
    // The row must hold exactly what the writer makes of the box's document.
    QCOMPARE(storedPage(), writeRtf(*box->document()));
    QVERIFY(plainTextOfRtf(storedPage())
                .endsWith("Parágrafo 1500 com negrito, itálico e cor." + typed));
    QVERIFY(control->moveNext());
    QVERIFY(control->movePrevious());
    // Leaving the row and coming back reloads the box from the stored row, so the typed text must
    // have survived the write.
    QVERIFY(box->toPlainText().endsWith(typed));
}

void RichTextBindingTest::aCancelledEditShowsTheStoredPageAgain()
{
    openPages({rtfOfHtml("<p>Página <b>um</b></p>")});
    RichTextBox* box = boundBox();
    // The Item edit makes the control start editing, giving cancelUpdate an edit to undo.
    control->setValue(QStringLiteral("Item"), QStringLiteral("Obra"));
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, QStringLiteral(" e mais"));
    QCOMPARE(box->toPlainText(), QStringLiteral("Página um e mais"));

    // Cancelling must reload the box from the stored page and leave the control out of editing.
    control->cancelUpdate();
    QCOMPARE(box->toPlainText(), QStringLiteral("Página um"));
    QVERIFY(!control->isEditing());
}

void RichTextBindingTest::pastedTextShowsWhatIsStored_data()
{
    QTest::addColumn<QString>("type"); // "html", "rtf", "text" or "image"
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("page"); // the page's text afterwards

    // Cells come out separated by tabs and rows by newlines.
    QTest::newRow("table") << "html"
                           << "<table border=1><tr><td>Item</td><td><b>Qtd</b></td></tr>"
                              "<tr><td>Cimento</td><td align=right>12</td></tr></table>"
                           << "Início\nItem\tQtd\nCimento\t12\n";
    // The two paragraphs of one cell are expected as a U+2028 line separator inside the cell.
    QTest::newRow("table cell of two paragraphs") << "html"
                                                  << "<table><tr><td><p>a</p><p>b</p></td>"
                                                     "<td>c</td></tr></table>"
                                                  << "Início\na\u2028b\tc\n";
    // The picture leaves no character between the two spaces.
    QTest::newRow("picture") << "html"
                             << "antes <img src='foto.png' width=40 height=30> depois"
                             << "Inícioantes  depois";
    QTest::newRow("strike-through") << "html"
                                    << "<s>riscado</s> e <span style='text-decoration: "
                                       "line-through'>mais</span>"
                                    << "Inícioriscado e mais";
    QTest::newRow("link") << "html"
                          << "<a href='https://exemplo.com.br'>ligação</a>"
                          << "Inícioligação";
    QTest::newRow("kept formats")
        << "html"
        << "<p align=center><span style=\"font-family:'Courier New'; "
           "font-size:14pt\"><b>A</b> <i>b</i> <u>c</u> <span "
           "style='color:#0000ff'>d</span></span></p><p style='white-space:pre'>e\tf</p>"
        << "InícioA b c d\ne\tf";
    QTest::newRow("background, sizes in pixels, superscript")
        << "html"
        << "<span style='background-color:#ffff00; font-size:16px'>fundo</span><sup>2</sup>"
        << "Iníciofundo2";
    // Bullets and numbers are expected as text followed by a tab.
    QTest::newRow("lists") << "html"
                           << "<ul><li>um</li><li>dois</li></ul><ol><li>três</li></ol>"
                           << "Início\u2022\tum\n\u2022\tdois\n1.\ttrês";
    // The picture group and the hidden \v group add no text; the \'e7 escape is expected as ç.
    QTest::newRow("rtf of another program")
        << "rtf"
        << "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 a\\strike b\\strike0 "
           "{\\pict\\pngblip 8950}c{\\v oculto}\\'e7\\par d}"
        << "Inícioabcç\nd";
    // The CR LF pair becomes one paragraph break and the \x01 control character is dropped.
    QTest::newRow("plain text") << "text"
                                << "um\r\ndois\x01\ttrês"
                                << "Inícioum\ndois\ttrês";
    // A clipboard holding only an image pastes nothing.
    QTest::newRow("only a picture") << "image"
                                    << ""
                                    << "Início";
}

// Whatever the clipboard holds, the page shows after pasting what it stores and reads back.
void RichTextBindingTest::pastedTextShowsWhatIsStored()
{
    QFETCH(QString, type);
    QFETCH(QString, pasted);
    QFETCH(QString, page);
    openPages({rtfOfHtml("<p>Início</p>")});
    RichTextBox* box = boundBox();
    box->moveCursor(QTextCursor::End);

    // The clipboard takes ownership of the QMimeData once setMimeData is called.
    auto* data = new QMimeData;
    if (type == QLatin1String("html"))
        data->setHtml(pasted);
    else if (type == QLatin1String("rtf"))
        data->setData(QStringLiteral("text/rtf"), pasted.toLatin1());
    else if (type == QLatin1String("text"))
        data->setText(pasted);
    else
        data->setImageData(QImage(8, 8, QImage::Format_RGB32));
    QApplication::clipboard()->setMimeData(data);
    box->paste();

    // toRawText keeps paragraph breaks as U+2029; they are mapped to \n, while U+2028 line
    // separators stay as they are.
    QCOMPARE(box->document()->toRawText().replace(QChar::ParagraphSeparator, '\n'), page);
    // The description is taken before the update so it records what the box showed.
    const QString shown = describeDocument(*box->document());
    QVERIFY(control->update());
    QTextDocument stored;
    // The reading document gets the same base font as the box, so both descriptions resolve unset
    // properties alike.
    useBaseFont(stored);
    readRtf(storedPage(), stored);
    QCOMPARE(shown, describeDocument(stored));
}

void RichTextBindingTest::copiedTextPastesWithItsFormats()
{
    openPages({rtfOfHtml("<p align=right>um <b>dois</b> <span style='color:#00ff00; "
                         "font-size:20pt'>três</span></p><p><i>quatro</i>\tcinco</p>")});
    RichTextBox* source = boundBox();
    source->selectAll();
    source->copy();
    // The copy must offer RTF, so that the paste below goes through the RTF reader.
    QVERIFY(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("text/rtf")));

    // The target is unbound and not parented, so it is destroyed when the test returns.
    RichTextBox target;
    useBaseFont(*target.document());
    target.paste();
    QCOMPARE(describeDocument(*target.document()), describeDocument(*source->document()));
}

} // namespace tst_rich_text_binding

SERVENTA_TEST_WIDGETS_MAIN(tst_rich_text_binding, RichTextBindingTest)
#include "tst_rich_text_binding.moc"
