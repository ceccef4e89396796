#include "ActivitySheetFixture.h"
#include "GridDriver.h"
#include "TestMain.h"
#include "UserInput.h"
#include "measurement_control/ControlWindows.h"
#include "platform/grid/DataGrid.h"

#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QToolBar>

namespace tst_control_headings {

using platform::grid::DataGrid;

namespace {

constexpr int unbounded = 1 << 20;

// The headings of the grid's shown column groups that do not show whole, on one line, in the
// part of their column that shows, measured as the header draws them: in the header's font,
// between its margins, wrapped between words as it wraps them. A heading scrolled wholly out of
// view does not show.
QStringList headingsNotWhole(DataGrid& grid)
{
    QStringList faults;
    for (int group = 0; group < grid.sectionCount(); ++group) {
        if (grid.sectionWeight(group) == 0)
            continue;
        const QHeaderView* header = GridDriver::sectionTable(grid, group)->horizontalHeader();
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const QFontMetrics metrics = header->fontMetrics();
        for (int column = 0; column < header->count(); ++column) {
            const QString text = header->model()->headerData(column, Qt::Horizontal).toString();
            if (header->isSectionHidden(column) || text.isEmpty())
                continue;
            const QRect shown = QRect(header->sectionViewportPosition(column), 0,
                                      header->sectionSize(column), header->height()) &
                                header->viewport()->rect();
            const QRect room = shown.adjusted(margin, 0, -margin, 0);
            const QRect needed =
                metrics.boundingRect(QRect(0, 0, std::max(room.width(), 0), unbounded),
                                     int(header->defaultAlignment()), text);
            if (needed.width() > room.width() || needed.height() > metrics.height())
                faults << QStringLiteral("%1 group %2 \"%3\": needs %4x%5, has %6 wide")
                              .arg(grid.objectName())
                              .arg(group)
                              .arg(text)
                              .arg(needed.width())
                              .arg(needed.height())
                              .arg(std::max(room.width(), 0));
        }
    }
    return faults;
}

} // namespace

// The headings of the rows grid and of the totals grid under it, at the window's default size,
// before any file and after one is opened: each whole on one line in its column as it shows,
// and each period group captioned after the period unit.
class ControlHeadingsTest : public QObject, public ActivitySheetFixture {
    Q_OBJECT
  public:
    ControlHeadingsTest()
        : ActivitySheetFixture({measurement_control::registerControlWindows,
                                QStringLiteral("medic"), QStringLiteral("sistema/medic.kvt"),
                                QStringLiteral("ControleMedições/c.mdb")})
    {
    }

  private slots:
    void init() { QVERIFY(showSheet()); }
    void cleanup() { QCOMPARE(closeSheet(), 0); }

    void headingsReadWhole_data()
    {
        QTest::addColumn<QString>("periods"); // the opened file's; empty: no file
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QStringList>("captions");
        const auto captions = [](const QString& unit, int count) {
            QStringList all;
            for (int period = 1; period <= count; ++period)
                all << QStringLiteral("%1 %2").arg(unit).arg(period);
            return all;
        };
        QTest::newRow("no file") << QString() << QString() << captions("Mês", 18);
        // The template's count and unit.
        QTest::newRow("12 months") << "12"
                                   << "Mês" << captions("Mês", 12);
        // The description's group at its narrowest.
        QTest::newRow("18 fortnights") << "18"
                                       << "Quinzena" << captions("Quinzena", 18);
    }
    void headingsReadWhole()
    {
        QFETCH(QString, periods);
        QFETCH(QString, unit);
        QFETCH(QStringList, captions);
        if (!periods.isEmpty()) {
            const QString path =
                makeFile(fixture->folder().path("ControleMedições/Obra.mdb"),
                         {QStringLiteral("UPDATE Dados SET periodocrono = '%1', duracrono = '%2'")
                              .arg(periods, unit)});
            QVERIFY(!path.isEmpty());
            fixture->prompt().answerFile(path);
            QVERIFY(clickToolbarButton(*control<QToolBar>("Toolbar1"), sheet->item("abrir")));
            QVERIFY(sheet->windowTitle().endsWith(QStringLiteral("Obra.mdb")));
        }
        QCoreApplication::processEvents(); // the grids lay their column groups out

        auto* rows = control<DataGrid>("TDBGrid1");
        QStringList shown;
        for (int group = 1; group <= 18; ++group) {
            if (rows->sectionWeight(group) == 0)
                continue;
            const QWidget* pane = GridDriver::sectionTable(*rows, group)->parentWidget();
            const auto* caption = pane->findChild<QLabel*>(QStringLiteral("sectionCaption"));
            QVERIFY(caption && caption->isVisible());
            shown << caption->text();
            QVERIFY2(caption->fontMetrics().horizontalAdvance(caption->text()) <=
                         caption->contentsRect().width(),
                     qPrintable(caption->text()));
        }
        QCOMPARE(shown, captions);
        QCOMPARE(control<DataGrid>("TDBGrid2")->column(2).caption, QStringLiteral("Totais P"));
        const QStringList faults = headingsNotWhole(*rows)
                                   << headingsNotWhole(*control<DataGrid>("TDBGrid2"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

} // namespace tst_control_headings

SERVENTA_TEST_WIDGETS_MAIN(tst_control_headings, ControlHeadingsTest)
#include "tst_control_headings.moc"
