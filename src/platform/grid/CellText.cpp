#include "platform/grid/CellText.h"

#include "platform/locale/Numbers.h"

#include <QFontMetrics>
#include <QLocale>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform::grid {

namespace {

// More than any cell can show on any screen: a memo of a megabyte is measured and drawn by
// its start only.
constexpr qsizetype longestShown = 1000;

} // namespace

QString FittedText::shown() const
{
    return marked ? mark : text.left(longestShown);
}

QString FittedText::tip(bool cutTextTips) const
{
    if (!cut || !(number || cutTextTips))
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
    if (!fitted.marked)
        return fitted;
    for (const QStringView mark : {tooWideMark, narrowMark}) {
        if (metrics.horizontalAdvance(mark.toString()) <= width) {
            fitted.mark = mark.toString();
            break;
        }
    }
    return fitted;
}

FittedText fitText(const QString& text, bool number, const QFont& font, int width)
{
    FittedText fitted = fitText(text, number, QFontMetrics(font), width);
    if (!fitted.marked || text.size() > longestShown || font.pointSizeF() <= 0)
        return fitted;
    // Half points: the few sizes a sheet's narrow cells take share their fonts, never one per
    // cell.
    QFont smaller = font;
    for (qreal size = std::ceil(font.pointSizeF() * 2 - 1) / 2; size >= leastNumberPointSize;
         size -= 0.5) {
        smaller.setPointSizeF(size);
        if (QFontMetrics(smaller).horizontalAdvance(text) <= width) {
            fitted.marked = false;
            fitted.mark.clear();
            fitted.smallerFont = smaller;
            break;
        }
    }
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

namespace {

// An item's code ("01", "01.02") reads as a number to the reading of typed input, which takes
// thousands loosely, but is no amount: its whole part leads with a 0 or is grouped other than by
// thousands.
bool readsAsCode(const QString& text)
{
    const QString separator = QLocale().groupSeparator();
    const QChar group = separator.isEmpty() ? QChar() : separator.front();
    qsizetype at = 0;
    while (at < text.size() && !text[at].isDigit())
        ++at;
    QString whole;
    for (; at < text.size() && (text[at].isDigit() || text[at] == group); ++at)
        whole += text[at];
    if (whole.size() > 1 && whole[0] == u'0' && whole[1].isDigit())
        return true;
    const QStringList groups = whole.split(group);
    return std::any_of(groups.begin() + 1, groups.end(),
                       [](const QString& digits) { return digits.size() != 3; });
}

} // namespace

bool readsAsNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QString digits = trimmed.endsWith(u'%') ? trimmed.chopped(1) : trimmed;
    return readNumber(digits).has_value() && !readsAsCode(digits);
}

} // namespace platform::grid
