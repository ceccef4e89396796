#include "sheets/TitleRowOptions.h"

#include "platform/grid/DataGrid.h"
#include "sheets/ActivityRows.h"
#include "sheets/RowHeightStep.h"
#include "sheets/TitleRows.h"

#include <QAbstractButton>

#include <utility>

namespace sheets {

TitleRowOptions::TitleRowOptions(TitleRowSetup rowSetup, QObject* parent)
    : QObject(parent), setup(std::move(rowSetup)),
      heights(new RowHeightStep(*setup.grid, *setup.tallerRows, *setup.shorterRows, this))
{
    using platform::grid::DataGrid;
    DataGrid* grid = setup.grid;
    if (setup.titleBands)
        grid->setRowStyleHandler([grid, kind = setup.lock.kind,
                                  own = grid->rowStyleHandler()](int section, int row, int column,
                                                                 platform::grid::CellStyle& style) {
            if (own)
                own(section, row, column, style);
            styleTitleRow(*grid, row, style, [kind](const DataGrid& shown, int shownRow) {
                return isTitleKind(shown.cellValue(shownRow, kind).toString());
            });
        });
    connect(setup.modeButton, &QAbstractButton::clicked, this, [this] {
        switchTitleEditMode({setup.modeButton, setup.grid, setup.titles, setup.header,
                             setup.modeField, setup.rowOperations, setup.messageTitle});
    });
    connect(setup.lockOption, &QAbstractButton::toggled, this, [this](bool on) {
        if (!on)
            releaseTitleLocks(*setup.grid, setup.lock);
    });
    // A click is whole when its button comes up: the grid's current cell is then the clicked
    // one. The release ending a double-click is no click and merges Item and Un alone.
    connect(grid, &DataGrid::doubleClicked, this, [this] {
        doubleClicking = true;
        if (isDirectMode())
            merge(MergeSet::Full, false);
    });
    connect(grid, &DataGrid::editStarting, this, [this] {
        if (isDirectMode())
            merge(MergeSet::Short, false);
        lock();
    });
    connect(grid, &DataGrid::afterColumnEdit, this, [this] { merge(MergeSet::Short, true); });
    connect(grid, &DataGrid::mouseReleased, this, [this] {
        merge(std::exchange(doubleClicking, false) ? MergeSet::Short : MergeSet::Full, true);
        lock();
    });
    connect(grid, &DataGrid::focusLeft, this, [this] {
        if (isDirectMode())
            merge(MergeSet::Short, false);
    });
    connect(grid, &DataGrid::keyPressed, this, &TitleRowOptions::lock);
    mergeAll();
}

bool TitleRowOptions::isDirectMode() const
{
    return entryModeOf(setup.modeButton->text()) == EntryMode::Direct;
}

void TitleRowOptions::mergeAll()
{
    merge(MergeSet::Full, true);
}

void TitleRowOptions::merge(MergeSet set, bool merged)
{
    setTitleMerge(*setup.grid, setup.titles, set, merged);
}

void TitleRowOptions::lock()
{
    if (setup.lockOption->isChecked())
        applyTitleLock(*setup.grid, setup.lock);
}

} // namespace sheets

#include "moc_TitleRowOptions.cpp"
