#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QTextEdit;

namespace platform::db {
class DataControl;
}

namespace platform::rtf {

// A text box showing one text field of a data control's current row: a rich-text box over a
// field that holds RTF, or a plain box over plain text. The box shows the field again whenever
// the control moves to another row or re-reads the row with another text or over an edit in the
// box, and when the row's value changes other than through the box.
// Every change of the box's document that the binding did not make itself (the user's typing
// as well as a window's code setting the box) becomes the row's pending edit, written as RTF
// for a rich box. The box's text is put into the row when the control is about to write it, not
// at every change, as writing a long page takes time; only a change to a row that holds no edit
// yet is put in at once, so that the control knows the row is edited. An editable rich box is
// best a RichTextBox, which takes in only what RTF keeps. The binding lives as long as its box.
class RichTextBinding : public QObject {
    Q_OBJECT
  public:
    enum class Format { Rtf, PlainText };

    static RichTextBinding* bind(QTextEdit* box, db::DataControl* control, const QString& field,
                                 Format format = Format::Rtf);

  private:
    RichTextBinding(QTextEdit* box, db::DataControl* control, QString field, Format format);
    void showCurrent();
    QString storedText() const;
    QString boxText() const;
    void boxChanged();
    void storeBoxText();
    void commit();

    QTextEdit* box;
    QPointer<db::DataControl> control;
    QString fieldName;
    Format format;
    QString shownText; // the field's text as the box holds it, shown or stored from the box
    std::optional<qint64> shownRowid; // its row (-1: no current row); none before the first
    bool showing = false;             // the box is changing because the binding shows a value
    bool editing = false;             // the control is changing because of the box
    bool unstored = false;            // the box holds changes that the row does not have yet
};

} // namespace platform::rtf
