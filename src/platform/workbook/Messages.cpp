#include "platform/workbook/Messages.h"

#include <QDir>
#include <QLocale>

namespace platform::workbook::messages {

namespace {
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The limit in the user's words, its figures grouped as the rest of the text reads whatever
// the machine's language.
QString limitPassed(Excess excess)
{
    const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    const auto megabytes = [&locale](qint64 bytes) {
        return locale.toString(bytes / (1024 * 1024)) + QStringLiteral(" MB");
    };
    switch (excess) {
    case Excess::None:
    case Excess::TableSize:
        break;
    case Excess::TableText:
        return QStringLiteral("os textos das células somam mais de %1 caracteres.")
            .arg(locale.toString(maxTableTextLength));
    case Excess::CellLength:
        return QStringLiteral("uma célula tem mais de %1 caracteres, o máximo de uma célula.")
            .arg(locale.toString(maxCellLength));
    case Excess::SharedStrings:
        return QStringLiteral("os textos compartilhados da pasta de trabalho passam de %1 ou de "
                              "%2 textos.")
            .arg(megabytes(maxSharedStringBytes), locale.toString(maxSharedStrings));
    case Excess::PartSize:
        return QStringLiteral("o seu conteúdo descompactado passa de %1.")
            .arg(megabytes(maxStreamedPartBytes));
    case Excess::Inflation:
        return QStringLiteral("o seu conteúdo descompactado passa de %1 vezes o tamanho "
                              "compactado.")
            .arg(locale.toString(maxInflation));
    case Excess::ReaderStep:
        return QStringLiteral(
                   "um elemento do seu conteúdo, como o texto de uma célula, passa de %1.")
            .arg(megabytes(maxReaderStepBytes));
    }
    return QStringLiteral("são lidas até %1 linhas e %2 células, contadas da A1 até a última "
                          "preenchida.")
        .arg(locale.toString(maxTableRows), locale.toString(maxTableCells));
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

QString sheetTooLarge(const QString& path, const QString& sheet, Excess excess)
{
    return QStringLiteral("A planilha \"%2\" da pasta de trabalho \"%1\" é grande demais para ser "
                          "lida: %3")
        .arg(shown(path), sheet, limitPassed(excess));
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

QString folderNotFile(const QString& path)
{
    return QStringLiteral("\"%1\" é uma pasta, não um arquivo.").arg(shown(path));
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
