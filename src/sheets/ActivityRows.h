#pragma once

#include "platform/database/Database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace platform::db {
class DataControl;
}

class QLocale;

namespace platform::db {
class RowValues;
}

// The row operations of the activity sheets (the programming sheet and the control sheet), as
// plain functions over counts, texts and rows: what the row toolbar's buttons add, delete and
// enable. Each sheet gives its own values in an ActivityRowParameters.
namespace sheets {

// The field of an activity's item number.
inline const QString itemField = QStringLiteral("Item");

// How an insertion takes its values: in direct mode the rows get automatic texts the user then
// edits in the grid; in box entry mode they take what the user typed in the entry boxes.
enum class EntryMode { Direct, Boxes };
// The edit-mode button's caption of box entry mode; any other caption, the window's initial
// "Editar &títulos diretamente na planilha" included, means direct mode.
inline const QString boxEntryCaption = QStringLiteral("Editar títulos diretamente na planilha");
EntryMode entryModeOf(const QString& modeButtonCaption);

// The grid draws an activity row as a title when the last character of its kind is "_", "-",
// "T" or "G" (case counts: "t" is no title), in the programming and the control file alike.
bool isTitleKind(const QString& kind);

// An item number as the sheet writes it: 1 to 9 as "01" to "09", 10 and above as they are,
// 0 as "00".
QString itemNumberText(int number);

// The unbound entry boxes under the row toolbar.
struct EntryBoxes {
    QString item;
    QString service;
    QString unit;
    QString kind;
    bool flag = false; // the S/N box
};

// The entry boxes as "Incluir" fills them on a sheet of rowCount rows; the flag is kept.
EntryBoxes proposedEntry(int rowCount, bool flag);

// Row toolbar buttons by position, 1 to 8 (2 and 7 are separators).
inline constexpr int updateButton = 1;
inline constexpr int deleteRowButton = 3;
inline constexpr int deleteItemButton = 4;
inline constexpr int addTitleButton = 5;
inline constexpr int addPairButton = 6;
inline constexpr int entryButton = 8;
using ButtonSet = QList<int>;

// The activity sheets' rows by item, and within an item by kind.
inline const QStringList itemAndKindOrder{QStringLiteral("Item"), QStringLiteral("Un")};

enum class CurrentAfterInsert { FirstRow, LastRow };
enum class CurrentAfterDelete { NextRow, FirstRow };

// Where the two sheets differ.
struct ActivityRowParameters {
    QString table;         // of the rows
    QString messageTitle;  // of the questions and the first-entry message
    QStringList pairOrder; // the fields the rows are ordered by after a pair is added
    bool realizedFirst;    // a title insertion into an empty sheet adds title, R, P (else P, R)
    CurrentAfterInsert afterInsert;
    CurrentAfterDelete afterDelete;
    ButtonSet disabledByUpdate; // entering update mode
    ButtonSet enabledAfterUpdate;
    bool entryDisablesUpdate; // button 1 from "Incluir" to the insertion
    ButtonSet enabledByEntryReset;
    ButtonSet enabledAfterPair;  // finishing a pair, in either mode
    ButtonSet enabledAfterTitle; // finishing a title row, in either mode
};

// The rows an insertion appends, in order, and whether the first-entry message comes first.
struct Insertion {
    bool firstEntry = false;
    QList<platform::db::FieldValues> rows;
};
// "+ Serviço": a planned and a realized row; in direct mode on an empty sheet a title row first.
Insertion activityPair(EntryMode mode, int rowCount, const EntryBoxes& boxes);
// "+ Título": a title row; in direct mode on an empty sheet with its activity's two rows; in box
// entry mode one row of the kind the kind box holds.
Insertion titleRow(EntryMode mode, int rowCount, const EntryBoxes& boxes,
                   const ActivityRowParameters& parameters);

QString firstEntryMessage();
// " Excluir o Serviço <service> (<kind>)?"
QString deleteRowQuestion(const QString& service, const QString& kind);
// The question of "- Serviço", with how many of the item's rows go.
QString deleteItemQuestion(const QString& item, int going);
inline constexpr int itemDeletionCap = 4;
QString itemDeletionCapMessage();

// The rows of an item (its text equal, ignoring the case of letters; never a pattern) in
// stored order, and the first `cap` of them deleted in one transaction. False with the
// engine's words in `why`; nothing deleted then. The rows are found among those `rows` holds
// while they are the whole table, in the file otherwise.
QList<qint64> itemRowids(const platform::db::DataControl& rows, const QString& item, QString* why);
bool deleteRowids(platform::db::Database& file, const QString& table, const QList<qint64>& rowids,
                  QString* why);

// What the row toolbar and the boxes show.
struct RowToolbarState {
    std::array<bool, 9> enabled{}; // by position; 0, 2 and 7 unused
    bool entryPressed = false;
    bool updating = false;        // button 1 reads "Atualizar"
    bool gridEnabled = true;      // the grid and the edit-mode button
    bool entryBoxesShown = false; // the entry boxes in place of the bound row boxes
    bool rowBoxesEnabled = false;
};
enum class RowEvent {
    StartEntry,
    BoxPairAdded,
    BoxTitleAdded,
    DirectPairAdded,
    DirectTitleAdded,
    UpdateOn,
    UpdateOff,
    Deleted,
    GridClicked
};
RowToolbarState nextState(RowToolbarState state, RowEvent event,
                          const ActivityRowParameters& parameters);

// Row kinds "p" and "r" as the sheet stores them ("P", "R"); any other text as it is.
QString storedKind(const QString& kind);

} // namespace sheets
