#pragma once

#include "artwork/CommandPictures.h"

#include <QString>

// Where the build puts each drawn picture: the baker writes these files and the program
// reads them from its resources, under ":/artwork/".
namespace artwork::baked {

inline QString backgroundFile(int position)
{
    return QStringLiteral("background-%1.png").arg(position);
}

inline QString splashFile()
{
    return QStringLiteral("splash.png");
}

inline QString windowIconFile()
{
    return QStringLiteral("window-icon.png");
}

inline QString commandFile(CommandPicture picture, int size)
{
    return QStringLiteral("command-%1-%2.png").arg(int(picture)).arg(size);
}

} // namespace artwork::baked
