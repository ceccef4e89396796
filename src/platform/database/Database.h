#pragma once

#include "platform/database/RowStore.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::db {

class DataControl;

// Why a data file could not be opened; the caller turns it into its own message.
enum class OpenFailure {
    None,
    Missing,
    NotADatabase,
    Locked,
    MissingTable,
    MissingField,
    Damaged, // a database whose pages the engine finds malformed
    ReadOnly // opened to be written, it cannot be: marked read-only, or in such a folder
};

struct OpenError {
    OpenFailure failure = OpenFailure::None;
    // Missing: the path; NotADatabase, Damaged and Locked: the engine's text; MissingTable: the
    // table; MissingField: the field; ReadOnly: why, in the user's words.
    QString detail;
};

// A table the caller relies on, with the fields it reads or writes.
struct TableRequirement {
    QString table;
    QStringList fields;
};

struct OpenOptions {
    QList<TableRequirement> requirements;
    bool userPicked = false; // a file the user chose: its schema is not trusted
    // A connection of its own that can only read (reports): never shared with the windows'
    // connection, so it cannot write the file whatever runs on it. Any other opening refuses a
    // file that cannot be written, rather than failing at its first write.
    bool readOnly = false;
    // The engine reads every page, record and index entry of the file before it is opened: a
    // file that fails is refused as Damaged, rather than failing at the first read of its
    // damaged part.
    bool checkWhole = false;
};

// One row read from a table or query: SQLite's rowid (0 for read-only queries) and the
// values in field order.
struct Row {
    qint64 rowid = 0;
    QVariantList values;
};

// What a write says when another user changed its row since it was read, and what the user is
// asked then.
inline const QString RowChangedByAnotherUser =
    QStringLiteral("O registro foi alterado por outro usuário depois de lido.");
inline const QString DiscardYourEditQuestion =
    QStringLiteral("Descartar a sua alteração e ler o registro como está agora no arquivo?");

// Field names with the values to write into them.
using FieldValues = QList<QPair<QString, QVariant>>;

// A value a field cannot hold: the field, and what the refusal says after naming it, so that a
// window can name the field as its user knows it.
struct RefusedValue {
    QString field;
    QString reason; // " aceita apenas datas, não \"31/02/2026\"."
    QString message(const QString& name) const
    {
        return QStringLiteral("O campo ") + name + reason;
    }
};

// A handle on the one shared connection to a data file. Copies share the connection;
// it closes when the last handle goes. Opening never creates a file and, when it fails,
// leaves nothing open and the file as it was. Names of tables and fields match without
// regard to the case of ASCII letters, as the engine matches them.
class Database {
  public:
    Database() = default;

    static Database open(const QString& path, const OpenOptions& options, OpenError* error);

    bool isOpen() const;
    QString path() const;
    QSqlDatabase connection() const;
    QString lastError() const; // empty when the last call succeeded

    QStringList tables() const;
    bool hasTable(const QString& table) const;
    QStringList fields(const QString& table) const; // in declared order
    bool hasField(const QString& table, const QString& field) const;
    bool isMoneyField(const QString& table, const QString& field) const; // declared CURRENCY
    // A field the engine stores numbers in (INTEGER, REAL or NUMERIC affinity, money included).
    bool isNumberField(const QString& table, const QString& field) const;

    // Runs one statement with bound values; false with lastError() on failure.
    bool exec(const QString& sql, const QVariantList& params = {});
    // Told the count of rows read so far after each row a select() reads; false stops the read.
    using RowsReadStep = std::function<bool(qsizetype rowsRead)>;
    // Runs a SELECT with bound values and fetches every row, finishing the query.
    // The first column is taken as the rowid when withRowid is set; columnNames then leaves
    // it out. A failure, or a read that `goOn` stopped, gives no rows and a lastError().
    std::vector<Row> select(const QString& sql, const QVariantList& params = {},
                            bool withRowid = false, QStringList* columnNames = nullptr,
                            const RowsReadStep& goOn = {});
    // The same with the rowid first, the rows kept compactly by column; columnNames leaves the
    // rowid out.
    RowStore selectRows(const QString& sql, const QVariantList& params = {},
                        QStringList* columnNames = nullptr);
    // A row as eachTextRow() hands it over: each column's UTF-8 text, nothing for a NULL.
    using TextCells = QList<std::optional<QByteArrayView>>;
    // Runs a SELECT with bound values whose first column is the rowid and hands each row to
    // `take` as the engine steps it, keeping none: the rowid, then the other columns as text
    // (valid during the call only). False with lastError() on failure, possibly after some rows.
    bool eachTextRow(const QString& sql, const QVariantList& params,
                     const std::function<void(qint64 rowid, const TextCells& cells)>& take);
    // Appends to `rows` the rows of `table` with these rowids, in this order, as the file holds
    // them; a row the file no longer holds, or one that cannot be read, is appended with its
    // rowid alone.
    void appendStoredRows(RowStore& rows, const QString& table, const std::vector<qint64>& rowids);

    // Writes of one row, its fields checked against the table and each value stored as the
    // file keeps it: true/false as -1/0, money rounded to four decimals, a QDate as
    // "YYYY-MM-DD" and a QDateTime as "YYYY-MM-DD HH:MM:SS". A number field takes numbers
    // only: text written as a number ("12.5") is stored as that number, empty text as no
    // value, and any other text, or a fraction in a whole-number field, refuses the write.
    bool insertRow(const QString& table, const FieldValues& values, qint64* rowid = nullptr);
    // Many rows, each with its rowid in `rowids`; the caller holds the transaction that makes
    // them all or nothing.
    bool insertRows(const QString& table, const QList<FieldValues>& rows,
                    std::vector<qint64>* rowids = nullptr);
    // The same with the fields named once for every row: each row holds one value per field, in
    // the fields' order.
    bool insertRows(const QString& table, const QStringList& fields,
                    const QList<QVariantList>& rows, std::vector<qint64>* rowids = nullptr);
    // With values of the row as they were read (fields with the values select() gave), the row
    // is written only when each of those fields still holds what was read, or already what the
    // write stores in it: false, with lastWriteFoundRowChanged(), when another user changed it.
    bool updateRow(const QString& table, qint64 rowid, const FieldValues& values,
                   const FieldValues& asRead = {}); // false when the row is gone
    bool lastWriteFoundRowChanged() const;
    // The value the last write could not store in its field, when that is why it failed.
    std::optional<RefusedValue> lastRefusedValue() const;
    bool deleteRow(const QString& table, qint64 rowid); // a row already gone counts as deleted

    // A mark of the rows the file holds, to tell whether what was read from it still stands:
    // any write since, by this program or another, gives another mark. Nothing inside a
    // transaction, whose writes may yet be undone without a mark of their own. Asking whether
    // another program wrote costs a statement; inside a Step, once a read of the step has asked,
    // the file's state as that read found it is the mark.
    struct WriteMark {
        qint64 ownChanges = 0;
        qint64 fileVersion = 0; // the engine's count of the file's changes, others' included
        bool operator==(const WriteMark&) const = default;
    };
    std::optional<WriteMark> writeMark() const;
    // The mark of the rows the last read found, taken without asking the file again.
    std::optional<WriteMark> markOfLastRead() const;
    // One step of the user's (a move and all that follows it): the marks taken in it ask the
    // file at most once whether another program wrote to it, and a write another program makes
    // meanwhile is the next step's to see. Steps nest.
    class Step;

    // Transactions nest: only the outermost commits, and a rollback inside makes the
    // outermost commit roll everything back and fail.
    bool beginTransaction();
    bool commit();
    bool rollback();
    // Runs work in a transaction: committed when it returns true, rolled back otherwise, the
    // work's error kept in lastError().
    bool inTransaction(const std::function<bool()>& work);

    // Work on a copy before it takes its name (a roll-over, say); false with the reason.
    using CopyStep = std::function<bool(Database copy, QString& why)>;
    // The "compacted copy": VACUUM INTO a temporary name in the target's folder, the step run
    // on it, flushed to disk and renamed into place once complete, so the target's name never
    // holds a copy half made or not yet prepared. Refuses an existing target; this file stays
    // open and usable. With replaceExisting an existing file at the target (an older backup)
    // is replaced only by the complete copy: when anything fails it stays as it was.
    // Temporary copies that an interrupted copy left in that folder are removed first.
    bool compactedCopy(const QString& targetPath, QString* error, bool replaceExisting = false,
                       const CopyStep& prepare = {}) const;

    // The data controls bound to this connection, in the order they were bound: a row one of
    // them writes is taken by the others that hold it, so that the program's own writes are
    // never taken for another user's.
    void addControl(DataControl* control);
    void removeControl(DataControl* control);
    QList<DataControl*> controls() const;

  private:
    struct Shared;
    std::shared_ptr<Shared> shared;
};

class Database::Step {
  public:
    explicit Step(const Database& file);
    ~Step();
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

  private:
    std::weak_ptr<Shared> shared; // a step does not keep the file open
};

// Quotes an identifier that was checked against the table's fields.
QString quoted(const QString& identifier);
// Whether two names are the same to the engine, which folds the case of ASCII letters only.
bool sameName(const QString& a, const QString& b);
// The position of the name in the list, matched as sameName() matches; -1 when absent.
int nameIndex(const QStringList& names, const QString& name);

// A user's pattern with the wildcards "*" and "?" as the engine's LIKE pattern, the user's
// own "%", "_" and backslash matching themselves; bind it to the "?" of likeCondition().
QString likePattern(const QString& pattern);
// What of a field a LIKE pattern is matched against: the stored text, or for a date field its
// short date "dd/MM/yyyy" (shortDateText() in TextMatch.h).
enum class MatchedText { Stored, ShortDate };
// The condition `"field" LIKE ? ESCAPE '\'` on a field checked against the table; it ignores
// the case of every letter, accented ones included (TextMatch.h).
QString likeCondition(const QString& field, MatchedText matched = MatchedText::Stored);

// An ORDER BY term on a field checked against the table, text in the Portuguese order
// (TextMatch.h): `"field" COLLATE PORTUGUESE` with " DESC" when descending.
QString orderTerm(const QString& field, bool descending = false);
// "ORDER BY" with an ascending orderTerm() for each field.
QString orderClause(const QStringList& fields);
// The fields of a clause that orderClause() makes, in their order; nothing for any other clause.
std::optional<QStringList> orderFieldsOf(const QString& clause);

// Yes/no fields hold -1 for yes and 0 for no; any non-zero number reads as yes.
bool isYes(const QVariant& value);
QVariant yesNo(bool yes);

// Money is kept to four decimals and summed exactly in ten-thousandths. Halves round away
// from zero, taken on the value's 15 significant digits, so 2.00005 rounds to 2.0001.
double roundMoney(double value);
qint64 toTenThousandths(double value);
double fromTenThousandths(qint64 value);
// A number, or text written as one ("12.5"), in ten-thousandths; nothing for an empty or
// null value or other text.
std::optional<qint64> moneyOf(const QVariant& value);

// Money as it is shown, printed and kept on a line: to the cent, halves away from zero, so
// that a total of lines is the sum of the lines as they read. A value is the quantity times
// its price, taken on the exact product of the two as they are meant (roundedProduct()); what
// is added or taken away from such values stays in cents.
qint64 centsOf(double value);
// An amount in ten-thousandths taken to the cent, still in ten-thousandths.
qint64 toTheCent(qint64 tenThousandths);
qint64 valueInCents(double quantity, double price);
double fromCents(qint64 cents);

// An exact running total of money.
class MoneySum {
  public:
    bool add(const QVariant& value); // false, adding nothing, for a value that is not a number
    // As add(), the value taken to the cent first: the total of lines shown to the cent.
    bool addToTheCent(const QVariant& value);
    void addTenThousandths(qint64 amount) { total += amount; }
    double value() const { return fromTenThousandths(total); }
    qint64 tenThousandths() const { return total; }

  private:
    qint64 total = 0;
};

} // namespace platform::db
