#pragma once

#include "shell/WindowKinds.h"

#include <QString>
#include <QWidget>

class QFrame;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace platform {
class WindowRegistry;
}
namespace platform::db {
class DataNavigator;
}

namespace shell {

class Theme;

// What a help window shows. Rich: the modules' help window, topics in rich text, the
// position in the navigation bar, a text box that follows the window's size. Plain: the main
// window's help window, topics in plain text, a fixed window without the position.
enum class HelpText { Rich, Plain };

struct HelpWindowOptions {
    QString name; // the window's objectName
    QString caption;
    QString path; // the help database, table Ajuda
    HelpText text = HelpText::Rich;
    Theme* theme = nullptr; // colours the window as it loads when given
};

// The modules' help window "Ajudagd" over the contracts template's topics.
HelpWindowOptions modulesHelpOptions(Theme& theme);
// The main window's help window "Ajubd" over the main help database.
HelpWindowOptions mainHelpOptions();

// A small window that pages through the help topics of a table `Ajuda` in stored order, read
// only: the title (`tit`) over the text (`memo`).
class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelpWindow(const HelpWindowOptions& options, QWidget* parent = nullptr);

    void onKeepOnTopClicked();
    void showTopicPosition();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void placeControls();
    void applyTheme(Theme& theme);
    void bindTopics(const QString& path);

    HelpText text;
    QFrame* navigationStrip;                 // Frame1
    platform::db::DataNavigator* topicsData; // Data1
    QPushButton* keepOnTopButton;            // OnTopCheck
    QPushButton* closeButton; // Command3 in the modules' window, SSCommand1 in the main one
    QLineEdit* titleBox;      // Text1
    QTextEdit* textBox;       // RichTextBox1
};

// Shows the help window of `kind`, grows it from 100 to 6315 twips high in steps of 5 with its
// width following up to 4450, and puts its frame's top-left corner on the caller's (moved into
// the work area where it would leave it). No other event is handled while it grows; the pace
// comes from the program's animation pace.
void OpenHelpWindow(platform::WindowRegistry& windows, QWidget& caller,
                    const QString& kind = kinds::ModulesHelp);

} // namespace shell
