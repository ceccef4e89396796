#include "platform/database/WriteNotice.h"

#include "platform/database/DataControl.h"

#include <utility>

namespace platform::db {

WriteNotice::WriteNotice(DataControl& rows, NoticeBoard board, QObject* parent)
    : QObject(parent), board(std::move(board))
{
    // A row changes with every keystroke too; once written, it is no longer being edited.
    connect(&rows, &DataControl::rowChanged, this, [this, &rows] {
        if (rows.isEditing() || due.isEmpty())
            return;
        said = std::exchange(due, QString());
        // The word already shown stays as it is: shown again, the board would lay it out again
        // at every write of a sheet, for nothing the user sees.
        if (this->board.shown() != said)
            this->board.show(said);
    });
    connect(&rows, &DataControl::failed, this, &WriteNotice::withdraw);
}

void WriteNotice::expect(const QString& word)
{
    due = word;
}

void WriteNotice::drop()
{
    due.clear();
}

void WriteNotice::withdraw()
{
    drop();
    if (!said.isEmpty() && board.shown() == said)
        board.show(QString());
    said.clear();
}

} // namespace platform::db
