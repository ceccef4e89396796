#include "TestMain.h"
#include "platform/window/ModalRun.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace tst_modal_run {

namespace {

// A window as the registry makes them: it deletes itself once closed.
QWidget* windowDeletedOnClose()
{
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(300, 200);
    window->show();
    return window;
}

// Once `dialog` runs its loop, `act` runs inside it; a dialog still open after closes, so that
// the test fails instead of hanging.
void whileRunning(QObject* context, const std::function<void()>& act)
{
    QTimer::singleShot(0, context, [context, act] {
        if (!QApplication::activeModalWidget()) {
            whileRunning(context, act);
            return;
        }
        act();
        QTimer::singleShot(2000, context, [] {
            if (QWidget* still = QApplication::activeModalWidget())
                still->close();
        });
    });
}

void deleteWhatWasClosed()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// A modal dialog's window closing while the dialog runs: the dialog closes with it, the window
// waits for the run to return before it is deleted, and nothing is freed twice (the sanitizer
// build's run of this test tells).
class ModalRunTest : public QObject {
    Q_OBJECT
  private slots:
    void theWindowClosedUnderADialogWaitsForItsRun();
    void nestedDialogsCloseWithTheirWindowOutermostLast();
    void aDialogDeletedWithItsWindowReturnsRejected();
    void aDialogLeftByTheUserLeavesItsWindowOpen();
};

void ModalRunTest::theWindowClosedUnderADialogWaitsForItsRun()
{
    QPointer<QWidget> window = windowDeletedOnClose();
    platform::ModalDialog<QDialog> dialog(window.data());
    whileRunning(this, [&] { QVERIFY(window->close()); });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    // The caller's work after the run finds its window whole.
    QVERIFY(window);
    QVERIFY(dialog);
    QVERIFY(!window->isVisible());
    deleteWhatWasClosed();
    QVERIFY(!window);
    QVERIFY(!dialog);
}

void ModalRunTest::nestedDialogsCloseWithTheirWindowOutermostLast()
{
    QPointer<QWidget> window = windowDeletedOnClose();
    platform::ModalDialog<QDialog> outer(window.data());
    int innerResult = -1;
    bool windowAfterInner = false;
    QTimer::singleShot(0, this, [&] {
        platform::ModalDialog<QDialog> inner(outer.get());
        whileRunning(this, [&] { window->close(); });
        innerResult = inner.exec();
        windowAfterInner = !window.isNull() && outer;
    });
    QCOMPARE(outer.exec(), int(QDialog::Rejected));
    QCOMPARE(innerResult, int(QDialog::Rejected));
    QVERIFY(windowAfterInner);
    QVERIFY(window);
    deleteWhatWasClosed();
    QVERIFY(!window);
}

void ModalRunTest::aDialogDeletedWithItsWindowReturnsRejected()
{
    auto* window = new QWidget;
    window->show();
    platform::ModalDialog<QDialog> dialog(window);
    whileRunning(this, [&] { delete window; });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(!dialog);
}

void ModalRunTest::aDialogLeftByTheUserLeavesItsWindowOpen()
{
    QPointer<QWidget> window = windowDeletedOnClose();
    {
        platform::ModalDialog<QDialog> dialog(window.data());
        whileRunning(this, [&] { dialog->accept(); });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    }
    deleteWhatWasClosed();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->children().isEmpty());
    delete window.data();
}

} // namespace tst_modal_run

SERVENTA_TEST_WIDGETS_MAIN(tst_modal_run, ModalRunTest)
#include "tst_modal_run.moc"
