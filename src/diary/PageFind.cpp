#include "diary/PageFind.h"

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

int countOccurrences(QStringView pageText, QStringView text, QTextDocument::FindFlags flags)
{
    if (text.isEmpty() || text.contains(u'\n'))
        return 0;
    const Qt::CaseSensitivity sensitivity = flags.testFlag(QTextDocument::FindCaseSensitively)
                                                ? Qt::CaseSensitive
                                                : Qt::CaseInsensitive;
    const auto wordCharacterAt = [&pageText](qsizetype at) {
        return at >= 0 && at < pageText.size() && pageText[at].isLetterOrNumber();
    };
    int count = 0;
    for (qsizetype from = 0;;) {
        const qsizetype hit = pageText.indexOf(text, from, sensitivity);
        if (hit < 0)
            return count;
        if (flags.testFlag(QTextDocument::FindWholeWords) &&
            (wordCharacterAt(hit - 1) || wordCharacterAt(hit + text.size()))) {
            from = hit + 1;
            continue;
        }
        ++count;
        from = hit + text.size();
    }
}

} // namespace diary
