#pragma once

class QWidget;

namespace shell {

// Shrinks a window away in steps of 220 twips, keeping it centred vertically, then closes it.
void ShrinkAndUnloadForm(QWidget& form);

} // namespace shell
