/*
 * Builds the documents sheet's layout of sections, column visibility, captions and colours: first
 * the design shape, then that shape narrowed by the saved setup options. Sections follow the
 * option groups, section n holding the columns sectionOfColumn puts in group n.
 */
#include "documents/SheetSetupRules.h"

#include "documents/DisplayOptionRules.h"

namespace documents {

namespace {

constexpr int treeWidth = 2400;
// Section 0's width when exactly one of its columns 0 to 2 is chosen.
constexpr int oneTreeColumnWidth = 1400;
constexpr int groupWeight = 597;

struct Spare {
    int column;
    const char* designCaption;
};
constexpr Spare spares[] = {{15, "vago"}, {23, "vaga"}, {29, "vaga3"}, {40, "vaga4"}};

// The group colours of the one-section layout: the tree shares the document group's.
QColor groupColour(int column)
{
    // Columns 0 to 16 share one colour, then 17 to 24, 25 to 30 and 31 on one each.
    if (column <= 16)
        return QColor(227, 226, 255);
    if (column <= 24)
        return QColor(255, 236, 245);
    if (column <= 30)
        return QColor(204, 255, 230);
    return QColor(255, 235, 215);
}

QString headerCaption(const SetupOptions& options)
{
    // With a stored style on, the header text is used bare, with neither prefix nor choice.
    if (options.styleStoredOn)
        return options.headerText;
    if (options.headerChoice == noHeaderChoice)
        return {};
    const bool ownText = options.headerChoice == customChoice;
    // The prefix goes before the custom text for customChoice, otherwise before the choice's own
    // name.
    return headerPrefix + (ownText ? options.headerText : options.headerChoice);
}

} // namespace

int sectionOfColumn(int column)
{
    const QList<OptionGroup>& groups = optionGroups();
    for (int group = 0; group < groups.size(); ++group) {
        // The first group whose range holds the column wins; a column in none gives -1.
        if (column >= groups.at(group).firstColumn && column <= groups.at(group).lastColumn)
            return group;
    }
    return -1;
}

SheetShape designShape()
{
    SheetShape shape;
    shape.caption = designCaption;
    for (const Spare& spare : spares)
        shape.spareCaptions.insert(spare.column, QString::fromUtf8(spare.designCaption));
    shape.sections.append({treeWidth, true, true});
    for (int section = 1; section < sectionCount; ++section)
        shape.sections.append({groupWeight, false, true});
    for (int section = 0; section < sectionCount; ++section) {
        QList<bool> shown;
        for (int column = 0; column < columnCount; ++column)
            shown.append(sectionOfColumn(column) == section);
        shape.visible.append(shown);
    }
    shape.backColors.resize(columnCount);
    return shape;
}

SheetShape setupShape(const SetupOptions& options)
{
    SheetShape shape = designShape();
    // QList::value gives false past a list's end, so missing flags count as unchosen or unflagged,
    // and the group -1 of an ungrouped column is never flagged.
    const auto chosen = [&options](int column) { return options.columns.value(column); };
    const auto flagged = [&options](int group) { return options.groupFlags.value(group); };
    shape.caption = headerCaption(options);
    for (int spare = 0; spare < 4; ++spare) {
        if (chosen(spares[spare].column))
            shape.spareCaptions[spares[spare].column] = options.spareTexts.value(spare);
    }
    for (int section = 0; section < sectionCount; ++section) {
        // An unflagged group's section keeps its exact flag but gets size 0 and its last member
        // false; its columns stay marked visible.
        if (!flagged(section))
            shape.sections[section] = {0, shape.sections[section].exact, false};
    }
    for (int column = 0; column < columnCount; ++column) {
        const int group = sectionOfColumn(column);
        if (flagged(group) && !chosen(column))
            shape.visible[group][column] = false;
    }
    if (options.oneSection) {
        shape.oneSection = true;
        shape.sections[0].size = oneSectionWidth;
        for (int section = 1; section < sectionCount; ++section)
            shape.sections[section] = {0, false, false};
        for (int column = 0; column < columnCount; ++column) {
            shape.backColors[column] = groupColour(column);
            const bool tree = column <= 2;
            // Each chosen column shows in section 0; the tree columns 0 to 2 also show when group
            // 0 is unflagged.
            shape.visible[0][column] = chosen(column) || (tree && !flagged(0));
        }
        return shape;
    }
    // Counts the chosen tree columns: with only column 1 chosen the sum is 1 and section 0 narrows
    // from 2400 to 1400.
    if (int(chosen(0)) + int(chosen(1)) + int(chosen(2)) == 1)
        shape.sections[0].size = oneTreeColumnWidth;
    return shape;
}

} // namespace documents
