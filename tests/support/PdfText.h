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

// A word of a PDF as pdftotext -bbox places it: its text and its box in points from the page's
// top left corner, on its page (from 1). Empty cells of a table leave no word, so a figure is
// placed under its heading by its box.
struct PdfWord {
    QString text;
    QRectF box;
    int page = 0;
};
QList<PdfWord> pdfWords(const QString& pdf, const PdfTextOptions& options = {});

// The words with each "R$" joined to the amount after it, as one figure ("R$ 1.234,56").
QList<PdfWord> moneyJoined(const QList<PdfWord>& words);

// The words by the lines they print on, page after page, each line's words from left to right.
QList<QList<PdfWord>> pdfLines(const QList<PdfWord>& words);
