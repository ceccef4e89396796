#include "contracts/ContractNotesTab.h"

#include "contracts/TabControls.h"
#include "platform/database/DataNavigator.h"
#include "platform/grid/DataGrid.h"
#include "platform/richtext/RichTextBinding.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/window/Twips.h"
#include "shell/ControlKit.h"

#include <QFrame>
#include <QPushButton>
#include <QTextEdit>

namespace contracts {

namespace kit = shell::kit;
using platform::toTwips;
using platform::twips;

ContractNotesTab::ContractNotesTab(platform::db::DataNavigator& notes, QWidget* parent)
    : QWidget(parent)
{
    titlesGrid = kit::dataGrid(this, QStringLiteral("TDBGrid3"), notes.control());
    titlesGrid->setColumns({{QStringLiteral("h."), QStringLiteral("titulos")}});
    titlesGrid->setColumnWidth(0, twips(2700));
    noteTextBox = kit::named<platform::rtf::RichTextBox>(this, QStringLiteral("RichTextBox1"));
    buttonBar = kit::buttonBar(this, QStringLiteral("Picture4"), 495);
    newNoteButton = kit::button(buttonBar, QStringLiteral("Command6"), QStringLiteral("&Novo"),
                                QStringLiteral("Cria nova anotação a ser preenchida pelo usuário"));
    deleteNoteButton =
        kit::button(buttonBar, QStringLiteral("Command7"), QStringLiteral("&Deletar"),
                    QStringLiteral("Remove a anotação atual"));
    saveNoteButton =
        kit::button(buttonBar, QStringLiteral("Command9"), QStringLiteral("&Atualizar"),
                    QStringLiteral("Atualiza as modificações do texto no banco de dados (salva)."));
    saveNoteButton->setEnabled(false);
    kit::lineUp(buttonBar, {&notes, newNoteButton, deleteNoteButton, saveNoteButton});
    platform::rtf::RichTextBinding::bind(noteTextBox, notes.control(), QStringLiteral("textos"));
}

void ContractNotesTab::layOut(const TabPlacer& tab)
{
    titlesGrid->move(twips(gridLeft), twips(120));
    tab.width(titlesGrid, 3000);
    tab.height(titlesGrid, tab.tabHeight - toTwips(buttonBar->height()) - 750);
    noteTextBox->move(titlesGrid->geometry().right() + twips(60), titlesGrid->y());
    tab.width(noteTextBox, tab.tabWidth - toTwips(titlesGrid->width()) - 410);
    noteTextBox->resize(noteTextBox->width(), titlesGrid->height());
    tab.left(buttonBar, gridLeft);
    tab.top(buttonBar, tab.tabHeight - 600);
    tab.width(buttonBar, tab.tabWidth - 300);
}

} // namespace contracts
