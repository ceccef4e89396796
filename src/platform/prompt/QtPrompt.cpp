#include "platform/prompt/QtPrompt.h"

#include "platform/window/ModalRun.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

namespace {

QString titleOrProgram(const QString& title)
{
    return title.isEmpty() ? programTitle() : title;
}

QMessageBox::Icon qtIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Question:
        return QMessageBox::Question;
    case PromptIcon::Exclamation:
        return QMessageBox::Warning;
    case PromptIcon::Critical:
        return QMessageBox::Critical;
    case PromptIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

std::vector<std::pair<QMessageBox::StandardButton, PromptAnswer>> buttonsOf(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::Ok:
        return {{QMessageBox::Ok, PromptAnswer::Ok}};
    case PromptButtons::OkCancel:
        return {{QMessageBox::Ok, PromptAnswer::Ok}, {QMessageBox::Cancel, PromptAnswer::Cancel}};
    case PromptButtons::YesNo:
        return {{QMessageBox::Yes, PromptAnswer::Yes}, {QMessageBox::No, PromptAnswer::No}};
    case PromptButtons::YesNoCancel:
        return {{QMessageBox::Yes, PromptAnswer::Yes},
                {QMessageBox::No, PromptAnswer::No},
                {QMessageBox::Cancel, PromptAnswer::Cancel}};
    case PromptButtons::RetryCancel:
        return {{QMessageBox::Retry, PromptAnswer::Retry},
                {QMessageBox::Cancel, PromptAnswer::Cancel}};
    }
    return {{QMessageBox::Ok, PromptAnswer::Ok}};
}

QString startPath(const FileRequest& request)
{
    if (request.proposedName.isEmpty())
        return request.folder;
    return QDir(request.folder).filePath(request.proposedName);
}

// What the file list's type column shows for a folder, whatever the machine's language.
const QString folderType = QStringLiteral("Pasta");

// Qt's file list writes dates and sizes in the machine's locale whatever the program's: under an
// English machine "14 Dec" beside "Data de modificação", and "Folder" as a folder's type. This
// view of it writes them in the program's own locale and language, as every other date and
// amount of the program.
class ProgramLocaleFiles final : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        if (index.column() == dateColumn)
            return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        if (index.column() == sizeColumn && !files->isDir(file))
            return QLocale().formattedDataSize(files->size(file));
        if (index.column() == typeColumn && files->isDir(file))
            return folderType;
        return QIdentityProxyModel::data(index, role);
    }

  private:
    static constexpr int sizeColumn = 1;
    static constexpr int typeColumn = 2;
    static constexpr int dateColumn = 3;
};

// The texts a column of the file list shows at its widest among the files the dialog offers: a
// name of thirty characters, the types of the files its filters name, a size and a date of the
// widest kind.
QStringList widestFileTexts(int column, const QStringList& nameFilters)
{
    const QLocale locale;
    switch (column) {
    case 0:
        return {QString(30, u'n')};
    case 1:
        return {locale.formattedDataSize(1023 * 1024 + 1023)};
    case 2: {
        static const QRegularExpression extension(QStringLiteral("\\*(\\.[^\\s;()]+)"));
        const QMimeDatabase types;
        QStringList offered{folderType};
        for (const QString& filter : nameFilters)
            for (const QRegularExpressionMatch& found : extension.globalMatch(filter))
                offered << types
                               .mimeTypeForFile(QStringLiteral("a") + found.captured(1),
                                                QMimeDatabase::MatchExtension)
                               .comment();
        return offered;
    }
    case 3:
        return {
            locale.toString(QDateTime(QDate(2000, 12, 28), QTime(23, 59)), QLocale::ShortFormat)};
    }
    return {};
}

// Qt sizes the list's columns and its dialog for English texts: in Portuguese the type, the date
// and their headings come cut. The size, type and date columns take the width of what they show
// and the name the rest; as the dialog shows, its list laid out but before it centres itself, it
// widens (inside the screen's work area) to give every column its widest text.
class EveryFileColumnShown final : public QObject {
  public:
    explicit EveryFileColumnShown(QFileDialog& dialog) : dialog(dialog)
    {
        if (QTreeView* list = fileList()) {
            list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
            list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        }
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &dialog && event->type() == QEvent::Show)
            widen();
        return false;
    }

  private:
    QTreeView* fileList() const { return dialog.findChild<QTreeView*>(QStringLiteral("treeView")); }

    void widen()
    {
        const QTreeView* list = fileList();
        if (!list || !list->isVisible())
            return;
        const QHeaderView* columns = list->header();
        const int textMargins =
            2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        int wanted = 0;
        for (int column = 0; column < columns->count(); ++column) {
            if (columns->isSectionHidden(column))
                continue;
            int widest = columns->sectionSizeHint(column);
            for (const QString& text : widestFileTexts(column, dialog.nameFilters()))
                widest =
                    std::max(widest, list->fontMetrics().horizontalAdvance(text) + textMargins);
            wanted += widest;
        }
        const int missing = wanted - list->viewport()->width();
        const int frameWidth = dialog.frameGeometry().width() - dialog.width();
        if (missing > 0)
            dialog.resize(std::min(dialog.width() + missing,
                                   dialog.screen()->availableGeometry().width() - frameWidth),
                          dialog.height());
    }

    QFileDialog& dialog;
};

// Qt's own file dialog rather than the desktop's, which speaks the machine's language.
QString chosenFile(const FileRequest& request, QFileDialog::AcceptMode mode)
{
    ModalDialog<QFileDialog> dialog(QApplication::activeWindow(), titleOrProgram(request.title),
                                    startPath(request), request.filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setProxyModel(new ProgramLocaleFiles(dialog.get()));
    dialog->setAcceptMode(mode);
    if (mode == QFileDialog::AcceptOpen)
        dialog->setFileMode(QFileDialog::ExistingFile);
    else // Prompt::saveFileName asks about an existing file, or its caller refuses it
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    const EveryFileColumnShown everyColumnShown(*dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog->selectedFiles().value(0);
}

// No print of the program reads a page range, yet Qt's own print dialog offers one whatever its
// options say: its range choices go.
void hidePageRange(QPrintDialog& dialog)
{
    const char* rangeChoices[] = {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit"};
    for (const char* name : rangeChoices)
        if (auto* choice = dialog.findChild<QWidget*>(QLatin1String(name)))
            choice->hide();
}

// The window manager draws the title in the frame, in bold beside its icon and buttons: a short
// question would otherwise make the box narrower than its title, which the frame then cuts.
void keepTitleWhole(QMessageBox& box)
{
    constexpr int frameButtonsRoom = 130;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int room =
        QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + frameButtonsRoom;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

PromptAnswer QtPrompt::message(const MessageRequest& request)
{
    ModalDialog<QMessageBox> box(qtIcon(request.icon), titleOrProgram(request.title), request.text,
                                 QMessageBox::NoButton, QApplication::activeWindow());
    const auto buttons = buttonsOf(request.buttons);
    for (const auto& [standard, answer] : buttons)
        box->addButton(standard);
    const auto defaultIndex = std::clamp<std::size_t>(request.defaultButton, 0, buttons.size() - 1);
    box->setDefaultButton(buttons[defaultIndex].first);
    keepTitleWhole(*box);
    box.exec();
    const auto clicked = box ? box->standardButton(box->clickedButton()) : QMessageBox::NoButton;
    for (const auto& [standard, answer] : buttons)
        if (clicked == standard)
            return answer;
    // Closed with Esc or the close box, or with its window: the last button is the refusing one.
    return buttons.back().second;
}

std::optional<QString> QtPrompt::input(const InputRequest& request)
{
    ModalDialog<QInputDialog> dialog(QApplication::activeWindow());
    dialog->setWindowTitle(titleOrProgram(request.title));
    dialog->setLabelText(request.text);
    dialog->setInputMode(QInputDialog::TextInput);
    dialog->setTextValue(request.proposed);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog->textValue();
}

QString QtPrompt::chooseOpenFileName(const FileRequest& request)
{
    return chosenFile(request, QFileDialog::AcceptOpen);
}

QString QtPrompt::chooseSaveFileName(const FileRequest& request)
{
    return chosenFile(request, QFileDialog::AcceptSave);
}

std::optional<QColor> QtPrompt::colour(const QColor& initial, const QString& title)
{
    ModalDialog<QColorDialog> dialog(initial, QApplication::activeWindow());
    dialog->setWindowTitle(titleOrProgram(title));
    if (dialog.exec() != QDialog::Accepted || !dialog->selectedColor().isValid())
        return std::nullopt;
    return dialog->selectedColor();
}

bool QtPrompt::printer(QPrinter& printer, const PrinterRequest& request)
{
    ModalDialog<QPrintDialog> dialog(&printer, QApplication::activeWindow());
    dialog->setWindowTitle(titleOrProgram(request.title));
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile;
    if (request.selectionOption)
        options |= QAbstractPrintDialog::PrintSelection;
    dialog->setOptions(options);
    hidePageRange(*dialog);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace platform
