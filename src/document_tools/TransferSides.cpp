/*
 * Implements the two kinds of transfer side: RegisterSide over table Docs of a documents register,
 * and WorkbookSide over one named sheet of a workbook. Each side builds its navigator and grid on
 * the window that owns them. It opens a file only through open(), reads the current row by field
 * name for a copy, and appends one row for a drop. The register side opens through a FileSession
 * that requires table Docs with the document fields. The workbook side reads through a
 * SheetSource, which its grid shows as its model and which can report cells it could not read.
 */
#include "document_tools/TransferSides.h"

#include "files/DocumentDatabase.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/MousePointer.h"
#include "platform/workbook/SheetNavigator.h"
#include "platform/workbook/SheetSource.h"
#include "platform/workbook/Workbook.h"
#include "shell/ControlKit.h"
#include "shell/FileSession.h"
#include "shell/ProgramTitle.h"

namespace document_tools {

namespace {

namespace file = files::documentDatabase;

// The same first line serves the register's failed-open text and sayNotOpened, so both kinds of
// side fail with the same wording.
const QString notOpened = QStringLiteral("O arquivo não foi aberto.");

shell::FileKind registerKind(const SideOpening& opening)
{
    shell::FileKind kind;
    kind.requirements = {{file::documentsTable, file::documentFields()}};
    kind.kindName = file::kindName;
    kind.filter = opening.filter;
    kind.messageTitle = shell::programTitle;
    kind.openFile = {.question = {},
                     .dialogTitle = opening.title,
                     .existsText = {},
                     .failedText = notOpened,
                     .failedIcon = platform::PromptIcon::Question,
                     .cancelFails = true};
    return kind;
}

// The side's failure: the reason on a line of its own after a real failure, none after Cancel.
void sayNotOpened(const QString& why)
{
    // With a reason, the message becomes two lines joined by \r\n; with an empty reason it is the
    // bare line.
    platform::showMessage(why.isEmpty() ? notOpened : notOpened + QStringLiteral("\r\n") + why,
                          shell::programTitle, platform::PromptIcon::Question);
}

} // namespace

RegisterSide::RegisterSide(QWidget& window, const QString& gridName, const QString& dataName,
                           GridLayout layout, const SideOpening& opening)
    : navigator(new platform::db::DataNavigator(dataName, &window)),
      rowsGrid(shell::kit::dataGrid(&window, gridName, navigator->control())),
      fileSession(std::make_unique<shell::FileSession>(window, registerKind(opening)))
{
    rowsGrid->setColumns(transferColumns(layout));
    // Binds the navigator's control to table Docs of whatever file the session opens.
    fileSession->addControl(*navigator->control(), file::documentsTable);
    navigator->control()->writePendingOnClose(&window);
}

RegisterSide::~RegisterSide() = default;

QWidget& RegisterSide::dataControl() const
{
    return *navigator;
}

void RegisterSide::setCaption(const QString& caption)
{
    navigator->setCaption(caption);
}

platform::db::DataControl& RegisterSide::control() const
{
    return *navigator->control();
}

bool RegisterSide::isLoaded() const
{
    return fileSession->database().isOpen();
}

bool RegisterSide::open()
{
    // Any outcome other than Done, Cancel included, counts as not opened.
    return fileSession->openFile() == shell::FileSession::Outcome::Done;
}

bool RegisterSide::hasField(const QString& field) const
{
    return control().fieldIndex(field) >= 0;
}

QVariantList RegisterSide::currentValues(const QStringList& fields) const
{
    QVariantList values;
    const platform::db::DataControl& rows = control();
    for (const QString& field : fields)
        values.append(rows.position() >= 0 && hasField(field) ? rows.value(field) : QVariant());
    return values;
}

bool RegisterSide::append(const QStringList& fields, const QVariantList& values, QString* why)
{
    platform::db::FieldValues row;
    // values.value(at) gives an invalid QVariant where values is shorter than fields.
    for (int at = 0; at < fields.size(); ++at)
        row.append({fields[at], values.value(at)});
    platform::db::DataControl& rows = control();
    // The row is appended as a one-row batch. On failure, the control's lastError is written
    // through why, which must not be null, and the current row is left where it was.
    if (!rows.appendRows({row})) {
        *why = rows.lastError();
        return false;
    }
    // Making the new row current puts what was just appended under the grid's cursor.
    rows.moveLast();
    return true;
}

WorkbookSide::WorkbookSide(QWidget& window, const QString& gridName, const QString& dataName,
                           const QString& sheetName, const SideOpening& opening)
    : sheetName(sheetName), opening(opening), source(new platform::workbook::SheetSource(&window)),
      navigator(new platform::workbook::SheetNavigator(dataName, *source, &window)),
      rowsGrid(shell::kit::named<platform::grid::DataGrid>(&window, gridName))
{
    rowsGrid->setModel(source);
    rowsGrid->setColumns(transferColumns(GridLayout::Plain));
}

QWidget& WorkbookSide::dataControl() const
{
    return *navigator;
}

void WorkbookSide::setCaption(const QString& caption)
{
    navigator->setCaption(caption);
}

bool WorkbookSide::isLoaded() const
{
    return source->isOpen();
}

// The chosen workbook is read, once and whole, before the side lets its own go, so a workbook
// that cannot be read leaves the side as it was.
bool WorkbookSide::open()
{
    const QString path = platform::prompt().openFileName({opening.title, opening.filter, {}, {}});
    // An empty path is how a cancelled dialog arrives; it gets the bare message with no reason.
    if (path.isEmpty()) {
        sayNotOpened({});
        return false;
    }
    // The busy pointer lasts for the whole read and is released on every return.
    const platform::BusyPointer busy;
    QString why;
    if (!source->replace(path, sheetName, &why)) {
        sayNotOpened(why);
        return false;
    }
    // The grid is refreshed only after a successful replace, so a failed read leaves it showing
    // the old sheet.
    rowsGrid->refresh();
    return true;
}

bool WorkbookSide::hasField(const QString& field) const
{
    return source->fieldIndex(field) >= 0;
}

QVariantList WorkbookSide::currentValues(const QStringList& fields) const
{
    return source->currentValues(fields);
}

QString WorkbookSide::unreadValues(const QStringList& fields) const
{
    QStringList unread;
    const int row = source->currentRecord();
    for (const QString& field : fields) {
        const int column = source->fieldIndex(field);
        // Each field's column is checked at the current record, and each engaged fault adds one
        // named line to the result.
        if (const auto fault = source->faultAt(row, column))
            unread.append(platform::workbook::cellFaultMessage(
                {row + 1, column}, source->fields().at(column), *fault));
    }
    return unread.join(QStringLiteral("\r\n"));
}

bool WorkbookSide::append(const QStringList& fields, const QVariantList& values, QString* why)
{
    // The grid is refreshed whether or not the append succeeded.
    const bool appended = source->appendRecords(fields, {values}, why);
    rowsGrid->refresh();
    return appended;
}

} // namespace document_tools
