#include "platform/richtext/RichTextBinding.h"

#include "platform/database/DataControl.h"
#include "platform/longtext/LongParagraphs.h"
#include "platform/richtext/Rtf.h"

#include <QScopedValueRollback>
#include <QTextDocument>
#include <QTextEdit>
#include <utility>

namespace platform::rtf {

RichTextBinding::RichTextBinding(QTextEdit* box, db::DataControl* control, QString field,
                                 Format format)
    : QObject(box), box(box), control(control), fieldName(std::move(field)), format(format)
{
    connect(control, &db::DataControl::repositioned, this, &RichTextBinding::showCurrent);
    connect(control, &db::DataControl::rowsReset, this, &RichTextBinding::showCurrent);
    connect(control, &db::DataControl::aboutToWriteRow, this, &RichTextBinding::commit);
    // A write re-reads the row: the box already holds what was stored from it, and showing it
    // again would only lose the user's place in the text. A row whose edit went (a cancelled
    // edit) shows again what it holds.
    connect(control, &db::DataControl::rowChanged, this, [this](int row) {
        if (editing || row != this->control->position())
            return;
        if (storedText() != shownText || (unstored && !this->control->isEditing()))
            showCurrent();
    });
    connect(box->document(), &QTextDocument::contentsChange, this, &RichTextBinding::boxChanged);
    showCurrent();
}

RichTextBinding* RichTextBinding::bind(QTextEdit* box, db::DataControl* control,
                                       const QString& field, Format format)
{
    return new RichTextBinding(box, control, field, format);
}

QString RichTextBinding::storedText() const
{
    const QVariant value = control ? control->value(fieldName) : QVariant();
    return value.isNull() ? QString() : value.toString();
}

QString RichTextBinding::boxText() const
{
    return format == Format::Rtf ? writeRtf(*box->document()) : text::plainText(*box->document());
}

void RichTextBinding::showCurrent()
{
    if (!control)
        return;
    const int row = control->position();
    const qint64 rowid = row >= 0 && row < control->recordCount() ? control->rowidAt(row) : -1;
    const QString stored = storedText();
    // The row shown, read again as it was and not edited in the box: building its document
    // anew (a long page's rich text parsed once more at every move of another control that
    // re-reads this one) would change nothing but the user's place in the text.
    if (rowid == shownRowid && stored == shownText && !unstored && !box->document()->isModified())
        return;
    const QScopedValueRollback guard(showing, true);
    shownRowid = rowid;
    shownText = stored;
    if (format == Format::Rtf)
        showRtf(shownText, *box->document());
    else
        text::setPlainText(*box, shownText);
    box->moveCursor(QTextCursor::Start);
    // Undoing past this point would bring back the text of another row.
    box->document()->clearUndoRedoStacks();
    box->document()->setModified(false);
    unstored = false;
}

void RichTextBinding::boxChanged()
{
    if (showing || !control || control->position() < 0)
        return;
    if (control->isEditing())
        unstored = true;
    else
        storeBoxText();
}

void RichTextBinding::storeBoxText()
{
    const QScopedValueRollback guard(editing, true);
    shownText = boxText();
    unstored = false;
    control->setValue(fieldName, shownText);
}

void RichTextBinding::commit()
{
    if (unstored && control && control->position() >= 0)
        storeBoxText();
}

} // namespace platform::rtf

#include "moc_RichTextBinding.cpp"
