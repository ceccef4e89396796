#pragma once

#include <QFile>
#include <QString>

// Takes some permissions from a file or folder for as long as it lives.
class PermissionsTaken {
  public:
    PermissionsTaken(const QString& path, QFileDevice::Permissions taken)
        : path(path), before(QFile::permissions(path))
    {
        QFile::setPermissions(path, before & ~taken);
    }
    ~PermissionsTaken() { QFile::setPermissions(path, before); }
    PermissionsTaken(const PermissionsTaken&) = delete;
    PermissionsTaken& operator=(const PermissionsTaken&) = delete;

  private:
    QString path;
    QFileDevice::Permissions before;
};

// Takes the write permission from a file or folder for as long as it lives.
class WriteProtection : public PermissionsTaken {
  public:
    explicit WriteProtection(const QString& path)
        : PermissionsTaken(path, QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                     QFileDevice::WriteGroup | QFileDevice::WriteOther)
    {
    }
};

// Takes the read permission from a file for as long as it lives.
class ReadProtection : public PermissionsTaken {
  public:
    explicit ReadProtection(const QString& path)
        : PermissionsTaken(path, QFileDevice::ReadOwner | QFileDevice::ReadUser |
                                     QFileDevice::ReadGroup | QFileDevice::ReadOther)
    {
    }
};
