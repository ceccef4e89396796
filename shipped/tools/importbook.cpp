// Writes the workbook the document tools import from and export to: the sheets "Importa" and
// "Exporta" with the eleven transferred field names in row 1, and a sheet of instructions.
#include "document_tools/TransferColumns.h"
#include "platform/workbook/NewWorkbook.h"

#include <QCoreApplication>
#include <QTextStream>

// The tool takes exactly one argument, the workbook's path. arguments() counts the program's own
// name, so a valid call has a size of 2. Any other count prints the usage and returns 2, which
// keeps it apart from the 1 of a failed save.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: importbook <workbook.xlsx>\n";
        return 2;
    }
    // The same field list heads both transfer sheets in list order. Each name goes in the cell at
    // {0, column}, the sheets' first row.
    const QStringList& fields = document_tools::workbookTransferFields();
    platform::workbook::NewWorkbook book;
    for (const QString& name : {QStringLiteral("Importa"), QStringLiteral("Exporta")}) {
        const int sheet = book.addSheet(name);
        for (int column = 0; column < fields.size(); ++column)
            book.setCell(sheet, {0, column}, fields[column]);
    }
    // The instructions sheet is added third, after "Importa" and "Exporta". Each text line gets
    // its own row in column 0, in the order of the list below.
    const int notes = book.addSheet(QStringLiteral("Instruções"));
    const QStringList lines = {
        QStringLiteral("Como importar anotações para um banco de dados Morvik"),
        QStringLiteral("1. Lance uma anotação por linha na planilha \"Importa\", abaixo dos nomes "
                       "das colunas, sem mudar esses nomes."),
        QStringLiteral("2. As colunas podem estar em qualquer ordem; outras colunas podem ficar ao "
                       "lado delas e não são importadas."),
        QStringLiteral("3. A coluna datadoc recebe uma data (célula de data ou texto dd/mm/aaaa); "
                       "numcopias recebe um número."),
        QStringLiteral("4. Para importar de outro arquivo, copie as colunas dele para a planilha "
                       "\"Importa\" com os mesmos nomes."),
        QStringLiteral("5. Salve e feche esta pasta, carregue-a na planilha superior do Importar "
                       "dados do Excel e arraste cada linha para o banco de dados abaixo."),
        QStringLiteral("A planilha \"Exporta\" recebe as anotações exportadas de um banco de "
                       "dados Morvik."),
    };
    for (int row = 0; row < lines.size(); ++row)
        book.setCell(notes, {row, 0}, lines[row]);
    QString error;
    // On failure, save() gives its reason through error. The reason is printed, and the exit code
    // 1 marks a write failure as opposed to bad usage.
    if (!book.save(arguments[1], &error)) {
        QTextStream(stderr) << error << '\n';
        return 1;
    }
    return 0;
}
