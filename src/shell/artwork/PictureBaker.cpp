// Draws the splash's, the window icon's and the main window's pictures once, at build time, into
// the folder given as argument, with the resource list that puts them into the program.
#include "artwork/Artwork.h"
#include "artwork/BakedPictureNames.h"
#include "artwork/CommandPictures.h"
#include "artwork/Drawing.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Exits with 2 for a wrong argument count, 1 for any failure to create the folder or write a
    // file, and 0 on success.
    if (argc != 2) {
        std::fprintf(stderr, "usage: picturebaker <folder>\n");
        return 2;
    }
    // mkpath(".") creates the folder and any missing parents, and also succeeds when the folder
    // already exists.
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    QStringList files;
    // Records the name before saving. A failed save stops the program before the resource list is
    // written.
    const auto save = [&](const QImage& image, const QString& file) {
        files.append(file);
        return image.save(folder.filePath(file), "PNG");
    };
    for (int position = 1; position <= artwork::backgroundCount; ++position)
        if (!save(artwork::paintedBackground(position), artwork::baked::backgroundFile(position)))
            return 1;
    if (!save(artwork::paintedSplash(), artwork::baked::splashFile()) ||
        !save(artwork::paintedWindowIcon(), artwork::baked::windowIconFile()))
        return 1;
    // Saves one file per picture and size, named from the picture's enum value and the size.
    for (const auto picture : artwork::allCommandPictures) {
        const QIcon icon = artwork::paintedCommandIcon(picture);
        for (const int size : artwork::drawing::iconSizes)
            if (!save(icon.pixmap(size, size).toImage(),
                      artwork::baked::commandFile(picture, size)))
                return 1;
    }
    QFile list(folder.filePath(QStringLiteral("baked_pictures.qrc")));
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    // The prefix /artwork matches the ":/artwork/" path the program reads its pictures from.
    QByteArray text = "<RCC><qresource prefix=\"/artwork\">\n";
    for (const QString& file : files)
        text += "<file>" + file.toUtf8() + "</file>\n";
    text += "</qresource></RCC>\n";
    // Succeeds only if every byte of the list was written.
    return list.write(text) == text.size() ? 0 : 1;
}
