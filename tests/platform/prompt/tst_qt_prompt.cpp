#include "TestMain.h"
#include "platform/prompt/Prompt.h"
#include "platform/prompt/QtPrompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace tst_qt_prompt {

using platform::PromptAnswer;
using platform::PromptButtons;

class QtPromptTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { platform::installPrompt(&dialogs); }
    void cleanupTestCase() { platform::installPrompt(nullptr); }
    void messageBox_data();
    void messageBox();
    void printerDialogOffersNoPageRange_data();
    void printerDialogOffersNoPageRange();

  private:
    platform::QtPrompt dialogs;
};

void QtPromptTest::messageBox_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("expectedDefault"); // a QMessageBox::StandardButton
    QTest::addColumn<int>("clicked");         // a QMessageBox::StandardButton; 0 closes with Esc
    QTest::addColumn<int>("answer");
    QTest::newRow("yes/no, No clicked") << int(PromptButtons::YesNo) << 0 << int(QMessageBox::Yes)
                                        << int(QMessageBox::No) << int(PromptAnswer::No);
    QTest::newRow("ok/cancel, default Cancel, Esc")
        << int(PromptButtons::OkCancel) << 1 << int(QMessageBox::Cancel) << 0
        << int(PromptAnswer::Cancel);
    QTest::newRow("ok only, Esc") << int(PromptButtons::Ok) << 0 << int(QMessageBox::Ok) << 0
                                  << int(PromptAnswer::Ok);
    QTest::newRow("ok/cancel, OK clicked")
        << int(PromptButtons::OkCancel) << 1 << int(QMessageBox::Cancel) << int(QMessageBox::Ok)
        << int(PromptAnswer::Ok);
}

void QtPromptTest::messageBox()
{
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, expectedDefault);
    QFETCH(int, clicked);
    QFETCH(int, answer);
    platform::setProgramTitle(QStringLiteral(" Quintara: Serventa"));
    QString seenTitle;
    int seenDefault = 0;
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // Whatever is showing must still close, or the test would hang instead of failing.
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            QFAIL("the prompt showed no message box");
        }
        seenTitle = box->windowTitle();
        seenDefault = box->standardButton(box->defaultButton());
        if (clicked)
            box->button(QMessageBox::StandardButton(clicked))->click();
        else
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box,
                            Qt::Key_Escape);
    });

    const PromptAnswer result =
        platform::showMessage(QStringLiteral("Continuar?"), {}, platform::PromptIcon::Question,
                              PromptButtons(buttons), defaultButton);

    QCOMPARE(int(result), answer);
    QCOMPARE(seenTitle, QStringLiteral(" Quintara: Serventa"));
    QCOMPARE(seenDefault, expectedDefault);
}

void QtPromptTest::printerDialogOffersNoPageRange_data()
{
    QTest::addColumn<bool>("selection");
    QTest::addColumn<QStringList>("choices"); // the choices of what to print
    QTest::newRow("selection offered") << true << QStringList{"Print all", "Selection"};
    QTest::newRow("all only") << false << QStringList{"Print all"};
}

// The texts are Qt's own, untranslated in this test.
void QtPromptTest::printerDialogOffersNoPageRange()
{
    QFETCH(bool, selection);
    QFETCH(QStringList, choices);
    QStringList shown;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            QFAIL("the prompt showed no printer dialog");
        }
        // The range choices are among the dialog's options, shown on demand.
        for (auto* button : dialog->findChildren<QPushButton*>())
            if (button->text().contains(QLatin1String("Options")))
                button->click();
        for (auto* choice : dialog->findChildren<QRadioButton*>())
            if (choice->isVisibleTo(dialog) &&
                (choice->text().contains(QLatin1String("Print")) ||
                 choice->text().contains(QLatin1String("Page")) ||
                 choice->text().contains(QLatin1String("Selection"))))
                shown.append(choice->text());
        dialog->reject();
    });

    QPrinter printer;
    QVERIFY(!platform::prompt().printer(printer, {QStringLiteral("Print"), selection}));

    QCOMPARE(shown, choices);
}

} // namespace tst_qt_prompt

SERVENTA_TEST_WIDGETS_MAIN(tst_qt_prompt, QtPromptTest)
#include "tst_qt_prompt.moc"
