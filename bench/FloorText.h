#pragma once

struct sqlite3;

namespace bench {

// The text work the windows ask of the engine, written here rather than taken from the data
// layer, so that a floor costs what the work costs and never what the layer's code costs: on
// the connection, LIKE folds the case of every letter ("ção" finds "ÇÃO") with the engine's
// wildcards and ESCAPE; the collation FOLDED orders texts with case and accents ignored first,
// then unaccented before accented, then lower case before upper case; SHORTDATE(value) gives a
// stored date ("2021-03-09") as the user reads it ("09/03/2021"), NULL for anything else.
// False when the engine refuses one of them.
bool installFoldingText(sqlite3* connection);

// The collation's name, for ORDER BY ... COLLATE FOLDED.
inline constexpr char foldedCollation[] = "FOLDED";

} // namespace bench
