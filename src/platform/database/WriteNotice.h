#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace platform::db {

class DataControl;

// Where a window says what became of a write: the text it shows now, and a way to show another.
struct NoticeBoard {
    std::function<QString()> shown;
    std::function<void(const QString&)> show;
};

// A word that a row was saved, said only once the row is written: a write's rules make it due,
// the control's write of the row says it, and a write the file refuses drops it, as does a later
// word of the rules that stands in its place. A refused write also takes down the word of an
// earlier save still shown, which would otherwise stand beside the row the file refused. A word
// the board shows already is not shown again.
class WriteNotice : public QObject {
  public:
    WriteNotice(DataControl& rows, NoticeBoard board, QObject* parent);

    void expect(const QString& word); // said once the row being written is
    void drop();                      // another word took its place

  private:
    void withdraw();

    NoticeBoard board;
    QString due;  // the word to say once the row is written; empty when none is
    QString said; // the last word said
};

} // namespace platform::db
