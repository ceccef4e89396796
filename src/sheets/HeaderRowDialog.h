#pragma once

#include "platform/database/Database.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace platform::db {
class DataControl;
}
namespace shell {
class ClickablePanel;
struct Clock;
class Theme;
} // namespace shell

namespace sheets {

class SheetView;

// Places are in twips, inside the frame a piece names by its position in the frames' table.
struct HeaderDialogFrame {
    QString name;
    QString title;
    QRect place;
};
struct HeaderDialogLabel {
    int frame;
    QString text;
    int left;
    int top;
};
struct HeaderDialogBox {
    enum class Font { Small, Normal, Bold }; // Arial 8, Arial 9, Arial 9 bold
    int frame;
    QString name;
    QString field;
    QRect place;
    QString tip{};
    int maxLength = 0; // 0: no limit of its own
    Font font = Font::Small;
    bool centred = false;
};
struct HeaderDialogDateButton {
    int frame;
    QString name;
    int left;
    int top;
    QString code; // the date picker's code for the button's box
    QString tip{};
};
struct HeaderDialogPanel {
    QString name;
    QString caption;
    QString tip;
    int left;
    int top;
    int width;
};
// The dialog's box copied into the sheet's header box of that name; the company only by
// "Atualizar" where `onUpdateOnly`.
struct HeaderDialogCopy {
    QString from;
    QString to;
    bool onUpdateOnly = false;
};
// A panel that makes some boxes and the logo the defaults of every new file: they are written
// to the header row of the kind's template through hidden boxes of the dialog.
struct HeaderDialogDefaults {
    struct Box {
        QString from;   // the dialog's box
        QString hidden; // the hidden box bound to the template's row
        QString field;
    };
    HeaderDialogPanel panel;
    QString templatePath; // of the program's folder
    QList<platform::db::TableRequirement> requirements;
    QList<Box> boxes;
};

// How the dialog closes, by "Fechar" and by its close box.
enum class HeaderDialogClosing {
    // "Fechar" copies into the sheet and writes what the boxes hold; the close box writes them
    // as they stand.
    WritesAsTyped,
    // Every closing runs the update steps, so the row is written once, with no date or value
    // the update steps would replace; "Fechar" runs them once more before it closes.
    UpdatesFirst
};

// What makes one sheet's header dialog: its kind and caption, its size, the header table and
// its logo and date fields, the tables of frames, labels, bound boxes, date buttons and
// panels, the logo's frame and question title, the boxes the update steps check, what is copied
// into the sheet, the money form of the value box, the date picker and the sheet while it is
// loaded.
struct HeaderDialogSetup {
    QString kind;
    QString caption;
    QSize size; // twips
    QString table;
    QString logoField;
    QStringList dateFields;
    QList<HeaderDialogFrame> frames;
    QList<HeaderDialogLabel> labels;
    QList<HeaderDialogBox> boxes;
    QList<HeaderDialogDateButton> dateButtons;
    int logoFrame = 0;
    QString logoTitle;
    HeaderDialogPanel updatePanel;
    HeaderDialogPanel closePanel;
    QColor panelBack;
    QColor panelText;
    std::optional<HeaderDialogDefaults> defaults;
    QString note;
    QRect notePlace;
    // The update steps: these date boxes, when empty, get today's date.
    QStringList datesFilledOnUpdate;
    // The amount box, shown in money form once its editing ends.
    QString valueBox;
    QList<HeaderDialogCopy> copies;
    HeaderDialogClosing closing = HeaderDialogClosing::WritesAsTyped;
    // A date box checked when its editing ends and when the row is read: text that is no date
    // becomes today's date. Empty: none.
    QString checkedDateBox{};
    std::function<QString(const QString&)> valueForm;
    // The picker for the code, beside its button's place on the screen.
    std::function<void(const QString& code, QRect button)> showDatePicker;
    std::function<SheetView*()> loadedSheet;
};

// The header dialog of a sheet: edits the one header row of the file its sheet has open,
// copies what the sheet shows into the sheet's header boxes, and replaces the logo. Loading
// binds it to the sheet's file and reads the sheet's rows again; "Atualizar" fills what is no
// date or number and writes, "Fechar", Esc and the close box write too (as the setup's closing
// says). A sheet closes it before it turns to another file. A row the file refuses as the user
// leaves asks "Descartar as alterações?": "Não" keeps it open with the refused box in the focus
// (and the sheet on its file), "Sim" leaves without the edit.
class HeaderRowDialog : public QWidget {
    Q_OBJECT
  public:
    // The clock gives the date the update steps put into empty date boxes.
    HeaderRowDialog(HeaderDialogSetup setup, shell::Theme& theme, const shell::Clock& clock,
                    QWidget* parent = nullptr);

    void replaceLogo();       // a double click on the logo, or Enter or Space on it
    void updateRow();         // "Atualizar"
    void closeWritingBoxes(); // "Fechar"
    void makeDefaults();      // the defaults panel

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    QLineEdit* boundBox(const HeaderDialogBox& box);
    QLineEdit* boxBeside(const QWidget& button) const;
    shell::ClickablePanel* commandPanel(const HeaderDialogPanel& panel);
    QLineEdit& box(const QString& name) const;
    void bindToSheetFile(shell::Theme& theme);
    void showValueAsMoney();
    void showLogo();
    void keepCheckedDate();
    enum class Leaving { No, Yes };
    bool runUpdateSteps(Leaving leaving);
    void copyToSheet(bool updating);
    bool sheetWritesItsRow();

    HeaderDialogSetup setup;
    const shell::Clock& clock;
    platform::db::DataControl* headerControl;   // Data2
    platform::db::DataControl* templateControl; // Data1
    QList<QWidget*> frames;
    QList<QLineEdit*> boxes;
    QList<QLineEdit*> defaultBoxes;                 // hidden, in the order of the defaults' table
    shell::ClickablePanel* logoBox;                 // Picture1
    QLabel* loadedLogo;                             // picImagem
    shell::ClickablePanel* updatePanel;             // SSPanel1
    shell::ClickablePanel* closePanel;              // pnlTitle
    shell::ClickablePanel* defaultsPanel = nullptr; // SSPanel2
};

} // namespace sheets
