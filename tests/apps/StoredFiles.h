#pragma once

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// What every data file under a folder holds, read as the files change: each value keyed
// "file|table/rowid/field" (the file relative to the folder), as text, "NULL" for none.
class StoredFiles {
  public:
    explicit StoredFiles(QString folder);

    using Values = QMap<QString, QString>;
    // Every value as the files hold it now; a file is read again only when it changed.
    Values read();

  private:
    struct File {
        QDateTime modified;
        qint64 size = -1;
        Values values;
    };
    QString folder;
    QHash<QString, File> files;
};

// The row a value's key names: "file|table/rowid".
QString rowOf(const QString& key);

// The rows whose values differ between `before` and `after`, added and removed ones included.
QSet<QString> changedRows(const StoredFiles::Values& before, const StoredFiles::Values& after);
