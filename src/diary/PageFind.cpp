#include "diary/PageFind.h"

#include <QTextCursor>

namespace diary {

QTextDocument::FindFlags findFlags(bool wholeWord, bool matchCase)
{
    QTextDocument::FindFlags flags;
    if (wholeWord)
        flags |= QTextDocument::FindWholeWords;
    if (matchCase)
        flags |= QTextDocument::FindCaseSensitively;
    return flags;
}

int countOccurrences(const QTextDocument& page, const QString& text, QTextDocument::FindFlags flags)
{
    if (text.isEmpty())
        return 0;
    int count = 0;
    int start = 0;
    for (;;) {
        const QTextCursor hit = page.find(text, start, flags);
        if (hit.isNull())
            return count;
        ++count;
        start = hit.selectionStart() + static_cast<int>(text.size());
    }
}

} // namespace diary
