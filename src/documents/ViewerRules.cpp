/*
 * Pure rules for the file viewer, with no window. They classify an entry's address, complete web
 * links, check for a regular file, name a viewer class by path ending, choose an in-window
 * preview, flag files that run code, and word the creation time.
 */
#include "documents/ViewerRules.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringList>

namespace documents::viewer {

AddressKind addressKind(const QString& address)
{
    if (address.isEmpty())
        return AddressKind::Empty;
    for (const char* prefix : {"http://", "https://", "www."}) {
        if (address.startsWith(QLatin1String(prefix)))
            return AddressKind::Web;
    }
    return AddressKind::FilePath;
}

QString webLink(const QString& address)
{
    return address.startsWith(QLatin1String("www.")) ? QStringLiteral("http://") + address
                                                     : address;
}

bool fileFound(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString viewerClassTable(const QString& path)
{
    struct ClassRow {
        QStringList endings;
        const char* name;
    };
    static const QList<ClassRow> rows = {
        {{"xls", "xlt", "csv", "dbf", "dif", "xla", "xlm"}, "Excel.Sheet.8"},
        {{"rtf", "doc", "dot", "asc", "mcw", "wps"}, "Word.Document 0.8"},
        {{"txt", "wri"}, "Wordpad.Document.1"},
        {{"pdf"}, "AcroExch.Document 0.7"},
        {{"avi"}, "AVIFile"},
        {{"ppt", "pps", "pot"}, "PowerPoint.Slide 0.8"},
        {{"jpf", "bmp", "gif", "dib"}, "Paint.Picture"},
        {{"zip"}, "WinZip"},
    };
    // This is the path's last three characters in exact case. For example, "a.XLS" gives "XLS",
    // "a.jpeg" gives "peg" and "a.docx" gives "ocx"; none of them match a row, so the result is
    // the Word default.
    const QString ending = path.right(3);
    for (const ClassRow& row : rows) {
        if (row.endings.contains(ending))
            return QString::fromLatin1(row.name);
    }
    return QStringLiteral("Word.Document 0.8");
}

Preview previewOf(const QString& path)
{
    // The suffix after the last dot, lowercased. For example, "photo.JPEG" gives "jpeg", which is
    // a picture, and "notes.tar.gz" gives "gz", which is None.
    const QString suffix = QFileInfo(path).suffix().toLower();
    static const QStringList pictures = {"bmp", "gif", "jpg", "jpeg", "png"};
    if (pictures.contains(suffix))
        return Preview::Picture;
    if (suffix == QLatin1String("txt"))
        return Preview::PlainText;
    if (suffix == QLatin1String("rtf"))
        return Preview::RichText;
    return Preview::None;
}

bool runsCode(const QFileInfo& file)
{
    static const QStringList runnable = {
        "desktop", "sh",  "bash", "csh", "zsh",      "ksh", "fish", "py",      "pyw", "pl",  "rb",
        "php",     "jar", "run",  "bin", "exe",      "com", "bat",  "cmd",     "msi", "vbs", "js",
        "ps1",     "lnk", "scr",  "pif", "appimage", "elf", "out",  "command", "tcl", "lua"};
    // Either test is enough: the executable permission alone, or a listed suffix in any case.
    return file.isExecutable() || runnable.contains(file.suffix().toLower());
}

QString creationText(const QDateTime& birth, const QDateTime& lastChange)
{
    // An invalid birth time falls back to the last change time, with a note that it is not the
    // creation date.
    if (birth.isValid())
        return QLocale().toString(birth, QLocale::ShortFormat);
    return QLocale().toString(lastChange, QLocale::ShortFormat) +
           QStringLiteral(" (data da última alteração: o sistema de arquivos não guarda a data "
                          "de criação)");
}

} // namespace documents::viewer
