#include "shell/NotesWindow.h"

#include "files/PagesFiles.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/process/ProgramFolder.h"
#include "platform/prompt/Prompt.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/window/FocusToRetype.h"
#include "platform/window/MousePointer.h"
#include "platform/window/Twips.h"
#include "shell/ControlKit.h"
#include "shell/DataFileOpening.h"
#include "shell/TextWindowDesign.h"
#include "shell/Theme.h"
#include "shell/TwipsGeometry.h"
#include "shell/WindowCentring.h"
#include "shell/WindowKeys.h"
#include "shell/WindowKinds.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace shell {

namespace {

using platform::twips;
using namespace text_window;

constexpr int nameLength = 80;
constexpr int minimumNotes = 2;

// Places in twips. The page keeps 2830 twips of the window's width for the list and the
// borders; the list and the page keep 1750 and 1725 twips of its height for the two strips.
constexpr int designWidth = 9120;
constexpr int designHeight = 5775;
constexpr int listsTop = 480;
constexpr int listWidth = 2655;
constexpr int pageLeft = gap + listWidth + 45;
constexpr int pageWidthAllowance = 2830;
constexpr int listHeightAllowance = 1750;
constexpr int pageHeightAllowance = 1725;
constexpr int nameWidth = 3960;

const QString newNoteText =
    QStringLiteral("Insira nesta tela seus apontamentos e nomeie-os na caixa de texto abaixo.");

} // namespace

NotesWindowOptions suiteNotesOptions()
{
    const QString path = platform::programPath(files::notes::file);
    return {path, QStringLiteral(" ") + QDir::toNativeSeparators(path),
            [](QWidget& window) { CentreForm(window); }};
}

NotesWindow::NotesWindow(const NotesWindowOptions& options, QWidget* parent)
    : QWidget(parent, Qt::Window), path(options.path)
{
    setObjectName(kinds::Notes);
    setBackColour(*this, QColor(192, 192, 192));

    notesData = new platform::db::DataNavigator(QStringLiteral("Data1"), this);
    setGeometryTwips(notesData, gap, gap, 4455, 330);
    namesGrid = kit::dataGrid(this, QStringLiteral("DBGrid1"), notesData->control());
    namesGrid->setCaption(QStringLiteral("Apontamentos"));
    platform::grid::GridColumn item(QStringLiteral("Item"), QStringLiteral("Item"));
    item.width = twips(listWidth - 390);
    namesGrid->setColumns({item});
    namesGrid->setReadOnly(true);
    namesGrid->setAllowAddNew(false);
    pageBox = kit::named<platform::rtf::RichTextBox>(this, QStringLiteral("RTBox1"));
    nameBox = kit::box(this, QStringLiteral("Text2"));
    nameBox->setMaxLength(nameLength);
    newButton = kit::button(this, QStringLiteral("Command7"), QStringLiteral("&Novo"),
                            QStringLiteral("Insere nova anotação no Banco-de-textos"));
    removeButton = kit::button(this, QStringLiteral("Command8"), QStringLiteral("&Remover"),
                               QStringLiteral("Exclue a anotação atual"));
    saveButton = kit::button(this, QStringLiteral("Command4"), QStringLiteral("&Atualizar"),
                             QStringLiteral("Atualiza (salva) as edições do Usuário"));
    closeButton = kit::button(this, QStringLiteral("Command2"), QStringLiteral("&Fechar"),
                              QStringLiteral("Fecha o formulário"));
    saveButton->setEnabled(false);

    setGeometryTwips(namesGrid, gap, listsTop, listWidth, 0);
    pageBox->move(twips(pageLeft), twips(listsTop));
    resize(twips(designWidth), twips(designHeight));
    // The resize rule leaves the buttons where they stand: a smaller window would cut them.
    setMinimumSize(size());
    arrange();

    connect(newButton, &QPushButton::clicked, this, &NotesWindow::onNewClicked);
    connect(removeButton, &QPushButton::clicked, this, &NotesWindow::onRemoveClicked);
    connect(saveButton, &QPushButton::clicked, this, &NotesWindow::onSaveClicked);
    connect(closeButton, &QPushButton::clicked, this, &NotesWindow::onCloseClicked);
    // Esc asks to close even while "&Fechar" waits for the note to be written: the close guard
    // then says why the window stays.
    keys::escapeRuns(this, [this] { onCloseClicked(); });
    connect(notesData->control(), &platform::db::DataControl::repositioned, this,
            &NotesWindow::onNoteMoved);
    pageBox->installEventFilter(this);
    nameBox->installEventFilter(this);
    // A note is named, then written: Tab goes from the name to the page, not to the buttons.
    setTabOrder(nameBox, pageBox);

    if (options.centre)
        options.centre(*this);
    bindNotes();
    setWindowTitle(options.caption);
}

void NotesWindow::bindNotes()
{
    notesOpen = openPages(*notesData->control(), path,
                          {files::notes::table, files::notes::titleField, files::notes::textField,
                           QStringLiteral("apontamentos")},
                          *nameBox, *pageBox);
    if (notesOpen)
        return;
    for (QWidget* command : std::initializer_list<QWidget*>{notesData, newButton, removeButton})
        command->setEnabled(false);
    pageBox->setReadOnly(true);
    nameBox->setReadOnly(true);
}

bool NotesWindow::isEdited() const
{
    return saveButton->isEnabledTo(this);
}

void NotesWindow::setEdited(bool edited)
{
    saveButton->setEnabled(edited);
    for (QWidget* command :
         std::initializer_list<QWidget*>{newButton, removeButton, closeButton, notesData})
        command->setEnabled(!edited);
}

void NotesWindow::reportWriteFailure()
{
    platform::showMessage(
        QStringLiteral("Não foi possível gravar no arquivo %1:\r\n%2")
            .arg(QDir::toNativeSeparators(path), notesData->control()->lastError()),
        {}, platform::PromptIcon::Exclamation);
}

void NotesWindow::onNoteMoved()
{
    platform::setDefaultPointer();
    const int position = notesData->control()->position();
    if (position >= 0)
        notesData->setCaption(QStringLiteral("Texto %1").arg(position + 1));
}

// The new note is written at once with its page; its proposed name waits for "&Atualizar". The
// user names it first, typing over the proposed name, and Tab takes them to the page, whose
// first text goes as they type.
void NotesWindow::onNewClicked()
{
    const platform::BusyPointer busy;
    platform::db::DataControl* control = notesData->control();
    control->addNew();
    pageBox->setPlainText(newNoteText);
    if (!control->update()) {
        reportWriteFailure();
        control->cancelUpdate();
        return;
    }
    control->moveLast();
    nameBox->setText(notesData->caption());
    setEdited(true);
    pageBox->selectAll();
    platform::focusToRetype(*nameBox);
}

void NotesWindow::onSaveClicked()
{
    if (!notesData->control()->update()) {
        reportWriteFailure();
        return;
    }
    setEdited(false);
}

// After the first note goes, the new first note is current: there is no note before it.
void NotesWindow::onRemoveClicked()
{
    platform::db::DataControl* control = notesData->control();
    if (control->recordCount() > minimumNotes) {
        const auto answer = platform::showMessage(
            QStringLiteral("Remover o texto: ") + nameBox->text() + QStringLiteral("?"),
            QStringLiteral(" Talvoran Zefira"), platform::PromptIcon::Question,
            platform::PromptButtons::OkCancel, platform::keepsDataOnEnter);
        if (answer == platform::PromptAnswer::Ok) {
            const platform::BusyPointer busy;
            const int removed = control->position();
            if (control->deleteCurrent())
                control->moveTo(std::max(removed - 1, 0));
            else
                reportWriteFailure();
        }
    } else {
        platform::showMessage(
            QStringLiteral(" Não é possível excluir as 2 últimas anotações deste banco de dados. "
                           "Se for o caso substitua os dados atuais."));
        removeButton->setEnabled(false);
    }
    platform::setDefaultPointer();
}

void NotesWindow::onCloseClicked()
{
    const platform::BusyPointer busy;
    close();
}

bool NotesWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        platform::setDefaultPointer();
    return QWidget::event(event);
}

// Any key in the page marks the note edited, Esc included, which then asks to close; in the
// name box a key that types does (Esc types nothing). Alt, alone or with a letter, is a command's
// and marks nothing:
// "&Fechar" stays enabled while it is held.
bool NotesWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || (watched != pageBox && watched != nameBox))
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool command = key->key() == Qt::Key_Alt || key->key() == Qt::Key_AltGr ||
                         (key->modifiers() & Qt::AltModifier);
    const bool types = !key->text().isEmpty() && key->key() != Qt::Key_Tab &&
                       key->key() != Qt::Key_Backtab && key->key() != Qt::Key_Escape;
    if (notesOpen && notesData->control()->position() >= 0 && !command &&
        (watched == pageBox || types))
        setEdited(true);
    if (watched == pageBox && key->key() == Qt::Key_Escape) {
        onCloseClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void NotesWindow::closeEvent(QCloseEvent* event)
{
    if (isEdited()) {
        event->ignore();
        platform::showMessage(
            QStringLiteral("Atualize a anotação antes de sair para não perder dados."));
        return;
    }
    // An edit made without a key (pasted with the mouse) is kept as the window goes; one the
    // file refuses keeps the window, so the edit is not lost with it.
    if (!notesData->control()->update()) {
        event->ignore();
        reportWriteFailure();
        return;
    }
    event->accept();
}

void NotesWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!isMinimized())
        arrange();
}

void NotesWindow::arrange()
{
    const QSize window = outerSizeTwips(*this);
    const int width = window.width();
    const int height = window.height();
    if (width - pageWidthAllowance >= 0)
        pageBox->resize(twips(width - pageWidthAllowance), pageBox->height());
    if (height - listHeightAllowance >= 0)
        namesGrid->resize(namesGrid->width(), twips(height - listHeightAllowance));
    if (height - pageHeightAllowance >= 0)
        pageBox->resize(pageBox->width(), twips(height - pageHeightAllowance));
    // The name box and the buttons stay under the page.
    const int stripTop = pageBox->geometry().bottom() + 1 + twips(gap);
    nameBox->setGeometry(twips(gap), stripTop, twips(nameWidth), twips(315));
    int left = gap + nameWidth + 2 * gap;
    for (QPushButton* command : {newButton, removeButton, saveButton, closeButton}) {
        command->setGeometry(twips(left), stripTop, twips(buttonWidth), twips(buttonHeight));
        left += buttonWidth + gap;
    }
}

} // namespace shell

#include "moc_NotesWindow.cpp"
