// The four copies of measurement rows between the sheet and the file. A copy only appends,
// and it appends all its rows or none: the sheet's rows in one save of the workbook, the
// file's in one transaction.
#include "measurement_exchange/ExchangeColumns.h"
#include "measurement_exchange/MeasurementExchangeWindow.h"
#include "measurement_exchange/TransferRules.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/MousePointer.h"
#include "platform/workbook/SheetSource.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include <optional>

namespace measurement_exchange {

namespace {

using platform::db::DataControl;

const QString tryAgain =
    QStringLiteral("Crie uma nova ou carregue uma existente e tente novamente.");
const QString invalidAdvice =
    QStringLiteral("Certifique-se que você escolheu corretamente sua versão e digitou o nome da "
                   "planilha a ser carregada nas caixas de texto e tente novamente.");
const QString incompleteRow =
    QStringLiteral("O conjunto selecionado está incompleto.\r\nTente novamente.");
const QString noSheetRow = QStringLiteral(
    "Não foi selecionado nenhuma anotação nesta operação.\r\nA transferência não foi feita.");
const QString textTooLongMessage =
    QStringLiteral("O Tamanho do título desta anotação supera os 250 caracteres permitidos.\r\n"
                   "Sua cópia não será feita.");

void say(const QString& text)
{
    platform::showMessage(text);
}

void sayInvalidForAllRows()
{
    say(QStringLiteral(" O arquivo é inválido.\r\n") + invalidAdvice);
}

void sayInvalidForOneRow()
{
    say(QStringLiteral("O arquivo é inválido. ") + invalidAdvice);
}

// Every paired field of one file row, in the window's column order.
QVariantList fileValues(const DataControl& rows, int row)
{
    QVariantList values;
    for (const QString& field : columns::fileFields())
        values.append(rows.valueAt(row, rows.fieldIndex(field)));
    return values;
}

} // namespace

bool MeasurementExchangeWindow::confirmed(const QString& question) const
{
    return platform::showMessage(question, QStringLiteral("  Vadrel-Medic"),
                                 platform::PromptIcon::Question, platform::PromptButtons::OkCancel,
                                 platform::keepsDataOnEnter) == platform::PromptAnswer::Ok;
}

// The progress of `done` rows of `total` is shown at each whole percent, when 50 ms have gone by
// since it was last shown, and at the last row: shown for every row, a copy of thousands of rows
// spent more time on its progress than on its rows.
bool MeasurementExchangeWindow::progressDue(int done, int total)
{
    const bool due = done == total ||
                     done * qint64(100) / total != (done - 1) * qint64(100) / total ||
                     !sinceShown.isValid() || sinceShown.elapsed() >= 50;
    if (due)
        sinceShown.start();
    return due;
}

// Every step shown is told to whoever follows the copy; the label is painted a few times a second,
// and always when asked to, so a long copy keeps the progress moving without spending its time
// on painting.
void MeasurementExchangeWindow::showProgress(const QString& text, bool force)
{
    progressLabel->setText(text);
    emit progressShown(text);
    if (!force && sincePainted.isValid() && sincePainted.elapsed() < 50)
        return;
    progressLabel->repaint();
    if (progressBar->isVisible())
        progressBar->repaint();
    sincePainted.start();
}

QVariantList MeasurementExchangeWindow::currentFileValues() const
{
    const DataControl& rows = *fileData->control();
    return rows.position() >= 0 ? fileValues(rows, rows.position()) : QVariantList();
}

QList<int> MeasurementExchangeWindow::sheetPositions() const
{
    QList<int> positions;
    for (const QString& name : columns::namedSheetColumns())
        positions.append(sheet->fieldIndex(name));
    return positions;
}

QVariantList MeasurementExchangeWindow::sheetValues(int row, const QList<int>& positions) const
{
    QVariantList values;
    values.reserve(positions.size());
    for (const int field : positions)
        values.append(sheet->valueAt(row, field));
    return values;
}

// " <<<     ": all rows of the file appended to the sheet.
void MeasurementExchangeWindow::copyFileIntoSheet()
{
    if (!fileBound()) {
        say(QStringLiteral("É necessário ter uma medição carregada para iniciar esta "
                           "operação.\r\n") +
            tryAgain);
        return;
    }
    if (!loadExchangeSheet(nullptr)) {
        sayInvalidForAllRows();
        return;
    }
    if (!confirmed(QStringLiteral("    Exportando dados para o Excel.\r\nContinuar?")))
        return;
    bool copied = false;
    QString why;
    {
        const platform::BusyPointer busy;
        progressBar->setValue(0);
        progressBar->show();
        const DataControl& rows = *fileData->control();
        const int count = rows.recordCount();
        QList<QVariantList> records;
        records.reserve(count);
        for (int row = 0; row < count; ++row) {
            records.append(sheetRecordOf(fileValues(rows, row)));
            if (!progressDue(row + 1, count))
                continue;
            const int percent = int((row + 1) * qint64(100) / count);
            progressBar->setValue(percent);
            showProgress(QString::number(percent) + QLatin1Char('%'), row + 1 == count);
        }
        copied = sheet->appendRecords(columns::namedSheetColumns(), records, &why);
        sheetGrid->refresh();
    }
    // The sheet was read just now: what failed is the writing, and its reason is told.
    say(copied ? QStringLiteral("Anotações transferidas para o arquivo ") + workbookPath->text()
               : why);
    progressBar->hide();
    platform::setDefaultPointer();
}

// "     >>> ": all rows of the sheet appended to the file.
void MeasurementExchangeWindow::copySheetIntoFile()
{
    DataControl& rows = *fileData->control();
    if (!fileBound()) {
        say(QStringLiteral("É necessário ter uma medição carregado para iniciar esta "
                           "operação.\r\n") +
            tryAgain);
        return;
    }
    if (rows.recordCount() == 0) {
        say(QStringLiteral("O banco de dados que irá receber os dados precisa ter ao menos uma "
                           "anotação.\r\nCrie uma anotação no mesmo e tente novamente. Depois "
                           "exclua a anotação criada."));
        return;
    }
    if (!sheet->isOpen()) {
        sayInvalidForAllRows();
        return;
    }
    if (!confirmed(QStringLiteral("    Copiando todas as anotações da Planilha para o Medição "
                                  "à direita")))
        return;
    bool copied = false;
    {
        const platform::BusyPointer busy;
        // The row the user is typing in the sheet goes with the others.
        sheet->writeRecord();
        const int count = sheet->recordCount();
        const QList<int> positions = sheetPositions();
        const FileRowMaker fileRows(Transfer::AllSheetRows);
        QList<QVariantList> copies;
        copies.reserve(count);
        for (int row = 0; row < count; ++row) {
            if (progressDue(row + 1, count))
                showProgress(QString::number(count - row - 1), row + 1 == count);
            const QVariantList values = sheetValues(row, positions);
            if (textTooLong(values))
                say(textTooLongMessage);
            else if (!isEmptyValue(values[columns::servicos]))
                copies.append(fileRows.valuesOf(values));
        }
        copied = rows.appendRows(fileRows.fields(), copies);
        fileGrid->refresh();
    }
    if (copied)
        say(QStringLiteral("Anotações transferidas.\r\nLembre-se de ir ao formulário principal "
                           "para reclassificá-las."));
    else
        say(QStringLiteral("As anotações não foram transferidas.\r\n") + rows.lastError());
    progressLabel->clear();
}

// "<": the current row of the file appended to the sheet, written at once.
void MeasurementExchangeWindow::copyFileRowIntoSheet()
{
    if (!fileBound()) {
        say(QStringLiteral("É necessário ter uma medição carregada para iniciar esta "
                           "operação.\r\nCrie uma novo ou carregue uma existente e tente "
                           "novamente."));
        return;
    }
    if (!loadExchangeSheet(nullptr)) {
        sayInvalidForOneRow();
        return;
    }
    if (!confirmed(QStringLiteral("    Exportando a anotação selecionada para a planilha do "
                                  "Excel. Continuar?")))
        return;
    const QVariantList values = currentFileValues();
    if (values.isEmpty()) {
        say(noSheetRow);
        return;
    }
    bool copied = false;
    QString why;
    {
        const platform::BusyPointer busy;
        copied = sheet->appendRecords(columns::namedSheetColumns(), {sheetRecordOf(values)}, &why);
        sheetGrid->refresh();
    }
    if (!copied)
        say(why);
}

// ">": the current row of the sheet appended to the file.
void MeasurementExchangeWindow::copySheetRowIntoFile()
{
    DataControl& rows = *fileData->control();
    if (!rows.database().isOpen()) {
        say(QStringLiteral("É necessário carregar uma medição na planilha à direita para efetuar "
                           "esta operação."));
        return;
    }
    if (!sheet->isOpen()) {
        sayInvalidForOneRow();
        return;
    }
    if (sheet->recordCount() == 0 || sheet->currentRecord() < 0) {
        say(noSheetRow);
        return;
    }
    if (!confirmed(QStringLiteral("    Copiando a anotação selecionada da Planilha para a "
                                  "Medição à direita")))
        return;
    // The row as the grid shows it, the cell being typed in included.
    sheet->writeRecord();
    const QVariantList values = sheetValues(sheet->currentRecord(), sheetPositions());
    if (isEmptyValue(values[columns::servicos])) {
        say(incompleteRow);
        return;
    }
    if (textTooLong(values)) {
        say(textTooLongMessage);
        return;
    }
    bool copied = false;
    {
        const platform::BusyPointer busy;
        if (rows.recordCount() == 0)
            addFirstRow();
        copied = rows.appendRows({fileRowOf(Transfer::CurrentSheetRow, values)}) && rows.moveLast();
        fileGrid->refresh();
    }
    if (copied)
        say(QStringLiteral("Anotação transferida.\r\nLembre-se de ir ao formulário principal para "
                           "melhor reclassificá-lo."));
    else
        say(incompleteRow);
}

} // namespace measurement_exchange
