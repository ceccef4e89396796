/*
 * Tests of the splash window: its size, position, background colour and single-shot timer, and
 * that when the timer fires it calls the callback given at construction while still visible and
 * then deletes itself.
 */
#include "TestMain.h"
#include "platform/window/Pace.h"
#include "platform/window/Twips.h"
#include "shell/SplashWindow.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace tst_splash {

class SplashTest : public QObject {
    Q_OBJECT
  private slots:
    void placedAndTimed();
    void timerShowsMainWindowThenCloses();
};

void SplashTest::placedAndTimed()
{
    platform::setPace(1);
    // The splash lives on the stack, so this test ends before its timer can fire.
    shell::SplashWindow splash([] {});
    QCOMPARE(splash.size(), QSize(platform::twips(12930), platform::twips(4260)));
    QCOMPARE(splash.pos().y(), platform::twips(3000));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY(qAbs(splash.pos().x() - (screen.width() - splash.width()) / 2) <= 1);
    QCOMPARE(splash.palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    auto* timer = splash.findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
    // 2150 ms at pace 1, the value set just above.
    QCOMPARE(timer->interval(), 2150);
}

void SplashTest::timerShowsMainWindowThenCloses()
{
    platform::setPace(0);
    bool splashOpenWhenCalled = false;
    QPointer<shell::SplashWindow> splash;
    // Heap-allocated because the splash deletes itself; the QPointer is assigned before the timer
    // can fire, so the callback can check that the splash is still open.
    splash = new shell::SplashWindow([&] { splashOpenWhenCalled = splash && splash->isVisible(); });
    splash->show();
    // Waits until the QPointer is null, which happens only once the window is deleted.
    QTRY_VERIFY(splash.isNull());
    QVERIFY(splashOpenWhenCalled);
}

} // namespace tst_splash

SERVENTA_TEST_WIDGETS_MAIN(tst_splash, SplashTest)
#include "tst_splash.moc"
