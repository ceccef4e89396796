#include "sheets/HeaderRowDialog.h"

#include "platform/binding/FieldBinding.h"
#include "platform/database/DataControl.h"
#include "platform/locale/Dates.h"
#include "platform/process/ProgramFolder.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/FocusGuard.h"
#include "platform/window/Twips.h"
#include "sheets/SheetView.h"
#include "shell/ClickablePanel.h"
#include "shell/Clock.h"
#include "shell/Colours.h"
#include "shell/ControlKit.h"
#include "shell/DatePickerWindow.h"
#include "shell/LogoPicture.h"
#include "shell/Theme.h"
#include "shell/TwipsGeometry.h"
#include "shell/WindowKeys.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>

#include <algorithm>

namespace sheets {

namespace {

namespace kit = shell::kit;
using platform::twips;

const QColor labelColour(0, 0, 64);
const QColor pressedBack(255, 0, 0);
const QColor pressedText(224, 224, 224);
const QColor releasedBack(224, 224, 224);
const QColor releasedText(0, 0, 255);

// An empty date box gets today's date. Text that names no date stays as typed: the file refuses
// it with its date message when the row is written.
void keepDate(QLineEdit& box, const QDate& today)
{
    if (box.text().trimmed().isEmpty())
        box.setText(platform::formatShortDate(today));
}

// The label that sits over a box in its frame names the box; its blanks only place it.
QString captionOfBox(const HeaderDialogBox& box, const QList<HeaderDialogLabel>& labels)
{
    const HeaderDialogLabel* over = nullptr;
    for (const HeaderDialogLabel& label : labels) {
        if (label.frame == box.frame && label.left == box.place.left() &&
            label.top < box.place.top() && (!over || label.top > over->top))
            over = &label;
    }
    return over ? over->text.trimmed() : box.name;
}

void report(const QString& message)
{
    platform::showMessage(message, {}, platform::PromptIcon::Exclamation);
}

} // namespace

HeaderRowDialog::HeaderRowDialog(HeaderDialogSetup dialogSetup, shell::Theme& theme,
                                 const shell::Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      setup(std::move(dialogSetup)), clock(clock),
      headerControl(new platform::db::DataControl(this)),
      templateControl(new platform::db::DataControl(this))
{
    setObjectName(setup.kind);
    setWindowTitle(setup.caption);
    setFixedSize(twips(setup.size.width()), twips(setup.size.height()));
    headerControl->setObjectName(QStringLiteral("Data2"));
    templateControl->setObjectName(QStringLiteral("Data1"));
    shell::setBackColour(*this, shell::sand);
    build();
    for (platform::db::DataControl* control : {headerControl, templateControl})
        connect(control, &platform::db::DataControl::failed, this,
                [](const QString& message) { report(message); });
    // Every box shows its field again when the row changes: the value keeps its money form,
    // but only once its box is left while the user types into it: "1500" typed is 1500, not
    // the money form of "1" with "500" behind it.
    connect(headerControl, &platform::db::DataControl::rowChanged, this, [this] {
        if (!box(setup.valueBox).isModified())
            showValueAsMoney();
    });
    connect(&box(setup.valueBox), &QLineEdit::editingFinished, this,
            &HeaderRowDialog::showValueAsMoney);
    // Closed by its close box, the dialog still writes what its boxes hold.
    if (setup.closing == HeaderDialogClosing::WritesAsTyped)
        headerControl->writePendingOnClose(this);
    bindToSheetFile(theme);
}

QLineEdit& HeaderRowDialog::box(const QString& name) const
{
    const auto found = std::find_if(boxes.begin(), boxes.end(), [&](const QLineEdit* made) {
        return made->objectName() == name;
    });
    // The dialog's own tables name the box: one it lacks is a fault in them.
    if (found == boxes.end())
        qFatal("The header dialog %s has no box %s", qPrintable(setup.kind), qPrintable(name));
    return **found;
}

QLineEdit* HeaderRowDialog::boundBox(const HeaderDialogBox& made)
{
    QLineEdit* box = kit::box(frames.at(made.frame), made.name, {}, made.tip);
    shell::setGeometryTwips(box, made.place);
    box->setFont(QFont(QStringLiteral("Arial"), 8));
    shell::setTextColour(*box, Qt::black);
    shell::setBackColour(*box, QToolTip::palette().color(QPalette::ToolTipBase));
    if (setup.dateFields.contains(made.field))
        platform::db::FieldBinding::bindDate(box, headerControl, made.field);
    else
        platform::db::FieldBinding::bind(box, headerControl, made.field);
    headerControl->setFieldCaption(made.field, captionOfBox(made, setup.labels));
    connect(box, &QLineEdit::textChanged, this, [this] { updatePanel->setEnabled(true); });
    if (made.font != HeaderDialogBox::Font::Small) {
        QFont arial(QStringLiteral("Arial"), 9);
        arial.setBold(made.font == HeaderDialogBox::Font::Bold);
        box->setFont(arial);
    }
    if (made.centred)
        box->setAlignment(Qt::AlignCenter);
    if (made.maxLength > 0)
        box->setMaxLength(made.maxLength);
    boxes.append(box);
    return box;
}

// The box a date button stands beside: on its line, the nearest to its left. Alt+Down in the box
// opens the date picker as the button does.
QLineEdit* HeaderRowDialog::boxBeside(const QWidget& button) const
{
    QLineEdit* nearest = nullptr;
    for (QLineEdit* box : boxes) {
        const QRect place = box->geometry();
        if (box->parentWidget() != button.parentWidget() ||
            place.right() > button.geometry().left() || place.bottom() < button.geometry().top() ||
            place.top() > button.geometry().bottom())
            continue;
        if (!nearest || place.right() > nearest->geometry().right())
            nearest = box;
    }
    return nearest;
}

shell::ClickablePanel* HeaderRowDialog::commandPanel(const HeaderDialogPanel& made)
{
    shell::ClickablePanel* panel = kit::panelButton(this, made.name, made.caption);
    shell::setGeometryTwips(panel, made.left, made.top, made.width, 360);
    panel->setMinimumHeight(0);
    panel->setToolTip(made.tip);
    QFont font(QStringLiteral("Arial"), 9);
    font.setPointSizeF(9.75);
    font.setBold(true);
    panel->setFont(font);
    shell::setBackColour(*panel, setup.panelBack);
    shell::setTextColour(*panel, setup.panelText);
    panel->installEventFilter(this);
    return panel;
}

void HeaderRowDialog::build()
{
    updatePanel = commandPanel(setup.updatePanel);
    closePanel = commandPanel(setup.closePanel);
    connect(updatePanel, &shell::ClickablePanel::clicked, this, &HeaderRowDialog::updateRow);
    connect(closePanel, &shell::ClickablePanel::clicked, this, &HeaderRowDialog::closeWritingBoxes);
    if (setup.defaults) {
        defaultsPanel = commandPanel(setup.defaults->panel);
        defaultsPanel->setEnabled(false);
        connect(defaultsPanel, &shell::ClickablePanel::clicked, this,
                &HeaderRowDialog::makeDefaults);
    }
    shell::keys::escapeRuns(this, [this] { closePanel->click(); });

    for (const HeaderDialogFrame& made : setup.frames) {
        QGroupBox* frame = kit::frame(this, made.name, made.title);
        shell::setGeometryTwips(frame, made.place);
        frame->setAutoFillBackground(true);
        frames.append(frame);
    }
    QWidget* logoFrame = frames.at(setup.logoFrame);
    kit::placedLabel(logoFrame, {}, 240, 360,
                     QStringLiteral("Logotipo de 6,5 x 1,7 cm (ou proporcional)"));
    logoBox = new shell::ClickablePanel(logoFrame, shell::ClickablePanel::Pointer::DoubleClick);
    logoBox->setObjectName(QStringLiteral("Picture1"));
    shell::setGeometryTwips(logoBox, 240, 600, 2475, 571);
    logoBox->setFrameShape(QFrame::Box);
    logoBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    logoBox->setToolTip(QStringLiteral("Dê 2 cliques sobre a imagem para carregar outra"));
    shell::keys::logoKeyClicks(logoBox);
    connect(logoBox, &shell::ClickablePanel::clicked, this, &HeaderRowDialog::replaceLogo);
    QLabel* logoNote = kit::label(logoFrame, {}, QStringLiteral("Dois cliques para carregar"));
    logoNote->setWordWrap(true);
    // Three lines tall: at this width the note wraps to three in the dialog's font.
    shell::setGeometryTwips(logoNote, 2880, 600, 1095, 660);
    loadedLogo = kit::named<QLabel>(logoFrame, QStringLiteral("picImagem"));
    shell::setGeometryTwips(loadedLogo, 2880, 120, 375, 375);
    loadedLogo->hide();

    const QFont labelFont(QStringLiteral("Arial"), 8);
    for (const HeaderDialogLabel& made : setup.labels) {
        QLabel* label =
            kit::placedLabel(frames.at(made.frame), {}, made.left, made.top, made.text, labelFont);
        shell::setTextColour(*label, labelColour);
    }
    for (const HeaderDialogBox& made : setup.boxes)
        boundBox(made);
    if (!setup.checkedDateBox.isEmpty()) {
        connect(&box(setup.checkedDateBox), &QLineEdit::editingFinished, this,
                &HeaderRowDialog::keepCheckedDate);
        // After the bindings have shown the row, a re-read's included.
        connect(headerControl, &platform::db::DataControl::repositioned, this,
                &HeaderRowDialog::keepCheckedDate);
    }

    if (setup.defaults) {
        // The template's boxes: only the defaults panel binds and writes them.
        for (const HeaderDialogDefaults::Box& made : setup.defaults->boxes) {
            QLineEdit* hidden = kit::hiddenBox(logoFrame, made.hidden);
            defaultBoxes.append(hidden);
            platform::db::FieldBinding::bind(hidden, templateControl, made.field);
            connect(hidden, &QLineEdit::textChanged, this,
                    [this] { updatePanel->setEnabled(true); });
        }
        kit::named<QLabel>(logoFrame, QStringLiteral("Picture2"))->hide();
    }

    for (const HeaderDialogDateButton& made : setup.dateButtons) {
        QPushButton* button =
            kit::button(frames.at(made.frame), made.name, QStringLiteral("..."), made.tip);
        shell::setGeometryTwips(button, made.left, made.top, 330, 330);
        if (QLineEdit* date = boxBeside(*button))
            platform::runByKey(*button, QKeySequence(Qt::ALT | Qt::Key_Down), date);
        connect(button, &QPushButton::clicked, this, [this, button, code = made.code] {
            setup.showDatePicker(code, shell::onScreen(*button, button->rect()));
        });
    }

    QLabel* note = kit::label(this, {}, setup.note);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    shell::setGeometryTwips(note, setup.notePlace);
}

// Bound to the file the sheet has open; the sheet reads its rows again.
void HeaderRowDialog::bindToSheetFile(shell::Theme& theme)
{
    // An edit the old file refuses is reported by the control, which stays on that file.
    if (SheetView* sheet = setup.loadedSheet();
        sheet && sheet->items().database().isOpen() &&
        headerControl->setDatabase(sheet->items().database())) {
        headerControl->setTable(setup.table);
        sheet->items().refresh();
    }
    showLogo();
    theme.ApplyFormTheme(*this);
    for (QWidget* frame : frames)
        shell::setBackColour(*frame, shell::backColour(*this));
}

void HeaderRowDialog::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        showValueAsMoney();
}

void HeaderRowDialog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    showValueAsMoney();
}

void HeaderRowDialog::closeEvent(QCloseEvent* event)
{
    if (setup.closing == HeaderDialogClosing::UpdatesFirst && !runUpdateSteps(Leaving::Yes)) {
        event->ignore(); // the user stays with the row the file refused
        return;
    }
    QWidget::closeEvent(event);
}

void HeaderRowDialog::keepCheckedDate()
{
    if (headerControl->position() >= 0)
        keepDate(box(setup.checkedDateBox), clock.today());
}

// Text that is no number stays as typed.
void HeaderRowDialog::showValueAsMoney()
{
    QLineEdit& value = box(setup.valueBox);
    value.setText(setup.valueForm(value.text()));
}

void HeaderRowDialog::showLogo()
{
    QImage logo;
    logo.loadFromData(headerControl->value(setup.logoField).toByteArray());
    logoBox->setPixmap(QPixmap::fromImage(logo));
}

bool HeaderRowDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QLabel*>(watched);
    if (!control || !control->isEnabled())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        shell::setBackColour(*control, pressedBack);
        shell::setTextColour(*control, pressedText);
        control->repaint();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        shell::setBackColour(*control, releasedBack);
        shell::setTextColour(*control, releasedText);
        control->repaint();
    }
    return QWidget::eventFilter(watched, event);
}

// The new logo is written with what the other boxes hold, and shown at once.
void HeaderRowDialog::replaceLogo()
{
    if (!headerControl->database().isOpen())
        return;
    QImage picture;
    if (shell::replaceLogo(*headerControl, setup.logoField, setup.logoTitle, &picture) !=
        shell::LogoReplacement::Replaced)
        return;
    loadedLogo->setPixmap(QPixmap::fromImage(picture));
    showLogo();
}

void HeaderRowDialog::updateRow()
{
    if (runUpdateSteps(Leaving::No) && defaultsPanel)
        defaultsPanel->setEnabled(true);
}

// Empty dates become today; the row is written and the sheet shows it and writes its own row.
// A value that is no amount stays as typed, for the file to refuse naming its box; a user who
// leaves the dialog then chooses to stay and mend it or to leave without the edit.
bool HeaderRowDialog::runUpdateSteps(Leaving leaving)
{
    // Shown with no file (its sheet had none), it has no row to fill or write.
    if (!headerControl->database().isOpen())
        return true;
    for (const QString& name : setup.datesFilledOnUpdate)
        keepDate(box(name), clock.today());
    if (!(leaving == Leaving::Yes ? headerControl->writeOrLeave() : headerControl->update()))
        return false;
    copyToSheet(true);
    return sheetWritesItsRow();
}

void HeaderRowDialog::closeWritingBoxes()
{
    if (setup.closing == HeaderDialogClosing::UpdatesFirst) {
        if (runUpdateSteps(Leaving::Yes))
            close();
        return;
    }
    // The boxes go to the sheet once the row holds them: a value the file refuses stays in the
    // dialog alone, where the user puts it right or leaves it.
    if (!sheetWritesItsRow() || !headerControl->writeOrLeave())
        return;
    copyToSheet(false);
    close();
}

bool HeaderRowDialog::sheetWritesItsRow()
{
    SheetView* sheet = setup.loadedSheet();
    return !sheet || sheet->items().update();
}

// Only into the sheet while it shows the file the dialog edits.
void HeaderRowDialog::copyToSheet(bool updating)
{
    SheetView* sheet = setup.loadedSheet();
    if (!sheet || sheet->items().database().path() != headerControl->database().path())
        return;
    for (const HeaderDialogCopy& copy : setup.copies) {
        if (copy.onUpdateOnly && !updating)
            continue;
        for (QLineEdit* target : sheet->headerBoxes())
            if (target->objectName() == copy.to)
                target->setText(box(copy.from).text());
    }
}

void HeaderRowDialog::makeDefaults()
{
    platform::db::OpenError error;
    const QString path = platform::programPath(setup.defaults->templatePath);
    const platform::db::Database templateFile =
        platform::db::Database::open(path, {setup.defaults->requirements, false}, &error);
    if (!templateFile.isOpen()) {
        report(platform::db::openRefusal(error, path));
        return;
    }
    if (!templateControl->setDatabase(templateFile) || !templateControl->setTable(setup.table))
        return;
    for (int i = 0; i < defaultBoxes.size(); ++i)
        defaultBoxes.at(i)->setText(box(setup.defaults->boxes.at(i).from).text());
    templateControl->setValue(setup.logoField, headerControl->value(setup.logoField));
    if (!templateControl->update())
        return;
    defaultsPanel->setEnabled(false);
}

} // namespace sheets

#include "moc_HeaderRowDialog.cpp"
