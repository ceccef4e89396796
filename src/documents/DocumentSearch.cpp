/*
 * Turns a field-box choice and a criterion into the clauses the sheet runs over its documents.
 * choiceNamed finds an entry of the fixed list by exact caption, and both presetCriterion and
 * documentSearch go through it. The every-entry choice is handled before any lookup. Every clause
 * ends in stored row order.
 */
#include "documents/DocumentSearch.h"

#include "platform/database/Database.h"

#include <algorithm>

namespace documents {

namespace {

using platform::db::likeCondition;
using platform::db::MatchedText;

// Appended to every clause so that results come back in the order the rows are stored.
const QString inStoredOrder = QStringLiteral("ORDER BY rowid");

} // namespace

const QList<SearchChoice>& searchChoices()
{
    // Only Título searches anywhere in the field. It shares titulodoc with Inicial(is) do título,
    // and the two differ only in that flag. Entries marked as dates match on short date text.
    static const QList<SearchChoice> choices = {
        {"Título", "titulodoc", true, false},
        {"Inicial(is) do título", "titulodoc", false, false},
        {"Data DOC", "datadoc", false, true},
        {"Número DOC", "codigo", false, false},
        {"Setor", "setor", false, false},
        {"Grupo", "grupo", false, false},
        {"Nosso Número", "nossonum", false, false},
        {"Data Recebimento", "remdatarec", false, true},
        {"Data Envio", "remdata", false, true},
        {"Destinatários", "enviopara", false, false},
        {"Previsão de Entrega", "remprevdata", false, true},
        {"Data Necessária", "datanes2", false, true},
        {"Prioridade", "remprior", false, false},
        {"Dependência", "remdependen", false, false},
        {"Libera...", "remliberaitem", false, false},
        {"Responsável", "responsa2", false, false},
    };
    return choices;
}

namespace {

// Returns a pointer into the static list, which lives for the whole program, or null when no
// caption matches exactly.
const SearchChoice* choiceNamed(const QString& caption)
{
    const QList<SearchChoice>& choices = searchChoices();
    const auto found =
        std::find_if(choices.cbegin(), choices.cend(),
                     [&](const SearchChoice& each) { return each.caption == caption; });
    return found == choices.cend() ? nullptr : &*found;
}

} // namespace

QString presetCriterion(const QString& choice)
{
    // The every-entry choice presets itself, so the criterion box also shows "*".
    if (choice == everyEntryChoice)
        return everyEntryChoice;
    const SearchChoice* found = choiceNamed(choice);
    // A choice that is not in the list gets an empty preset, the same as a plain text field.
    return found && found->date ? QStringLiteral("*/*/*") : QString();
}

std::optional<DocumentSearch> documentSearch(const QString& choice, const QString& criterion)
{
    // Every entry: no condition, no bound values, no message and no fallback.
    if (choice == everyEntryChoice)
        return DocumentSearch{inStoredOrder, {}, {}, {}};
    const SearchChoice* found = choiceNamed(choice);
    if (!found || criterion.isEmpty())
        return std::nullopt;
    // Example: Título with abc gives *abc*, and Inicial(is) do título with abc gives abc*. The
    // pattern goes through likePattern before it is bound.
    const QString pattern =
        (found->anywhere ? QStringLiteral("*") : QString()) + criterion + QStringLiteral("*");
    const QString condition =
        likeCondition(found->field, found->date ? MatchedText::ShortDate : MatchedText::Stored);
    // Only the Título choice uses lower case in its message.
    const QString noun =
        found->caption == QStringLiteral("Título") ? QStringLiteral("doc") : QStringLiteral("DOC");
    return DocumentSearch{
        QStringLiteral("WHERE %1 %2").arg(condition, inStoredOrder),
        {platform::db::likePattern(pattern)},
        QStringLiteral("Nenhum %1 encontrado com os critérios escolhidos.").arg(noun),
        QStringLiteral("WHERE %1 IS NOT NULL %2")
            .arg(platform::db::quoted(found->field), inStoredOrder)};
}

const QStringList& unsortedCaptions()
{
    static const QStringList captions = {"Observações", "Anotações", "Assunto / Descrição"};
    return captions;
}

} // namespace documents
