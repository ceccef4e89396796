/*
 * Runs a document search on the sheet's rows and wires the search bar and header sort to them. A
 * search sets the rows' query from documentSearch's clause and, when that finds no rows and a
 * fallback exists, shows the not-found message and then the fallback rows.
 */
#include "documents/SheetSearch.h"

#include "documents/DocumentSearch.h"
#include "files/DocumentDatabase.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/prompt/Prompt.h"
#include "shell/HeaderSort.h"
#include "shell/ProgramTitle.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace documents {

namespace {

} // namespace

// A query the engine refuses is told by the rows' own failure message; the rows then keep what
// they showed.
void searchDocuments(platform::db::DataControl& rows, const QString& choice,
                     const QString& criterion)
{
    const std::optional<DocumentSearch> search = documentSearch(choice, criterion);
    const QString& table = files::documentDatabase::documentsTable;
    // No search for this choice and criterion, or a query the rows refuse, ends the search here.
    if (!search || !rows.setQuery(table, search->clause, search->params))
        return;
    // The fallback runs only after a query that succeeded yet found no rows.
    if (rows.recordCount() > 0 || search->fallbackClause.isEmpty())
        return;
    platform::showMessage(search->notFoundMessage, shell::programTitle,
                          platform::PromptIcon::Question);
    // The fallback takes no bound values, and its result is not checked.
    rows.setQuery(table, search->fallbackClause);
}

void connectSheetSearch(const SheetSearchControls& controls, platform::grid::DataGrid& grid,
                        platform::db::DataControl& rows)
{
    // NoInsert keeps text typed into the field box from being added as a new choice.
    controls.fieldBox->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(controls.fieldBox, &QComboBox::textActivated, controls.criterionBox,
                     [box = controls.criterionBox](const QString& choice) {
                         box->setText(presetCriterion(choice));
                     });
    // Each trigger reads both boxes when it fires, so a criterion edited after picking a field is
    // the one searched.
    const auto search = [fieldBox = controls.fieldBox, criterionBox = controls.criterionBox,
                         &rows] {
        searchDocuments(rows, fieldBox->currentText(), criterionBox->text());
    };
    // The rows are the context object, so these connections end with the rows the lambda holds by
    // reference.
    QObject::connect(controls.searchButton, &QPushButton::clicked, &rows, search);
    QObject::connect(controls.criterionBox, &QLineEdit::returnPressed, &rows, search);
    QObject::connect(&grid, &platform::grid::DataGrid::headerClicked, &rows,
                     [&grid, &rows, state = controls.sortState](int column) {
                         shell::sortByHeader(grid, column, rows, *state,
                                             files::documentDatabase::documentsTable,
                                             unsortedCaptions());
                     });
}

} // namespace documents
