#pragma once

#include <QTextDocument>

namespace diary {

// The find options of the page search and the diary search: whole words, exact case, both or
// neither (case then ignored).
QTextDocument::FindFlags findFlags(bool wholeWord, bool matchCase);

// How often the text occurs in a page's plain text (its paragraphs ended by line feeds, as a
// document's plain text gives them), occurrences never overlapping: "aa" twice in "aaaa", once
// in "aaa". It finds what the document's own find, which the page search uses, finds in the
// page: an occurrence lies within one paragraph, and a whole word has no letter or digit next
// to it.
int countOccurrences(QStringView pageText, QStringView text, QTextDocument::FindFlags flags);

} // namespace diary
