#include "platform/grid/DataGrid.h"

#include "platform/grid/ColumnFit.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridFooter.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/RecordModel.h"
#include "platform/grid/SectionView.h"

#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

// The columns and sections of a grid, and how each section shows each column.

namespace platform::grid {

namespace {

SectionColumn sectionColumnFor(const GridColumn& column, const QFontMetrics& metrics)
{
    SectionColumn shown;
    shown.width = std::max(column.width, widthToHold(column, metrics));
    return shown;
}

} // namespace

// Columns

void DataGrid::setColumns(std::vector<GridColumn> columns)
{
    for (GridSection& section : sections) {
        section.columns.clear();
        for (const GridColumn& column : columns)
            section.columns.push_back(sectionColumnFor(column, fontMetrics()));
    }
    const QScopedValueRollback newColumns(changingColumns, true);
    forgetFigures();
    gridModel->setColumns(std::move(columns));
    nameFieldsByCaption();
}

// A write the rows refuse names a column's field by the heading the user sees over it.
void DataGrid::nameFieldsByCaption()
{
    RecordModel* records = gridModel->records();
    if (!records)
        return;
    for (const GridColumn& shown : gridModel->columns()) {
        if (!shown.dataField.isEmpty() && !shown.caption.isEmpty())
            records->nameField(shown.dataField, shown.caption);
    }
}

int DataGrid::columnCount() const
{
    return gridModel->columnCount();
}

const GridColumn& DataGrid::column(int index) const
{
    return gridModel->columns().at(index);
}

bool DataGrid::setColumnCaptions(const QMap<int, QString>& captions)
{
    if (!gridModel->setColumnCaptions(captions))
        return false;
    nameFieldsByCaption();
    if (!captions.isEmpty())
        widenToFigures(captions.firstKey(), captions.lastKey()); // a heading may show a figure
    return true;
}

// Sections

int DataGrid::addSection(const QString& caption, int weight)
{
    GridSection section;
    section.caption = caption;
    section.weight = std::max(weight, 0);
    for (const GridColumn& column : gridModel->columns())
        section.columns.push_back(sectionColumnFor(column, fontMetrics()));
    sections.push_back(std::move(section));
    const int index = int(sections.size()) - 1;
    addSectionView(index)->applyLook();
    applySection(index);
    layoutSections();
    return index;
}

QString DataGrid::sectionCaption(int section) const
{
    return hasSection(section) ? sections[section].caption : QString();
}

bool DataGrid::setSectionCaption(int section, const QString& caption)
{
    if (!hasSection(section))
        return false;
    sections[section].caption = caption;
    layoutSections();
    return true;
}

QColor DataGrid::sectionHeadForeColor(int section) const
{
    return hasSection(section) ? sections[section].headForeColor : QColor();
}

bool DataGrid::setSectionHeadForeColor(int section, const QColor& color)
{
    if (!hasSection(section))
        return false;
    sections[section].headForeColor = color;
    applySection(section);
    return true;
}

int DataGrid::sectionWeight(int section) const
{
    return hasSection(section) ? sections[section].weight : 0;
}

bool DataGrid::setSectionWeight(int section, int weight)
{
    if (!hasSection(section))
        return false;
    sections[section].weight = std::max(weight, 0);
    sections[section].exact = false;
    layoutSections();
    return true;
}

bool DataGrid::setSectionExactWidth(int section, int pixels)
{
    if (!hasSection(section))
        return false;
    sections[section].weight = std::max(pixels, 0);
    sections[section].exact = true;
    layoutSections();
    return true;
}

bool DataGrid::isSectionExact(int section) const
{
    return hasSection(section) && sections[section].exact;
}

bool DataGrid::isSectionFocusAllowed(int section) const
{
    return hasSection(section) && sections[section].focusAllowed;
}

bool DataGrid::setSectionFocusAllowed(int section, bool allowed)
{
    if (!hasSection(section))
        return false;
    sections[section].focusAllowed = allowed;
    QTableView* table = views[section]->tableAsBuilt();
    table->setFocusPolicy(allowed ? Qt::StrongFocus : Qt::NoFocus);
    if (!allowed) {
        views[section]->delegate()->commitOpenEditor();
        if (table->hasFocus())
            table->clearFocus();
    }
    table->viewport()->update();
    return true;
}

int DataGrid::sectionScrollOffset(int section) const
{
    return hasSection(section) ? views[section]->tableWithColumns()->horizontalScrollBar()->value()
                               : 0;
}

bool DataGrid::setSectionScrollOffset(int section, int pixels)
{
    if (!hasSection(section))
        return false;
    views[section]->tableWithColumns()->horizontalScrollBar()->setValue(pixels);
    return true;
}

// Per section column settings

const SectionColumn* DataGrid::sectionColumn(int section, int column) const
{
    if (!hasSection(section) || column < 0 || column >= int(sections[section].columns.size()))
        return nullptr;
    return &sections[section].columns[column];
}

bool DataGrid::isColumnVisible(int column, int section) const
{
    return sectionColumnValue(section, column, &SectionColumn::visible);
}

bool DataGrid::setColumnVisible(int column, bool visible, int section)
{
    return changeSectionColumn(section, column, &SectionColumn::visible, visible);
}

int DataGrid::columnWidth(int column, int section) const
{
    return sectionColumnValue(section, column, &SectionColumn::width);
}

bool DataGrid::setColumnWidth(int column, int pixels, int section)
{
    if (column < 0 || column >= columnCount())
        return false;
    return changeSectionColumn(section, column, &SectionColumn::width,
                               std::max(pixels, columnFloor(column)));
}

bool DataGrid::isColumnWidthChosen(int column, int section) const
{
    return sectionColumnValue(section, column, &SectionColumn::chosen);
}

bool DataGrid::setChosenColumnWidth(int column, int pixels, int section)
{
    if (column < 0 || column >= columnCount() || pixels <= 0 || !sectionColumn(section, column))
        return false;
    sections[section].columns[column].chosen = true;
    return changeSectionColumn(section, column, &SectionColumn::width, pixels);
}

int DataGrid::snugWidth(int column) const
{
    if (column < 0 || column >= columnCount())
        return 0;
    const QFontMetrics heading(headingFont());
    int widestWord = 0;
    for (const QString& word : this->column(column).caption.split(u' ', Qt::SkipEmptyParts))
        widestWord = std::max(widestWord, heading.horizontalAdvance(word));
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    return std::max(widthToHold(this->column(column), fontMetrics()), widestWord + 2 * margin + 1);
}

void DataGrid::fitNumberColumns()
{
    for (int column = 0; column < columnCount(); ++column) {
        const GridColumn::Holds holds = this->column(column).holds;
        if (holds == GridColumn::Holds::Anything)
            continue;
        const int figures = figureWidth(column);
        for (GridSection& section : sections) {
            if (column >= int(section.columns.size()) || section.columns[column].chosen)
                continue;
            int& width = section.columns[column].width;
            // Typed figures keep the width their layout gives them, so long as it shows them.
            width =
                std::max(holds == GridColumn::Holds::Figures ? width : snugWidth(column), figures);
        }
    }
    applyAllSections();
}

// The cells take the grid's font: a column holding money, quantities or dates widens with it.
void DataGrid::widenToHoldValues()
{
    for (GridSection& section : sections) {
        for (int column = 0; column < int(section.columns.size()) && column < columnCount();
             ++column) {
            int& width = section.columns[column].width;
            width = std::max(width, widthToHold(this->column(column), fontMetrics()));
        }
    }
    applyAllSections();
}

bool DataGrid::isColumnLocked(int column, int section) const
{
    return sectionColumnValue(section, column, &SectionColumn::locked);
}

bool DataGrid::setColumnLocked(int column, bool locked, int section)
{
    return changeSectionColumn(section, column, &SectionColumn::locked, locked);
}

bool DataGrid::isColumnMerged(int column, int section) const
{
    return sectionColumnValue(section, column, &SectionColumn::merged);
}

bool DataGrid::setColumnMerged(int column, bool merged, int section)
{
    return changeSectionColumn(section, column, &SectionColumn::merged, merged);
}

QColor DataGrid::columnBackColor(int column, int section) const
{
    return sectionColumnValue(section, column, &SectionColumn::backColor);
}

bool DataGrid::setColumnBackColor(int column, const QColor& color, int section)
{
    return changeSectionColumn(section, column, &SectionColumn::backColor, color);
}

QColor DataGrid::columnHeadingBackColor(int column, int section) const
{
    return sectionColumnValue(section, column, &SectionColumn::headingBackColor);
}

bool DataGrid::setColumnHeadingBackColor(int column, const QColor& color, int section)
{
    return changeSectionColumn(section, column, &SectionColumn::headingBackColor, color);
}

QString DataGrid::columnFooterText(int column, int section) const
{
    return sectionColumnValue(section, column, &SectionColumn::footerText);
}

// A footer's text moves no column, but to show a wider figure:
// otherwise only the footer is drawn again.
bool DataGrid::setColumnFooterText(int column, const QString& text, int section)
{
    if (!sectionColumn(section, column))
        return false;
    sections[section].columns[column].footerText = text;
    views.at(section)->footerAsBuilt()->update();
    widenToFigures(column, column);
    return true;
}

} // namespace platform::grid
