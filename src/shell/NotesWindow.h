#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class QTextEdit;

namespace platform::db {
class DataNavigator;
}
namespace platform::grid {
class DataGrid;
}

namespace shell {

struct NotesWindowOptions {
    QString path; // the notes file, table Table2
    QString caption;
    std::function<void(QWidget&)> centre; // places the window as it loads
};

// The suite's notes: the shipped notes file under the program folder, the window titled with
// its path and centred by CentreForm.
NotesWindowOptions suiteNotesOptions();

// The notes window: named notes (`Item`, at most 80 characters) each with a page of rich text
// (`Memo`). An edit in the page or the name puts the window in its edited state ("&Atualizar"
// enabled; "&Novo", "&Remover", "&Fechar" and the navigation bar disabled) until it is written;
// the window does not close while edited. The file always keeps at least two notes.
class NotesWindow : public QWidget {
    Q_OBJECT
  public:
    explicit NotesWindow(const NotesWindowOptions& options, QWidget* parent = nullptr);

    void onNewClicked();    // "&Novo"
    void onSaveClicked();   // "&Atualizar"
    void onRemoveClicked(); // "&Remover"
    void onCloseClicked();  // "&Fechar"
    void onNoteMoved();

    bool isEdited() const;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void arrange();
    void bindNotes();
    void setEdited(bool edited);
    void reportWriteFailure();

    QString path; // the notes file, named when a write fails
    bool notesOpen = false;
    platform::db::DataNavigator* notesData; // Data1
    platform::grid::DataGrid* namesGrid;    // DBGrid1
    QTextEdit* pageBox;                     // RTBox1
    QLineEdit* nameBox;                     // Text2
    QPushButton* newButton;                 // Command7
    QPushButton* removeButton;              // Command8
    QPushButton* saveButton;                // Command4
    QPushButton* closeButton;               // Command2
};

} // namespace shell
