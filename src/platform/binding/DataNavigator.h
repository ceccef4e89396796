#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QToolButton;

namespace platform::db {

class DataControl;

// The visible data control of a window: a bar with the first, previous, next and last buttons
// around a caption the window writes, over the data control it owns. The control has the
// bar's object name. Moving before the first row or past the last keeps the row current and
// writes its edit. A row whose edit the file refuses is left only by the user's choice
// (DataControl::writeOrLeave()).
class DataNavigator : public QWidget {
    Q_OBJECT
  public:
    explicit DataNavigator(const QString& name, QWidget* parent = nullptr);

    DataControl* control() const { return dataControl; }

    QString caption() const;
    void setCaption(const QString& caption);
    // Gives the caption a fixed room, as wide as the widest of these captions in the caption's
    // font, so the bar and what stands beside it stay put as the caption changes.
    void setCaptionRoom(const QStringList& widestCaptions);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QToolButton* addButton(const QString& name, const QString& text, void (DataNavigator::*move)(),
                           Qt::Key key);
    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();
    void goTo(int row);
    void fitCaptionRoom();
    void showCaption();

    DataControl* dataControl;
    QLabel* captionLabel;
    QString captionText;
    QStringList roomCaptions;
};

} // namespace platform::db
