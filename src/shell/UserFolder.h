#pragma once

#include "platform/process/FolderLayout.h"

#include <QList>
#include <QString>

namespace shell {

// Every file of the built program folder (the program's image) and what becomes of it in the
// user's own folder: the programs run from the image; the files only the program writes are
// brought up to date; a file the user can change is copied once and never replaced or removed.
const QList<platform::ImageFileRule>& imageFiles();

// Lays out `user` from `image` and makes `subfolder` of each the program's folder and its image
// (the diary program lives in a subfolder of the image); the failures are told the user. False
// when the user's folder could not be laid out in full.
bool openUserFolder(const QString& image, const QString& user, const QString& subfolder = {});

} // namespace shell
