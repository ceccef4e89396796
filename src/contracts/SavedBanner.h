#pragma once

#include <QObject>
#include <QString>

class QLabel;

namespace platform::db {
class DataControl;
}

namespace contracts {

// The banner's word that a row was saved, said only once the row is written: a write's rules
// make it due, a later banner of theirs stands in its place, and a write the file refuses drops
// it.
class SavedBanner : public QObject {
  public:
    SavedBanner(platform::db::DataControl& rows, QLabel& banner, QObject* parent);

    void expect(const QString& text); // the text said once the row being written is
    void drop();                      // another banner took its place

  private:
    QString due;
};

} // namespace contracts
