#pragma once

#include <QWidget>

class QFrame;
class QPushButton;
class QTextEdit;

namespace platform::db {
class DataNavigator;
}
namespace platform::grid {
class DataGrid;
}

namespace contracts {

class TabPlacer;

// The "Te&xtos" tab: the file's free notes, their titles listed on the left and the current
// note's rich text on the right. Typing a title or a text, or a new note, puts the tab in its
// editing state ("Atualiza&r" enabled, "&Novo" and "De&letar" disabled) until "Atualiza&r"
// writes the note; moving to another note keeps the state. The file keeps at least one note.
class ContractNotesTab : public QWidget {
    Q_OBJECT
  public:
    explicit ContractNotesTab(platform::db::DataNavigator& notes, QWidget* parent = nullptr);

    void layOut(const TabPlacer& tab);

    void newNote();     // Command6 "&Novo"
    void deleteNote();  // Command7 "De&letar"
    void saveNote();    // Command9 "Atualiza&r"
    void onNoteMoved(); // Data5

    platform::grid::DataGrid& titles() const { return *titlesGrid; }
    QTextEdit& text() const { return *noteTextBox; }
    QFrame& bar() const { return *buttonBar; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setEditing(bool editing);
    void watchTitleTyping();

    platform::db::DataNavigator& notes;   // Data5
    platform::grid::DataGrid* titlesGrid; // TDBGrid3
    QTextEdit* noteTextBox;               // RichTextBox1
    QFrame* buttonBar;                    // Picture4
    QPushButton* newNoteButton;           // Command6
    QPushButton* deleteNoteButton;        // Command7
    QPushButton* saveNoteButton;          // Command9
};

} // namespace contracts
