/*
 * Shared helpers for the contract tabs' pages. TabPlacer takes twip coordinates measured from the
 * tab widget's top and places widgets on a page in pixels. The rest make the filter box and total
 * panel, show a read error, bind a notice board to the banner, and ask an OK/Cancel question.
 */
#include "contracts/TabControls.h"

#include "contracts/ContractSheetRules.h"

#include "platform/database/DataControl.h"
#include "platform/database/WriteNotice.h"
#include "platform/locale/Dates.h"
#include "platform/prompt/Prompt.h"
#include "platform/window/Twips.h"
#include "shell/ControlKit.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>

namespace contracts {

using platform::toTwips;
using platform::twips;

namespace {

constexpr int captionGap = 60;

} // namespace

// pageTop is in pixels, the page's offset inside the tab widget; tabHeight and tabWidth are in
// twips.
TabPlacer::TabPlacer(const QTabWidget& tabs, const QWidget& page, int windowWidth)
    : pageTop(page.mapTo(&tabs, QPoint(0, 0)).y()), tabHeight(toTwips(tabs.height())),
      tabWidth(toTwips(tabs.width())), windowWidth(windowWidth)
{
}

void TabPlacer::top(QWidget* widget, int y) const
{
    // Subtracting the page's offset turns a tab-relative y into a page position; x is kept.
    widget->move(widget->x(), twips(y) - pageTop);
}

void TabPlacer::left(QWidget* widget, int x) const
{
    widget->move(twips(x), widget->y());
}

void TabPlacer::width(QWidget* widget, int w) const
{
    // A negative width, like a negative height below, leaves the size as it is.
    if (w >= 0)
        widget->resize(twips(w), widget->height());
}

void TabPlacer::height(QWidget* widget, int h) const
{
    if (h >= 0)
        widget->resize(widget->width(), twips(h));
}

void TabPlacer::above(QWidget* widget, int x, int w, int bottom) const
{
    // The widget starts 60 twips down the page and reaches the given tab-relative bottom; nothing
    // changes when w is negative or no height is left.
    const int pixels = twips(bottom) - pageTop - twips(60);
    if (w >= 0 && pixels > 0)
        widget->setGeometry(twips(x), twips(60), twips(w), pixels);
}

void TabPlacer::captionBefore(QLabel* caption, int x, int right) const
{
    const int end = twips(right - captionGap);
    // The caption ends 60 twips before right and is never narrower than its text, so a long
    // caption extends left of x.
    const int width = std::max(twips(right - captionGap - x), caption->sizeHint().width());
    caption->setGeometry(end - width, caption->y(), width, caption->sizeHint().height());
}

QString longestDate()
{
    // Both day and month take two digits here, giving the widest short date.
    return platform::formatShortDate(QDate(2000, 12, 31));
}

QLineEdit* filterBox(QWidget* bar, const QString& name)
{
    return shell::kit::box(
        bar, name, QStringLiteral("*"),
        QStringLiteral("Digite a(s) letra(s) - aceita * e ? Deixe em branco para exibir todas"));
}

QLabel* totalPanel(QWidget* parent, const QString& name)
{
    QLabel* panel = shell::kit::panel(parent, name, {}, shell::kit::Bevel::Inset);
    panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    panel->setMargin(2);
    panel->resize(twips(1440), twips(360));
    panel->setFixedHeight(twips(360));
    return panel;
}

void showReadError(const platform::db::DataControl& control)
{
    // While the control is editing, no message is shown.
    if (!control.isEditing())
        platform::showMessage(control.lastError());
}

platform::db::NoticeBoard bannerBoard(QLabel& banner)
{
    // The board holds the banner by reference, so the banner must outlive it.
    return {[&banner] { return banner.text(); },
            [&banner](const QString& text) { banner.setText(text); }};
}

bool confirmed(const QString& question, int defaultButton)
{
    // True only for OK; defaultButton picks the button focused at first.
    return platform::showMessage(question, suiteTitle(), platform::PromptIcon::Question,
                                 platform::PromptButtons::OkCancel,
                                 defaultButton) == platform::PromptAnswer::Ok;
}

} // namespace contracts
