#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <Qt>

// The display options of a documents register as plain rules: which box stands for which sheet
// column, the five column groups with their flags, the texts that appear for custom choices,
// and where the option area places each control.
namespace documents {

// Given in the option area's frame, in twips: one box every 240, each 255 high; the text boxes
// (a spare column's caption under its group) 315 high.
inline constexpr int optionRowPitch = 240;
inline constexpr int optionBoxHeight = 255;
inline constexpr int optionTextBoxHeight = 315;

// One column box: its given name, its caption on the page and the sheet column it shows.
struct ColumnOption {
    const char* box;
    const char* caption;
    int column;
};
// The 42 column boxes in sheet column order.
const QList<ColumnOption>& columnOptions();

// One column group: its label, its columns, the hidden flag box, the select-all picture, the
// spare column with the box for its caption (-1 and empty when it has none) and where its
// boxes start.
struct OptionGroup {
    const char* label;
    int firstColumn;
    int lastColumn;
    const char* flagBox;
    const char* picture;
    int spareColumn;
    const char* captionBox;
    int left;
    int top;
};
const QList<OptionGroup>& optionGroups();

// The columns of a group in the order its boxes stand: column order, the spare one last.
QList<int> placedColumns(const OptionGroup& group);
// Where the group's controls end, in twips from the top of the frame: under its last box, or
// under its spare column's caption box, which shows while that column is chosen.
int groupBottom(const OptionGroup& group);

// The group flag after a change of a member or of the flag: clear when no member is checked,
// grey when any is, otherwise as it was.
Qt::CheckState groupFlag(const QList<Qt::CheckState>& members, Qt::CheckState flag);

// The choice of either list that shows its custom-text box (exact comparison).
inline const QString customChoice = QStringLiteral("personalizar...");
inline bool showsCustomText(const QString& choice)
{
    return choice == customChoice;
}
// What the identification list shows until the row gives a value.
inline const QString defaultIdentification = QStringLiteral("Sistemas / Setores");
// The register's identification as its home page shows it and new documents take it as their
// sector: the stored one, the default while the row holds none (a new register's).
QString identificationOf(const QVariant& stored);
const QStringList& headerChoices();         // Combo1, 17 entries
const QStringList& identificationChoices(); // Combo2, 13 entries

// The one-section switch warns when pressed while clear with no tree column chosen.
inline const QString oneSectionWarning =
    QStringLiteral("Para que a planilha possa ser editada pelo meos um campo da Árvore deverá ser "
                   "exibido.");
inline bool warnsOnOneSection(Qt::CheckState oneSection, Qt::CheckState treeFlag)
{
    return oneSection == Qt::Unchecked && treeFlag == Qt::Unchecked;
}

} // namespace documents
