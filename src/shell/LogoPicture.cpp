/*
 * Replaces the logo stored in a record's field with a picture the user picks. replaceLogo asks for
 * confirmation, asks for a file and decodes it under an allocation limit. It then stores the
 * picture as PNG in the control's current record and writes the record back, restoring the old
 * value if the write is refused. The caller can receive the decoded picture.
 */
#include "shell/LogoPicture.h"

#include "platform/database/DataControl.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/MousePointer.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace shell {

namespace {

// A logo is a picture a header shows a few centimetres wide: anything needing more memory than
// this to decode is refused rather than stored in every file.
constexpr int logoAllocationLimitMegabytes = 64;

QByteArray pngBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into bytes, which is returned after the PNG encoding fills it.
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace

LogoReplacement replaceLogo(platform::db::DataControl& control, const QString& field,
                            const QString& title, QImage* written)
{
    const auto answer = platform::showMessage(
        QStringLiteral(" Substituindo o logotipo atual no Banco de Dados. Continuar? "), title,
        platform::PromptIcon::Question, platform::PromptButtons::OkCancel,
        platform::keepsDataOnEnter);
    if (answer != platform::PromptAnswer::Ok)
        return LogoReplacement::NotReplaced;
    // The busy pointer lasts until the function returns, so it covers the file dialog, the
    // decoding and the write.
    const platform::BusyPointer busy;
    const QString path =
        platform::prompt().openFileName({QStringLiteral(" Carregar arquivo de imagem"),
                                         QStringLiteral("Arquivos de imagem *.* (*)"),
                                         {},
                                         {}});
    if (path.isEmpty())
        return LogoReplacement::NotReplaced;
    // The limit belongs to QImageReader as a whole, so it stays in force for later reads elsewhere
    // after this returns.
    QImageReader::setAllocationLimit(logoAllocationLimitMegabytes);
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        // A picture that fails to decode, or needs more memory than the limit, reaches the user as
        // the reader's own error text.
        platform::showMessage(reader.errorString(), {}, platform::PromptIcon::Exclamation);
        return LogoReplacement::NotReplaced;
    }
    // The stored value is kept so the field can be put back if the write fails.
    const QVariant storedLogo = control.value(field);
    control.setValue(field, pngBytes(picture));
    if (!control.update()) {
        // Putting the old value back leaves the record holding the previous logo instead of the
        // unsaved new one.
        control.setValue(field, storedLogo);
        return LogoReplacement::WriteRefused;
    }
    // The picture is handed out only after a successful write.
    if (written)
        *written = picture;
    return LogoReplacement::Replaced;
}

} // namespace shell
