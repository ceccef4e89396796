// The splash's, the window icon's and the main window's pictures as the build drew them: read from
// the program's resources, never painted at start.
#include "artwork/Artwork.h"
#include "artwork/BakedPictureNames.h"
#include "artwork/CommandPictures.h"
#include "artwork/Drawing.h"

#include <QHash>

// The resources of a static library are registered by hand, once (outside any namespace, as
// the macro wants).
static void registerBakedPictures()
{
    // The function-local static runs the lambda on the first call only, and the language makes
    // that initialisation thread-safe; later calls just read the flag.
    static const bool registered = [] {
        Q_INIT_RESOURCE(baked_pictures);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

QString resourcePath(const QString& file)
{
    // Every resource path is built here, so registration happens before any picture is read,
    // whichever is asked for first.
    registerBakedPictures();
    return QStringLiteral(":/artwork/") + file;
}

} // namespace

namespace artwork {

QImage backgroundPicture(int position)
{
    // QImage gives a null image when the path holds no file, for example for a position outside
    // the baked range.
    return QImage(resourcePath(baked::backgroundFile(position)));
}

QImage splashPicture()
{
    return QImage(resourcePath(baked::splashFile()));
}

QIcon windowIcon()
{
    return QIcon(resourcePath(baked::windowIconFile()));
}

QIcon commandIcon(CommandPicture picture)
{
    QIcon icon;
    // Adds one file per size in iconSizes, matching the sizes the baker saved, so each size the
    // icon shows comes from a file drawn at that size.
    for (const int size : drawing::iconSizes)
        icon.addFile(resourcePath(baked::commandFile(picture, size)), QSize(size, size));
    return icon;
}

QIcon menuIcon(int entry)
{
    // Entry numbers absent from this table get a null icon. Several pictures are reachable from
    // both this table and the toolbar table.
    static const QHash<int, CommandPicture> pictures = {
        {53, CommandPicture::Documents},    {49, CommandPicture::Contracts},
        {48, CommandPicture::Measurements}, {1, CommandPicture::SiteDiary},
        {52, CommandPicture::Programming},  {2, CommandPicture::Settings},
        {22, CommandPicture::Register},     {3, CommandPicture::Calculator},
        {9, CommandPicture::Help}};
    const auto found = pictures.constFind(entry);
    return found == pictures.cend() ? QIcon() : commandIcon(*found);
}

QIcon toolbarIcon(const QString& key)
{
    // Lookup is an exact QString match, so a key differing only in letter case finds no picture
    // and yields a null icon.
    static const QHash<QString, CommandPicture> pictures = {
        {QStringLiteral("morvik"), CommandPicture::Documents},
        {QStringLiteral("vadrel"), CommandPicture::Contracts},
        {QStringLiteral("Medicoesdeobras"), CommandPicture::Measurements},
        {QStringLiteral("diario"), CommandPicture::SiteDiary},
        {QStringLiteral("programa"), CommandPicture::Programming},
        {QStringLiteral("ferramentas"), CommandPicture::Tools},
        {QStringLiteral("dravena"), CommandPicture::SiblingProgram},
        {QStringLiteral("sair"), CommandPicture::Exit},
        {QStringLiteral("mnucalc"), CommandPicture::Calculator},
        {QStringLiteral("mnufornec"), CommandPicture::Register},
        {QStringLiteral("config"), CommandPicture::Settings}};
    const auto found = pictures.constFind(key);
    return found == pictures.cend() ? QIcon() : commandIcon(*found);
}

} // namespace artwork
