/*
 * Builds a row of four tool buttons around a caption label that stretches. Each button calls one
 * move on the SheetSource, and the caption is only stored here and read back.
 */
#include "platform/workbook/SheetNavigator.h"

#include "platform/workbook/SheetSource.h"

#include "platform/window/FocusGuard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace platform::workbook {

SheetNavigator::SheetNavigator(const QString& name, SheetSource& source, QWidget* parent)
    : QWidget(parent), captionLabel(new QLabel(this))
{
    setObjectName(name);
    captionLabel->setObjectName(QStringLiteral("caption"));
    captionLabel->setAlignment(Qt::AlignCenter);
    // Each button is created as a child of the navigator, so the navigator deletes it.
    const auto button = [this](const QString& buttonName, const QString& text, auto move) {
        auto* moveButton = new QToolButton(this);
        moveButton->setObjectName(buttonName);
        moveButton->setText(text);
        // The sheet's grid takes the arrows for the same moves.
        platform::takesNoFocus(*moveButton);
        // The move lambdas hold the source by reference, so the source must outlive the navigator.
        connect(moveButton, &QToolButton::clicked, this, move);
        return moveButton;
    };
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(
        button(QStringLiteral("First"), QStringLiteral("|◀"), [&source] { source.moveFirst(); }));
    layout->addWidget(button(QStringLiteral("Previous"), QStringLiteral("◀"),
                             [&source] { source.movePrevious(); }));
    // With stretch factor 1, the caption takes all the spare width and the buttons keep their
    // size.
    layout->addWidget(captionLabel, 1);
    layout->addWidget(
        button(QStringLiteral("Next"), QStringLiteral("▶"), [&source] { source.moveNext(); }));
    layout->addWidget(
        button(QStringLiteral("Last"), QStringLiteral("▶|"), [&source] { source.moveLast(); }));
    // The navigator paints its own background with its palette and does not let its parent's
    // drawing show through.
    setAutoFillBackground(true);
}

QString SheetNavigator::caption() const
{
    return captionLabel->text();
}

void SheetNavigator::setCaption(const QString& caption)
{
    captionLabel->setText(caption);
}

} // namespace platform::workbook

#include "moc_SheetNavigator.cpp"
