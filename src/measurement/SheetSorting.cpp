/*
 * Sorts the sheet when a column heading is clicked, and holds the texts for the "Dicas" button.
 * "Observações" re-reads med with the fixed order by item, then service. Any other column goes to
 * shell::sortByHeader, which uses the shared sort state box. Either way the grid is refreshed
 * afterwards, so it shows the re-read rows.
 */
#include "measurement/SheetSorting.h"

#include "files/MeasurementFile.h"
#include "platform/database/DataControl.h"
#include "platform/database/Database.h"
#include "platform/grid/DataGrid.h"
#include "shell/HeaderSort.h"

#include <QLineEdit>

namespace measurement {

namespace file = files::measurementFile;

bool sortSheetByHeader(platform::grid::DataGrid& grid, int column, platform::db::DataControl& items,
                       QLineEdit& sortState)
{
    // An unbound file or a column index outside the grid returns true, so the caller reports
    // nothing and the rows stay as they are.
    if (!items.database().isOpen() || column < 0 || column >= grid.columnCount())
        return true;
    // The result is whichever re-read ran; false means the query failed.
    const bool read =
        grid.column(column).caption == QStringLiteral("Observações")
            ? items.setQuery(file::itemTable,
                             QStringLiteral("ORDER BY ") +
                                 platform::db::orderTerm(file::itemFields().at(file::item)) +
                                 QStringLiteral(", ") +
                                 platform::db::orderTerm(file::itemFields().at(file::servicos)))
            : shell::sortByHeader(grid, column, items, sortState, file::itemTable, {});
    // Refreshed even after a failed re-read, so the grid repaints from whatever rows the control
    // now holds.
    grid.refresh();
    return read;
}

const QMap<int, QString>& sheetTips()
{
    // The keys run from 1 to 12, matching the counter's values. The last key equals
    // sheetTipsReset, and its text announces the restart.
    static const QMap<int, QString> tips = {
        {1, QStringLiteral(" Clique repetidas vezes sobre o botão Dicas para exibir aqui as 10 "
                           "principais Dicas e regras de operação.")},
        {2, QStringLiteral(" 1. Desmarque a opção de efeitos especiais à direita para melhor "
                           "visualizar todas Dicas.")},
        {3, QStringLiteral(" 2. Caso a dica não esteja sendo exibida completa maximize esta "
                           "janela, ou altere a resolução do monitor.")},
        {4, QStringLiteral(" 3. Primeiramente defina o tipo de medição que irá adotar. Use para "
                           "isto o Menu Exibir.")},
        {5, QStringLiteral(" 4. Não preencha as colunas em cinza que serão preenchidas "
                           "automaticamente.")},
        {6, QStringLiteral(" 5. Evite caracteres alfabéticos ou sinais especiais nos campos "
                           "nunéricos, como: /. \\, ', :, -, @, #, $, ! etc.")},
        {7, QStringLiteral(" 6. Tur da página: mova o ponteiro do mouse sobre os comandos para se "
                           "inteirar sobre suas funções.")},
        {8, QStringLiteral(" 7. Utilize o formulário Excel para exportar parte da planilha e "
                           "obter novas formatações.")},
        {9, QStringLiteral(" 8. Armazene os arquivos das medições em diretórios diferentes dos "
                           "demais assuntos, por obra")},
        {10, QStringLiteral(" 9. Clique nos cabeçalhos das planilhas para ordenar diferentemente "
                            "os dados.")},
        {11, QStringLiteral(" 10. O Menu 'Salvar &como...(período seguinte)' salva a medição "
                            "preparando os dados para o período seguinte.")},
        {12, QStringLiteral(" Final das dicas. Reiniciando...")},
    };
    return tips;
}

} // namespace measurement
