#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class QWidget;

namespace shell {

// The style settings as the main window shows them: the style text and the ten custom colour
// texts (Cor1 to Cor9, then Cor20).
struct StyleSettings {
    QString style;
    QStringList customColours;
};

// The ten colours PC1 to PC10 of the chosen colour style, for the whole run. Each entry is
// the text of a colour number (decimal, or "&H" hexadecimal in blue-green-red order).
class ThemePalette {
  public:
    static constexpr int entries = 10;

    ThemePalette();

    // Takes the style's colours; a style text that matches nothing keeps the last ones.
    void load(const StyleSettings& settings);
    QString text(int entry) const;                 // entry 1 to 10
    std::optional<QColor> colour(int entry) const; // nullopt when the text is no colour number

  private:
    std::array<QString, entries> values;
};

// The theme service: reloads the palette from the main window's style settings at every
// call and colours windows, grids and controls with it.
class Theme {
  public:
    explicit Theme(std::function<StyleSettings()> readSettings);

    const ThemePalette& palette() const { return themePalette; }

    void LoadThemePalette(QWidget& form);
    // Colours the window's grid TDBGrid<gridNumber> (1, 2 or 6); a setting that cannot be made
    // (no such grid or column, a custom colour that is no colour number) is skipped.
    void ApplyGridTheme(QWidget& form, int gridNumber);
    // How many controls of each family a window numbers from 1 ("Text1" to "Text<text>"...).
    struct ControlCounts {
        int text = 0;
        int ssCommand = 0;
        int command = 0;
        int ssFrame = 0;
        int data = 0;
        int combo = 0;
    };
    void ApplyControlTheme(QWidget& form, const ControlCounts& counts);
    void ApplyFormTheme(QWidget& form);

  private:
    std::function<StyleSettings()> readSettings;
    ThemePalette themePalette;
};

// Sets what a control shows as its background: the base of boxes, the face of buttons, the
// window of anything else.
void setBackColour(QWidget& control, const QColor& colour);
QColor backColour(const QWidget& control);
// Sets the colour of a control's own text (a label's, a panel's caption).
void setTextColour(QWidget& control, const QColor& colour);

} // namespace shell
