#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

namespace platform::db {
class DataControl;
}
namespace shell {
struct Suite;
}

namespace documents {

// What the flow analysis and the file viewer read of the documents sheet, once, as they load:
// the path of the register it has open (empty when none) and the colour of its top strip.
struct RegisterSheetState {
    QString path;
    QColor stripColour;
};
using RegisterSheetReader = std::function<RegisterSheetState()>;

// Points a tool window's data controls at the register at `path`, which they then read as they
// choose; false when there is none (an empty path: the grids stay empty) or when it cannot be
// opened, which a message says.
bool openToolRegister(const QString& path, const QList<platform::db::DataControl*>& controls);

// The flow analysis and the file viewer under their kinds; each reads the sheet through
// `readSheet` when it loads.
void registerDocumentToolWindows(shell::Suite& suite, RegisterSheetReader readSheet);

// The sheet's "Análise do Fluxo" and "Arquivos Virtuais".
void showFlowAnalysis(shell::Suite& suite);
void showFileViewer(shell::Suite& suite);

} // namespace documents
