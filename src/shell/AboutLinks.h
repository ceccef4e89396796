#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <functional>

class QLabel;

namespace shell {

// The link labels of an About window: underlined and in `restingColour` until used; hovering a
// link flips its colour between red and blue and shows the up-arrow pointer; pressing it colours
// it red, releasing it blue, and a release over the link opens it.
class AboutLinkLabels : public QObject {
    Q_OBJECT
  public:
    using Open = std::function<void(QLabel* link)>;

    AboutLinkLabels(QList<QLabel*> links, const QColor& restingColour, Open open, QObject* parent);

    static QColor pressedColour() { return QColor(255, 0, 0); }
    static QColor releasedColour() { return QColor(0, 0, 255); }
    // A link's colour before it is first pressed where the window gives links no colour of
    // their own: a link blue that hovering leaves as it is.
    static QColor linkColour() { return QColor(0, 0, 204); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QList<QLabel*> links;
    Open open;
};

// The grey of the About windows' version and notice texts: the design's RGB(128, 128, 128)
// reads at under 4.5:1 on their light backgrounds.
QColor aboutGrey();

// Opens a web or e-mail address with the desktop's handler; only http, https and mailto
// addresses are opened, anything else is refused (false).
bool openLinkAddress(const QString& address);

// The mailto: address of a new e-mail to `email` with the subject given.
QString mailAddress(const QString& email, const QString& subject);

} // namespace shell
