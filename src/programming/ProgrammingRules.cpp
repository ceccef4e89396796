/*
 * Holds the programming sheet's row rules, its row order, the layout arithmetic for its window and
 * its tips. layoutFor derives every placement from the window's size and state. It stacks the
 * notes below the grid and the entry row below the notes, each 65 units lower. It turns any width
 * under leastWidth into none. The tips are keyed 1 to 20: an opening invitation, eighteen numbered
 * hints and a closing notice.
 */
#include "programming/ProgrammingRules.h"

#include "files/ProgrammingFile.h"

namespace programming {

namespace {

// A width below leastWidth gives nothing; exactly leastWidth passes.
std::optional<int> widthOf(int twips)
{
    return twips >= leastWidth ? std::optional<int>(twips) : std::nullopt;
}

} // namespace

sheets::ActivityRowParameters rowParameters()
{
    using namespace sheets;
    // Rows are paired in item-then-kind order, realized first. After an insert the first row
    // becomes current; after a delete, the next row. An update disables four buttons, and an entry
    // reset enables three.
    return {.table = files::programmingFile::itemTable,
            .messageTitle = messageTitle,
            .pairOrder = itemAndKindOrder,
            .realizedFirst = true,
            .afterInsert = CurrentAfterInsert::FirstRow,
            .afterDelete = CurrentAfterDelete::NextRow,
            .disabledByUpdate = {deleteRowButton, deleteItemButton, addTitleButton, addPairButton},
            .enabledAfterUpdate = {},
            .entryDisablesUpdate = false,
            .enabledByEntryReset = {deleteRowButton, deleteItemButton, entryButton},
            .enabledAfterPair = {},
            .enabledAfterTitle = {}};
}

QString byItemAndKind()
{
    // The order clause for the same item-and-kind order that the row rules pair by.
    return platform::db::orderClause(sheets::itemAndKindOrder);
}

ProgrammingLayout layoutFor(const LayoutInput& in)
{
    ProgrammingLayout layout;
    // For a window 12000 wide, the grid is 11650 and the header 11600. When not maximised, the
    // entry is 7950 wide, and the options start 10560 right of the grid's left edge with 1090 left
    // for them.
    const int gridWidth = in.width - 350;
    layout.gridHeight = in.height - 4500;
    layout.gridWidth = widthOf(gridWidth);
    // Hiding the notes widens the day columns: 650 instead of 570 when maximised, 620 instead of
    // 500 otherwise. Tip 14 tells the user to do this.
    layout.dayWidth = in.maximised ? (in.notesShown ? 570 : 650) : (in.notesShown ? 500 : 620);
    layout.headerWidth = widthOf(gridWidth - 50);
    layout.tipsWidth = in.maximised ? 5635 : 4335;
    // The notes start 65 units below the grid's bottom edge.
    const int notesTop = in.gridTop + layout.gridHeight + 65;
    layout.notes = {in.gridLeft, notesTop, widthOf(gridWidth)};
    // The entry row starts 65 units below the notes, which are notesHeight tall.
    const int entryTop = notesTop + notesHeight + 65;
    layout.entry = {in.gridLeft, entryTop, widthOf(gridWidth - (in.maximised ? 4600 : 3700))};
    // The options share the entry row's top. Their width is what the grid width leaves after their
    // left offset, 10 units less when maximised.
    layout.options = {in.gridLeft + (in.maximised ? 10720 : 10560), entryTop,
                      widthOf(gridWidth - (in.maximised ? 10730 : 10560))};
    return layout;
}

const QMap<int, QString>& tips()
{
    // Keys run 1 to 20. Key 1 is the invitation and key 20 the closing notice. Keys 2 to 19 hold
    // hints whose printed number is one less than the key.
    static const QMap<int, QString> texts = {
        {1, QStringLiteral(" Clique repetidas vezes sobre o botão Dicas para exibir aqui as 18 "
                           "principais dicas e regras de operação.")},
        {2, QStringLiteral(" 1. Desmarque a opção de efeitos especiais à direita para melhor "
                           "visualizaçao do texto.")},
        {3, QStringLiteral(" 2. Caso a dica não esteja sendo exibida completa maximize esta "
                           "janela, ou altere a resolução do monitor.")},
        {4, QStringLiteral(" 3. Tur da página: mova o ponteiro do mouse sobre os comandos e leia "
                           "aqui sobre suas funções.")},
        {5, QStringLiteral(" 4. Exporte as planilhas para o Excel clicando no envelope, dentro "
                           "das planilhas, e classifique os dados.")},
        {6, QStringLiteral(" 5. Armazene os arquivos de programação em diretórios diferentes dos "
                           "demais assuntos ou por obra")},
        {7, QStringLiteral(" 6. Abra o arquivo 'Exemplo_programação.mdb' para ver um modelo de "
                           "formatação.")},
        {8, QStringLiteral(" 7. Clique nos cabeçalhos das planilhas para ordenar diferentemente "
                           "os dados.")},
        {9, QStringLiteral(" 8. Leia no Ordavel as dicas para preenchimento e utilização das "
                           "programações de serviço.")},
        {10, QStringLiteral(" 9. Para deletar linha, além do botão Excluir, selecione-a clicando "
                            "no botão à esquerda e tecle Del.")},
        {11, QStringLiteral(" 10. Não tendo valor a lançar digite um ponto (.) ou outro caractere "
                            "não numérico para colorir a célula.")},
        {12, QStringLiteral(" 11. A programação quinzenal poderá ser impressa completa ou apenas "
                            "sua primeira semana.")},
        {13, QStringLiteral(" 12. Marque a opção Trava Títulos para que não sejam aceitos dados "
                            "nas linhas de títulos da planilha.")},
        {14, QStringLiteral(" 13. O que caracteriza um título é ter apenas uma linha, e os "
                            "caracteres '_', '-', 'T' ou 'G' na coluna P/R.")},
        {15, QStringLiteral(" 14. Para aumentar a largura das colunas dos dias oculte, mesmo "
                            "provisoriamente, a coluna observações.")},
        {16, QStringLiteral(" 15. Para inserir atividades clique em Incluir, edite os dados "
                            "sugeridos e lance-os ou como Título ou Serviços.")},
        {17, QStringLiteral(" 16. Após entender o funcionamento, prefira editar diretamente na "
                            "planilha, para agilizar os lançamentos.")},
        {18, QStringLiteral(" 17. Também será possível criar novos lançamentos clicando na última "
                            "linha da planilha.")},
        {19, QStringLiteral(" 18. As edições na planilha ficarão salvas no banco de dados assim "
                            "que se clicar em outra linha qualquer.")},
        {20, QStringLiteral(" Final das dicas. Reiniciando...")},
    };
    return texts;
}

} // namespace programming
