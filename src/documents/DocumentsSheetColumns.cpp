/*
 * Builds the grid columns of the documents sheet from a fixed design table whose row index is both
 * the column number and the index into documentFields(). Each design's Shown kind picks the
 * presentation: fixed value lists keyed by column number, drop-downs filled from the sheet's own
 * rows, short dates, a check box or plain text. The drop-down sources are closures holding a
 * reference to the DataControl, so that control must outlive the returned columns.
 * treeSectionWidth reads the same table's section-0 width.
 */
#include "documents/DocumentsSheetColumns.h"

#include "documents/SheetRowRules.h"
#include "files/DocumentDatabase.h"
#include "platform/database/DataControl.h"
#include "platform/window/Twips.h"

#include <QStringList>

namespace documents {

namespace {

using platform::grid::GridColumn;
using platform::grid::ShownValue;

// List takes fixed items from valueList, Drop reads its items from the sheet's rows each time it
// opens, Date sets the short-date format, Check shows a check box, and Text leaves the column
// plain.
enum class Shown { Text, List, Drop, Date, Check };

// One design per column, in field order; width is the column's own section width and treeWidth its
// width in section 0, both in twips.
struct ColumnDesign {
    const char* caption;
    int width;
    int treeWidth;
    int limit; // 0: the field's own
    bool button;
    Shown shown;
};

// Any column whose limit equals this value is also marked memo, so this number doubles as the memo
// flag.
constexpr int memoLimit = 65535;

// Widths in twips: the column's own section, then section 0.
const ColumnDesign designs[] = {
    {"Setor", 1879, 1879, 255, true, Shown::Drop},
    {"Grupo", 1879, 1879, 255, true, Shown::Drop},
    {"Nosso Núm.", 1879, 1879, 255, true, Shown::Drop},
    {"Número", 2117, 2143, 255, true, Shown::Drop},
    {"Título do Documento", 4233, 4260, memoLimit, false, Shown::Drop},
    {"Revisão", 1323, 1349, 255, true, Shown::List},
    {"Data DOC", 1773, 2249, 19, true, Shown::Date},
    {"Data Neces.", 1773, 2249, 19, true, Shown::Date},
    {"Folhas / Volumes", 1323, 1349, 14, true, Shown::List},
    {"Outras Informações", 1402, 1429, 255, false, Shown::Text},
    {"Arquivado em... / End. Eletrônico", 2725, 2725, 0, true, Shown::Text},
    {"Assunto / Descrição", 3201, 3201, memoLimit, false, Shown::Text},
    {"Responsável", 2805, 2858, 255, true, Shown::Drop},
    {"Formato", 1323, 1349, 255, true, Shown::List},
    {"Mídia / Meio", 1402, 1429, 255, true, Shown::List},
    {"vago", 1773, 1799, 255, false, Shown::Text},
    {"Emissão", 2646, 2672, 255, true, Shown::Drop},
    {"Guia (recebimento)", 1323, 1349, 255, true, Shown::List},
    {"Cópias", 1323, 1349, 255, true, Shown::List},
    {"Data Recebim", 1773, 2249, 19, true, Shown::Date},
    {"Data Necess.", 1773, 2249, 19, true, Shown::Date},
    {"Prioridade", 1482, 1508, 255, true, Shown::List},
    {"A receber", 1323, 1349, 0, false, Shown::Check},
    {"vaga", 1482, 1508, 255, false, Shown::Text},
    {"Anotações", 3201, 3201, memoLimit, false, Shown::Text},
    {"Guia (remessa)", 1482, 1508, 255, true, Shown::List},
    {"Cópias (env)", 1244, 1270, 255, true, Shown::List},
    {"Data Envio", 1773, 2249, 19, true, Shown::Date},
    {"Destinatários", 3201, 3201, 255, true, Shown::Drop},
    {"vaga3", 1402, 1429, 255, false, Shown::Text},
    {"Anotações II", 2805, 2858, memoLimit, false, Shown::Text},
    {"Nº Provisório", 1482, 1508, 255, false, Shown::Text},
    {"Previsão Entrega", 1773, 2249, 19, true, Shown::Date},
    {"Data Neces II", 1773, 2249, 0, true, Shown::Date},
    {"Folga", 1244, 1270, 255, false, Shown::Text},
    {"Situação Atual", 1773, 1799, 255, true, Shown::List},
    {"Prioridade II", 1482, 1508, 255, true, Shown::List},
    {"Dependência", 1931, 1958, 255, true, Shown::Drop},
    {"Libera...", 1931, 1958, 255, true, Shown::Drop},
    {"Projetista Responsável", 3201, 3201, 255, true, Shown::Drop},
    {"vaga4", 1482, 1508, 255, false, Shown::Text},
    {"Observações", 4577, 4604, memoLimit, false, Shown::Text},
};

// Returns the decimal strings from 1 up to last, for example numbers(3) gives "1", "2", "3"; a
// last below 1 gives an empty list.
QStringList numbers(int last)
{
    QStringList items;
    for (int number = 1; number <= last; ++number)
        items.append(QString::number(number));
    return items;
}

// Keyed by column index and called only for List columns; every List column in designs has a case
// here, and any other index gets an empty list.
QStringList valueList(int column)
{
    switch (column) {
    case 5:
        return {"01", "02", "03", "04", "05", "A", "B", "C", "D", "0"};
    case 8:
        return numbers(10);
    case 13:
        return {"A0",
                "A1",
                "A2",
                "A3",
                "A4",
                "A5",
                "Carta",
                "Ofício",
                ".doc",
                ".txt",
                ".xls",
                ".dwg",
                ".rtf",
                ".pdf",
                ".bmp/.jpg/.gif",
                "E-mail",
                "Arquivo Executável",
                "ZIP"};
    case 14:
        return {"Anexo correp. nº", "Vegetal",         "Cópia Heliográfica", "Disquete",
                "CD / DVD",         "Anexo de e-mail", "Site / FTP"};
    case 17:
        return {"Guia n.", "Protocolo n.", "Correspondência n.", "E-mail", "s/protocolo"};
    case 18:
    case 26:
        return numbers(8);
    case 21:
        return {"0", "1", "2", "3", "4", "5", "A", "B", "C", "00"};
    case 25:
        return {"Guia n.", "Protocolo n.", "Corresp. n.", "E-mail", "s/ protocolo"};
    case 35:
        return {"Iniciado",     "Com pendências", "Em andamento", "Paralisado",      "Outra",
                "Em aprovação", "Em estudos",     "Cancelado",    "Aguardando dados"};
    case 36:
        return {"0", "1", "2", "3", "4", "5", "A", "B", "C"};
    default:
        return {};
    }
}

// The field a column's drop-down writes: its own, or the number of another entry.
QString dropDownField(int column)
{
    // Columns 37 and 38 both draw their values from field 3, the Número column's field, so they
    // offer other entries' numbers.
    return column == 37 || column == 38 ? files::documentDatabase::documentFields().at(3)
                                        : files::documentDatabase::documentFields().at(column);
}

// The field whose text a column's drop-down shows beside the value: the title beside a number,
// the revision beside a title; empty: the value alone.
QString besideField(int column)
{
    // Only Drop columns reach this; columns 2, 3, 37 and 38 show field 4's text beside each value,
    // and column 4 shows field 5's.
    const QStringList& fields = files::documentDatabase::documentFields();
    switch (column) {
    case 2:
    case 3:
    case 37:
    case 38:
        return fields.at(4);
    case 4:
        return fields.at(5);
    default:
        return {};
    }
}

// The drop-down lists the lines the sheet shows, in their order, one per line.
std::function<QStringList()> sheetRows(const platform::db::DataControl& rows, const QString& field)
{
    // The closure captures rows by reference and looks the field up by name on each call, so it
    // lists the rows as they are when the drop-down opens; an unknown field gives an empty list.
    return [&rows, field] {
        QStringList values;
        const int column = rows.fieldIndex(field);
        if (column < 0)
            return values;
        for (int row = 0; row < rows.recordCount(); ++row)
            values.append(rows.valueAt(row, column).toString());
        return values;
    };
}

// The same lines, each with the text of `beside` next to its value.
std::function<QList<platform::grid::ValueLine>()>
sheetLines(const platform::db::DataControl& rows, const QString& field, const QString& beside)
{
    // Both names are resolved on each call, and if either is missing the list is empty rather than
    // half-filled.
    return [&rows, field, beside] {
        QList<platform::grid::ValueLine> lines;
        const int column = rows.fieldIndex(field);
        const int besideColumn = rows.fieldIndex(beside);
        if (column < 0 || besideColumn < 0)
            return lines;
        for (int row = 0; row < rows.recordCount(); ++row)
            lines.append(
                {rows.valueAt(row, column).toString(), rows.valueAt(row, besideColumn).toString()});
        return lines;
    };
}

} // namespace

// Needs documentFields() to hold at least as many names as designs has rows, because each column
// takes the field at its own index.
std::vector<GridColumn> documentColumns(const platform::db::DataControl& rows)
{
    const QStringList& fields = files::documentDatabase::documentFields();
    std::vector<GridColumn> columns;
    for (int index = 0; index < int(std::size(designs)); ++index) {
        const ColumnDesign& design = designs[index];
        // The caption is stored as UTF-8 in the table, so it is converted with fromUtf8 to keep
        // the accented letters.
        GridColumn column(QString::fromUtf8(design.caption), fields.at(index));
        // The table's twips go through platform::twips before they become the column width.
        column.width = platform::twips(design.width);
        column.maxLength = design.limit;
        // A limit of 0 is copied as well and is never treated as memo.
        column.memo = design.limit == memoLimit;
        column.button = design.button;
        switch (design.shown) {
        case Shown::List:
            column.presentation = GridColumn::Presentation::ValueList;
            column.valueItems = valueList(index);
            // Column 17 alone gets a shown-value pair tying the spelling with a space to the one
            // in its list without a space.
            if (index == 17)
                column.shownValues = {ShownValue{"s/ protocolo", "s/protocolo"}};
            break;
        case Shown::Drop:
            column.presentation = GridColumn::Presentation::ValueList;
            // A Drop column gets exactly one source: valueLines when a beside field exists,
            // otherwise valueSource.
            if (const QString beside = besideField(index); beside.isEmpty())
                column.valueSource = sheetRows(rows, dropDownField(index));
            else
                column.valueLines = sheetLines(rows, dropDownField(index), beside);
            break;
        case Shown::Date:
            // Date columns keep their table limit, 19 for most of them and 0 for column 33.
            column.numberFormat = QStringLiteral("Short Date");
            column.holds = GridColumn::Holds::Date;
            break;
        case Shown::Check:
            column.presentation = GridColumn::Presentation::CheckBox;
            break;
        case Shown::Text:
            break;
        }
        columns.push_back(std::move(column));
    }
    return columns;
}

// Does no bounds check, so column must lie from 0 to 41.
int treeSectionWidth(int column)
{
    return designs[column].treeWidth;
}

} // namespace documents
