#pragma once

#include "platform/report/ReportTemplate.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace platform::report {

// A format by its name in a template ("money"); nothing for an unknown name.
std::optional<Format> formatNamed(const QString& name);

// A value as a report shows it, by the user's locale: money "R$ 1.500,00", a price "R$ 0,333",
// a quantity "0,125", a date kept as "2024-03-05" as "05/03/2024", a percentage from its
// fraction. A value the format cannot
// read (text in a money field, a date that is no date) shows as it is; an empty value shows
// empty.
QString formatValue(const QVariant& value, Format format);

// Whether a field a template tests (a title row's, a column's condition) is yes: neither empty
// nor 0.
bool isMarked(const QVariant& value);

// "5 de março de 2024".
QString longDate(const QDate& date);

// Whether {field}, without a source, is one the engine gives on every page: page, pages,
// title, today.
bool isPageName(const QString& field);

// One {source.field:format} of a text; source is empty for {field}.
struct Placeholder {
    QString source;
    QString field;
    QString format; // empty when none is given
};

// The placeholders of a text, in order; an unclosed "{" is nothing.
QList<Placeholder> placeholdersOf(const QString& text);

// The text with each placeholder replaced by what `value` gives it; "{{" and "}}" become
// "{" and "}". An optional part, "{[, CNPJ {cnpj}]}", shows only when every placeholder in it
// gives a text: an empty field takes its separator with it.
QString expand(const QString& text, const std::function<QString(const Placeholder&)>& value);

} // namespace platform::report
