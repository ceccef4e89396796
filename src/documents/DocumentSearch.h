#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// The documents sheet's search over Docs: the field box's choices, the criterion each presets
// and the query each makes, with every value bound.
namespace documents {

// A choice of the field box: the field it searches, whether the criterion may stand anywhere
// in the field (else the field begins with it), and whether the field is a date, matched on its
// short date "dd/MM/yyyy".
struct SearchChoice {
    QString caption;
    QString field;
    bool anywhere = false;
    bool date = false;
};
const QList<SearchChoice>& searchChoices();

// The choice that lists every entry, whatever the criterion.
inline const QString everyEntryChoice = QStringLiteral("*");

// What the criterion box becomes when a choice is picked from the list: "*" for "*", "*/*/*" for
// a date field, empty otherwise.
QString presetCriterion(const QString& choice);

// A search as the sheet runs it: the clause after "SELECT * FROM Docs" with its bound values, and
// when it finds nothing the message and the fallback clause (the entries whose field has a
// value); no fallback for "*".
struct DocumentSearch {
    QString clause;
    QVariantList params;
    QString notFoundMessage;
    QString fallbackClause;
};

// Nothing for a field text that is none of the choices (exactly, a trailing blank included) or,
// but for "*", an empty criterion.
std::optional<DocumentSearch> documentSearch(const QString& choice, const QString& criterion);

// Header clicks leave these columns' order alone.
const QStringList& unsortedCaptions();

} // namespace documents
