#pragma once

#include <QObject>

class QAbstractButton;

namespace platform::grid {
class DataGrid;
}

namespace sheets {

// The buttons "+" and "-" of an activity sheet: each click makes every row of the grid 10 twips
// taller or shorter, repeating while a button is held; "-" stops at one line of text.
class RowHeightStep : public QObject {
    Q_OBJECT
  public:
    static constexpr int stepTwips = 10;

    RowHeightStep(platform::grid::DataGrid& grid, QAbstractButton& taller, QAbstractButton& shorter,
                  QObject* parent);

    int heightTwips() const { return height; }
    void step(int twips);

  private:
    platform::grid::DataGrid& grid;
    int height; // kept in twips: a step is less than a pixel
};

} // namespace sheets
