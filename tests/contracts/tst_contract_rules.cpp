/*
 * Tests the contract-row rules on their own, with no window or file. checkCompanyAndNumber judges
 * a company name and a contract number and returns a RowCheck: its warnings come in a fixed order,
 * and numberStartsWell says whether the number's first character is allowed. applyContractRowRules
 * runs the same rules on a RowValues row after writing the placeholder "lançar..." into an empty
 * or missing company or number, and leaves the other fields alone. startsWithForbiddenCharacter is
 * checked against a 30-character set, one data row per character.
 */
#include "TestMain.h"
#include "contracts/ContractSheetRules.h"
#include "platform/database/RowValues.h"

#include <QTest>

namespace tst_contract_rules {

using contracts::RowWarning;
using platform::PromptIcon;

namespace {

// Every warning after the trailing-blank one carries this prompt title, as
// warningsCarryTheirBannerTitleAndIcon checks.
const QString title = QStringLiteral(" Quintara: Serventa");
// The expected message texts are compared exactly, and as whole lists, so both their wording and
// their order count.
const QString trailingBlank =
    QStringLiteral("Há um espaço indesejável após o nome da empresa. Corrija seu lançamento.");
const QString quoteOutside = QStringLiteral("As aspas só são permitidas no campo Empresa se "
                                            "inseridas entre parênteses. Corrija seu lançamento.");
const QString quote =
    QStringLiteral("As aspas não são permitidas no campo Empresa. Corrija seu lançamento.");
const QString apostropheNumber = QStringLiteral(
    "O apóstrofo (') não é permitido no campo NR do Contrato. Corrija seu lançamento.");
const QString apostropheCompany =
    QStringLiteral("O apóstrofo (') não é permitido no campo Empresa. Corrija seu lançamento.");
const QString companyFirst = QStringLiteral(
    "Os nomes das Empresas devem iniciar com caractere alfabético. Corrija seu lançamento.");
const QString numberFirst = QStringLiteral(
    "O campo NR Contrato deve iniciar com caractere alfabético. Corrija seu lançamento.");

} // namespace

class ContractRulesTest : public QObject {
    Q_OBJECT
  private slots:
    void rowWarningsInTheirOrder_data();
    void rowWarningsInTheirOrder();
    void warningsCarryTheirBannerTitleAndIcon();
    void rowRulesFillPlaceholdersAndCheckTheValuesAsRead_data();
    void rowRulesFillPlaceholdersAndCheckTheValuesAsRead();
    void forbiddenFirstCharacters_data();
    void forbiddenFirstCharacters();
};

// The order the rows pin down is trailing blank, quote outside parentheses, quote, apostrophe in
// the number, apostrophe in the company, bad first company character, bad first number character.
void ContractRulesTest::rowWarningsInTheirOrder_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("messages");
    // numberStartsWell is false only in rows whose number begins with a forbidden character, such
    // as ".5" and "/1'".
    QTest::addColumn<bool>("numberStartsWell");
    QTest::newRow("clean row") << "Alfa Ltda"
                               << "C-1" << QStringList{} << true;
    QTest::newRow("trailing blank") << "Alfa "
                                    << "C-1" << QStringList{trailingBlank} << true;
    QTest::newRow("hyphen first") << "-Alfa"
                                  << "C-1" << QStringList{companyFirst} << true;
    // A digit, a hash or an accented letter is not in the forbidden set (see
    // forbiddenFirstCharacters_data), so none of these raises a first-character warning.
    QTest::newRow("digit, hash and accent first pass") << "3M #1"
                                                       << "#7" << QStringList{} << true;
    QTest::newRow("accented first letter passes") << "Élan"
                                                  << "Ção" << QStringList{} << true;
    // A quote outside parentheses raises two warnings, and the parentheses one comes first.
    QTest::newRow("quote outside parentheses: both, rule 5 first")
        << "Alfa \"Obras\""
        << "C-1" << QStringList{quoteOutside, quote} << true;
    // Here the closing quote sits right before ')', so only the plain quote warning remains.
    QTest::newRow("quote closed inside parentheses: one") << "Alfa (\"Obras\")"
                                                          << "C-1" << QStringList{quote} << true;
    // The text " x" between the quote and ')' is enough to lose the parentheses exemption, so both
    // warnings come back.
    QTest::newRow("quote not right before the closing parenthesis")
        << "Alfa (\"Obras\" x)"
        << "C-1" << QStringList{quoteOutside, quote} << true;
    // The number's apostrophe warning comes before the company's, even though the company's
    // trailing-blank and quote rules run ahead of both.
    QTest::newRow("apostrophes: number before company")
        << "O'Brien"
        << "C'1" << QStringList{apostropheNumber, apostropheCompany} << true;
    QTest::newRow("number begins with a dot") << "Alfa"
                                              << ".5" << QStringList{numberFirst} << false;
    // Empty values raise no warning at all, not even from the first-character rules, because there
    // is no first character.
    QTest::newRow("empty values pass") << ""
                                       << "" << QStringList{} << true;
    // Worked through: " (Alfa\" " ends in a blank (trailing blank), has a quote with no ')' after
    // it (both quote warnings) and starts with a space (company first). "/1'" has an apostrophe
    // and starts with '/' (number warnings, numberStartsWell false).
    QTest::newRow("every rule at once")
        << " (Alfa\" "
        << "/1'" << QStringList{trailingBlank,    quoteOutside, quote,
                                apostropheNumber, companyFirst, numberFirst}
        << false;
}

// Only the message texts are collected, so a single QCOMPARE checks count, wording and order
// together.
void ContractRulesTest::rowWarningsInTheirOrder()
{
    QFETCH(QString, company);
    QFETCH(QString, number);
    QFETCH(QStringList, messages);
    QFETCH(bool, numberStartsWell);
    const contracts::RowCheck check = contracts::checkCompanyAndNumber(company, number);
    QStringList shown;
    for (const RowWarning& warning : check.warnings)
        shown.append(warning.message);
    QCOMPARE(shown, messages);
    QCOMPARE(check.numberStartsWell, numberStartsWell);
}

// This reuses the every-rule input so that all six warnings exist and each one's presentation can
// be checked by its index.
void ContractRulesTest::warningsCarryTheirBannerTitleAndIcon()
{
    const auto check =
        contracts::checkCompanyAndNumber(QStringLiteral(" (Alfa\" "), QStringLiteral("/1'"));
    QCOMPARE(check.warnings.size(), 6);
    const RowWarning& blank = check.warnings[0];
    // The trailing-blank warning has no banner, no title and no icon, unlike the rest.
    QVERIFY(blank.banner.isEmpty());
    QVERIFY(blank.title.isEmpty());
    QCOMPARE(blank.icon, PromptIcon::None);
    // Each banner is its message without the trailing " Corrija seu lançamento.", padded with
    // three spaces on each side. Warnings 1 and 2 share the same banner text.
    const QStringList banners = {
        QStringLiteral("   As aspas não são permitidas no campo Empresa.   "),
        QStringLiteral("   As aspas não são permitidas no campo Empresa.   "),
        QStringLiteral("   O apóstrofo (') não é permitido no campo NR do Contrato.   "),
        QStringLiteral("   Os nomes das Empresas devem iniciar com caractere alfabético.   "),
        QStringLiteral("   O campo NR Contrato deve iniciar com caractere alfabético.   ")};
    // Index i-1 maps warning 1..5 onto the five banners, skipping the trailing-blank warning at
    // index 0.
    for (int i = 1; i < check.warnings.size(); ++i) {
        QCOMPARE(check.warnings[i].banner, banners[i - 1]);
        QCOMPARE(check.warnings[i].title, title);
        QCOMPARE(check.warnings[i].icon, PromptIcon::Exclamation);
    }
    // Warnings 1 and 2 show the same banner, so only the rule value tells that index 1 is the
    // quote-outside-parentheses warning.
    QCOMPARE(check.warnings[1].rule, RowWarning::Rule::QuoteOutsideParentheses);
}

// The inputs are QVariant so that one row can pass an empty string and another no value at all;
// both must get the placeholder.
void ContractRulesTest::rowRulesFillPlaceholdersAndCheckTheValuesAsRead_data()
{
    QTest::addColumn<QVariant>("company");
    QTest::addColumn<QVariant>("number");
    QTest::addColumn<QString>("writtenCompany");
    QTest::addColumn<QString>("writtenNumber");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("numberStartsWell");
    const QString placeholder = QStringLiteral("lançar...");
    QTest::newRow("empty texts get placeholders and no warning")
        << QVariant(QString()) << QVariant(QString()) << placeholder << placeholder << QStringList{}
        << true;
    QTest::newRow("no values get placeholders")
        << QVariant() << QVariant() << placeholder << placeholder << QStringList{} << true;
    // Only the missing number gets the placeholder; the company is kept as given and still gets
    // its first-character warning.
    QTest::newRow("an empty number only") << QVariant("-Alfa") << QVariant() << "-Alfa"
                                          << placeholder << QStringList{companyFirst} << true;
    // Values that are present are not trimmed: the trailing blank stays in the written company and
    // raises its warning.
    QTest::newRow("values kept with their warnings")
        << QVariant("O'Brien ") << QVariant(".5") << "O'Brien "
        << ".5" << QStringList{trailingBlank, apostropheCompany, numberFirst} << false;
}

void ContractRulesTest::rowRulesFillPlaceholdersAndCheckTheValuesAsRead()
{
    QFETCH(QVariant, company);
    QFETCH(QVariant, number);
    QFETCH(QString, writtenCompany);
    QFETCH(QString, writtenNumber);
    QFETCH(QStringList, messages);
    QFETCH(bool, numberStartsWell);
    // Order number 3 and value 1500.5 ride along so the test can check the rules leave fields
    // other than company and number untouched.
    platform::db::RowValues row({"nrordem", "empresa", "nrcontr", "valor"},
                                {3, company, number, 1500.5});
    // The row is changed in place, and the placeholders are read back from it below.
    const contracts::RowCheck check = contracts::applyContractRowRules(row);
    QStringList shown;
    for (const RowWarning& warning : check.warnings)
        shown.append(warning.message);
    QCOMPARE(shown, messages);
    QCOMPARE(check.numberStartsWell, numberStartsWell);
    QCOMPARE(row.value("empresa").toString(), writtenCompany);
    QCOMPARE(row.value("nrcontr").toString(), writtenNumber);
    QCOMPARE(row.value("nrordem"), QVariant(3));
    QCOMPARE(row.value("valor"), QVariant(1500.5));
}

// Thirty forbidden characters, checked one per row; the size check catches a character lost from
// the literal, where the escaped backslash counts as one.
void ContractRulesTest::forbiddenFirstCharacters_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<bool>("forbidden");
    const QString forbidden = QStringLiteral(" !@$%&*()_-=+\\|[{]}?/<,>.;:^~`");
    QCOMPARE(forbidden.size(), 30);
    for (const QChar c : forbidden)
        QTest::addRow("forbidden %s", qPrintable(QString(c))) << QString(c) << true;
    // The allowed list includes the quote and apostrophe, which have rules of their own but are
    // not forbidden as first characters, and accented capitals and small letters.
    for (const QString allowed : {"#", "\"", "'", "1", "a", "Z", "É", "ç"})
        QTest::addRow("allowed %s", qPrintable(allowed)) << allowed << false;
}

void ContractRulesTest::forbiddenFirstCharacters()
{
    QFETCH(QString, first);
    QFETCH(bool, forbidden);
    // Appending "bc" gives a longer text, so only the first character can decide the result.
    QCOMPARE(contracts::startsWithForbiddenCharacter(first + QStringLiteral("bc")), forbidden);
}

} // namespace tst_contract_rules

SERVENTA_TEST_GUILESS_MAIN(tst_contract_rules, ContractRulesTest)
#include "tst_contract_rules.moc"
