#pragma once

#include <QString>

class QTextDocument;

// A readable account of a document: one line per paragraph, its alignment ("cell centre:" in a
// table, "item left:" in a list), then its text with "[family size b i u s link image #colour
// on #background]" wherever the effective format changes, e.g. "centre:[Arial 14 b]Título".
// Properties a run leaves unset are the document's own.
QString describeDocument(const QTextDocument& document);

// One paragraph of 40,000 format changes (bold on and off), and in `text` what it shows.
QString manyFormatChangesRtf(QString* text);

// A document whose own font ("Base" 11 pt) tells unset properties from given ones.
void useBaseFont(QTextDocument& document);
