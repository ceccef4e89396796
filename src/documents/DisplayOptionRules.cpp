/*
 * Holds the fixed tables behind the display options: the 42 column boxes, the five column groups
 * that split them into ranges with an optional spare column, and the two choice lists. Each table
 * is built once as a function-local static and returned by reference. placedColumns and
 * groupBottom work out a group's box order and extent from its range and spare column, using the
 * pitch constants of the header. groupFlag computes a group's tri-state flag from its members'
 * states. Nothing here holds state beyond those statics, so the functions can be called in any
 * order.
 */
#include "documents/DisplayOptionRules.h"

#include <algorithm>

namespace documents {

const QList<ColumnOption>& columnOptions()
{
    // The position in this list equals the column field, so columnOptions().at(column) finds a
    // column's box. The box names do not follow that order: Check30(1) comes before Check30(0),
    // and Check3(0) is column 10.
    static const QList<ColumnOption> options = {
        {"Check2", "Setor", 0},
        {"Check30(1)", "Grupo", 1},
        {"Check30(0)", "Nosso Número", 2},
        {"Check3(2)", "Número", 3},
        {"Check3(3)", "Título do Doc / Proj", 4},
        {"Check3(4)", "Revisão nº", 5},
        {"Check3(5)", "Data do Documento", 6},
        {"Check3(6)", "Data Neces.", 7},
        {"Check3(7)", "Folhas / Volumes", 8},
        {"Check3(8)", "Outros", 9},
        {"Check3(0)", "Local ou Caminho", 10},
        {"Check3(9)", "Assunto / Descrição", 11},
        {"Check3(10)", "Responsável", 12},
        {"Check3(11)", "Formato", 13},
        {"Check3(12)", "Mídia / Meio", 14},
        {"Check3(13)", "vaga (personalizar...)", 15},
        {"Check3(14)", "Emitido por...", 16},
        {"Check4(0)", "Guia", 17},
        {"Check4(1)", "Nº Cópias", 18},
        {"Check4(2)", "Data Recebim", 19},
        {"Check4(3)", "Data Neces.", 20},
        {"Check4(4)", "Prioridade", 21},
        {"Check4(5)", "A receber", 22},
        {"Check4(6)", "vaga (personalizar...)", 23},
        {"Check4(7)", "Anotações diversas", 24},
        {"Check5(0)", "Guia", 25},
        {"Check5(1)", "Nº Cópias", 26},
        {"Check5(2)", "Data Envio", 27},
        {"Check5(3)", "Destinatários", 28},
        {"Check5(4)", "vaga (personalizar...)", 29},
        {"Check5(5)", "Anotações diversas", 30},
        {"Check6(0)", "Nº Provisório", 31},
        {"Check6(1)", "Previsão Entrega", 32},
        {"Check6(2)", "Data Neces.", 33},
        {"Check6(3)", "Folga", 34},
        {"Check6(4)", "Situação Atual", 35},
        {"Check6(5)", "Prioridade", 36},
        {"Check6(6)", "Dependência...", 37},
        {"Check6(7)", "Libera...", 38},
        {"Check6(8)", "Responsável", 39},
        {"Check6(9)", "vaga (personalizar...)", 40},
        {"Check6(10)", "Observações", 41},
    };
    return options;
}

const QList<OptionGroup>& optionGroups()
{
    // The ranges 0–2, 3–16, 17–24, 25–30 and 31–41 touch without overlapping and cover all 42
    // columns. Each spare column lies inside its own range. The tree group has no spare, given as
    // -1 with an empty caption box. left and top are twips in the frame and mark the group's first
    // box.
    static const QList<OptionGroup> groups = {
        {"Árvore", 0, 2, "Check1", "Image2", -1, "", 600, 3720},
        {"Documento", 3, 16, "Check7", "Image3", 15, "Text3", 2880, 1800},
        {"Recebimentos", 17, 24, "Check8", "Image4", 23, "Text4", 5280, 1800},
        {"Remessas", 25, 30, "Check9", "Image5", 29, "Text5", 5280, 4680},
        {"Desenvolvimento", 31, 41, "Check10", "Image6", 40, "Text6", 7920, 1800},
    };
    return groups;
}

// Worked example for Documento (3 to 16, spare 15): the loop gives 3 to 14 and then 16, and 15 is
// appended last, fourteen columns in all. With a spare of -1 no column is skipped, so the range
// stays in plain order.
QList<int> placedColumns(const OptionGroup& group)
{
    QList<int> columns;
    for (int column = group.firstColumn; column <= group.lastColumn; ++column) {
        if (column != group.spareColumn)
            columns.append(column);
    }
    // The loop above skipped the spare, so adding it here places it exactly once, at the end.
    if (group.spareColumn >= 0)
        columns.append(group.spareColumn);
    return columns;
}

int groupBottom(const OptionGroup& group)
{
    // Documento: 1800 + 14 × 240 = 5160, plus 315 for its caption box gives 5475. Árvore: 3720 + 3
    // × 240 = 4440, with no caption box added.
    const int boxes = group.top + int(placedColumns(group).size()) * optionRowPitch;
    return group.spareColumn >= 0 ? boxes + optionTextBoxHeight : boxes;
}

Qt::CheckState groupFlag(const QList<Qt::CheckState>& members, Qt::CheckState flag)
{
    // std::all_of is true for an empty list, so a group with no members also gives Unchecked.
    if (std::all_of(members.begin(), members.end(),
                    [](Qt::CheckState state) { return state == Qt::Unchecked; }))
        return Qt::Unchecked;
    // Any checked member makes the flag grey, never fully Checked. The old flag is returned only
    // when the members mix Unchecked with PartiallyChecked and none is Checked.
    if (members.contains(Qt::Checked))
        return Qt::PartiallyChecked;
    return flag;
}

const QStringList& headerChoices()
{
    // The custom choice closes the list. fillOnce compares this list's size with the combo's
    // count, so adding or removing an entry changes whether a refill happens.
    static const QStringList choices = {"Toda Empresa",
                                        "Diretoria",
                                        "Setor de Construção",
                                        "Setor de Orçamentos",
                                        "Setor de Planejamentos",
                                        "Setor de Produção",
                                        "Setor de Projetos",
                                        "Setor de Qualidade",
                                        "Setor de Segurança",
                                        "Setor de Realizações",
                                        "Setor Contábil",
                                        "Setor Financeiro",
                                        "DP",
                                        "RH",
                                        "Minha Obra",
                                        "Sem cabeçalho",
                                        customChoice};
    return choices;
}

const QStringList& identificationChoices()
{
    static const QStringList choices = {
        "Projetos",          "Especificações Técnicas", "Arquivo morto",    "Arquivos virtuais",
        "Artigos e Teses",   "Assuntos diversos",       "Correspondências", "Comunicados",
        "Normas da Empresa", "Normas diversas",         "Normas técnicas",  "Todos os assuntos",
        customChoice};
    return choices;
}

// A null variant, as a row without a value gives, yields the default text; any other value is
// converted to text as it is.
QString identificationOf(const QVariant& stored)
{
    return stored.isNull() ? defaultIdentification : stored.toString();
}

} // namespace documents
