/*
 * Supplies the control sheet's own values for the shared activity-row code. These are the row
 * parameters, with the buttons each step turns off or on; the order clause by item, then kind; the
 * numbered texts of the tips box; and a file-name stem cleaned from the control's title.
 */
#include "measurement_control/ControlRules.h"

#include "files/ControlFile.h"

namespace measurement_control {

sheets::ActivityRowParameters rowParameters()
{
    using namespace sheets;
    // While an update is pending, the delete, title, pair and entry buttons are off, and only
    // entry comes back after it. Starting an entry also disables update; resetting the entry
    // brings back both delete buttons, entry and update. After an insert the last row becomes
    // current, and after a delete the first row does.
    return {.table = files::controlFile::itemTable,
            .messageTitle = messageTitle,
            .pairOrder = itemAndKindOrder,
            .realizedFirst = false,
            .afterInsert = CurrentAfterInsert::LastRow,
            .afterDelete = CurrentAfterDelete::FirstRow,
            .disabledByUpdate = {deleteRowButton, deleteItemButton, addTitleButton, addPairButton,
                                 entryButton},
            .enabledAfterUpdate = {entryButton},
            .entryDisablesUpdate = true,
            .enabledByEntryReset = {deleteRowButton, deleteItemButton, entryButton, updateButton},
            .enabledAfterPair = {entryButton},
            .enabledAfterTitle = {updateButton}};
}

QString byItemAndKind()
{
    // Uses the same itemAndKindOrder as the pair order above, so the order after "Ordenar" matches
    // the order after a pair.
    return platform::db::orderClause(sheets::itemAndKindOrder);
}

const QMap<int, QString>& tips()
{
    // The map is built once, on the first call, and shared by every later caller. Keys run without
    // a gap from 1, the opening text, to 18, the closing text, whose key equals tipsReset.
    static const QMap<int, QString> texts = {
        {1, QStringLiteral(" Clique repetidas vezes sobre o botão Dicas para exibir aqui as 16 "
                           "principais dicas e regras de operação.")},
        {2, QStringLiteral(" 1. Desmarque a opção de efeitos especiais à direita para melhor "
                           "visualizaçao do texto.")},
        {3, QStringLiteral(" 2. Caso a dica não esteja sendo exibida completa maximize esta "
                           "janela, ou altere a resolução do monitor.")},
        {4, QStringLiteral(" 3. Tur da página: mova o ponteiro do mouse sobre os comandos e leia "
                           "aqui sobre suas funções.")},
        {5, QStringLiteral(" 4. Exporte as planilhas para o Excel clicando no envelope, dentro "
                           "das planilhas, e classifique os dados.")},
        {6, QStringLiteral(" 5. Armazene os arquivos de cronogramas em diretórios diferentes dos "
                           "demais assuntos ou por obra")},
        {7, QStringLiteral(" 6. Abra o arquivo 'Controle de medição.mdb' para ver um modelo de "
                           "formatação.")},
        {8, QStringLiteral(" 7. Clique nos cabeçalhos das planilhas para ordenar diferentemente "
                           "os dados.")},
        {9, QStringLiteral(" 8. Leia no Ordavel as dicas para preenchimento e utilização do "
                           "controle de medição.")},
        {10, QStringLiteral(" 9. Não tendo valor a lançar digite um ponto (.) ou outro caractere "
                            "não numérico para colorir a célula.")},
        {11, QStringLiteral(" 10. A opção 2 de impressão utiliza o papel Panorama (ou 2 x A4) "
                            "configurável em algumas impressoras.")},
        {12, QStringLiteral(" 11. Marque a opção Trava Títulos para que não sejam aceitos dados "
                            "nas linhas de títulos da planilha.")},
        {13, QStringLiteral(" 12. O que caracteriza um título é ter apenas uma linha, e os "
                            "caracteres '_', '-', 'T' ou 'G' na coluna P/R.")},
        {14, QStringLiteral(" 13. Para inserir atividades clique em Incluir, edite os dados "
                            "sugeridos e lance-os ou como Título ou Serviços.")},
        {15, QStringLiteral(" 14. Também será possível criar novos lançamentos clicando na última "
                            "linha da planilha.")},
        {16, QStringLiteral(" 15. As edições na planilha ficarão salvas no banco de dados assim "
                            "que se clicar em outra linha qualquer.")},
        {17, QStringLiteral(" 16. Clicando em totalizar será ativado o botão Gráfico que abrirá o "
                            "formulário gerador de gráfico.")},
        {18, QStringLiteral(" Final das dicas. Reiniciando...")},
    };
    return texts;
}

QString fileStemOf(const QString& title)
{
    // Each of these characters, and every control character, becomes one underscore, so this step
    // never changes the length.
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString stem;
    for (const QChar character : title)
        stem += character.category() == QChar::Other_Control || refused.contains(character)
                    ? QChar(u'_')
                    : character;
    // Leading dots and whitespace are skipped, then at most 100 characters from there are kept.
    // Example: "  ..Obra: A/B" becomes "  ..Obra_ A_B" and then "Obra_ A_B".
    qsizetype start = 0;
    while (start < stem.size() && (stem.at(start) == u'.' || stem.at(start).isSpace()))
        ++start;
    stem = stem.mid(start, 100);
    // An empty title, or one of only dots and blanks, leaves nothing, and the initial title is
    // used instead.
    return stem.isEmpty() ? initialTitle : stem;
}

} // namespace measurement_control
