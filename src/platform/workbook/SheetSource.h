#pragma once

#include "platform/grid/RecordModel.h"
#include "platform/workbook/Workbook.h"

#include <QList>
#include <QVariantList>

#include <optional>

namespace platform::workbook {

// One sheet of a workbook as the data source of a grid: the sheet's first row names the
// fields, every further row is a record. The current record can be edited and records added;
// a record is written to the workbook when it is left or written, and appended records go in
// one save. Every write goes through a temporary file renamed over the workbook, so a failed
// write leaves the workbook as it was.
class SheetSource : public platform::grid::RecordModel {
    Q_OBJECT
  public:
    explicit SheetSource(QObject* parent = nullptr);

    // Opens the sheet named exactly `sheet` of the workbook at `path`; the connect text of the
    // older drivers is accepted and plays no part. On failure the source is empty and `error`
    // says why.
    // `progress` hears how much of the sheet was read.
    bool open(const QString& path, const QString& connect, const QString& sheet, QString* error,
              const ReadProgress& progress = {});
    // Opens the sheet in place of the one shown, the pending edit of that one written first;
    // when either fails the source stays as it was and `error` says why.
    bool replace(const QString& path, const QString& sheet, QString* error,
                 const ReadProgress& progress = {});
    bool isOpen() const { return book.has_value(); }
    QString path() const { return book ? book->path() : QString(); }
    QString sheet() const { return sheetName; }
    QStringList fields() const { return table.fields; }
    int fieldIndex(const QString& field) const; // matched ignoring case; -1 when absent

    int recordCount() const { return table.recordCount(); } // a pending new one included
    QVariant valueAt(int row, int field) const;
    // The current record's values under `names` (empty where the sheet lacks the field).
    QVariantList currentValues(const QStringList& names) const;
    // What the cell holds instead of a value, when it reads as empty for want of one.
    std::optional<CellFault> faultAt(int row, int field) const;
    bool moveFirst();
    bool moveNext();
    bool movePrevious();
    bool moveLast();

    // Appends records after the last one, each value under the field named at its position in
    // `names`, in one save; the last of them becomes current. False with `error`, nothing
    // appended, when the sheet lacks one of the fields or the workbook cannot be written.
    bool appendRecords(const QStringList& names, const QList<QVariantList>& records,
                       QString* error);
    QString lastError() const { return error; }
    // The last open failed on a sheet past one of the read limits (ReadLimits.h).
    bool refusedAsTooLarge() const { return tooLarge; }

    // The table model
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    int currentRecord() const override { return current; }
    void moveToRecord(int row) override;
    bool writeRecord() override;
    int addRecord() override;
    bool isRecordEdited() const override { return !edits.isEmpty() || adding; }
    void cancelRecord() override;

  signals:
    void repositioned(); // the current record changed, or the records were read again
    void failed(const QString& message);

  private:
    struct Reading {
        Workbook book;
        SheetTable table;
    };
    std::optional<Reading> read(const QString& path, const QString& sheet,
                                const ReadProgress& progress);
    void show(const QString& sheet, std::optional<Reading> reading);
    QVariant typedValue(int row, int field, const QVariant& value) const;
    bool go(int row);
    void setCurrent(int row);
    void clear();
    void dropNewRecord();

    std::optional<Workbook> book;
    QString sheetName;
    SheetTable table;
    int current = -1;
    QMap<int, QVariant> edits; // by field, on the current record
    bool adding = false;       // the current record is a new one not yet written
    QString error;
    bool tooLarge = false;
};

} // namespace platform::workbook
