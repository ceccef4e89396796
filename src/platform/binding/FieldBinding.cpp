#include "platform/binding/FieldBinding.h"

#include "platform/database/DataControl.h"
#include "platform/locale/Dates.h"
#include "platform/locale/Numbers.h"
#include "platform/longtext/LongParagraphs.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/FocusToRetype.h"
#include "platform/window/ShownText.h"
#include "platform/window/TabsHolding.h"
#include "platform/window/TypedList.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <utility>

namespace platform::db {

namespace {

QString textOf(const QVariant& value)
{
    if (value.isNull())
        return {};
    return holdsNumber(value) ? formatFooter(value.toDouble()) : value.toString();
}

QString dateTextOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return formatShortDate(value.toDate());
    if (const std::optional<QDate> date = fromStoredDate(value.toString()))
        return formatShortDate(*date);
    return textOf(value);
}

// What a box typed into holds for its field: nothing for blank text, the value `read` makes of the
// text, or else the text as typed, for the file to refuse with the field's name.
template <typename Read> QVariant typedValue(const QString& text, Read read)
{
    if (text.trimmed().isEmpty())
        return {};
    if (const auto value = read(text))
        return QVariant::fromValue(*value);
    return text;
}

// An amount typed over a grouped one keeps its group separators where editing left them
// ("98.76543,10"): read without them when they read as no number in place.
std::optional<double> readAmount(const QString& text)
{
    if (const std::optional<double> number = readNumber(text))
        return number;
    QString ungrouped = text;
    const QString separator = QLocale().groupSeparator();
    if (separator.isEmpty() || !text.contains(QLocale().decimalPoint()))
        return std::nullopt;
    return readNumber(ungrouped.remove(separator));
}

// Where the user goes on typing: another box, a list or a grid. A click on a button (or a panel
// used as one) runs its command, which meets the value as it writes it.
bool goesOnTyping(const QWidget* next)
{
    return qobject_cast<const QLineEdit*>(next) || qobject_cast<const QAbstractSpinBox*>(next) ||
           qobject_cast<const QComboBox*>(next) || qobject_cast<const QAbstractScrollArea*>(next);
}

// The keys a user leaves a box by, and a click into another box; a window that goes inactive, a
// menu or a list that opens, and a window's own moves of the focus leave it with its value.
bool leftByTheUser(Qt::FocusReason reason)
{
    if (reason == Qt::MouseFocusReason)
        return goesOnTyping(QApplication::focusWidget());
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

// The box takes the focus, a line's text selected to be typed over.
void focusToRetypeIn(QWidget& widget)
{
    auto* combo = qobject_cast<QComboBox*>(&widget);
    if (auto* box = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(&widget))
        platform::focusToRetype(*box);
    else
        widget.setFocus(Qt::OtherFocusReason);
}

} // namespace

FieldBinding::FieldBinding(QWidget* widget, DataControl* control, QString field, Show show)
    : QObject(widget), control(control), fieldName(std::move(field)), show(std::move(show))
{
    // A re-read is announced as a move too: showing the value on rowsReset() as well would lay
    // out every bound box twice at each read.
    connect(control, &DataControl::repositioned, this, &FieldBinding::showCurrent);
    connect(control, &DataControl::rowChanged, this, [this](int row) {
        if (!editing && row == this->control->position())
            showCurrent();
    });
    connect(control, &DataControl::mendInBox, this, [this, widget](const QString& refused) {
        if (refused.compare(fieldName, Qt::CaseInsensitive) == 0)
            takeFocusToMend(*widget);
    });
    widget->installEventFilter(this);
    showCurrent();
}

bool FieldBinding::eventFilter(QObject* watched, QEvent* event)
{
    // The box that takes the focus back never lost it: its own focus-out (which would end its
    // selection and its editing) does not come.
    if (event->type() == QEvent::FocusOut &&
        leftByTheUser(static_cast<const QFocusEvent*>(event)->reason()) &&
        refuseWhatIsNoValue(*static_cast<QWidget*>(watched)))
        return true;
    return QObject::eventFilter(watched, event);
}

// As a grid refuses a row the user leaves: the value stays, for the user to put right. A box the
// user no longer sees (another tab shown) leaves it to the write that meets it.
bool FieldBinding::refuseWhatIsNoValue(QWidget& widget)
{
    if (refusing || !control || !widget.isVisible() || !widget.isEnabled())
        return false;
    const QString why = control->refusal(fieldName);
    if (why.isEmpty())
        return false;
    const QScopedValueRollback guard(refusing, true);
    const QPointer<QWidget> box(&widget);
    platform::showMessage(why, {}, platform::PromptIcon::Exclamation);
    if (!box)
        return false;
    focusToRetypeIn(*box);
    return true;
}

// A box the user cannot reach (disabled, hidden) leaves the value to another; one on a tab not
// shown brings its tab forward.
void FieldBinding::takeFocusToMend(QWidget& widget)
{
    if (!platform::shownOnceTabsAre(widget) || !widget.isEnabled() ||
        widget.focusPolicy() == Qt::NoFocus || !control->takeMend())
        return;
    platform::showTabsHolding(widget);
    focusToRetypeIn(widget);
}

FieldBinding* FieldBinding::bind(QLineEdit* edit, DataControl* control, const QString& field)
{
    auto* binding = new FieldBinding(
        edit, control, field, [edit](const QVariant& value) { showText(*edit, textOf(value)); });
    connect(edit, &QLineEdit::textChanged, binding, &FieldBinding::editedText);
    return binding;
}

FieldBinding* FieldBinding::bindAmount(QLineEdit* edit, DataControl* control, const QString& field)
{
    auto* binding = new FieldBinding(edit, control, field, [edit](const QVariant& value) {
        showText(*edit, holdsNumber(value)
                            ? formatNumber(value.toDouble(), QStringLiteral("#,##0.00"))
                            : textOf(value));
    });
    connect(edit, &QLineEdit::textChanged, binding, [binding](const QString& text) {
        binding->edited(typedValue(text, [](const QString& typed) { return readAmount(typed); }));
    });
    control->setFieldHolds(field, ValueKind::Number);
    return binding;
}

FieldBinding* FieldBinding::bind(QLineEdit* edit, DataControl* control, const QString& field,
                                 std::function<void(const QString&)> showText,
                                 std::function<QString()> readText)
{
    auto* binding = new FieldBinding(
        edit, control, field,
        [showText = std::move(showText)](const QVariant& value) { showText(textOf(value)); });
    connect(edit, &QLineEdit::textChanged, binding,
            [binding, readText = std::move(readText)] { binding->editedText(readText()); });
    return binding;
}

FieldBinding* FieldBinding::bind(QPlainTextEdit* edit, DataControl* control, const QString& field)
{
    auto* binding = new FieldBinding(edit, control, field, [edit](const QVariant& value) {
        text::setPlainText(*edit, textOf(value));
    });
    connect(edit, &QPlainTextEdit::textChanged, binding,
            [edit, binding] { binding->editedText(text::plainText(*edit->document())); });
    return binding;
}

FieldBinding* FieldBinding::bindDate(QLineEdit* edit, DataControl* control, const QString& field)
{
    auto* binding = new FieldBinding(edit, control, field, [edit](const QVariant& value) {
        showText(*edit, dateTextOf(value));
    });
    connect(edit, &QLineEdit::textChanged, binding, [binding](const QString& text) {
        binding->edited(typedValue(text, [](const QString& typed) { return readDate(typed); }));
    });
    control->setFieldHolds(field, ValueKind::Date);
    return binding;
}

FieldBinding* FieldBinding::bind(QCheckBox* box, DataControl* control, const QString& field)
{
    auto* binding = new FieldBinding(box, control, field, [box](const QVariant& value) {
        const bool yes = isYes(value);
        if (yes != (box->checkState() != Qt::Unchecked))
            box->setCheckState(yes ? Qt::Checked : Qt::Unchecked);
    });
    connect(box, &QCheckBox::toggled, binding,
            [binding](bool checked) { binding->editedChoice(checked); });
    return binding;
}

// A combo takes only the user's choice or typing: filling or clearing its list moves its
// text too, and that is no edit (the value is shown again instead).
FieldBinding* FieldBinding::bind(QComboBox* combo, DataControl* control, const QString& field)
{
    if (combo->isEditable())
        storeWhatIsTyped(*combo);
    auto* binding = new FieldBinding(combo, control, field, [combo](const QVariant& value) {
        if (combo->isEditable())
            showEditText(*combo, textOf(value));
        else
            combo->setCurrentIndex(combo->findText(textOf(value)));
    });
    connect(combo, &QComboBox::activated, binding,
            [combo, binding] { binding->editedText(combo->currentText()); });
    connect(combo, &QComboBox::editTextChanged, binding, [combo, binding](const QString& text) {
        if (combo->lineEdit()->isModified())
            binding->editedText(text);
    });
    QAbstractItemModel* list = combo->model();
    connect(list, &QAbstractItemModel::rowsInserted, binding, &FieldBinding::showCurrent);
    connect(list, &QAbstractItemModel::rowsRemoved, binding, &FieldBinding::showCurrent);
    connect(list, &QAbstractItemModel::modelReset, binding, &FieldBinding::showCurrent);
    return binding;
}

FieldBinding* FieldBinding::bind(QLabel* label, DataControl* control, const QString& field)
{
    return new FieldBinding(label, control, field,
                            [label](const QVariant& value) { label->setText(textOf(value)); });
}

void FieldBinding::showCurrent()
{
    if (!control)
        return;
    const QScopedValueRollback guard(showing, true);
    const QScopedValueRollback shownNow(shown, control->value(fieldName));
    show(shown);
}

void FieldBinding::edited(const QVariant& value)
{
    if (!showing)
        store(value);
}

// A box shown checked runs its window's handlers while the binding shows it, and one of them
// may release it again (a choice the window makes exclusive, stored with another one set): that
// release is the row's edit, else the two bindings would show each other's stored state back
// and forth for ever. Only the box's move to the state shown is the binding's own.
void FieldBinding::editedChoice(bool checked)
{
    if (!showing || checked != isYes(shown))
        store(yesNo(checked));
}

void FieldBinding::store(const QVariant& value)
{
    if (!control)
        return;
    const QScopedValueRollback guard(editing, true);
    control->setValue(fieldName, value);
}

// Text typed into a number field is stored as the number it reads as; text that reads as
// none is kept as typed, so the window's row rules see it.
void FieldBinding::editedText(const QString& text)
{
    if (showing || !control)
        return;
    QVariant value = text;
    if (control->database().isNumberField(control->table(), fieldName)) {
        if (text.trimmed().isEmpty())
            value = QVariant();
        else if (const std::optional<double> number = readNumber(text))
            value = *number;
    }
    edited(value);
}

} // namespace platform::db

#include "moc_FieldBinding.cpp"
