/*
 * Applies one of three predefined looks to the documents sheet and gives the colour texts the
 * styles dialog stores for each look. applySheetStyle sends each look to its own applier. Each
 * applier works on the sheet's DataGrid and on panel controls it finds by object name, using
 * shared helpers for fonts, the caption bar and the row colours. Whether the look's button is
 * pressed or released decides how far the standard and second looks go. styleColourTexts is
 * separate from the grid: it only says which decimal texts the dialog writes for a look.
 */
#include "documents/SheetStyles.h"

#include "documents/DocumentsSheet.h"
#include "documents/RegisterColours.h"
#include "documents/SheetSetupRules.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/Twips.h"
#include "shell/Colours.h"
#include "shell/Theme.h"

#include <QApplication>
#include <QFont>

namespace documents {

namespace {

using platform::grid::DataGrid;

const QColor lavender(227, 226, 255);
const QColor pink(255, 236, 245);
const QColor mint(204, 255, 230);
const QColor peach(255, 235, 215);
const QColor darkNavy(0, 0, 64);
const QColor navy(0, 0, 128);
const QColor blue(0, 0, 255);
const QColor grey(128, 128, 128);
const QColor yellow(255, 255, 0);
const QColor lightYellow(255, 255, 128);
const QColor paleYellow(255, 255, 192);
// One heading colour per section, in section order, so the first two sections share lavender. It
// is used only by the standard look in one-section mode.
const QList<QColor> sectionHeadingColours = {lavender, lavender, pink, mint, peach};

// A control that is not found by its object name is skipped without error, so a sheet without some
// of these controls still takes the rest of the look.
void setSheetBack(DocumentsSheet& sheet, const QString& control, const QColor& colour)
{
    if (auto* widget = sheet.findChild<QWidget*>(control))
        shell::setBackColour(*widget, colour);
}

void setPanels(DocumentsSheet& sheet, const QColor& colour)
{
    setSheetBack(sheet, QStringLiteral("Picture1"), colour);
    setSheetBack(sheet, QStringLiteral("Picture2"), colour);
}

// Colours every column heading in each of the five sections, which is 5 × 42 = 210 calls.
// colours.value gives a default-constructed QColor for any section past the end of a shorter list.
void setHeadingBackInSections(DataGrid& grid, const QList<QColor>& colours)
{
    for (int section = 0; section < sectionCount; ++section)
        for (int column = 0; column < columnCount; ++column)
            grid.setColumnHeadingBackColor(column, colours.value(section), section);
}

// Starts from the grid's current heading font, so only bold and italic change and the family and
// size stay.
void setHeadingFont(DataGrid& grid, bool bold)
{
    QFont font = grid.headingFont();
    font.setBold(bold);
    font.setItalic(false);
    grid.setHeadingFont(font);
}

void setPlainCellFont(DataGrid& grid)
{
    QFont font = grid.font();
    font.setBold(false);
    font.setItalic(false);
    grid.setFont(font);
}

// The caption bar of a look: its font, its colours and the home page's header text.
void setCaptionBar(DataGrid& grid, const QString& family, int size, bool italic, const QColor& text,
                   const QColor& back, const QString& caption)
{
    QFont font(family, size);
    font.setItalic(italic);
    grid.setCaptionFont(font);
    grid.setCaptionAlignment(Qt::AlignCenter);
    grid.setCaptionForeColor(text);
    grid.setCaptionBackColor(back);
    grid.setCaption(caption);
}

void setRows(DataGrid& grid, const QColor& even, const QColor& odd)
{
    grid.setEvenRowBackColor(even);
    grid.setOddRowBackColor(odd);
    grid.setHighlightBackColor(darkNavy);
    grid.setHighlightForeColor(Qt::white);
    grid.setAlternatingRowStyle(true);
}

// The heading of the two-section-free look: yellow on grey, bold.
void setYellowOnGreyHeading(DataGrid& grid)
{
    grid.setHeadForeColor(yellow);
    grid.setHeadBackColor(grey);
    setHeadingFont(grid, true);
}

// The header text and caption bar are set even when the button is released. The heading is made
// bold first and plain again at the end only when pressed. So a released standard look leaves bold
// headings, and a pressed one leaves plain headings.
void applyStandard(DocumentsSheet& sheet, bool down, const StyleOptions& options)
{
    DataGrid& grid = sheet.grid();
    setHeadingFont(grid, true);
    setCaptionBar(grid, QStringLiteral("MS Sans Serif"), 8, false, Qt::black, options.buttonFace,
                  options.headerText);
    setPanels(sheet, shell::sand);
    if (!down)
        return;
    grid.setHeadingLines(3);
    grid.setCellTips(true);
    for (const QString& control :
         {QStringLiteral("Data1"), QStringLiteral("Combo3"), QStringLiteral("Text45")})
        setSheetBack(sheet, control, cream);
    setRows(grid, lightBlue, cream);
    grid.setHeadBackColor(lavender);
    grid.setForeColor(Qt::black);
    grid.setHeadForeColor(Qt::black);
    if (options.oneSection)
        setHeadingBackInSections(grid, sectionHeadingColours);
    else
        grid.setHeadBackColor(lavender);
    setPlainCellFont(grid);
    setHeadingFont(grid, false);
}

// When released, only the panels change. When pressed, the heading ends bold, because the final
// setHeadingFont(true) follows the plain cell font.
void applySecond(DocumentsSheet& sheet, bool down, const StyleOptions& options)
{
    DataGrid& grid = sheet.grid();
    setPanels(sheet, shell::sand);
    if (!down)
        return;
    grid.setHeadingLines(2);
    grid.setCellTips(true);
    setHeadingFont(grid, true);
    setCaptionBar(grid, QStringLiteral("MS Sans Serif"), 8, false, Qt::black, options.buttonFace,
                  options.headerText);
    setRows(grid, lightYellow, paleYellow);
    if (options.oneSection) {
        setHeadingBackInSections(grid, QList<QColor>(sectionCount, grey));
        for (int section = 0; section < sectionCount; ++section)
            grid.setSectionHeadForeColor(section, Qt::black);
        // The desktop's colour of an inactive title bar.
        grid.setHeadForeColor(
            QApplication::palette().color(QPalette::Inactive, QPalette::Highlight));
    } else {
        setYellowOnGreyHeading(grid);
    }
    setPlainCellFont(grid);
    setHeadingFont(grid, true);
}

// There is no `down` parameter, so pressing and releasing this look make exactly the same changes.
// In one-section mode, every section's caption is cleared.
void applyThird(DocumentsSheet& sheet, const StyleOptions& options)
{
    DataGrid& grid = sheet.grid();
    setPanels(sheet, lightBlue);
    grid.setHeadForeColor(yellow);
    grid.setHeadBackColor(navy);
    setCaptionBar(grid, QStringLiteral("Times New Roman"), 18, true, yellow, blue,
                  options.headerText);
    setHeadingFont(grid, false);
    if (options.oneSection) {
        for (int section = 0; section < sectionCount; ++section) {
            grid.setSectionCaption(section, QString());
            grid.setSectionHeadForeColor(section, Qt::black);
        }
    } else {
        setYellowOnGreyHeading(grid);
    }
}

} // namespace

// There is no default branch. Each enumerator has its own case, and the Third case ignores `down`.
void applySheetStyle(DocumentsSheet& sheet, SheetStyle style, bool down,
                     const StyleOptions& options)
{
    switch (style) {
    case SheetStyle::Standard:
        applyStandard(sheet, down, options);
        break;
    case SheetStyle::Second:
        applySecond(sheet, down, options);
        break;
    case SheetStyle::Third:
        applyThird(sheet, options);
        break;
    }
}

// A released button, or the third look, gives three empty texts, so the dialog writes no colour
// box. A pressed standard look gives "0" for text and heading and leaves headingFirst empty. A
// pressed second look fills all three texts.
StyleColourTexts styleColourTexts(SheetStyle style, bool down)
{
    if (!down || style == SheetStyle::Third)
        return {};
    if (style == SheetStyle::Standard)
        return {QStringLiteral("0"), QStringLiteral("0"), {}};
    return {QStringLiteral("0"), QStringLiteral("65535"), QStringLiteral("8421504")};
}

} // namespace documents
