/*
 * Holds the contract sheet's rules as plain values: the grid's column list and the companion
 * grid's reordering of it, the warnings on a row's company and contract number, and the defaults a
 * row's empty cells take. Callers pass values in and apply the returned warnings and defaults
 * themselves. checkCompanyAndNumber is shared by applyContractRowRules, which fills placeholders
 * into the row and then checks the values it read before the fill.
 */
#include "contracts/ContractSheetRules.h"

#include "platform/database/RowValues.h"
#include "platform/grid/GridColumn.h"

#include <QDate>

namespace contracts {

namespace {

// The first characters tested, in the order the sheet tests them.
const QString forbiddenFirstCharacters = QStringLiteral(" !@$%&*()_-=+\\|[{]}?/<,>.;:^~`");

// Three blanks on each side pad a banner text, as the sheet's other banners are padded.
const QString frame = QStringLiteral("   ");

// The banner is the framed text, and the message is the text plus the request to correct the
// entry. The title and icon keep RowWarning's defaults, the suite title and the exclamation icon.
RowWarning warning(RowWarning::Rule rule, const QString& text)
{
    return {rule, frame + text + frame, text + QStringLiteral(" Corrija seu lançamento.")};
}

// A null variant or an empty string counts as empty. Any other value, such as a typed zero, is
// kept as it is.
bool isEmpty(const QVariant& value)
{
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

} // namespace

QString suiteTitle()
{
    return QStringLiteral(" Quintara: Serventa");
}

// The list follows the order of sheet::Column, so the enum's values index this vector directly;
// adding or moving a column means changing both. The third string is the column's display format.
std::vector<platform::grid::GridColumn> contractSheetColumns()
{
    using platform::grid::GridColumn;
    std::vector<GridColumn> columns = {
        {QStringLiteral("Nr. Ordem"), QStringLiteral("nrordem"), QStringLiteral("General Number")},
        {QStringLiteral("Empresa"), QStringLiteral("empresa")},
        {QStringLiteral("Endereço"), QStringLiteral("ender")},
        {QStringLiteral("Cidade / Estado"), QStringLiteral("cidade")},
        {QStringLiteral("Referência"), QStringLiteral("tipo2")},
        {QStringLiteral("CNPJ"), QStringLiteral("cnpj")},
        {QStringLiteral("Tipo"), QStringLiteral("tipo")},
        {QStringLiteral("NR Contrato"), QStringLiteral("nrcontr")},
        {QStringLiteral("Ano"), QStringLiteral("ano")},
        {QStringLiteral("Data"), QStringLiteral("data"), QStringLiteral("Short Date"),
         GridColumn::Holds::Date},
        {QStringLiteral("Objeto do Contrato"), QStringLiteral("objeto")},
        {QStringLiteral("Valor"), QStringLiteral("valor"), QStringLiteral("Standard"),
         GridColumn::Holds::Money},
        {QStringLiteral("Recursos"), QStringLiteral("recursos")},
        {QStringLiteral("Prazo (em dias)"), QStringLiteral("prazo"),
         QStringLiteral("General Number")},
        {QStringLiteral("Ordem  de Compra"), QStringLiteral("ordem")},
        {QStringLiteral("ART"), QStringLiteral("art")},
        {QStringLiteral("Data Término"), QStringLiteral("conclu"), QStringLiteral("Short Date"),
         GridColumn::Holds::Date},
        {QStringLiteral("Dias Úteis"), QStringLiteral("diasu"), QStringLiteral("General Number")},
        {QStringLiteral("Selecionar"), QStringLiteral("adt")},
    };
    // These settings come after the brace initializers, which give only caption, field, format and
    // kind. The two date columns get the button whose click opens the picker by the column's
    // caption.
    columns[sheet::Data].button = true;
    columns[sheet::DataTermino].button = true;
    columns[sheet::Selecionar].presentation = GridColumn::Presentation::CheckBox;
    columns[sheet::Empresa].width = 180;
    columns[sheet::Endereco].width = 160;
    columns[sheet::Objeto].width = 220;
    return columns;
}

// The companion columns are copies of contractSheetColumns' entries, so formats, buttons and
// widths match the main grid's. The list names each of the nineteen columns once.
std::vector<platform::grid::GridColumn> companionSheetColumns()
{
    using namespace sheet;
    const std::vector<platform::grid::GridColumn> sheetColumns = contractSheetColumns();
    std::vector<platform::grid::GridColumn> columns;
    for (const int column :
         {NrOrdem, Empresa, Endereco, Cidade, Referencia, Cnpj, Tipo, NrContrato, Valor, Ordem, Art,
          Data, Prazo, DiasUteis, DataTermino, Ano, Recursos, Objeto, Selecionar}) {
        columns.push_back(sheetColumns[column]);
        // The companion's caption has one blank where the sheet's has two.
        if (column == Ordem)
            columns.back().caption = QStringLiteral("Ordem de Compra");
    }
    return columns;
}

bool startsWithForbiddenCharacter(const QString& text)
{
    // The isEmpty test comes first because front() needs at least one character.
    return !text.isEmpty() && forbiddenFirstCharacters.contains(text.front());
}

// Warnings are appended in a fixed order: trailing blank, quotes, apostrophes, then first
// characters. A name can collect several warnings at once.
RowCheck checkCompanyAndNumber(const QString& company, const QString& number)
{
    using Rule = RowWarning::Rule;
    RowCheck check;
    // This warning has no banner, an empty title and no icon. Its box shows without the suite
    // title, and the banner keeps its text.
    if (company.endsWith(QLatin1Char(' ')))
        check.warnings.append(
            {.rule = Rule::TrailingBlank,
             .banner = QString(),
             .message = QStringLiteral(
                 "Há um espaço indesejável após o nome da empresa. Corrija seu lançamento."),
             .title = QString(),
             .icon = platform::PromptIcon::None});
    const QString quoteBanner =
        frame + QStringLiteral("As aspas não são permitidas no campo Empresa.") + frame;
    // A quote inside parentheses still gets the plain Quote warning; only QuoteOutsideParentheses
    // depends on the parentheses. 'Foo ("Bar")' gets only Quote, while 'Foo "Bar"' gets
    // QuoteOutsideParentheses and then Quote.
    if (company.contains(QLatin1Char('"'))) {
        // The three marks are each searched anywhere in the name, so their order and placement are
        // not checked.
        const bool insideParentheses = company.contains(QLatin1Char('(')) &&
                                       company.contains(QLatin1Char(')')) &&
                                       company.contains(QLatin1String("\")"));
        if (!insideParentheses)
            check.warnings.append(
                {Rule::QuoteOutsideParentheses, quoteBanner,
                 QStringLiteral("As aspas só são permitidas no campo Empresa se "
                                "inseridas entre parênteses. Corrija seu lançamento.")});
        check.warnings.append(
            {Rule::Quote, quoteBanner,
             QStringLiteral("As aspas não são permitidas no campo Empresa. Corrija seu "
                            "lançamento.")});
    }
    if (number.contains(QLatin1Char('\'')))
        check.warnings.append(
            warning(Rule::ApostropheInNumber,
                    QStringLiteral("O apóstrofo (') não é permitido no campo NR do Contrato.")));
    if (company.contains(QLatin1Char('\'')))
        check.warnings.append(
            warning(Rule::ApostropheInCompany,
                    QStringLiteral("O apóstrofo (') não é permitido no campo Empresa.")));
    if (startsWithForbiddenCharacter(company))
        check.warnings.append(warning(
            Rule::CompanyFirstCharacter,
            QStringLiteral("Os nomes das Empresas devem iniciar com caractere alfabético.")));
    // Only this rule clears numberStartsWell; an apostrophe in the number leaves it true.
    if (startsWithForbiddenCharacter(number)) {
        check.warnings.append(
            warning(Rule::NumberFirstCharacter,
                    QStringLiteral("O campo NR Contrato deve iniciar com caractere alfabético.")));
        check.numberStartsWell = false;
    }
    return check;
}

// The placeholders go into the row, but the checks get the values read before. An empty company or
// number therefore raises no warning of its own.
RowCheck applyContractRowRules(platform::db::RowValues& row)
{
    const QString companyField = QStringLiteral("empresa");
    const QString numberField = QStringLiteral("nrcontr");
    const QString company = row.value(companyField).toString();
    const QString number = row.value(numberField).toString();
    const QString placeholder = QStringLiteral("lançar...");
    if (company.isEmpty())
        row.setValue(companyField, placeholder);
    if (number.isEmpty())
        row.setValue(numberField, placeholder);
    return checkCompanyAndNumber(company, number);
}

// Returns the defaults without writing them. cellValue is asked once for each tested column. A row
// with only the company typed gets nine defaults: amount, contract number, both dates, selection,
// address, city, funds and order number.
QList<CellDefault> cellDefaults(const std::function<QVariant(int column)>& cellValue,
                                const std::function<int()>& nextOrderNumber, const QDate& today)
{
    using namespace sheet;
    QList<CellDefault> defaults;
    // Each test sees the defaults set before it.
    const auto value = [&](int column) {
        for (const CellDefault& set : defaults) {
            if (set.column == column)
                return set.value;
        }
        return cellValue(column);
    };
    const auto setIf = [&](bool needed, int column, const QVariant& newValue) {
        if (needed)
            defaults.append({column, newValue});
    };
    // Valor and Selecionar get the number 0, Recursos the text "0", and both date columns today's
    // date.
    setIf(isEmpty(value(Valor)), Valor, 0);
    setIf(isEmpty(value(NrContrato)), NrContrato, QStringLiteral("a..."));
    // Text that names no date stays as typed, for the file to refuse with its date message.
    setIf(isEmpty(value(Data)), Data, today);
    setIf(isEmpty(value(DataTermino)), DataTermino, today);
    setIf(isEmpty(value(Empresa)), Empresa, QStringLiteral("lançar..."));
    setIf(isEmpty(value(Selecionar)), Selecionar, 0);
    setIf(isEmpty(value(Endereco)), Endereco, QStringLiteral("end"));
    setIf(isEmpty(value(Cidade)), Cidade, QStringLiteral("cidade..."));
    setIf(isEmpty(value(Recursos)), Recursos, QStringLiteral("0"));
    // This test is kept out of setIf because setIf's arguments are evaluated before the call,
    // which would run nextOrderNumber even for a filled order number.
    if (isEmpty(value(NrOrdem)))
        defaults.append({NrOrdem, nextOrderNumber()});
    return defaults;
}

} // namespace contracts
