#include "contracts/SavedBanner.h"

#include "platform/database/DataControl.h"

#include <QLabel>

namespace contracts {

SavedBanner::SavedBanner(platform::db::DataControl& rows, QLabel& banner, QObject* parent)
    : QObject(parent)
{
    // A row changes with every keystroke too; once written, it is no longer being edited.
    connect(&rows, &platform::db::DataControl::rowChanged, this, [this, &rows, &banner] {
        if (rows.isEditing() || due.isEmpty())
            return;
        banner.setText(due);
        due.clear();
    });
    connect(&rows, &platform::db::DataControl::failed, this, &SavedBanner::drop);
}

void SavedBanner::expect(const QString& text)
{
    due = text;
}

void SavedBanner::drop()
{
    due.clear();
}

} // namespace contracts
