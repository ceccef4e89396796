#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QAbstractButton;
class QAction;

namespace platform::grid {
class DataGrid;
}

// The days an activity sheet shows: two weeks or one, told by the caption of the grid's first
// section and the marks of the two menu items (the sheet keeps no other state of it), and the
// weekend columns standing out or not. Neither touches the rows or the file.
namespace sheets {

class TitleRowOptions;

inline const QString fortnightCaption = QStringLiteral("PROGRAMAÇÃO QUINZENAL");
inline const QString weekCaption = QStringLiteral("PROGRAMAÇÃO SEMANAL");

struct PeriodViewSetup {
    platform::grid::DataGrid* grid;
    int hiddenColumn;
    int firstSecondWeek; // the second week's day columns
    int lastSecondWeek;
    QAction* fortnightItem; // "&Quinzenal"
    QAction* weekItem;      // "&Semanal"
};

// "Serviços" in twips: in either view what the grid leaves beside the other columns (the sheet
// shares it), never under a width that still shows a few words.
inline constexpr int leastServiceWidth = 1500;

void showFortnight(const PeriodViewSetup& setup);
void showWeek(const PeriodViewSetup& setup);

// A weekend day's columns (first and second week) in grey while its box is checked, otherwise
// in the tooltip colour of the other day cells; the title columns merged again after. Applied on
// every change of the box and whenever the sheet binds a file.
class WeekendHighlight : public QObject {
    Q_OBJECT
  public:
    WeekendHighlight(QAbstractButton& box, platform::grid::DataGrid& grid, QList<int> columns,
                     TitleRowOptions& titles, QObject* parent);
    void apply();

  private:
    QAbstractButton& box;
    platform::grid::DataGrid& grid;
    QList<int> columns;
    TitleRowOptions& titles;
};

} // namespace sheets
