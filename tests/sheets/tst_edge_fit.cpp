#include "TestMain.h"
#include "TextFit.h"
#include "sheets/EdgeFit.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tst_edge_fit {

namespace {

constexpr int areaWidth = 200;
constexpr int ownWidth = 120;

// A window holding an area, 200 pixels wide, with a button or a box of 120 placed at `left`.
struct Area {
    explicit Area(bool box, int left)
    {
        area.setParent(&window);
        area.setGeometry(0, 0, areaWidth, 40);
        control = box ? static_cast<QWidget*>(new QLineEdit(&area))
                      : new QPushButton(QStringLiteral("Editar"), &area);
        control->setGeometry(left, 5, ownWidth, 25);
        window.resize(areaWidth + 100, 50);
        window.show();
    }
    QWidget window;
    QFrame area;
    QWidget* control;
};

} // namespace

// A control standing past its area's edge has its text or its box cut there; kept inside, it
// ends at the edge and takes its own width back once the area widens.
class EdgeFitTest : public QObject {
    Q_OBJECT
  private slots:
    void controlsPastTheEdgeAreCutAndKeptInside_data();
    void controlsPastTheEdgeAreCutAndKeptInside();
};

void EdgeFitTest::controlsPastTheEdgeAreCutAndKeptInside_data()
{
    QTest::addColumn<bool>("box");
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("cut");
    QTest::newRow("button inside") << false << 40 << false;
    QTest::newRow("button's text past the edge") << false << 150 << true;
    QTest::newRow("box inside") << true << areaWidth - ownWidth << false;
    QTest::newRow("box a pixel past the edge") << true << areaWidth - ownWidth + 1 << true;
}

void EdgeFitTest::controlsPastTheEdgeAreCutAndKeptInside()
{
    QFETCH(bool, box);
    QFETCH(int, left);
    QFETCH(bool, cut);
    Area shown(box, left);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    QCOMPARE(!cutTexts(shown.window).isEmpty(), cut);

    const sheets::EdgeFit kept({shown.control});
    kept.apply();
    QCOMPARE(shown.control->width(), std::min(ownWidth, areaWidth - left));
    QCOMPARE(cutTexts(shown.window), QStringList());

    shown.area.resize(areaWidth + 100, shown.area.height());
    kept.apply();
    QCOMPARE(shown.control->width(), ownWidth);
}

} // namespace tst_edge_fit

SERVENTA_TEST_WIDGETS_MAIN(tst_edge_fit, EdgeFitTest)
#include "tst_edge_fit.moc"
