#include "platform/grid/DataGrid.h"

#include "platform/grid/DataGridHeadings.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridFooter.h"
#include "platform/grid/GridHeader.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/RecordModel.h"
#include "platform/grid/SectionView.h"
#include "platform/window/ElidedText.h"
#include "platform/window/TabsHolding.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace platform::grid {

DataGrid::DataGrid(QWidget* parent)
    : QFrame(parent), gridModel(new GridModel(this)),
      headings(new DataGridHeadings(gridModel, this)),
      selection(new QItemSelectionModel(gridModel, this)), captionBar(new QLabel(this)),
      sectionLayout(new QHBoxLayout), look(GridTheme::fromPalette(palette()))
{
    captionBar->setObjectName(QStringLiteral("caption"));
    captionBar->setAlignment(Qt::AlignCenter);
    captionBar->setAutoFillBackground(true);
    captionBar->hide();
    captionBar->installEventFilter(this);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(captionBar);
    sectionLayout->setContentsMargins(0, 0, 0, 0);
    sectionLayout->setSpacing(0);
    // Takes what sections of exact widths leave when no section shares the width.
    sectionLayout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Ignored, QSizePolicy::Minimum));
    layout->addLayout(sectionLayout, 1);

    connect(selection, &QItemSelectionModel::currentChanged, this, &DataGrid::currentCellMoved);
    // Focus may leave from a section or from a cell editor inside one.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old && isAncestorOf(old) && (!now || !isAncestorOf(now)))
            emit focusLeft();
    });
    connect(gridModel, &GridModel::rowStarted, this, [this] { emit addNew(); });
    connect(gridModel, &QAbstractItemModel::modelReset, this, [this] {
        // A reset of the rows alone (a read, a sort, rows placed) leaves each heading's columns
        // as they were: only new columns need the sections' widths and visibility.
        if (changingColumns)
            applyAllSections();
        restoreCurrentRow();
    });
    // Merged runs and the highlight depend on the neighbouring rows, so any change repaints.
    connect(gridModel, &QAbstractItemModel::dataChanged, this, &DataGrid::repaintRows);
    connect(gridModel, &QAbstractItemModel::rowsInserted, this, &DataGrid::repaintRows);
    connect(gridModel, &QAbstractItemModel::rowsRemoved, this, &DataGrid::repaintRows);
    watchFigures();

    sections.push_back(GridSection{});
    addSectionView(0);
    applyTheme();
}

DataGrid::~DataGrid()
{
    // The sections go while the grid is whole: an open cell editor that commits as its view
    // closes must not reach a half-destroyed grid.
    gridModel->disconnect(this);
    selection->disconnect(this);
    for (SectionView* view : views)
        delete view;
    views.clear();
}

// Data

void DataGrid::setModel(QAbstractItemModel* model)
{
    if (RecordModel* old = gridModel->records())
        old->disconnect(this);
    gridModel->setSource(model);
    if (RecordModel* records = gridModel->records()) {
        connect(records, &RecordModel::currentRecordChanged, this, &DataGrid::followRecord);
        connect(records, &RecordModel::aboutToWriteRecord, this, &DataGrid::prepareWrite);
        connect(records, &RecordModel::mendRequested, this, &DataGrid::takeFocusToMend);
    }
    nameFieldsByCaption();
}

QAbstractItemModel* DataGrid::model() const
{
    return gridModel->source();
}

// Look

void DataGrid::setCaption(const QString& caption)
{
    captionText = caption;
    showCaption();
    captionBar->setVisible(!caption.isEmpty());
}

// The caption stands in the part of its bar in view, over the columns a scrolling area around the
// grid shows rather than over those it hides; a caption wider than that part (a file's whole
// path) is elided rather than centred with both ends cut off.
void DataGrid::showCaption()
{
    const QRect inView = shownPart(*captionBar);
    const QMargins margins(inView.left(), 0, captionBar->width() - 1 - inView.right(), 0);
    if (captionBar->contentsMargins() != margins)
        captionBar->setContentsMargins(margins);
    platform::showElided(*captionBar, captionText);
}

QFont DataGrid::captionFont() const
{
    return captionBar->font();
}

void DataGrid::setCaptionFont(const QFont& font)
{
    QFont captionFont = font;
    captionFont.setBold(look.captionBold);
    captionBar->setFont(captionFont);
}

void DataGrid::setCaptionAlignment(Qt::Alignment alignment)
{
    captionBar->setAlignment(alignment);
}

void DataGrid::setHeadingFont(const QFont& font)
{
    headingFontSet = font;
    applyTheme();
}

void DataGrid::setTheme(const GridTheme& theme)
{
    look = theme;
    applyTheme();
}

void DataGrid::setRowStyleHandler(RowStyleHandler handler)
{
    rowStyle = std::move(handler);
    repaintRows();
}

void DataGrid::setFetchRowStyle(bool on)
{
    fetchingRowStyle = on;
    repaintRows();
}

void DataGrid::applyTheme()
{
    currentRowBack = look.currentRowBackColor();
    currentRowText = look.currentRowForeColor();
    QPalette colours = palette();
    colours.setColor(QPalette::Window, look.deadAreaBackColor);
    setPalette(colours);
    captionBar->setPalette(look.captionPalette(captionBar->palette()));
    QFont captionFont = captionBar->font();
    captionFont.setBold(look.captionBold);
    captionBar->setFont(captionFont);
    for (SectionView* view : views)
        view->applyLook();
}

// Behaviour

bool DataGrid::allowAddNew() const
{
    return gridModel->allowAddNew();
}

void DataGrid::setAllowAddNew(bool allow)
{
    gridModel->setAllowAddNew(allow);
}

void DataGrid::setReadOnly(bool on)
{
    readOnly = on;
    repaintRows();
}

void DataGrid::setColumnFooters(bool shown)
{
    footers = shown;
    applyTheme();
}

void DataGrid::setRecordSelectors(bool shown)
{
    selectors = shown;
    applyTheme();
}

void DataGrid::setHeadingLines(int lines)
{
    headingLineCount = std::max(lines, 1);
    applyTheme();
}

int DataGrid::rowHeight() const
{
    return chosenRowHeight > 0 ? chosenRowHeight : fontMetrics().height() + 6;
}

void DataGrid::setRowHeight(int pixels)
{
    chosenRowHeight = std::max(pixels, 1);
    for (SectionView* view : views)
        view->setRowHeight(chosenRowHeight);
}

// Sections on screen

SectionView* DataGrid::addSectionView(int section)
{
    auto* view = new SectionView(this, section, this);
    if (sectionsAttached)
        view->detach(headings); // the rows come once it shows
    views.push_back(view);
    view->installEventFilter(this);
    // Without a size of its own to keep, a section takes exactly its weight's share.
    view->setSizePolicy(QSizePolicy::Ignored, view->sizePolicy().verticalPolicy());
    sectionLayout->insertWidget(int(views.size()) - 1, view);
    QTableView* table = view->tableAsBuilt();
    QHeaderView* header = table->horizontalHeader();
    connect(header, &QHeaderView::sectionClicked, this, &DataGrid::headerClicked);
    connect(
        header, &QHeaderView::sectionResized, this,
        [this, section](int column, int, int width) { storeUserWidth(section, column, width); });
    connect(header, &QHeaderView::sectionMoved, this, &DataGrid::columnGeometryChanged);
    connect(table->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &DataGrid::columnGeometryChanged);
    connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this, section](int value) {
                // A hidden section keeps an old size, and with it a range that must not hold the
                // others back; one without the rows scrolls nothing.
                if (sections.at(section).weight > 0 && views.at(section)->isAttached())
                    syncVerticalScroll(value);
            });
    // Whether a section can scroll sideways, and how far its rows go, change with its size.
    connect(table->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            &DataGrid::alignSections);
    connect(table->verticalScrollBar(), &QScrollBar::rangeChanged, this, &DataGrid::alignSections);
    connect(view, &SectionView::resized, this, &DataGrid::columnGeometryChanged);
    connect(view->delegate(), &GridDelegate::buttonClicked, this, &DataGrid::columnButtonClicked);
    connect(view->delegate(), &GridDelegate::edited, this, &DataGrid::cellEdited);
    connect(view->delegate(), &GridDelegate::editStarting, this, &DataGrid::editStarting);
    table->installEventFilter(this);
    table->viewport()->installEventFilter(this);
    table->verticalScrollBar()->installEventFilter(this);
    return view;
}

void DataGrid::showEvent(QShowEvent* event)
{
    watchAncestors();
    QFrame::showEvent(event);
}

void DataGrid::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        widenToHoldValues();
}

void DataGrid::applyAllSections()
{
    for (int section = 0; section < sectionCount(); ++section)
        applySection(section);
}

void DataGrid::applySection(int section)
{
    QScopedValueRollback guard(applyingState, true);
    SectionView* view = views.at(section);
    QHeaderView* header = view->tableAsBuilt()->horizontalHeader();
    const auto& columns = sections.at(section).columns;
    for (int column = 0; column < int(columns.size()) && column < header->count(); ++column) {
        header->setSectionHidden(column, !columns[column].visible);
        if (columns[column].visible)
            header->resizeSection(column, columns[column].width);
    }
    view->updateParts();
    emit columnGeometryChanged();
}

void DataGrid::layoutSections()
{
    bool anyCaption = false;
    for (const GridSection& section : sections)
        anyCaption = anyCaption || !section.caption.isEmpty();
    int lastShown = -1;
    bool sharing = false;
    for (int i = 0; i < sectionCount(); ++i) {
        SectionView* view = views[i];
        const bool shown = sections[i].weight > 0;
        view->setVisible(shown);
        const bool exact = sections[i].exact && shown;
        view->setSizePolicy(exact ? QSizePolicy::Fixed : QSizePolicy::Ignored,
                            view->sizePolicy().verticalPolicy());
        if (exact) {
            view->setFixedWidth(sections[i].weight);
        } else {
            view->setMinimumWidth(0);
            view->setMaximumWidth(QWIDGETSIZE_MAX);
        }
        sectionLayout->setStretch(i, sections[i].exact ? 0 : sections[i].weight);
        sharing = sharing || (shown && !sections[i].exact);
        view->caption()->setText(sections[i].caption);
        view->caption()->setVisible(anyCaption);
        if (shown)
            lastShown = i;
    }
    sectionLayout->setStretch(sectionCount(), sharing ? 0 : 1);
    // One vertical scroll bar, at the right of the rightmost section, moves them all.
    scrollBarSection = lastShown;
    for (int i = 0; i < sectionCount(); ++i)
        views[i]->tableAsBuilt()->setVerticalScrollBarPolicy(
            i == lastShown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (sectionsAttached)
        attachSectionsInView();
    alignSections();
    emit columnGeometryChanged();
}

// Sections side by side show each row at the same height. Their headings, captions, rows and
// footers are of one height by construction; what could still differ is the horizontal scroll
// bar, which shortens a section's rows area and lets it scroll further down. So sections side
// by side show that bar together or not at all.
void DataGrid::alignSections()
{
    if (aligningSections)
        return;
    QScopedValueRollback guard(aligningSections, true);
    int shown = 0;
    bool anyScrollsSideways = false;
    for (int i = 0; i < sectionCount(); ++i) {
        if (sections[i].weight <= 0)
            continue;
        ++shown;
        anyScrollsSideways =
            anyScrollsSideways || views[i]->tableAsBuilt()->horizontalScrollBar()->maximum() > 0;
    }
    const Qt::ScrollBarPolicy policy = shown < 2            ? Qt::ScrollBarAsNeeded
                                       : anyScrollsSideways ? Qt::ScrollBarAlwaysOn
                                                            : Qt::ScrollBarAlwaysOff;
    for (SectionView* view : views)
        view->tableAsBuilt()->setHorizontalScrollBarPolicy(policy);
    syncVerticalScroll(topRow);
}

void DataGrid::storeUserWidth(int section, int column, int width)
{
    if (applyingState || width <= 0 || column >= int(sections.at(section).columns.size()))
        return;
    sections[section].columns[column].width = width;
    sections[section].columns[column].chosen = true;
    emit columnResized(column);
    emit columnWidthChosen(column, section);
    emit columnGeometryChanged();
}

void DataGrid::syncVerticalScroll(int value)
{
    if (scrollingRows)
        return;
    QScopedValueRollback guard(scrollingRows, true);
    // A section that cannot scroll as far (its size not yet laid out) holds the others back:
    // level rows come first.
    topRow = value;
    for (int i = 0; i < sectionCount(); ++i) {
        if (sections[i].weight <= 0 || (sectionsAttached && !views[i]->isAttached()))
            continue;
        QScrollBar* bar = views[i]->tableAsBuilt()->verticalScrollBar();
        bar->setValue(topRow);
        topRow = std::min(topRow, bar->value());
    }
    for (SectionView* view : views)
        view->tableAsBuilt()->verticalScrollBar()->setValue(topRow);
    repaintRows();
}

void DataGrid::repaintRows()
{
    for (SectionView* view : views) {
        view->tableAsBuilt()->viewport()->update();
        view->tableAsBuilt()->verticalHeader()->viewport()->update();
    }
}

// The current cell

int DataGrid::currentRow() const
{
    return writingRow >= 0 ? writingRow : selection->currentIndex().row();
}

int DataGrid::currentColumn() const
{
    return selection->currentIndex().column();
}

void DataGrid::setCurrentCell(int row, int column)
{
    selection->setCurrentIndex(gridModel->index(row, column), QItemSelectionModel::NoUpdate);
}

bool DataGrid::isAddNewRow(int row) const
{
    return gridModel->isAddNewRow(row);
}

int DataGrid::rowCount() const
{
    return gridModel->recordCount();
}

QVariant DataGrid::cellValue(int column) const
{
    return gridModel->index(currentRow(), column).data(GridModel::ValueRole);
}

QVariant DataGrid::cellValue(int row, int column) const
{
    return gridModel->index(row, column).data(GridModel::ValueRole);
}

QString DataGrid::cellText(int column) const
{
    return cellText(currentRow(), column);
}

QString DataGrid::cellText(int row, int column) const
{
    return gridModel->index(row, column).data(Qt::DisplayRole).toString();
}

void DataGrid::setCellValue(int column, const QVariant& value)
{
    gridModel->setData(gridModel->index(currentRow(), column), value, Qt::EditRole);
}

bool DataGrid::commitRow()
{
    if (RecordModel* records = gridModel->records())
        return records->writeRecord(); // through prepareWrite()
    const int row = gridModel->editedRow();
    if (row < 0 || writingRow >= 0)
        return true;
    {
        QScopedValueRollback guard(writingRow, row);
        emit rowUpdate(row);
    }
    gridModel->setEditedRow(-1);
    const bool written = gridModel->source() && gridModel->source()->submit();
    if (!written)
        gridModel->setEditedRow(row); // still the grid's edit: the rules run again next time
    return written;
}

// Every write of the current record passes here first, whoever causes it: the open cell
// editor gives up what the user typed, then the row-update notification runs on the row.
void DataGrid::prepareWrite()
{
    if (writingRow >= 0)
        return;
    const RecordModel* records = gridModel->records();
    const int row = records->currentRecord();
    // The editor's row is the record being written, whatever cell the view moved to.
    QScopedValueRollback guard(writingRow, row);
    for (SectionView* view : views)
        view->delegate()->commitOpenEditor();
    gridModel->setEditedRow(-1);
    if (row < 0 || !records->isRecordEdited())
        return;
    emit rowUpdate(row);
}

void DataGrid::cellEdited(int column)
{
    if (!notifyingEdit) {
        QScopedValueRollback guard(notifyingEdit, true);
        emit afterColumnEdit(column);
    }
}

void DataGrid::setMarqueeStyle(MarqueeStyle style)
{
    marquee = style;
    repaintRows();
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == captionBar) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)
            showCaption();
        return false;
    }
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (qobject_cast<const QScrollBar*>(widget)) {
        // Shown and hidden with the box the table keeps it in.
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
            emit rowsScrollBarToggled();
        return false;
    }
    // A handler may close the grid's window, and an event loop of its own (a message box's)
    // delete it with the grid: the event ends there.
    const QPointer<DataGrid> alive(this);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        if (sectionsAttached)
            attachSectionsInView();
        // A number shows in the part of its cell in view, which a scrolling area around the
        // grid changes as it moves the grid: the pixels the move carries along are painted anew.
        if (event->type() == QEvent::Move && widget && !widget->isWindow())
            refresh();
        // So does the part of the caption's bar in view.
        if (event->type() != QEvent::Show && captionBar->isVisible())
            showCaption();
        break;
    case QEvent::FocusIn:
        // Keys reach the rows of a table that takes the focus, in view or not yet.
        for (int section = 0; section < sectionCount() && !changingModels; ++section) {
            if (views[section]->tableAsBuilt() == watched)
                attachSection(section);
        }
        break;
    case QEvent::KeyPress:
        if (qobject_cast<const QTableView*>(widget)) {
            const auto* key = static_cast<QKeyEvent*>(event);
            emit keyPressed(key->key(), key->modifiers());
            if (!alive)
                return true;
            if (tabKey(watched, *key))
                return true;
            // Esc outside a cell editor gives up the row's edit, a new row included.
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                if (RecordModel* records = gridModel->records();
                    records && records->isRecordEdited()) {
                    gridModel->setEditedRow(-1);
                    records->cancelRecord();
                    return true;
                }
            }
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (isBarredRows(watched))
            return true;
        if (widget && qobject_cast<const QTableView*>(widget->parentWidget())) {
            if (event->type() == QEvent::MouseButtonPress)
                emit mousePressed();
            else if (event->type() == QEvent::MouseButtonRelease)
                emit mouseReleased();
            else
                emit doubleClicked();
            if (!alive)
                return true;
        }
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

bool DataGrid::isBarredRows(const QObject* watched) const
{
    for (int section = 0; section < sectionCount(); ++section) {
        if (views[section]->tableAsBuilt()->viewport() == watched)
            return !sections[section].focusAllowed;
    }
    return false;
}

void DataGrid::focusRows()
{
    if (const QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        return;
    const int current = currentColumn() >= 0 ? sectionShowing(currentColumn()) : -1;
    for (int section = -1; section < sectionCount(); ++section) {
        const int candidate = section < 0 ? current : section;
        if (isSectionFocusAllowed(candidate) && sections[candidate].weight > 0) {
            views[candidate]->table()->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// The current row's cell of the field the user stays to put right, in the first section that
// shows it and takes the focus; a grid the user cannot reach leaves it to another, and one on a
// tab not shown brings its tab forward.
void DataGrid::takeFocusToMend(const QString& field)
{
    if (!platform::shownOnceTabsAre(*this) || !isEnabled() || readOnly)
        return;
    for (int shown = 0; shown < columnCount(); ++shown) {
        if (column(shown).dataField.compare(field, Qt::CaseInsensitive) != 0)
            continue;
        for (int section = 0; section < sectionCount(); ++section) {
            if (!isColumnVisible(shown, section) || !isSectionFocusAllowed(section) ||
                sections[section].weight == 0 || !gridModel->records()->takeMend())
                continue;
            platform::showTabsHolding(*this);
            setCurrentCell(currentRow(), shown);
            views[section]->table()->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void DataGrid::refresh()
{
    for (SectionView* view : views)
        view->updateParts();
}

void DataGrid::currentCellMoved(const QModelIndex& current, const QModelIndex& previous)
{
    for (SectionView* view : views)
        view->noteCurrentMove();
    RecordModel* records = gridModel->records();
    const bool onRecord = current.isValid() && !gridModel->isAddNewRow(current.row());
    // While rows come and go the current cell shifts with them; a record model announces its
    // current record afterwards.
    const bool shifted = gridModel->isChangingRows();
    if (!following && !shifted && current.row() != previous.row()) {
        QScopedValueRollback guard(movingRecord, true);
        // A row the model could not write is not tried again by the move.
        if (commitRow() && records && onRecord)
            records->moveToRecord(current.row());
    }
    repaintRows();
    if (!following && !shifted && records && onRecord &&
        records->currentRecord() != current.row()) {
        // The model refused the move (a row it could not write): show where it stayed.
        followRecord(records->currentRecord());
        return;
    }
    emit cellChanged(previous.row(), previous.column());
}

void DataGrid::followRecord(int row)
{
    if (movingRecord || row == selection->currentIndex().row() ||
        (row < 0 && !selection->currentIndex().isValid()))
        return;
    QScopedValueRollback guard(following, true);
    gridModel->setEditedRow(-1); // the model moved on its own and has dealt with the edit
    const int column = currentColumn() >= 0 ? currentColumn() : firstShownColumn();
    const QModelIndex target =
        row >= 0 ? gridModel->index(row, std::max(column, 0)) : QModelIndex();
    // Moves made by code come in runs (a walk through the lines, a search going to its first
    // row): the sections scroll to the current row once the run is over, not at every step, as
    // each step's scroll redraws every section.
    std::vector<QTableView*> scrolling;
    for (SectionView* view : views) {
        QTableView* table = view->tableAsBuilt();
        if (table->isVisible() && table->hasAutoScroll()) {
            table->setAutoScroll(false);
            scrolling.push_back(table);
        }
    }
    selection->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
    for (QTableView* table : scrolling)
        table->setAutoScroll(true);
    if (target.isValid() && !scrollPending) {
        scrollPending = true;
        QMetaObject::invokeMethod(this, &DataGrid::scrollToCurrentCell, Qt::QueuedConnection);
    }
}

void DataGrid::scrollToCurrentCell()
{
    scrollPending = false;
    const QModelIndex current = selection->currentIndex();
    if (!current.isValid() || !sectionsAttached)
        return;
    for (SectionView* view : views) {
        if (view->isAttached())
            view->tableAsBuilt()->scrollTo(current);
    }
}

void DataGrid::restoreCurrentRow()
{
    const RecordModel* records = gridModel->records();
    const int row = records ? records->currentRecord() : (gridModel->recordCount() > 0 ? 0 : -1);
    followRecord(row);
}

int DataGrid::firstShownColumn() const
{
    for (int section = 0; section < sectionCount(); ++section) {
        if (sections[section].weight <= 0)
            continue;
        // Before the sections are attached their headers have no columns: the columns show in
        // their own order, as the grid keeps them.
        const QHeaderView* header = views[section]->tableAsBuilt()->horizontalHeader();
        for (int visual = 0; visual < columnCount(); ++visual) {
            const int column = visual < header->count() ? header->logicalIndex(visual) : visual;
            if (isColumnVisible(column, section))
                return column;
        }
    }
    return columnCount() > 0 ? 0 : -1;
}

} // namespace platform::grid

#include "moc_DataGrid.cpp"
