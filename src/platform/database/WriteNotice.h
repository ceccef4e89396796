#pragma once

#include <QObject>

#include <functional>

namespace platform::db {

class DataControl;

// A word that a row was saved, said only once the row is written: a write's rules make it due,
// the control's write of the row says it, and a write the file refuses drops it, as does a later
// word of the rules that stands in its place.
class WriteNotice : public QObject {
  public:
    WriteNotice(DataControl& rows, std::function<void()> say, QObject* parent);

    void expect(); // said once the row being written is
    void drop();   // another word took its place

  private:
    bool due = false;
};

} // namespace platform::db
