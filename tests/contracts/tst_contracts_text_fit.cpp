/*
 * Opens the contracts window with long values stored and checks, one data row per tab, that no
 * text and no box value on that tab's page is cut at the window's default size. The cuts from both
 * checks are joined, so a single failure lists every one of them. On the first tab, the two CNPJ
 * boxes must also hold the fixture's longest CNPJ, so the fit check is made against the widest
 * value.
 */
#include "ContractsWindowFixture.h"
#include "TestMain.h"
#include "TextFit.h"
#include "contracts/ContractsWindow.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace tst_contracts_text_fit {

// Every text of every tab of the contracts window, the values of its boxes included, shows
// whole at the window's own size.
class ContractsTextFitTest : public QObject {
    Q_OBJECT
  private slots:
    void init() { fixture = std::make_unique<ContractsWindowFixture>(); }
    void cleanup()
    {
        // Every queued prompt answer must have been used before the fixture is dropped.
        QCOMPARE(fixture->prompt().pending(), 0);
        fixture.reset();
    }
    void noTextIsCutAtTheDefaultSize_data();
    void noTextIsCutAtTheDefaultSize();

  private:
    std::unique_ptr<ContractsWindowFixture> fixture;
};

void ContractsTextFitTest::noTextIsCutAtTheDefaultSize_data()
{
    QTest::addColumn<int>("tab");
    const QStringList captions = {"Bem-vindo", "Cadastro", "Aditamentos", "Medições", "Textos"};
    // Each data row is named after its tab's caption and carries only the tab index.
    for (int tab = 0; tab < captions.size(); ++tab)
        QTest::addRow("%s", qPrintable(captions[tab])) << tab;
}

void ContractsTextFitTest::noTextIsCutAtTheDefaultSize()
{
    QFETCH(int, tab);
    QVERIFY(fixture->addLongValues());
    QVERIFY(fixture->open());
    auto* tabs = fixture->find<QTabWidget>(QStringLiteral("SSTab1"));
    tabs->setCurrentIndex(tab);
    const QWidget& page = *tabs->currentWidget();
    const QStringList cuts = cutTexts(page) + cutBoxValues(page);
    if (tab == 0) {
        for (const char* cnpjBox : {"Text9", "Text25"})
            QCOMPARE(fixture->find<QLineEdit>(QLatin1String(cnpjBox))->text(),
                     ContractsWindowFixture::longestCnpj);
    }
    QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1String("\n"))));
}

} // namespace tst_contracts_text_fit

SERVENTA_TEST_WIDGETS_MAIN(tst_contracts_text_fit, ContractsTextFitTest)
#include "tst_contracts_text_fit.moc"
