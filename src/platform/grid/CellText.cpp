#include "platform/grid/CellText.h"

#include "platform/locale/Numbers.h"

#include <QFontMetrics>

#include <algorithm>

namespace platform::grid {

namespace {

// More than any cell can show on any screen: a memo of a megabyte is measured and drawn by
// its start only.
constexpr qsizetype longestShown = 1000;

} // namespace

QString FittedText::shown() const
{
    return marked ? tooWideMark.toString() : text.left(longestShown);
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
    FittedText fitted{text};
    fitted.cut =
        text.size() > longestShown || (!text.isEmpty() && metrics.horizontalAdvance(text) > width);
    fitted.marked = fitted.cut && number;
    return fitted;
}

QRect numberArea(const QRect& area, int viewWidth)
{
    QRect inView = area;
    inView.setRight(std::min(area.right(), viewWidth - 1 - textMargin));
    return inView;
}

bool readsAsNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QString digits = trimmed.endsWith(u'%') ? trimmed.chopped(1) : trimmed;
    return readNumber(digits).has_value();
}

} // namespace platform::grid
