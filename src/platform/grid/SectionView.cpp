#include "platform/grid/SectionView.h"

#include "platform/grid/DataGrid.h"
#include "platform/grid/GridAccessible.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridFooter.h"
#include "platform/grid/GridHeader.h"
#include "platform/grid/GridModel.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <array>

namespace platform::grid {

namespace {

// The rows of a section. A key typed into a cell that is not being edited starts its text anew,
// as in a spreadsheet; F2, a double-click or a drop-down opens the editor on the text, with the
// cursor at its end.
class SectionTable : public QTableView {
  public:
    explicit SectionTable(QWidget* parent) : QTableView(parent) {}

  protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        auto* cells = qobject_cast<GridDelegate*>(itemDelegate());
        if (!cells)
            return QTableView::edit(index, trigger, event);
        const QWidget* before = cells->editor();
        const bool byKey = trigger == AnyKeyPressed;
        cells->setOpeningByKey(byKey);
        const bool editing = QTableView::edit(index, trigger, event);
        cells->setOpeningByKey(false);
        if (editing && !byKey && cells->editor() != before)
            cells->placeCursorAtEnd();
        return editing;
    }

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        QScopedValueRollback showing(showingCurrentMove, true);
        QTableView::currentChanged(current, previous);
    }

    void scrollContentsBy(int dx, int dy) override
    {
        if (!showingCurrentMove || dy == 0 || !viewport()->children().isEmpty()) {
            QTableView::scrollContentsBy(dx, dy);
            return;
        }
        const std::array<QWidget*, 2> rowAreas = {viewport(), verticalHeader()->viewport()};
        for (QWidget* area : rowAreas)
            area->setUpdatesEnabled(false);
        QTableView::scrollContentsBy(dx, dy);
        for (QWidget* area : rowAreas)
            area->setUpdatesEnabled(true); // which draws the whole area
    }

  private:
    // While a section brings the grid's new current cell into view. The grid then draws every
    // row again (merged runs and the highlight depend on the neighbouring rows), so that scroll,
    // in this section and in the sections that scroll with it, does not first copy the pixels
    // of the rows that stay.
    static inline bool showingCurrentMove = false;
};

} // namespace

SectionView::SectionView(DataGrid* grid, int section, QWidget* parent)
    : QWidget(parent), captionLabel(new QLabel(this)), view(new SectionTable(this)),
      columnHeader(new GridHeader(Qt::Horizontal, grid, section, view)),
      rowHeader(new GridHeader(Qt::Vertical, grid, section, view)), footerBar(nullptr),
      cellDelegate(new GridDelegate(grid, section, this)), grid(grid), sectionIndex(section)
{
    installGridAccessibility();
    setObjectName(QStringLiteral("section%1").arg(section));
    captionLabel->setObjectName(QStringLiteral("sectionCaption"));
    captionLabel->setAlignment(Qt::AlignCenter);
    captionLabel->setAutoFillBackground(true);

    view->setHorizontalHeader(columnHeader);
    view->setVerticalHeader(rowHeader);
    view->setItemDelegate(cellDelegate);
    view->setFrameShape(QFrame::NoFrame);
    view->setShowGrid(false);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setTabKeyNavigation(false);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A heading click is the grid's notification, not a column selection that would move
    // the current row.
    disconnect(columnHeader, &QHeaderView::sectionPressed, view, nullptr);
    disconnect(columnHeader, &QHeaderView::sectionEntered, view, nullptr);
    columnHeader->setSectionsMovable(true);
    rowHeader->setSectionResizeMode(QHeaderView::Fixed);
    rowHeader->setHighlightSections(false);
    connect(cellDelegate, &GridDelegate::dropDownClicked, this, &SectionView::openDropDown);
    // Made once the view has its own heading, whose moves and resizes the footer follows.
    footerBar = new GridFooter(grid, section, view, this);
    footerBar->setObjectName(QStringLiteral("footer"));
    // A heading is laid out in the part of its column that shows, and a number in a cell or a
    // footer in the part of its cell in view: the pixels a sideways scroll carries along are
    // no longer right, and the headings, rows and footers are painted anew whole.
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        columnHeader->viewport()->update();
        view->viewport()->update();
        footerBar->update();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(captionLabel);
    layout->addWidget(view, 1);
    layout->addWidget(footerBar);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
}

QTableView* SectionView::table() const
{
    grid->attachSection(sectionIndex);
    return view;
}

GridHeader* SectionView::heading() const
{
    grid->attachSection(sectionIndex);
    return columnHeader;
}

GridHeader* SectionView::recordSelectors() const
{
    grid->attachSection(sectionIndex);
    return rowHeader;
}

GridFooter* SectionView::footer() const
{
    grid->attachSection(sectionIndex);
    return footerBar;
}

QTableView* SectionView::tableWithColumns() const
{
    grid->attachSections();
    return view;
}

// The table and its headers keep their custom parts through any model. Qt gives the table a
// selection of its own with each model; with the rows, the grid's shared one replaces it.
void SectionView::attach(GridModel* model, QItemSelectionModel* selection)
{
    if (attached)
        return;
    attached = true;
    currentMissed = false;
    QItemSelectionModel* before = view->selectionModel();
    const bool scrolling = view->hasAutoScroll();
    view->setAutoScroll(false);
    view->setModel(model);
    QItemSelectionModel* own = view->selectionModel();
    view->setSelectionModel(selection);
    view->setAutoScroll(scrolling);
    delete own;
    delete before;
    // The rows' extent now, for the grid to scroll the table to its other sections' rows. A
    // scroll bar the first layout shows narrows the rows: the second lays them out in the rest.
    view->doItemsLayout();
    view->doItemsLayout();
}

void SectionView::detach(QAbstractItemModel* headings)
{
    if (view->model() == headings)
        return;
    QItemSelectionModel* before = attached ? nullptr : view->selectionModel();
    attached = false;
    view->setModel(headings);
    delete before;
}

void SectionView::noteCurrentMove()
{
    if (!attached)
        currentMissed = true;
}

void SectionView::setRowHeight(int pixels)
{
    rowHeader->setDefaultSectionSize(pixels);
}

void SectionView::updateParts()
{
    view->viewport()->update();
    columnHeader->viewport()->update();
    rowHeader->viewport()->update();
    footerBar->update();
}

void SectionView::applyLook()
{
    const GridTheme& theme = grid->theme();
    captionLabel->setPalette(theme.captionPalette(captionLabel->palette()));

    // What shows where no cell or heading is: the dead area.
    for (QWidget* area : {static_cast<QWidget*>(view), view->viewport(),
                          static_cast<QWidget*>(columnHeader), columnHeader->viewport()}) {
        QPalette colours = area->palette();
        colours.setColor(QPalette::Base, theme.deadAreaBackColor);
        colours.setColor(QPalette::Window, theme.deadAreaBackColor);
        colours.setColor(QPalette::Button, theme.deadAreaBackColor);
        area->setPalette(colours);
    }
    columnHeader->setFont(grid->headingFont());
    rowHeader->setDefaultSectionSize(grid->rowHeight());
    rowHeader->setVisible(grid->recordSelectors());
    footerBar->setVisible(grid->columnFooters());
    columnHeader->updateGeometry();
    updateParts();
}

void SectionView::openDropDown(const QModelIndex& index)
{
    view->edit(index);
    for (QComboBox* list : view->viewport()->findChildren<QComboBox*>()) {
        if (list->isVisible())
            list->showPopup();
    }
}

void SectionView::showEvent(QShowEvent* event)
{
    grid->attachSectionsInView();
    QWidget::showEvent(event);
}

void SectionView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit resized();
}

} // namespace platform::grid

#include "moc_SectionView.cpp"
