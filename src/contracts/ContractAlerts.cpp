/*
 * Turns a firm's alert settings and a contract's figures into alert messages. Amounts are handled
 * as integer ten-thousandths. checkContractAlerts first checks the contract type's modality limits
 * on value and addenda, then the due dates of contract and addenda. Any amount or date that will
 * not read sets stopped and ends the check, keeping the alerts found so far. Separate entry points
 * give the measurement-over-value alert and the sweep plans that step a grid through its rows.
 */
#include "contracts/ContractAlerts.h"

#include "platform/database/Database.h"
#include "platform/database/RowValues.h"
#include "platform/locale/Dates.h"

#include <algorithm>

namespace contracts {

namespace {

using Kind = ContractAlert::Kind;

constexpr qint64 perUnit = 10000; // ten-thousandths in one

// The columns and message pieces of one bidding modality. Its position in modalities is the same
// index as in AlertSettings::modalities, which alertSettingsOf fills in this order.
struct Modality {
    const char* name;
    const char* flagField;
    const char* limitField;
    const char* percentageField;
    const char* valueTail;
    const char* addendaLead;
    const char* addendaVerb;
    const char* addendaTail;
};

const std::array<Modality, 4> modalities = {{
    {"Carta Convite", "cc", "cconvite", "l1",
     ", supera o limite permitido pela Lei 8666 para Carta Convite.",
     "O somatório dos aditivos da empresa ", " supera os ",
     "% permitidos pela Lei 8666 para Carta Convite."},
    {"Tomada de Preços", "tm", "tomada", "l2",
     ", supera o limite permitido pela Lei 8666 para Tomada de Preços.", "Os aditivos da empresa ",
     " superam os ", "% permitidos pela Lei 8666 para Tomada de Preços."},
    {"Concorrência Pública", "cp", "concorre", "l3",
     ", supera o limite permitido pela Lei 8666 para Concorrência Pública.",
     "Os aditivos da empresa ", " superam os ",
     "% permitidos pela Lei 8666 para Concorrência Pública."},
    {"Definido pelo Usuário", "check4", "limite4", "l4", ", supera o limite Definido pelo Usuário.",
     "Os aditivos da empresa ", " superam os ", "% Definido pelo Usuário."},
}};

// Only a null value or a whitespace-only string is blank; a non-null value of any other type never
// is.
bool isBlank(const QVariant& value)
{
    return value.isNull() ||
           (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
}

// An amount in ten-thousandths, an empty value counting as 0.
std::optional<qint64> amountOrZero(const QVariant& value)
{
    if (isBlank(value))
        return 0;
    return platform::db::moneyOf(value);
}

// One value that MoneySum refuses makes the whole total none.
std::optional<qint64> totalOf(const QVariantList& values)
{
    platform::db::MoneySum sum;
    for (const QVariant& value : values) {
        if (!sum.add(value))
            return std::nullopt;
    }
    return sum.tenThousandths();
}

// Rounds towards minus infinity, unlike C++ division. Example: −15000 / 10000 gives −2, not −1.
qint64 floorDivide(qint64 amount, qint64 divisor)
{
    const qint64 quotient = amount / divisor;
    return (amount % divisor != 0 && amount < 0) ? quotient - 1 : quotient;
}

// The whole number nearest to an amount, halves to the even one: how amounts are compared
// against limits.
qint64 wholeHalfEven(qint64 tenThousandths)
{
    const qint64 whole = floorDivide(tenThousandths, perUnit);
    const qint64 rest = tenThousandths - whole * perUnit;
    // Example: 25000 gives 2 and 35000 gives 4. −15000 floors to −2 with a rest of 5000, and −2 is
    // even, so it stays −2.
    if (rest > perUnit / 2 || (rest == perUnit / 2 && whole % 2 != 0))
        return whole + 1;
    return whole;
}

// The day total as its panel shows it, without decimals, halves away from zero.
qint64 wholeAwayFromZero(qint64 tenThousandths)
{
    const qint64 half = tenThousandths < 0 ? -perUnit / 2 : perUnit / 2;
    // Example: 25000 gives 3, −25000 gives −3, and 24999 gives 2.
    return (tenThousandths + half) / perUnit;
}

// A whole number of days, an empty value counting as 0; a fraction is not one.
std::optional<qint64> wholeOrZero(const QVariant& value)
{
    const std::optional<qint64> amount = amountOrZero(value);
    // Example: 30000 gives 3 days, while 30001 gives none.
    if (!amount || *amount % perUnit != 0)
        return std::nullopt;
    return *amount / perUnit;
}

std::optional<QDate> dateOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate) {
        const QDate date = value.toDate();
        // An invalid stored date counts as unreadable, not as blank.
        return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    }
    return platform::fromStoredDate(value.toString());
}

ContractAlert boxOnly(Kind kind, const QString& message)
{
    ContractAlert alert;
    alert.kind = kind;
    alert.message = message;
    return alert;
}

// The due-date alerts write their text into the banner, framed by blanks and closed by a full
// stop, before the box shows it without one.
ContractAlert bannerAndBox(Kind kind, const QString& message)
{
    ContractAlert alert = boxOnly(kind, message);
    // Three blanks, the message, a full stop, then three more blanks.
    alert.banner = QLatin1String("   ") + message + QLatin1String(".   ");
    return alert;
}

void checkModalities(const ContractFigures& contract, const AlertSettings& settings, qint64 value,
                     qint64 addendaTotal, ContractAlertCheck& check)
{
    for (std::size_t i = 0; i < modalities.size(); ++i) {
        const Modality& modality = modalities[i];
        const ModalityLimits& limits = settings.modalities[i];
        if (!platform::db::isYes(limits.enabled))
            continue;
        // The limit is read before the type is compared. So an unreadable limit on any enabled
        // modality stops the whole check, even when the contract is of another type.
        const std::optional<qint64> limit = amountOrZero(limits.limit);
        if (!limit) {
            check.stopped = true;
            return;
        }
        // The modality names differ, so at most one modality matches a contract's type.
        if (*limit == 0 || contract.type != QString::fromUtf8(modality.name))
            continue;
        const std::optional<qint64> percentage = amountOrZero(limits.percentage);
        if (!percentage) {
            check.stopped = true;
            return;
        }
        // value and addendaTotal come in already rounded to whole units, so the limits are rounded
        // the same way before comparing.
        const qint64 wholeLimit = wholeHalfEven(*limit);
        const qint64 wholePercentage = wholeHalfEven(*percentage);
        if (value > wholeLimit)
            check.alerts.append(boxOnly(Kind::ValueOverLimit,
                                        QLatin1String("O valor do contrato ") + contract.number +
                                            QLatin1String(" da empresa ") + contract.company +
                                            QString::fromUtf8(modality.valueTail)));
        // The addenda may reach value × percentage / 100: compared multiplied by 100, in a
        // width where the product of two 64-bit numbers is exact.
        const bool addendaOver = static_cast<__int128>(addendaTotal) * 100 >
                                 static_cast<__int128>(value) * wholePercentage;
        // Example: value 1000 at 25% allows 250. Addenda of 251 give 25100 > 25000 and raise the
        // alert, while 250 does not. A zero percentage never raises it.
        if (wholePercentage != 0 && addendaOver)
            check.alerts.append(boxOnly(Kind::AddendaOverPercentage,
                                        QString::fromUtf8(modality.addendaLead) + contract.company +
                                            QString::fromUtf8(" contrato nº ") + contract.number +
                                            QString::fromUtf8(modality.addendaVerb) +
                                            QString::number(wholePercentage) +
                                            QString::fromUtf8(modality.addendaTail)));
    }
}

void checkDueDates(const ContractFigures& contract, const AlertSettings& settings,
                   const QDate& today, ContractAlertCheck& check)
{
    // The addenda days are summed first, so an unreadable one stops the check even when the
    // contract has no date.
    const std::optional<qint64> addendaDays = totalOf(contract.addendaDays);
    if (!addendaDays) {
        check.stopped = true;
        return;
    }
    if (isBlank(contract.date))
        return;
    const std::optional<QDate> date = dateOf(contract.date);
    const std::optional<qint64> warningDays = amountOrZero(settings.warningDays);
    const std::optional<qint64> term = wholeOrZero(contract.term);
    if (!date || !warningDays || !term) {
        check.stopped = true;
        return;
    }
    const QString& n = contract.number;
    const QString& e = contract.company;
    // Days left until the start date plus the term. A negative value is the number of days
    // overdue.
    const qint64 remaining = today.daysTo(*date) + *term;
    // warningDays is still in ten-thousandths, so the day count is scaled up to compare. Example:
    // a setting of 30 is 300000, and 30 days left gives 300000, which is within the limit.
    if (remaining >= 0 && remaining * perUnit <= *warningDays)
        check.alerts.append(bannerAndBox(
            Kind::ContractDueSoon, QLatin1String("Faltam ") + QString::number(remaining) +
                                       QString::fromUtf8(" dias para a conclusão do contrato ") +
                                       n + QLatin1String(" com a empresa ") + e));
    if (remaining >= 0)
        return;
    check.alerts.append(bannerAndBox(
        Kind::ContractOverdue, QLatin1String("O Contrato ") + n + QLatin1String(" com a empresa ") +
                                   e + QString::fromUtf8(" venceu há ") +
                                   QString::number(-remaining) + QLatin1String(" dias")));
    // The addendum alerts speak of the addenda: a contract without one has none to tell of.
    if (contract.addendaDays.isEmpty())
        return;
    // Example: 10 days overdue with 15 addendum days gives 5 days running. An extended count of
    // exactly 0 gives neither addendum alert.
    const qint64 extended = remaining + wholeAwayFromZero(*addendaDays);
    if (extended < 0)
        check.alerts.append(bannerAndBox(Kind::AddendumOverdue,
                                         QLatin1String("O Aditivo ao contrato ") + n +
                                             QLatin1String(" com a empresa ") + e +
                                             QString::fromUtf8(" venceu há ") +
                                             QString::number(-extended) + QLatin1String(" dias")));
    else if (extended > 0)
        check.alerts.append(
            bannerAndBox(Kind::AddendumRunning,
                         QLatin1String("Faltam ") + QString::number(extended) +
                             QString::fromUtf8(" dias para a conclusão do aditivo ao contrato ") +
                             n + QLatin1String(" com a empresa ") + e));
}

// Steps through a list from its last row back to the first and down again, as the grid lets a
// sweep count its rows: by the display row of the last one.
QList<int> sweepMoves(int rowCount, int currentRow)
{
    // Returns the rows 0 to rowCount − 1 in order, or none when currentRow is outside the list,
    // which includes any empty list.
    QList<int> moves;
    if (currentRow < 0 || currentRow >= rowCount)
        return moves;
    for (int row = 0; row < rowCount; ++row)
        moves.append(row);
    return moves;
}

ContractAlert sweepCompleted(const QString& message)
{
    ContractAlert alert = boxOnly(Kind::SweepCompleted, message);
    // Unlike bannerAndBox, no full stop is added, since these messages end with their own.
    alert.banner = QLatin1String("   ") + message + QLatin1String("   ");
    return alert;
}

} // namespace

// The raw values are kept unread, so an unreadable setting shows up only as a stopped check.
AlertSettings alertSettingsOf(const platform::db::RowValues& firmRow)
{
    AlertSettings settings;
    for (std::size_t i = 0; i < modalities.size(); ++i) {
        const Modality& modality = modalities[i];
        settings.modalities[i] = {firmRow.value(QLatin1String(modality.flagField)),
                                  firmRow.value(QLatin1String(modality.limitField)),
                                  firmRow.value(QLatin1String(modality.percentageField))};
    }
    // Warning days stay in ten-thousandths, and checkDueDates compares them that way.
    settings.warningDays = firmRow.value(QStringLiteral("dd"));
    settings.measurementAlert = firmRow.value(QStringLiteral("checkmed"));
    return settings;
}

ContractFigures contractFiguresOf(const platform::db::RowValues& contractRow)
{
    // addendaValues and addendaDays are left at their defaults here.
    ContractFigures figures;
    figures.number = contractRow.value(QStringLiteral("nrcontr")).toString();
    figures.company = contractRow.value(QStringLiteral("empresa")).toString();
    figures.type = contractRow.value(QStringLiteral("tipo")).toString();
    figures.value = contractRow.value(QStringLiteral("valor"));
    figures.date = contractRow.value(QStringLiteral("data"));
    figures.term = contractRow.value(QStringLiteral("prazo"));
    return figures;
}

ContractAlertCheck checkContractAlerts(const ContractFigures& contract,
                                       const AlertSettings& settings, const QDate& today)
{
    ContractAlertCheck check;
    // A row without a number gives no alerts and is not stopped.
    if (contract.number.isEmpty())
        return check;
    const std::optional<qint64> value = amountOrZero(contract.value);
    const std::optional<qint64> addendaTotal = totalOf(contract.addendaValues);
    if (!value || !addendaTotal) {
        check.stopped = true;
        return check;
    }
    // The value and the addenda total are each rounded half to even before any limit is compared.
    checkModalities(contract, settings, wholeHalfEven(*value), wholeHalfEven(*addendaTotal), check);
    if (!check.stopped)
        checkDueDates(contract, settings, today, check);
    return check;
}

std::optional<ContractAlert> measurementOverValueCheck(const QString& company,
                                                       const QString& number, const QVariant& value,
                                                       const QVariantList& measurementValues,
                                                       const AlertSettings& settings)
{
    // An unreadable value or measurement gives none, rather than any stopped state.
    if (!platform::db::isYes(settings.measurementAlert) || isBlank(value))
        return std::nullopt;
    const std::optional<qint64> contractValue = platform::db::moneyOf(value);
    const std::optional<qint64> measured = totalOf(measurementValues);
    if (!contractValue || !measured)
        return std::nullopt;
    // Only the measured total is rounded, and the contract value keeps its decimals. Example:
    // against 1000.40, measurements of 1000.60 round to 1001 and alert. Measurements of 1000.50
    // round to 1000, the even one, and do not.
    if (static_cast<__int128>(wholeHalfEven(*measured)) * perUnit <= *contractValue)
        return std::nullopt;
    return boxOnly(Kind::MeasurementsOverValue,
                   QString::fromUtf8("As medições da Empresa ") + company +
                       QString::fromUtf8(", Contrato nº ") + number +
                       QLatin1String(" ultrapassaram o  valor do contrato."));
}

SweepPlan contractSheetSweep(const QString& currentCompany, int rowCount, int currentRow)
{
    SweepPlan plan;
    // That company, or fewer than two rows, gives an empty plan with no completion message.
    if (currentCompany == QLatin1String("Meu fornecedor") || rowCount < 2)
        return plan;
    plan.checkCurrentFirst = true;
    // A currentRow outside the list leaves moves empty, though the completion message is still
    // set.
    plan.moves = sweepMoves(rowCount, currentRow);
    plan.completion = sweepCompleted(QString::fromUtf8("Varredura dos contratos concluída."));
    return plan;
}

SweepPlan tabSweep(SweptTab tab, int listedRows, int allRows)
{
    SweepPlan plan;
    // Fewer than two listed rows give no moves, but the completion message is set either way.
    if (listedRows >= 2) {
        plan.showAllFirst = true;
        plan.moves = sweepMoves(allRows, 0);
    }
    plan.completion = sweepCompleted(tab == SweptTab::Measurements
                                         ? QString::fromUtf8("Varredura das Medições concluída.")
                                         : QString::fromUtf8("Varredura dos Aditivos concluída."));
    return plan;
}

} // namespace contracts
