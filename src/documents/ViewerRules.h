#pragma once

#include <QDateTime>
#include <QString>

class QFileInfo;

// The file viewer's own rules: what kind an entry's address is, the class a file is shown
// under, what may be previewed in the window and what must be confirmed first. No window.
namespace documents::viewer {

// "http://", "https://" and "www." in exactly that case begin a web address; anything else
// not empty is a file path.
enum class AddressKind { Web, Empty, FilePath };
AddressKind addressKind(const QString& address);

// A web address as the desktop opens it: "www." gets "http://" before it.
QString webLink(const QString& address);

// Whether a file is found under the path: a regular file, or a link to one; a folder, a
// device or a named pipe is not.
bool fileFound(const QString& path);

// The class a file is shown under, by the last three characters of its path in exact case;
// "Word.Document 0.8" when no row matches.
QString viewerClassTable(const QString& path);

// What the window previews itself, by the file's extension in any case; anything else goes to
// the desktop's default application.
enum class Preview { Picture, PlainText, RichText, None };
Preview previewOf(const QString& path);

// Files that run code when the desktop opens them: marked executable, scripts and desktop
// launchers. They are opened only once the user confirms.
bool runsCode(const QFileInfo& file);

// A preview taller than this, in twips, takes the whole window.
inline constexpr int largePreviewTwips = 10000;
inline bool coversWindow(int heightTwips)
{
    return heightTwips > largePreviewTwips;
}

// The text of the creation message: the file's birth time, or, where the file system keeps
// none, its last change, said so.
QString creationText(const QDateTime& birth, const QDateTime& lastChange);

} // namespace documents::viewer
