#pragma once

#include "shell/FileSession.h"

namespace documents {

// The documents register as the home page's session knows it: new files proposed in the
// program folder's "\Morvik\" as "Morvik1.mdb" up to "Morvik20.mdb", copied from the template,
// template-like names refused on open, every file checked for its four tables and its one
// option and style rows.
shell::FileKind documentFileKind();

} // namespace documents
