// The main window's formatting and editing commands on the active page: the font and size
// boxes, bold, italic, underline, alignment, the text colour and the clipboard.

#include "diary/DiaryMainWindow.h"
#include "diary/DiaryPageWindow.h"
#include "diary/ErrorReports.h"
#include "diary/PageSelection.h"
#include "platform/locale/Numbers.h"
#include "platform/prompt/Prompt.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/settings/UserSettingsStore.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QTextCharFormat>
#include <cmath>

namespace diary {

namespace {

// Passed to reportError with its code when a size is out of range; notANumber is passed when the
// size text cannot be read as a number.
const shell::ErrorInfo refusedValue{QStringLiteral("Valor de propriedade inválido"), 380};
const shell::ErrorInfo notANumber{QStringLiteral("Tipos incompatíveis"), 13};

// The leading number of a text, with "." as the decimal point; 0 when it starts with none.
double leadingNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+'))
        ++end;
    bool point = false;
    // Only the first point is taken, through std::exchange. So "12.5pt" gives 12.5, "1.2.3" gives
    // 1.2, and "abc" or a lone "-" fail to convert and give 0.
    while (end < trimmed.size() &&
           (trimmed[end].isDigit() || (trimmed[end] == u'.' && !std::exchange(point, true))))
        ++end;
    bool ok = false;
    const double value = trimmed.left(end).toDouble(&ok);
    return ok ? value : 0;
}

bool isEmptyPage(const platform::rtf::RichTextBox& box)
{
    // Only a document with no characters counts as empty; spaces or line breaks make it non-empty,
    // unlike the trimmed test in savePage.
    return box.document()->toPlainText().isEmpty();
}

} // namespace

// Sets the font of an empty page and makes it the default of new pages.
void DiaryMainWindow::setPageFont(const QString& name)
{
    // The active page must exist; both callers check it. Besides the default font, the typing
    // format is merged, so the next characters typed take the family. The name is also kept in
    // state and user settings for new pages.
    platform::rtf::RichTextBox& box = *activePage()->page();
    QFont base = box.document()->defaultFont();
    if (base.family() != name) {
        base.setFamily(name);
        box.document()->setDefaultFont(base);
    }
    QTextCharFormat typing;
    typing.setFontFamilies({name});
    box.mergeCurrentCharFormat(typing);
    state.defaultPageFont = name;
    platform::UserSettingsStore(SettingsName).setValue(QStringLiteral("Default_Font"), name);
}

// Sets the size of an empty page and makes it the default of new pages; false (after the
// report) when the box holds no usable size.
bool DiaryMainWindow::setPageSize(double size, const QString& boxText)
{
    platform::rtf::RichTextBox& box = *activePage()->page();
    QFont base = box.document()->defaultFont();
    // The range check runs only when the size differs from the current default. An unchanged size
    // skips straight to reading the box text.
    if (base.pointSizeF() != size) {
        if (size <= 0 || size > LargestFontSize) {
            reportError(QStringLiteral("Ocorreu um erro!!"), QStringLiteral("cmbSize_Change"),
                        refusedValue);
            return false;
        }
        base.setPointSizeF(size);
        box.document()->setDefaultFont(base);
        QTextCharFormat typing;
        typing.setFontPointSize(size);
        box.mergeCurrentCharFormat(typing);
    }
    const std::optional<double> whole = platform::readNumber(boxText);
    // The box text is read separately and stored rounded: a box reading "10.5" stores 11 as the
    // default while the page takes 10.5. A value beyond ±32767 is refused.
    if (!whole || std::abs(*whole) > 32767) {
        reportError(QStringLiteral("Ocorreu um erro!!"), QStringLiteral("cmbSize_Change"),
                    notANumber);
        return false;
    }
    state.defaultPageSize = static_cast<int>(std::lround(*whole));
    platform::UserSettingsStore(SettingsName)
        .setValue(QStringLiteral("Default_Size"), QString::number(size));
    return true;
}

void DiaryMainWindow::onFontTyped()
{
    DiaryPageWindow* page = activePage();
    // The guard flag makes typing in a box ignored while it is set. A non-empty page changes font
    // only when the selection has one font that differs from the typed name. It counts as an edit
    // only when text is selected, since with no selection only the typing format changes.
    if (state.fontComboGuard || !page)
        return;
    const FontGuard guard(state);
    const QString name = fontCombo->currentText();
    if (isEmptyPage(*page->page())) {
        setPageFont(name);
        return;
    }
    const std::optional<QString> selected = selectionState(page->page()->textCursor()).fontName;
    if (selected && *selected != name) {
        QTextCharFormat format;
        format.setFontFamilies({name});
        page->page()->mergeCurrentCharFormat(format);
        if (page->page()->textCursor().hasSelection())
            page->markEdited();
    }
}

void DiaryMainWindow::onFontChosen()
{
    // Unlike typing, choosing from the list applies the font without the guard or the uniform-font
    // test, then returns focus to the page.
    DiaryPageWindow* page = activePage();
    if (!page)
        return;
    const QString name = fontCombo->currentText();
    if (isEmptyPage(*page->page())) {
        setPageFont(name);
    } else {
        QTextCharFormat format;
        format.setFontFamilies({name});
        page->page()->mergeCurrentCharFormat(format);
    }
    page->page()->setFocus();
}

void DiaryMainWindow::onSizeTyped()
{
    DiaryPageWindow* page = activePage();
    if (state.fontComboGuard || !page)
        return;
    const FontGuard guard(state);
    const double size = leadingNumber(sizeCombo->currentText());
    if (isEmptyPage(*page->page())) {
        setPageSize(size, sizeCombo->currentText());
        return;
    }
    // A mixed selection (no single size) or an unchanged size leaves the text alone; an
    // out-of-range size is reported.
    const std::optional<double> selected = selectionState(page->page()->textCursor()).fontSize;
    if (!selected || *selected == size)
        return;
    if (size <= 0 || size > LargestFontSize) {
        reportError(QStringLiteral("Ocorreu um erro!!"), QStringLiteral("cmbSize_Change"),
                    refusedValue);
        return;
    }
    QTextCharFormat format;
    format.setFontPointSize(size);
    page->page()->mergeCurrentCharFormat(format);
    if (page->page()->textCursor().hasSelection())
        page->markEdited();
}

void DiaryMainWindow::onSizeChosen()
{
    DiaryPageWindow* page = activePage();
    if (!page)
        return;
    // On a non-empty page an out-of-range choice is silently ignored rather than reported.
    const double size = leadingNumber(sizeCombo->currentText());
    if (isEmptyPage(*page->page())) {
        setPageSize(size, sizeCombo->currentText());
    } else if (size > 0 && size <= LargestFontSize) {
        QTextCharFormat format;
        format.setFontPointSize(size);
        page->page()->mergeCurrentCharFormat(format);
    }
    page->page()->setFocus();
}

void DiaryMainWindow::toggleStyle(Style style)
{
    // Indexed by the Style value, so this order must match Bold, Italic, Underline. When the
    // selection mixes the style, the button is unchecked and the text is left unchanged; otherwise
    // the style is flipped and the button follows it.
    static const char* const keys[] = {"Bold", "Italic", "Underline"};
    QAction* button = buttons.value(QLatin1String(keys[static_cast<int>(style)]));
    DiaryPageWindow* page = activePage();
    if (!page)
        return;
    const SelectionState selection = selectionState(page->page()->textCursor());
    const std::optional<bool> current = style == Style::Bold     ? selection.bold
                                        : style == Style::Italic ? selection.italic
                                                                 : selection.underline;
    if (!current) {
        button->setChecked(false);
        return;
    }
    QTextCharFormat format;
    switch (style) {
    case Style::Bold:
        format.setFontWeight(*current ? QFont::Normal : QFont::Bold);
        break;
    case Style::Italic:
        format.setFontItalic(!*current);
        break;
    case Style::Underline:
        format.setFontUnderline(!*current);
        break;
    }
    page->page()->mergeCurrentCharFormat(format);
    button->setChecked(!*current);
}

void DiaryMainWindow::setPageAlignment(Qt::Alignment alignment)
{
    if (DiaryPageWindow* page = activePage())
        page->page()->setAlignment(alignment);
}

void DiaryMainWindow::chooseColour(bool fromSwatch)
{
    // The dialog starts from the swatch colour, and the swatch takes the chosen one. Only a click
    // on the swatch with no page open changes the work-area background; an active page instead
    // takes the colour for its text.
    const std::optional<QColor> chosen =
        platform::prompt().colour(colourSwatch->palette().color(QPalette::Window), {});
    if (!chosen)
        return;
    QPalette palette = colourSwatch->palette();
    palette.setColor(QPalette::Window, *chosen);
    colourSwatch->setPalette(palette);
    if (fromSwatch && state.openPageCount == 0)
        workArea->setBackground(*chosen);
    if (DiaryPageWindow* page = activePage()) {
        page->page()->setTextColor(*chosen);
        page->page()->setFocus();
    }
}

// The page's box offers its selection as RTF beside plain text and takes RTF first when
// pasting, so text copied here comes back with its formatting and other programs get text.
void DiaryMainWindow::cutSelection()
{
    if (DiaryPageWindow* page = activePage())
        page->page()->cut();
}

void DiaryMainWindow::copySelection()
{
    if (DiaryPageWindow* page = activePage())
        page->page()->copy();
}

void DiaryMainWindow::pasteClipboard()
{
    if (DiaryPageWindow* page = activePage())
        page->page()->paste();
}

void DiaryMainWindow::moveDay(int days)
{
    DiaryPageWindow* page = activePage();
    if (!page || !page->shownDay.isValid())
        return;
    // For example, 31 January plus 1 gives 1 February. The calendar selection moves first, then
    // the page loads the day as if it had been clicked.
    const QDate day = page->shownDay.addDays(days);
    page->calendar()->setSelectedDate(day);
    page->onDayClicked(day);
}

bool DiaryMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A release on the swatch opens the colour chooser in swatch mode and consumes the event;
    // everything else goes to the base filter.
    if (watched == colourSwatch && event->type() == QEvent::MouseButtonRelease) {
        chooseColour(true);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace diary
