/*
 * Applies the Docs sheet's rules to one line as it is saved: blank date cells become the empty
 * date, an empty sector is filled from the home page's settings, and the slack column gets the
 * days between the need and delivery dates. It also holds the tables the search list and the date
 * picker read. Columns are indices into the documents database's field list, turned into field
 * names by fieldOf.
 */
#include "documents/SheetRowRules.h"

#include "documents/DisplayOptionRules.h"
#include "files/DocumentDatabase.h"
#include "platform/database/RowValues.h"
#include "platform/locale/Dates.h"

namespace documents {

namespace {

namespace file = files::documentDatabase;

// Indices into documentFields(); 32 and 33 are also date columns, so a blank delivery or need cell
// has already become the empty date when the slack is worked out.
constexpr int sectorColumn = 0;
constexpr int deliveryColumn = 32;
constexpr int needColumn = 33;
constexpr int slackColumn = 34;
// The day an empty or unreadable delivery counts to, so p comes out far below zero and gives no
// slack unless n is equal to it.
const QDate zeroDate(1899, 12, 30);

std::optional<QDate> dateOf(const QVariant& value)
{
    // A date-typed value is taken as it is, an invalid one giving nothing; any other value is read
    // from its text.
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
        const QDate date = value.toDate();
        return date.isValid() ? std::optional(date) : std::nullopt;
    }
    return platform::readDate(value.toString());
}

QString fieldOf(int column)
{
    return file::documentFields().at(column);
}

} // namespace

const QList<int>& dateColumns()
{
    static const QList<int> columns = {6, 7, 19, 20, 27, 32, 33};
    return columns;
}

bool isDateColumn(int column)
{
    return dateColumns().contains(column);
}

bool isEmptiedDate(const QVariant& value)
{
    return value.toString().trimmed().isEmpty();
}

std::optional<int> slackDays(const QDate& today, const QVariant& need, const QVariant& delivery)
{
    const std::optional<QDate> needDate = dateOf(need);
    if (!needDate)
        return std::nullopt;
    // Example: need 10 days ahead and delivery 4 ahead give n = 10, p = 4 and a slack of 6; need 3
    // days past with delivery 2 ahead gives -5; a delivery today or past with a different n gives
    // nothing.
    const qint64 n = today.daysTo(*needDate);
    const qint64 p = today.daysTo(dateOf(delivery).value_or(zeroDate));
    if (n == p)
        return 0;
    // A need date past with the delivery ahead is late by as much as any other: n - p too.
    if (p > 0 && n != 0)
        return int(n - p);
    return std::nullopt;
}

std::optional<QString> filledSector(const QString& sector, const SectorSource& source)
{
    if (!source.sectorShown || !sector.isEmpty())
        return std::nullopt;
    if (showsCustomText(source.identification) && !source.customText.isEmpty())
        return source.customText;
    return source.identification;
}

void applyLineSaveRules(platform::db::RowValues& row, const QDate& today,
                        const SectorSource& sector)
{
    for (const int column : dateColumns()) {
        const QString field = fieldOf(column);
        // An untouched date stays empty; the cell rule wrote the empty date into those emptied.
        const QVariant value = row.value(field);
        // A null value is a field the save leaves untouched, so only a cell holding blank text is
        // rewritten.
        if (!value.isNull() && isEmptiedDate(value))
            row.setValue(field, emptyDate);
    }
    if (const std::optional<QString> filled =
            filledSector(row.value(fieldOf(sectorColumn)).toString(), sector))
        row.setValue(fieldOf(sectorColumn), *filled);
    if (const std::optional<int> slack =
            slackDays(today, row.value(fieldOf(needColumn)), row.value(fieldOf(deliveryColumn))))
        row.setValue(fieldOf(slackColumn), QString::number(*slack));
}

QStringList searchFieldChoices(const QList<bool>& chosenColumns)
{
    struct Choice {
        int column;
        QStringList items;
    };
    static const QList<Choice> choices = {
        {4, {"Título", "Inicial(is) do título"}},
        {0, {"Setor"}},
        {1, {"Grupo"}},
        {3, {"Número DOC"}},
        {2, {"Nosso Número"}},
        {6, {"Data DOC"}},
        {19, {"Data Recebimento"}},
        {27, {"Data Envio"}},
        {28, {"Destinatários"}},
        {32, {"Previsão de Entrega"}},
        {33, {"Data Necessária"}},
        {36, {"Prioridade"}},
        {37, {"Dependência"}},
        {38, {"Libera..."}},
        {39, {"Responsável"}},
    };
    QStringList list;
    for (const Choice& choice : choices) {
        // QList::value gives false past the list's end, so a short list leaves later columns
        // unchosen. The order is the table's: with columns 0 and 4 chosen the list is "Título",
        // "Inicial(is) do título", "Setor", "*".
        if (chosenColumns.value(choice.column))
            list += choice.items;
    }
    list.append(QStringLiteral("*"));
    return list;
}

const QList<DateCode>& dateCodes()
{
    static const QList<DateCode> codes = {
        {"Data DOC", "gg1", 6},      {"Data Neces.", "gg2", 7}, {"Data Neces II", "gg3", 33},
        {"Data Recebim", "gg4", 19}, {"Data Envio", "gg5", 27}, {"Previsão Entrega", "gg6", 32},
        {"Data Necess.", "gg7", 20},
    };
    return codes;
}

QString dateCodeFor(const QString& caption)
{
    for (const DateCode& code : dateCodes()) {
        // Captions match exactly and the first match wins, so "Data Neces." and "Data Necess."
        // give different codes.
        if (code.caption == caption)
            return code.code;
    }
    return {};
}

} // namespace documents
