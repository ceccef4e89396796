/*
 * Builds the contracts window's hint texts, keyed by the counter value that shows each one, with
 * every text framed by three blanks. The order of the list alone decides which value gets which
 * hint.
 */
#include "contracts/ContractTips.h"

namespace contracts {

QMap<int, QString> contractTips()
{
    // A text's position is its key minus one. Adding or removing a text shifts every later key,
    // and the end text would no longer sit at 14, just below contractTipsReset.
    const QStringList texts = {
        QStringLiteral(
            "Clique sucessivas vezes neste botão para exibir as 12 dicas de operação do Vadrel."),
        QStringLiteral("É possivel acrescentar anotações novas nas últimas linhas das planilhas."),
        QStringLiteral("Regra 1: Mantenha o 0 (zero) não havendo valor a lançar."),
        QStringLiteral(
            "Passeie com o ponteiro do mouse sobre cada comando e leia sobre suas funções."),
        QStringLiteral("1. Para excluir linhas inteiras de planilhas clique em outra linha "
                       "qualquer, depois clique em uma de suas células e digite Del."),
        QStringLiteral("2. Para excluir linhas inteiras de planilhas clique em seu botão lateral "
                       "esquerdo para selecionar a linha inteira e depois digite Del."),
        QStringLiteral("Não digite aspas em nenhum campo do banco de dados."),
        QStringLiteral("Não digite caractere que não seja alfabético no início dos nomes de "
                       "empresas, endereços, etc."),
        QStringLiteral("Para proteção dos bancos de dados mantenha pelo menos uma anotação no "
                       "mesmo substituindo-as quando necessário."),
        QStringLiteral("Após as edições clique no botão Atualizar inferior para salvar as "
                       "modificações no banco de dados."),
        QStringLiteral("Clique nos cabeçalhos das colunas para ordenar as planilhas por este "
                       "campo. Alterne entre a ordenação ascendente ou descente."),
        QStringLiteral(
            "Através do Explorer do Windows renomeie seu arquivo mais utilizado (para "
            "contratos.mdb substituindo e existente) para abrir o Vadrel com ele já carregado."),
        QStringLiteral(
            "Para que os Alertas funcionem é necessário que nome de empresas e números de "
            "contratos sejam digitados ou copiados exatamente iguais em todos formulários."),
        QStringLiteral("Final das Dicas. Clique novamente para recomeçar."),
    };
    // Every banner text is framed by three blanks on each side.
    const QString frame = QStringLiteral("   ");
    QMap<int, QString> tips;
    // Keys run from 1 to texts.size(), not from 0, to match the counter. texts[value - 1] maps key
    // 1 to the intro and key 14 to texts[13], the end text. So a counter at 15 finds no entry
    // here.
    for (int value = 1; value <= texts.size(); ++value)
        tips.insert(value, frame + texts[value - 1] + frame);
    return tips;
}

} // namespace contracts
