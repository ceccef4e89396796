// Run with the machine's locale set to C (see CMakeLists.txt): the suite must turn Portuguese
// by itself.
#include "TestMain.h"
#include "platform/locale/Dates.h"
#include "platform/locale/Numbers.h"
#include "shell/PortugueseLocale.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

namespace tst_portuguese {

class PortugueseTest : public QObject {
    Q_OBJECT
  private slots:
    void englishMachineRunsInBrazilianPortuguese();
    void machineLanguage_data();
    void machineLanguage();
};

namespace {

const QLocale brazilian(QLocale::Portuguese, QLocale::Brazil);

// Builds a throwaway button box holding only the given standard button and reads its label, so the
// text reflects whatever translators are installed at the moment of the call.
QString buttonText(QDialogButtonBox::StandardButton which)
{
    QDialogButtonBox box(which);
    return box.button(which)->text();
}

} // namespace

void PortugueseTest::englishMachineRunsInBrazilianPortuguese()
{
    // These checks pin the starting state (a C system locale and Qt's untranslated button labels),
    // so the Portuguese results further down can only come from runInPortuguese.
    QCOMPARE(QLocale::system().language(), QLocale::C);
    QCOMPARE(buttonText(QDialogButtonBox::Cancel), QStringLiteral("Cancel"));

    QVERIFY(shell::runInPortuguese());

    QCOMPARE(QLocale(), brazilian);
    // Brazilian short dates put the day first, then the month, then the four-digit year, separated
    // by slashes.
    QCOMPARE(platform::formatShortDate(QDate(2026, 12, 13)), QStringLiteral("13/12/2026"));
    // In the pattern, the comma and dot are the group and decimal placeholders; under Brazilian
    // rules they print as dot and comma, so 1234.5 becomes "R$ 1.234,50".
    QCOMPARE(platform::formatNumber(1234.5, QStringLiteral("R$ #,###.00")),
             QStringLiteral("R$ 1.234,50"));
    // Qt looks up its standard button labels in the QPlatformTheme context, so this shows Qt's own
    // translations were loaded, not only the program's.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    QCOMPARE(buttonText(QDialogButtonBox::Cancel), QStringLiteral("Cancelar"));
    // The ampersand marks the mnemonic letter and is part of the label text.
    QCOMPARE(buttonText(QDialogButtonBox::Yes), QStringLiteral("&Sim"));
    QCOMPARE(buttonText(QDialogButtonBox::No), QStringLiteral("&Não"));
}

void PortugueseTest::machineLanguage_data()
{
    QTest::addColumn<QLocale>("machine");
    QTest::addColumn<QLocale>("expected");
    // Any non-Portuguese machine, including the C locale, is expected to end in Brazilian
    // Portuguese.
    QTest::newRow("C") << QLocale::c() << brazilian;
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << brazilian;
    QTest::newRow("Spanish") << QLocale(QLocale::Spanish, QLocale::Argentina) << brazilian;
    QTest::newRow("Brazilian") << brazilian << brazilian;
    // A Portuguese machine keeps its own country's rules.
    QTest::newRow("Portugal") << QLocale(QLocale::Portuguese, QLocale::Portugal)
                              << QLocale(QLocale::Portuguese, QLocale::Portugal);
}

// As the machine's own locale is the default until the program changes it.
void PortugueseTest::machineLanguage()
{
    QFETCH(QLocale, machine);
    QFETCH(QLocale, expected);
    QLocale::setDefault(machine);

    // Passing the locale explicitly lets each row act as a different machine without touching the
    // real system locale.
    QVERIFY(shell::runInPortuguese(machine));

    // For the Portugal row, this shows the call kept the default set just above instead of
    // replacing it.
    QCOMPARE(QLocale(), expected);
}

} // namespace tst_portuguese

SERVENTA_TEST_WIDGETS_MAIN(tst_portuguese, PortugueseTest)
#include "tst_portuguese.moc"
