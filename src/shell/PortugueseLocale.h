#pragma once

#include <QLocale>

namespace shell {

// Makes the program speak Brazilian Portuguese whatever the machine's locale: unless the
// machine's language is already Portuguese, the default locale (QLocale(), by which amounts and
// dates are read and written) becomes pt_BR; and Qt's own translation is installed, so that
// standard dialogs and buttons read "Cancelar", "Sim", "Não". Call once, after the application
// object exists. False when Qt's translation could not be loaded.
bool runInPortuguese(const QLocale& machine = QLocale::system());

} // namespace shell
