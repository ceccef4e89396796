#pragma once

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace platform::db {

class DataControl;

// A widget showing one field of a data control's current row. The widget shows the value
// again whenever the control moves, re-reads or changes the row; a line edit that already shows
// it keeps its text, and with it the user's selection and cursor. Every change of a line edit
// or check box that the binding did not make itself (the user's typing as well as a window's
// code setting the box) becomes the row's pending edit; a combo box takes only the user's
// choice from its list or typing. Numbers show and read by the user's locale. When the user
// stays to put right a value of the field the file refused, the widget takes the focus, its
// text selected. A box that holds numbers or dates (its field's, or its binding's: a date or an
// amount) refuses a text that reads as none as the user leaves it, by Tab, Shift+Tab, a click
// or an Alt letter: the user is told what the write would say, the field named, and stays in
// the box with the text selected to put it right. The binding lives as long as its widget.
class FieldBinding : public QObject {
    Q_OBJECT
  public:
    static FieldBinding* bind(QLineEdit* edit, DataControl* control, const QString& field);
    // A date field, shown in the locale's short form. Typed text that reads as a date is stored
    // as that date, empty text as no value, other text as typed, for the write to refuse.
    static FieldBinding* bindDate(QLineEdit* edit, DataControl* control, const QString& field);
    // An amount of money, shown grouped with its cents ("98.765.432,10") as the grids show it.
    // Typed text reads as a number, its group separators wherever the user left them.
    static FieldBinding* bindAmount(QLineEdit* edit, DataControl* control, const QString& field);
    // A line edit that shows and reads the field's text in its own way (an input mask).
    static FieldBinding* bind(QLineEdit* edit, DataControl* control, const QString& field,
                              std::function<void(const QString&)> showText,
                              std::function<QString()> readText);
    static FieldBinding* bind(QPlainTextEdit* edit, DataControl* control, const QString& field);
    // A yes/no field. A tri-state box stores its grey state as yes too; a yes shown on a grey
    // box leaves it grey, since both read as yes.
    static FieldBinding* bind(QCheckBox* box, DataControl* control, const QString& field);
    static FieldBinding* bind(QComboBox* combo, DataControl* control, const QString& field);
    static FieldBinding* bind(QLabel* label, DataControl* control,
                              const QString& field); // shows only

    const QString& field() const { return fieldName; }
    DataControl* dataControl() const { return control.data(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using Show = std::function<void(const QVariant&)>;

    FieldBinding(QWidget* widget, DataControl* control, QString field, Show show);
    void showCurrent();
    void takeFocusToMend(QWidget& widget);
    bool refuseWhatIsNoValue(QWidget& widget); // true when it took the focus back
    void edited(const QVariant& value);
    void editedChoice(bool checked);
    void editedText(const QString& text);
    void store(const QVariant& value);

    QPointer<DataControl> control;
    QString fieldName;
    Show show;
    bool showing = false;  // the widget is changing because the binding shows a value
    QVariant shown;        // the value it shows, while it shows it
    bool editing = false;  // the control is changing because of this widget
    bool refusing = false; // telling the user why the value is refused
};

} // namespace platform::db
