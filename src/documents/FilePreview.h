#pragma once

#include <QFrame>
#include <QSize>

class QLabel;
class QPlainTextEdit;
class QScrollArea;

namespace platform::rtf {
class RichTextBox;
}

namespace documents {

// The viewer's stand-in for a linked object (OLE1): it shows one file at a time inside the
// window, a picture, plain text or rich text read only, under the class the file is shown as.
// Its natural size is the file's own: the picture's, or the text's laid out at the width it
// is given; the window decides how much of it shows, the rest scrolls. Plain text shows in a
// box that lays out only the lines in view, wrapped to its width, and is measured no further
// than a screen shows: a text of any length shows at once.
class FilePreview : public QFrame {
    Q_OBJECT
  public:
    explicit FilePreview(QWidget* parent);

    // Replaces what it shows with the file; false, showing what it showed, with the reason
    // when the file cannot be read or is too large to preview.
    bool load(const QString& path, const QString& className, int textWidth, QString* why);
    bool isEmpty() const { return shownPath.isEmpty(); }
    QSize naturalSize() const { return natural; }
    // The natural size with the class line and the frame around it.
    QSize fullSize() const;
    QString className() const;

  private:
    QLabel* classLabel;
    QScrollArea* area;
    QLabel* picture;
    platform::rtf::RichTextBox* text;
    QPlainTextEdit* plainText;
    QString shownPath;
    QSize natural;
};

} // namespace documents
