#pragma once

#include <QString>

class QLabel;

namespace platform {

// Shows `text` on the label's one line: whole where it fits, else its start and its end around
// "…" (a file's whole path keeps its drive and its name) with the whole text in the label's tip.
void showElided(QLabel& label, const QString& text);

} // namespace platform
