/*
 * Runs the diary's menu and toolbar commands against the page windows held in the MDI work area.
 * Menus are built once by makeMenus, and both menu items and toolbar keys call the same handlers,
 * which work on activePage(). The handlers share `state`: the open-page count, the database
 * connection and the default page font and size. Switching to another work keeps an order: the new
 * file must open first, then every page window must close, then the placement is saved and
 * switchWork installs the connection. Saving goes through writePage, which loops until the save
 * succeeds, fails, or the user takes the stored page.
 */
#include "diary/DiaryFiles.h"
#include "diary/DiaryMainWindow.h"
#include "diary/DiaryMenuNames.h"
#include "diary/DiaryPageWindow.h"
#include "diary/DiaryWindowKinds.h"
#include "diary/ErrorReports.h"
#include "platform/longtext/LongParagraphs.h"
#include "platform/process/ProgramFolder.h"
#include "platform/prompt/Prompt.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/Rtf.h"
#include "platform/window/MousePointer.h"
#include "platform/window/WindowRegistry.h"
#include "shell/ErrorReport.h"
#include "shell/HelpWindow.h"
#include "shell/ProgramStarts.h"
#include "shell/WindowKinds.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QSaveFile>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <algorithm>

namespace diary {

namespace {

// File-dialog filter for the work's `.dat` files; used both when opening another work and when
// creating a new one.
const QString diaryFilter = QStringLiteral("Bancos-de-dados *.dat (*.dat)");

// Why a chosen file did not open as a work's diary, naming it: a file of another kind is no
// diary; any other refusal says what is wrong with the file, as the suite says it.
QString whyNotOpened(const platform::db::OpenError& error, const QString& path)
{
    using platform::db::OpenFailure;
    switch (error.failure) {
    case OpenFailure::NotADatabase:
    case OpenFailure::MissingTable:
    case OpenFailure::MissingField:
        return texts::NotADiary.arg(QDir::toNativeSeparators(path));
    default:
        return platform::db::openRefusal(error, path);
    }
}

} // namespace

// Adds a captioned action to the menu, giving it an object name and the shortcut, and returns it.
// A default-constructed QKeySequence leaves it with no shortcut. An empty handler leaves the
// action unconnected, so the caller can wire another signal itself.
QAction* DiaryMainWindow::menuItem(QMenu* menu, const QString& name, const QString& caption,
                                   const std::function<void()>& handler,
                                   const QKeySequence& shortcut)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    // The View items pass `{}` here and are connected to `toggled` further down instead.
    if (handler)
        connect(item, &QAction::triggered, this, handler);
    return item;
}

void DiaryMainWindow::makeMenus()
{
    // Each top-level menu gets an object name, as every item does, so menus and items can be
    // looked up by name.
    const auto menu = [this](const QString& name, const QString& caption) {
        QMenu* made = menuBar()->addMenu(caption);
        made->setObjectName(name);
        return made;
    };
    QMenu* file = menu(menu::File, QStringLiteral("&Arquivo"));
    // Ctrl+O opens a new page window, the same command as Janelas > Nova Janela and the toolbar's
    // Open key.
    menuItem(
        file, menu::OpenDiary, QStringLiteral("&Abrir Diário..."), [this] { openPageWindow(); },
        QKeySequence(QStringLiteral("Ctrl+O")));
    // With a page window open this closes only the current one. With none open it asks whether to
    // leave the program (see onCloseTriggered).
    menuItem(file, menu::Close, QStringLiteral("&Fechar"), [this] { onCloseTriggered(); });
    file->addSeparator();
    menuItem(
        file, menu::Save, QStringLiteral("&Salvar"), [this] { savePage(); },
        QKeySequence(QStringLiteral("Ctrl+S")));
    menuItem(file, menu::Export, QStringLiteral("&Exportar como RTF..."), [this] { exportPage(); });
    file->addSeparator();
    menuItem(file, menu::NewWork, QStringLiteral("Criar &Nova Obra..."),
             [this] { createNewWork(); });
    menuItem(file, menu::OtherWork, QStringLiteral("Carregar &Outra Obra"),
             [this] { openOtherWork(); });
    file->addSeparator();
    menuItem(
        file, menu::Print, QStringLiteral("&Imprimir..."), [this] { printPage(); },
        QKeySequence(QStringLiteral("Ctrl+P")));
    file->addSeparator();
    // Leaving asks about unsaved pages like the close box, so no typed text is lost.
    menuItem(file, menu::Exit, QStringLiteral("Sai&r"), [this] { close(); });

    QMenu* edit = menu(menu::Edit, QStringLiteral("&Editar"));
    menuItem(edit, menu::Cut, QStringLiteral("Recor&tar"), [this] { cutSelection(); });
    menuItem(edit, menu::Copy, QStringLiteral("&Copiar"), [this] { copySelection(); });
    menuItem(edit, menu::Paste, QStringLiteral("C&olar"), [this] { pasteClipboard(); });
    edit->addSeparator();
    // The search window is shown through the window registry by its kind, as are the address book,
    // notes, password, read-me and about windows.
    menuItem(
        edit, menu::Find, QStringLiteral("&Localizar..."),
        [this] { this->windows.show(kinds::Search); }, QKeySequence(QStringLiteral("Ctrl+F")));

    QMenu* format = menu(menu::Format, QStringLiteral("For&matar"));
    menuItem(
        format, menu::Bold, QStringLiteral("&Negrito"), [this] { toggleStyle(Style::Bold); },
        QKeySequence(QStringLiteral("Ctrl+B")));
    menuItem(
        format, menu::Italic, QStringLiteral("&Itálico"), [this] { toggleStyle(Style::Italic); },
        QKeySequence(QStringLiteral("Ctrl+I")));
    menuItem(
        format, menu::Underline, QStringLiteral("&Underline"),
        [this] { toggleStyle(Style::Underline); }, QKeySequence(QStringLiteral("Ctrl+U")));
    format->addSeparator();
    menuItem(
        format, menu::AlignLeft, QStringLiteral("Alinhar a &Esquerda"),
        [this] { setPageAlignment(Qt::AlignLeft); }, QKeySequence(QStringLiteral("Ctrl+L")));
    menuItem(
        format, menu::Centre, QStringLiteral("&Centralizar"),
        [this] { setPageAlignment(Qt::AlignHCenter); }, QKeySequence(QStringLiteral("Ctrl+E")));
    menuItem(
        format, menu::AlignRight, QStringLiteral("Alinhar a &Direita"),
        [this] { setPageAlignment(Qt::AlignRight); }, QKeySequence(QStringLiteral("Ctrl+R")));

    QMenu* view = menu(menu::View, QStringLiteral("E&xibir"));
    QAction* toolbarItem =
        menuItem(view, menu::Toolbar, QStringLiteral("Exibir &Barra de Ferramentas"), {});
    QAction* statusItem =
        menuItem(view, menu::StatusBar, QStringLiteral("Exibir Barra de &Status"), {});
    // Both items start checked because the toolbar and status bar start visible; each toggle then
    // shows or hides its bar.
    for (QAction* item : {toolbarItem, statusItem}) {
        item->setCheckable(true);
        item->setChecked(true);
    }
    connect(toolbarItem, &QAction::toggled, this, [this](bool on) { toolBar->setVisible(on); });
    connect(statusItem, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });

    QMenu* tools = menu(menu::Tools, QStringLiteral("&Ferramentas"));
    menuItem(tools, menu::Calculator, QStringLiteral("&Calculadora"),
             [this] { shell::LaunchCalculator(options.calculatorPaths); });
    menuItem(tools, menu::AddressBook, QStringLiteral("&Agenda Endereços"),
             [this] { this->windows.show(kinds::SupplierBook); });
    menuItem(tools, menu::Notes, QStringLiteral("Aponta&mentos"),
             [this] { this->windows.show(shell::kinds::Notes); });
    tools->addSeparator();
    menuItem(tools, menu::ChangePassword, QStringLiteral("&Senha do Zefira..."),
             [this] { this->windows.show(kinds::PasswordChange); });

    QMenu* windowMenu = menu(menu::Windows, QStringLiteral("&Janelas"));
    menuItem(windowMenu, menu::NewWindow, QStringLiteral("&Nova Janela"),
             [this] { openPageWindow(); });
    windowMenu->addSeparator();
    // The arrange codes are 0 cascade, 1 stacked rows, 2 side-by-side columns and 3 icons only, as
    // arrange interprets them.
    menuItem(windowMenu, menu::Cascade, QStringLiteral("E&m cascata"), [this] { arrange(0); });
    menuItem(windowMenu, menu::TileHorizontally, QStringLiteral("Na &Horizontal"),
             [this] { arrange(1); });
    menuItem(windowMenu, menu::TileVertically, QStringLiteral("Na &Vertical"),
             [this] { arrange(2); });
    menuItem(windowMenu, menu::ArrangeIcons, QStringLiteral("&Arranjar Ícones"),
             [this] { arrange(3); });
    // The open page windows, listed at the menu's end.
    windowMenu->addSeparator();
    // The window list is rebuilt every time the menu opens. Items tagged with the "pageWindow"
    // property from the last opening are removed and scheduled for deletion, and the fixed items
    // above are kept. Then one checkable item is added per sub-window, checked for the active one.
    // For example, windows titled A and B become "&1 A" and "&2 B", with 1 and 2 as their
    // mnemonics.
    connect(windowMenu, &QMenu::aboutToShow, this, [this, windowMenu] {
        for (QAction* item : windowMenu->actions())
            if (item->property("pageWindow").toBool()) {
                windowMenu->removeAction(item);
                item->deleteLater();
            }
        int n = 0;
        for (QMdiSubWindow* window : workArea->subWindowList()) {
            QAction* item =
                windowMenu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(window->windowTitle()));
            item->setProperty("pageWindow", true);
            item->setCheckable(true);
            item->setChecked(window == workArea->activeSubWindow());
            // Each item captures its own sub-window. The list is rebuilt on every opening, so an
            // item never outlives the list it was made for.
            connect(item, &QAction::triggered, workArea,
                    [this, window] { workArea->setActiveSubWindow(window); });
        }
    });

    QMenu* help = menu(menu::Help, QStringLiteral("Aj&uda"));
    // F1 opens the main help window through the shell's help opener, not through the registry
    // directly.
    menuItem(
        help, menu::Instructions, QStringLiteral("&Instruções"),
        [this] { shell::OpenHelpWindow(this->windows, *this, shell::kinds::MainHelp); },
        QKeySequence(Qt::Key_F1));
    menuItem(help, menu::ReadMe, QStringLiteral("&Leiame"),
             [this] { this->windows.show(kinds::ReadMe); });
    menuItem(help, menu::About, QStringLiteral("&Sobre"),
             [this] { this->windows.show(kinds::About); });
}

// Maps each toolbar key string to the same handler its menu item uses; a key not listed does
// nothing. "Color" calls chooseColour(false), so the toolbar never repaints the work area.
// "Previous" and "Next" move the page one day.
void DiaryMainWindow::onToolbarButton(const QString& key)
{
    if (key == QLatin1String("Open"))
        openPageWindow();
    else if (key == QLatin1String("Save"))
        savePage();
    else if (key == QLatin1String("Print"))
        printPage();
    else if (key == QLatin1String("Search"))
        windows.show(kinds::Search);
    else if (key == QLatin1String("Cut"))
        cutSelection();
    else if (key == QLatin1String("Copy"))
        copySelection();
    else if (key == QLatin1String("Paste"))
        pasteClipboard();
    else if (key == QLatin1String("Bold"))
        toggleStyle(Style::Bold);
    else if (key == QLatin1String("Italic"))
        toggleStyle(Style::Italic);
    else if (key == QLatin1String("Underline"))
        toggleStyle(Style::Underline);
    else if (key == QLatin1String("Color"))
        chooseColour(false);
    else if (key == QLatin1String("Align Left"))
        setPageAlignment(Qt::AlignLeft);
    else if (key == QLatin1String("Center"))
        setPageAlignment(Qt::AlignHCenter);
    else if (key == QLatin1String("Align Right"))
        setPageAlignment(Qt::AlignRight);
    else if (key == QLatin1String("Previous"))
        moveDay(-1);
    else if (key == QLatin1String("Next"))
        moveDay(1);
    else if (key == QLatin1String("Close"))
        onCloseTriggered();
}

// The open-page count rises before the page is built, since the page is given the shared state.
// The design size is read before addSubWindow, which may resize the page. WA_DeleteOnClose frees
// the window when it is closed. The frame is measured only after show(), once the decorations
// exist. For example, a design of 600×450, a frame of 10×30 and a viewport of 800×400 give 610×480
// bounded to 610×400.
DiaryPageWindow* DiaryMainWindow::openPageWindow()
{
    ++state.openPageCount;
    auto* page = new DiaryPageWindow(*this, state);
    const QSize design = page->size();
    QMdiSubWindow* window = workArea->addSubWindow(page);
    window->setAttribute(Qt::WA_DeleteOnClose);
    page->markDaysWithPages();
    window->show();
    // The page opens at its design size where the work area has room, else as large as the
    // work area: its lower controls are never out of sight.
    const QSize frame = window->size() - page->size();
    window->resize((design + frame).boundedTo(workArea->viewport()->size()));
    workArea->setActiveSubWindow(window);
    {
        const FontGuard guard(state);
        // New pages start in the default family and point size that setPageFont and setPageSize
        // store.
        QFont font(state.defaultPageFont);
        font.setPointSize(state.defaultPageSize);
        page->page()->document()->setDefaultFont(font);
    }
    // The Save command follows the new page's own unsaved flag rather than the last page's.
    pageWindowsChanged();
    enablePageCommands(true);
    setSaveEnabled(page->unsavedEdits);
    return page;
}

// A null argument means the active page. A window with an empty title is neither saved nor
// exported. A read-only connection is reported with its reason before anything is written.
bool DiaryMainWindow::savePage(DiaryPageWindow* page)
{
    if (!page)
        page = activePage();
    if (!page || page->windowTitle().isEmpty())
        return false;
    if (const QString readOnly = state.connection.readOnlyReason(); !readOnly.isEmpty()) {
        platform::showMessage(texts::PageNotSaved.arg(readOnly), DiaryTitle,
                              platform::PromptIcon::Exclamation);
        return false;
    }
    const QDate day = page->shownDay;
    const QTextDocument& document = *page->page()->document();
    std::optional<QString> written;
    // A page that is blank after trimming (spaces or new lines only) goes to writePage with no
    // text rather than as RTF.
    if (!document.toPlainText().trimmed().isEmpty())
        written = platform::rtf::writeRtf(document);
    const bool saved = writePage(*page, written);
    // The day is bolded in the calendar only while its month is on show. It is bold exactly when
    // the stored page now holds text, so saving a blank page clears the bold.
    if (day.year() == page->calendar()->yearShown() &&
        day.month() == page->calendar()->monthShown())
        page->setDayBold(day, page->pageAsRead.has_value());
    // The Save button reflects only the active page, so saving a background page leaves it alone.
    if (page == activePage())
        setSaveEnabled(page->unsavedEdits);
    return saved;
}

// A page another program stored, changed or removed since the page window read it is written
// over only when the user says so, the text it replaces then kept on the clipboard; otherwise the
// window shows it, and the user's text is kept on the clipboard.
bool DiaryMainWindow::writePage(DiaryPageWindow& page, const std::optional<QString>& written)
{
    // asRead is the text this window believes is stored; savePage compares against it and fills
    // `found` with the stored text when they differ. On success, the written text becomes the new
    // reference, and the edits count as saved. If another's change was written over, the text
    // replaced is put on the clipboard.
    std::optional<QString> asRead = page.pageAsRead;
    bool overAnothers = false;
    for (;;) {
        std::optional<QString> found;
        switch (state.connection.savePage(page.shownDay, written, asRead, &found)) {
        case PageSave::Saved:
            page.pageAsRead = written;
            page.unsavedEdits = false;
            if (overAnothers)
                DiaryPageWindow::keepReplacedPageOnClipboard(asRead);
            return true;
        // The failure is reported with the connection's last error; the page stays marked unsaved.
        case PageSave::Failed:
            reportError(QStringLiteral("Ocorreu um erro ao salvar!! "),
                        QStringLiteral("mnuFileSave_Click"), {state.connection.lastError(), 0});
            return false;
        case PageSave::ChangedByAnother:
            break;
        }
        // Yes means discard your own edit: the window takes the stored page and the save counts as
        // not done.
        const auto answer =
            platform::showMessage(platform::db::RowChangedByAnotherUser + QStringLiteral("\r\n") +
                                      platform::db::DiscardYourEditQuestion,
                                  {}, platform::PromptIcon::Exclamation,
                                  platform::PromptButtons::YesNo, platform::keepsDataOnEnter);
        if (answer == platform::PromptAnswer::Yes) {
            page.takeStoredPage(found);
            return false;
        }
        // Written over what the file holds now, asked again should it change once more.
        asRead = found;
        overAnothers = true;
    }
}

// Closing goes to the current sub-window only. If the count is non-zero but no sub-window is
// current, nothing happens.
void DiaryMainWindow::onCloseTriggered()
{
    if (state.openPageCount != 0) {
        if (QMdiSubWindow* window = workArea->currentSubWindow())
            window->close();
        return;
    }
    const auto answer =
        platform::showMessage(texts::LeaveQuestion, DiaryTitle, platform::PromptIcon::Question,
                              platform::PromptButtons::OkCancel);
    if (answer == platform::PromptAnswer::Ok)
        close();
}

// load() and setCaption run before the connection is moved into state, so setCaption still gets
// the intact work.
void DiaryMainWindow::switchWork(DiaryConnection work)
{
    load();
    setCaption(work);
    state.connection = std::move(work);
}

// The chosen file is opened (with true as its second argument) and checked before any page is
// closed. A wrong choice therefore leaves the current work and its pages as they were.
void DiaryMainWindow::openOtherWork()
{
    platform::FileRequest request{
        QStringLiteral("Abrir Zefira"), diaryFilter, platform::programFolder(), {}};
    const QString chosen = platform::prompt().openFileName(request);
    if (chosen.isEmpty())
        return;
    DiaryConnection work;
    platform::db::OpenError error;
    if (!work.open(chosen, true, &error)) {
        platform::showMessage(whyNotOpened(error, chosen), DiaryTitle,
                              platform::PromptIcon::Exclamation);
        return;
    }
    // A page kept open by its question stays on the work it was written for.
    if (!closePages())
        return;
    savePlacement();
    switchWork(std::move(work));
}

// After confirmation, the save dialog starts in the program folder with a name proposed from that
// folder. Its caller-refusal setting hands the check for existing files to this method.
void DiaryMainWindow::createNewWork()
{
    const auto answer =
        platform::showMessage(texts::NewWorkQuestion, DiaryTitle, platform::PromptIcon::Question,
                              platform::PromptButtons::OkCancel);
    if (answer != platform::PromptAnswer::Ok)
        return;
    const QString folder = platform::programFolder();
    platform::FileRequest request{QStringLiteral("Criar novo Zefira"), diaryFilter, folder,
                                  QFileInfo(files::newWorkProposal(folder)).fileName(),
                                  platform::ExistingFile::RefusedByCaller};
    const QString chosen = platform::prompt().saveFileName(request);
    if (chosen.isEmpty())
        return;
    // The dialog does not refuse an existing file itself, so this check is what prevents an
    // existing file from being overwritten.
    if (QFileInfo::exists(chosen)) {
        platform::showMessage(texts::FileExists, DiaryTitle, platform::PromptIcon::Exclamation);
        return;
    }
    if (!closePages())
        return;
    DiaryConnection work;
    {
        // The busy pointer lasts only for the template copy and the open, ending with this block.
        const platform::BusyPointer busy;
        platform::db::OpenOptions templateOptions;
        templateOptions.requirements = files::diaryRequirements();
        const platform::db::Database diaryTemplate = platform::db::Database::open(
            files::programFile(files::DiaryTemplate), templateOptions, nullptr);
        QString error;
        // The steps stop at the first failure: the template must open, then be copied compacted to
        // the chosen path, then that copy must open. Any failure shows one message and keeps the
        // current connection.
        if (!diaryTemplate.isOpen() || !diaryTemplate.compactedCopy(chosen, &error) ||
            !work.open(chosen, false, nullptr)) {
            platform::showMessage(texts::NewWorkNotCreated, DiaryTitle,
                                  platform::PromptIcon::Exclamation);
            return;
        }
    }
    savePlacement();
    switchWork(std::move(work));
}

// Exports the active page's whole document as RTF, encoded to Latin-1 bytes. QSaveFile writes to a
// temporary file and replaces the target only on commit, so a failed export leaves an existing
// file unchanged.
void DiaryMainWindow::exportPage()
{
    DiaryPageWindow* page = activePage();
    if (!page || page->windowTitle().isEmpty())
        return;
    const QString chosen = platform::prompt().saveFileName(
        {QStringLiteral("Save"), QStringLiteral("Rich Text Format (*.RTF)"), {}, {}});
    if (chosen.isEmpty())
        return;
    QSaveFile file(chosen);
    const QByteArray rtf = platform::rtf::writeRtf(*page->page()->document()).toLatin1();
    // A failed open, a short write or a failed commit is reported with the file's error text.
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size() || !file.commit()) {
        reportError(QStringLiteral("Ocorreu um erro ao exportar o Diário!!"),
                    QStringLiteral("mnuExport_Click"), {file.errorString(), 75});
    }
}

// The print dialog is told whether the page has a selection. If it has one, the copy is emptied
// and refilled with just the selected fragment, so only that part prints. joinPieces works on the
// copy, not on the page.
void DiaryMainWindow::printPage()
{
    DiaryPageWindow* page = activePage();
    if (!page)
        return;
    const QTextCursor selection = page->page()->textCursor();
    QPrinter printer(QPrinter::HighResolution);
    if (!platform::prompt().printer(printer, {QStringLiteral("Print"), selection.hasSelection()}))
        return;
    // A copy laid out on the printer's pages, so the print gets no page numbers of its own.
    std::unique_ptr<QTextDocument> printed(page->page()->document()->clone());
    if (selection.hasSelection()) {
        printed->clear();
        QTextCursor(printed.get()).insertFragment(selection.selection());
    }
    platform::text::joinPieces(*printed);
    printed->documentLayout()->setPaintDevice(&printer);
    // The page size is the printable area in device pixels at the printer's resolution, so the
    // layout matches the paper.
    printed->setPageSize(printer.pageLayout().paintRectPixels(printer.resolution()).size());
    printed->print(&printer);
}

// For example, in an 800×600 viewport (right edge 799), a window cascaded to (100,50) at 750×500
// is bounded by 700×550 and becomes 700×500. Minimised windows keep their icon size.
void DiaryMainWindow::arrange(int how)
{
    if (how == 0) {
        // Each page window takes the size it is designed for, as far as the work area allows
        // from where the cascade puts it, and never less than its least size.
        workArea->cascadeSubWindows();
        const QRect area = workArea->viewport()->rect();
        for (QMdiSubWindow* window : workArea->subWindowList())
            if (!window->isMinimized())
                window->resize(window->size().boundedTo(
                    QSize(area.right() - window->x() + 1, area.bottom() - window->y() + 1)));
        return;
    }
    // Tiling modes first line up the icons along the bottom, and then use only the height above
    // them. With freeHeight 600 and four open windows, rows get 150 pixels each; any remainder of
    // the division stays unused.
    const int freeHeight = arrangeIcons();
    if (how == 3)
        return;
    QList<QMdiSubWindow*> open;
    for (QMdiSubWindow* window : workArea->subWindowList())
        if (!window->isMinimized())
            open.append(window);
    const int areaWidth = workArea->viewport()->width();
    for (int i = 0; i < open.size(); ++i) {
        // showNormal comes before setGeometry, so maximised windows are restored and can be
        // placed.
        open[i]->showNormal();
        if (how == 1) {
            const int height = freeHeight / static_cast<int>(open.size());
            open[i]->setGeometry(0, i * height, areaWidth, height);
        } else {
            const int width = areaWidth / static_cast<int>(open.size());
            open[i]->setGeometry(i * width, 0, width, freeHeight);
        }
    }
}

// Minimised windows are lined up left to right along the bottom edge. The return value is the
// smallest y among them, the top of the icon row, or the full viewport height when none is
// minimised. For example, a 500-high viewport with 30-high icons returns 470.
int DiaryMainWindow::arrangeIcons()
{
    const int areaHeight = workArea->viewport()->height();
    int left = 0;
    int top = areaHeight;
    for (QMdiSubWindow* window : workArea->subWindowList()) {
        if (!window->isMinimized())
            continue;
        window->move(left, areaHeight - window->height());
        left += window->width();
        top = std::min(top, window->y());
    }
    return top;
}

} // namespace diary
