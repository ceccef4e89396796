#pragma once

namespace shell {
struct Suite;
}

namespace documents {

class DocumentsHome;

// "Gerenciar" with a register open: the display options written and read again, the sheet shown
// and shaped by them (from its design layout, whatever an earlier run left), the stored style
// applied by the styles dialog loaded hidden when it is built, and the home page hidden.
void manageRegister(shell::Suite& suite, DocumentsHome& home);

} // namespace documents
