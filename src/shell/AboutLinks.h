#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <functional>

class QLabel;

namespace shell {

// The link labels of an About window: hovering a link flips its colour between red and blue and
// shows the up-arrow pointer; pressing it colours it red, releasing it blue, and a release over
// the link opens it.
class AboutLinkLabels : public QObject {
    Q_OBJECT
  public:
    using Open = std::function<void(QLabel* link)>;

    AboutLinkLabels(QList<QLabel*> links, Open open, QObject* parent);

    static QColor pressedColour() { return QColor(255, 0, 0); }
    static QColor releasedColour() { return QColor(0, 0, 255); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QList<QLabel*> links;
    Open open;
};

// Opens a web or e-mail address with the desktop's handler; only http, https and mailto
// addresses are opened, anything else is refused (false).
bool openLinkAddress(const QString& address);

// The mailto: address of a new e-mail to `email` with the subject given.
QString mailAddress(const QString& email, const QString& subject);

} // namespace shell
