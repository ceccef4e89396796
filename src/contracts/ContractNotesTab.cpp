#include "contracts/ContractNotesTab.h"

#include "contracts/ContractSheetRules.h"
#include "contracts/TabControls.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/prompt/Prompt.h"
#include "platform/richtext/RichTextBinding.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/window/MousePointer.h"
#include "platform/window/Twips.h"
#include "shell/ControlKit.h"

#include <QChildEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>

#include <algorithm>

namespace contracts {

namespace {

namespace kit = shell::kit;
using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;
using platform::showMessage;
using platform::toTwips;
using platform::twips;

const QString newNoteText = QStringLiteral("Insira nesta tela seus novos dados.");

// A key that changes the text of a box: a character, a deletion, a cut or a paste.
bool typesText(const QKeyEvent& key)
{
    return (!key.text().isEmpty() && key.text().at(0).isPrint()) ||
           key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete ||
           key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Cut);
}

} // namespace

ContractNotesTab::ContractNotesTab(platform::db::DataNavigator& notes, QWidget* parent)
    : QWidget(parent), notes(notes)
{
    titlesGrid = kit::dataGrid(this, QStringLiteral("TDBGrid3"), notes.control());
    titlesGrid->setColumns({{QStringLiteral("h."), QStringLiteral("titulos")}});
    titlesGrid->setColumnWidth(0, twips(2700));
    noteTextBox = kit::named<platform::rtf::RichTextBox>(this, QStringLiteral("RichTextBox1"));
    buttonBar = kit::buttonBar(this, QStringLiteral("Picture4"), 495);
    newNoteButton = kit::button(buttonBar, QStringLiteral("Command6"), QStringLiteral("&Novo"),
                                QStringLiteral("Cria nova anotação a ser preenchida pelo usuário"));
    deleteNoteButton =
        kit::button(buttonBar, QStringLiteral("Command7"), QStringLiteral("De&letar"),
                    QStringLiteral("Remove a anotação atual"));
    saveNoteButton =
        kit::button(buttonBar, QStringLiteral("Command9"), QStringLiteral("Atualiza&r"),
                    QStringLiteral("Atualiza as modificações do texto no banco de dados (salva)."));
    saveNoteButton->setEnabled(false);
    kit::lineUp(buttonBar, {&notes, newNoteButton, deleteNoteButton, saveNoteButton});
    platform::rtf::RichTextBinding::bind(noteTextBox, notes.control(), QStringLiteral("textos"));

    platform::db::DataControl* control = notes.control();
    connect(newNoteButton, &QPushButton::clicked, this, &ContractNotesTab::newNote);
    connect(deleteNoteButton, &QPushButton::clicked, this, &ContractNotesTab::deleteNote);
    connect(saveNoteButton, &QPushButton::clicked, this, &ContractNotesTab::saveNote);
    connect(control, &platform::db::DataControl::repositioned, this,
            &ContractNotesTab::onNoteMoved);
    // The text box puts the first change of a note into the row at once, and the grid a title
    // when its cell is left: either way the note now holds an edit to write. A pasted text
    // counts as much as a typed one.
    connect(control, &platform::db::DataControl::rowChanged, this, [this] {
        if (this->notes.control()->isEditing())
            setEditing(true);
    });
    watchTitleTyping();
}

// A title is typed in the grid's cell editor, which the grid opens and closes as the user
// edits: the tab hears every editor's keys, so the state changes while the title is typed.
void ContractNotesTab::watchTitleTyping()
{
    for (QTableView* section : titlesGrid->findChildren<QTableView*>())
        section->viewport()->installEventFilter(this);
}

bool ContractNotesTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildPolished) {
        if (auto* editor = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            editor->installEventFilter(this);
    } else if (event->type() == QEvent::KeyPress && notes.control()->position() >= 0 &&
               typesText(*static_cast<QKeyEvent*>(event))) {
        setEditing(true);
    }
    return QWidget::eventFilter(watched, event);
}

void ContractNotesTab::setEditing(bool editing)
{
    saveNoteButton->setEnabled(editing);
    newNoteButton->setEnabled(!editing);
    deleteNoteButton->setEnabled(!editing);
}

void ContractNotesTab::onNoteMoved()
{
    notes.setCaption(QStringLiteral("Nota: %1").arg(notes.control()->position() + 1));
}

// The new note is written at once, with its first text and no title; it is the last note. The
// user titles it first, in its cell, and Tab takes them to its text, whose first words go as
// they type.
void ContractNotesTab::newNote()
{
    if (!confirmed(QStringLiteral("Criar nova anotação?"), platform::keepsDataOnEnter))
        return;
    const platform::BusyPointer busy;
    platform::db::DataControl* control = notes.control();
    control->addNew();
    if (!control->isAddingNew())
        return;
    noteTextBox->setPlainText(newNoteText);
    // A refused note was reported by the window; it goes, rather than blocking every move.
    if (!control->update()) {
        control->cancelUpdate();
        setEditing(false);
        return;
    }
    control->moveLast();
    setEditing(true);
    noteTextBox->selectAll();
    titlesGrid->setCurrentCell(control->position(), 0);
    titlesGrid->focusRows();
}

// The note before the deleted one becomes current; after the first note, the new first one.
void ContractNotesTab::deleteNote()
{
    platform::db::DataControl* control = notes.control();
    if (control->recordCount() < 2) {
        showMessage(QStringLiteral(" Não é possível excluir a última anotação deste banco de "
                                   "dados. Se for o caso substitua os dados atuais."));
    } else if (confirmed(QStringLiteral("Remover o texto?"), platform::keepsDataOnEnter)) {
        const platform::BusyPointer busy;
        const int deleted = control->position();
        if (control->deleteCurrent())
            control->moveTo(std::max(deleted - 1, 0));
        else
            showReadError(*control);
    }
    platform::setDefaultPointer();
}

// A write the file refuses keeps the edit and the editing state, so it can be written again.
void ContractNotesTab::saveNote()
{
    if (notes.control()->update())
        setEditing(false);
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

#include "moc_ContractNotesTab.cpp"
