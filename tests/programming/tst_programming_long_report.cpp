#include "ActivitySheetFixture.h"
#include "PdfText.h"
#include "TestMain.h"
#include "platform/report/ReportEngine.h"
#include "platform/window/MousePointer.h"
#include "platform/window/WorkProgress.h"
#include "programming/ProgrammingWindows.h"
#include "sheets/SheetPrinting.h"

#include <QApplication>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace tst_programming_long_report {

namespace {

// Two thousand activities, planned and realized: a weekly report of some hundred pages.
const QStringList manyRows = {
    "INSERT INTO med (Item, \"Serviços\", Un, seg, QuantTotal) "
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
    "SELECT printf('%04d', i), 'Serviço ' || i, u.Un, '1', 1 FROM n, "
    "(SELECT 'P' AS Un UNION ALL SELECT 'R') AS u"};

QProgressDialog* progressWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* shown = qobject_cast<QProgressDialog*>(window);
            shown && shown->objectName() == "progressoTrabalho" && shown->isVisible())
            return shown;
    }
    return nullptr;
}

QPrintPreviewDialog* previewWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* shown = qobject_cast<QPrintPreviewDialog*>(window); shown && shown->isVisible())
            return shown;
    }
    return nullptr;
}

// What the user sees while the report runs, looked at as often as the program answers.
struct Seen {
    QList<Qt::CursorShape> pointers;
    QStringList labels;
};

// Looks at the screen on every turn of the program's events while it lives, and does `act`
// with what it sees.
class Watcher {
  public:
    explicit Watcher(std::function<void(Seen&)> act) : act(std::move(act))
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            seen.pointers << platform::programPointer();
            if (QProgressDialog* progress = progressWindow()) {
                if (seen.labels.value(seen.labels.size() - 1) != progress->labelText())
                    seen.labels << progress->labelText();
            }
            this->act(seen);
        });
        timer.start();
    }
    Seen seen;

  private:
    std::function<void(Seen&)> act;
    QTimer timer;
};

void clickCancel()
{
    for (QPushButton* button : progressWindow()->findChildren<QPushButton*>()) {
        if (button->text() == "Cancelar")
            QTest::mouseClick(button, Qt::LeftButton);
    }
}

// The numbers of a run of labels like "Página 3 de 80", in their order, and the page total.
QList<int> numbersOf(const QStringList& labels, const QRegularExpression& pattern, int* total)
{
    QList<int> numbers;
    for (const QString& label : labels) {
        const QRegularExpressionMatch match = pattern.match(label);
        if (!match.hasMatch())
            continue;
        numbers << match.captured(1).toInt();
        if (total && match.lastCapturedIndex() == 2)
            *total = match.captured(2).toInt();
    }
    return numbers;
}

bool increasing(const QList<int>& numbers)
{
    return std::adjacent_find(numbers.begin(), numbers.end(), std::greater_equal<int>()) ==
           numbers.end();
}

const QRegularExpression reading("^Registros lidos: (\\d+)$");
const QRegularExpression counting("^Páginas preparadas: (\\d+)$");
const QRegularExpression painting("^Página (\\d+) de (\\d+)$");
// The rows of the file between two counts of the rows read.
constexpr int rowsPerReadStep = 250;

} // namespace

// A long report of the programming sheet shows it is busy: the busy pointer while it reads the
// file and lays it out, then the rows read and the pages in a window with "Cancelar", which
// stops it.
class ProgrammingLongReportTest : public QObject, public ActivitySheetFixture {
    Q_OBJECT

  public:
    ProgrammingLongReportTest()
        : ActivitySheetFixture(
              {programming::registerProgrammingWindows, QStringLiteral("programacao"),
               QStringLiteral("sistema/programacao.kvt"), QStringLiteral("Programações/p.mdb")})
    {
    }

  private:
    void printToPdf()
    {
        sheets::installPrintOutput({[this](platform::report::ReportEngine& engine,
                                           const QString& dataFile, const QString& templatePath) {
                                        return engine.writePdf(dataFile, templatePath, pdf);
                                    },
                                    {}});
    }

    QTemporaryDir output;
    QString pdf;

  private slots:
    void initTestCase() { platform::setProgressDelay(std::chrono::milliseconds(0)); }
    void init()
    {
        QVERIFY(showSheet());
        QVERIFY(!bindFile(manyRows).isEmpty());
        pdf = output.filePath("programacao.pdf");
    }
    void cleanup()
    {
        sheets::installPrintOutput({});
        QFile::remove(pdf);
        QCOMPARE(closeSheet(), 0);
    }

    // The rows are counted as they are read, then every page is counted, then painted, one after
    // the other, under the busy pointer; the pointer is the arrow again once the PDF is written.
    void pdfShowsItsPagesAsTheyAreLaidOut()
    {
        printToPdf();
        Watcher watcher([](Seen&) {});
        click("mnusemanalimp");
        QCOMPARE(platform::programPointer(), Qt::ArrowCursor);
        QVERIFY(fixture->prompt().asked().isEmpty());
        const int pages = pdfPageCount(pdf);
        QVERIFY2(pages > 20, qPrintable(QString::number(pages)));
        QVERIFY(pdfText(pdf).contains(QStringLiteral("Página %1 de %1").arg(pages)));

        QVERIFY(!watcher.seen.pointers.isEmpty());
        QVERIFY(std::all_of(watcher.seen.pointers.begin(), watcher.seen.pointers.end(),
                            [](Qt::CursorShape shape) { return shape == Qt::WaitCursor; }));
        const QList<int> read = numbersOf(watcher.seen.labels, reading, nullptr);
        QVERIFY2(read.size() >= 2000 / rowsPerReadStep, qPrintable(watcher.seen.labels.join(',')));
        QVERIFY(increasing(read));
        QVERIFY(std::all_of(read.begin(), read.end(),
                            [](int rows) { return rows % rowsPerReadStep == 0; }));
        QVERIFY(watcher.seen.labels.indexOf(counting) > watcher.seen.labels.lastIndexOf(reading));
        const QList<int> counted = numbersOf(watcher.seen.labels, counting, nullptr);
        int total = 0;
        const QList<int> painted = numbersOf(watcher.seen.labels, painting, &total);
        QCOMPARE(counted.size(), pages);
        QCOMPARE(painted.size(), pages);
        QVERIFY(increasing(counted));
        QVERIFY(increasing(painted));
        QCOMPARE(total, pages);
        QCOMPARE(counted.last(), pages);
        QCOMPARE(painted.last(), pages);
        // Counting comes before painting.
        QVERIFY(watcher.seen.labels.indexOf(painting) > watcher.seen.labels.lastIndexOf(counting));
        QCOMPARE(progressWindow(), nullptr);
    }

    void cancelLeavesNoPdf_data()
    {
        QTest::addColumn<QRegularExpression>("phase");
        QTest::newRow("while reading") << reading;
        QTest::newRow("while counting") << counting;
        QTest::newRow("while painting") << painting;
    }
    // "Cancelar" stops the report where it is: no PDF, nothing half-written beside it, nothing
    // said.
    void cancelLeavesNoPdf()
    {
        QFETCH(QRegularExpression, phase);
        printToPdf();
        bool cancelled = false;
        Watcher watcher([&](Seen& seen) {
            if (cancelled || seen.labels.isEmpty())
                return;
            if (seen.labels.last().contains(phase)) {
                cancelled = true;
                clickCancel();
            }
        });
        click("mnusemanalimp");
        QVERIFY(cancelled);
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(QDir(output.path()).entryList(QDir::Files), QStringList());
        QVERIFY(fixture->prompt().asked().isEmpty());
        QCOMPARE(platform::programPointer(), Qt::ArrowCursor);
        QCOMPARE(progressWindow(), nullptr);
        // Nothing goes on after the phase stopped.
        const QList<int> read = numbersOf(watcher.seen.labels, reading, nullptr);
        const QList<int> counted = numbersOf(watcher.seen.labels, counting, nullptr);
        const QList<int> painted = numbersOf(watcher.seen.labels, painting, nullptr);
        QVERIFY(!read.isEmpty());
        QVERIFY(phase != reading || read.size() == 1);
        QCOMPARE(counted.isEmpty(), phase == reading);
        QVERIFY(painted.size() <= 1);
        QCOMPARE(painted.isEmpty(), phase != painting);
    }

    // The preview is laid out under the busy pointer; the preview itself shows the arrow.
    void previewIsBusyOnlyWhileLaidOut()
    {
        Qt::CursorShape previewPointer = Qt::WaitCursor;
        Watcher watcher([&](Seen&) {
            if (QPrintPreviewDialog* preview = previewWindow()) {
                previewPointer = platform::programPointer();
                preview->reject();
            }
        });
        click("mnusemanalimp");
        QCOMPARE(previewPointer, Qt::ArrowCursor);
        QVERIFY(watcher.seen.pointers.contains(Qt::WaitCursor));
        QVERIFY(!numbersOf(watcher.seen.labels, painting, nullptr).isEmpty());
        QVERIFY(fixture->prompt().asked().isEmpty());
    }

    // "Cancelar" while the preview is laid out closes it unseen.
    void cancelClosesThePreview()
    {
        bool previewShown = false;
        bool cancelled = false;
        Watcher watcher([&](Seen& seen) {
            if (QPrintPreviewDialog* preview = previewWindow()) {
                previewShown = true;
                preview->reject();
            }
            if (!cancelled && !seen.labels.isEmpty()) {
                cancelled = true;
                clickCancel();
            }
        });
        click("mnusemanalimp");
        QVERIFY(cancelled);
        QVERIFY(!previewShown);
        QVERIFY(fixture->prompt().asked().isEmpty());
        QCOMPARE(platform::programPointer(), Qt::ArrowCursor);
    }
};

} // namespace tst_programming_long_report

SERVENTA_TEST_WIDGETS_MAIN(tst_programming_long_report, ProgrammingLongReportTest)
#include "tst_programming_long_report.moc"
