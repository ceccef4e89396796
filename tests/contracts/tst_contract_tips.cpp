#include "contracts/ContractTips.h"
#include "shell/TipCycler.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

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
    tips.click();
    QCOMPARE(SSCommand6.text(), QStringLiteral("0"));
    QCOMPARE(lblcelula.text(), end);
    tips.click();
    QCOMPARE(SSCommand6.text(), QStringLiteral("1"));
    QCOMPARE(lblcelula.text(), intro);
}

QTEST_MAIN(ContractTipsTest)
#include "tst_contract_tips.moc"
