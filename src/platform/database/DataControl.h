#pragma once

#include "platform/database/Database.h"
#include "platform/database/RowValues.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::db {

class LikePattern;

// The data control a window binds its grids and boxes to: a record source (a whole table
// in stored order, or a SELECT over one table with bound values), all rows fetched, a
// current row, moves, and a pending edit that is written when the row is left, on
// update(), and when the owning window closes. Rows are written and deleted by rowid only.
//
// Positions run from before the first row (BOF) through the rows to past the last (EOF);
// an empty record source is at both ends. A move, a re-read of the record source or
// another database first writes the pending edit, and does not happen when that write fails.
//
// Every write of the current row, whatever causes it (a move, a re-read, add, delete, a file
// switch, update(), the window's close), passes one door: aboutToWriteRow() lets bound
// editors put what the user typed into the row, then the write rule runs on the row's values,
// then the row is written, with any other rows the rule has written with it in the same
// transaction. A write that fails, or that the rule refuses, keeps the edit and emits failed().
//
// A row is written only when the file still holds the fields it writes as this control read
// them: when another user (another program on the same file) changed one meanwhile, nothing is
// written, and the user is asked whether to drop the edit and read the row as it now is. A row
// that another control of this program writes is no such change: every other control on the
// file that holds the row takes it as written at once, its own pending edit kept, so that the
// later write of the program's own windows wins without a question.
class DataControl : public QObject {
    Q_OBJECT
  public:
    // Reads the row being written, with its edit and as the file holds it, and may change its
    // values; what it changes is written with the rest, and the other rows it asks for with it.
    // A refusal writes nothing.
    using WriteRule = std::function<void(RowValues& row)>;
    // One row's changes for writeRows(): the row's position and its new values.
    struct RowEdit {
        int row;
        FieldValues values;
    };

    explicit DataControl(QObject* parent = nullptr);
    ~DataControl() override;

    // Writes the pending edit to the old file and empties the control; refresh() or setTable()
    // reads the record source from the new file. When the edit cannot be written the control
    // stays on the old file with the edit, and the result is false with lastError().
    [[nodiscard]] bool setDatabase(const Database& database);
    Database database() const;

    // SELECT rowid, * FROM table ORDER BY rowid
    bool setTable(const QString& table);
    // SELECT rowid, * FROM table <clause>; clause is our own SQL ("WHERE x LIKE ? ORDER BY y"),
    // every value in it bound.
    bool setQuery(const QString& table, const QString& clause, const QVariantList& params = {});
    // As setQuery(), reading nothing when the rows held are the ones the last read gave for the
    // same record source and the file has not changed since (Database::writeMark()), with no
    // pending edit: it then only goes to the first row and announces it, as a read does. For
    // the controls a move elsewhere points again and again at a source that seldom changes.
    bool setQueryUnlessHeld(const QString& table, const QString& clause,
                            const QVariantList& params = {});
    // Re-runs the record source and goes to the first row.
    bool refresh();
    // What refresh() shows of this program's own changes made through the control, without
    // reading the rows again where it can place them itself: while it holds the whole table in
    // stored order or in an orderClause() order (as read, or as setOrder() put it) and no write
    // changed a field of that order, the rows added since (appendRows(), new rows written) are
    // put where a read would put them, the rows announced as read again when any of them moved.
    // Otherwise the record source is read again. Goes to the first row.
    bool refreshInPlace();
    // The rows the last rowsReset() brought whose values the control did not hold before it,
    // for a view that measures what it shows: none when the reset only put the rows held in
    // another order (a sort, rows added put in their places), nor when a read of the same table
    // found the file as the rows held were read (a filter: only the rows it shows again that
    // the last read left out); nothing, every row to be taken as new, after any other reset.
    const std::optional<std::vector<int>>& rowsNewAtReset() const;
    // The whole table ordered by `fields` (orderClause()), or in stored order without fields,
    // the rows held put in that order without reading them again when they are the whole table:
    // text the Portuguese way after empty values, rows that tie in stored order, as the engine
    // orders them; rows already in that order stay put and only the rows added since move (as
    // refreshInPlace()). Rows put back in the order they were last in (by fields, or stored)
    // keep their places in it, unsorted, while no write changed a field of it, the rows added
    // since taken to theirs.
    // When they are not the whole table (a filter), or a field holds a number or bytes, the rows
    // are read again. Goes to the first row.
    bool setOrder(const QStringList& fields);
    // Takes the record source of another control on the same file with the rows it last read,
    // as if this control had read them (the other's pending edit and new row left out), and goes
    // to the first row: a window opening several controls on one table reads it once. False,
    // changing nothing, when the other control has another file or no record source.
    bool readAs(const DataControl& other);

    QString table() const;
    // The rest of the record source: the clause after the table and its bound values.
    QString clause() const;
    QVariantList params() const;
    QStringList fields() const;
    int fieldCount() const;
    int fieldIndex(const QString& field) const; // -1 when absent

    int recordCount() const; // a pending new row included
    int position() const;    // 0-based; -1 when there is no current row
    bool isBof() const;
    bool isEof() const;
    // True when a row is current afterwards; false at BOF/EOF, or when the pending edit could
    // not be written (the control then stays where it was).
    bool moveFirst();
    bool moveLast();
    bool moveNext();
    bool movePrevious();
    bool moveTo(int row);

    // The current row, with its pending edit.
    QVariant value(const QString& field) const;
    // The current row as the file holds it, its pending edit aside; nothing for a new row.
    QVariant storedValue(const QString& field) const;
    void setValue(const QString& field, const QVariant& value);
    // Any row as fetched (the current row with its pending edit).
    QVariant valueAt(int row, int column) const;
    // A fetched text cell's UTF-8 bytes, read without a QString; nothing where valueAt() does
    // not give stored text (numbers, NULL, the current row's pending edit).
    std::optional<QByteArrayView> textAt(int row, int column) const;
    // A fetched real number that is a whole number of ten-thousandths, or a fetched whole number
    // within 32 bits, as its whole number of ten-thousandths (what moneyOf() gives of it);
    // nothing for other cells and the current row's pending edit.
    std::optional<qint64> tenThousandthsAt(int row, int column) const;
    void setValueAt(int row, int column, const QVariant& value); // moves to the row first
    qint64 rowidAt(int row) const;
    int rowOf(qint64 rowid) const; // -1 when no row has it
    // The rowids, ascending, of the file's rows whose `field` matches `pattern` (a LIKE pattern
    // with its escape), found in the rows held while they are the whole table, every value of
    // the field stored text or NULL; nothing otherwise, the file to be asked instead. Values as
    // last written or read: a pending edit and a pending new row are not in the file.
    std::optional<QList<qint64>> rowidsMatching(const QString& field,
                                                const LikePattern& pattern) const;
    // The exact money total of a field over the rows (a pending new row left out); nothing
    // when a value is empty, null or not a number.
    std::optional<double> moneyTotal(const QString& field) const;

    void addNew();          // a new row, at the end, becomes current and pending
    bool isEditing() const; // a pending edit or a pending new row
    bool isAddingNew() const;
    // Writes the pending edit in one transaction and re-reads the row as stored; on failure
    // false with lastError() and failed(), the edit kept.
    bool update();
    // Writes the pending edit as update() does, before the user leaves the row (a window's close,
    // a navigator's move). When the file or the write rule refuses a value of it (the rule naming
    // its field, RowValues::refuse()) the user chooses, "Descartar as alterações?" answered "Não"
    // by default: to stay, false, with the edit kept and the widget that shows the refused value
    // asked to take the focus (mendInBox(), then mendInCell()), or to leave without the edit,
    // true, the edit dropped as cancelUpdate() drops it. Any other failure keeps the edit and the
    // row, false, as update() does.
    bool writeOrLeave();
    void cancelUpdate();  // a pending new row goes, and the row current before it returns
    bool deleteCurrent(); // by rowid; the next row becomes current (EOF after the last)
    // Rows this program deleted from the file without the control (a batch by rowid) taken out
    // of the rows held, announced as removed run by run (as the rows read again when they lie
    // in many runs); rowids it does not hold are left alone. The current row stays, or the next
    // one when it went, with its pending edit dropped.
    void forgetRows(const QList<qint64>& rowids);
    QString lastError() const;

    // Writes the pending edit when `window` closes, edits its close handler makes included;
    // a close whose write fails is refused, the edit kept, unless the user chooses to leave
    // without it (writeOrLeave()). Any object that is told of its close, hide and show events, so
    // the data layer needs no widgets.
    void writePendingOnClose(QObject* window);

    // For a widget that answers mendInBox() or mendInCell(): true to the first that asks after
    // each of them, which then takes the focus.
    bool takeMend();

    void setWriteRule(WriteRule rule);
    // The name the user knows a field by (a box's label, a column's heading): a write the file
    // refuses for a value of that field names it so; other fields are named as the file names
    // them. Field names match ignoring case.
    void setFieldCaption(const QString& field, const QString& caption);
    // A text field that holds numbers or dates as the user types them (the register's date): a
    // write refuses a text of it that reads as neither, as the file refuses one in a number or
    // date field, and names the field by its caption.
    void setFieldHolds(const QString& field, ValueKind kind);
    ValueKind fieldHolds(const QString& field) const; // Text unless set
    // What a write would say of the value the current row's edit gives `field`, the field named
    // as the user knows it: the file's refusal or the field's kind's (setFieldHolds()); empty
    // when the edit leaves the field alone or the value would be written.
    QString refusal(const QString& field) const;

    // Batch writes: many rows in one transaction, all or nothing, without moving the current
    // row and without the write rule (the caller applies its rules to the values). A pending
    // edit is written first. False with lastError() when anything failed; nothing changed then.
    bool writeRows(const QList<RowEdit>& edits);
    bool appendRows(const QList<FieldValues>& rows);
    // The same with the fields named once: each row holds one value per field, in their order.
    bool appendRows(const QStringList& fields, const QList<QVariantList>& rows);

  signals:
    // The current row is about to be written: bound editors commit what they hold with
    // setValue(). Also announced when there is no pending edit, as an open editor may hold one.
    void aboutToWriteRow();
    // The current row changed or was re-read. Never re-entered: a move made by a slot while
    // it is delivered is announced by one more delivery afterwards.
    void repositioned();
    void rowsAboutToBeReset();
    void rowsReset();         // the record source was re-read
    void rowChanged(int row); // a row's values changed (an edit, a write, a cancel)
    // Rows `first` to `last` are added at once: a batch of thousands is one change for a grid.
    void rowAboutToBeInserted(int first, int last);
    void rowInserted(int first, int last);
    // Rows `first` to `last` go; rows deleted apart go run by run, the last run first.
    void rowAboutToBeRemoved(int first, int last);
    void rowRemoved(int first, int last);
    void failed(const QString& message);
    // The user stays to put right the value of `field` the file refused: a box shown bound to the
    // field takes the focus, or, when none took it, a grid's cell of the field (takeMend()).
    void mendInBox(const QString& field);
    void mendInCell(const QString& field);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool holdsWholeTable() const;
    bool isFetchedCell(int row, int column) const;
    // The order the rows leave is kept (KeptOrder) with `keepLeftOrder`, else none is.
    // Rows read from the file come with the file's mark as the read found it (heldSince).
    void takeRecordSource(const QString& table, const QString& clause, const QVariantList& params,
                          const QStringList& fields, RowStore rows, bool keepLeftOrder = false,
                          std::optional<Database::WriteMark> markOfRead = std::nullopt,
                          std::optional<std::vector<int>> newRows = std::nullopt);
    // The rows of `read` (a read of the same table in `fields`) that the rows held did not have,
    // when the file was as the rows held were read; nothing otherwise.
    std::optional<std::vector<int>>
    rowsNotHeld(const RowStore& read, const QStringList& fields,
                std::optional<Database::WriteMark> markOfRead) const;
    std::optional<QList<int>> orderColumns(const QStringList& fields) const;
    std::optional<std::vector<int>> rowsInOrder(const QStringList& fields) const;
    std::optional<RowStore> rowsInKeptOrder(const QStringList& fields);
    bool placeAdded();
    struct OrderValues {
        QVariantList shown;
        QVariantList kept;
    };
    OrderValues orderValues(int row) const;
    void keepOrderAfter(int row, const OrderValues& before);
    bool go(int position);
    bool announceWrite();
    // The row with its edit as the write rule leaves it, with what the rule asks beside it.
    RowValues applyWriteRule();
    bool writeCurrent(const QList<RowValues::OtherRow>& others);
    // Runs `insert` in a transaction and appends the rows it wrote (their rowids) as stored.
    bool appendInserted(const std::function<bool(std::vector<qint64>*)>& insert);
    void rereadRow(int row);
    FieldValues asRead(int row, const FieldValues& written) const;
    void announceWritten(const std::vector<int>& rows);
    void announceRows(const RowStore& written);
    void takeOtherRows(const QList<RowValues::OtherRow>& others);
    void takeWrittenRows(const QString& table, const RowStore& written);
    bool offerToReload(const QString& message);
    void announce();
    void removeRow(int row);
    void takeOutRow(int row);
    bool fail(const QString& message);
    void askToMend(const QString& field);
    // The file's error on a write, a refused value named by its caption.
    QString refusalText(const Database& database) const;
    // The value of the pending edit refused by the kind of the field that holds it.
    std::optional<RefusedValue> refusedByKind(int column) const;
    QString captionOf(const QString& field) const;

    struct State;
    std::unique_ptr<State> state;
};

// Every data control `window` holds (its own children and theirs) writes its pending edit, each
// through its own door, so that a report, print, export or chart made next shows what the window
// shows; false at the first one the file refuses, which has said why.
bool writePendingEdits(const QObject& window);

} // namespace platform::db
