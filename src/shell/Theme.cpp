#include "shell/Theme.h"

#include "platform/grid/DataGrid.h"
#include "shell/Colours.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextEdit>
#include <QWidget>

namespace shell {

namespace {

using StyleTable = std::array<quint32, ThemePalette::entries>;

const std::array<std::pair<const char*, StyleTable>, 4> builtInStyles = {{
    {"1",
     {0x8000, 0xFFFFFF, 0xFFC0C0, 0x0, 0xE6FAFF, 0xF5F5F5, 0xEAFFEA, 0xF5F5F5, 0xEAFFEA, 0xDEFFDE}},
    {"2",
     {0xB1A9AA, 0xFFFFFF, 0xDFD2AC, 0x0, 0xF0F7E6, 0xE9FBFE, 0xE6E3E3, 0xE9FBFE, 0xF5F2E7,
      0xE6E3E3}},
    {"3",
     {0xFF6700, 0xFFFFFF, 0xFFA466, 0xFFFFFF, 0xFFF2EA, 0xFFFFFF, 0xEFEFEF, 0xFFFFFF, 0xFFF7F0,
      0xFFF2EA}},
    {"4",
     {0x229F71, 0xFFFFFF, 0x44B790, 0xFFFFFF, 0xC9F1E8, 0xFFFFFF, 0xEFEFEF, 0xFFFFFF, 0xEAF7F1,
      0xC9F1E8}},
}};

bool isBox(const QWidget& control)
{
    return qobject_cast<const QLineEdit*>(&control) || qobject_cast<const QComboBox*>(&control) ||
           qobject_cast<const QTextEdit*>(&control) ||
           qobject_cast<const QPlainTextEdit*>(&control) ||
           qobject_cast<const QAbstractSpinBox*>(&control);
}

QPalette::ColorRole backRole(const QWidget& control)
{
    if (isBox(control))
        return QPalette::Base;
    if (qobject_cast<const QAbstractButton*>(&control))
        return QPalette::Button;
    return QPalette::Window;
}

// A window's colour is for the area its controls stand on: its menu bar and status bar keep the
// desktop's look.
void keepBarsPlain(QWidget& window)
{
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!qobject_cast<QMenuBar*>(child) && !qobject_cast<QStatusBar*>(child))
            continue;
        QPalette colours = child->palette();
        colours.setColor(QPalette::Window, QApplication::palette(child).color(QPalette::Window));
        child->setPalette(colours);
        // A status bar paints no background of its own: the window's would show through it.
        child->setAutoFillBackground(true);
    }
}

struct Family {
    const char* prefix;
    int lastKnown;
    int paletteEntry;
};

} // namespace

ThemePalette::ThemePalette()
{
    // The palette starts as style "1", so a style text that matches nothing at the first call
    // never paints a window black.
    load({QStringLiteral("1"), {}});
}

void ThemePalette::load(const StyleSettings& settings)
{
    for (const auto& [name, table] : builtInStyles) {
        if (settings.style == QLatin1String(name)) {
            for (int entry = 0; entry < entries; ++entry)
                values[entry] = QString::number(table[entry]);
            return;
        }
    }
    if (settings.style == QLatin1String("Person"))
        for (int entry = 0; entry < entries; ++entry)
            values[entry] = settings.customColours.value(entry);
}

QString ThemePalette::text(int entry) const
{
    return values.at(entry - 1);
}

std::optional<QColor> ThemePalette::colour(int entry) const
{
    return colourFromNumberText(text(entry));
}

Theme::Theme(std::function<StyleSettings()> readSettings) : readSettings(std::move(readSettings))
{
}

void Theme::LoadThemePalette(QWidget& form)
{
    themePalette.load(readSettings());
    if (const auto background = themePalette.colour(9))
        setBackColour(form, *background);
}

void Theme::ApplyGridTheme(QWidget& form, int gridNumber)
{
    using platform::grid::DataGrid;
    using platform::grid::GridTheme;
    LoadThemePalette(form);
    auto* grid = form.findChild<DataGrid*>(QStringLiteral("TDBGrid%1").arg(gridNumber));
    if (!grid)
        return;
    // Every colour goes into one theme, given to the grid once: each change of a grid's theme
    // restyles all its sections.
    GridTheme look = grid->theme();
    const auto set = [&](int entry, QColor GridTheme::*field) {
        if (const auto colour = themePalette.colour(entry))
            look.*field = *colour;
    };
    set(1, &GridTheme::captionBackColor);
    set(2, &GridTheme::captionForeColor);
    set(3, &GridTheme::headBackColor);
    const int firstColumns = gridNumber == 2 ? 3 : 2;
    if (const auto heading = themePalette.colour(3))
        for (int column = 0; column < std::min(firstColumns, grid->columnCount()); ++column)
            grid->setColumnHeadingBackColor(column, *heading);
    set(3, &GridTheme::footerBackColor);
    set(4, &GridTheme::headForeColor);
    set(4, &GridTheme::footerForeColor);
    set(5, &GridTheme::evenRowBackColor);
    set(6, &GridTheme::oddRowBackColor);
    set(5, &GridTheme::highlightBackColor);
    set(6, &GridTheme::highlightForeColor);
    set(7, &GridTheme::deadAreaBackColor);
    look.cellTips = true;
    look.captionBold = true;
    look.alternatingRows = true;
    grid->setTheme(look);
}

void Theme::ApplyControlTheme(QWidget& form, const ControlCounts& counts)
{
    LoadThemePalette(form);
    const std::array<std::pair<Family, int>, 6> families = {
        {{{"Text", 30, 8}, counts.text},
         {{"SSCommand", 20, 10}, counts.ssCommand},
         {{"Command", 10, 10}, counts.command},
         {{"SSFrame", 7, 9}, counts.ssFrame},
         {{"Data", 7, 10}, counts.data},
         {{"Combo", 7, 8}, counts.combo}}};
    // One walk over the form's controls, not one per name: a window holds hundreds.
    QHash<QString, QList<QWidget*>> byName;
    for (QWidget* control : form.findChildren<QWidget*>())
        byName[control->objectName()].append(control);
    for (const auto& [family, count] : families) {
        const auto colour = themePalette.colour(family.paletteEntry);
        if (!colour)
            continue;
        for (int index = 1; index <= std::min(count, family.lastKnown); ++index) {
            // An indexed group ("Command1(0)", "Command1(1)") has no control of the bare name.
            const QList<QWidget*> named =
                byName.value(QString::fromLatin1(family.prefix) + QString::number(index));
            if (named.size() == 1)
                setBackColour(*named.first(), *colour);
        }
    }
}

void Theme::ApplyFormTheme(QWidget& form)
{
    LoadThemePalette(form);
}

void setBackColour(QWidget& control, const QColor& colour)
{
    const QPalette::ColorRole role = backRole(control);
    QPalette colours = control.palette();
    // A box that takes no typing does not look as if it did: disabled, it keeps the style's
    // colour for boxes that take none.
    if (role == QPalette::Base) {
        colours.setColor(QPalette::Active, role, colour);
        colours.setColor(QPalette::Inactive, role, colour);
    } else {
        colours.setColor(role, colour);
    }
    control.setPalette(colours);
    if (role == QPalette::Window) {
        control.setAutoFillBackground(true);
        keepBarsPlain(control);
    }
}

QColor backColour(const QWidget& control)
{
    return control.palette().color(backRole(control));
}

void setTextColour(QWidget& control, const QColor& colour)
{
    QPalette colours = control.palette();
    colours.setColor(QPalette::WindowText, colour);
    control.setPalette(colours);
}

} // namespace shell
