#pragma once

#include "platform/database/BlockList.h"

#include <QList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3_stmt;
struct sqlite3_value;

namespace platform::db {

// The rows a data control holds, kept by column in typed storage: whole and real numbers as
// numbers, text as the engine's UTF-8 and bytes as they are, each turned into a QVariant only
// when it is asked for. A value reads back as the engine's statement gave it: NULL as a null
// text, whole numbers as 64-bit integers, real numbers as doubles, text as text and blobs as
// byte arrays; a value set from elsewhere reads back as it was set.
//
// Copies share their columns until one of them changes a column.
//
// Rows put in another order, or taken out, keep their cells where they are: the store reads its
// rows through an order, the cells' row of each row, kept only once rows have left the order they
// were read in. Cells of rows taken out stay until they outnumber the rows, or until squeeze():
// then the cells are gathered in the rows' order and their texts kept anew, giving back what rows
// taken out and values replaced held.
class RowStore {
  public:
    explicit RowStore(int columnCount = 0);

    int rowCount() const { return int(rowids.size()); }
    int columnCount() const { return int(columns.size()); }

    qint64 rowid(int row) const { return rowids[size_t(row)]; }
    void setRowid(int row, qint64 rowid) { rowids[size_t(row)] = rowid; }
    int rowOf(qint64 rowid) const; // -1 when no row has it
    // The rows that hold any of `wanted`, ascending, found in one pass over the rows.
    std::vector<int> rowsOf(const QList<qint64>& wanted) const;

    QVariant value(int row, int column) const;
    // A text cell's UTF-8 bytes as kept, without making a QString; nothing for any other cell.
    std::optional<QByteArrayView> textAt(int row, int column) const;
    // The rows whose cell of `column` holds text that `keep` takes (its UTF-8 bytes as kept),
    // ascending, in one walk down the column; NULLs and cells without a value are passed over.
    // Nothing when a cell holds anything else: a number, bytes, or a text too long to keep here.
    std::optional<std::vector<int>>
    textRowsWhere(int column, const std::function<bool(QByteArrayView)>& keep) const;
    // A byte that sums a text up (its UTF-8 bytes as kept), for a walk to pass over the texts
    // whose tag is not the one it wants without reading them.
    using TextTag = quint8 (*)(QByteArrayView);
    // As textRowsWhere(), offering `keep` only the texts `tagOf` gives `wanted`. The first such
    // walk down a column tags every text of it, and the column keeps its texts' tags through
    // every change after: later walks read a byte beside each cell, not the texts that lie
    // apart among the other columns' texts.
    std::optional<std::vector<int>>
    taggedTextRowsWhere(int column, TextTag tagOf, quint8 wanted,
                        const std::function<bool(QByteArrayView)>& keep) const;
    // A real number cell that is a whole number of ten-thousandths (most money), or a whole
    // number cell within 32 bits, as its whole number of ten-thousandths, without making a
    // QVariant; nothing for any other cell.
    std::optional<qint64> tenThousandthsAt(int row, int column) const;
    void setValue(int row, int column, const QVariant& value);
    // False where the cell holds no value at all (a NULL is a value), without making a QVariant.
    bool hasValue(int row, int column) const;
    // Columns after the last, holding no value in any row.
    void addColumns(int count);

    // A row of values in column order; columns past the values' end hold no value.
    void appendRow(qint64 rowid, const QVariantList& values = {});
    // The engine's current row of a statement: the rowid in its first column, then the values.
    void appendEngineRow(sqlite3_stmt* statement);
    void appendRow(const RowStore& from, int fromRow);
    // The row's values (not its rowid) as another store's row holds them.
    void replaceRow(int row, const RowStore& from, int fromRow);
    void removeRow(int row);
    // The rows at `ascending` (distinct, in order) taken out at once, in one pass over the rows
    // after the first of them; the last rows take their cells with them.
    void removeRows(const std::vector<int>& ascending);
    // The last sources.size() rows taken to their places among the others at once: the row at
    // sources[i] (each a row of that tail) to places[i] (ascending, places once all are in),
    // the others keeping their order. The cells stay where they are.
    void placeTail(const std::vector<size_t>& sources, const std::vector<size_t>& places);
    // The rows in another order: `order` gives each row's place here, every row once. One pass
    // over the rows: the copy shares the cells, until one of the two changes a column.
    RowStore reordered(const std::vector<int>& order) const;

    // The order of a store's first rows, kept to put its rows back in it (inOrder()) after they
    // have been in others, some taken out and others added.
    class Order {
        friend class RowStore;
        BlockList<qint64> rowids;
        BlockList<int> storedAt; // empty while each row's cells are in its own row
        quint64 cellSpace = 0;
        size_t cellRows = 0;       // the cells' rows then: rows added since have cells past them
        size_t cellsTakenOut = 0;  // the rows taken out then (takenOutCells)
        std::vector<int> unplaced; // the cells, ascending, of the rows after the order's rows
    };
    // The order of the first `count` rows, the store giving up its rows to it.
    Order order(int count) &&;
    // The rows in `kept`'s order, which it gives up: the rows this store held then and holds
    // still, in the order they were in, then the rows added since in their order here, `added`
    // of them. Nothing when the order is another store's or the store has gathered its cells
    // anew since.
    std::optional<RowStore> inOrder(Order kept, int* added) const;

    // Gives back the room kept for rows and texts still to come, once a read has appended its
    // rows, and the cells of rows taken out; the store can still take more.
    void squeeze();

    // The bytes the store holds on the heap for its values.
    qsizetype memoryUse() const;

  private:
    // Decimal: a real number that is a whole number of ten-thousandths (money, most quantities),
    // kept as that whole number so that its place most often fits in 32 bits.
    enum class Kind : quint8 { NoValue, Null, Whole, Real, Decimal, Text, Bytes, Other };
    class TextArena;
    struct Column {
        Column() = default;
        explicit Column(size_t emptyCells) : cellCount(emptyCells) {}
        Kind kindOf(int row) const { return kinds.empty() ? uniformKind : kinds[size_t(row)]; }
        // The number's bits, the text's place, or the index in others. Cells past the places'
        // end hold 0: empty cells, zeros and NULLs, many in most files, take no place at all.
        quint64 placeOf(int row) const;
        // `tag` is the text's tag where the column keeps tags (tagOf()), else not read.
        void append(Kind kind, quint64 place, quint8 tag);
        void set(int row, Kind kind, quint64 place, quint8 tag);
        // The tag of a cell's value of that kind and place, 0 but for a text of a column that
        // keeps tags.
        quint8 tagOf(Kind kind, quint64 place, const TextArena& texts) const;
        // Every cell tagged by `by`, unless the column keeps its tags by it already.
        void tagAll(TextTag by, const TextArena& texts) const;
        // The cells, ascending, that hold a text of that tag or a value neither text nor empty,
        // found by a pass over the tags; the column keeps its tags.
        std::vector<int> cellsToRead(quint8 wanted) const;
        void remove(const std::vector<size_t>& ascending);
        // The cells of `rows`, in their order.
        Column gathered(const BlockList<int>& rows) const;
        // Each cell whose value is kept apart (text, bytes, others) given the place `moved`
        // gives its kind and place.
        void movePlaces(const std::function<quint64(Kind, quint64)>& moved);
        void squeeze();
        qsizetype memoryUse() const;

      private:
        void setKind(size_t row, Kind kind);
        size_t placeCount() const { return wide ? widePlaces.size() : narrowPlaces.size(); }
        void resizePlaces(size_t count);
        void setPlaceOf(size_t row, quint64 place);
        void setPlace(size_t row, quint64 place);
        void setPlaceAnywhere(size_t row, quint64 place);

        // A column of one kind, as most are (numbers, texts, or nothing), keeps no kind per cell.
        BlockList<Kind> kinds; // empty while every cell is of uniformKind
        Kind uniformKind = Kind::NoValue;
        size_t cellCount = 0;
        // Places are kept in 32 bits until one needs more.
        BlockList<quint32> narrowPlaces;
        BlockList<quint64> widePlaces;
        bool wide = false;
        // Derived from the cells, kept once a walk has asked: each cell's tag, 0 for any cell
        // but a text, while `tagger` is set. Copies sharing the column share them too (a store
        // and its copies live in one thread).
        mutable BlockList<quint8> tags;
        mutable TextTag tagger = nullptr;
    };

    // The row of the columns' cells that holds the row.
    int cellRow(int row) const { return storedAt.empty() ? row : storedAt[size_t(row)]; }
    // A store with this one's cells and no rows, for an order of its rows to fill.
    RowStore sharingCells() const;
    void appendRowid(qint64 rowid);
    // The order kept, each row's cells in its own row until rows move or go.
    void holdOrder();
    void forgetOrderIfAsRead();
    // The rows' cells gathered in their order, and their texts and others kept anew, leaving
    // none of rows taken out or of values replaced.
    void compact();
    // The column's cells to change, its own copy when another store still shares them.
    Column& changeable(int column);
    // The rows whose cells are `cells` (ascending), ascending.
    std::vector<int> rowsOfCells(std::vector<int> cells) const;
    void appendCell(int column, std::pair<Kind, quint64> value);
    void setCell(int row, int column, std::pair<Kind, quint64> value);
    // The cell's place when it holds a value of that kind.
    std::optional<quint64> placeOfKind(int row, int column, Kind kind) const;
    std::pair<Kind, quint64> cellOf(const QVariant& value);
    std::pair<Kind, quint64> cellOf(sqlite3_value* value);
    static std::pair<Kind, quint64> cellOfReal(double number);
    std::pair<Kind, quint64> cellOf(const RowStore& from, int fromRow, int column);
    quint64 keepBytes(const char* bytes, qsizetype size);
    quint64 keepOther(const QVariant& value);

    BlockList<qint64> rowids;
    // The cells' row of each row; empty while each row's cells are in its own row, as a read
    // gives them, so that such a store holds and looks up nothing more.
    BlockList<int> storedAt;
    size_t cellRows = 0; // the cells each column holds, of rows taken out too
    // Which cells the rows' cells are: copies share it, and it changes whenever a cell's row comes
    // to hold another row's cells, so that an order kept by cells is known to still hold.
    quint64 cellSpace = newCellSpace();
    static quint64 newCellSpace();
    // The cells of the rows taken out since the cell space began, in the order they went.
    std::vector<int> takenOutCells;
    std::vector<std::shared_ptr<Column>> columns; // shared by copies until one changes it
    QVariantList others;                          // values that have no typed storage
    std::shared_ptr<TextArena> arena;             // shared by copies: it is only ever appended to
};

} // namespace platform::db
