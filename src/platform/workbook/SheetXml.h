#pragma once

#include "platform/workbook/AppendedRecords.h"
#include "platform/workbook/CellAddress.h"
#include "platform/workbook/CellValue.h"
#include "platform/workbook/ReadLimits.h"
#include "platform/workbook/SharedStrings.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QXmlStreamAttributes>
#include <climits>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

// A worksheet part: its cells read, and its text rewritten with some cells changed and the
// rest left as it was. Internal to the workbook layer.
namespace platform::workbook::sheet {

// Places are offsets into the sheet's text.
struct Cell {
    CellAddress address;
    QVariant value; // empty, text, a number (double) or true/false
    QString style;  // the cell's format, kept when the cell is rewritten
    qsizetype start = 0;
    qsizetype end = 0;
};

struct Row {
    int row = 0;
    QXmlStreamAttributes attributes;
    QXmlStreamNamespaceDeclarations namespaces;
    qsizetype start = 0;
    qsizetype startTagEnd = 0;
    qsizetype endTagStart = 0; // equal to end for an empty element (<row .../>)
    qsizetype end = 0;
    qsizetype firstCell = 0; // its cells in Layout::cells
    qsizetype cellCount = 0;
};

// The rectangle from the sheet's first row and column holding a cell to its last ones.
struct UsedRange {
    int top = INT_MAX;
    int left = INT_MAX;
    int bottom = -1; // -1 while no cell is in it
    int right = -1;

    void include(CellAddress address);
    void include(const AppendedRecords& appended); // the records' cells holding a value
};

// Where the sheet's parts lie in its text, and its cells and rows with their places; a walk's
// outline of it has no cells and no rows, all of them lying before rowsEnd.
struct Layout {
    std::vector<Cell> cells; // in the order of the text
    QList<Row> rows;
    qsizetype dataStart = 0;        // <sheetData>
    qsizetype dataContentStart = 0; // equal to dataEnd for <sheetData/>
    qsizetype dataContentEnd = 0;
    qsizetype dataEnd = 0;
    qsizetype dimensionStart = -1; // <dimension .../>, when the sheet has one
    qsizetype dimensionTagEnd = -1;
    qsizetype dimensionEnd = -1;
    qsizetype rowsEnd = 0; // after the last row in the text, or dataContentStart
    int rowEnd = 0;        // one past the last row's number
    UsedRange used;        // of every cell, an empty one included
};

// The indexes of the workbook's cell formats that show dates: a number in such a cell is read
// as a date (dates::valueOfSerial).
using DateStyleIndexes = std::set<int>;

// Nothing when the text is not a worksheet or is damaged: bad XML, a cell outside the
// sheet, a shared string that isn't there, a number that isn't one.
std::optional<Layout> parse(const QString& xml, const package::SharedStrings& sharedStrings,
                            const DateStyleIndexes& dateStyles = {});

// Called for every cell in the order of the text, an empty one included, with what the cell
// holds instead of a value when it reads as empty for want of one; false stops the walk.
using CellVisit =
    std::function<bool(CellAddress address, const QVariant& value, const CellFault* fault)>;
enum class Walk { Done, Damaged, Stopped, Refused };

// Reads the sheet as the reader delivers it, keeping nothing of it but its outline, when asked
// for: each cell goes to `visit`, each step of the reader is marked on `steps`. Damaged as
// parse() would find it; Refused, with `excess` set, on a cell past maxCellLength. The outline
// knows where its tags end; placeOutline() finds where they start in the text walked, false
// when the text doesn't hold them there.
Walk walk(QXmlStreamReader& xml, const package::SharedStrings& sharedStrings,
          const CellVisit& visit, StepMeter& steps, Excess& excess,
          const DateStyleIndexes& dateStyles = {}, Layout* outline = nullptr);
bool placeOutline(Layout& outline, const QString& text);

// New values by (row, column); values must have passed cellValueProblem().
using Edits = std::map<std::pair<int, int>, QVariant>;

// A rewritten sheet's text as UTF-8, and where its rows lie in it: the text before the rows
// (up to and with <sheetData>'s start tag), the rows, and the text after the last row.
struct RewrittenSheet {
    QByteArray text;
    qsizetype rowsStart = 0;
    qsizetype rowsEnd = 0;
    // The <dimension .../> written over the used range, when the sheet has one before its rows.
    qsizetype dimensionStart = -1;
    qsizetype dimensionEnd = -1;
    UsedRange used;
    int rowEnd = 0; // one past the last row written
    QString prefix; // of the sheet's elements, with its colon, or nothing
};

// The sheet's text with the edited cells and the appended records written as inline values and
// every other row and cell as it was. An edit falling on an appended record's cell wins: it was
// made after the record. Dates go in the cell format `dateStyle` (its index), none when it is
// empty. Given a walk's outline, the edits and records must all go below its rows.
RewrittenSheet rewrite(const QString& xml, const Layout& layout, const Edits& edits,
                       const AppendedRecords& appended, const QString& dateStyle = {});

// The text of records appended below every row of a sheet whose elements take `prefix`, as
// rewrite() writes them there.
QByteArray appendedRows(const QString& prefix, const AppendedRecords& appended,
                        const QString& dateStyle);
// The <dimension .../> over `used`, as rewrite() writes it.
QByteArray dimension(const QString& prefix, const UsedRange& used);

} // namespace platform::workbook::sheet
