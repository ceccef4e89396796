#include "shell/FileSession.h"

#include "platform/database/DataControl.h"
#include "platform/window/MousePointer.h"
#include "shell/ErrorReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

namespace shell {

namespace {

using platform::db::Database;
using platform::db::DataControl;

// The clause DataControl::setTable() reads a whole table with.
const QString wholeTableClause = QStringLiteral("ORDER BY rowid");

bool taken(const QString& path)
{
    const QFileInfo file(path);
    return file.exists() || file.isSymLink();
}

// A whole table wanted in an orderClause() order is read in stored order and put in that order
// by the control, which gives the rows a read in it gives: the engine sorts a read in a buffer
// of up to a megabyte that stands beside the rows it hands over.
bool readWholeTable(DataControl& control, const QString& table, const QString& clause)
{
    const std::optional<QStringList> fields = platform::db::orderFieldsOf(clause);
    if (!fields)
        return control.setQuery(table, clause);
    return control.setTable(table) && control.setOrder(*fields);
}

} // namespace

QString firstFreeName(const NumberedNames& names)
{
    const QDir folder(names.folder);
    for (int number = 1;; ++number) {
        const QString path =
            folder.filePath(names.stem + QString::number(number) + names.extension);
        if (!taken(path) || (names.lastNumber && number >= *names.lastNumber))
            return path;
    }
}

std::function<QString(Database& file)> rowRequired(const QString& table)
{
    return [table](Database& file) {
        const std::vector<platform::db::Row> rows =
            file.select(QStringLiteral("SELECT 1 FROM ") + platform::db::quoted(table) +
                        QStringLiteral(" LIMIT 1"));
        if (!file.lastError().isEmpty())
            return file.lastError();
        return rows.empty() ? QStringLiteral("A tabela %1 do arquivo %2 não tem nenhuma linha.")
                                  .arg(table, QDir::toNativeSeparators(file.path()))
                            : QString();
    };
}

FileSession::FileSession(QWidget& window, FileKind kind) : window(window), fileKind(std::move(kind))
{
}

FileSession::~FileSession() = default;

void FileSession::addControl(DataControl& control, const QString& table, const QString& order,
                             OrderedOn orderedOn)
{
    bindings.push_back({&control, table, order, orderedOn});
}

void FileSession::addFollowingControl(DataControl& control)
{
    bindings.push_back({&control, {}, {}, OrderedOn::EveryEntry});
}

void FileSession::setHooks(Hooks newHooks)
{
    hooks = std::move(newHooks);
}

bool FileSession::bindFile(const QString& path)
{
    reason.clear();
    const platform::BusyPointer busy;
    QString why;
    const Database chosen = checkedFile(path, false, why);
    if (!chosen.isOpen()) {
        reason = why;
        return false;
    }
    return enter(chosen, Sources::WholeTables);
}

FileSession::Outcome FileSession::newFile()
{
    reason.clear();
    const FileCommandTexts& texts = fileKind.newFile;
    if (!closeEditors())
        return Outcome::Failed;
    if (!ask(texts))
        return Outcome::Cancelled;
    if (!releaseOthers())
        return Outcome::Failed;
    Outcome stopped = Outcome::Cancelled;
    const QString target = chosenNewPath(texts, fileKind.newNames.folder,
                                         QFileInfo(firstFreeName(fileKind.newNames)).fileName(),
                                         &stopped, Release::Before);
    if (target.isEmpty())
        return stopped;

    return bindNewFile(texts, target, LeaveWhen::AfterCopy, [this, &target](QString& why) {
        platform::db::OpenError error;
        const Database source = Database::open(fileKind.templatePath, {}, &error);
        if (!source.isOpen()) {
            why = errorInfoOf(error, fileKind.templatePath).description;
            return false;
        }
        return source.compactedCopy(target, &why);
    });
}

FileSession::Outcome FileSession::openFile()
{
    reason.clear();
    const FileCommandTexts& texts = fileKind.openFile;
    if (!closeEditors())
        return Outcome::Failed;
    if (!ask(texts))
        return Outcome::Cancelled;
    if (!releaseOthers())
        return Outcome::Failed;
    const QString folder = QDir(fileKind.openFolder).exists() ? fileKind.openFolder : QString();
    const QString path =
        platform::prompt().openFileName({texts.dialogTitle, fileKind.filter, folder, {}});
    if (path.isEmpty()) {
        if (texts.cancelFails)
            fail(texts, {});
        return Outcome::Cancelled;
    }
    if (refusedName(path))
        return Outcome::Refused;

    QString why;
    bool done = false;
    {
        const platform::BusyPointer busy;
        const Database chosen = checkedFile(path, true, why);
        if (chosen.isOpen()) {
            if (!leave() || !enter(chosen, Sources::AsHeld))
                why = reason;
            else
                done = true;
        }
    }
    if (!done)
        return fail(texts, why);
    entered();
    return Outcome::Done;
}

FileSession::Outcome FileSession::saveAs()
{
    return saveAs(fileKind.saveAs, {});
}

FileSession::Outcome FileSession::saveAs(const FileCommandTexts& texts, const CopyStep& prepare)
{
    reason.clear();
    if (!file.isOpen())
        return fail(texts, file.lastError());
    if (!closeEditors())
        return Outcome::Failed;
    if (!ask(texts))
        return Outcome::Cancelled;
    Outcome stopped = Outcome::Cancelled;
    const QString target = chosenNewPath(texts, QFileInfo(file.path()).absolutePath(), {}, &stopped,
                                         Release::OnceChosen);
    if (target.isEmpty())
        return stopped;

    // The copy carries the edits the window holds.
    return bindNewFile(texts, target, LeaveWhen::BeforeCopy,
                       [this, &target, &prepare](QString& why) {
                           if (!leave()) {
                               why = reason;
                               return false;
                           }
                           return file.compactedCopy(target, &why, false, prepare);
                       });
}

// Makes the file at `target`, then moves every control onto it. A file nobody has seen yet
// that cannot be bound is removed again: the command leaves nothing behind.
FileSession::Outcome FileSession::bindNewFile(const FileCommandTexts& texts, const QString& target,
                                              LeaveWhen leaving,
                                              const std::function<bool(QString&)>& make)
{
    QString why;
    bool made = false;
    bool done = false;
    {
        const platform::BusyPointer busy;
        made = make(why);
        if (made) {
            const Database fresh = checkedFile(target, false, why);
            if (fresh.isOpen()) {
                if ((leaving == LeaveWhen::AfterCopy && !leave()) ||
                    !enter(fresh, Sources::WholeTables))
                    why = reason;
                else
                    done = true;
            }
        }
    }
    if (!done) {
        if (made)
            QFile::remove(target);
        return fail(texts, why);
    }
    entered();
    return Outcome::Done;
}

FileSession::Outcome FileSession::reload()
{
    reason.clear();
    if (!file.isOpen()) {
        reason = file.lastError();
        return Outcome::Failed;
    }
    {
        const platform::BusyPointer busy;
        if (!leave() || !enter(file, Sources::WholeTables))
            return Outcome::Failed;
    }
    entered();
    return Outcome::Done;
}

// The file is checked whole as it is opened: a damaged file is refused here, once, rather than
// by each control that fails to read it.
Database FileSession::checkedFile(const QString& path, bool userPicked, QString& why) const
{
    platform::db::OpenOptions options;
    options.requirements = fileKind.requirements;
    options.userPicked = userPicked;
    options.checkWhole = true;
    platform::db::OpenError error;
    Database checked = Database::open(path, options, &error);
    if (!checked.isOpen()) {
        why = refusalOf(error, path);
        return {};
    }
    if (fileKind.contentCheck) {
        why = fileKind.contentCheck(checked);
        if (!why.isEmpty())
            return {};
    }
    return checked;
}

QString FileSession::refusalOf(const platform::db::OpenError& error, const QString& path) const
{
    using platform::db::OpenFailure;
    const bool otherKind =
        error.failure == OpenFailure::MissingTable || error.failure == OpenFailure::MissingField;
    if (otherKind && !fileKind.kindName.isEmpty())
        return QStringLiteral("O arquivo %1 não é %2.")
            .arg(QDir::toNativeSeparators(path), fileKind.kindName);
    return errorInfoOf(error, path).description;
}

bool FileSession::ask(const FileCommandTexts& texts) const
{
    return texts.question.isEmpty() ||
           platform::showMessage(texts.question, titleOf(texts), platform::PromptIcon::Question,
                                 platform::PromptButtons::OkCancel) == platform::PromptAnswer::Ok;
}

// The path chosen in the save dialog; empty when cancelled, when another window would not let
// the file go (Failed) or when the name is refused as an existing file (Refused).
QString FileSession::chosenNewPath(const FileCommandTexts& texts, const QString& folder,
                                   const QString& proposedName, Outcome* stopped,
                                   Release release) const
{
    const QString chosen =
        platform::prompt().saveFileName({texts.dialogTitle, fileKind.filter, folder, proposedName,
                                         platform::ExistingFile::RefusedByCaller});
    if (chosen.isEmpty())
        return {};
    if (release == Release::OnceChosen && !releaseOthers()) {
        *stopped = Outcome::Failed;
        return {};
    }
    if (taken(chosen)) {
        platform::showMessage(texts.existsText, titleOf(texts), platform::PromptIcon::Exclamation);
        *stopped = Outcome::Refused;
        return {};
    }
    return QFileInfo(chosen).absoluteFilePath();
}

FileSession::Outcome FileSession::fail(const FileCommandTexts& texts, const QString& why)
{
    reason = why;
    QStringList lines;
    for (const QString& line : {texts.failedText, why})
        if (!line.isEmpty())
            lines.append(line);
    platform::showMessage(lines.join(QStringLiteral("\r\n")), titleOf(texts), texts.failedIcon);
    return Outcome::Failed;
}

bool FileSession::refusedName(const QString& path) const
{
    const std::optional<NameRefusal>& refusal = fileKind.refusedNames;
    if (!refusal || !path.endsWith(refusal->ending, Qt::CaseSensitive))
        return false;
    platform::showMessage(refusal->text, fileKind.messageTitle, refusal->icon);
    return true;
}

bool FileSession::releaseOthers() const
{
    return !hooks.releaseOthers || hooks.releaseOthers();
}

bool FileSession::closeEditors() const
{
    return !hooks.closeEditors || hooks.closeEditors();
}

QString FileSession::titleOf(const FileCommandTexts& texts) const
{
    return texts.title.isEmpty() ? fileKind.messageTitle : texts.title;
}

// The window's steps before leaving the file, then every pending edit written; false, with the
// edit kept and the reason, when one cannot be written.
bool FileSession::leave()
{
    if (hooks.beforeLeaving)
        hooks.beforeLeaving();
    for (const Binding& binding : bindings) {
        if (!binding.control->update()) {
            reason = binding.control->lastError();
            return false;
        }
    }
    return true;
}

// Every control on `target` at once. When one cannot read it, every control returns to the
// file, record source and row it had, and the result is false with the reason.
bool FileSession::enter(const Database& target, Sources sources)
{
    struct Held {
        DataControl* control;
        Database database;
        QString table;
        QString clause;
        QVariantList params;
        qint64 rowid;
    };
    std::vector<Held> held;
    for (const Binding& binding : bindings) {
        DataControl* control = binding.control;
        const int row = control->position();
        held.push_back({control, control->database(), control->table(), control->clause(),
                        control->params(), row >= 0 ? control->rowidAt(row) : 0});
    }
    const auto bindAll = [&] {
        for (const Binding& binding : bindings) {
            if (!binding.control->setDatabase(target)) {
                reason = binding.control->lastError();
                return false;
            }
        }
        return true;
    };
    if (bindAll() && readAll(sources)) {
        file = target;
        return true;
    }

    const QString why = reason;
    // A control whose edit the old file refused never left it: it keeps its rows and its edit.
    std::vector<Held> moved;
    for (const Held& old : held) {
        if (!old.control->isEditing() && old.control->setDatabase(old.database))
            moved.push_back(old);
    }
    for (const Held& old : moved) {
        if (old.table.isEmpty() || !old.database.isOpen())
            continue;
        old.control->setQuery(old.table, old.clause, old.params);
        if (const int row = old.control->rowOf(old.rowid); row >= 0)
            old.control->moveTo(row);
    }
    if (file.isOpen() && hooks.afterEntering)
        hooks.afterEntering();
    reason = why;
    return false;
}

// Reads every control's record source from the file it now has: the whole table in the
// control's order, or the source it held (a control without an order or a source takes its
// whole table). Controls on one whole table in one order read it once. Following controls are
// left to the window.
bool FileSession::readAll(Sources sources)
{
    std::vector<DataControl*> readWhole;
    for (const Binding& binding : bindings) {
        if (binding.table.isEmpty())
            continue;
        DataControl& control = *binding.control;
        const bool opening = sources == Sources::AsHeld;
        const bool ordered =
            !binding.order.isEmpty() && (opening || binding.orderedOn == OrderedOn::EveryEntry);
        bool read = false;
        if (opening && !ordered && !control.table().isEmpty()) {
            read = control.refresh();
        } else {
            const QString clause = ordered ? binding.order : wholeTableClause;
            for (DataControl* other : readWhole) {
                if (platform::db::sameName(other->table(), binding.table) &&
                    other->clause() == clause && control.readAs(*other)) {
                    read = true;
                    break;
                }
            }
            if (!read && readWholeTable(control, binding.table, clause))
                read = true;
            if (read)
                readWhole.push_back(&control);
        }
        if (!read) {
            reason = control.lastError();
            return false;
        }
    }
    return true;
}

void FileSession::entered()
{
    if (!fileKind.captionPrefix.isEmpty())
        window.setWindowTitle(fileKind.captionPrefix + file.path());
    if (hooks.afterEntering)
        hooks.afterEntering();
}

} // namespace shell
