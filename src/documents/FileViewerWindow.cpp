/*
 * Builds the file viewer window: a coloured strip with a record navigator and action buttons, a
 * grid of the register's entries whose `local` field is filled, and a FilePreview placed below the
 * grid or over it. The navigator's DataControl drives everything: each repositioned signal runs
 * followEntry, which copies the current entry's address into the hidden addressBox and turns the
 * View and Info buttons on or off. The buttons then read that box rather than the grid, so the box
 * must be in step before they act. Viewing sorts the address into web link, missing file,
 * previewable file or other file. A tall preview hides the grid and maximises the window until the
 * normal-size button restores both.
 */
#include "documents/FileViewerWindow.h"

#include "documents/DocumentKinds.h"
#include "documents/FilePreview.h"
#include "documents/ViewerRules.h"
#include "files/DocumentDatabase.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/process/ProgramStart.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/Twips.h"
#include "shell/AboutLinks.h"
#include "shell/ControlKit.h"
#include "shell/HelpWindow.h"
#include "shell/Suite.h"
#include "shell/Theme.h"
#include "shell/TwipsGeometry.h"
#include "shell/WindowCentring.h"
#include "shell/WindowKeys.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

namespace documents {

namespace {

namespace kit = shell::kit;
namespace grid = platform::grid;
using viewer::AddressKind;

// Design measures in twips; listLeft is also the margin kept beside and below the preview, listTop
// the preview's top when it covers the grid, and belowList its top while the grid shows.
constexpr int viewerWidth = 11370; // twips
constexpr int viewerHeight = 7860;
constexpr int viewerStripHeight = 465;
constexpr int listLeft = 70;
constexpr int listTop = 500;
constexpr int belowList = 2400;

// Column holding each entry's address: the query filters on it, the grid shows it with a button
// and followEntry reads it.
const QString localField = QStringLiteral("local");
const QString noAddress =
    QStringLiteral("É necessário um endereço selecionado antes de executar este comando.");
const QString notFound =
    QStringLiteral("Este arquivo não se encontra no caminho especificado ou o local é físico.");
const QString nothingLoaded =
    QStringLiteral("Não há nenhum arquivo carregado para executar este comando.");

// Every message of the window that needs no answer goes through here, with only the text given.
void tell(const QString& text)
{
    platform::showMessage(text);
}

} // namespace

// Order matters: the strip creates the navigator and its control, the grid binds to that control,
// and only then is the register opened and queried. followEntry is called once by hand so that the
// first current entry is taken up even if it was reached before the connection existed.
FileViewerWindow::FileViewerWindow(shell::Suite& suite, const RegisterSheetState& sheet,
                                   QWidget* parent)
    : QWidget(parent), suite(suite)
{
    setObjectName(kinds::FileViewer);
    setWindowTitle(QStringLiteral(" Visualizar Arquivo"));
    shell::setBackColour(*this, Qt::white);
    shell::setOuterSizeTwips(*this, viewerWidth, viewerHeight);
    shell::CentreForm(*this);

    buildStrip(sheet.stripColour);
    buildList();
    preview = new FilePreview(this);
    // A small placeholder size; showPreviewAt gives the preview its real geometry once a file is
    // loaded.
    shell::setGeometryTwips(preview, listLeft, 2480, 615, 615);
    // When the register does not open, no query is set and the grid has no rows to follow.
    if (openToolRegister(sheet.path, {entries}))
        entries->setQuery(files::documentDatabase::documentsTable,
                          QStringLiteral("WHERE \"local\" IS NOT NULL ORDER BY rowid"));
    connect(entries, &platform::db::DataControl::repositioned, this,
            &FileViewerWindow::followEntry);
    followEntry();
    // The strip's buttons stand at given places: the window keeps its designed size at least.
    setMinimumSize(size());
}

// Lays the strip out left to right at fixed twips places: navigator, View, Info, the hidden
// normal-size button, help and close. resizeEvent keeps the strip as wide as the window.
void FileViewerWindow::buildStrip(const QColor& stripColour)
{
    strip = kit::named<QFrame>(this, QStringLiteral("Picture2"));
    shell::setBackColour(*strip, stripColour);
    strip->setGeometry(0, 0, width(), platform::twips(viewerStripHeight));

    navigator = new platform::db::DataNavigator(QStringLiteral("Data1"), strip);
    navigator->setCaption(QStringLiteral("Projetos"));
    navigator->setToolTip(QStringLiteral("Desloca entre os lançamentos"));
    shell::setBackColour(*navigator, QColor(253, 248, 217));
    shell::setGeometryTwips(navigator, 240, 45, 6435, 315);
    // The grid, followEntry and the query all share this one control.
    entries = navigator->control();
    entries->writePendingOnClose(this);
    // Hidden box holding the current entry's address; address() reads it, so it is the single
    // source both actions use.
    addressBox = kit::hiddenBox(this, QStringLiteral("Text1"));

    // Every strip button sits 55 twips down and is 296 twips high; only its left edge and width
    // differ.
    const auto button = [this](const char* name, const QString& caption, int left, int width,
                               const QString& tip) {
        QPushButton* made = kit::button(strip, QString::fromLatin1(name), caption, tip);
        shell::setGeometryTwips(made, left, 55, width, 296);
        return made;
    };
    viewButton =
        button("Command1", QStringLiteral("&Visualizar"), 6840, 975,
               QStringLiteral("Exibe ou executa o arquivo ativo ou abre endereços na Internet"));
    connect(viewButton, &QPushButton::clicked, this, &FileViewerWindow::onViewClicked);
    infoButton = button("Command10", QStringLiteral("I&nfo"), 7920, 615,
                        QStringLiteral("Informa data e hora da criação do arquivo"));
    connect(infoButton, &QPushButton::clicked, this, &FileViewerWindow::onInfoClicked);
    // Shown only while a large preview covers the grid.
    normalSizeButton = button("Command2", QStringLiteral("<<<<"), 8640, 735,
                              QStringLiteral("Exibe a janela em seu tamanho normal"));
    normalSizeButton->hide();
    connect(normalSizeButton, &QPushButton::clicked, this, &FileViewerWindow::onNormalSizeClicked);
    QPushButton* help =
        button("Command4", QStringLiteral("?"), 9480, 375, QStringLiteral("Abre a Ajuda"));
    kit::setBold(help);
    connect(help, &QPushButton::clicked, this,
            [this] { shell::OpenHelpWindow(this->suite.windows, *this); });
    shell::keys::helpKeyClicks(help);
    QPushButton* close = button("Command11", QStringLiteral("&Fechar"), 9960, 1095,
                                QStringLiteral("Fecha o formulário"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    shell::keys::escapeClicks(this, close);
}

// Four columns bound to the same control; only the address column has a cell button.
void FileViewerWindow::buildList()
{
    list = kit::dataGrid(this, QStringLiteral("TDBGrid4"), entries);
    list->setCaption(QStringLiteral("Desenvolvimento: Dados Resumidos"));
    list->setHeadingLines(2);
    std::vector<grid::GridColumn> columns = {
        {QStringLiteral("Título do Documento"), QStringLiteral("titulodoc")},
        {QStringLiteral("Data DOC"), QStringLiteral("datadoc"), QStringLiteral("Short Date"),
         grid::GridColumn::Holds::Date},
        {QStringLiteral("Formato"), QStringLiteral("formato")},
        {QStringLiteral("Endereço Eletrônico"), localField},
    };
    // One width in twips per column, in order.
    const int widths[] = {4260, 2223, 2725, 2725};
    for (size_t column = 0; column < columns.size(); ++column)
        columns[column].width = platform::twips(widths[column]);
    columns[3].button = true;
    list->setColumns(std::move(columns));
    list->setEvenRowBackColor(QColor(217, 236, 255));
    list->setOddRowBackColor(QColor(253, 248, 217));
    list->setAlternatingRowStyle(true);
    list->setHighlightBackColor(QColor(0, 0, 64));
    list->setHighlightForeColor(Qt::white);
    list->setHeadBackColor(QColor(227, 226, 255));
    shell::setGeometryTwips(list, listLeft, listTop, 11280, 1890);
    // The cell button obeys View's enabled state, so it does nothing while followEntry or
    // refuseMissingFile has turned the actions off.
    connect(list, &grid::DataGrid::columnButtonClicked, this, [this] {
        if (viewButton->isEnabled())
            onViewClicked();
    });
}

QString FileViewerWindow::address() const
{
    return addressBox->text();
}

// The actions follow the entry: a web address or a file that is there enables them, a file
// that is not disables them until another entry is current.
void FileViewerWindow::followEntry()
{
    // followedEntry remembers the rowid last handled; the same rowid with the same address returns
    // early, so repeated repositioned signals on one row neither test the file again nor reset the
    // buttons.
    const bool onEntry = entries->position() >= 0;
    const qint64 entry = onEntry ? entries->rowidAt(entries->position()) : -1;
    const QString local = onEntry ? entries->value(localField).toString() : QString();
    if (entry == followedEntry && local == address())
        return;
    followedEntry = entry;
    // The box is set before the kind is checked, so a missing file's address stays available for
    // Info to report as missing.
    addressBox->setText(local);
    // With no current row the buttons keep their last state; only the box is cleared.
    if (!onEntry)
        return;
    switch (viewer::addressKind(local)) {
    case AddressKind::Web:
        enableActions(true);
        return;
    case AddressKind::FilePath:
        if (!viewer::fileFound(local)) {
            enableActions(false);
            navigator->setCaption({});
            return;
        }
        break;
    // An empty address still enables the actions: View then reports that no address is selected
    // and Info that nothing is loaded.
    case AddressKind::Empty:
        break;
    }
    enableActions(true);
    navigator->setCaption(local);
}

void FileViewerWindow::enableActions(bool enabled)
{
    viewButton->setEnabled(enabled);
    infoButton->setEnabled(enabled);
}

// Used when a file vanished after the entry was followed; the buttons stay off until followEntry
// runs for a different entry or address.
void FileViewerWindow::refuseMissingFile()
{
    tell(notFound);
    enableActions(false);
}

void FileViewerWindow::onViewClicked()
{
    // The kind and the file are tested again here, not taken from the enabled state, since the
    // file may have gone after followEntry checked it.
    const QString local = address();
    switch (viewer::addressKind(local)) {
    case AddressKind::Empty:
        tell(noAddress);
        return;
    case AddressKind::Web:
        // A failure to open the link only reports; the buttons stay as they are.
        if (!shell::openLinkAddress(viewer::webLink(local)))
            tell(QStringLiteral("O endereço %1 não pôde ser aberto.").arg(local));
        return;
    case AddressKind::FilePath:
        if (!viewer::fileFound(local)) {
            refuseMissingFile();
            return;
        }
        openFile(local);
        return;
    }
}

// Pictures and texts show in the window; any other file goes to the desktop's application,
// once the user has confirmed one that runs code.
void FileViewerWindow::openFile(const QString& path)
{
    const QString className = viewer::viewerClassTable(path);
    // Absolute path with native separators, used only in messages; the file itself is opened
    // through path or a file URL.
    const QString shownPath = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    // A file with no preview kind leaves the preview and the layout untouched.
    if (viewer::previewOf(path) == viewer::Preview::None) {
        // Confirmation is asked only for files runsCode flags; any answer other than Ok stops
        // before the desktop is asked.
        if (viewer::runsCode(QFileInfo(path)) &&
            platform::showMessage(
                QStringLiteral("O arquivo %1 é um programa ou um script e pode executar comandos "
                               "neste computador. Abrir assim mesmo?")
                    .arg(shownPath),
                {}, platform::PromptIcon::Exclamation, platform::PromptButtons::OkCancel,
                1) != platform::PromptAnswer::Ok)
            return;
        if (!platform::openWithDesktop(
                QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString()))
            tell(QStringLiteral("Nenhum aplicativo pôde abrir o arquivo %1.").arg(shownPath));
        return;
    }
    QString why;
    // Text is laid out at the window's width less listLeft on each side, the same width
    // showPreviewAt allows; on failure the previous preview and layout stay.
    if (!preview->load(path, className, width() - platform::twips(2 * listLeft), &why)) {
        tell(QStringLiteral("O arquivo %1 não pôde ser exibido: %2").arg(shownPath, why));
        return;
    }
    // coversWindow judges the natural height in twips, before the class line and frame are added.
    // A large preview takes the grid's place at listTop and the window is maximised; a small one
    // sits below the grid at belowList.
    const bool large = viewer::coversWindow(platform::toTwips(preview->naturalSize().height()));
    list->setVisible(!large);
    normalSizeButton->setVisible(large);
    // Placed before maximising; the resize that follows runs resizeEvent, which places it again at
    // the new size.
    showPreviewAt(large ? listTop : belowList);
    if (large)
        showMaximized();
}

// Undoes what a large preview did: the grid returns, the preview moves below it, and showNormal's
// resize places it once more.
void FileViewerWindow::onNormalSizeClicked()
{
    list->show();
    normalSizeButton->hide();
    showPreviewAt(belowList);
    showNormal();
}

void FileViewerWindow::onInfoClicked()
{
    // An empty address goes on to ShowFileInfo, which reports that nothing is loaded; an address
    // whose file is missing turns the actions off instead.
    const QString local = address();
    if (local.isEmpty() || viewer::fileFound(local))
        ShowFileInfo(local);
    else
        refuseMissingFile();
}

// The empty case is judged on the window's own address, not on filespec.
void FileViewerWindow::ShowFileInfo(const QString& filespec)
{
    if (address().isEmpty()) {
        tell(nothingLoaded);
        return;
    }
    const QFileInfo file(filespec);
    // QFileInfo::birthTime is invalid where the file system keeps no creation time; creationText
    // is given the modification time as well.
    tell(viewer::creationText(file.birthTime(), file.lastModified()));
}

// The preview takes its natural size within the room the window leaves it; the rest scrolls.
void FileViewerWindow::showPreviewAt(int topTwips)
{
    if (preview->isEmpty())
        return;
    const int left = platform::twips(listLeft);
    const int top = platform::twips(topTwips);
    const QSize room(std::max(0, width() - 2 * left), std::max(0, height() - top - left));
    preview->setGeometry(QRect(QPoint(left, top), preview->fullSize().boundedTo(room)));
    // Raised so that no sibling created before it, such as the grid, draws over it.
    preview->raise();
}

// The grid's width follows the outer width less 350 twips, skipped when that is not positive,
// while its height stays. The preview is placed again at whichever top matches whether the grid is
// hidden.
void FileViewerWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    strip->resize(width(), strip->height());
    const int listWidth = shell::outerSizeTwips(*this).width() - 350;
    if (listWidth > 0)
        list->resize(platform::twips(listWidth), list->height());
    showPreviewAt(list->isHidden() ? listTop : belowList);
}

} // namespace documents

#include "moc_FileViewerWindow.cpp"
