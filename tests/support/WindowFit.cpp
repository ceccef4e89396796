#include "WindowFit.h"

#include "DrawnText.h"
#include "TextFit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// Clicks the arrow at one end of the scroll bar, as the pointer does, and lets the window paint.
void clickArrow(QScrollBar& bar, QStyle::SubControl arrow)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.subControls = QStyle::SC_All;
    const QRect rect = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, &bar);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, rect.center());
    QApplication::processEvents();
    QApplication::processEvents();
}

// A window manager draws the title in the frame in bold beside the bar's icon and its three
// buttons, each as wide as the bar is high (a line and a half), and cuts a title wider than the
// window; a maximised window's title has the screen's width. A title naming a file by its path
// grows with the folders it lies in, which no window is sized for.
QString titleCut(const QWidget& window)
{
    if (!window.isWindow() || window.isMaximized() || window.windowTitle().contains(u'/') ||
        window.windowFlags().testFlag(Qt::FramelessWindowHint) ||
        window.windowType() == Qt::Popup || window.windowType() == Qt::ToolTip)
        return {};
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics letters(bold);
    const int needed =
        letters.horizontalAdvance(window.windowTitle()) + 4 * (letters.height() * 3 / 2);
    if (window.width() >= needed)
        return {};
    return QStringLiteral("title \"%1\": needs %2 wide, has %3")
        .arg(window.windowTitle())
        .arg(needed)
        .arg(window.width());
}

} // namespace

QStringList cutsOf(QWidget& window, const QString& name)
{
    QStringList cuts;
    if (!QTest::qWaitForWindowExposed(&window))
        return {name + QStringLiteral(": never shown")};
    const auto add = [&](const QString& where) {
        for (const QString& cut : cutTexts(window))
            if (!cuts.contains(where + cut))
                cuts << where + cut;
    };
    add(name + QStringLiteral(": "));
    if (const QString title = titleCut(window); !title.isEmpty())
        cuts << name + QStringLiteral(": ") + title;
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        if (!tabs->isVisible())
            continue;
        const int shown = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            add(QStringLiteral("%1 \"%2\": ").arg(name, tabs->tabText(page)));
        }
        tabs->setCurrentIndex(shown);
    }
    return cuts;
}

QStringList staleAfterAScroll(QWidget& window, const QString& name)
{
    QStringList stale;
    if (!QTest::qWaitForWindowExposed(&window))
        return {name + QStringLiteral(": never shown")};
    // What the window still has to do after it opened (scrolling to its current cell) is done
    // before the user reaches for a scroll bar.
    QApplication::processEvents();
    for (QTableView* view : window.findChildren<QTableView*>()) {
        QScrollBar* bar = view->horizontalScrollBar();
        if (!view->isVisible() || !bar->isVisible() || bar->maximum() <= 0)
            continue;
        const int before = bar->value();
        clickArrow(*bar, QStyle::SC_ScrollBarAddLine);
        const QString grid = view->parentWidget()->objectName();
        if (bar->value() == before)
            stale << QStringLiteral("%1: %2 did not scroll").arg(name, grid);
        const std::pair<const char*, QWidget*> parts[] = {
            {"headings", view->horizontalHeader()},
            {"rows", view->viewport()},
            {"footers", view->parentWidget()->findChild<QWidget*>(QStringLiteral("footer"))}};
        for (const auto& [part, widget] : parts) {
            if (bar->value() != before && widget && widget->isVisible() &&
                !showsAsPaintedAfresh(*widget))
                stale << QStringLiteral(
                             "%1: %2's %3 after a scroll to %4 are not as painted afresh")
                             .arg(name, grid, QLatin1String(part))
                             .arg(bar->value());
        }
        clickArrow(*bar, QStyle::SC_ScrollBarSubLine);
    }
    return stale;
}

void verifyNothingCut(const QStringList& covered, const QStringList& cuts)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    qInfo().noquote() << QStringLiteral("On a %1x%2 screen: %3")
                             .arg(screen.width())
                             .arg(screen.height())
                             .arg(covered.join(QLatin1String(", ")));
    for (const QString& cut : cuts)
        qWarning().noquote() << cut;
    QVERIFY2(cuts.isEmpty(), qPrintable(QStringLiteral("%1 texts cut").arg(cuts.size())));
}
