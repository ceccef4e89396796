#pragma once

#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <optional>

namespace platform::report {

// Report templates (the ".rpt" files): a small declarative text format of our own.
//
// One statement per line. A line that starts with a blank or a tab continues the statement
// above it (joined by one blank), so long texts and queries run over several lines. A line
// whose first character is "#" is a comment. Words are separated by blanks; a text is written
// between double quotes, with \" for a quote and \\ for a backslash. Keywords are English,
// texts are the reader's. Sizes are in millimetres, font sizes in points.
//
// Page
//   title "<name>"                      the report's name: PDF title, {title}
//   paper A4|A3|Oficio|Letter [portrait|landscape]
//                                       Oficio is 216 x 330 mm; default A4 portrait
//   margins <left> <top> <right> <bottom>   default 15 on every side
//   font "<family>" <points>            default the application's family, 9 points
//
// Data. Each query is one SELECT run on the data file, which the engine opens read-only.
// A ":name" in it is a value the caller gives, always bound, never spliced into the text.
//   record <name> <SELECT ...>          a one-row query (the firm, a file's header); its
//                                       fields are {name.field}, empty when it has no row
//   detail <SELECT ...>                 a list: one table row per result row
//   document <SELECT ...>               a text: the body once per result row, each starting
//                                       on a new page; its fields are {field}
// A template has exactly one of detail and document.
//
// Bands. A band keyword starts a band; the band statements after it belong to it.
//   header      the top of every page        footer    the bottom of every page
//   body        the text of a document       summary   after the table of a list
// Band statements
//   line <segment>...     one line of text; a segment is [left|center|right] [bold]
//                         [italic] [size <points>] "<text>", and all of a line's segments
//                         share the line ("Emitido em {today}" left, "Página {page}" right)
//   paragraph [left|center|right|justify] [bold] [italic] [size <points>] "<text>"
//                         wrapped to the width; a long one continues on the next page
//   space <mm>            blank space
//   rule                  a line across the width
//   picture <record>.<field> [left|right] <width> <height>
//                         header only: a picture field (PNG or JPEG) drawn in that box at
//                         the band's corner, its proportions kept; the lines go beside it
//
// The table of a list, its headings repeated at its top on every page
//   column <field> "<heading>" <weight> [<format>] [total] [wrap] [when <record>.<field>]
//       weight: the column's share of the width. format: text (the default), money
//       ("R$ 1.500,00"), price (money with the decimals it holds beyond two, up to the four a
//       money field keeps: "R$ 0,333"), date ("05/03/2024"; the empty date the data files keep,
//       01/01/1900, prints empty), percent (0,125 as "12,50%"), number (a quantity, with the
//       decimals it holds: "1.500", "0,125"), whole ("1.500"). total: the column's sum on the
//       totals rows under the table, exact for money. wrap: a long text runs over more lines
//       instead of being cut. when: the column is printed only when that field of the record
//       is yes (neither empty nor 0).
//       A heading wraps at its blanks. A column that does not wrap is widened to show its
//       values and total whole, and every column to show its heading's longest word; the
//       columns that wrap give way. Only a table too wide for the paper even so cuts texts.
//   totals "<label>" [<field> "<value>"]
//                         a totals row with its label (default one row, "Total"); with a field
//                         and a value it sums only the rows whose field holds that text, and
//                         each statement adds a row ("Total previsto" pr "P")
//   empty "<text>"        shown in place of the rows when the query gives none
//   titlerow <test field> <text field>
//                         a row whose test field is yes (neither empty nor 0) is a title:
//                         drawn as a band across the table, its text field in bold on grey,
//                         without cells; a title that ends a page goes to the next one
//
// Placeholders in any text: {field} of the document's row and {record.field}, each with an
// optional format after a colon ({valor:money}, {data:date}); {page}, {pages}, {title},
// {today} ("05/03/2024"), {today:long} ("5 de março de 2024"); in a list's bands {count}
// (its rows) and {total.<field>} (a total column's sum over every row, in the column's format).
// "{{" and "}}" write "{" and "}". "{[" ... "]}" is an optional part: it is left out, with the
// punctuation it holds, when any placeholder in it is empty ("{empresa}{[, CNPJ {cnpj}]}").

enum class Align { Left, Center, Right, Justify };
enum class Format { Text, Money, Price, Date, Percent, Number, Whole };

struct TextStyle {
    Align align = Align::Left;
    bool bold = false;
    bool italic = false;
    double points = 0; // 0: the template's font size
};

struct Segment {
    TextStyle style;
    QString text;
};

struct BandItem {
    enum class Kind { Line, Paragraph, Space, Rule };
    Kind kind = Kind::Line;
    QList<Segment> segments; // a line's segments; a paragraph's one
    double millimetres = 0;  // of a space
};

struct Picture {
    QString record;
    QString field;
    Align side = Align::Left;
    double width = 0;
    double height = 0;
};

struct Band {
    QList<BandItem> items;
    std::optional<Picture> picture;
};

// A field of a record: {record.field}.
struct RecordField {
    QString record;
    QString field;
};

struct Column {
    QString field;
    QString heading;
    double weight = 1;
    Format format = Format::Text;
    bool total = false;
    bool wrap = false;
    std::optional<RecordField> shownWhen;
};

// A totals row: the sums of the total columns over the rows whose `field` holds `value`, or
// over every row when no field is given.
struct TotalsRow {
    QString label;
    QString field;
    QString value;
};

// The rows of a list that are drawn as title bands.
struct TitleRows {
    QString testField;
    QString textField;
};

struct Query {
    QString name; // of a record
    QString sql;
    int line = 0; // where the template states it
};

struct ReportTemplate {
    QString title;
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{15, 15, 15, 15};
    QString fontFamily; // empty: the application's
    double fontPoints = 9;

    QList<Query> records;
    std::optional<Query> detail;
    std::optional<Query> document;

    Band header;
    Band footer;
    Band body;
    Band summary;

    QList<Column> columns;
    QList<TotalsRow> totalsRows{{QStringLiteral("Total"), {}, {}}};
    QString emptyText = QStringLiteral("Nenhum registro.");
    std::optional<TitleRows> titleRows;
};

struct TemplateError {
    int line = 0;
    QString text; // a Portuguese phrase to follow "linha N: "
};

// The template in the text, or nothing with the first error.
std::optional<ReportTemplate> parseTemplate(const QString& text, TemplateError* error);

// The Ofício paper, 216 x 330 mm.
QPageSize oficioPageSize();

} // namespace platform::report
