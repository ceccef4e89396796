#include "platform/grid/CellText.h"

#include "platform/locale/Numbers.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace platform::grid {

namespace {

// More than any cell can show on any screen: a memo of a megabyte is measured and drawn by
// its start only.
constexpr qsizetype longestShown = 1000;

} // namespace

QString FittedText::shown() const
{
    if (marked)
        return markFits ? tooWideMark.toString() : QString();
    return text.left(longestShown);
}

QString FittedText::tip(bool cutTextTips) const
{
    if (!marked && !(cut && cutTextTips))
        return {};
    // A tip of a megabyte took the pointer's rest minutes to lay out.
    return text.size() > longestShown ? text.left(longestShown) + u'…' : text;
}

FittedText fitText(const QString& text, bool number, const QFontMetrics& metrics, int width)
{
    FittedText fitted{text, number};
    fitted.cut =
        text.size() > longestShown || (!text.isEmpty() && metrics.horizontalAdvance(text) > width);
    fitted.marked = fitted.cut && number;
    fitted.markFits = !fitted.marked || metrics.horizontalAdvance(tooWideMark.toString()) <= width;
    return fitted;
}

QRect numberArea(const QRect& area, int viewLeft, int viewRight)
{
    QRect inView = area;
    inView.setLeft(std::max(area.left(), viewLeft + textMargin));
    inView.setRight(std::min(area.right(), viewRight - textMargin));
    return inView;
}

QRect shownPart(const QWidget& widget)
{
    QRect shown = widget.rect();
    QPoint origin; // of the widget, in the coordinates of the ancestor reached
    for (const QWidget* child = &widget; !child->isWindow() && child->parentWidget();
         child = child->parentWidget()) {
        origin += child->pos();
        shown &= child->parentWidget()->rect().translated(-origin);
    }
    return shown.isEmpty() ? widget.rect() : shown;
}

bool readsAsNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QString digits = trimmed.endsWith(u'%') ? trimmed.chopped(1) : trimmed;
    return readNumber(digits).has_value();
}

} // namespace platform::grid
