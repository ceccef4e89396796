#include "platform/prompt/Prompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using platform::PromptAnswer;
using platform::PromptButtons;

class QtPromptTest : public QObject {
    Q_OBJECT
  private slots:
    void messageBox_data();
    void messageBox();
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
            QTest::keyClick(box, Qt::Key_Escape);
    });

    const PromptAnswer result =
        platform::showMessage(QStringLiteral("Continuar?"), {}, platform::PromptIcon::Question,
                              PromptButtons(buttons), defaultButton);

    QCOMPARE(int(result), answer);
    QCOMPARE(seenTitle, QStringLiteral(" Quintara: Serventa"));
    QCOMPARE(seenDefault, expectedDefault);
}

QTEST_MAIN(QtPromptTest)
#include "tst_qt_prompt.moc"
