#include "TestMain.h"
#include "platform/process/SingleInstanceLock.h"
#include "platform/settings/UserSettingsStore.h"
#include "platform/window/MousePointer.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "platform/window/WorkProgress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace tst_window {

namespace {

class Refusing : public QWidget {
  public:
    bool refuse = true;

  protected:
    void closeEvent(QCloseEvent* event) override { event->setAccepted(!refuse); }
};

} // namespace

class WindowLayerTest : public QObject {
    Q_OBJECT
  private slots:
    void registryMakesOneWindowPerKindAndAfreshAfterClose();
    void registryIgnoresKindsNotBuilt();
    void closeAllStopsAtARefusingWindow();
    void registryDeletesItsWindowsWhenItGoes();
    void busyPointerRestoresTheDefaultOnEveryPath();
    void longWorkGoesOnWhenItsWindowCloses();
    void progressStopsOnAKeyAndShowsItsTitleWhole_data();
    void progressStopsOnAKeyAndShowsItsTitleWhole();
    void twipsRoundToPixels();
    void secondLockMeansAnotherInstance();
    void userSettingsGoToTheSettingsSection();
};

void WindowLayerTest::registryMakesOneWindowPerKindAndAfreshAfterClose()
{
    platform::WindowRegistry windows;
    int made = 0;
    windows.add(QStringLiteral("medicao"), [&] {
        ++made;
        return new QWidget;
    });
    QWidget* first = windows.window(QStringLiteral("medicao"));
    windows.show(QStringLiteral("medicao"));
    QCOMPARE(windows.window(QStringLiteral("medicao")), first);
    QCOMPARE(made, 1);
    QVERIFY(first->isVisible());

    QPointer<QWidget> closed = first;
    first->close();
    QCOMPARE(windows.loaded(QStringLiteral("medicao")), nullptr);
    windows.show(QStringLiteral("medicao"));
    QCOMPARE(made, 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(closed.isNull());
    QVERIFY(windows.loaded(QStringLiteral("medicao"))->isVisible());
    QVERIFY(windows.closeAll());
}

void WindowLayerTest::registryIgnoresKindsNotBuilt()
{
    platform::WindowRegistry windows;
    windows.show(QStringLiteral("programacao"));
    QCOMPARE(windows.window(QStringLiteral("programacao")), nullptr);
    QVERIFY(windows.close(QStringLiteral("programacao")));
    QVERIFY(windows.loadedKinds().isEmpty());
}

void WindowLayerTest::closeAllStopsAtARefusingWindow()
{
    platform::WindowRegistry windows;
    Refusing* refusing = nullptr;
    windows.add(QStringLiteral("a"), [] { return new QWidget; });
    windows.add(QStringLiteral("notes"), [&] { return refusing = new Refusing; });
    windows.add(QStringLiteral("c"), [] { return new QWidget; });
    for (const QString& kind : {QStringLiteral("a"), QStringLiteral("notes"), QStringLiteral("c")})
        windows.show(kind);

    QVERIFY(!windows.closeAll());
    QCOMPARE(windows.loadedKinds(), QStringList({QStringLiteral("notes"), QStringLiteral("c")}));

    refusing->refuse = false;
    QVERIFY(windows.closeAll());
    QVERIFY(windows.loadedKinds().isEmpty());
}

// Shown, only referenced, or closed and waiting for its deferred deletion: none outlives the
// registry.
void WindowLayerTest::registryDeletesItsWindowsWhenItGoes()
{
    QPointer<QWidget> shown;
    QPointer<QWidget> referenced;
    QPointer<QWidget> closed;
    {
        platform::WindowRegistry windows;
        for (const QString& kind :
             {QStringLiteral("medicao"), QStringLiteral("medic"), QStringLiteral("programacao")})
            windows.add(kind, [] { return new QWidget; });
        windows.show(QStringLiteral("medicao"));
        shown = windows.loaded(QStringLiteral("medicao"));
        referenced = windows.window(QStringLiteral("medic"));
        windows.show(QStringLiteral("programacao"));
        closed = windows.loaded(QStringLiteral("programacao"));
        QVERIFY(windows.close(QStringLiteral("programacao")));
        QVERIFY(shown && referenced && closed);
    }
    QVERIFY(shown.isNull());
    QVERIFY(referenced.isNull());
    QVERIFY(closed.isNull());
}

void WindowLayerTest::busyPointerRestoresTheDefaultOnEveryPath()
{
    platform::setProgramPointer(Qt::CrossCursor);
    try {
        const platform::BusyPointer busy;
        QCOMPARE(platform::programPointer(), Qt::WaitCursor);
        throw 1;
    } catch (int) {
    }
    QCOMPARE(platform::programPointer(), Qt::ArrowCursor);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// The progress window stands over the window active when it shows and goes with it: a close of
// that window waiting to run (its exit button's click ending) runs while the pages are laid out,
// and the work goes on to its end.
void WindowLayerTest::longWorkGoesOnWhenItsWindowCloses()
{
    const std::chrono::milliseconds delay = platform::progressDelay();
    platform::setProgressDelay(std::chrono::milliseconds(0));
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    const QPointer<QWidget> shown(window);
    {
        platform::BusyWork work(QStringLiteral("Relatório"));
        QVERIFY(work.pagesLaidOut(1, 5));
        QVERIFY(window->findChild<QWidget*>(QStringLiteral("progressoTrabalho")));
        QTimer::singleShot(0, window, &QWidget::close);
        for (int page = 2; page <= 5; ++page)
            QVERIFY(work.pagesLaidOut(page, 5));
        QVERIFY(!shown);
        QVERIFY(!work.cancelled());
    }
    platform::setProgressDelay(delay);
}

void WindowLayerTest::progressStopsOnAKeyAndShowsItsTitleWhole_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("key");
    QTest::newRow("measurement report, Space") << "Boletim de Medição" << int(Qt::Key_Space);
    QTest::newRow("measurement report, Enter") << "Boletim de Medição" << int(Qt::Key_Return);
    QTest::newRow("long title, Space")
        << "Relação de documentos recebidos e enviados por setor e por grupo" << int(Qt::Key_Space);
}

// The progress window opens with the focus on "Cancelar", and as wide as its title bar needs:
// the title in bold letters, and the window's icon and three buttons, each as wide as the bar
// is high, a line and a half.
void WindowLayerTest::progressStopsOnAKeyAndShowsItsTitleWhole()
{
    QFETCH(QString, title);
    QFETCH(int, key);
    const std::chrono::milliseconds delay = platform::progressDelay();
    platform::setProgressDelay(std::chrono::milliseconds(0));
    QWidget window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    platform::BusyWork work(title);
    QVERIFY(work.pagesLaidOut(1, 80));
    auto* progress = window.findChild<QWidget*>(QStringLiteral("progressoTrabalho"));
    QVERIFY(progress);
    QFont bold = progress->font();
    bold.setBold(true);
    const QFontMetrics letters(bold);
    const int bar = letters.height() * 3 / 2;
    QVERIFY2(progress->width() >= letters.horizontalAdvance(title) + 4 * bar,
             qPrintable(QString::number(progress->width())));

    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    QVERIFY(focused);
    QCOMPARE(focused->text(), QStringLiteral("Cancelar"));
    QTest::keyClick(focused, Qt::Key(key));

    QVERIFY(!work.pagesLaidOut(2, 80));
    QVERIFY(work.cancelled());
    platform::setProgressDelay(delay);
}

void WindowLayerTest::twipsRoundToPixels()
{
    QCOMPARE(platform::twips(810), 54);
    QCOMPARE(platform::twips(50), 3);
    QCOMPARE(platform::twips(-100), -7);
    QCOMPARE(platform::toTwips(54), 810);
}

void WindowLayerTest::secondLockMeansAnotherInstance()
{
    QTemporaryDir folder;
    const platform::SingleInstanceLock first(QStringLiteral("Quintara_Serventa"), folder.path());
    const platform::SingleInstanceLock second(QStringLiteral("Quintara_Serventa"), folder.path());
    QVERIFY(!first.anotherInstanceRuns());
    QVERIFY(second.anotherInstanceRuns());
}

void WindowLayerTest::userSettingsGoToTheSettingsSection()
{
    QTemporaryDir folder;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    platform::UserSettingsStore store(QStringLiteral(" Quintara: Serventa"));
    store.setValue(QStringLiteral("MainLeft"), QStringLiteral("-120"));
    QCOMPARE(store.value(QStringLiteral("MainLeft")), QStringLiteral("-120"));
    QCOMPARE(store.value(QStringLiteral("MainTop"), QStringLiteral("none")),
             QStringLiteral("none"));

    const QSettings file(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quintara"),
                         QStringLiteral(" Quintara: Serventa"));
    QCOMPARE(file.value(QStringLiteral("Settings/MainLeft")).toString(), QStringLiteral("-120"));
}

} // namespace tst_window

SERVENTA_TEST_WIDGETS_MAIN(tst_window, WindowLayerTest)
#include "tst_window.moc"
