/*
 * Holds the fixed tables the flow analysis window is built from and the query it runs: 23 columns
 * with field, captions, upper section and match kind; five upper sections; three views with
 * option, grid, colour and hidden column ranges; and the tips. The tables are built once into
 * function-local statics and returned by reference, so an index into flowColumns serves as a
 * column number in every grid. flowFieldTable maps an upper caption back to its field and that
 * index, and flowQuery turns the field and a stored value into a WHERE clause with one bound
 * parameter.
 */
#include "documents/FlowFieldTable.h"

#include "platform/database/Database.h"
#include "platform/database/TextMatch.h"
#include "platform/locale/Dates.h"

#include <algorithm>

namespace documents::flow {

namespace {

// Inclusive at both ends: range(7, 9) gives 7, 8 and 9; when first is greater than last the list
// is empty.
QList<int> range(int first, int last)
{
    QList<int> columns;
    for (int column = first; column <= last; ++column)
        columns.append(column);
    return columns;
}

// Appended to each clause so matches come back in stored row order.
const QString storedOrderSuffix = QStringLiteral(" ORDER BY rowid");

} // namespace

const std::vector<FlowColumn>& flowColumns()
{
    const auto equal = Match::Equal;
    const auto date = Match::DateBeginning;
    // Upper and lower captions start equal; only index 16 is given a different lower caption
    // afterwards.
    const auto column = [](const char* field, const char* caption, int section, Match match) {
        return FlowColumn{QString::fromLatin1(field), QString::fromUtf8(caption),
                          QString::fromUtf8(caption), section, match};
    };
    // Built on the first call only; the lambda runs at once, within the call, so capturing the
    // local helpers by reference is enough.
    static const std::vector<FlowColumn> columns = [&] {
        std::vector<FlowColumn> all = {
            column("setor", "Setor", 0, equal),
            column("grupo", "Grupo", 0, equal),
            column("nossonum", "Nosso Núm.", 0, equal),
            column("codigo", "Número", 1, equal),
            column("titulodoc", "Título do Documento", 1, equal),
            column("revisaonum", "Revisão", 1, equal),
            column("datadoc", "Data DOC", 1, date),
            column("remqcopias", "Cópias", 2, equal),
            column("remdatarec", "Data Recebim", 2, date),
            column("prioridade", "Prioridade", 2, equal),
            column("remrevisao", "Guia (remessa)", 3, equal),
            column("rem2qcopias", "Cópias (env)", 3, equal),
            column("remdata", "Data Envio", 3, date),
            column("enviopara", "Destinatários", 3, equal),
            column("projrevq", "Nº Provisório", 4, equal),
            column("remprevdata", "Previsão Entrega", 4, date),
            column("datanes2", "Data Neces.", 4, date),
            column("folga", "Folga", 4, equal),
            column("situacao", "Situação Atual", 4, equal),
            column("remprior", "Prioridade II", 4, equal),
            column("remdependen", "Dependência", 4, equal),
            column("remliberaitem", "Libera...", 4, equal),
            column("responsa2", "Projetista Responsável", 4, equal),
        };
        // Index 16 is datanes2, the only column whose lower caption differs.
        all[16].lowerCaption = QStringLiteral("Data Neces II");
        return all;
    }();
    return columns;
}

const std::vector<UpperSection>& upperSections()
{
    static const std::vector<UpperSection> sections = {
        {QStringLiteral("Árvore"), QColor(227, 226, 255)},
        {QStringLiteral("Documento"), QColor(227, 226, 255)},
        {QStringLiteral("Recebimento"), QColor(255, 236, 245)},
        {QStringLiteral("Remessa"), QColor(204, 255, 230)},
        {QStringLiteral("Acompanhamento"), QColor(255, 235, 215)},
    };
    return sections;
}

const std::vector<FlowView>& flowViews()
{
    // Hidden ranges index flowColumns: Recebimento hides 10 to 22, Remessa 7 to 9 and 14 to 22,
    // Desenvolvimento 7 to 13, so each view keeps columns 0 to 6 and its own section's columns.
    static const std::vector<FlowView> views = {
        {QStringLiteral("Re&cebimento"), QStringLiteral("Option1"), QStringLiteral("TDBGrid3"),
         QStringLiteral("Recebimentos: Dados Resumidos"), QColor(255, 236, 245), range(10, 22)},
        {QStringLiteral("Re&messa"), QStringLiteral("Option2"), QStringLiteral("TDBGrid2"),
         QStringLiteral("Remessa: Dados Resumidos"), QColor(204, 255, 230),
         range(7, 9) + range(14, 22)},
        {QStringLiteral("&Desenvolvimento"), QStringLiteral("Option3"), QStringLiteral("TDBGrid4"),
         QStringLiteral("Desenvolvimento: Dados Resumidos"), QColor(255, 235, 215), range(7, 13)},
    };
    return views;
}

std::optional<FlowField> flowFieldTable(const QString& upperCaption)
{
    const std::vector<FlowColumn>& columns = flowColumns();
    // Captions are distinct in the table, so the first match is the only one, and its index is the
    // column in both the upper and the lower grids.
    const auto found = std::find_if(columns.cbegin(), columns.cend(), [&](const FlowColumn& c) {
        return c.upperCaption == upperCaption;
    });
    if (found == columns.cend())
        return std::nullopt;
    return FlowField{found->field, found->match, int(found - columns.cbegin())};
}

FlowQuery flowQuery(const FlowField& field, const QVariant& value)
{
    namespace db = platform::db;
    // Equal binds the stored value unchanged to the one placeholder.
    if (field.match == Match::Equal)
        return {QStringLiteral("WHERE ") + db::quoted(field.field) + QStringLiteral(" = ?") +
                    storedOrderSuffix,
                {value},
                {}};
    // A stored date and its "dd/MM/yyyy" text begin alike only when their dates are equal, so
    // the stored form's beginning is matched and the engine compares text as kept.
    const QString stored = value.toString();
    // A value that does not read as a stored date is matched, and shown, by its own text.
    const std::optional<QDate> date = platform::fromStoredDate(stored);
    const QString beginning = date ? date->toString(QStringLiteral("yyyy-MM-dd")) : stored;
    // The beginning goes through literalPattern before the trailing % is added, so the pattern is
    // that text followed by anything.
    return {QStringLiteral("WHERE ") + db::likeCondition(field.field) + storedOrderSuffix,
            {db::literalPattern(beginning) + QLatin1Char('%')},
            date ? date->toString(QStringLiteral("dd/MM/yyyy")) : stored};
}

QMap<int, QString> flowTips()
{
    // Keys count from 1, and the last entry is an empty text.
    return {
        {1, QStringLiteral(" Exibindo 2 dicas para Análise do Fluxo dos documentos.")},
        {2, QStringLiteral(" 1. Crie relatórios por data, por prioridade, por responsável, e "
                           "muitos outros...")},
        {3, QStringLiteral(" 2. Os dados de uma Matéria, são também exibidos nas demais, podendo "
                           "ter utilidade.")},
        {4, QStringLiteral("    FINAL DAS DICAS")},
        {5, QString()},
    };
}

} // namespace documents::flow
