#pragma once

#include "shell/AboutWindow.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace diary {

// Where the desktop keeps a system-information program, looked for in this order.
QStringList systemInformationPrograms();

// The diary's About window ("frmAbout"): the product's title and version, the maker's web and
// support links, and a button that starts the desktop's system-information program.
class DiaryAboutWindow : public QWidget {
    Q_OBJECT
  public:
    explicit DiaryAboutWindow(shell::AboutLinks links = shell::buildAboutLinks(),
                              QStringList programs = systemInformationPrograms(),
                              QWidget* parent = nullptr);

    // Starts the first system-information program found, or says that none is there.
    void StartSysInfo();

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void openLink(QLabel* link);

    shell::AboutLinks links;
    QStringList programs;
    QLabel* webLink;   // Label1
    QLabel* emailLink; // Label2
};

namespace texts {
inline const QString NoSystemInformation =
    QStringLiteral("As informações do Sistema não se encontram disponíveis agora.");
} // namespace texts

} // namespace diary
