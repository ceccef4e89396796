#pragma once

#include <QList>
#include <QPrinter>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>

// A text or a rectangle a print painted: its text (none for a rectangle), its box in the page's
// device pixels and its page, from 1.
struct PrintedItem {
    QString text;
    QRectF box;
    int page = 1;
};

// A printer that keeps what is painted on it as its paint engine receives it, each text with
// the box of its whole advance and each rectangle drawn or filled, page by page, and prints
// nothing. Its paper, resolution and page settings are those of a PDF printer of the same mode.
class RecordingPrinter : public QPrinter {
  public:
    explicit RecordingPrinter(PrinterMode mode = HighResolution);
    ~RecordingPrinter() override;
    RecordingPrinter(const RecordingPrinter&) = delete;
    RecordingPrinter& operator=(const RecordingPrinter&) = delete;

    const QList<PrintedItem>& texts() const;
    const QList<PrintedItem>& rectangles() const;

  private:
    struct Engines;
    std::unique_ptr<Engines> engines;
};

// What keeps the figures of a print from being read whole on paper: a figure printed whole
// fewer times than `figures` holds it (cut short, elided or missing), and each figure printed, one
// of `figures` or any text that reads as a number, that reaches beyond its column's printed box:
// the rectangle drawn around the column's heading (a line of one of `headings`) on the figure's
// page, the column being the one the figure overlaps most. Empty when every figure is whole inside
// its column.
QStringList figureFaults(const RecordingPrinter& printed, const QStringList& headings,
                         const QStringList& figures);
