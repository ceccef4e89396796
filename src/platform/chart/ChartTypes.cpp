/*
 * Maps each chart type to the flat kind it is drawn as and to the name users pick it by.
 * flatFamily turns each of the five deep kinds into its flat kind and leaves any other kind as it
 * is, so hasDepth holds for those five alone. One table gives both the order names are offered in
 * and the lookup from a name.
 */
#include "platform/chart/ChartTypes.h"

#include <array>
#include <utility>

namespace platform::chart {

namespace {

// The order here is the order chartTypeNames offers; Pie and XY have no deep name.
const std::array<std::pair<const char*, ChartType>, 12> namedTypes = {{
    {"2dArea", ChartType::Area},
    {"2dBar", ChartType::Bar},
    {"2dCombination", ChartType::Combination},
    {"2dLine", ChartType::Line},
    {"2dPie", ChartType::Pie},
    {"2dStep", ChartType::Step},
    {"2dXY", ChartType::XY},
    {"3dArea", ChartType::DeepArea},
    {"3dBar", ChartType::DeepBar},
    {"3dCombination", ChartType::DeepCombination},
    {"3dLine", ChartType::DeepLine},
    {"3dStep", ChartType::DeepStep},
}};

} // namespace

ChartType flatFamily(ChartType type)
{
    switch (type) {
    case ChartType::DeepArea:
        return ChartType::Area;
    case ChartType::DeepBar:
        return ChartType::Bar;
    case ChartType::DeepCombination:
        return ChartType::Combination;
    case ChartType::DeepLine:
        return ChartType::Line;
    case ChartType::DeepStep:
        return ChartType::Step;
    default:
        return type;
    }
}

bool hasDepth(ChartType type)
{
    return flatFamily(type) != type;
}

QStringList chartTypeNames()
{
    QStringList names;
    for (const auto& [name, type] : namedTypes)
        names.append(QString::fromLatin1(name));
    return names;
}

std::optional<ChartType> chartTypeNamed(const QString& name)
{
    // The match is exact and case-sensitive; a name not in the table gives no type.
    for (const auto& [typeName, type] : namedTypes)
        if (name == QLatin1String(typeName))
            return type;
    return std::nullopt;
}

} // namespace platform::chart
