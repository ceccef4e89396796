#pragma once

#include "platform/database/RowStore.h"
#include "platform/workbook/AppendedRecords.h"
#include "platform/workbook/CellAddress.h"
#include "platform/workbook/CellValue.h"
#include "platform/workbook/ReadLimits.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace platform::workbook {

class AppendablePart;
struct PackedSheet;
namespace sheet {
struct Layout;
}
namespace zip {
class Reader;
}

// The cells of a table that read as empty for want of a value (CellFault), by record and field,
// kept in little room: a sheet may hold one in every cell.
class CellFaults {
  public:
    void add(int record, int field, const CellFault& fault); // in any order
    void remove(int record, int field);
    // Sorts what was added, the last fault of a cell given twice winning; done before a lookup.
    void settle();
    std::optional<CellFault> at(int record, int field) const;
    // One past the last record and the last field holding a fault; 0 when none does.
    int recordEnd() const;
    int fieldEnd() const;

  private:
    struct Place {
        int record;
        int field;
        int error; // in errors; -1 for a formula saved without its result
    };
    std::vector<Place> places;
    QStringList errors; // each error's text once
};

// A sheet read as a table. Row 1 gives the field names; every further row, down to the last
// one holding a value, is a record, so record i is the sheet's row i + 2 (CellAddress row
// i + 1). The fields run to the last column holding a value or having a cell in row 1, an
// empty one included. A column without a name in row 1, or whose name an earlier column
// already took (ignoring case), is named "F" followed by its position counted from 1 ("F23").
//
// Each record holds one value per field: an invalid QVariant for an empty cell, QString for
// text, double for a number, QDate for a number in a date format (QDateTime when it has a time
// of day), bool for true/false; a cell that reads as empty for want of a value is among the
// faults. The records are kept compactly, by column, so that a sheet takes
// little more memory than its file; a value becomes a QVariant when it is asked for.
struct SheetTable {
    QStringList fields;
    // One row per record, one column per field; any column past the fields holds no value.
    platform::db::RowStore rows = platform::db::RowStore();
    CellFaults faults;

    int recordCount() const { return rows.rowCount(); }
    QVariant value(int record, int field) const { return rows.value(record, field); }
    QVariantList record(int record) const;
    QList<QVariantList> records() const;
};

// Told the share of a sheet read so far, from 0 to 100, as it rises.
using ReadProgress = std::function<void(int percent)>;

// An existing .xlsx workbook: its sheets read as tables, and cells changed and rows appended
// in one sheet or more, written by save() with every other part of the file left byte for
// byte as it was. Every failure gives a message in the user's words naming the file; a
// damaged file is a failure, never a crash.
class Workbook {
  public:
    // Reads the workbook's list of sheets; fails on a missing file and on one that is not a
    // readable workbook.
    static std::optional<Workbook> open(const QString& path, QString* error);

    QString path() const { return filePath; }
    QStringList sheetNames() const; // its worksheets (not chart sheets), in the workbook's order
    bool hasSheet(const QString& name) const; // by the exact name

    // The sheet as the file holds it, with the changes not yet saved applied. The sheet's part
    // is read as it unpacks, never whole; a sheet past one of the read limits (ReadLimits.h)
    // is refused as soon as its reading goes past it, with `tooLarge` set and a message naming
    // the limit.
    std::optional<SheetTable> readSheet(const QString& sheet, QString* error,
                                        const ReadProgress& progress = {},
                                        bool* tooLarge = nullptr) const;

    // Changes held until save(). A value goes in as cellKind() says: text always as text, a
    // date as a day number in the short date format (added to the workbook's styles when it has
    // none).
    bool setCell(const QString& sheet, CellAddress address, const QVariant& value, QString* error);
    // Appends records after the sheet's last record, each value under the field of its
    // position; a record without any value leaves no row.
    bool appendRecords(const QString& sheet, const QList<QVariantList>& records, QString* error);
    bool hasChanges() const { return !changes.empty(); }
    void discardChanges() { changes.clear(); }
    // Takes over what an earlier opening of the same workbook learned of its sheets, good while
    // the file is as it was then: a sheet opened again to be read anew then takes records
    // without being read a second time or rewritten whole.
    void keepLearned(const Workbook& earlier);

    // Rewrites the changed sheets' parts and copies every other part as stored, through a
    // temporary file renamed over the workbook; on failure the file is as it was and the
    // changes stay pending. A read-only workbook, or one that another program holds open, is
    // refused and left untouched.
    bool save(QString* error);

  private:
    struct SheetEntry {
        QString name;
        QString part;
        friend bool operator==(const SheetEntry&, const SheetEntry&) = default;
    };
    struct SheetChanges {
        std::map<std::pair<int, int>, QVariant> cells; // set one by one, newer than `appended`
        AppendedRecords appended;        // kept as given until written: a file's worth of new rows
        std::optional<int> lastValueRow; // known since the last append, while cells only grow
    };
    // The file as it stood at a moment: another write since changes it.
    struct FileStamp {
        qint64 size = -1;
        QDateTime modified;
        QDateTime changed; // its metadata, which a rename over it changes too
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };
    // What this workbook learned of a sheet when it last read or wrote it, good while the file
    // keeps its stamp: a drop of records then neither reads the sheet again to find its end nor
    // rewrites it whole.
    struct KnownSheet {
        FileStamp stamp;
        std::optional<int> lastValueRow;
        std::shared_ptr<const AppendablePart> part;   // as this workbook wrote it
        std::shared_ptr<const sheet::Layout> outline; // as this workbook read it
    };

    Workbook() = default;
    int sheetIndex(const QString& name) const;
    FileStamp stamp() const;
    const KnownSheet* knownNow(int sheet) const;
    std::optional<int> lastValueRow(int sheet, QString* error) const;
    std::optional<PackedSheet> packedSheet(const zip::Reader& reader, int sheet,
                                           const SheetChanges& sheetChanges,
                                           const QString& dateStyle) const;
    static void appendBelow(SheetChanges& sheetChanges, int firstRow, QList<QVariantList> records);

    QString filePath;
    QList<SheetEntry> sheets;
    QString sharedStringsPart;
    QString stylesPart;
    std::set<int> dateStyles; // the cell formats that show dates
    std::optional<int> shortDateStyle;
    std::map<int, SheetChanges> changes;
    mutable std::map<int, KnownSheet> known; // learned by reading too
};

} // namespace platform::workbook
