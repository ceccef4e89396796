#include "platform/grid/GridTheme.h"

namespace platform::grid {

GridTheme GridTheme::fromPalette(const QPalette& palette)
{
    GridTheme theme;
    theme.captionBackColor = palette.color(QPalette::Button);
    theme.captionForeColor = palette.color(QPalette::ButtonText);
    theme.headBackColor = palette.color(QPalette::Button);
    theme.headForeColor = palette.color(QPalette::ButtonText);
    theme.footerBackColor = palette.color(QPalette::Button);
    theme.footerForeColor = palette.color(QPalette::ButtonText);
    theme.evenRowBackColor = palette.color(QPalette::Base);
    theme.oddRowBackColor = palette.color(QPalette::AlternateBase);
    theme.foreColor = palette.color(QPalette::Text);
    theme.highlightBackColor = palette.color(QPalette::Highlight);
    theme.highlightForeColor = palette.color(QPalette::HighlightedText);
    theme.deadAreaBackColor = palette.color(QPalette::Dark);
    theme.gridLineColor = palette.color(QPalette::Mid);
    return theme;
}

QPalette GridTheme::captionPalette(QPalette palette) const
{
    palette.setColor(QPalette::Window, captionBackColor);
    palette.setColor(QPalette::WindowText, captionForeColor);
    return palette;
}

} // namespace platform::grid
