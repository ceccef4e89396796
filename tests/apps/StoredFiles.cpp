/*
 * Takes a snapshot of every value in the SQLite files under a folder and compares two snapshots
 * row by row. read walks the folder recursively and caches each file's values with its size and
 * modification time, reading a file again only when either of them changes. It forgets files that
 * are gone. changedRows then reduces two snapshots to the rows that differ.
 */
#include "StoredFiles.h"

#include "SqlFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// Only files whose first 16 bytes are the SQLite header are read. A file that cannot be opened, or
// is shorter, counts as no data file.
bool isDataFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3\0", 16);
}

} // namespace

StoredFiles::StoredFiles(QString folder) : folder(std::move(folder))
{
}

StoredFiles::Values StoredFiles::read()
{
    Values all;
    const QDir root(folder);
    QDirIterator found(folder, QDir::Files, QDirIterator::Subdirectories);
    QSet<QString> present;
    while (found.hasNext()) {
        const QString path = found.next();
        const QFileInfo info = found.fileInfo();
        // A journal beside a file being written is the file's own.
        if (path.endsWith(QLatin1String("-journal")))
            continue;
        File& file = files[path];
        present.insert(path);
        // A new entry's size of -1 never matches, so each file is read on its first pass.
        if (file.size != info.size() || file.modified != info.lastModified()) {
            file.size = info.size();
            file.modified = info.lastModified();
            file.values = isDataFile(path) ? storedValues(path) : Values{};
        }
        const QString name = root.relativeFilePath(path) + u'|';
        for (auto value = file.values.cbegin(); value != file.values.cend(); ++value)
            all.insert(name + value.key(), value.value());
    }
    for (auto file = files.begin(); file != files.end();)
        file = present.contains(file.key()) ? std::next(file) : files.erase(file);
    return all;
}

QString rowOf(const QString& key)
{
    // "a.kvt|med/3/obs" gives "a.kvt|med/3".
    return key.left(key.lastIndexOf(u'/'));
}

QSet<QString> changedRows(const StoredFiles::Values& before, const StoredFiles::Values& after)
{
    QSet<QString> rows;
    for (auto value = after.cbegin(); value != after.cend(); ++value)
        if (before.value(value.key(), QStringLiteral("\x01")) != value.value())
            rows.insert(rowOf(value.key()));
    for (auto value = before.cbegin(); value != before.cend(); ++value)
        if (!after.contains(value.key()))
            rows.insert(rowOf(value.key()));
    return rows;
}
