/*
 * Builds the home page's option controls on the given frame and keeps them in step with the option
 * row. The constructor creates the identification combos and texts, the five column groups with
 * their hidden tri-state flags and caption boxes, and the one-section switch. It then binds each
 * control to its field of the row. initOptionsPage has to run afterwards to colour the controls,
 * fill the combos and apply every rule. Three rules follow changes: a group's flag from its
 * members, a spare column's caption box from that column's box, and each custom-text box from its
 * combo's text. followingRules keeps the group rule from following its own flag change.
 */
#include "documents/DisplayOptionsArea.h"

#include "artwork/CommandPictures.h"
#include "documents/DisplayOptionRules.h"
#include "documents/PictureButton.h"
#include "documents/RegisterColours.h"
#include "files/DocumentDatabase.h"
#include "platform/binding/FieldBinding.h"
#include "platform/database/DataControl.h"
#include "platform/prompt/Prompt.h"
#include "shell/ControlKit.h"
#include "shell/TipCycler.h"
#include "shell/TwipsGeometry.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace documents {

namespace {

namespace kit = shell::kit;
namespace optionFields = files::documentDatabase::options;
using platform::db::FieldBinding;

const QColor boxColour(253, 248, 217);
const QColor textColour(64, 64, 64);
// Every box and combo is this wide, in twips; pictureSize is the side of each square select-all
// picture.
constexpr int boxWidth = 2200;
constexpr int pictureSize = 165;
const QString selectAllTip =
    QStringLiteral("Alterna entre selecionar ou não todas as opções deste grupo");

// Places the bold label one row pitch plus 60 twips above the group's first box, at the group's
// left edge.
QLabel* groupLabel(QFrame& frame, const QString& name, const QString& text, int left, int top)
{
    QLabel* label = kit::placedLabel(&frame, name, left, top - optionRowPitch - 60, text,
                                     QFont(QStringLiteral("Verdana"), 9, QFont::Bold));
    return label;
}

// Puts the settings picture 240 twips left of the group's boxes and one row pitch plus 15 above
// the first box, beside the group's label.
PictureButton* groupPicture(QFrame& frame, const QString& name, int left, int top,
                            const QString& tip = {})
{
    auto* picture = new PictureButton(
        &frame, name, artwork::commandIcon(artwork::CommandPicture::Settings).pixmap(16, 16), tip);
    shell::setGeometryTwips(picture, left - 240, top - optionRowPitch - 15, pictureSize,
                            pictureSize);
    return picture;
}

// Paints the background roles in back and the text roles in the shared grey. Turning on autofill
// makes the widget paint that background itself.
void colour(QWidget* control, const QColor& back)
{
    QPalette palette = control->palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, back);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, textColour);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

// Returns at once when the combo already holds as many items as the list, so running the page
// set-up again does not refill it. When it does refill, the edit text is saved before clear and
// put back after addItems, so the bound value stays shown.
void fillOnce(QComboBox* combo, const QStringList& choices)
{
    if (combo->count() == choices.size())
        return;
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(choices);
    combo->setEditText(text);
    // The list drops down at least as wide as its longest choice, which the box is not.
    QAbstractItemView* list = combo->view();
    // The width is the widest item, plus both frame edges, plus the width of the vertical scroll
    // bar.
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                          list->verticalScrollBar()->sizeHint().width());
}

} // namespace

// The area takes the frame as its parent, and initOptionsPage reads that parent back as the frame.
// The controls are built before bindAll runs, because bindAll looks up the boxes that buildGroups
// stored.
DisplayOptionsArea::DisplayOptionsArea(QFrame& frame, platform::db::DataControl& options)
    : QObject(&frame), optionRow(options)
{
    buildIdentifications(frame);
    buildGroups(frame);
    buildGeneral(frame);
    bindAll(options);
}

// Builds two editable combos whose typed text is never added to their lists (NoInsert), each with
// a line edit under it. The four controls stand 360 twips apart from top 1800.
void DisplayOptionsArea::buildIdentifications(QFrame& frame)
{
    constexpr int left = 600;
    groupLabel(frame, QStringLiteral("Label3"), QStringLiteral("Identificações"), left, 1800);
    PictureButton* customHeader = groupPicture(frame, QStringLiteral("Image7"), left, 1800);
    const auto combo = [&frame](const QString& name, int top, const QString& tip) {
        auto* box = kit::named<QComboBox>(&frame, name);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setToolTip(tip);
        shell::setGeometryTwips(box, left, top, boxWidth, 315);
        return box;
    };
    const auto textBox = [&frame](const QString& name, int top, const QString& tip = {}) {
        QLineEdit* box = kit::box(&frame, name, {}, tip);
        shell::setGeometryTwips(box, left, top, boxWidth, 315);
        return box;
    };
    identificationBox = combo(QStringLiteral("Combo2"), 1800, {});
    identificationTextBox = textBox(QStringLiteral("Text2"), 2160,
                                    QStringLiteral("Identifica esta página e o arquivo"));
    headerBox = combo(QStringLiteral("Combo1"), 2520,
                      QStringLiteral("Personaliza o Cabeçalho da Planilha"));
    headerTextBox = textBox(QStringLiteral("Text1"), 2880);
    // A text change in either combo re-runs the custom-text rule for both text boxes.
    for (QComboBox* box : {identificationBox, headerBox})
        connect(box, &QComboBox::editTextChanged, this, [this] { applyCustomTextRules(); });
    // The header picture sets the header text to the custom choice, and editTextChanged then shows
    // the header text box. Its border toggles on every click, but the returned state is not used
    // here.
    connect(customHeader, &PictureButton::clicked, this, [this, customHeader] {
        headerBox->setEditText(customChoice);
        shell::toggleBorder(*customHeader);
    });
}

void DisplayOptionsArea::buildGroups(QFrame& frame)
{
    // Sized in advance so that each box can be stored at its sheet column rather than in placed
    // order.
    columnBoxes.resize(columnOptions().size());
    const QList<OptionGroup>& groups = optionGroups();
    for (int group = 0; group < groups.size(); ++group) {
        const OptionGroup& design = groups.at(group);
        groupLabel(frame, QStringLiteral("Label%1").arg(10 + group), design.label, design.left,
                   design.top);
        // Only the first and fourth group pictures carry the select-all tip.
        PictureButton* picture = groupPicture(frame, design.picture, design.left, design.top,
                                              group == 0 || group == 3 ? selectAllTip : QString());
        connect(picture, &PictureButton::clicked, this,
                [this, group, picture] { selectAll(group, *picture); });

        // Boxes step down one pitch at a time in placed order. The spare column's box therefore
        // comes last, and the caption box lands right under it at the running top.
        int top = design.top;
        for (const int column : placedColumns(design)) {
            const ColumnOption& option = columnOptions().at(column);
            QCheckBox* box = kit::checkBox(&frame, option.box, option.caption);
            shell::setGeometryTwips(box, design.left, top, boxWidth, optionBoxHeight);
            columnBoxes[column] = box;
            top += optionRowPitch;
        }
        // captionBoxes gets one entry per group, null for a group without a spare, so the list
        // stays indexed by group.
        QLineEdit* captionBox = nullptr;
        if (design.spareColumn >= 0) {
            captionBox = kit::box(&frame, design.captionBox);
            shell::setGeometryTwips(captionBox, design.left, top, boxWidth, optionTextBoxHeight);
        }
        captionBoxes.append(captionBox);

        // The flag box is tri-state and hidden; it mirrors the group's state for its field and for
        // the rules.
        QCheckBox* flag = kit::checkBox(&frame, design.flagBox, {});
        flag->setTristate(true);
        flag->hide();
        flags.append(flag);
    }
}

// The one-section switch has its mouse presses filtered by eventFilter. The picture beside it
// toggles its own border and sets the switch to match that border.
void DisplayOptionsArea::buildGeneral(QFrame& frame)
{
    constexpr int left = 2880;
    constexpr int top = 5880;
    groupLabel(frame, QStringLiteral("Label4"), QStringLiteral("Geral"), left, top);
    PictureButton* picture = groupPicture(frame, QStringLiteral("Image8"), left, top);
    oneSectionBox =
        kit::checkBox(&frame, QStringLiteral("Check100"), QStringLiteral("Exibir sem divisórias"));
    shell::setGeometryTwips(oneSectionBox, left, top, boxWidth, optionBoxHeight);
    oneSectionBox->installEventFilter(this);
    connect(picture, &PictureButton::clicked, this,
            [this, picture] { oneSectionBox->setChecked(shell::toggleBorder(*picture)); });
}

void DisplayOptionsArea::bindAll(platform::db::DataControl& options)
{
    // The rules follow each box once its binding took the change: a rule's own write into the
    // row then finds the row already holding the box's new state.
    const QList<OptionGroup>& groups = optionGroups();
    // Each column box of a group is bound to its column's field. When toggled, it re-runs that
    // group's flag rule and caption rule.
    for (int group = 0; group < groups.size(); ++group) {
        for (int column = groups.at(group).firstColumn; column <= groups.at(group).lastColumn;
             ++column) {
            QCheckBox* box = columnBoxes.at(column);
            FieldBinding::bind(box, &options, optionFields::columnFields().at(column));
            connect(box, &QCheckBox::toggled, this, [this, group] {
                applyGroupRule(group);
                applyCaptionRule(group);
            });
        }
        // The flag's own state change also re-runs the group rule, and the followingRules guard
        // stops that rerun when the rule itself set the flag.
        FieldBinding::bind(flags.at(group), &options, optionFields::groupFlagFields().at(group));
        connect(flags.at(group), &QCheckBox::stateChanged, this,
                [this, group] { applyGroupRule(group); });
    }
    // Group 0 has no caption box, so group g takes spare caption field g − 1; for example, group 1
    // takes spareCaption(0).
    for (int group = 1; group < captionBoxes.size(); ++group)
        FieldBinding::bind(captionBoxes.at(group), &options, optionFields::spareCaption(group - 1));
    FieldBinding::bind(oneSectionBox, &options, optionFields::oneSection);
    FieldBinding::bind(headerBox, &options, optionFields::headerChoice);
    FieldBinding::bind(headerTextBox, &options, optionFields::headerText);
    FieldBinding::bind(identificationBox, &options, optionFields::identification);
    FieldBinding::bind(identificationTextBox, &options, optionFields::identificationText);
    // After the bindings: the loaded row is shown whole before the rules look at it (a re-read
    // is announced as a move too).
    connect(&options, &platform::db::DataControl::repositioned, this,
            &DisplayOptionsArea::applyAllRules);
    // A click on any box shows the row again, the identification blank when the row has none.
    connect(&options, &platform::db::DataControl::rowChanged, this,
            &DisplayOptionsArea::showIdentification);
}

void DisplayOptionsArea::initOptionsPage()
{
    for (int group = 1; group < captionBoxes.size(); ++group)
        applyCaptionRule(group);
    // The parent is the frame given to the constructor; qobject_cast returns null if the parent is
    // not a widget.
    auto* frame = qobject_cast<QWidget*>(parent());
    colour(frame, lightBlue);
    for (QCheckBox* box : columnBoxes)
        colour(box, lightBlue);
    for (QCheckBox* box : flags)
        colour(box, lightBlue);
    colour(oneSectionBox, lightBlue);
    for (QWidget* box :
         {static_cast<QWidget*>(headerBox), static_cast<QWidget*>(identificationBox),
          static_cast<QWidget*>(headerTextBox), static_cast<QWidget*>(identificationTextBox)})
        colour(box, boxColour);
    // Group 0's null entry is skipped.
    for (QLineEdit* box : captionBoxes) {
        if (box)
            colour(box, boxColour);
    }
    // The combos are filled after colouring, and fillOnce keeps whatever text the binding has
    // already shown.
    fillOnce(headerBox, headerChoices());
    fillOnce(identificationBox, identificationChoices());
    // Runs last, so the rules see the filled combos together with the row's values.
    applyAllRules();
}

// The warning comes only from a press on the switch while both the switch and the tree group's
// flag are clear. Every other event goes on to the base filter.
bool DisplayOptionsArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == oneSectionBox && event->type() == QEvent::MouseButtonPress &&
        warnsOnOneSection(oneSectionBox->checkState(), flags.at(0)->checkState())) {
        platform::showMessage(oneSectionWarning, QStringLiteral(" Quintara: Serventa"),
                              platform::PromptIcon::None);
        // The release that would tick the box went to the warning's OK button: the box is
        // ticked here, and the press goes no further so that no later release unticks it.
        oneSectionBox->setChecked(true);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// The members are every column of the group's range, the spare included. groupFlag keeps the
// flag's current state when the members are neither all clear nor include a checked one.
void DisplayOptionsArea::applyGroupRule(int group)
{
    // The rule's own change of the flag runs it again; once is enough.
    if (followingRules)
        return;
    // The rollback puts false back on return, so the next change is followed again.
    const QScopedValueRollback guard(followingRules, true);
    const OptionGroup& design = optionGroups().at(group);
    QList<Qt::CheckState> members;
    for (int column = design.firstColumn; column <= design.lastColumn; ++column)
        members.append(columnBoxes.at(column)->checkState());
    QCheckBox* flag = flags.at(group);
    flag->setCheckState(groupFlag(members, flag->checkState()));
}

// Group 0 has no caption box and is left alone. Otherwise the caption box shows only while the
// spare column's box is fully checked.
void DisplayOptionsArea::applyCaptionRule(int group)
{
    QLineEdit* captionBox = captionBoxes.at(group);
    if (captionBox)
        captionBox->setVisible(columnBoxes.at(optionGroups().at(group).spareColumn)->checkState() ==
                               Qt::Checked);
}

// The comparison is exact, so a text that differs from the custom choice by case or by a blank
// hides the text box.
void DisplayOptionsArea::applyCustomTextRules()
{
    headerTextBox->setVisible(showsCustomText(headerBox->currentText()));
    identificationTextBox->setVisible(showsCustomText(identificationBox->currentText()));
}

// Shown only: the row keeps no identification until the user chooses or types one.
void DisplayOptionsArea::showIdentification()
{
    // identificationOf gives the default while the field is null.
    const QString identification = identificationOf(optionRow.value(optionFields::identification));
    // Writes only into an empty combo, so text that was typed or bound is never replaced here.
    if (identificationBox->currentText().isEmpty() && !identification.isEmpty())
        identificationBox->setEditText(identification);
}

// Runs the identification first, then each group's flag and caption rules, then the custom-text
// boxes, so that the text box rule sees the identification just shown.
void DisplayOptionsArea::applyAllRules()
{
    showIdentification();
    for (int group = 0; group < flags.size(); ++group) {
        applyGroupRule(group);
        applyCaptionRule(group);
    }
    applyCustomTextRules();
}

// The picture's border is its toggle: the first click checks every member, even those checked
// already, the second clears them all.
void DisplayOptionsArea::selectAll(int group, PictureButton& picture)
{
    // toggleBorder's result decides whether this click checks or clears the group.
    const bool checking = shell::toggleBorder(picture);
    const OptionGroup& design = optionGroups().at(group);
    // Each setChecked that changes a box fires toggled, so the group's rules run once for every
    // box that changes.
    for (int column = design.firstColumn; column <= design.lastColumn; ++column)
        columnBoxes.at(column)->setChecked(checking);
}

} // namespace documents

#include "moc_DisplayOptionsArea.cpp"
