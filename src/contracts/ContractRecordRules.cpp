#include "contracts/ContractRecordRules.h"

#include "contracts/ContractRows.h"
#include "contracts/ContractSheetRules.h"
#include "platform/database/RowValues.h"
#include "platform/locale/Dates.h"
#include "platform/locale/Numbers.h"

namespace contracts {

namespace {

using platform::PromptIcon;

const QString companyField = QStringLiteral("empresa");
const QString numberField = QStringLiteral("nrcontr");

RecordRowNotice savedNotice()
{
    return {.banner = QStringLiteral("  O registro foi atualizado com êxito.  "),
            .message = {},
            .title = {},
            .saysSaved = true};
}

void zeroWhenEmpty(platform::db::RowValues& row, const QString& field)
{
    if (platform::isBlank(row.value(field)))
        row.setValue(field, 0);
}

// An empty company or number is taken from the list's contract after its warning.
void fillFromList(platform::db::RowValues& row, const QString& company, const QString& number,
                  const ListContract& list, QList<RecordRowNotice>& notices)
{
    const QString title = QStringLiteral("Lançamento automático");
    if (company.isEmpty()) {
        notices.append({QStringLiteral("   O campo Empresa deverá ser preenchido. Estamos lançando "
                                       "a empresa selecionada na planilha acima.   "),
                        QStringLiteral("O campo Empresa deverá ser preenchido. Corrija seu "
                                       "lançamento."),
                        title, PromptIcon::Exclamation});
        row.setValue(companyField, list.company);
    }
    if (number.isEmpty()) {
        notices.append(
            {QStringLiteral("   O Número do Contrato deverá ser preenchido.   "),
             QStringLiteral("O número do contrato deverá ser preenchido. Corrija seu lançamento."),
             title, PromptIcon::Exclamation});
        row.setValue(numberField, list.number);
    }
}

} // namespace

RecordRowCheck applyAddendumRowRules(platform::db::RowValues& row, const ListContract& list)
{
    RecordRowCheck check;
    fillFromList(row, row.value(companyField).toString(), row.value(numberField).toString(), list,
                 check.notices);
    zeroWhenEmpty(row, QStringLiteral("pr"));
    zeroWhenEmpty(row, valueField);
    check.notices.append(savedNotice());
    return check;
}

RecordRowCheck applyMeasurementRowRules(platform::db::RowValues& row, const ListContract& list,
                                        const QDate& today)
{
    RecordRowCheck check;
    zeroWhenEmpty(row, valueField);
    const QString date = row.value(QStringLiteral("data")).toString();
    if (date.trimmed().isEmpty())
        row.setValue(QStringLiteral("data"), today);
    else if (!platform::readDate(date))
        return {{}, false};
    check.notices.append(savedNotice());
    const QString company = row.value(companyField).toString();
    const QString number = row.value(numberField).toString();
    fillFromList(row, company, number, list, check.notices);
    // The values as read: a company or number just taken from the list is not checked.
    const RowCheck characters = checkCompanyAndNumber(company, number);
    for (const RowWarning& warning : characters.warnings) {
        const bool outsideParentheses = warning.rule == RowWarning::Rule::QuoteOutsideParentheses;
        check.notices.append({outsideParentheses ? QString() : warning.banner, warning.message,
                              warning.title, warning.icon, outsideParentheses});
    }
    check.clearsUnsavedMark = characters.numberStartsWell;
    return check;
}

} // namespace contracts
