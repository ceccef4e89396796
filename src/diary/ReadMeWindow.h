#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace diary {

// Decodes the read-me's bytes: UTF-8, or Latin-1 when they are not valid UTF-8.
QString readMeText(const QByteArray& bytes);

// The read-me window ("frmReadMe"): the text file that ships beside the program, shown for reading;
// what is typed into it is never saved.
class ReadMeWindow : public QWidget {
    Q_OBJECT
  public:
    // `mainTop` is the main window's top edge, in pixels; the window opens 250 twips below it.
    ReadMeWindow(const QString& path, int mainTop, QWidget* parent = nullptr);

  private:
    QPlainTextEdit* textBox; // Text2
};

namespace texts {
inline const QString ReadMeMissing = QStringLiteral("O arquivo %1 não pôde ser lido.");
} // namespace texts

} // namespace diary
