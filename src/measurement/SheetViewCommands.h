#pragma once

#include "platform/report/ReportEngine.h"
#include "shell/TipCycler.h"

#include <QObject>

#include <functional>

class QAction;

namespace measurement {

class MeasurementSheet;

// The sheet's commands of layout, title rows, printing, quick export, sorting and tips, hooked
// to its menu items, grid and tips box by their given names. `relayout` runs the window's
// resize handling, which the simplified model asks for once it has laid the grid out.
class SheetViewCommands : public QObject {
    Q_OBJECT
  public:
    SheetViewCommands(MeasurementSheet& sheet, std::function<void()> relayout);

    void Dicas_Click(); // the toolbar button "Dicas"

  private:
    QAction* item(const char* name) const;
    void mnudivisorias_Click();
    void mnusimplex_Click();
    void mnusinal_Click();
    void mnuimprimir_Click();
    void mnuexcel_Click();
    void TDBGrid1_HeadClick(int column);

    MeasurementSheet& sheet;
    std::function<void()> relayout;
    platform::report::ReportEngine reportEngine;
    shell::TipCycler tips;
};

} // namespace measurement
