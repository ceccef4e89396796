#include "shell/NumberFit.h"

#include "platform/grid/CellText.h"
#include "platform/window/Twips.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

#include <algorithm>
#include <optional>

namespace shell {

namespace {

// Where a widget's text is laid out, what is in view of it, and the text it holds.
struct TextRoom {
    QRect room;
    QRect inView;
    QString text;
    Qt::Alignment alignment;
};

// The number fitted to the part of its room in view; a text that is not a number is not fitted.
std::optional<platform::grid::FittedText> fittedNumber(const QWidget& widget, const TextRoom& room)
{
    if (!platform::grid::readsAsNumber(room.text))
        return std::nullopt;
    return platform::grid::fitText(room.text, true, widget.font(), room.inView.width());
}

// The part of `room` the screen shows: a widget partly covered by the edge of its parent shows
// its number in what is left. A widget not on the screen yet (a picture of it taken before it
// shows) keeps its whole room.
QRect partInView(const QWidget& widget, const QRect& room)
{
    const QRect visible = widget.visibleRegion().boundingRect();
    return visible.isEmpty() ? room : room.intersected(visible);
}

TextRoom roomOf(const QLabel& label)
{
    QRect room = label.contentsRect().marginsRemoved(
        QMargins(label.margin(), label.margin(), label.margin(), label.margin()));
    const Qt::Alignment alignment =
        QStyle::visualAlignment(label.layoutDirection(), label.alignment());
    // A framed label without an indent of its own keeps half an "x" on its aligned side.
    if (label.indent() < 0 && label.frameWidth() > 0) {
        const int indent = label.fontMetrics().horizontalAdvance(u'x') / 2 - label.margin();
        if (indent > 0 && (alignment & Qt::AlignLeft))
            room.setLeft(room.left() + indent);
        if (indent > 0 && (alignment & Qt::AlignRight))
            room.setRight(room.right() - indent);
    } else if (label.indent() > 0) {
        if (alignment & Qt::AlignLeft)
            room.setLeft(room.left() + label.indent());
        if (alignment & Qt::AlignRight)
            room.setRight(room.right() - label.indent());
    }
    return {room, partInView(label, room), label.text(), alignment};
}

QStyleOptionFrame frameOf(const QLineEdit& box)
{
    QStyleOptionFrame frame;
    frame.initFrom(&box);
    frame.rect = box.contentsRect();
    frame.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &box) : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    if (box.isReadOnly())
        frame.state |= QStyle::State_ReadOnly;
    frame.features = QStyleOptionFrame::None;
    return frame;
}

TextRoom roomOf(const QLineEdit& box)
{
    const QStyleOptionFrame frame = frameOf(box);
    // The box keeps two pixels on each side of its text.
    const QRect room = box.style()
                           ->subElementRect(QStyle::SE_LineEditContents, &frame, &box)
                           .marginsRemoved(box.textMargins())
                           .adjusted(2, 0, -2, 0);
    const Qt::Alignment alignment =
        QStyle::visualAlignment(box.layoutDirection(), box.alignment()) & Qt::AlignHorizontal_Mask;
    return {room, partInView(box, room), box.text(), alignment | Qt::AlignVCenter};
}

// Twips between a panel and its caption, and between a growing panel and the control beside it.
constexpr int panelCaptionGap = 60;
constexpr int besidePanelGap = 120;

// Where the free room to the left of `right` starts in the row of `panel`: past the nearest
// control shown there, other than the panel and its caption, or at the parent's edge.
int freeRoomLeft(const QLabel& panel, int right, const QWidget* caption)
{
    const QWidget* parent = panel.parentWidget();
    int left = 0;
    for (const QObject* child : parent->children()) {
        const auto* control = qobject_cast<const QWidget*>(child);
        if (!control || control == &panel || control == caption || control->isHidden() ||
            control->isWindow())
            continue;
        const QRect place = control->geometry();
        const bool inRow =
            place.top() <= panel.geometry().bottom() && place.bottom() >= panel.geometry().top();
        if (inRow && place.right() < right)
            left = std::max(left, place.right() + 1 + platform::twips(besidePanelGap));
    }
    return left;
}

// Draws the number, or the mark for it, in the part of the room in view.
void drawNumber(QWidget& widget, QPainter& painter, const TextRoom& room,
                const platform::grid::FittedText& fitted, QPalette::ColorRole role)
{
    painter.setPen(
        widget.palette().color(widget.isEnabled() ? QPalette::Active : QPalette::Disabled, role));
    painter.setFont(fitted.smallerFont.value_or(widget.font()));
    painter.drawText(room.inView, int(room.alignment), fitted.shown());
}

// Paints the widget's number itself where the widget's own painting would cut it, and gives the
// whole number as the tip of the mark.
template <typename Widget> class NumberFit : public QObject {
  public:
    explicit NumberFit(Widget* widget) : QObject(widget), widget(widget)
    {
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool drawnOrTipped =
            event->type() == QEvent::Paint || event->type() == QEvent::ToolTip;
        if (watched != widget || !drawnOrTipped || !shownByUs())
            return QObject::eventFilter(watched, event);
        const TextRoom room = roomOf(*widget);
        const std::optional<platform::grid::FittedText> fitted = fittedNumber(*widget, room);
        // A number that fits a room wholly in view is drawn by the widget itself.
        if (!fitted || (!fitted->cut && room.inView == room.room))
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::Paint) {
            paint(room, *fitted);
            return true;
        }
        if (fitted->cut) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), fitted->text, widget);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool shownByUs() const;
    void paint(const TextRoom& room, const platform::grid::FittedText& fitted);

    Widget* widget;
};

template <> bool NumberFit<QLabel>::shownByUs() const
{
    return !widget->wordWrap() && widget->textFormat() != Qt::RichText &&
           !Qt::mightBeRichText(widget->text());
}

template <>
void NumberFit<QLabel>::paint(const TextRoom& room, const platform::grid::FittedText& fitted)
{
    QPainter painter(widget);
    QStyleOptionFrame frame;
    frame.initFrom(widget);
    frame.rect = widget->frameRect();
    frame.frameShape = widget->frameShape();
    frame.lineWidth = widget->lineWidth();
    frame.midLineWidth = widget->midLineWidth();
    if (widget->frameShadow() == QFrame::Sunken)
        frame.state |= QStyle::State_Sunken;
    else if (widget->frameShadow() == QFrame::Raised)
        frame.state |= QStyle::State_Raised;
    widget->style()->drawControl(QStyle::CE_ShapedFrame, &frame, &painter, widget);
    drawNumber(*widget, painter, room, fitted, widget->foregroundRole());
}

// A box the user is in shows what is typed, as typed.
template <> bool NumberFit<QLineEdit>::shownByUs() const
{
    return !widget->hasFocus() && widget->echoMode() == QLineEdit::Normal;
}

template <>
void NumberFit<QLineEdit>::paint(const TextRoom& room, const platform::grid::FittedText& fitted)
{
    QPainter painter(widget);
    const QStyleOptionFrame frame = frameOf(*widget);
    widget->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, widget);
    drawNumber(*widget, painter, room, fitted, QPalette::Text);
}

} // namespace

void showNumbersWhole(QLabel* label)
{
    new NumberFit<QLabel>(label);
}

void showNumbersWhole(QLineEdit* box)
{
    new NumberFit<QLineEdit>(box);
}

void placeNumberPanel(QLabel* panel, int right, int least, QLabel* caption)
{
    const int gap = caption ? platform::twips(panelCaptionGap) : 0;
    const int captionWidth = caption ? caption->sizeHint().width() : 0;
    const int room = right - freeRoomLeft(*panel, right - least, caption) - captionWidth - gap;
    const int width = std::max(least, std::min(panel->sizeHint().width(), room));
    panel->setGeometry(right - width, panel->y(), width, panel->height());
    if (caption)
        caption->setGeometry(panel->x() - gap - captionWidth, caption->y(), captionWidth,
                             caption->sizeHint().height());
}

} // namespace shell
