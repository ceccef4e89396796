#pragma once

#include <QTextEdit>

namespace platform::rtf {

// A rich-text box that shows only what a page kept as RTF stores, so nothing it shows is lost
// when the page is written. Pasted or dropped text keeps its fonts, sizes, bold, italic,
// underline, colour, alignment, paragraphs, line breaks and tabs; a table comes in as text (a
// row a paragraph, its cells parted by tabs); pictures and every other format stay out.
// Copying offers the selection as RTF beside plain text and HTML. Tab goes on to the next
// control, as in every box of the program; Ctrl+Tab types a tab.
class RichTextBox : public QTextEdit {
    Q_OBJECT
  public:
    explicit RichTextBox(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
};

} // namespace platform::rtf
