#pragma once

#include <QLabel>

namespace documents {

// A picture the page uses as a button: a left click on it runs its command; pressing any
// mouse button on it is told first. As every button, it takes no keyboard focus; assistive
// technology sees a push button.
class PictureButton : public QLabel {
    Q_OBJECT
  public:
    PictureButton(QWidget* parent, const QString& name, const QPixmap& picture,
                  const QString& tip = {});

  public slots:
    // Pressed and released as by the mouse.
    void click();

  signals:
    void pressed();
    void released();
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace documents
