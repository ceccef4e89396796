/*
 * Tests the contract alert rules as plain functions, without any window. checkContractAlerts takes
 * a contract's figures, the firm's settings and today's date, and returns the alerts in order plus
 * a stopped flag. measurementOverValueCheck judges the measurements total on its own.
 * alertSettingsOf and contractFiguresOf build those inputs from database rows, and
 * contractSheetSweep and tabSweep plan which grid rows a sweep visits. The helpers build a firm
 * with one modality switched on and a contract 07/2026 of Construtora Alfa, so every expected text
 * can be written out in full.
 */
#include "TestMain.h"
#include "contracts/ContractAlerts.h"
#include "platform/database/RowValues.h"
#include "shell/Clock.h"

#include <QLocale>
#include <QTest>

namespace tst_contract_alerts {

using contracts::AlertSettings;
using contracts::ContractAlert;
using contracts::ContractAlertCheck;
using contracts::ContractFigures;
using Kind = contracts::ContractAlert::Kind;

namespace {

// Most tests pass this fixed day, so contract dates given as offsets from it yield known day
// counts.
const QDate today(2026, 3, 15);

// The order of the slots in AlertSettings::modalities. readsTheFirmAndContractRows shows the
// firm's Carta Convite, Tomada de Preços and user-defined columns landing at these indices.
enum Modality { CartaConvite, TomadaDePrecos, Concorrencia, DefinidoPeloUsuario };

// The Carta Convite value and addenda texts for the sample contract, used as expected messages by
// several tests.
const QString cartaValue = QStringLiteral(
    "O valor do contrato 07/2026 da empresa Construtora Alfa, supera o limite permitido pela "
    "Lei 8666 para Carta Convite.");
const QString cartaAddenda25 =
    QStringLiteral("O somatório dos aditivos da empresa Construtora Alfa contrato nº 07/2026 "
                   "supera os 25% permitidos pela Lei 8666 para Carta Convite.");

// A firm with the alerts of one modality on, the others off with limits that would fire.
AlertSettings firmWith(int modality, const QVariant& limit, const QVariant& percentage)
{
    // The other modalities get enabled 0 with limit 1 and percentage 1. Any contract of their type
    // would fire if the enabled flag were ignored, so a stray alert exposes that.
    AlertSettings settings;
    for (auto& limits : settings.modalities)
        limits = {0, 1, 1};
    // -1 switches a modality on, the same value a firm row stores for an enabled check.
    settings.modalities[modality] = {-1, limit, percentage};
    // Warning days 0 and the measurement alert on are starting values that some tests overwrite.
    settings.warningDays = 0;
    settings.measurementAlert = -1;
    return settings;
}

ContractFigures contract(const QString& type, const QVariant& value, const QVariantList& addenda)
{
    // Date, term and addenda days are not set here. modalityAlerts relies on the empty date to
    // keep due-date alerts out.
    ContractFigures figures;
    figures.number = QStringLiteral("07/2026");
    figures.company = QStringLiteral("Construtora Alfa");
    figures.type = type;
    figures.value = value;
    figures.addendaValues = addenda;
    return figures;
}

ContractFigures dueContract(const QVariant& date, const QVariant& term,
                            const QVariantList& addendaDays)
{
    // The type matches no modality name and the value is small, so only due-date alerts can come
    // from this contract.
    ContractFigures figures = contract(QStringLiteral("Outros (descrever)"), 1000, {});
    figures.date = date;
    figures.term = term;
    figures.addendaDays = addendaDays;
    return figures;
}

// Collects the alerts' message texts in the order the check raised them, so comparisons also check
// order.
QStringList messagesOf(const ContractAlertCheck& check)
{
    QStringList messages;
    for (const ContractAlert& alert : check.alerts)
        messages.append(alert.message);
    return messages;
}

// Collects the banner texts in the same order. Modality alerts contribute empty strings.
QStringList bannersOf(const ContractAlertCheck& check)
{
    QStringList banners;
    for (const ContractAlert& alert : check.alerts)
        banners.append(alert.banner);
    return banners;
}

} // namespace

// Each data-driven slot has a _data slot that adds one named row per case, and QFETCH reads that
// row into locals.
class ContractAlertsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void modalityAlerts_data();
    void modalityAlerts();
    void modalityAlertsAreBoxesWithoutTitleOrIcon();
    void dueDates_data();
    void dueDates();
    void addendumAlertsOnlyForContractsWithAddenda_data();
    void addendumAlertsOnlyForContractsWithAddenda();
    void contractWithoutNumberGetsNoAlert();
    void unreadableValueEndsTheChecks_data();
    void unreadableValueEndsTheChecks();
    void measurementOverValue_data();
    void measurementOverValue();
    void readsTheFirmAndContractRows();
    void contractSheetSweep_data();
    void contractSheetSweep();
    void tabSweeps_data();
    void tabSweeps();
};

void ContractAlertsTest::initTestCase()
{
    // Numbers in the texts are plain digits whatever the locale groups them with.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

void ContractAlertsTest::modalityAlerts_data()
{
    QTest::addColumn<int>("modality");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariantList>("addenda");
    QTest::addColumn<QVariant>("limit");
    QTest::addColumn<QVariant>("percentage");
    QTest::addColumn<QStringList>("messages");

    const QString carta = QStringLiteral("Carta Convite");
    // Comparisons are strict: a value equal to the limit raises nothing, and neither does one
    // under it.
    QTest::newRow("value at the limit")
        << int(CartaConvite) << carta << QVariant(80000) << QVariantList{} << QVariant(80000)
        << QVariant(25) << QStringList{};
    QTest::newRow("value just under the limit")
        << int(CartaConvite) << carta << QVariant(79999.99) << QVariantList{} << QVariant(80000)
        << QVariant(25) << QStringList{};
    QTest::newRow("value a whole unit over the limit")
        << int(CartaConvite) << carta << QVariant(80001) << QVariantList{} << QVariant(80000)
        << QVariant(25) << QStringList{cartaValue};
    // Value and limit are rounded to whole units, half to even, before the comparison. 80000.50
    // becomes 80000 and stays at the limit, while 80001.50 becomes 80002 and passes 80001.
    QTest::newRow(".50 rounds to the even whole below: no alert")
        << int(CartaConvite) << carta << QVariant(80000.50) << QVariantList{} << QVariant(80000)
        << QVariant(25) << QStringList{};
    QTest::newRow(".50 rounds to the even whole above: alert")
        << int(CartaConvite) << carta << QVariant(80001.50) << QVariantList{} << QVariant(80001)
        << QVariant(25) << QStringList{cartaValue};
    QTest::newRow(".60 rounds up: alert")
        << int(CartaConvite) << carta << QVariant(80000.60) << QVariantList{} << QVariant(80000)
        << QVariant(25) << QStringList{cartaValue};
    QTest::newRow("a limit of .50 above a whole rounds to even")
        << int(CartaConvite) << carta << QVariant(80001) << QVariantList{} << QVariant(80000.50)
        << QVariant(25) << QStringList{cartaValue};
    // The addenda alert fires when the addenda total, rounded the same way, passes value times
    // percentage over 100. For 25% of 100000, which is 25000, the totals 25000.40 and 25000.50
    // round to 25000 and stay, while 25000.60 rounds to 25001.
    QTest::newRow("addenda .40 over the percentage round to it: no alert")
        << int(CartaConvite) << carta << QVariant(100000) << QVariantList{25000.40}
        << QVariant(200000) << QVariant(25) << QStringList{};
    QTest::newRow("addenda .60 over the percentage: alert")
        << int(CartaConvite) << carta << QVariant(100000) << QVariantList{25000.60}
        << QVariant(200000) << QVariant(25) << QStringList{cartaAddenda25};
    QTest::newRow("addenda .50 over the percentage round to even: no alert")
        << int(CartaConvite) << carta << QVariant(100000) << QVariantList{25000.50}
        << QVariant(200000) << QVariant(25) << QStringList{};
    // The amounts are summed first: 12500.30 twice is 25000.60, which rounds to 25001 and fires.
    // Rounding each addendum first would give 25000 and no alert.
    QTest::newRow("addenda summed exactly before rounding")
        << int(CartaConvite) << carta << QVariant(100000) << QVariantList{12500.30, 12500.30, 0}
        << QVariant(200000) << QVariant(25) << QStringList{cartaAddenda25};
    // When both fire, the value alert comes first: 100000 passes 80000, and 30000 passes 25% of
    // 100000.
    QTest::newRow("value and addenda both over: value first")
        << int(CartaConvite) << carta << QVariant(100000) << QVariantList{30000} << QVariant(80000)
        << QVariant(25) << QStringList{cartaValue, cartaAddenda25};
    // Percentage 0 or empty disables only the addenda check. Limit 0 disables the value and
    // addenda checks together, even with addenda nine times the value.
    QTest::newRow("percentage 0 never raises the addenda alert")
        << int(CartaConvite) << carta << QVariant(100000) << QVariantList{900000}
        << QVariant(200000) << QVariant(0) << QStringList{};
    QTest::newRow("empty percentage is no limit")
        << int(CartaConvite) << carta << QVariant(100000) << QVariantList{900000}
        << QVariant(200000) << QVariant() << QStringList{};
    QTest::newRow("limit 0 turns the whole modality off")
        << int(CartaConvite) << carta << QVariant(100000) << QVariantList{900000} << QVariant(0)
        << QVariant(25) << QStringList{};
    // The type must equal the modality's name exactly, case included. A type outside the four
    // modalities gets no modality alert.
    QTest::newRow("type in other case is not the modality")
        << int(CartaConvite) << QStringLiteral("carta convite") << QVariant(100000)
        << QVariantList{900000} << QVariant(80000) << QVariant(25) << QStringList{};
    QTest::newRow("type of a modality without limits")
        << int(CartaConvite) << QStringLiteral("Convênios") << QVariant(100000)
        << QVariantList{900000} << QVariant(80000) << QVariant(25) << QStringList{};
    // The percentage is rounded half to even before use, so 2.5 becomes 2, both in the text and in
    // the check. 2% of 1000 is 20, which the addendum of 25 passes; 2.5% would give 25 and no
    // alert.
    QTest::newRow("percentage rounds half to even in the text")
        << int(CartaConvite) << carta << QVariant(1000) << QVariantList{25} << QVariant(80000)
        << QVariant(2.5)
        << QStringList{QStringLiteral(
               "O somatório dos aditivos da empresa Construtora Alfa contrato nº 07/2026 supera "
               "os 2% permitidos pela Lei 8666 para Carta Convite.")};
    // 900000000000 times 50 does not fit in 32 bits. Half of the value is 450000000000, and the
    // addenda pass it by one, so the product must be computed wide for this row to fire.
    QTest::newRow("value times percentage past 32 bits")
        << int(CartaConvite) << carta << QVariant(900000000000.0) << QVariantList{450000000001.0}
        << QVariant(1000000000000.0) << QVariant(50)
        << QStringList{QStringLiteral(
               "O somatório dos aditivos da empresa Construtora Alfa contrato nº 07/2026 supera "
               "os 50% permitidos pela Lei 8666 para Carta Convite.")};
    // The other modalities word the addenda alert in the plural, "Os aditivos ... superam", where
    // Carta Convite says "O somatório ... supera".
    QTest::newRow("Tomada de Preços")
        << int(TomadaDePrecos) << QStringLiteral("Tomada de Preços") << QVariant(700000)
        << QVariantList{200000} << QVariant(650000) << QVariant(25)
        << QStringList{QStringLiteral("O valor do contrato 07/2026 da empresa Construtora Alfa, "
                                      "supera o limite permitido pela Lei 8666 para Tomada de "
                                      "Preços."),
                       QStringLiteral("Os aditivos da empresa Construtora Alfa contrato nº "
                                      "07/2026 superam os 25% permitidos pela Lei 8666 para "
                                      "Tomada de Preços.")};
    QTest::newRow("Concorrência Pública")
        << int(Concorrencia) << QStringLiteral("Concorrência Pública") << QVariant(2000000)
        << QVariantList{600000} << QVariant(1500000) << QVariant(25)
        << QStringList{QStringLiteral("O valor do contrato 07/2026 da empresa Construtora Alfa, "
                                      "supera o limite permitido pela Lei 8666 para Concorrência "
                                      "Pública."),
                       QStringLiteral("Os aditivos da empresa Construtora Alfa contrato nº "
                                      "07/2026 superam os 25% permitidos pela Lei 8666 para "
                                      "Concorrência Pública.")};
    // The user-defined modality leaves out the reference to the law in both texts.
    QTest::newRow("Definido pelo Usuário")
        << int(DefinidoPeloUsuario) << QStringLiteral("Definido pelo Usuário") << QVariant(5000)
        << QVariantList{600} << QVariant(4000) << QVariant(10)
        << QStringList{QStringLiteral("O valor do contrato 07/2026 da empresa Construtora Alfa, "
                                      "supera o limite Definido pelo Usuário."),
                       QStringLiteral("Os aditivos da empresa Construtora Alfa contrato nº "
                                      "07/2026 superam os 10% Definido pelo Usuário.")};
}

void ContractAlertsTest::modalityAlerts()
{
    QFETCH(int, modality);
    QFETCH(QString, type);
    QFETCH(QVariant, value);
    QFETCH(QVariantList, addenda);
    QFETCH(QVariant, limit);
    QFETCH(QVariant, percentage);
    QFETCH(QStringList, messages);
    // No date: the due-date alerts stay out of the way.
    const ContractAlertCheck check = contracts::checkContractAlerts(
        contract(type, value, addenda), firmWith(modality, limit, percentage), today);
    QCOMPARE(messagesOf(check), messages);
    // stopped stays false in every row here, since all of these figures can be read.
    QVERIFY(!check.stopped);
}

void ContractAlertsTest::modalityAlertsAreBoxesWithoutTitleOrIcon()
{
    const ContractAlertCheck check =
        contracts::checkContractAlerts(contract(QStringLiteral("Carta Convite"), 100000, {30000}),
                                       firmWith(CartaConvite, 80000, 25), today);
    // The kinds arrive in the same order as the messages: value first, then addenda.
    QCOMPARE(check.alerts.size(), 2);
    QCOMPARE(check.alerts[0].kind, Kind::ValueOverLimit);
    QCOMPARE(check.alerts[1].kind, Kind::AddendaOverPercentage);
    for (const ContractAlert& alert : check.alerts) {
        // Modality alerts carry a message only, with no banner, title or icon. Due-date alerts
        // carry a banner as well.
        QVERIFY(alert.banner.isEmpty());
        QVERIFY(alert.title.isEmpty());
        QCOMPARE(alert.icon, platform::PromptIcon::None);
    }
}

void ContractAlertsTest::dueDates_data()
{
    QTest::addColumn<QVariant>("date");
    QTest::addColumn<QVariant>("term");
    QTest::addColumn<QVariantList>("addendaDays");
    QTest::addColumn<QVariant>("warningDays");
    QTest::addColumn<QStringList>("banners");
    QTest::addColumn<QStringList>("messages");

    // Today is 2026-03-15. A contract dated 10 days ago with a term of 30 days ends 20 days ahead.
    const QString dueIn20 = QStringLiteral(
        "Faltam 20 dias para a conclusão do contrato 07/2026 com a empresa Construtora Alfa");
    const QString overdue10 =
        QStringLiteral("O Contrato 07/2026 com a empresa Construtora Alfa venceu há 10 dias");
    const QString addendumOverdue10 = QStringLiteral(
        "O Aditivo ao contrato 07/2026 com a empresa Construtora Alfa venceu há 10 dias");
    const QString addendumRunning5 =
        QStringLiteral("Faltam 5 dias para a conclusão do aditivo ao contrato 07/2026 com a "
                       "empresa Construtora Alfa");
    // Due-date banners are the message with three spaces before it and a full stop plus three
    // spaces after it.
    const auto framed = [](const QString& message) {
        return QStringLiteral("   ") + message + QStringLiteral(".   ");
    };

    // The warning window includes its edge: 20 days left with 20 warning days alerts, and with 19
    // it does not.
    QTest::newRow("due soon, inside the warning days")
        << QVariant(today.addDays(-10)) << QVariant(30) << QVariantList{} << QVariant(20)
        << QStringList{framed(dueIn20)} << QStringList{dueIn20};
    // A date stored as ISO text is read like a QDate: 2026-03-05 is 10 days before today.
    QTest::newRow("due soon as stored text")
        << QVariant(QStringLiteral("2026-03-05")) << QVariant(30) << QVariantList{} << QVariant(20)
        << QStringList{framed(dueIn20)} << QStringList{dueIn20};
    QTest::newRow("one day past the warning days")
        << QVariant(today.addDays(-10)) << QVariant(30) << QVariantList{} << QVariant(19)
        << QStringList{} << QStringList{};
    // Empty warning days act as 0. A contract dated 30 days ago with a term of 30 ends today and
    // is announced with 0 days left, while one ending tomorrow is not.
    QTest::newRow("due today with no warning days")
        << QVariant(today.addDays(-30)) << QVariant(30) << QVariantList{} << QVariant()
        << QStringList{QStringLiteral("   Faltam 0 dias para a conclusão do contrato 07/2026 com "
                                      "a empresa Construtora Alfa.   ")}
        << QStringList{QStringLiteral("Faltam 0 dias para a conclusão do contrato 07/2026 com a "
                                      "empresa Construtora Alfa")};
    QTest::newRow("due tomorrow with no warning days")
        << QVariant(today.addDays(-29)) << QVariant(30) << QVariantList{} << QVariant()
        << QStringList{} << QStringList{};
    // An empty term counts as 0, so the contract ends on its own date, 3 days ahead, which is
    // inside 3 warning days.
    QTest::newRow("empty term counts as 0: due in 3 days")
        << QVariant(today.addDays(3)) << QVariant() << QVariantList{} << QVariant(3)
        << QStringList{QStringLiteral("   Faltam 3 dias para a conclusão do contrato 07/2026 com "
                                      "a empresa Construtora Alfa.   ")}
        << QStringList{QStringLiteral("Faltam 3 dias para a conclusão do contrato 07/2026 com a "
                                      "empresa Construtora Alfa")};
    // Dated 40 days ago with a term of 30, the contract ended 10 days ago. The overdue alert comes
    // whatever the warning days are.
    QTest::newRow("overdue without addenda")
        << QVariant(today.addDays(-40)) << QVariant(30) << QVariantList{} << QVariant(20)
        << QStringList{framed(overdue10)} << QStringList{overdue10};
    // An addendum alert appears as soon as addendum days are listed, even if they sum to 0. The
    // addendum then ends with the contract and is 10 days overdue as well.
    QTest::newRow("overdue with addendum days of 0")
        << QVariant(today.addDays(-40)) << QVariant(30) << QVariantList{0, 0} << QVariant(20)
        << QStringList{framed(overdue10), framed(addendumOverdue10)}
        << QStringList{overdue10, addendumOverdue10};
    // 10 plus 5 addendum days move the end from 10 days ago to 5 days ahead. This running addendum
    // is announced even with warning days 0.
    QTest::newRow("overdue, addenda run 5 days more whatever the warning days")
        << QVariant(today.addDays(-40)) << QVariant(30) << QVariantList{10, 5} << QVariant(0)
        << QStringList{framed(overdue10), framed(addendumRunning5)}
        << QStringList{overdue10, addendumRunning5};
    // 10 addendum days end exactly today, and that case raises no addendum alert, neither overdue
    // nor running.
    QTest::newRow("overdue, addenda end today")
        << QVariant(today.addDays(-40)) << QVariant(30) << QVariantList{10} << QVariant(20)
        << QStringList{framed(overdue10)} << QStringList{overdue10};
    // 3 addendum days end the addendum 7 days ago.
    QTest::newRow("overdue, addenda short of today")
        << QVariant(today.addDays(-40)) << QVariant(30) << QVariantList{3} << QVariant(20)
        << QStringList{framed(overdue10),
                       framed(QStringLiteral("O Aditivo ao contrato 07/2026 com a empresa "
                                             "Construtora Alfa venceu há 7 dias"))}
        << QStringList{overdue10, QStringLiteral("O Aditivo ao contrato 07/2026 com a empresa "
                                                 "Construtora Alfa venceu há 7 dias")};
    // No date, whether null or empty text, means no due-date check, even with 1000 warning days.
    QTest::newRow("empty date raises no due-date alert")
        << QVariant() << QVariant(30) << QVariantList{} << QVariant(1000) << QStringList{}
        << QStringList{};
    QTest::newRow("empty date text raises no due-date alert")
        << QVariant(QString()) << QVariant(30) << QVariantList{} << QVariant(1000) << QStringList{}
        << QStringList{};
}

void ContractAlertsTest::dueDates()
{
    QFETCH(QVariant, date);
    QFETCH(QVariant, term);
    QFETCH(QVariantList, addendaDays);
    QFETCH(QVariant, warningDays);
    QFETCH(QStringList, banners);
    QFETCH(QStringList, messages);
    // Carta Convite stays on with a high limit, which this contract's type and value of 1000 never
    // reach, so only due-date alerts are expected.
    AlertSettings settings = firmWith(CartaConvite, 80000, 25);
    settings.warningDays = warningDays;
    const ContractAlertCheck check =
        contracts::checkContractAlerts(dueContract(date, term, addendaDays), settings, today);
    QCOMPARE(bannersOf(check), banners);
    QCOMPARE(messagesOf(check), messages);
    QVERIFY(!check.stopped);
    for (const ContractAlert& alert : check.alerts) {
        QVERIFY(alert.title.isEmpty());
        QCOMPARE(alert.icon, platform::PromptIcon::None);
    }
}

void ContractAlertsTest::addendumAlertsOnlyForContractsWithAddenda_data()
{
    QTest::addColumn<QVariantList>("addendaDays");
    QTest::addColumn<QStringList>("messages");

    // Contract 045/2026, dated 139 days before today with a term of 30: overdue by 109 days.
    const QString overdue =
        QStringLiteral("O Contrato 045/2026 com a empresa Construtora Beta venceu há 109 dias");
    const auto addendumOverdue = [](int days) {
        return QStringLiteral("O Aditivo ao contrato 045/2026 com a empresa Construtora Beta "
                              "venceu há %1 dias")
            .arg(days);
    };
    QTest::newRow("no addenda") << QVariantList{} << QStringList{overdue};
    // Addendum days are summed: 30 and 50 give 80, leaving the addendum 109 minus 80 days overdue.
    QTest::newRow("addenda with days short of today")
        << QVariantList{30, 50} << QStringList{overdue, addendumOverdue(109 - 80)};
    // 100 plus 20 days reach 11 days past today, which is announced as running.
    QTest::newRow("addenda with days past today")
        << QVariantList{100, 20}
        << QStringList{overdue, QStringLiteral("Faltam %1 dias para a conclusão do aditivo ao "
                                               "contrato 045/2026 com a empresa Construtora Beta")
                                    .arg(120 - 109)};
    // 109 days end exactly today, which, as in dueDates, raises no addendum alert.
    QTest::newRow("addenda with days ending today") << QVariantList{109} << QStringList{overdue};
    QTest::newRow("one addendum without days")
        << QVariantList{0} << QStringList{overdue, addendumOverdue(109)};
    QTest::newRow("addenda without days")
        << QVariantList{0, 0} << QStringList{overdue, addendumOverdue(109)};
}

// Whatever today is, an overdue contract tells of an addendum only when it has one.
void ContractAlertsTest::addendumAlertsOnlyForContractsWithAddenda()
{
    QFETCH(QVariantList, addendaDays);
    QFETCH(QStringList, messages);
    // Takes today from a default shell Clock and passes the same day to the check, so the counts
    // relative to it hold on any run.
    const QDate clockToday = shell::Clock().today();
    ContractFigures figures = dueContract(clockToday.addDays(-139), 30, addendaDays);
    figures.number = QStringLiteral("045/2026");
    figures.company = QStringLiteral("Construtora Beta");
    AlertSettings settings = firmWith(CartaConvite, 80000, 25);
    settings.warningDays = 30;
    const ContractAlertCheck check = contracts::checkContractAlerts(figures, settings, clockToday);
    QCOMPARE(messagesOf(check), messages);
    QVERIFY(!check.stopped);
}

void ContractAlertsTest::contractWithoutNumberGetsNoAlert()
{
    ContractFigures figures = contract(QStringLiteral("Carta Convite"), 100000, {30000});
    figures.date = today.addDays(-400);
    // Clearing the number silences every alert, even with the value over the limit, addenda over
    // the percentage and a date 400 days old.
    figures.number.clear();
    const ContractAlertCheck check =
        contracts::checkContractAlerts(figures, firmWith(CartaConvite, 80000, 25), today);
    QVERIFY(check.alerts.isEmpty());
    QVERIFY(!check.stopped);
}

void ContractAlertsTest::unreadableValueEndsTheChecks_data()
{
    QTest::addColumn<QVariant>("limit");
    QTest::addColumn<QVariantList>("addenda");
    QTest::addColumn<QVariantList>("addendaDays");
    QTest::addColumn<QVariant>("date");
    QTest::addColumn<QVariant>("term");
    QTest::addColumn<QStringList>("messages");

    const QVariant overdue(today.addDays(-40));
    // Each row has one figure that cannot be read. The check then stops, keeping only the alerts
    // it raised before. An unreadable limit or an empty addendum amount loses everything.
    // Unreadable addendum days, an impossible date or a fractional term keep the value alert
    // raised before them.
    QTest::newRow("limit that is not a number")
        << QVariant(QStringLiteral("muito")) << QVariantList{} << QVariantList{} << overdue
        << QVariant(30) << QStringList{};
    QTest::newRow("addendum amount left empty")
        << QVariant(80000) << QVariantList{100, QVariant()} << QVariantList{} << overdue
        << QVariant(30) << QStringList{};
    QTest::newRow("addendum days that are not a number: the value alert stays")
        << QVariant(80000) << QVariantList{} << QVariantList{QStringLiteral("dez")} << overdue
        << QVariant(30) << QStringList{cartaValue};
    QTest::newRow("date that is not a date: the value alert stays")
        << QVariant(80000) << QVariantList{} << QVariantList{}
        << QVariant(QStringLiteral("2026-02-31")) << QVariant(30) << QStringList{cartaValue};
    QTest::newRow("term that is not whole: the value alert stays")
        << QVariant(80000) << QVariantList{} << QVariantList{} << overdue << QVariant(30.5)
        << QStringList{cartaValue};
}

void ContractAlertsTest::unreadableValueEndsTheChecks()
{
    QFETCH(QVariant, limit);
    QFETCH(QVariantList, addenda);
    QFETCH(QVariantList, addendaDays);
    QFETCH(QVariant, date);
    QFETCH(QVariant, term);
    QFETCH(QStringList, messages);
    ContractFigures figures = contract(QStringLiteral("Carta Convite"), 90000, addenda);
    figures.addendaDays = addendaDays;
    figures.date = date;
    figures.term = term;
    const ContractAlertCheck check =
        contracts::checkContractAlerts(figures, firmWith(CartaConvite, limit, 25), today);
    QCOMPARE(messagesOf(check), messages);
    // Unlike every other alert test, stopped must be true here.
    QVERIFY(check.stopped);
}

void ContractAlertsTest::measurementOverValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariantList>("measurements");
    QTest::addColumn<QVariant>("alertOn");
    QTest::addColumn<bool>("raised");

    // The measurements are summed, rounded half to even, and must strictly pass the contract
    // value: 100000.40 and 100000.50 both round to 100000, and 100000.60 rounds to 100001.
    QTest::newRow(".40 over rounds back to the value")
        << QVariant(100000) << QVariantList{100000.40} << QVariant(-1) << false;
    QTest::newRow(".50 over rounds to the even value")
        << QVariant(100000) << QVariantList{100000.50} << QVariant(-1) << false;
    QTest::newRow(".60 over raises it")
        << QVariant(100000) << QVariantList{100000.60} << QVariant(-1) << true;
    // 50000.30 twice is 100000.60 before rounding, giving 100001, which passes.
    QTest::newRow("summed exactly before rounding")
        << QVariant(100000) << QVariantList{50000.30, 50000.30} << QVariant(-1) << true;
    // The total rounds to 100001 and passes 100000.40, while 100000.45 rounds to 100000, which
    // does not.
    QTest::newRow("whole total against a value with cents")
        << QVariant(100000.40) << QVariantList{100000.70} << QVariant(-1) << true;
    QTest::newRow("whole total not above a value with cents")
        << QVariant(100000.40) << QVariantList{100000.45} << QVariant(-1) << false;
    // measurementAlert 0 turns this check off. An empty measurement among the others, or a
    // contract without a value, also yields no alert rather than a stop.
    QTest::newRow("alert off") << QVariant(100000) << QVariantList{900000} << QVariant(0) << false;
    QTest::newRow("no measurements") << QVariant(100000) << QVariantList{} << QVariant(-1) << false;
    QTest::newRow("measurement left empty")
        << QVariant(100000) << QVariantList{900000, QVariant()} << QVariant(-1) << false;
    QTest::newRow("contract without a value")
        << QVariant() << QVariantList{900000} << QVariant(-1) << false;
}

void ContractAlertsTest::measurementOverValue()
{
    QFETCH(QVariant, value);
    QFETCH(QVariantList, measurements);
    QFETCH(QVariant, alertOn);
    QFETCH(bool, raised);
    AlertSettings settings = firmWith(CartaConvite, 80000, 25);
    settings.measurementAlert = alertOn;
    const std::optional<ContractAlert> alert = contracts::measurementOverValueCheck(
        QStringLiteral("Construtora Alfa"), QStringLiteral("07/2026"), value, measurements,
        settings);
    // The result is an optional alert instead of a list, so a case that raises nothing is an empty
    // optional.
    QCOMPARE(alert.has_value(), raised);
    if (!alert)
        return;
    QCOMPARE(alert->kind, Kind::MeasurementsOverValue);
    QCOMPARE(alert->message, QStringLiteral("As medições da Empresa Construtora Alfa, Contrato nº "
                                            "07/2026 ultrapassaram o  valor do contrato."));
    // Like the modality alerts, this one carries neither banner, title nor icon.
    QVERIFY(alert->banner.isEmpty());
    QVERIFY(alert->title.isEmpty());
    QCOMPARE(alert->icon, platform::PromptIcon::None);
}

void ContractAlertsTest::readsTheFirmAndContractRows()
{
    // cc becomes Carta Convite's enabled flag, tomada the Tomada de Preços limit and l4 the
    // user-defined percentage. dd gives the warning days and checkmed the measurement alert.
    const platform::db::RowValues firm(
        {"nome", "cc", "cconvite", "l1", "tm", "tomada", "l2", "cp", "concorre", "l3", "check4",
         "limite4", "l4", "pz", "dd", "checkmed"},
        {"Nossa Firma", -1, 80000, 25, 0, 650000, 25, 0, 1500000, 25, -1, 4000, 10, -1, 20, -1});
    const AlertSettings settings = contracts::alertSettingsOf(firm);
    QCOMPARE(settings.modalities[CartaConvite].enabled, QVariant(-1));
    QCOMPARE(settings.modalities[TomadaDePrecos].limit, QVariant(650000));
    QCOMPARE(settings.modalities[DefinidoPeloUsuario].percentage, QVariant(10));
    QCOMPARE(settings.warningDays, QVariant(20));
    QCOMPARE(settings.measurementAlert, QVariant(-1));

    // Dated 2026-02-03 with a term of 30, the contract ended on 2026-03-05, 10 days before today.
    // 90000 passes the Carta Convite limit of 80000.
    const platform::db::RowValues row(
        {"empresa", "tipo", "nrcontr", "data", "valor", "prazo"},
        {"Construtora Alfa", "Carta Convite", "07/2026", "2026-02-03", 90000, 30});
    ContractFigures figures = contracts::contractFiguresOf(row);
    // The row holds no addendum days, so one entry of 0 is added here to draw the addendum alert,
    // which follows the contract's and is also 10 days overdue.
    figures.addendaDays = {0};
    const ContractAlertCheck check = contracts::checkContractAlerts(figures, settings, today);
    QCOMPARE(messagesOf(check),
             (QStringList{cartaValue,
                          QStringLiteral("O Contrato 07/2026 com a empresa Construtora "
                                         "Alfa venceu há 10 dias"),
                          QStringLiteral("O Aditivo ao contrato 07/2026 com a empresa Construtora "
                                         "Alfa venceu há 10 dias")}));
}

void ContractAlertsTest::contractSheetSweep_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<QList<int>>("moves");

    const QString alfa = QStringLiteral("Construtora Alfa");
    // A contract sheet sweep checks the current row first and then visits every row from 0,
    // whatever the current row is. Past the last row (-1) it makes no moves but still checks and
    // completes.
    QTest::newRow("every row from the first")
        << alfa << 5 << 2 << true << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("two rows") << alfa << 2 << 1 << true << QList<int>{0, 1};
    QTest::newRow("past the last row: checks and completes without moving")
        << alfa << 3 << -1 << true << QList<int>{};
    // The template's sample company, matched case-sensitively, and a sheet of one row both give an
    // empty plan with no completion.
    QTest::newRow("sample company of the template: nothing at all")
        << QStringLiteral("Meu fornecedor") << 5 << 0 << false << QList<int>{};
    QTest::newRow("sample company in other case sweeps")
        << QStringLiteral("meu fornecedor") << 2 << 0 << true << QList<int>{0, 1};
    QTest::newRow("one row: nothing at all") << alfa << 1 << 0 << false << QList<int>{};
}

void ContractAlertsTest::contractSheetSweep()
{
    QFETCH(QString, company);
    QFETCH(int, rowCount);
    QFETCH(int, currentRow);
    QFETCH(bool, runs);
    QFETCH(QList<int>, moves);
    const contracts::SweepPlan plan = contracts::contractSheetSweep(company, rowCount, currentRow);
    // Contract sheet sweeps never show all rows first.
    QVERIFY(!plan.showAllFirst);
    QCOMPARE(plan.checkCurrentFirst, runs);
    QCOMPARE(plan.moves, moves);
    QCOMPARE(plan.completion.has_value(), runs);
    if (!runs)
        return;
    // The completion uses the same banner padding as the due-date alerts.
    QCOMPARE(plan.completion->banner, QStringLiteral("   Varredura dos contratos concluída.   "));
    QCOMPARE(plan.completion->message, QStringLiteral("Varredura dos contratos concluída."));
    QVERIFY(plan.completion->title.isEmpty());
    QCOMPARE(plan.completion->icon, platform::PromptIcon::None);
}

void ContractAlertsTest::tabSweeps_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("listedRows");
    QTest::addColumn<int>("allRows");
    QTest::addColumn<bool>("showAll");
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<QString>("banner");
    QTest::addColumn<QString>("message");

    const QString measurementsBanner = QStringLiteral("   Varredura das Medições concluída.   ");
    const QString measurements = QStringLiteral("Varredura das Medições concluída.");
    const QString addendaBanner = QStringLiteral("   Varredura dos Aditivos concluída.   ");
    const QString addenda = QStringLiteral("Varredura dos Aditivos concluída.");
    const int onMeasurements = int(contracts::SweptTab::Measurements);
    const int onAddenda = int(contracts::SweptTab::Addenda);
    // A tab sweep shows every contract first and then moves over allRows, but only when more than
    // one row is listed. With one row or none it only completes.
    QTest::newRow("measurements: every contract after showing all")
        << onMeasurements << 2 << 4 << true << QList<int>{0, 1, 2, 3} << measurementsBanner
        << measurements;
    QTest::newRow("measurements: one contract listed only completes")
        << onMeasurements << 1 << 4 << false << QList<int>{} << measurementsBanner << measurements;
    QTest::newRow("addenda: every contract after showing all")
        << onAddenda << 3 << 3 << true << QList<int>{0, 1, 2} << addendaBanner << addenda;
    QTest::newRow("addenda: empty list only completes")
        << onAddenda << 0 << 3 << false << QList<int>{} << addendaBanner << addenda;
}

void ContractAlertsTest::tabSweeps()
{
    QFETCH(int, tab);
    QFETCH(int, listedRows);
    QFETCH(int, allRows);
    QFETCH(bool, showAll);
    QFETCH(QList<int>, moves);
    QFETCH(QString, banner);
    QFETCH(QString, message);
    const contracts::SweepPlan plan =
        contracts::tabSweep(contracts::SweptTab(tab), listedRows, allRows);
    QCOMPARE(plan.showAllFirst, showAll);
    // Tab sweeps never check the current row first, and each row here expects a completion.
    QVERIFY(!plan.checkCurrentFirst);
    QCOMPARE(plan.moves, moves);
    QVERIFY(plan.completion.has_value());
    QCOMPARE(plan.completion->banner, banner);
    QCOMPARE(plan.completion->message, message);
}

} // namespace tst_contract_alerts

// Runs the class without creating a Qt application object.
SERVENTA_TEST_APPLESS_MAIN(tst_contract_alerts, ContractAlertsTest)
#include "tst_contract_alerts.moc"
