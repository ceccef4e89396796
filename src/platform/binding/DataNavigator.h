#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace platform::db {

class DataControl;

// The visible data control of a window: a bar with the first, previous, next and last buttons
// around a caption the window writes, over the data control it owns. The control has the
// bar's object name. Moving before the first row or past the last keeps the row current and
// writes its edit.
class DataNavigator : public QWidget {
    Q_OBJECT
  public:
    explicit DataNavigator(const QString& name, QWidget* parent = nullptr);

    DataControl* control() const { return dataControl; }

    QString caption() const;
    void setCaption(const QString& caption);

  private:
    QToolButton* addButton(const QString& name, const QString& text, void (DataNavigator::*move)());
    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();
    void goTo(int row);

    DataControl* dataControl;
    QLabel* captionLabel;
};

} // namespace platform::db
