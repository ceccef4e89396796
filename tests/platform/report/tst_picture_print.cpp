/*
 * Prints a 200 by 100 blue picture through printPicture into a PDF for one, two and no copies, and
 * checks both the answer and the file's page count.
 */
#include "PdfText.h"
#include "TestMain.h"
#include "platform/report/PicturePrint.h"

#include <QPixmap>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace tst_picture_print {

// A window's picture on paper: one page per copy, nothing without a copy.
class PicturePrintTest : public QObject {
    Q_OBJECT
  private slots:
    void printsOnePagePerCopy_data()
    {
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<int>("pages");

        QTest::newRow("one copy") << 1 << true << 1;
        QTest::newRow("two copies") << 2 << true << 2;
        // With no copy, printPicture answers false and the page count is expected to be -1 rather
        // than 0.
        QTest::newRow("no copy") << 0 << false << -1;
    }
    void printsOnePagePerCopy()
    {
        QFETCH(int, copies);
        QFETCH(bool, printed);
        QFETCH(int, pages);

        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("chart.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // Output goes to a PDF file so that pdfPageCount can read back what was printed.
        printer.setOutputFileName(pdf);
        QPixmap picture(200, 100);
        picture.fill(Qt::blue);
        QCOMPARE(platform::report::printPicture(printer, picture, copies), printed);
        QCOMPARE(pdfPageCount(pdf), pages);
    }
};

} // namespace tst_picture_print

SERVENTA_TEST_WIDGETS_MAIN(tst_picture_print, PicturePrintTest)
#include "tst_picture_print.moc"
