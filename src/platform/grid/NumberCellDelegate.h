#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace platform::grid {

struct FittedText;

// The cells of a plain table view (not a data grid) shown by the grid's rule for numbers: a
// number shows whole in the part of its cell in view, in a smaller font where it must, or as
// "###" with the whole number in its tip; other text is drawn as the view draws it.
class NumberCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    // Made for `view`, which it is set on.
    explicit NumberCellDelegate(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

  private:
    QRect numberRect(const QStyleOptionViewItem& option) const;
    FittedText fitOf(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    QAbstractItemView* view;
};

} // namespace platform::grid
