#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

// A megabyte in one line: words, or one run without a place to break it.
inline QString megabyteLine(bool words)
{
    const QString unit = words ? QStringLiteral("palavra ") : QStringLiteral("a");
    return unit.repeated((1 << 20) / unit.size());
}

// The characters of the longest paragraph the text box lays out, which is what a long text
// costs at every key; -1 when the widget is no text box.
inline int longestLaidOutParagraph(const QWidget& box)
{
    const QTextDocument* document = nullptr;
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&box))
        document = plain->document();
    else if (const auto* rich = qobject_cast<const QTextEdit*>(&box))
        document = rich->document();
    if (!document)
        return -1;
    int longest = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        longest = std::max(longest, block.length() - 1);
    return longest;
}
