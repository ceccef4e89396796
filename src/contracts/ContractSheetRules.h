#pragma once

#include "platform/prompt/Prompt.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace platform::db {
class RowValues;
}
namespace platform::grid {
struct GridColumn;
}

namespace contracts {

// The columns of the contract sheet's grid, by the numbers its rules use.
namespace sheet {
enum Column {
    NrOrdem = 0,
    Empresa = 1,
    Endereco = 2,
    Cidade = 3,
    Referencia = 4,
    Cnpj = 5,
    Tipo = 6,
    NrContrato = 7,
    Ano = 8,
    Data = 9,
    Objeto = 10,
    Valor = 11,
    Recursos = 12,
    Prazo = 13,
    Ordem = 14,
    Art = 15,
    DataTermino = 16,
    DiasUteis = 17,
    Selecionar = 18,
};
}

// The nineteen columns of the contract sheet's grid: caption, field and format; the two date
// columns carry the date picker's button.
std::vector<platform::grid::GridColumn> contractSheetColumns();
// The same columns in the order of the sheet's companion grid: the amount after the contract
// number, the dates and days before the year, funds and object.
std::vector<platform::grid::GridColumn> companionSheetColumns();

// The title of the window's message boxes that have one.
QString suiteTitle();

// A warning of the row-write rules: the banner text it writes (empty: the banner stays) and
// its message box (an empty title: none of its own).
struct RowWarning {
    enum class Rule {
        TrailingBlank,
        QuoteOutsideParentheses,
        Quote,
        ApostropheInNumber,
        ApostropheInCompany,
        CompanyFirstCharacter,
        NumberFirstCharacter
    };
    Rule rule;
    QString banner;
    QString message;
    QString title = suiteTitle();
    platform::PromptIcon icon = platform::PromptIcon::Exclamation;
};

struct RowCheck {
    QList<RowWarning> warnings; // in the order they are shown
    bool numberStartsWell = true;
};

// The checks of a row's company and contract number, as read before any default fills them.
// They only warn: the row is written whatever they find.
RowCheck checkCompanyAndNumber(const QString& company, const QString& number);

// The rules of a contract row about to be written, whatever writes it: an empty company or
// contract number gets the placeholder "lançar...", and the checks of checkCompanyAndNumber run
// on the two values as they were before. The row is written whatever the checks find.
RowCheck applyContractRowRules(platform::db::RowValues& row);

// Whether the text's first character is one that names of companies and contract numbers must
// not begin with; an empty text has none.
bool startsWithForbiddenCharacter(const QString& text);

struct CellDefault {
    int column;
    QVariant value;
};
// The defaults a row of the sheet takes, in the order they are set; `cellValue` gives a column's
// value: 0 for an empty value, today's date for an empty date, placeholders for an empty company,
// contract number, address, city and funds, no selection, and `nextOrderNumber()` for an empty
// order number, asked for only then (finding it reads every contract of the file). Only cells
// that need a default get one; a value that is no amount is left as typed, for the file to refuse
// naming its column.
QList<CellDefault> cellDefaults(const std::function<QVariant(int column)>& cellValue,
                                const std::function<int()>& nextOrderNumber, const QDate& today);

} // namespace contracts
