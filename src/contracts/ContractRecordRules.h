#pragma once

#include "platform/prompt/Prompt.h"

#include <QDate>
#include <QList>
#include <QString>

namespace platform::db {
class RowValues;
}

namespace contracts {

// The contract a new or written addendum or measurement belongs to when its own company or
// number is empty: the one current in the tab's contract list (empty texts without one).
struct ListContract {
    QString company;
    QString number;
};

// One step of what the rules of a row found, shown in order: the banner text (empty: the
// banner stays), then the message box (empty text: none).
struct RecordRowNotice {
    QString banner;
    QString message;
    QString title;
    platform::PromptIcon icon = platform::PromptIcon::None;
    bool redrawsGrid = false; // the records grid is drawn again once the row is written
    bool saysSaved = false;   // its banner is said only once the row is written

    bool operator==(const RecordRowNotice&) const = default;
};

struct RecordRowCheck {
    QList<RecordRowNotice> notices;
    // The row's edits count as saved: "Atualiza&r" goes off.
    bool clearsUnsavedMark = true;
};

// The rules of an addendum row about to be written, whatever writes it: an empty company or
// contract number is taken from the list's contract after a warning, and an empty value or
// number of days added becomes 0; one that is no number stays as typed, for the file to refuse.
RecordRowCheck applyAddendumRowRules(platform::db::RowValues& row, const ListContract& list);

// The rules of a measurement row about to be written: an empty value becomes 0 (one that is no
// number stays as typed, for the file to refuse),
// an empty date becomes `today`, an empty company or contract number is taken from the list's
// contract after a warning, and the company and number as they were read get the contract
// sheet's character checks. The mark of unsaved edits goes off only when the number starts well.
// A date that is text naming no date is kept, with nothing more checked or said: the file refuses
// the row with its date message.
RecordRowCheck applyMeasurementRowRules(platform::db::RowValues& row, const ListContract& list,
                                        const QDate& today);

} // namespace contracts
