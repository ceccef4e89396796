#include "TestMain.h"
#include "sheets/SectionFit.h"

#include <QTest>

#include <vector>

namespace tst_section_fit {

using namespace sheets;

namespace {

using Widths = std::vector<int>;

// A sheet of two sections: the description, 100 pixels of figures beside the stretching services,
// and one held at least at its caption's 200 pixels, with a frame of 10 and three columns.
std::vector<SectionRoom> twoSections()
{
    return {{.least = 0, .frame = 0, .columns = {100, 0}, .stretching = 1},
            {.least = 200, .frame = 10, .columns = {70, 80, 90}, .stretching = -1}};
}

constexpr int leastStretch = 50;

} // namespace

// The room the sheets share among their sections and give their figures.
class SectionFitTest : public QObject {
    Q_OBJECT
  private slots:
    void aCaptionWiderThanItsWholeColumnsGoesToTheLastOfThem_data();
    void aCaptionWiderThanItsWholeColumnsGoesToTheLastOfThem();
    void figuresWidenIntoTheRoomLeft_data();
    void figuresWidenIntoTheRoomLeft();
    void columnsNarrowIntoTheRoom_data();
    void columnsNarrowIntoTheRoom();
};

void SectionFitTest::aCaptionWiderThanItsWholeColumnsGoesToTheLastOfThem_data()
{
    QTest::addColumn<int>("room");
    QTest::addColumn<Widths>("sections");
    QTest::addColumn<int>("filledColumn");
    QTest::addColumn<int>("filling");
    // 100 + 50 beside 200 for two columns (150 and the frame): the third does not fit, and
    // the 40 pixels of the caption past the second go to it, not to a sliver of the third.
    QTest::newRow("two whole columns under a wider caption") << 380 << Widths{180, 200} << 1 << 40;
    // The third column fits: the section is as wide as its columns.
    QTest::newRow("every column whole") << 400 << Widths{150, 250} << -1 << 0;
}

void SectionFitTest::aCaptionWiderThanItsWholeColumnsGoesToTheLastOfThem()
{
    QFETCH(int, room);
    QFETCH(Widths, sections);
    QFETCH(int, filledColumn);
    QFETCH(int, filling);
    const SharedWidths shared = shareByWholeColumns(twoSections(), room, leastStretch);
    QCOMPARE(shared.sections, sections);
    QCOMPARE(shared.filledColumn, (Widths{-1, filledColumn}));
    QCOMPARE(shared.filling, (Widths{0, filling}));
}

void SectionFitTest::figuresWidenIntoTheRoomLeft_data()
{
    QTest::addColumn<int>("room");
    QTest::addColumn<Widths>("widths");
    // Figures of 50, 40 and 40 beside the services at 30, in a frame of 5: 165 pixels.
    QTest::newRow("no room left") << 165 << Widths{50, 0, 40, 40};
    QTest::newRow("the room shared evenly") << 195 << Widths{50, 0, 55, 55};
    QTest::newRow("no wider than wanted") << 400 << Widths{50, 0, 60, 70};
    QTest::newRow("not every column whole") << 150 << Widths{50, 0, 40, 40};
}

void SectionFitTest::figuresWidenIntoTheRoomLeft()
{
    QFETCH(int, room);
    QFETCH(Widths, widths);
    const SectionRoom section{.least = 0, .frame = 5, .columns = {50, 0, 40, 40}, .stretching = 1};
    QCOMPARE(widenIntoRoom(section, {50, 0, 60, 70}, room, 30), widths);
}

void SectionFitTest::columnsNarrowIntoTheRoom_data()
{
    QTest::addColumn<int>("room");
    QTest::addColumn<Widths>("widths");
    // Columns of 50, 40 and 40 beside the services at 30, in a frame of 5: 165 pixels; the
    // last two may give down to 30 and 35.
    QTest::newRow("every column fits") << 165 << Widths{50, 0, 40, 40};
    QTest::newRow("the overflow given evenly") << 155 << Widths{50, 0, 35, 35};
    QTest::newRow("none under its least") << 151 << Widths{50, 0, 31, 35};
    QTest::newRow("no room for the least") << 100 << Widths{50, 0, 30, 35};
}

void SectionFitTest::columnsNarrowIntoTheRoom()
{
    QFETCH(int, room);
    QFETCH(Widths, widths);
    const SectionRoom section{.least = 0, .frame = 5, .columns = {50, 0, 40, 40}, .stretching = 1};
    QCOMPARE(narrowIntoRoom(section, {50, 0, 30, 35}, room, 30), widths);
}

} // namespace tst_section_fit

SERVENTA_TEST_APPLESS_MAIN(tst_section_fit, SectionFitTest)
#include "tst_section_fit.moc"
