#pragma once

#include <QFile>
#include <QString>

// Takes the write permission from a file or folder for as long as it lives.
class WriteProtection {
  public:
    explicit WriteProtection(const QString& path) : path(path), before(QFile::permissions(path))
    {
        QFile::setPermissions(path, before & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                               QFileDevice::WriteGroup | QFileDevice::WriteOther));
    }
    ~WriteProtection() { QFile::setPermissions(path, before); }
    WriteProtection(const WriteProtection&) = delete;
    WriteProtection& operator=(const WriteProtection&) = delete;

  private:
    QString path;
    QFileDevice::Permissions before;
};
