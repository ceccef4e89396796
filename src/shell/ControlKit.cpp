/*
 * Makes the named child controls windows are built from and lays them out. Each control comes from
 * named() and gets its text, tip and behaviour here. buttonBar and lineUp fill a horizontal strip,
 * and FormGroup builds a grid layout of captioned rows inside a group box. Places and sizes given
 * in twips are converted with platform::twips before use.
 */
#include "shell/ControlKit.h"

#include "platform/grid/DataControlModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/DisabledBoxClicks.h"
#include "platform/window/Twips.h"
#include "platform/window/TypedList.h"
#include "shell/ClickablePanel.h"
#include "shell/NumberFit.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace shell::kit {

using platform::twips;

QLabel* label(QWidget* parent, const QString& name, const QString& text)
{
    auto* made = named<QLabel>(parent, name);
    made->setText(text);
    showNumbersWhole(made);
    return made;
}

QLabel* placedLabel(QWidget* parent, const QString& name, int left, int top, const QString& text,
                    const std::optional<QFont>& font)
{
    auto* made = label(parent, name, text);
    if (font) // before sizing: the label's height follows its own font
        made->setFont(*font);
    // The move comes before adjustSize, which sizes the label to its text in the font it now has.
    made->move(twips(left), twips(top));
    made->adjustSize();
    return made;
}

QLineEdit* box(QWidget* parent, const QString& name, const QString& text, const QString& tip)
{
    auto* made = named<QLineEdit>(parent, name);
    made->setText(text);
    made->setToolTip(tip);
    showNumbersWhole(made);
    // Also applied to typed lists: a click on the box while it is disabled gives it no focus.
    platform::clickWhileDisabledLeavesNoFocus(*made);
    return made;
}

QLineEdit* hiddenBox(QWidget* parent, const QString& name, const QString& text)
{
    auto* made = box(parent, name, text);
    made->hide();
    return made;
}

void keepRoomFor(QLineEdit* box, const QString& sample)
{
    QStyleOptionFrame frame;
    frame.initFrom(box);
    // A frameless box counts no frame width; a framed one takes the style's default frame width.
    frame.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
    const QMargins margins = box->textMargins();
    const QFontMetrics metrics = box->fontMetrics();
    // The box keeps two pixels on each side of its text.
    const QSize text(metrics.horizontalAdvance(sample) + 2 * 2 + margins.left() + margins.right(),
                     metrics.height() + margins.top() + margins.bottom());
    // With a sample 60 pixels wide and no text margins, the text size is 64 pixels wide; the style
    // then adds its frame and padding to that to give the width.
    const int width =
        box->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, text, box).width();
    // The minimum only grows: a wider minimum set earlier is kept.
    box->setMinimumWidth(std::max(box->minimumWidth(), width));
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption,
                    const QString& tip)
{
    auto* made = named<QPushButton>(parent, name);
    made->setText(caption);
    made->setToolTip(tip);
    return made;
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption,
                    const QString& tip)
{
    auto* made = named<QCheckBox>(parent, name);
    made->setText(caption);
    made->setToolTip(tip);
    return made;
}

QComboBox* typedList(QWidget* parent, const QString& name, const QStringList& items)
{
    auto* made = named<QComboBox>(parent, name);
    made->setEditable(true);
    // Made editable first, then storeWhatIsTyped is applied before the items go in.
    platform::storeWhatIsTyped(*made);
    made->addItems(items);
    platform::clickWhileDisabledLeavesNoFocus(*made);
    return made;
}

QGroupBox* frame(QWidget* parent, const QString& name, const QString& title)
{
    auto* made = named<QGroupBox>(parent, name);
    made->setTitle(title);
    return made;
}

namespace {

template <typename Panel>
Panel* bevelled(QWidget* parent, const QString& name, const QString& caption, Bevel bevel)
{
    auto* made = named<Panel>(parent, name);
    made->setText(caption);
    made->setFrameShape(QFrame::Panel);
    // Bevel::Inset becomes a sunken frame.
    made->setFrameShadow(bevel == Bevel::Raised ? QFrame::Raised : QFrame::Sunken);
    made->setAlignment(Qt::AlignCenter);
    return made;
}

} // namespace

QLabel* panel(QWidget* parent, const QString& name, const QString& caption, Bevel bevel)
{
    QLabel* made = bevelled<QLabel>(parent, name, caption, bevel);
    showNumbersWhole(made);
    return made;
}

ClickablePanel* panelButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* made = bevelled<ClickablePanel>(parent, name, caption, Bevel::Raised);
    // 375 twips high at least, whatever the caption's font needs.
    made->setMinimumHeight(twips(375));
    made->setCursor(Qt::PointingHandCursor);
    return made;
}

platform::grid::DataGrid* dataGrid(QWidget* parent, const QString& name,
                                   platform::db::DataControl* control)
{
    auto* grid = named<platform::grid::DataGrid>(parent, name);
    // The model is parented to the grid, so Qt deletes it with the grid.
    grid->setModel(new platform::grid::DataControlModel(control, grid));
    return grid;
}

QCalendarWidget* monthCalendar(QWidget* parent, const QString& name)
{
    auto* calendar = named<QCalendarWidget>(parent, name);
    calendar->setDateEditEnabled(false);
    return calendar;
}

QFrame* buttonBar(QWidget* parent, const QString& name, int height)
{
    auto* bar = named<QFrame>(parent, name);
    bar->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(bar);
    // 4 pixels at the sides and 2 above and below the row.
    row->setContentsMargins(4, 2, 4, 2);
    // Keeps the bar's current width and sets only its height.
    bar->resize(bar->width(), twips(height));
    return bar;
}

void lineUp(QFrame* bar, std::initializer_list<QWidget*> controls)
{
    // The bar must come from buttonBar: the static_cast takes its layout to be the QHBoxLayout
    // made there.
    auto* row = static_cast<QHBoxLayout*>(bar->layout());
    for (QWidget* control : controls) {
        if (control->parentWidget() != bar)
            control->setParent(bar);
        row->addWidget(control);
    }
    // The trailing stretch takes the spare width, so the controls stay packed at the left.
    row->addStretch();
}

FormGroup::FormGroup(QWidget* parent, const QString& title) : group(new QGroupBox(title, parent))
{
    rows = new QGridLayout(group);
    rows->setContentsMargins(6, 4, 6, 4);
    rows->setVerticalSpacing(2);
    // Column 1 stretches, so the controls take the group's spare width while captions keep theirs.
    rows->setColumnStretch(1, 1);
}

FormGroup& FormGroup::row(const QString& caption, QWidget* first, QWidget* second)
{
    // Each call appends a row under those already added.
    const int at = rows->rowCount();
    rows->addWidget(new QLabel(caption, group), at, 0);
    first->setParent(group);
    // Without a second control, the first spans columns 1 and 2, as wide as a pair.
    rows->addWidget(first, at, 1, 1, second ? 1 : 2);
    if (second) {
        second->setParent(group);
        rows->addWidget(second, at, 2);
    }
    return *this;
}

FormGroup& FormGroup::span(QWidget* first, QWidget* second)
{
    const int at = rows->rowCount();
    first->setParent(group);
    // The first control spans all three columns, or only column 0 with the second over columns 1
    // and 2.
    rows->addWidget(first, at, 0, 1, second ? 1 : 3);
    if (second) {
        second->setParent(group);
        rows->addWidget(second, at, 1, 1, 2);
    }
    return *this;
}

void setBold(QWidget* control)
{
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
}

} // namespace shell::kit
