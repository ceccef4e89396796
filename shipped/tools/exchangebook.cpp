// Writes the exchange workbook: seven sheets Kvt1 to Kvt7, each with the names row of the
// measurement columns and an empty 23rd cell that gives the sheet its unnamed column.
#include "measurement_exchange/ExchangeColumns.h"
#include "platform/workbook/NewWorkbook.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: exchangebook <workbook.xlsx>\n";
        return 2;
    }
    const QStringList names = measurement_exchange::columns::namedSheetColumns();
    platform::workbook::NewWorkbook book;
    for (int number = 1; number <= 7; ++number) {
        const int sheet = book.addSheet(QStringLiteral("Kvt%1").arg(number));
        for (int column = 0; column < names.size(); ++column)
            book.setCell(sheet, {0, column}, names[column]);
        book.setCell(sheet, {0, int(names.size())}, QVariant());
    }
    QString error;
    if (!book.save(arguments[1], &error)) {
        QTextStream(stderr) << error << '\n';
        return 1;
    }
    return 0;
}
