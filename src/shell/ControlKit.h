#pragma once

#include "platform/window/FocusGuard.h"

#include <QAbstractButton>
#include <QFont>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <optional>
#include <type_traits>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {
class ClickablePanel;
}
namespace platform::db {
class DataControl;
}
namespace platform::grid {
class DataGrid;
}

// The controls every window is made of, each made with its given name as objectName. Places
// and sizes given in twips go through platform::twips(); where none are given, the caller lays
// the control out. Labels, panels and boxes show a number whole or as the mark with the whole
// number in their tip (shell/NumberFit). Every button the kit makes (push buttons, check boxes,
// option buttons, panels and pictures used as buttons) takes no keyboard focus: Alt with its
// letter, a menu item or a shortcut runs it, and no space typed after a Tab presses it.
namespace shell::kit {

template <typename Widget> Widget* named(QWidget* parent, const QString& name)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    if constexpr (std::is_base_of_v<QAbstractButton, Widget>)
        platform::takesNoFocus(*widget);
    return widget;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text);
// A label whose top left stands at (left, top) twips, as wide as its text.
QLabel* placedLabel(QWidget* parent, const QString& name, int left, int top, const QString& text,
                    const std::optional<QFont>& font = {});

QLineEdit* box(QWidget* parent, const QString& name, const QString& text = {},
               const QString& tip = {});
// A box that holds a value for the window's own use and is never shown.
QLineEdit* hiddenBox(QWidget* parent, const QString& name, const QString& text = {});
// Keeps the box at least wide enough to show `sample` whole, in its own font: the longest value
// it is made for (a CNPJ, a date).
void keepRoomFor(QLineEdit* box, const QString& sample);

QPushButton* button(QWidget* parent, const QString& name, const QString& caption,
                    const QString& tip = {});
QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption,
                    const QString& tip = {});

// An editable list that stores what the user types (platform/window/TypedList): an item goes
// into it only when picked from the list.
QComboBox* typedList(QWidget* parent, const QString& name, const QStringList& items = {});

// A titled frame around a group of controls.
QGroupBox* frame(QWidget* parent, const QString& name, const QString& title);

// A 3-D panel: a caption inside a raised or an inset edge.
enum class Bevel { Raised, Inset };
QLabel* panel(QWidget* parent, const QString& name, const QString& caption, Bevel bevel);
// A raised panel that the window uses as a button: at least 375 twips high, with the pointing
// hand over it.
ClickablePanel* panelButton(QWidget* parent, const QString& name, const QString& caption);

// A data grid showing the rows of `control`.
platform::grid::DataGrid* dataGrid(QWidget* parent, const QString& name,
                                   platform::db::DataControl* control);

// A month calendar that acts on the day clicked. Qt's own typed-date editor is off: a date typed
// into it picks a day no click confirms, and the editor's parser is left behind when the window
// closes before the edit ends.
QCalendarWidget* monthCalendar(QWidget* parent, const QString& name);

// A strip `height` twips high that lines its controls up from the left; lineUp() adds them
// once they are all made, taking in those made elsewhere.
QFrame* buttonBar(QWidget* parent, const QString& name, int height);
void lineUp(QFrame* bar, std::initializer_list<QWidget*> controls);

// Rows of a caption and one or two controls in a titled frame, the controls taking the width.
class FormGroup {
  public:
    FormGroup(QWidget* parent, const QString& title);
    // The group box belongs to its parent widget: a copy would only share the same widgets.
    FormGroup(const FormGroup&) = delete;
    FormGroup& operator=(const FormGroup&) = delete;
    FormGroup& row(const QString& caption, QWidget* first, QWidget* second = nullptr);
    // A row without a caption whose controls take the captions' place too.
    FormGroup& span(QWidget* first, QWidget* second = nullptr);
    QGroupBox* frame() const { return group; }

  private:
    QGroupBox* group;
    QGridLayout* rows;
};

void setBold(QWidget* control);

} // namespace shell::kit
