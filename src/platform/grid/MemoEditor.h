#pragma once

#include "platform/longtext/PlainTextBox.h"

namespace platform::grid {

// The cell editor of a memo column: several lines, taller than the cell. Enter breaks the line;
// Tab or leaving the editor puts the text into the cell. Typing stops at the limit, but a text
// that was longer when the editor opened stays whole.
class MemoEditor : public text::PlainTextBox {
    Q_OBJECT
  public:
    explicit MemoEditor(QWidget* parent = nullptr);

    // 0: no limit.
    void setLimit(int characters) { limit = characters; }
    void setText(const QString& text);
    QString text() const;

    static constexpr int shownLines = 5;

  protected:
    QMimeData* createMimeDataFromSelection() const override;

  private:
    void cutExcess(int position, int added);

    int limit = 0;
    int allowance = 0; // the limit, or the opened text's length when that is longer
    bool cutting = false;
};

} // namespace platform::grid
