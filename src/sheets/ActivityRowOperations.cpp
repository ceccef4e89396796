#include "sheets/ActivityRowOperations.h"

#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/FocusToRetype.h"
#include "sheets/ActivityRows.h"
#include "sheets/SheetMenuNames.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace sheets {

namespace {

// One letter for the button in both its states.
const QString updateCaption = QStringLiteral("Alte&rar");
const QString updatingCaption = QStringLiteral("Atualiza&r");

} // namespace

ActivityRowOperations::ActivityRowOperations(ActivityRowControls controls,
                                             ActivityRowParameters parameters, QObject* parent)
    : QObject(parent), controls(std::move(controls)), parameters(std::move(parameters))
{
    state.enabled.fill(true);
    connect(this->controls.rows, &platform::db::DataControl::repositioned, this,
            &ActivityRowOperations::followRows);
    connect(this->controls.rows, &platform::db::DataControl::rowsReset, this,
            &ActivityRowOperations::followRows);
    show();
}

bool ActivityRowOperations::click(const QString& key)
{
    if (!controls.rows->database().isOpen())
        return true;
    if (key == QLatin1String("alterar"))
        return ToggleRowUpdate();
    if (key == QLatin1String(sheets::button::RemoveTitle))
        DeleteCurrentRow();
    else if (key == QLatin1String("excluirpr"))
        DeleteItemRows();
    else if (key == QLatin1String(sheets::button::AddTitle))
        AddTitleRow();
    else if (key == QLatin1String("duplalinha"))
        AddActivityPair();
    else if (key == QLatin1String("incluir"))
        StartRowEntry();
    return true;
}

// A file that opens in direct mode frees the adding buttons as a switch to direct mode does:
// there "Incluir", which would free them, waits for box entry mode.
void ActivityRowOperations::fileBound()
{
    state.entryPressed = false;
    state.enabled.at(addTitleButton) = state.enabled.at(addPairButton) =
        mode() == EntryMode::Direct;
    followRows();
}

void ActivityRowOperations::followRows()
{
    const bool hasRows = controls.rows->recordCount() > 0;
    state.enabled.at(deleteRowButton) = state.enabled.at(deleteItemButton) = hasRows;
    show();
}

void ActivityRowOperations::entryModeSwitched(EntryMode entryMode)
{
    const bool direct = entryMode == EntryMode::Direct;
    state.enabled.at(entryButton) = !direct;
    if (direct || controls.rows->recordCount() > 0)
        for (const int button : {deleteRowButton, deleteItemButton, addTitleButton, addPairButton})
            state.enabled.at(std::size_t(button)) = direct;
    show();
}

void ActivityRowOperations::gridClicked()
{
    apply(RowEvent::GridClicked);
}

EntryMode ActivityRowOperations::mode() const
{
    return entryModeOf(controls.modeButton->text());
}

EntryBoxes ActivityRowOperations::typedEntry() const
{
    return {controls.itemEntry->text(), controls.serviceEntry->text(), controls.unitEntry->text(),
            controls.kindEntry->currentText(), controls.flagEntry->isChecked()};
}

void ActivityRowOperations::AddActivityPair()
{
    const EntryMode entryMode = mode();
    append(activityPair(entryMode, controls.rows->recordCount(), typedEntry()), true);
    apply(entryMode == EntryMode::Boxes ? RowEvent::BoxPairAdded : RowEvent::DirectPairAdded);
}

void ActivityRowOperations::AddTitleRow()
{
    const EntryMode entryMode = mode();
    append(titleRow(entryMode, controls.rows->recordCount(), typedEntry(), parameters), false);
    apply(entryMode == EntryMode::Boxes ? RowEvent::BoxTitleAdded : RowEvent::DirectTitleAdded);
}

// The rows go in in one transaction; a refused one leaves the sheet as it was, the data
// control having said why.
bool ActivityRowOperations::append(const Insertion& insertion, bool pair)
{
    if (insertion.firstEntry)
        platform::showMessage(firstEntryMessage(), parameters.messageTitle,
                              platform::PromptIcon::Information);
    platform::db::DataControl& rows = *controls.rows;
    if (!rows.appendRows(insertion.rows))
        return false;
    const bool read = pair ? rows.setOrder(parameters.pairOrder) : rows.refreshInPlace();
    if (read && parameters.afterInsert == CurrentAfterInsert::LastRow)
        rows.moveLast();
    if (mode() == EntryMode::Boxes) {
        controls.itemEntry->clear();
        controls.serviceEntry->clear();
        controls.unitEntry->clear();
        controls.flagEntry->setChecked(false);
    }
    controls.grid->refresh();
    return read;
}

void ActivityRowOperations::StartRowEntry()
{
    const EntryBoxes proposed =
        proposedEntry(controls.rows->recordCount(), controls.flagEntry->isChecked());
    controls.itemEntry->setText(proposed.item);
    controls.serviceEntry->setText(proposed.service);
    controls.unitEntry->setText(proposed.unit);
    controls.kindEntry->setCurrentText(proposed.kind);
    if (controls.kindRowBox->count() == 0)
        controls.kindRowBox->addItems(
            {QStringLiteral("_"), QStringLiteral("P"), QStringLiteral("R")});
    apply(RowEvent::StartEntry);
    // The user types the item over the proposed one, and Tab takes them to the service.
    platform::focusToRetype(*controls.itemEntry);
}

void ActivityRowOperations::DeleteCurrentRow()
{
    platform::db::DataControl& rows = *controls.rows;
    if (rows.position() < 0)
        return;
    const QString question = deleteRowQuestion(rows.value(QStringLiteral("Serviços")).toString(),
                                               rows.value(QStringLiteral("Un")).toString());
    if (platform::showMessage(question, parameters.messageTitle, platform::PromptIcon::Question,
                              platform::PromptButtons::OkCancel,
                              platform::keepsDataOnEnter) != platform::PromptAnswer::Ok)
        return;
    if (!rows.deleteCurrent())
        return;
    if (parameters.afterDelete == CurrentAfterDelete::FirstRow)
        rows.refreshInPlace();
    else if (rows.isEof())
        rows.moveLast();
    apply(RowEvent::Deleted);
}

void ActivityRowOperations::DeleteItemRows()
{
    platform::db::DataControl& rows = *controls.rows;
    // The item's rows are found in the file, so the current row's edit goes there first.
    if (rows.position() < 0 || !rows.update())
        return;
    const QString item = rows.value(itemField).toString();
    QString why;
    const QList<qint64> found = itemRowids(rows, item, &why);
    if (!why.isEmpty()) {
        platform::showMessage(why, parameters.messageTitle, platform::PromptIcon::Exclamation);
        return;
    }
    const QList<qint64> going = found.mid(0, itemDeletionCap);
    if (platform::showMessage(deleteItemQuestion(item, int(going.size())), parameters.messageTitle,
                              platform::PromptIcon::Question, platform::PromptButtons::OkCancel,
                              platform::keepsDataOnEnter) != platform::PromptAnswer::Ok)
        return;
    if (found.size() > itemDeletionCap)
        platform::showMessage(itemDeletionCapMessage());
    platform::db::Database file = rows.database();
    if (deleteRowids(file, parameters.table, going, &why))
        rows.forgetRows(going);
    else
        platform::showMessage(why, parameters.messageTitle, platform::PromptIcon::Exclamation);
    // The whole table in stored order, the rows held put in it when they are the whole table.
    rows.setOrder({});
    if (!rows.moveNext())
        rows.moveLast();
    controls.grid->refresh();
    apply(RowEvent::Deleted);
}

bool ActivityRowOperations::ToggleRowUpdate()
{
    if (!state.updating) {
        apply(RowEvent::UpdateOn);
        return false;
    }
    // An edit the file refuses keeps update mode, the data control having said why.
    if (!controls.rows->update() || !controls.header->update())
        return true;
    apply(RowEvent::UpdateOff);
    return true;
}

void ActivityRowOperations::apply(RowEvent event)
{
    state = nextState(state, event, parameters);
    show();
}

void ActivityRowOperations::show()
{
    // Only box entry mode reads the entry boxes: in direct mode the rows come with automatic
    // values the user edits in the grid, and boxes filled for nothing would lose what is typed.
    const bool entryReadable = mode() == EntryMode::Boxes;
    for (auto button = controls.buttons.cbegin(); button != controls.buttons.cend(); ++button)
        button.value()->setEnabled(state.enabled.at(std::size_t(button.key())) &&
                                   (button.key() != entryButton || entryReadable));
    // Shown as the state has it: no toggle of the user's.
    const QSignalBlocker shownOnly(controls.buttons.value(entryButton));
    controls.buttons.value(entryButton)->setChecked(state.entryPressed);
    controls.buttons.value(updateButton)->setText(state.updating ? updatingCaption : updateCaption);
    controls.grid->setEnabled(state.gridEnabled);
    controls.modeButton->setEnabled(state.gridEnabled);
    for (QWidget* box : controls.rowBoxes) {
        box->setVisible(!state.entryBoxesShown);
        box->setEnabled(state.rowBoxesEnabled);
    }
    for (QWidget* box : controls.entryBoxes) {
        box->setVisible(state.entryBoxesShown);
        box->setEnabled(state.entryBoxesShown);
    }
}

} // namespace sheets
