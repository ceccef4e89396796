#include "platform/grid/NumberCellDelegate.h"

#include "platform/grid/CellText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

namespace platform::grid {

NumberCellDelegate::NumberCellDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), view(view)
{
    view->setItemDelegate(this);
    // A number is placed in the part of its cell in view: the pixels a sideways scroll carries
    // along are no longer right.
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, view->viewport(),
            qOverload<>(&QWidget::update));
}

QRect NumberCellDelegate::numberRect(const QStyleOptionViewItem& option) const
{
    const QRect shown = shownPart(*view->viewport());
    return numberArea(option.rect.adjusted(textMargin, 0, -textMargin, 0), shown.left(),
                      shown.right());
}

FittedText NumberCellDelegate::fitOf(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    return fitText(text, readsAsNumber(text), option.font, numberRect(option).width());
}

void NumberCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    QStyleOptionViewItem shown = option;
    initStyleOption(&shown, index);
    const FittedText fitted = fitOf(shown, index);
    if (!fitted.number) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QString text = fitted.shown();
    shown.text.clear();
    const QWidget* widget = shown.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &shown, painter, widget);
    const bool selected = shown.state.testFlag(QStyle::State_Selected);
    painter->save();
    const QRect area = numberRect(shown);
    painter->setClipRect(area);
    painter->setFont(fitted.smallerFont.value_or(shown.font));
    painter->setPen(shown.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(area, int(shown.displayAlignment | Qt::TextSingleLine), text);
    painter->restore();
}

bool NumberCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString tip = fitOf(option, index).tip(false);
    if (tip.isEmpty())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::showText(event->globalPos(), tip, view, option.rect);
    return true;
}

} // namespace platform::grid

#include "moc_NumberCellDelegate.cpp"
