#pragma once

#include "platform/prompt/Prompt.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace platform::db {
class RowValues;
}

namespace contracts {

// The firm's limits for one bidding modality, as the firm row keeps them: the yes/no switch,
// the value limit (0: no limit) and the percentage of the value its addenda may reach
// (0: no limit).
struct ModalityLimits {
    QVariant enabled;
    QVariant limit;
    QVariant percentage;
};

// The alert settings of the firm row (table `empresa`), values as stored.
struct AlertSettings {
    // "Carta Convite", "Tomada de Preços", "Concorrência Pública", "Definido pelo Usuário",
    // the order in which they are tested.
    std::array<ModalityLimits, 4> modalities;
    QVariant warningDays;      // how many days before a due date its alert starts; empty: 0
    QVariant measurementAlert; // yes/no: alert when the measurements exceed the contract value
};

AlertSettings alertSettingsOf(const platform::db::RowValues& firmRow);

// The contract that has just become current, values as stored, with its addenda and
// measurements.
struct ContractFigures {
    QString number;  // nrcontr
    QString company; // empresa
    QString type;    // tipo, compared with the modality names letter for letter
    QVariant value;  // valor; empty counts as 0
    QVariant date;   // data, a QDate or "YYYY-MM-DD"; empty or not a date: no due-date alert
    QVariant term;   // prazo in days; empty counts as 0
    QVariantList addendaValues; // valor of each addendum
    QVariantList addendaDays;   // pr of each addendum; none: the contract has no addenda
};

// The number, company, type, value, date and term of a contract row.
ContractFigures contractFiguresOf(const platform::db::RowValues& contractRow);

struct ContractAlert {
    enum class Kind {
        ValueOverLimit,
        AddendaOverPercentage,
        ContractDueSoon,
        ContractOverdue,
        AddendumOverdue,
        AddendumRunning,
        MeasurementsOverValue,
        SweepCompleted
    };
    Kind kind;
    QString banner;  // written into the window's banner first; empty: the banner stays
    QString message; // then shown in a box with the OK button only
    QString title;   // empty: the box has no title of its own
    platform::PromptIcon icon = platform::PromptIcon::None;
};

struct ContractAlertCheck {
    QList<ContractAlert> alerts; // in the order they are shown
    // A value that does not read (a limit or percentage that is not a number, an addendum
    // amount or day count that cannot be totalled, a term that is not whole, a date that is
    // not one) ended the checks there, after the alerts before it. The window treats this as
    // a failure of its reposition.
    bool stopped = false;
};

// The limit and due-date alerts of the contract that has just become current, on `today`.
// A contract without a number gets none; one without addenda, no addendum alert. Amounts are
// compared as whole numbers rounded half to even from their exact ten-thousandths.
ContractAlertCheck checkContractAlerts(const ContractFigures& contract,
                                       const AlertSettings& settings, const QDate& today);

// The alert when the measurements of a contract exceed its value, only while the firm's
// measurement alert is on. The measured total is compared as a whole number rounded half to
// even; a contract without a value, or measurements that cannot be totalled, raise nothing.
std::optional<ContractAlert> measurementOverValueCheck(const QString& company,
                                                       const QString& number, const QVariant& value,
                                                       const QVariantList& measurementValues,
                                                       const AlertSettings& settings);

// What a sweep button does to its list. The window runs the steps in order: shows every
// contract in the list, checks the current contract, makes each row of `moves` current in turn
// (each move runs that list's reposition with its checks), then shows the completion texts.
struct SweepPlan {
    bool showAllFirst = false;      // re-query the list with every contract, in company order
    bool checkCurrentFirst = false; // the contract alerts of the current contract, before moving
    QList<int> moves;               // rows made current in turn, counted from 0
    std::optional<ContractAlert> completion;
};

// The sweep of the contract sheet. It does nothing at all on the sample contract of the
// template ("Meu fornecedor") or on fewer than two rows; otherwise it visits every row from the
// first, whether the grid shows it or not. `currentRow` -1 is past the end: nothing is visited.
SweepPlan contractSheetSweep(const QString& currentCompany, int rowCount, int currentRow);

enum class SweptTab { Measurements, Addenda };

// The sweep of a tab's contract list: with two rows or more listed, every contract is shown
// (`allRows` of them, the first current) and each is visited; the completion texts show
// either way.
SweepPlan tabSweep(SweptTab tab, int listedRows, int allRows);

} // namespace contracts
