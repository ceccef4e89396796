#include "DrawnText.h"
#include "TestMain.h"
#include "TextFit.h"
#include "shell/ControlKit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QTest>

namespace tst_number_fit {

namespace {

enum class Control { Panel, Box };

// The texts the window draws in the control, as drawn and as seen.
QList<DrawnText> drawnBy(QWidget& window, const QWidget& control)
{
    QList<DrawnText> texts;
    for (const DrawnText& drawn : drawnTexts(window))
        if (drawn.widget == &control)
            texts << drawn;
    return texts;
}

} // namespace

// A panel or a box made with the control kit shows a number whole in the part of it in view, or
// "###" with the whole number in its tip; other text as the control shows it.
class NumberFitTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void numberShowsWholeOrMarked_data();
    void numberShowsWholeOrMarked();
    void boxTheUserIsInShowsWhatIsTyped();
};

void NumberFitTest::numberShowsWholeOrMarked_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("room"); // a text as wide as the control's room
    QTest::addColumn<int>("hidden");   // pixels of the control out of its window on the right
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("tip");
    const QString largest = QStringLiteral("99.999.999,99");
    const QString total = QStringLiteral("100.099.999,99");
    for (const Control control : {Control::Panel, Control::Box}) {
        const char* name = control == Control::Panel ? "panel" : "box";
        QTest::addRow("%s, a number that fits", name)
            << control << largest << largest << 0 << largest << QString();
        // A little too wide: whole in a smaller font; far too wide: the mark.
        QTest::addRow("%s, a number one digit too wide", name)
            << control << total << largest << 0 << total << total;
        QTest::addRow("%s, a negative with cents too wide", name)
            << control << QStringLiteral("-9.999.999,999") << QStringLiteral("9.999.999,99") << 0
            << QStringLiteral("-9.999.999,999") << QStringLiteral("-9.999.999,999");
        QTest::addRow("%s, a number far too wide", name)
            << control << largest << QStringLiteral("99.999") << 0 << QStringLiteral("###")
            << largest;
        QTest::addRow("%s, a number half out of its window", name)
            << control << largest << largest.repeated(3) << 120 << largest << QString();
        QTest::addRow("%s, a number whose part in view is too narrow", name)
            << control << largest << largest << 40 << QStringLiteral("###") << largest;
        QTest::addRow("%s, a text too wide", name)
            << control << QStringLiteral("Construtora Horizonte") << QStringLiteral("Construtora")
            << 0 << QStringLiteral("?") << QString();
    }
}

void NumberFitTest::numberShowsWholeOrMarked()
{
    QFETCH(Control, control);
    QFETCH(QString, text);
    QFETCH(QString, room);
    QFETCH(int, hidden);
    QFETCH(QString, shown);
    QFETCH(QString, tip);
    QWidget window;
    QWidget* made = nullptr;
    int extra = 0; // what the control keeps around its text
    if (control == Control::Panel) {
        QLabel* panel =
            shell::kit::panel(&window, QStringLiteral("SSPanel3"), text, shell::kit::Bevel::Inset);
        panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        panel->setMargin(2);
        // The frame, the margins and, on the aligned side, half an "x" less the margin.
        extra = 2 * panel->frameWidth() + 2 * 2 +
                std::max(0, panel->fontMetrics().horizontalAdvance(u'x') / 2 - 2);
        made = panel;
    } else {
        QLineEdit* box = shell::kit::box(&window, QStringLiteral("Text5"), text);
        extra = 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2 * 2;
        made = box;
    }
    const int width = made->fontMetrics().horizontalAdvance(room) + extra + 2;
    made->setGeometry(10, 10, width, 24);
    window.resize(10 + width - hidden, 44);
    auto* other = new QLineEdit(&window); // the focus is elsewhere
    other->setGeometry(0, 0, 1, 1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    other->setFocus();
    QApplication::processEvents();

    const QList<DrawnText> texts = drawnBy(window, *made);
    QCOMPARE(texts.size(), 1);
    if (shown == QLatin1String("?")) {
        QCOMPARE(texts[0].text, text);
        return;
    }
    QCOMPARE(texts[0].text, shown);
    QCOMPARE(texts[0].visible, shown);
    const QString rested = tipOver(*made, made->mapFrom(&window, texts[0].rect.center()));
    QCOMPARE(rested, tip);
}

// The box the user has entered shows the number as typed, to be edited; left, the mark again.
void NumberFitTest::boxTheUserIsInShowsWhatIsTyped()
{
    QWidget window;
    const QString total = QStringLiteral("100.099.999,99");
    QLineEdit* box = shell::kit::box(&window, QStringLiteral("Text5"), total);
    auto* other = new QLineEdit(&window);
    box->setGeometry(10, 10, box->fontMetrics().horizontalAdvance(QStringLiteral("99.999")), 24);
    other->setGeometry(10, 40, 100, 24);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QApplication::processEvents();
    QCOMPARE(drawnBy(window, *box).value(0).text, total);
    other->setFocus();
    QApplication::processEvents();
    QCOMPARE(drawnBy(window, *box).value(0).text, QStringLiteral("###"));
}

} // namespace tst_number_fit

SERVENTA_TEST_WIDGETS_MAIN(tst_number_fit, NumberFitTest)
#include "tst_number_fit.moc"
