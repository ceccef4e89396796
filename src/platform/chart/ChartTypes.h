#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform::chart {

// The kinds of drawing a chart offers. The deep kinds draw their flat family with a depth look.
enum class ChartType {
    Area,
    Bar,
    Combination, // the first series as bars, the others as lines
    Line,
    Pie, // one ring per series, the first innermost
    Step,
    XY, // points over the category's number, from 1
    DeepArea,
    DeepBar,
    DeepCombination,
    DeepLine,
    DeepStep,
};

// The flat kind a chart type is drawn as, and whether it gets the depth look.
ChartType flatFamily(ChartType type);
bool hasDepth(ChartType type);

// The names users choose a chart type by ("2dBar", "3dLine"), in the order they are offered.
QStringList chartTypeNames();
std::optional<ChartType> chartTypeNamed(const QString& name);

} // namespace platform::chart
