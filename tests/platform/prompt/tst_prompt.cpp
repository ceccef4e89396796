#include "TestMain.h"
#include "platform/prompt/Prompt.h"

#include <QTest>

namespace tst_prompt {

using platform::PromptAnswer;
using platform::PromptButtons;

// With no prompt installed (a tool without windows, a test that took its own away) no box can
// be shown: each is answered as the user's refusal, so nothing goes ahead unasked.
class PromptTest : public QObject {
    Q_OBJECT
  private slots:
    void withNoPromptEveryBoxIsRefused_data();
    void withNoPromptEveryBoxIsRefused();
    void withNoPromptNoFileIsChosen();
};

void PromptTest::withNoPromptEveryBoxIsRefused_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("answer");
    QTest::newRow("ok") << int(PromptButtons::Ok) << int(PromptAnswer::Ok);
    QTest::newRow("ok/cancel") << int(PromptButtons::OkCancel) << int(PromptAnswer::Cancel);
    QTest::newRow("yes/no") << int(PromptButtons::YesNo) << int(PromptAnswer::No);
    QTest::newRow("yes/no/cancel") << int(PromptButtons::YesNoCancel) << int(PromptAnswer::Cancel);
    QTest::newRow("retry/cancel") << int(PromptButtons::RetryCancel) << int(PromptAnswer::Cancel);
}

void PromptTest::withNoPromptEveryBoxIsRefused()
{
    QFETCH(int, buttons);
    QFETCH(int, answer);
    QTest::ignoreMessage(QtWarningMsg, "No prompt installed for the box: Continuar?");
    QCOMPARE(int(platform::showMessage(QStringLiteral("Continuar?"), {},
                                       platform::PromptIcon::Question, PromptButtons(buttons))),
             answer);
}

void PromptTest::withNoPromptNoFileIsChosen()
{
    platform::Prompt& none = platform::prompt();
    QVERIFY(none.openFileName({QStringLiteral("Abrir"), {}, {}, {}}).isEmpty());
    QVERIFY(
        none.saveFileName({QStringLiteral("Salvar"), {}, {}, QStringLiteral("a.mdb")}).isEmpty());
    QVERIFY(!none.input({QStringLiteral("Nome"), {}, {}}));
    QVERIFY(!none.colour(Qt::red, {}));
}

} // namespace tst_prompt

SERVENTA_TEST_GUILESS_MAIN(tst_prompt, PromptTest)
#include "tst_prompt.moc"
