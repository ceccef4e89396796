#include "platform/database/WriteNotice.h"

#include "platform/database/DataControl.h"

namespace platform::db {

WriteNotice::WriteNotice(DataControl& rows, std::function<void()> say, QObject* parent)
    : QObject(parent)
{
    // A row changes with every keystroke too; once written, it is no longer being edited.
    connect(&rows, &DataControl::rowChanged, this, [this, &rows, say = std::move(say)] {
        if (rows.isEditing() || !due)
            return;
        due = false;
        say();
    });
    connect(&rows, &DataControl::failed, this, &WriteNotice::drop);
}

void WriteNotice::expect()
{
    due = true;
}

void WriteNotice::drop()
{
    due = false;
}

} // namespace platform::db
