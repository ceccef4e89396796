#pragma once

#include <QTextDocument>

namespace diary {

// The find options of the page search and the diary search: whole words, exact case, both or
// neither (case then ignored). Both searches use the document's own find, so they agree on
// what a word is.
QTextDocument::FindFlags findFlags(bool wholeWord, bool matchCase);

// How often the text occurs in the page, occurrences never overlapping: "aa" twice in "aaaa",
// once in "aaa".
int countOccurrences(const QTextDocument& page, const QString& text,
                     QTextDocument::FindFlags flags);

} // namespace diary
