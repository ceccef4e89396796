#pragma once

#include <QString>

namespace platform::db {
class DataControl;
}

class QImage;

namespace shell {

enum class LogoReplacement { Replaced, NotReplaced, WriteRefused };

// Replaces the logo a data file keeps: asks " Substituindo o logotipo atual no Banco de Dados.
// Continuar? " under `title` (Cancel is the default), lets the user pick a picture and writes it,
// as PNG, into `field` of the control's current row. A picture too large to decode or a file
// that is no picture is said in a box. A refused write leaves the row with its old logo and is
// the caller's to report. The picture written is put in `written`.
LogoReplacement replaceLogo(platform::db::DataControl& control, const QString& field,
                            const QString& title, QImage* written = nullptr);

} // namespace shell
