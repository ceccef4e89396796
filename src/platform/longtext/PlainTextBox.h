#pragma once

#include <QPlainTextEdit>

namespace platform::text {

// A box the user types plain text into. Qt 6.4 reads the first format of what is pasted before
// it looks whether there is any: a paste from a clipboard that holds nothing (its owner gone,
// or emptied by a program) ended the program. This box takes a paste only when the clipboard
// holds something; every plain text box the user can type into is one.
class PlainTextBox : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit PlainTextBox(QWidget* parent = nullptr);

  protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace platform::text
