#include "contracts/ContractReports.h"

#include "contracts/ContractsMenuNames.h"
#include "platform/database/DataControl.h"
#include "platform/report/PrintReportTemplate.h"

#include <algorithm>

namespace contracts {

const QList<ContractReport>& contractReports()
{
    static const QList<ContractReport> reports = {
        {menu::AllContracts, QStringLiteral("Contratos"), false},
        {menu::InvitationLetters, QStringLiteral("Carta Convite"), false},
        {menu::PublicTenders, QStringLiteral("Concorrencia Publica"), false},
        {menu::OwnInvestments, QStringLiteral("Investimento Próprio"), false},
        {menu::Agreements, QStringLiteral("Convênios"), false},
        {menu::Auctions, QStringLiteral("Leilões"), false},
        {menu::Addenda, QStringLiteral("Aditivos"), false},
        {menu::Measurements, QStringLiteral("Medicoes"), false},
        {menu::ProvisionalAcceptance, QStringLiteral("Provisorio"), true},
        {menu::FinalAcceptance, QStringLiteral("Definitivo"), true},
    };
    return reports;
}

platform::report::TemplateRun contractReportRun(const QString& templateName,
                                                const ContractReportSource& source)
{
    platform::report::TemplateRun run{source.dataFile, templateName, source.writePending, {}};
    const bool ofContract = std::any_of(
        contractReports().begin(), contractReports().end(), [&](const ContractReport& r) {
            return r.templateName == templateName && r.ofCurrentContract;
        });
    const platform::db::DataControl* sheet = source.sheet;
    if (ofContract) {
        // With no current contract both are null, which no contract's key is: the engine then
        // says the file has no record for the term.
        const bool current = sheet && sheet->position() >= 0 && !sheet->isBof() && !sheet->isEof();
        run.parameters = {{QStringLiteral("empresa"),
                           current ? sheet->value(QStringLiteral("empresa")) : QVariant()},
                          {QStringLiteral("nrcontr"),
                           current ? sheet->value(QStringLiteral("nrcontr")) : QVariant()}};
    }
    return run;
}

void PrintReportTemplate(platform::report::ReportEngine& engine, const ContractReportSource& source,
                         const QString& templateName, QWidget* parent)
{
    platform::report::PrintReportTemplate(engine, contractReportRun(templateName, source), parent);
}

bool PrintReportTemplateToPdf(platform::report::ReportEngine& engine,
                              const ContractReportSource& source, const QString& templateName,
                              const QString& pdfPath)
{
    return platform::report::PrintReportTemplateToPdf(
        engine, contractReportRun(templateName, source), pdfPath);
}

} // namespace contracts
