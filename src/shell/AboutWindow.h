#pragma once

#include "shell/AboutLinks.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace shell {

// Where the About window's two links lead.
struct AboutLinks {
    QString makerName;
    QString notice;
    QString webAddress;
    QString supportEmail;
    QString productName;
};

AboutLinks buildAboutLinks();

// The About window: the program's version, the maker, and links to the maker's web site
// and to a new support e-mail.
class AboutWindow : public QWidget {
    Q_OBJECT
  public:
    explicit AboutWindow(AboutLinks links = buildAboutLinks(), QWidget* parent = nullptr);

    static QColor pressedColour() { return AboutLinkLabels::pressedColour(); }
    static QColor releasedColour() { return AboutLinkLabels::releasedColour(); }

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void openLink(QLabel* link);

    AboutLinks links;
    QLabel* versionLabel;   // Label1
    QLabel* makerNameLabel; // Label2
    QLabel* noticeLabel;    // Label7
    QLabel* webLink;        // Label4
    QLabel* emailLink;      // Label6
    QPushButton* okButton;  // Command1
};

} // namespace shell
