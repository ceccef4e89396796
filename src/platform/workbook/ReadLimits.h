#pragma once

#include <QtGlobal>

// How much a workbook read may take, all in one place. Real workbooks stay far below every
// limit; a file past one is refused as soon as its reading passes it, so that a few megabytes
// on disk never ask for gigabytes of memory or minutes of work.
namespace platform::workbook {

// A sheet read as a table: its rows, the names row included, and its cells counted from A1
// to the last value, so that a few cells at its far corners never ask for the billions
// between them (a few hundred megabytes).
inline constexpr int maxTableRows = 500'000;
inline constexpr qint64 maxTableCells = 4'000'000;
// The characters of all the table's texts: one long shared string in many cells would
// otherwise be copied into each.
inline constexpr qint64 maxTableTextLength = qint64(32) * 1024 * 1024;
// The characters of one cell, as spreadsheet applications allow.
inline constexpr int maxCellLength = 32'767;
// The workbook's shared strings: their text as UTF-8, and how many they are.
inline constexpr qint64 maxSharedStringBytes = qint64(32) * 1024 * 1024;
inline constexpr qint64 maxSharedStrings = 4'000'000;
// One part unpacked: a sheet or the shared strings read as they unpack, and the small parts
// (workbook, relationships, styles) read whole.
inline constexpr qint64 maxStreamedPartBytes = qint64(256) * 1024 * 1024;
inline constexpr qint64 maxWholePartBytes = qint64(32) * 1024 * 1024;
// Unpacked bytes for each packed byte, once a part's first bytes are out: sheets pack ten to
// fifty times (a few uncommon ones, all alike, some two hundred), a stream of one short
// pattern repeated three hundred to a thousand times.
inline constexpr qint64 maxInflation = 250;
inline constexpr qint64 inflationGrace = qint64(2) * 1024 * 1024;
// What the XML reader may take in for one step (a tag, a text): it keeps a whole token before
// it hands it on, so a single giant one is refused before it fills the memory.
inline constexpr qint64 maxReaderStepBytes = qint64(1) * 1024 * 1024;

// Which limit a read went past.
enum class Excess {
    None,
    TableSize,     // maxTableRows, maxTableCells
    TableText,     // maxTableTextLength
    CellLength,    // maxCellLength
    SharedStrings, // maxSharedStringBytes, maxSharedStrings
    PartSize,      // maxStreamedPartBytes
    Inflation,     // maxInflation
    ReaderStep,    // maxReaderStepBytes
};

// The bytes an XML reader took in since its last step; the reading code marks each step.
class StepMeter {
  public:
    void step() { pulled = 0; }
    // False once the step went past its bound.
    bool pull(qint64 bytes)
    {
        pulled += bytes;
        return pulled <= maxReaderStepBytes;
    }

  private:
    qint64 pulled = 0;
};

} // namespace platform::workbook
