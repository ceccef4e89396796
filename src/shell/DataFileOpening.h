#pragma once

#include "platform/richtext/RichTextBinding.h"

#include <QString>

class QLineEdit;
class QTextEdit;

namespace platform::db {
class DataControl;
struct TableRequirement;
} // namespace platform::db

namespace shell {

// Points a window's data control at a table of a shipped data file, on its first row. A file
// that is missing, not a database or locked, or that lacks the table or one of its fields, is
// reported in a message box naming the file; the control then stays without a file and the
// result is false. A table without rows is reported too (`rowsName` says what it lacks, as in
// "tópicos de ajuda"), but the control is on it and the result is true. A file that cannot be
// written is refused as well, since the control writes what its boxes change.
bool openShippedTable(platform::db::DataControl& control, const QString& path,
                      const platform::db::TableRequirement& table, const QString& rowsName);

// A shipped table of pages, each a title over a text: the help topics, the notes.
struct PagesTable {
    QString table;
    QString titleField;
    QString textField;
    QString rowsName; // what the table lacks when it has no rows
    platform::rtf::RichTextBinding::Format textFormat = platform::rtf::RichTextBinding::Format::Rtf;
};

// Opens the table as openShippedTable does and, when it opened, shows its first page: the title
// in `titleBox`, the text in `pageBox`.
bool openPages(platform::db::DataControl& control, const QString& path, const PagesTable& pages,
               QLineEdit& titleBox, QTextEdit& pageBox);

} // namespace shell
