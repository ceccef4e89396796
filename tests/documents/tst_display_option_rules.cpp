/*
 * Each slot calls a free rule function with fixed inputs and compares the result with hand-worked
 * numbers, so no window or shared state is involved and the suite runs without a GUI. The
 * group-flag rows trace how the members' states decide the flag, the placement test walks every
 * option group once while collecting columns and box names, and the layout rows tie window sizes
 * to frame, banner and picture positions.
 */
#include "TestMain.h"
#include "documents/DisplayOptionRules.h"
#include "documents/HomePageRules.h"
#include "files/DocumentDatabase.h"

#include <QSet>
#include <QTest>

namespace tst_display_option_rules {

using namespace documents;

// The option rules without a window: the group flag, where each group's boxes stand, the
// choice lists and the home page's resize rules.
class DisplayOptionRulesTest : public QObject {
    Q_OBJECT

  private slots:
    void groupFlagFollowsItsMembers_data()
    {
        QTest::addColumn<QList<Qt::CheckState>>("members");
        QTest::addColumn<Qt::CheckState>("flag");
        QTest::addColumn<Qt::CheckState>("expected");
        const auto off = Qt::Unchecked;
        const auto on = Qt::Checked;
        const auto grey = Qt::PartiallyChecked;
        // No member checked gives Unchecked whatever the flag was; any member checked gives
        // PartiallyChecked, even when all are checked and the flag was already Checked.
        QTest::newRow("none chosen clears a grey flag") << QList{off, off, off} << grey << off;
        QTest::newRow("none chosen clears a checked flag") << QList{off, off} << on << off;
        QTest::newRow("one chosen greys a clear flag") << QList{off, on, off} << off << grey;
        QTest::newRow("first chosen alone") << QList{on, off, off} << off << grey;
        QTest::newRow("all chosen") << QList{on, on, on} << on << grey;
    }
    void groupFlagFollowsItsMembers()
    {
        QFETCH(QList<Qt::CheckState>, members);
        QFETCH(Qt::CheckState, flag);
        QFETCH(Qt::CheckState, expected);
        QCOMPARE(groupFlag(members, flag), expected);
    }

    // Every column has one box in one group, each group's spare box standing last.
    void groupsCoverEveryColumnOnce()
    {
        // There must be exactly one column option per document field.
        QCOMPARE(columnOptions().size(), files::documentDatabase::documentFieldCount);
        QSet<int> placed;
        QSet<QString> names;
        for (const OptionGroup& group : optionGroups()) {
            const QList<int> columns = placedColumns(group);
            // A group places one box per column of its inclusive range, so a group from column 3
            // to column 5 places 3.
            QCOMPARE(columns.size(), group.lastColumn - group.firstColumn + 1);
            // A negative spareColumn marks a group without a spare, which skips this check.
            if (group.spareColumn >= 0)
                QCOMPARE(columns.last(), group.spareColumn);
            for (const int column : columns) {
                QVERIFY(!placed.contains(column));
                placed.insert(column);
                // Each option records its own index, so indexing columnOptions by column finds
                // that column's box.
                QCOMPARE(columnOptions().at(column).column, column);
                names.insert(QString::fromUtf8(columnOptions().at(column).box));
            }
        }
        // 42 distinct columns and 42 distinct box names, so no box serves two columns.
        QCOMPARE(placed.size(), 42);
        QCOMPARE(names.size(), 42);
        // The second group's eighth placed box is column 10.
        QCOMPARE(placedColumns(optionGroups().at(1)).mid(7, 1), QList{10}); // Check3(0)
    }

    void choiceListsEndWithTheCustomChoice()
    {
        // Counts include the custom choice at the end of each list.
        QCOMPARE(headerChoices().size(), 17);
        QCOMPARE(identificationChoices().size(), 13);
        QCOMPARE(headerChoices().last(), QStringLiteral("personalizar..."));
        QCOMPARE(identificationChoices().last(), QStringLiteral("personalizar..."));
        QVERIFY(showsCustomText(QStringLiteral("personalizar...")));
        // The custom choice is matched case-sensitively.
        QVERIFY(!showsCustomText(QStringLiteral("Personalizar...")));
    }

    void resizeRulesPlaceFrameAndPictures_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<int>("frameWidth");
        QTest::addColumn<int>("frameHeight");
        QTest::addColumn<QPoint>("tips");
        // Frame is window less 460 on both axes here: 11500 by 7785 gives 11040 by 6615, and 19200
        // by 12000 gives 18740 by 10830.
        QTest::newRow("as loaded")
            << QSize(11500, 7785) << false << false << 11040 << 6615 << QPoint(9960, 6145);
        QTest::newRow("maximised")
            << QSize(19200, 12000) << true << false << 18740 << 10830 << QPoint(10440, 5845);
        // Minimised or only 700 high, the expected frame height is 0, while the tips picture stays
        // at its as-loaded place.
        QTest::newRow("minimised keeps the height")
            << QSize(11500, 7785) << false << true << 11040 << 0 << QPoint(9960, 6145);
        QTest::newRow("too low keeps the height")
            << QSize(11500, 700) << false << false << 11040 << 0 << QPoint(9960, 6145);
    }
    void resizeRulesPlaceFrameAndPictures()
    {
        QFETCH(QSize, window);
        QFETCH(bool, maximised);
        QFETCH(bool, minimised);
        QFETCH(int, frameWidth);
        QFETCH(int, frameHeight);
        QFETCH(QPoint, tips);
        const HomeLayout layout = homeLayout(window, maximised, minimised);
        QCOMPARE(layout.frameWidth, frameWidth);
        // Banner and its picture follow the frame width: a frame of 11040 gives a banner 10993
        // wide and its picture left at 9993.
        QCOMPARE(layout.bannerWidth, frameWidth - 47);
        QCOMPARE(layout.bannerPictureLeft, frameWidth - 1047);
        QCOMPARE(layout.frameHeight, frameHeight);
        QCOMPARE(layout.tipsPicture, tips);
    }
};

} // namespace tst_display_option_rules

SERVENTA_TEST_GUILESS_MAIN(tst_display_option_rules, DisplayOptionRulesTest)
#include "tst_display_option_rules.moc"
