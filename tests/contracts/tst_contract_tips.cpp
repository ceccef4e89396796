/*
 * Drives shell::TipCycler with the contract tips and checks the counter it keeps in a button's
 * text and the hints it writes to a label; the cycler touches the count only through the getter
 * and setter pair and each hint only through the label callback.
 */
#include "TestMain.h"
#include "contracts/ContractTips.h"
#include "shell/TipCycler.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace tst_contract_tips {

class ContractTipsTest : public QObject {
    Q_OBJECT
  private slots:
    void sixteenClicks();
};

void ContractTipsTest::sixteenClicks()
{
    QPushButton SSCommand6(QStringLiteral("0"));
    QLabel lblcelula;
    shell::TipCycler tips(
        {[&] { return SSCommand6.text(); }, [&](const QString& text) { SSCommand6.setText(text); }},
        [&](const QString& text) { lblcelula.setText(text); }, contracts::contractTips(),
        contracts::contractTipsReset);
    const QString intro = QStringLiteral(
        "   Clique sucessivas vezes neste botão para exibir as 12 dicas de operação do Vadrel.   ");
    const QString end = QStringLiteral("   Final das Dicas. Clique novamente para recomeçar.   ");

    // From "0" the first click shows the introduction and sets the counter to 1.
    tips.click();
    QCOMPARE(SSCommand6.text(), QStringLiteral("1"));
    QCOMPARE(lblcelula.text(), intro);
    for (int click = 2; click <= 14; ++click) {
        if (click == 7)
            lblcelula.setText(QStringLiteral("   outro aviso   ")); // another hint in between
        tips.click();
        QCOMPARE(SSCommand6.text(), QString::number(click));
    }
    QCOMPARE(lblcelula.text(), end);
    // Past the end the counter returns to "0" but the label keeps the closing text until the next
    // click restarts with the introduction.
    tips.click();
    QCOMPARE(SSCommand6.text(), QStringLiteral("0"));
    QCOMPARE(lblcelula.text(), end);
    tips.click();
    QCOMPARE(SSCommand6.text(), QStringLiteral("1"));
    QCOMPARE(lblcelula.text(), intro);
}

} // namespace tst_contract_tips

SERVENTA_TEST_WIDGETS_MAIN(tst_contract_tips, ContractTipsTest)
#include "tst_contract_tips.moc"
