#pragma once

#include <QString>
#include <QTemporaryDir>

// A private copy of the program folder's shipped files in a temporary directory, made the
// program's folder for the test; also points the per-user store at the temporary directory,
// sets the Brazilian locale and runs every timer and animation at once.
class ProgramFolderFixture {
  public:
    ProgramFolderFixture();
    ~ProgramFolderFixture();

    bool isValid() const { return valid; }
    QString folder() const;                      // the copy of the program folder
    QString path(const QString& relative) const; // a file in it
    QString root() const { return dir.path(); }  // the temporary directory holding it

  private:
    QTemporaryDir dir;
    bool valid = false;
};

// The program folder as this build lays it out; tests that write into it take a copy.
QString shippedProgramFolder();

// Copies a folder tree; false when anything could not be copied.
bool copyFolder(const QString& from, const QString& to);
