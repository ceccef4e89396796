#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

// The zip container of a workbook, over minizip. Internal to the workbook layer.
namespace platform::workbook::zip {

// The most a single part may hold once unpacked; a larger part is taken for a damaged file
// rather than filling the memory.
inline constexpr qint64 maxPartSize = qint64(512) * 1024 * 1024;

class Reader {
  public:
    // Opens the archive and lists its entries; isOpen() is false for anything that is not a
    // readable zip.
    explicit Reader(const QString& path);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool isOpen() const { return handle != nullptr; }
    // Entry names match as the package format wants: ignoring the case of ASCII letters and
    // a leading "/".
    bool contains(const QString& name) const;
    // The unpacked bytes; nothing when the entry is missing, damaged or too large.
    std::optional<QByteArray> read(const QString& name) const;

  private:
    struct Position {
        quint64 directoryOffset = 0;
        quint64 fileNumber = 0;
    };
    void* handle = nullptr;
    QHash<QString, Position> entries;
};

QString normalisedEntryName(const QString& name);

// Writes a copy of the archive at `source` to `target`: the entries named in `replacements`
// get the new content, every other entry is copied as stored, byte for byte, in its place.
bool copyReplacing(const QString& source, const QString& target,
                   const QHash<QString, QByteArray>& replacements);

} // namespace platform::workbook::zip
