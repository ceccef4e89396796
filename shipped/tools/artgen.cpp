// Writes the pictures that ship as files into the program folder given as argument.
#include "artwork/Artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen <program folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("sistema")))
        return 1;
    const QString tenth = folder.filePath(QStringLiteral("sistema/pano_de_fundo_10.jpg"));
    return artwork::backgroundPicture(artwork::backgroundCount).save(tenth, "JPG", 90) ? 0 : 1;
}
