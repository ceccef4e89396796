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

// The "&Textos" tab: the file's free notes, their titles listed on the left and the current
// note's rich text on the right.
class ContractNotesTab : public QWidget {
    Q_OBJECT
  public:
    explicit ContractNotesTab(platform::db::DataNavigator& notes, QWidget* parent = nullptr);

    void layOut(const TabPlacer& tab);

    platform::grid::DataGrid& titles() const { return *titlesGrid; }
    QTextEdit& text() const { return *noteTextBox; }
    QFrame& bar() const { return *buttonBar; }

  private:
    platform::grid::DataGrid* titlesGrid; // TDBGrid3
    QTextEdit* noteTextBox;               // RichTextBox1
    QFrame* buttonBar;                    // Picture4
    QPushButton* newNoteButton;           // Command6
    QPushButton* deleteNoteButton;        // Command7
    QPushButton* saveNoteButton;          // Command9
};

} // namespace contracts
