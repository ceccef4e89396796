/*
 * Runs the report engine end to end. initTestCase builds one data file in a temporary folder, and
 * each test adds its own table through runSql, writes a template to modelo.rpt and renders it.
 * Most tests render to saida.pdf through writePdf, then read the PDF back with pdfText or with the
 * pdfinfo and pdfimages tools. The folder, the data file and the engine are shared by every slot,
 * so table names differ from test to test and lastError speaks of the latest call. Brazilian
 * Portuguese is the default locale throughout, so every expected figure uses comma decimals, dot
 * thousands and R$.
 */
#include "PdfText.h"
#include "PrintedText.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "platform/database/Database.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPainter.h"
#include "platform/window/WorkProgress.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <malloc.h>

namespace tst_report_engine {

using namespace platform::report;

namespace {

// Returns only the tool's standard output; a tool that is missing or fails gives empty text, and
// the checks on it then fail.
QString pdfTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Blanks that the layout puts between words are not what a test is about.
QString squeezed(const QString& text)
{
    // Only blanks and tabs are squeezed; newlines stay, so text on separate lines stays apart.
    return QString(text).replace(QRegularExpression(QStringLiteral("[ \\t]+")),
                                 QStringLiteral(" "));
}

QString pngHex()
{
    // A 40 by 20 dark blue image saved as PNG and turned into hex, for the X'...' blob literal of
    // the firm's logo.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toHex());
}

// What the program's heap holds free as each page is painted (the pages counted first are not).
struct HeapAtEachPage final : platform::WorkProgress {
    // Answers true to every report of rows read.
    bool rowsRead(int) override { return true; }
    bool pagesLaidOut(int, int total) override
    {
        // fordblks is glibc's count of free bytes the heap holds; only calls with a total above
        // zero are recorded.
        if (total > 0)
            freeAtPaintedPages.append(mallinfo2().fordblks);
        return true;
    }
    void holdToTheEnd() override {}

    // One entry per recorded call, in the order the pages were reported.
    QList<size_t> freeAtPaintedPages;
};

} // namespace

class ReportEngineTest : public QObject {
    Q_OBJECT

  private slots:
    // Set before any rendering, so dates, percents and money come out in Brazilian format.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QVERIFY(dir.isValid());
        dataFile = dir.filePath(QStringLiteral("dados.mdb"));
        // The firm table holds one row with the logo blob; obra holds three rows, the third with
        // no start date.
        QVERIFY(runSql(dataFile,
                       {QStringLiteral("CREATE TABLE firma (nome TEXT, logo BLOB)"),
                        QStringLiteral("INSERT INTO firma VALUES ('Construtora Ipê Ltda', X'%1')")
                            .arg(pngHex()),
                        QStringLiteral("CREATE TABLE obra (nome TEXT, inicio DATE TEXT, "
                                       "valor CURRENCY, taxa REAL, n INTEGER)"),
                        QStringLiteral("INSERT INTO obra VALUES ('Ponte', '2024-03-05', 269.34, "
                                       "0.125, 1), ('Escola', '2023-12-31', 558.49, 0.5, 2), "
                                       "('Posto', NULL, 162.17, 1, 3)")}));
    }

    // The header's firm and picture, each column's format and the exact money total.
    void fieldsFormatsAndTotals()
    {
        const QString pdf = render(QStringLiteral(R"(title "Obras"
paper A4 landscape
record firm SELECT nome, logo FROM firma
detail SELECT * FROM obra ORDER BY n
column nome "Obra" 3
column inicio "Início" 2 date
column taxa "Taxa" 2 percent
column valor "Valor" 2 money total
totals "Total geral"
header
picture firm.logo left 20 10
line center bold size 12 "{firm.nome}"
line center "{title}"
summary
line "{count} obras somando {total.valor}"
)"));
        const QString text = squeezed(pdfText(pdf));
        QVERIFY2(text.contains(QStringLiteral("Construtora Ipê Ltda")), qPrintable(text));
        // A rate of 0.125 as a percent with two decimals is 12,50%.
        QVERIFY(text.contains(QStringLiteral("Ponte 05/03/2024 12,50% R$ 269,34")));
        QVERIFY(text.contains(QStringLiteral("Escola 31/12/2023 50,00% R$ 558,49")));
        // Posto's NULL date prints nothing, so its name runs straight into its rate.
        QVERIFY(text.contains(QStringLiteral("Posto 100,00% R$ 162,17")));
        // 269,34 + 558,49 + 162,17 = 990,00.
        QVERIFY(text.contains(QStringLiteral("Total geral R$ 990,00")));
        QVERIFY(text.contains(QStringLiteral("3 obras somando R$ 990,00")));
        const QString images = pdfTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        // Counts the rows of the listing that name an image: the logo, drawn once.
        QCOMPARE(images.count(QStringLiteral("image")), 1);
    }

    // A list longer than a page: every page starts with the headings and says which it is; the
    // paper is the template's.
    void headingsAndPageNumbersOnEveryPage()
    {
        QStringList values;
        // 150 rows, so the list runs past one page.
        for (int i = 1; i <= 150; ++i)
            values << QStringLiteral("(%1)").arg(i);
        QVERIFY(runSql(dataFile, {QStringLiteral("CREATE TABLE linhas (n INTEGER)"),
                                  QStringLiteral("INSERT INTO linhas VALUES ") +
                                      values.join(QLatin1Char(','))}));
        const QString pdf = render(QStringLiteral(R"(paper Oficio
detail SELECT n FROM linhas ORDER BY n
column n "Número da linha" 1 whole
footer
line right "Página {page} de {pages}"
)"));
        const QString info = pdfTool(QStringLiteral("pdfinfo"), {pdf});
        // Oficio paper is 612 by 935 points; any fractional part is allowed.
        QVERIFY2(info.contains(QRegularExpression(
                     QStringLiteral("Page size: +612(\\.\\d+)? x 935(\\.\\d+)? pts"))),
                 qPrintable(info));
        // The page count from pdfinfo, which each page's footer is checked against.
        const int pages =
            QRegularExpression(QStringLiteral("Pages: +(\\d+)")).match(info).captured(1).toInt();
        QVERIFY(pages >= 2);
        for (int page = 1; page <= pages; ++page) {
            const QString text = pdfText(pdf, {.page = page});
            QVERIFY2(text.trimmed().startsWith(QStringLiteral("Número da linha")),
                     qPrintable(text));
            // Each footer carries the total count, so the pages must be counted before any is
            // painted.
            QVERIFY(text.contains(QStringLiteral("Página %1 de %2").arg(page).arg(pages)));
        }
        // The last page ends with the last row.
        QVERIFY(pdfText(pdf, {.page = pages}).contains(QStringLiteral("150")));
    }

    // Qt compresses each PDF page through two buffers of ten megabytes: a report of many pages
    // keeps that memory from page to page instead of giving it back to the system after each,
    // and gives it back once its last page is made.
    void pageBuffersKeptFromPageToPageThenGivenBack()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the sanitizer's allocator keeps its own memory");
#endif
        QStringList values;
        for (int i = 1; i <= 200; ++i)
            values << QStringLiteral("(%1)").arg(i);
        QVERIFY(runSql(dataFile, {QStringLiteral("CREATE TABLE paginas (n INTEGER)"),
                                  QStringLiteral("INSERT INTO paginas VALUES ") +
                                      values.join(QLatin1Char(','))}));
        TemplateError error;
        const std::optional<ReportTemplate> report =
            parseTemplate(QStringLiteral(R"(detail SELECT n FROM paginas ORDER BY n
column n "Número" 1 whole
)"),
                          &error);
        QVERIFY(report);
        // The data is read once and painted straight into a QPdfWriter, so that progress sees each
        // page as it is painted.
        platform::db::Database file = platform::db::Database::open(dataFile, {}, nullptr);
        HeapAtEachPage progress;
        ReportData data;
        QString readError;
        QVERIFY2(readReportData(*report, file, {}, progress, &data, &readError),
                 qPrintable(readError));
        QPdfWriter writer(dir.filePath(QStringLiteral("paginas.pdf")));
        // Paper and margins are set on the writer before painting.
        applyPageLayout(*report, writer);
        QVERIFY(paintReport(*report, data, writer, progress));

        // 2 × 10 × 1024 × 1024 = 20 971 520 bytes.
        constexpr size_t pageBuffers = 2 * 10 * 1024 * 1024;
        // Each page after the first found the buffers the page before it freed.
        QVERIFY(progress.freeAtPaintedPages.size() >= 3);
        // The first painted page is skipped, since no page before it has freed any buffers yet.
        for (qsizetype page = 1; page < progress.freeAtPaintedPages.size(); ++page)
            QVERIFY2(progress.freeAtPaintedPages[page] >= pageBuffers,
                     qPrintable(QString::number(progress.freeAtPaintedPages[page])));
        // Once painting is over, less than both buffers is left free, so they went back to the
        // system.
        QVERIFY2(mallinfo2().fordblks < pageBuffers,
                 qPrintable(QString::number(mallinfo2().fordblks)));
    }

    // A table of several pages measures the text of each of its cells once, whether the cell
    // fits, wraps or is a figure: the columns are fitted, the pages counted and painted on that.
    void eachCellMeasuredOnce()
    {
        QStringList values;
        // 120 rows, every third with a long name that must wrap in the Serviço column.
        for (int i = 1; i <= 120; ++i)
            values << QStringLiteral("(%1, '%2', %3)")
                          .arg(i)
                          .arg(i % 3 ? QStringLiteral("Aterro")
                                     : QStringLiteral("Aterro compactado em camadas de vinte "
                                                      "centímetros com controle de umidade"))
                          .arg(i * 1000.5);
        QVERIFY(runSql(dataFile, {QStringLiteral("CREATE TABLE servicos (n INTEGER, nome TEXT, "
                                                 "v CURRENCY)"),
                                  QStringLiteral("INSERT INTO servicos VALUES ") +
                                      values.join(QLatin1Char(','))}));
        // cellsMeasured counts across the whole run, so only the difference from here on matters.
        const int before = platform::report::cellsMeasured();
        const QString pdf = render(QStringLiteral(R"(detail SELECT * FROM servicos ORDER BY n
column n "Item" 1 whole
column nome "Serviço" 4 wrap
column v "Valor" 2 money total
)"));
        QVERIFY(!pdf.isEmpty());
        // The heading repeats on page 2, which shows the table did take several pages.
        QVERIFY(pdfText(pdf, {.page = 2}).contains(QStringLiteral("Serviço")));
        // 120 rows times three columns gives 360 measures, however many passes fit, count and
        // paint the pages.
        QCOMPARE(platform::report::cellsMeasured() - before, 120 * 3);
    }

    // Narrow weights cut nothing, whatever the font: headings wrap at their blanks, the columns
    // that do not wrap widen to their values and totals, and the one that wraps gives way. The
    // text reads back as written, without the ligatures some fonts have ("fi").
    void narrowColumnsCutNothing()
    {
        // Long figures in columns of weight 1 beside a wrapping column of weight 40, which has to
        // give way to them.
        QVERIFY(runSql(dataFile,
                       {QStringLiteral("CREATE TABLE itens (n INTEGER, un TEXT, nome TEXT, "
                                       "q REAL, v CURRENCY)"),
                        QStringLiteral("INSERT INTO itens VALUES (1, 'Etapa_', 'Fundações e "
                                       "estruturas de concreto armado', 1234567.5, 98765432.1), "
                                       "(2, 'm2', 'Pintura', 2, 0.5)")}));
        const QString pdf = render(QStringLiteral(R"(paper A4 portrait
detail SELECT * FROM itens ORDER BY n
column un "Unidade de medida" 1
column nome "Serviço executado" 40 wrap
column q "Quantidade acumulada" 1 number
column v "Preço unitário" 1 money total
summary
line "Termo definitivo do fluxo"
)"));
        const QString text = squeezed(pdfText(pdf));
        // No ellipsis anywhere means no text was cut short.
        QVERIFY2(!text.contains(QChar(0x2026)), qPrintable(text));
        // The trailing blank in "1.234.567,5 " ensures no further digit follows. 98.765.432,10 +
        // 0,50 = 98.765.432,60 is the money total.
        for (const char* whole :
             {"Unidade", "medida", "Serviço", "executado", "Quantidade", "acumulada", "Preço",
              "unitário", "Etapa_", "1.234.567,5 ", "R$ 98.765.432,10", "R$ 98.765.432,60",
              "concreto", "Termo definitivo do fluxo"})
            QVERIFY2(text.contains(QString::fromUtf8(whole)), qPrintable(whole + (" in " + text)));
    }

    // Whole amounts of money fields, which the file keeps as integers, divide as real numbers,
    // and the rows keep the file's order.
    void wholeAmountsDivideAsRealNumbers()
    {
        QVERIFY(runSql(dataFile, {QStringLiteral("CREATE TABLE parcelas (nome TEXT, valor "
                                                 "CURRENCY, contrato CURRENCY)"),
                                  QStringLiteral("INSERT INTO parcelas VALUES ('Segunda', "
                                                 "125000.0, 2500000), ('Primeira', 1, 3.0)")}));
        // Both values are stored as integers in the first row, so an integer division would print
        // 0% for Segunda.
        QCOMPARE(querySingle(dataFile, QStringLiteral("SELECT typeof(valor) || typeof(contrato) "
                                                      "FROM parcelas WHERE rowid = 1"))
                     .toString(),
                 QStringLiteral("integerinteger"));
        const QString pdf = render(QStringLiteral(R"(record media SELECT avg(valor) / 2 AS metade,
    sum(valor) / count(*) AS porparcela FROM parcelas
detail SELECT nome, valor / contrato AS parte FROM parcelas ORDER BY rowid
column nome "Parcela" 2
column parte "Parte" 1 percent
summary
line "Metade da média: {media.metade:money}; por parcela: {media.porparcela:money}"
)"));
        const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
        const auto percent = [&](double share) {
            return brazil.toString(100 * share, 'f', 2) + QLatin1Char('%');
        };
        const QString text = squeezed(pdfText(pdf));
        // 125000 / 2500000 is 0,05, which prints as 5,00%; 1 / 3 prints as 33,33%.
        const QString second = QStringLiteral("Segunda ") + percent(125000.0 / 2500000.0);
        const QString first = QStringLiteral("Primeira ") + percent(1.0 / 3.0);
        QVERIFY2(text.contains(second) && text.contains(first), qPrintable(text));
        // Segunda was inserted first and so comes first by rowid.
        QVERIFY(text.indexOf(second) < text.indexOf(first));
        // (125000 + 1) / 2 / 2 and (125000 + 1) / 2, by hand.
        QVERIFY2(text.contains(QStringLiteral("Metade da média: R$ 31.250,25; por parcela: "
                                              "R$ 62.500,50")),
                 qPrintable(text));
    }

    // Quantities and prices print every decimal they hold, money two.
    void quantitiesAndPricesKeepTheirDecimals()
    {
        QVERIFY(runSql(dataFile, {QStringLiteral("CREATE TABLE precos (nome TEXT, q REAL, preco "
                                                 "CURRENCY, valor CURRENCY)"),
                                  QStringLiteral("INSERT INTO precos VALUES ('Areia', 0.125, "
                                                 "0.333, 0.333), ('Brita', 0.001, 450.5, 1500), "
                                                 "('Cimento', 1500, 2, 2.5)")}));
        const QString pdf = render(QStringLiteral(R"(detail SELECT * FROM precos ORDER BY rowid
column nome "Insumo" 2
column q "Quantidade" 1 number
column preco "Preço" 1 price
column valor "Valor" 1 money
)"));
        const QString text = squeezed(pdfText(pdf));
        // number keeps 0,125 and 0,001 and prints 1500 as 1.500; price keeps 0,333 but pads 450,5
        // and 2 to two decimals; money rounds 0,333 to 0,33.
        for (const char* line :
             {"Areia 0,125 R$ 0,333 R$ 0,33", "Brita 0,001 R$ 450,50 R$ 1.500,00",
              "Cimento 1.500 R$ 2,00 R$ 2,50"})
            QVERIFY2(text.contains(QString::fromUtf8(line)), qPrintable(line + (" in " + text)));
    }

    void printedFiguresLieInsideTheirColumns_data()
    {
        // The figure's width over the room its column gives it on a page a little too narrow.
        QTest::addColumn<double>("overRoom");
        QTest::newRow("room to spare") << 0.9;
        QTest::newRow("2% wider") << 1.02;
        QTest::newRow("5% wider") << 1.05;
        QTest::newRow("9% wider") << 1.09;
        QTest::newRow("half again as wide") << 1.5;
    }

    // A figure too wide for the page prints whole inside its column, in its row and in the
    // total, however little too wide it is.
    void printedFiguresLieInsideTheirColumns()
    {
        QFETCH(double, overRoom);
        // IF NOT EXISTS and DELETE because each data row runs this again on the same file.
        QVERIFY(
            runSql(dataFile, {QStringLiteral("CREATE TABLE IF NOT EXISTS largos (valor CURRENCY)"),
                              QStringLiteral("DELETE FROM largos"),
                              QStringLiteral("INSERT INTO largos VALUES (98765432.1)")}));
        const QString figure = QStringLiteral("R$ 98.765.432,10");
        RecordingPrinter printed;
        // Same family and size as the template's font line, so the width measured here is the
        // width printed.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(9);
        font.setStyleStrategy(QFont::PreferNoShaping);
        // The advance is in the printer's pixels; multiplying by 25.4 and dividing by its
        // resolution gives millimetres.
        const double figureWidth =
            QFontMetricsF(font, &printed).horizontalAdvance(figure) * 25.4 / printed.resolution();
        // A column as wide as the page's content, its text a millimetre in from either side.
        const double content = figureWidth / overRoom + 2;
        // Half of what A4's 210 mm leaves, on each side. For a 30 mm figure and overRoom 1.5,
        // content is 22 mm and each side 94.000 mm.
        const QString side = QString::number((210 - content) / 2, 'f', 3);
        QVERIFY(writeTemplate(QStringLiteral("paper A4 portrait\nmargins %1 15 %1 15\n"
                                             "font \"DejaVu Sans\" 9\n"
                                             "detail SELECT valor FROM largos\n"
                                             "column valor \"Valor\" 1 money total\n"
                                             "totals \"Total\"\n")
                                  .arg(side)));
        // The recording printer keeps what was printed for figureFaults to inspect.
        QVERIFY2(engine.print(dataFile, dir.filePath(QStringLiteral("modelo.rpt")), printed),
                 qPrintable(engine.lastError()));
        // The figure is expected twice under Valor: once in its row and once in the total.
        const QStringList faults =
            figureFaults(printed, {QStringLiteral("Valor")}, {figure, figure});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // Totals rows of chosen rows, and columns printed only when their record says so.
    void totalsOfChosenRowsAndColumnsShownWhen()
    {
        QVERIFY(runSql(dataFile, {QStringLiteral("CREATE TABLE etapas (nome TEXT, tipo TEXT, "
                                                 "valor CURRENCY, q1 REAL, q2 REAL, q3 REAL)"),
                                  QStringLiteral("INSERT INTO etapas VALUES "
                                                 "('Aterro', 'P', 1000, 5, 7, 91), "
                                                 "('Aterro', 'R', 250.5, 4, 6, 81), "
                                                 "('Muro', 'P', 2000, 1, 2, 93)")}));
        // The record's single row has n = 2, which makes com1 and com2 true and com3 false. Each
        // totals line sums only the rows whose tipo holds the quoted value.
        const QString pdf = render(QStringLiteral(R"(record p SELECT n >= 1 AS com1,
    n >= 2 AS com2, n >= 3 AS com3 FROM (SELECT 2 AS n)
detail SELECT * FROM etapas ORDER BY rowid
column nome "Etapa" 3
column tipo "Tipo" 1
column valor "Valor" 2 money total
column q1 "Primeiro" 1 number when p.com1
column q2 "Segundo" 1 number when p.com2
column q3 "Terceiro" 1 number when p.com3
totals "Total previsto" tipo "P"
totals "Total realizado" tipo "R"
summary
line "Tudo: {total.valor}"
)"));
        const QString text = squeezed(pdfText(pdf));
        // 1000 + 2000 planned, 250,50 realized, by hand.
        for (const char* shown : {"Etapa Tipo Valor Primeiro Segundo", "Aterro P R$ 1.000,00 5 7",
                                  "Aterro R R$ 250,50 4 6", "Total previsto R$ 3.000,00",
                                  "Total realizado R$ 250,50", "Tudo: R$ 3.250,50"})
            QVERIFY2(text.contains(QString::fromUtf8(shown)), qPrintable(shown + (" in " + text)));
        // The third column and all its values stay out of the PDF.
        for (const char* hidden : {"Terceiro", "91", "81", "93"})
            QVERIFY2(!text.contains(QString::fromUtf8(hidden)), qPrintable(text));
    }

    // Money kept past the cent prints to the cent, and every total, of chosen rows or of all,
    // and the summary's, is the sum of the lines as printed: 0,29 + 0,29 + 441.103,78, where the
    // values kept add to 441.104,3549.
    void moneyTotalsAddThePrintedLines()
    {
        QVERIFY(runSql(dataFile, {QStringLiteral("CREATE TABLE medidas (nome TEXT, tipo TEXT, "
                                                 "valor CURRENCY)"),
                                  QStringLiteral("INSERT INTO medidas VALUES "
                                                 "('Aterro', 'P', 0.285), ('Muro', 'P', 0.285), "
                                                 "('Ponte', 'R', 441103.7849)")}));
        const QString pdf = render(QStringLiteral(R"(detail SELECT * FROM medidas ORDER BY rowid
column nome "Obra" 3
column tipo "Tipo" 1
column valor "Valor" 2 money total
totals "Total previsto" tipo "P"
totals "Total geral"
summary
line "Tudo: {total.valor}"
)"));
        const QString text = squeezed(pdfText(pdf));
        // 0,285 prints as 0,29, so the two P rows total 0,58. 0,58 + 441.103,78 = 441.104,36,
        // whereas the kept values would round to 441.104,35.
        for (const char* shown :
             {"Aterro P R$ 0,29", "Muro P R$ 0,29", "Ponte R R$ 441.103,78",
              "Total previsto R$ 0,58", "Total geral R$ 441.104,36", "Tudo: R$ 441.104,36"})
            QVERIFY2(text.contains(QString::fromUtf8(shown)), qPrintable(shown + (" in " + text)));
    }

    // A one-record text: the record chosen by a bound value (never spliced into the query),
    // its fields in a wrapped paragraph.
    void placeholderLayout()
    {
        // :obra is bound from the parameters given to render, and "{{duas}}" prints as "{duas}".
        const QString text = QStringLiteral(R"(record firm SELECT nome FROM firma
document SELECT * FROM obra WHERE nome = :obra
body
paragraph center bold "TERMO DE RECEBIMENTO"
paragraph justify "A {firm.nome} recebe a obra {nome}, iniciada em {inicio:date},
  no valor de {valor:money}. As partes assinam em {{duas}} vias."
)");
        // A value that would match every row if spliced into the query matches none when bound, so
        // no PDF is made and the error reports the missing record.
        QVERIFY(render(text, {{QStringLiteral("obra"), QStringLiteral("x' OR 'a'='a")}}).isEmpty());
        QCOMPARE(engine.lastError(),
                 QStringLiteral("O arquivo \"%1\" não tem o registro pedido pelo relatório "
                                "\"modelo.rpt\".")
                     .arg(QDir::toNativeSeparators(dataFile)));

        const QString pdf = render(text, {{QStringLiteral("obra"), QStringLiteral("Ponte")}});
        // simplified joins the paragraph's wrapped lines with single spaces.
        const QString shown = pdfText(pdf).simplified();
        QVERIFY2(shown.contains(QStringLiteral("TERMO DE RECEBIMENTO")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral(
                     "A Construtora Ipê Ltda recebe a obra Ponte, iniciada em 05/03/2024, "
                     "no valor de R$ 269,34. As partes assinam em {duas} vias.")),
                 qPrintable(shown));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("templateText"); // empty: no template file
        QTest::addColumn<QString>("expected");     // %1 the template's path, %2 the data file's

        QTest::newRow("missing template")
            << QString() << QStringLiteral("O modelo de relatório \"%1\" não foi encontrado.");
        QTest::newRow("unknown statement")
            << QStringLiteral("detail SELECT * FROM obra\ncolumn nome \"Obra\" 1\nlinha \"x\"\n")
            << QStringLiteral("O modelo de relatório \"%1\" tem um erro na linha 3: \"linha\" "
                              "fora de uma faixa (header, footer, body, summary).");
        QTest::newRow("no main query")
            << QStringLiteral("header\nline \"x\"\n")
            << QStringLiteral("O modelo de relatório \"%1\" tem um erro: falta a consulta "
                              "principal (detail ou document).");
        QTest::newRow("missing table")
            << QStringLiteral("detail SELECT * FROM contrato\ncolumn nome \"Obra\" 1\n")
            << QStringLiteral("O relatório \"modelo.rpt\" não pôde ser feito sobre o arquivo "
                              "\"%2\": a tabela \"contrato\" não existe no arquivo.");
        QTest::newRow("field the query lacks")
            << QStringLiteral("detail SELECT nome FROM obra\ncolumn valor \"Valor\" 1 money\n")
            << QStringLiteral("O relatório \"modelo.rpt\" não pôde ser feito sobre o arquivo "
                              "\"%2\": a consulta não traz o campo \"valor\".");
        QTest::newRow("condition of an undeclared record")
            << QStringLiteral("detail SELECT * FROM obra\ncolumn nome \"Obra\" 1 when p.n\n")
            << QStringLiteral("O modelo de relatório \"%1\" tem um erro: o registro p de {p.n} "
                              "não foi declarado.");
        QTest::newRow("totals without a value")
            << QStringLiteral("detail SELECT * FROM obra\ncolumn valor \"V\" 1 money total\n"
                              "totals \"Previsto\" nome\n")
            << QStringLiteral("O modelo de relatório \"%1\" tem um erro na linha 3: a linha de "
                              "totais pede o rótulo entre aspas e, para somar só algumas linhas, "
                              "o campo e o valor entre aspas.");
        QTest::newRow("totals of a field the query lacks")
            << QStringLiteral("detail SELECT nome, valor FROM obra\ncolumn valor \"V\" 1 money "
                              "total\ntotals \"Previsto\" tipo \"P\"\n")
            << QStringLiteral("O relatório \"modelo.rpt\" não pôde ser feito sobre o arquivo "
                              "\"%2\": a consulta não traz o campo \"tipo\".");
        QTest::newRow("query that writes")
            << QStringLiteral("detail DELETE FROM obra RETURNING nome\ncolumn nome \"Obra\" 1\n")
            << QStringLiteral("O relatório \"modelo.rpt\" não pôde ser feito sobre o arquivo "
                              "\"%2\": a consulta tenta alterar o arquivo, que o relatório só lê.");
    }

    void failures()
    {
        QFETCH(QString, templateText);
        QFETCH(QString, expected);
        // For an empty template, any file left by an earlier test is removed first, so the engine
        // is pointed at a missing path.
        const QString pdf =
            templateText.isEmpty()
                ? (QFile::remove(dir.filePath(QStringLiteral("modelo.rpt"))), renderFile())
                : render(templateText);
        QVERIFY(pdf.isEmpty());
        // %1 and %2 become the native paths, as the engine writes them in its messages.
        QCOMPARE(engine.lastError(),
                 expected
                     .replace(QStringLiteral("%1"),
                              QDir::toNativeSeparators(dir.filePath(QStringLiteral("modelo.rpt"))))
                     .replace(QStringLiteral("%2"), QDir::toNativeSeparators(dataFile)));
        // The DELETE row must not have run: obra still has its three rows.
        QCOMPARE(querySingle(dataFile, QStringLiteral("SELECT count(*) FROM obra")).toInt(), 3);
        // renderFile removes any earlier output first, so a leftover file cannot make this pass.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("saida.pdf"))));
    }

    // The user turns the preview to landscape, and to portrait while the landscape pages are
    // still painted (their progress on screen): the preview's tools wait meanwhile, so no second
    // painting starts inside the first (which never returned), and take clicks again after.
    void previewPaintsOneOrientationAtATime()
    {
        QVERIFY(writeTemplate(QStringLiteral("title \"Obras\"\ndetail SELECT * FROM obra\n"
                                             "column nome \"Obra\" 3\n")));
        // With no delay, the landscape painting puts up its progress dialog at once.
        platform::setProgressDelay(std::chrono::milliseconds(0));
        // Finds a preview tool by Qt's translated text, or gives null.
        const auto tool = [](QWidget& preview, const char* text) {
            for (QAction* action : preview.findChildren<QAction*>())
                if (action->text() == QCoreApplication::translate("QPrintPreviewDialog", text))
                    return action;
            return static_cast<QAction*>(nullptr);
        };
        bool sawProgress = false;
        bool toolsWaited = false;
        bool toolsBack = false;
        // Once the preview shows, past the progress of its first pages.
        std::function<void()> inPreview = [&] {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            // Until the preview is the active modal, this reschedules itself every 10 ms, which is
            // why it is held in a std::function it can hand to a timer.
            if (!preview) {
                QTimer::singleShot(10, this, inPreview);
                return;
            }
            // Queued now, this runs inside the event loop of the landscape painting's progress
            // dialog, while that painting has not returned.
            QTimer::singleShot(0, this, [&, preview] {
                sawProgress =
                    qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()) != nullptr;
                QAction* portrait = tool(*preview, "Portrait");
                toolsWaited = portrait && !portrait->isEnabled();
                if (portrait)
                    portrait->trigger();
            });
            // Blocks while the landscape pages are painted.
            if (QAction* landscape = tool(*preview, "Landscape"))
                landscape->trigger();
            // Read after the landscape painting returned, when the tools should take clicks again.
            const QAction* portrait = tool(*preview, "Portrait");
            toolsBack = portrait && portrait->isEnabled();
            preview->reject();
        };
        QTimer::singleShot(0, this, inPreview);
        // Returns once the preview has been rejected.
        QVERIFY(engine.preview(dataFile, dir.filePath(QStringLiteral("modelo.rpt")), nullptr));
        // Set to two seconds again for the tests that follow.
        platform::setProgressDelay(std::chrono::seconds(2));
        QVERIFY(sawProgress);
        QVERIFY(toolsWaited);
        QVERIFY(toolsBack);
    }

  private:
    // Writes the template and renders it; the PDF's path, or empty on failure.
    bool writeTemplate(const QString& text)
    {
        // Overwrites modelo.rpt in the shared folder; true once the file is opened and written.
        QFile file(dir.filePath(QStringLiteral("modelo.rpt")));
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
    }

    // Writes the template, then renders it; empty when writing fails or the engine refuses.
    QString render(const QString& text, const QVariantMap& parameters = {})
    {
        return writeTemplate(text) ? renderFile(parameters) : QString();
    }

    QString renderFile(const QVariantMap& parameters = {})
    {
        const QString pdf = dir.filePath(QStringLiteral("saida.pdf"));
        // Removed first, so a failed render leaves no earlier PDF behind.
        QFile::remove(pdf);
        // A true answer from writePdf gives the PDF's path; false gives an empty string, with the
        // reason in engine.lastError().
        return engine.writePdf(dataFile, dir.filePath(QStringLiteral("modelo.rpt")), pdf,
                               parameters)
                   ? pdf
                   : QString();
    }

    // Holds the data file, modelo.rpt and every output for the whole test case.
    QTemporaryDir dir;
    QString dataFile;
    platform::report::ReportEngine engine;
};

} // namespace tst_report_engine

SERVENTA_TEST_WIDGETS_MAIN(tst_report_engine, ReportEngineTest)
#include "tst_report_engine.moc"
