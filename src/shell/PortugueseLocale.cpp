#include "shell/PortugueseLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace shell {

bool runInPortuguese(const QLocale& machine)
{
    const QLocale brazilian(QLocale::Portuguese, QLocale::Brazil);
    if (machine.language() != QLocale::Portuguese)
        QLocale::setDefault(brazilian);
    auto* translation = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString name = QStringLiteral("qtbase");
    const QString separator = QStringLiteral("_");
    // Qt ships its own texts in Brazilian Portuguese only: a machine in Portugal takes those.
    if (!translation->load(QLocale(), name, separator, folder) &&
        !translation->load(brazilian, name, separator, folder)) {
        delete translation;
        return false;
    }
    QCoreApplication::installTranslator(translation);
    return true;
}

} // namespace shell
