#include "platform/workbook/Messages.h"

#include <QDir>
#include <QLocale>

namespace platform::workbook::messages {

namespace {
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}
} // namespace

QString missingFile(const QString& path)
{
    return QStringLiteral("O arquivo \"%1\" não foi encontrado.").arg(shown(path));
}

QString notAWorkbook(const QString& path)
{
    return QStringLiteral("O arquivo \"%1\" não é uma pasta de trabalho .xlsx válida ou está "
                          "danificado.")
        .arg(shown(path));
}

QString missingSheet(const QString& path, const QString& sheet)
{
    return QStringLiteral("A pasta de trabalho \"%1\" não tem a planilha \"%2\".")
        .arg(shown(path), sheet);
}

QString sheetTooLarge(const QString& path, const QString& sheet, int rows, qint64 cells)
{
    // Grouped as the rest of the text reads, whatever the machine's language.
    const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("A planilha \"%2\" da pasta de trabalho \"%1\" é grande demais para ser "
                          "lida: são lidas até %3 linhas e %4 células, contadas da A1 até a "
                          "última preenchida.")
        .arg(shown(path), sheet, locale.toString(rows), locale.toString(cells));
}

QString cannotWrite(const QString& path)
{
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(shown(path));
}

QString cannotRead(const QString& path)
{
    return QStringLiteral("O arquivo \"%1\" não pode ser lido: não há permissão de leitura.")
        .arg(shown(path));
}

QString readOnly(const QString& path)
{
    return QStringLiteral("A pasta de trabalho \"%1\" é somente leitura e não foi alterada.")
        .arg(shown(path));
}

QString openElsewhere()
{
    return QStringLiteral(
        "A pasta de trabalho está aberta em outro programa. Feche-a e tente de novo.");
}

QString missingFolder(const QString& folder)
{
    return QStringLiteral("O diretório \"%1\" não existe.").arg(shown(folder));
}

QString unwritableFolder(const QString& folder)
{
    return QStringLiteral("Não é permitido gravar arquivos no diretório \"%1\".")
        .arg(shown(folder));
}

QString invalidSheetName(const QString& sheet)
{
    return QStringLiteral("\"%1\" não serve como nome de planilha.").arg(sheet);
}

} // namespace platform::workbook::messages
