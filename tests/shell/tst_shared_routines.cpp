/*
 * Tests of routines the shell windows share: centring a window on the work area, the text and form
 * of the error-report prompt, and the stepwise shrink that hides a window. Expected positions and
 * heights are given in twips and converted to pixels with platform::twips. ScriptedPrompt stands
 * in for the message box, and HeightLog records each height a window takes while it shrinks.
 */
#include "ScriptedPrompt.h"
#include "TestMain.h"
#include "platform/window/MousePointer.h"
#include "platform/window/Pace.h"
#include "platform/window/Twips.h"
#include "shell/ErrorReport.h"
#include "shell/ShrinkAndUnload.h"
#include "shell/WindowCentring.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace tst_shared_routines {

class SharedRoutinesTest : public QObject {
    Q_OBJECT
  private slots:
    void centreForm_data();
    void centreForm();
    void centreFormBelowPanels_data();
    void centreFormBelowPanels();
    void errorReport_data();
    void errorReport();
    void shrinkAndUnload();
};

void SharedRoutinesTest::centreForm_data()
{
    QTest::addColumn<int>("widthFromScreen"); // the window's width minus the screen's, in pixels
    // Rows narrower than, equal to, and wider than the work area.
    QTest::newRow("narrow") << -300;
    QTest::newRow("exact") << 0;
    QTest::newRow("too wide") << 200;
}

void SharedRoutinesTest::centreForm()
{
    QFETCH(int, widthFromScreen);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.resize(screen.width() + widthFromScreen, 300);
    // Starts off-centre, so the result cannot pass just by having begun in place.
    window.move(77, 400);
    // A cross pointer is set first, so the last check shows CentreForm leaves the arrow.
    platform::setProgramPointer(Qt::CrossCursor);

    shell::CentreForm(window);

    // Gaps on the left and right are measured on the frame and must match within one pixel of
    // integer halving; for the too-wide row, both are -100 (200 split in two).
    const int left = window.frameGeometry().x() - screen.x();
    const int right = screen.width() - (left + window.frameGeometry().width());
    QVERIFY(qAbs(left - right) <= 1);
    if (widthFromScreen == 0)
        QCOMPARE(left, 0);
    if (widthFromScreen > 0)
        QVERIFY(left < 0);
    // The top always sits 50 twips below the work area, whatever the width.
    QCOMPARE(window.frameGeometry().y() - screen.y(), platform::twips(50));
    QCOMPARE(platform::programPointer(), Qt::ArrowCursor);
}

// A desktop's top panel or left dock takes part of the screen: the window goes below and beside
// them, so its title bar can always be reached.
void SharedRoutinesTest::centreFormBelowPanels_data()
{
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<int>("frameWidth"); // pixels
    QTest::addColumn<QPoint>("expected");
    const int top = platform::twips(50);
    // Worked numbers: (1366 - 600) / 2 = 383; with a 70-pixel dock, (1296 - 600) / 2 = 348,
    // shifted right by 70; a frame as wide as the second screen lands on its left edge, 1920.
    QTest::newRow("whole screen") << QRect(0, 0, 1366, 768) << 600 << QPoint(383, top);
    QTest::newRow("top panel") << QRect(0, 32, 1366, 736) << 600 << QPoint(383, 32 + top);
    QTest::newRow("left dock") << QRect(70, 0, 1296, 768) << 600 << QPoint(70 + 348, top);
    QTest::newRow("second screen") << QRect(1920, 27, 1366, 741) << 1366 << QPoint(1920, 27 + top);
}

void SharedRoutinesTest::centreFormBelowPanels()
{
    QFETCH(QRect, workArea);
    QFETCH(int, frameWidth);
    QFETCH(QPoint, expected);
    // Takes the work area in pixels and the frame width in twips; x is allowed one pixel for
    // rounding through twips.
    const QPoint corner = shell::centredFormPosition(workArea, platform::toTwips(frameWidth));
    QVERIFY2(qAbs(corner.x() - expected.x()) <= 1, qPrintable(QString::number(corner.x())));
    QCOMPARE(corner.y(), expected.y());
}

void SharedRoutinesTest::errorReport_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("expected");
    // The prompt text is the heading, then "Error : " with the description, "Error No. : " with
    // the number, and "Procedure : " with the procedure, joined by CRLF.
    QTest::newRow("load")
        << "Arquivo não encontrado" << 3024 << "MDIForm_Load"
        << "Ocorreu um erro ao carregar o formulário!!\r\nError : Arquivo não encontrado"
           "\r\nError No. : 3024\r\nProcedure : MDIForm_Load";
    // An empty description or procedure still keeps its label, which then ends with a space.
    QTest::newRow("empty description") << "" << 0 << "MDIForm_Load"
                                       << "Ocorreu um erro ao carregar o formulário!!\r\nError : "
                                          "\r\nError No. : 0\r\nProcedure : MDIForm_Load";
    // The number prints in signed decimal.
    QTest::newRow("negative number, no procedure")
        << "Falha" << -2147467259 << ""
        << "Ocorreu um erro ao carregar o formulário!!\r\nError : Falha\r\nError No. : "
           "-2147467259\r\nProcedure : ";
}

void SharedRoutinesTest::errorReport()
{
    QFETCH(QString, description);
    QFETCH(int, number);
    QFETCH(QString, procedure);
    QFETCH(QString, expected);
    platform::setProgramTitle(QStringLiteral(" Quintara: Serventa"));
    ScriptedPrompt prompt;
    // One Ok for the one prompt the report shows.
    prompt.answer(platform::PromptAnswer::Ok);

    shell::ShowErrorReport(QStringLiteral("Ocorreu um erro ao carregar o formulário!!"), procedure,
                           {description, number});

    QCOMPARE(prompt.asked().size(), 1);
    QCOMPARE(prompt.last().text, expected);
    QCOMPARE(prompt.last().title, QStringLiteral(" Quintara: Serventa"));
    QCOMPARE(prompt.last().icon, platform::PromptIcon::Exclamation);
    QCOMPARE(prompt.last().buttons, platform::PromptButtons::Ok);
}

namespace {

// Counts the heights a window takes while it shrinks.
class HeightLog : public QWidget {
  public:
    // Heights recorded only while visible, so the sizes from before show are left out.
    QList<int> heights;

  protected:
    void resizeEvent(QResizeEvent* event) override
    {
        if (isVisible())
            heights.append(event->size().height());
        QWidget::resizeEvent(event);
    }
};

} // namespace

void SharedRoutinesTest::shrinkAndUnload()
{
    platform::setPace(0);
    HeightLog window;
    window.setGeometry(40, 30, 500, platform::twips(9000));
    window.show();
    // Lets the resizes from showing arrive, so that clearing afterwards keeps only the shrink's
    // heights.
    QCoreApplication::processEvents();
    window.heights.clear();

    shell::ShrinkAndUnloadForm(window);

    // Forty steps of 220 twips, the last to 200 twips (the window system may add one as it closes).
    QVERIFY(window.heights.size() >= 40);
    // The first step is 9000 - 220 = 8780 twips, and the fortieth is 9000 - 40 × 220 = 200.
    QCOMPARE(window.heights.first(), platform::twips(8780));
    QCOMPARE(window.heights.at(39), platform::twips(200));
    // Left edge and width stay fixed; only the height and the vertical position change.
    QCOMPARE(window.geometry().x(), 40);
    QCOMPARE(window.width(), 500);
    const int screenHeight = window.screen()->geometry().height();
    // The window stays vertically centred on its screen, within one pixel, and ends hidden with
    // the arrow pointer.
    QVERIFY(qAbs(window.frameGeometry().y() -
                 (screenHeight - window.frameGeometry().height()) / 2) <= 1);
    QVERIFY(!window.isVisible());
    QCOMPARE(platform::programPointer(), Qt::ArrowCursor);
}

} // namespace tst_shared_routines

SERVENTA_TEST_WIDGETS_MAIN(tst_shared_routines, SharedRoutinesTest)
#include "tst_shared_routines.moc"
