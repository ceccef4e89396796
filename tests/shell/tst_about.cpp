/*
 * Tests the about window. It checks the texts built from AboutLinks, and that the link labels
 * change colour on press and release and open their addresses through the installed desktop
 * opener. It also checks that the OK button closes the window, that every label reads against what
 * is painted behind it, and that only a click on the background closes the window. Tests that
 * click links first install a stub with installDesktopOpener and reset it to an empty function
 * afterwards, so nothing reaches the real desktop.
 */
#include "Contrast.h"
#include "TestMain.h"
#include "platform/grid/GridTheme.h"
#include "platform/process/ProgramStart.h"
#include "platform/window/MousePointer.h"
#include "shell/AboutWindow.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace tst_about {

class AboutWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void versionAndTexts();
    void linkColours();
    void linksOpenWithTheDesktop();
    void okCloses();
    void textsReadOnTheirBand();
    void linksLookLikeLinks();
    void greyTextsReadAsBodyText_data();
    void greyTextsReadAsBodyText();
    void onlyTheBackgroundClosesOnClick_data();
    void onlyTheBackgroundClosesOnClick();
};

namespace {

// The five strings go in the order AboutLinks takes them. The first shows in Label2 and the third
// in Label4. Clicking Label6 opens a mailto address built from the fourth, with the fifth in its
// subject.
shell::AboutLinks links()
{
    return {QStringLiteral("Construtora Exemplo"), QStringLiteral("Aviso"),
            QStringLiteral("https://example.org/"), QStringLiteral("ajuda@example.org"),
            QStringLiteral("Quintara Serventa")};
}

QColor colourOf(QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

} // namespace

void AboutWindowTest::versionAndTexts()
{
    // Label1 must be exactly the word followed by three dot-separated numbers, so a version with
    // any suffix fails.
    shell::AboutWindow about(links());
    QVERIFY(about.findChild<QLabel*>(QStringLiteral("Label1"))
                ->text()
                .contains(QRegularExpression(QStringLiteral("^Versão \\d+\\.\\d+\\.\\d+$"))));
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("Label2"))->text(),
             QStringLiteral("Construtora Exemplo"));
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("Label4"))->text(),
             QStringLiteral("https://example.org/"));
    // The leading space is part of the expected title.
    QCOMPARE(about.windowTitle(), QStringLiteral(" Sobre..."));
}

void AboutWindowTest::linkColours()
{
    shell::AboutWindow about(links());
    about.show();
    auto* web = about.findChild<QLabel*>(QStringLiteral("Label4"));
    const QColor initial = colourOf(web);
    // A stub that opens nothing is installed before the press and release, so the click below
    // hands the address to no real program.
    platform::installDesktopOpener([](const QString&) { return true; });

    // Hovering alone keeps the colour but switches the program's pointer to an up arrow.
    QTest::mouseMove(web, QPoint(3, 3));
    QCOMPARE(colourOf(web), initial);
    QCOMPARE(platform::programPointer(), Qt::UpArrowCursor);

    QTest::mousePress(web, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(colourOf(web), shell::AboutWindow::pressedColour());
    QTest::mouseRelease(web, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(colourOf(web), shell::AboutWindow::releasedColour());
    // After the release, the test expects a move to (4,4) to show the pressed colour and a move to
    // (5,4) to show the released colour again.
    QTest::mouseMove(web, QPoint(4, 4));
    QCOMPARE(colourOf(web), shell::AboutWindow::pressedColour());
    QTest::mouseMove(web, QPoint(5, 4));
    QCOMPARE(colourOf(web), shell::AboutWindow::releasedColour());

    // Moving onto the window's own background brings back the ordinary arrow pointer.
    QTest::mouseMove(&about, QPoint(2, 2));
    QCOMPARE(platform::programPointer(), Qt::ArrowCursor);
    // Resetting to an empty function keeps the stub from reaching later tests.
    platform::installDesktopOpener({});
}

void AboutWindowTest::linksOpenWithTheDesktop()
{
    QStringList opened;
    // The stub records each address and returns true, as if the open had succeeded.
    platform::installDesktopOpener([&](const QString& address) {
        opened.append(address);
        return true;
    });
    shell::AboutWindow about(links());
    about.show();
    QTest::mouseClick(about.findChild<QLabel*>(QStringLiteral("Label4")), Qt::LeftButton, {},
                      QPoint(3, 3));
    QTest::mouseClick(about.findChild<QLabel*>(QStringLiteral("Label6")), Qt::LeftButton, {},
                      QPoint(3, 3));
    platform::installDesktopOpener({});
    // The order shows Label4's click is handled first. The mail address must carry its subject
    // with spaces encoded as %20.
    QCOMPARE(opened,
             QStringList({QStringLiteral("https://example.org/"),
                          QStringLiteral(
                              "mailto:ajuda@example.org?subject=Suporte%20Quintara%20Serventa")}));
}

void AboutWindowTest::okCloses()
{
    // The window is made on the heap because WA_DeleteOnClose deletes it. The QPointer clears
    // itself once the object is destroyed.
    auto* about = new shell::AboutWindow(links());
    QPointer<shell::AboutWindow> watch = about;
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->show();
    QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    // Deletion on close is posted as a DeferredDelete event. Delivering it here lets the QPointer
    // show that the window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watch.isNull());
}

// Every text colour a label can take stands out from every pixel painted behind the label, by
// at least the 3:1 that bold and link texts need.
void AboutWindowTest::textsReadOnTheirBand()
{
    shell::AboutWindow about(links());
    const auto labels = about.findChildren<QLabel*>();
    // Five labels are expected, so a new label changes this count and must have its colours
    // checked as well.
    QCOMPARE(labels.size(), 5);
    // With the labels hidden, the grab holds only what is painted behind them.
    for (QLabel* label : labels)
        label->hide();
    const QImage background = about.grab().toImage();
    for (QLabel* label : labels) {
        // The two link labels also take the pressed and released colours, so each of those is
        // checked against the background too.
        QList<QColor> colours = {colourOf(label)};
        if (label->objectName() == QLatin1String("Label4") ||
            label->objectName() == QLatin1String("Label6"))
            colours << shell::AboutWindow::pressedColour() << shell::AboutWindow::releasedColour();
        // Only the part of the label inside the grabbed image is scanned. An empty area would mean
        // the label lies outside the window.
        const QRect area = label->geometry().intersected(background.rect());
        QVERIFY(!area.isEmpty());
        for (const QColor& text : colours) {
            // 21 is the highest contrast ratio possible, so the first pixel scanned always lowers
            // it.
            double worst = 21;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    worst = std::min(
                        worst, platform::grid::contrastRatio(text, background.pixelColor(x, y)));
            QVERIFY2(worst >= 3.0, qPrintable(QStringLiteral("%1 in %2: %3")
                                                  .arg(label->objectName(), text.name())
                                                  .arg(worst)));
        }
    }
}

void AboutWindowTest::linksLookLikeLinks()
{
    shell::AboutWindow about(links());
    about.show();
    for (const char* name : {"Label4", "Label6"}) {
        auto* link = about.findChild<QLabel*>(QLatin1String(name));
        QVERIFY2(link->font().underline(), name);
        // Links must be underlined and in exactly this colour. Label2 holds plain text and must
        // not be underlined.
        QCOMPARE(colourOf(link), QColor(0, 0, 204));
    }
    QVERIFY(!about.findChild<QLabel*>(QStringLiteral("Label2"))->font().underline());
}

void AboutWindowTest::greyTextsReadAsBodyText_data()
{
    QTest::addColumn<QString>("label");
    QTest::newRow("version") << "Label1";
    QTest::newRow("notice") << "Label7";
}

// Grey, but at the 4.5:1 that body text needs against every pixel of the band behind it.
void AboutWindowTest::greyTextsReadAsBodyText()
{
    QFETCH(QString, label);
    shell::AboutWindow about(links());
    const QImage background = backgroundBehindLabels(about);
    auto* text = about.findChild<QLabel*>(label);
    const QColor colour = colourOf(text);
    // Equal channels above zero make the colour a grey that is not black.
    QVERIFY(colour.red() == colour.green() && colour.green() == colour.blue() && colour.red() > 0);
    const double least = leastContrastBehind(*text, background);
    QVERIFY2(least >= 4.5, qPrintable(QString::number(least)));
}

void AboutWindowTest::onlyTheBackgroundClosesOnClick_data()
{
    QTest::addColumn<QString>("target"); // empty: the background
    QTest::addColumn<bool>("closes");
    QTest::newRow("version") << "Label1" << false;
    QTest::newRow("maker") << "Label2" << false;
    QTest::newRow("notice") << "Label7" << false;
    QTest::newRow("background") << "" << true;
}

void AboutWindowTest::onlyTheBackgroundClosesOnClick()
{
    QFETCH(QString, target);
    QFETCH(bool, closes);
    shell::AboutWindow about(links());
    about.show();
    // An empty target clicks the window itself. The check that follows makes sure no child sits at
    // (4,4), so that click lands on the background.
    QWidget* clicked = target.isEmpty() ? &about : about.findChild<QWidget*>(target);
    QVERIFY(clicked);
    QVERIFY(!target.isEmpty() || !about.childAt(QPoint(4, 4)));

    QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(4, 4));

    // A click on a label must leave the window shown. Only the background click hides it.
    QCOMPARE(about.isVisible(), !closes);
}

} // namespace tst_about

SERVENTA_TEST_WIDGETS_MAIN(tst_about, AboutWindowTest)
#include "tst_about.moc"
