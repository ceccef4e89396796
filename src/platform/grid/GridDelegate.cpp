#include "platform/grid/GridDelegate.h"

#include "platform/grid/CellText.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/MemoEditor.h"
#include "platform/grid/ValueLines.h"
#include "platform/window/TypedList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTableView>
#include <QToolTip>

namespace platform::grid {

namespace {

// A line editor takes at most the column's limit, but never cuts the text it opens with: a
// longer value written elsewhere stays whole unless the user shortens it.
void limitLine(QLineEdit* edit, int limit, const QString& text)
{
    edit->setMaxLength(std::max(limit > 0 ? limit : edit->maxLength(), int(text.size())));
}

QString textOf(const QModelIndex& index)
{
    return index.data(Qt::DisplayRole).toString();
}

// The window giving its activation to another, or a menu opening over it, takes the keys from an
// open editor for a while, not for good: the editor stays open with its text, and the keys that
// come back go on in it. Closing it then, out of step with the keys, would commit part of a
// text, and the rest typed would open a new editor and replace it.
bool isPassingFocusLoss(const QEvent& event)
{
    if (event.type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

QFont fontOf(const QStyleOptionViewItem& option, const CellStyle& style)
{
    QFont font = option.font;
    font.setBold(style.bold);
    return font;
}

} // namespace

GridDelegate::GridDelegate(DataGrid* grid, int section, QObject* parent)
    : QStyledItemDelegate(parent), grid(grid), section(section)
{
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    const Merge merge = mergeOf(index, option);
    const CellStyle style = styleOf(index, merge);
    const QRect cell = option.rect;
    painter->save();
    painter->fillRect(cell, style.backColor);

    if (grid->column(index.column()).presentation == GridColumn::Presentation::CheckBox) {
        if (!grid->isAddNewRow(index.row()))
            paintCheckBox(painter, option, index);
    } else if (merge.showsText) {
        const QRect area = textRect(option, index);
        const QFont font = fontOf(option, style);
        const FittedText fitted = fitIn(index, area.width(), font);
        painter->setFont(fitted.smallerFont.value_or(font));
        painter->setPen(style.foreColor);
        painter->setClipRect(area);
        const auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        painter->drawText(area, int(alignment | Qt::TextSingleLine), fitted.shown());
        painter->setClipping(false);
    }
    if (hasButton(index))
        paintButton(painter, option, index);

    painter->setPen(grid->theme().gridLineColor);
    painter->drawLine(cell.topRight(), cell.bottomRight());
    if (!merge.withBelow)
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    if (grid->marqueeStyle() == MarqueeStyle::SolidCellBorder &&
        index.row() == grid->currentRow() && index.column() == grid->currentColumn()) {
        // Framed whether the grid has the focus or not, two pixels wide over the cell's lines.
        painter->setPen(readableOn(style.backColor, style.foreColor, grid->theme().foreColor));
        painter->drawRect(cell.adjusted(0, 0, -1, -1));
        painter->drawRect(cell.adjusted(1, 1, -2, -2));
    }
    painter->restore();
}

GridDelegate::Merge GridDelegate::mergeOf(const QModelIndex& index,
                                          const QStyleOptionViewItem& option) const
{
    Merge merge;
    merge.runStart = index.row();
    if (!grid->isColumnMerged(index.column(), section) || grid->isAddNewRow(index.row()))
        return merge;
    const QString text = textOf(index);
    const QModelIndex below = index.siblingAtRow(index.row() + 1);
    merge.withBelow = below.isValid() && !grid->isAddNewRow(below.row()) && textOf(below) == text;
    // The run is painted in the colour of its first row; looking above the first row shown
    // is enough, since the text starts again there.
    const auto* table = qobject_cast<const QTableView*>(option.widget);
    const int topRow = table ? std::max(table->rowAt(0), 0) : 0;
    while (merge.runStart > 0 && textOf(index.siblingAtRow(merge.runStart - 1)) == text) {
        merge.withAbove = true;
        if (merge.runStart <= topRow)
            break;
        --merge.runStart;
    }
    merge.showsText = !merge.withAbove || index.row() == topRow;
    return merge;
}

CellStyle GridDelegate::styleOf(const QModelIndex& index, const Merge& merge) const
{
    const GridTheme& theme = grid->theme();
    const int row = merge.runStart;
    CellStyle style;
    const bool odd = theme.alternatingRows && row % 2 == 1;
    style.backColor = odd ? theme.oddRowBackColor : theme.evenRowBackColor;
    style.foreColor = theme.foreColor;
    const QColor columnBack = grid->columnBackColor(index.column(), section);
    if (columnBack.isValid())
        style.backColor = columnBack;
    const bool oneCell = !merge.withAbove && !merge.withBelow;
    const MarqueeStyle marquee = grid->marqueeStyle();
    const bool marked =
        marquee == MarqueeStyle::SolidCellBorder ||
        (marquee == MarqueeStyle::HighlightCell && index.column() == grid->currentColumn());
    if (oneCell && marked && index.row() == grid->currentRow()) {
        style.backColor = grid->currentRowBackColor();
        style.foreColor = grid->currentRowForeColor();
    }
    if (grid->fetchRowStyle() && grid->rowStyleHandler() && !grid->isAddNewRow(index.row()))
        grid->rowStyleHandler()(section, index.row(), index.column(), style);
    return style;
}

bool GridDelegate::hasButton(const QModelIndex& index) const
{
    const GridColumn& column = grid->column(index.column());
    const bool dropDown =
        column.presentation == GridColumn::Presentation::ValueList && canEdit(index);
    return (column.button || dropDown) && index.row() == grid->currentRow();
}

QRect GridDelegate::buttonRect(const QRect& cell) const
{
    const int width = std::min(cellButtonWidth, cell.width() / 2);
    return QRect(cell.right() - width, cell.top(), width, cell.height() - 1);
}

QRect GridDelegate::textRect(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect& cell = option.rect;
    QRect area = cell.adjusted(textMargin, 0, -textMargin, 0);
    if (hasButton(index))
        area.setRight(buttonRect(cell).left() - 1);
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (view && readsAsNumber(textOf(index))) {
        const QRect shown = shownPart(*view->viewport());
        return numberArea(area, shown.left(), shown.right());
    }
    return area;
}

void GridDelegate::paintButton(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    QStyleOptionButton button;
    button.rect = buttonRect(option.rect);
    button.palette = option.palette;
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, painter, option.widget);
    if (grid->column(index.column()).presentation == GridColumn::Presentation::ValueList) {
        QStyleOption arrow;
        arrow.rect = button.rect.adjusted(3, 3, -3, -3);
        arrow.palette = option.palette;
        arrow.state = QStyle::State_Enabled;
        style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, option.widget);
    } else {
        painter->setPen(option.palette.color(QPalette::ButtonText));
        painter->drawText(button.rect, Qt::AlignCenter, QStringLiteral("..."));
    }
}

void GridDelegate::paintCheckBox(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    QStyleOptionButton box;
    const int size = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, option.widget);
    box.rect = QRect(0, 0, size, size);
    box.rect.moveCenter(option.rect.center());
    box.palette = option.palette;
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    box.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
}

// Merging is how a column is drawn, never a lock: a merged cell takes typing like any other.
bool GridDelegate::canEdit(const QModelIndex& index) const
{
    return !grid->isReadOnly() && grid->isSectionFocusAllowed(section) &&
           index.flags().testFlag(Qt::ItemIsEditable) &&
           !grid->isColumnLocked(index.column(), section);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const
{
    emit const_cast<GridDelegate*>(this)->editStarting(index.column());
    const GridColumn& column = grid->column(index.column());
    if (!canEdit(index) || column.presentation == GridColumn::Presentation::CheckBox)
        return nullptr;
    openedByKey = openingByKey;
    if (column.presentation == GridColumn::Presentation::ValueList) {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        storeWhatIsTyped(*combo);
        if (column.valueLines)
            fillValueLines(*combo, column.valueLines());
        else
            combo->addItems(column.valueSource ? column.valueSource() : column.valueItems);
        openEditor = combo;
        return combo;
    }
    if (column.memo) {
        auto* memo = new MemoEditor(parent);
        memo->setLimit(column.maxLength);
        openEditor = memo;
        return memo;
    }
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    openEditor = edit;
    return edit;
}

void GridDelegate::commitOpenEditor()
{
    QWidget* editor = openEditor;
    // A view hides the editors it closes and deletes them later.
    if (!editor || editor->isHidden() || committing)
        return;
    openEditor = nullptr;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void GridDelegate::placeCursorAtEnd()
{
    if (auto* memo = qobject_cast<MemoEditor*>(openEditor.data())) {
        memo->moveCursor(QTextCursor::End);
        return;
    }
    auto* combo = qobject_cast<QComboBox*>(openEditor.data());
    QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(openEditor.data());
    if (edit)
        edit->end(false);
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = openingByKey ? QString() : index.data(Qt::EditRole).toString();
    const int limit = grid->column(index.column()).maxLength;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        limitLine(combo->lineEdit(), limit, text);
        combo->setCurrentText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        limitLine(edit, limit, text);
        edit->setText(text);
    } else if (auto* memo = qobject_cast<MemoEditor*>(editor)) {
        memo->setText(text);
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const
{
    QString text;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        text = combo->currentText();
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        text = edit->text();
    else if (auto* memo = qobject_cast<MemoEditor*>(editor))
        text = memo->text();
    if (text != index.data(Qt::EditRole).toString()) {
        QScopedValueRollback guard(committing, true);
        // setModelData() is const by the delegate interface; the notification changes nothing
        // of the delegate.
        if (model->setData(index, text, Qt::EditRole))
            emit const_cast<GridDelegate*>(this)->edited(index.column());
    }
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex&) const
{
    QRect area = option.rect.adjusted(0, 0, -1, -1);
    if (qobject_cast<MemoEditor*>(editor)) {
        // It floats over the rows below, or above when they are too few to hold it.
        area.setHeight(std::max(area.height(),
                                editor->fontMetrics().lineSpacing() * MemoEditor::shownLines + 8));
        const QWidget* rows = editor->parentWidget();
        if (rows && area.bottom() > rows->height())
            area.moveBottom(std::max(rows->height() - 1, area.height() - 1));
    }
    editor->setGeometry(area);
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                               const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const GridColumn& column = grid->column(index.column());
    const bool checkBox = column.presentation == GridColumn::Presentation::CheckBox;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (hasButton(index) && buttonRect(option.rect).contains(mouse->position().toPoint())) {
            if (column.presentation == GridColumn::Presentation::ValueList)
                emit dropDownClicked(index);
            else
                emit buttonClicked(index.column());
            return true;
        }
    }
    const bool toggle = (event->type() == QEvent::MouseButtonRelease &&
                         static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) ||
                        (event->type() == QEvent::KeyPress &&
                         static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space);
    if (checkBox && toggle && canEdit(index)) {
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        if (!model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole))
            return false;
        emit edited(index.column());
        return true;
    }
    return false;
}

bool GridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                             const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Below the last row or right of the last column the view asks with no index: no cell, no
    // tip of ours.
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString tip = fitOf(option, index).tip(grid->cellTips());
    if (tip.isEmpty() && !grid->cellTips())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), tip, view, option.rect);
    return true;
}

// The keys that commit an open editor's edit and then move the grid as they do without one.
// Tab, Shift+Tab and Enter (which breaks a memo's line); Up and Down, which a line has no use
// for; Left and Right in an editor typing opened, as in a spreadsheet: the user enters a row
// cell by cell, and F2 (in that editor too) or a double click gives them to the text cursor. A
// memo keeps its arrows for its lines.
bool GridDelegate::leavesEditor(const QKeyEvent& key, const QWidget& editor) const
{
    const bool memo = qobject_cast<const MemoEditor*>(&editor);
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return !memo;
    default:
        break;
    }
    if (memo || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        return openedByKey;
    default:
        return false;
    }
}

// A key that leaves the editor commits the edit and then reaches the rows as if no editor had
// been open, so the grid moves as it always does with it, never along a path of the editor's own
// into another cell or a new row.
bool GridDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (isPassingFocusLoss(*event))
        return false;
    QWidget* editor = openEditor;
    if (event->type() != QEvent::KeyPress || !editor || object != editor)
        return QStyledItemDelegate::eventFilter(object, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // F2 in an editor typing opened gives Left and Right to its text cursor, as F2 opens one.
    if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier && openedByKey) {
        openedByKey = false;
        return true;
    }
    QWidget* rows = editor->parentWidget() ? editor->parentWidget()->parentWidget() : nullptr;
    if (!leavesEditor(*key, *editor) || !qobject_cast<QAbstractItemView*>(rows))
        return QStyledItemDelegate::eventFilter(object, event);
    QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                    quint16(key->count()));
    commitOpenEditor();
    QCoreApplication::sendEvent(rows, &again);
    return true;
}

FittedText GridDelegate::fitOf(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CellStyle style = styleOf(index, mergeOf(index, option));
    return fitIn(index, textRect(option, index).width(), fontOf(option, style));
}

FittedText GridDelegate::fitIn(const QModelIndex& index, int width, const QFont& font) const
{
    const QString text = textOf(index);
    return fitText(text, readsAsNumber(text), font, width);
}

} // namespace platform::grid

#include "moc_GridDelegate.cpp"
