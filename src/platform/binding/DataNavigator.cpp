#include "platform/binding/DataNavigator.h"

#include "platform/database/DataControl.h"
#include "platform/window/ElidedText.h"
#include "platform/window/FocusGuard.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QToolButton>

#include <algorithm>

namespace platform::db {

DataNavigator::DataNavigator(const QString& name, QWidget* parent)
    : QWidget(parent), dataControl(new DataControl(this)), captionLabel(new QLabel(this))
{
    setObjectName(name);
    dataControl->setObjectName(name);
    captionLabel->setObjectName(QStringLiteral("caption"));
    captionLabel->setAlignment(Qt::AlignCenter);
    // The caption takes the room the buttons leave whatever its text, which is fitted to it.
    captionLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    captionLabel->installEventFilter(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(addButton(QStringLiteral("First"), QStringLiteral("|◀"),
                                &DataNavigator::moveFirst, Qt::Key_Home));
    layout->addWidget(addButton(QStringLiteral("Previous"), QStringLiteral("◀"),
                                &DataNavigator::movePrevious, Qt::Key_PageUp));
    layout->addWidget(captionLabel, 1);
    layout->addWidget(addButton(QStringLiteral("Next"), QStringLiteral("▶"),
                                &DataNavigator::moveNext, Qt::Key_PageDown));
    layout->addWidget(addButton(QStringLiteral("Last"), QStringLiteral("▶|"),
                                &DataNavigator::moveLast, Qt::Key_End));
    setAutoFillBackground(true);
}

QToolButton* DataNavigator::addButton(const QString& name, const QString& text,
                                      void (DataNavigator::*move)(), Qt::Key key)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(text);
    // Taking no focus, it moves by Alt with Home, Page Up, Page Down and End from anywhere in its
    // window; a grid it moves takes the arrows and Ctrl+Home and Ctrl+End too.
    platform::takesNoFocus(*button);
    platform::runByKey(*button, QKeySequence(QKeyCombination(Qt::AltModifier, key)));
    connect(button, &QToolButton::clicked, this, move);
    return button;
}

QString DataNavigator::caption() const
{
    return captionText;
}

// Windows write the caption on every move, mostly as it was: only a new text is measured, and a
// new room or font (eventFilter).
void DataNavigator::setCaption(const QString& caption)
{
    if (caption == captionText)
        return;
    captionText = caption;
    showCaption();
}

// A bar narrower than its caption shows it on two lines where it is tall enough for them, else
// elided on its one line: wrapped into a line's height it would show pieces of three.
void DataNavigator::showCaption()
{
    const int margin = captionLabel->margin();
    const QRect room =
        captionLabel->contentsRect().marginsRemoved(QMargins(margin, margin, margin, margin));
    const QRect wrapped = captionLabel->fontMetrics().boundingRect(
        QRect(QPoint(), room.size()), Qt::AlignCenter | Qt::TextWordWrap, captionText);
    const bool wrapFits = wrapped.width() <= room.width() && wrapped.height() <= room.height();
    captionLabel->setWordWrap(wrapFits);
    if (wrapFits) {
        captionLabel->setText(captionText);
        captionLabel->setToolTip({});
    } else {
        platform::showElided(*captionLabel, captionText);
    }
}

void DataNavigator::setCaptionRoom(const QStringList& widestCaptions)
{
    roomCaptions = widestCaptions;
    fitCaptionRoom();
}

// The room follows the caption's font, which a theme may change after the room was given; what
// the caption shows follows its room.
bool DataNavigator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == captionLabel && event->type() == QEvent::FontChange && !roomCaptions.isEmpty())
        fitCaptionRoom();
    if (watched == captionLabel &&
        (event->type() == QEvent::FontChange || event->type() == QEvent::Resize))
        showCaption();
    return QWidget::eventFilter(watched, event);
}

void DataNavigator::fitCaptionRoom()
{
    int widest = 0;
    for (const QString& caption : roomCaptions)
        widest = std::max(widest, captionLabel->fontMetrics().horizontalAdvance(caption));
    const QMargins margins = captionLabel->contentsMargins();
    captionLabel->setFixedWidth(widest + margins.left() + margins.right() +
                                2 * captionLabel->margin());
    // Never narrower than the buttons and the room: a layout short of width cuts the bar no more.
    setMinimumWidth(std::max(minimumWidth(), layout()->minimumSize().width()));
}

void DataNavigator::moveFirst()
{
    goTo(0);
}

void DataNavigator::movePrevious()
{
    if (dataControl->position() >= 0)
        goTo(dataControl->position() - 1);
}

void DataNavigator::moveNext()
{
    if (dataControl->position() >= 0)
        goTo(dataControl->position() + 1);
}

void DataNavigator::moveLast()
{
    goTo(dataControl->recordCount() - 1);
}

// A button that cannot move (the only row, "▶" on the last row, "◀" on the first) still writes
// the row's edit as a move would, so what the user typed is in the file once a button was
// pressed. An edit the file refuses keeps the bar where it is, unless the user leaves it; a new
// row left so goes, and the row to go to is taken among those that stay.
void DataNavigator::goTo(int row)
{
    if (dataControl->recordCount() == 0)
        return;
    const int from = dataControl->position();
    if (!dataControl->writeOrLeave())
        return;
    const int last = dataControl->recordCount() - 1;
    const int target = std::clamp(row, 0, last);
    if (last >= 0 && target != from)
        dataControl->moveTo(target);
}

} // namespace platform::db

#include "moc_DataNavigator.cpp"
