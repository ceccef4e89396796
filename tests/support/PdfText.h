#pragma once

#include <QList>
#include <QRectF>
#include <QString>

struct PdfTextOptions {
    bool keepLayout = true; // pdftotext -layout: columns stay apart
    int page = 0;           // 0 for every page
};

// The text of a PDF as poppler's pdftotext extracts it, typographic ligatures ("ﬁ") written out
// as their letters: whether a PDF uses them depends on the fonts the machine has.
QString pdfText(const QString& pdf, const PdfTextOptions& options = {});

// The number of pages of a PDF, counted in its page objects; -1 when it cannot be read.
int pdfPageCount(const QString& pdf);

// A word of a PDF where pdftotext finds it: its page (from 1) and its box, in points from the
// page's top left corner, whether it shows there or lies under a clip.
struct PdfWord {
    QString text;
    int page = 0;
    QRectF box;
};

// Every word of a PDF, page by page; none when it cannot be read.
QList<PdfWord> pdfWords(const QString& pdf);
