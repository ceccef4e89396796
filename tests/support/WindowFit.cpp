#include "WindowFit.h"

#include "TextFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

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
