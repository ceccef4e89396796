#include "ActivitySheetFixture.h"
#include "DrawnText.h"
#include "GridDriver.h"
#include "TestMain.h"
#include "files/ControlFile.h"
#include "measurement_control/ControlWindows.h"
#include "platform/grid/DataGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <tuple>

namespace tst_control_totals_fit {

using platform::grid::DataGrid;
namespace file = files::controlFile;

// The activity's rows as "+ Serviço" adds them to a new control.
constexpr int plannedRow = 0;
constexpr int realizedRow = 1;

// Where one total shows: the totals grid's heading or footer, its cell there, and the room the
// cell keeps for its text, as measured by the test.
struct TotalCell {
    const DataGrid* grid;
    QWidget* part;
    QRect rect; // in the part
    int margin; // on each side of the text
    QPoint centre() const { return part->mapTo(grid, rect.center()); }
};

bool fitsIn(const TotalCell& cell, const QString& text)
{
    return cell.part->fontMetrics().horizontalAdvance(text) <= cell.rect.width() - 2 * cell.margin;
}

// The tip a user reads with the pointer resting on the cell; empty without one.
QString restPointer(const TotalCell& cell)
{
    auto* view = qobject_cast<QAbstractScrollArea*>(cell.part);
    QWidget* under = view ? view->viewport() : cell.part;
    const QPoint at = under->mapFrom(cell.part, cell.rect.center());
    QTest::mouseMove(under, at);
    QHelpEvent rest(QEvent::ToolTip, at, under->mapToGlobal(at));
    QCoreApplication::sendEvent(under, &rest);
    const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return tip;
}

// The period totals after "Totalizar", on the screen the test runs on (CTest runs it on a
// 1366x768 and on a 1920x1080 screen): the planned line (the totals grid's heading) and the
// realized line (its footer) show whole, "Totais P" and "Totais R" with them, neither under the
// scrolling area's scroll bar nor under the notes box or any other control of the window; a
// total too wide for its column shows "###" and its tip gives it whole.
class ControlTotalsFitTest : public QObject, public ActivitySheetFixture {
    Q_OBJECT
  public:
    ControlTotalsFitTest()
        : ActivitySheetFixture({measurement_control::registerControlWindows,
                                QStringLiteral("medic"), QStringLiteral("sistema/medic.kvt"),
                                QStringLiteral("ControleMedições/c.mdb")})
    {
    }

  private:
    // The window sized as asked and a new file of one activity, made as a user makes it.
    void newControlWithOneActivity(const QString& periods, bool maximised)
    {
        const QRect workArea = sheet->screen()->availableGeometry();
        if (maximised) {
            sheet->showMaximized();
            QTRY_VERIFY(sheet->isMaximized());
        } else {
            const QSize frame = sheet->frameGeometry().size() - sheet->size();
            sheet->resize(workArea.size() - frame);
            sheet->move(workArea.topLeft());
            QCOMPARE(sheet->frameGeometry(), workArea);
        }
        QVERIFY(
            newFileWithActivities(fixture->folder().path("ControleMedições/Obra.mdb"), periods, 1));
        const DataGrid& rows = sheet->grid();
        QCOMPARE(rows.cellText(plannedRow, file::kind), QStringLiteral("P"));
        QCOMPARE(rows.cellText(realizedRow, file::kind), QStringLiteral("R"));
    }
    // Types the row's unit price and its quantity in period 1 into their cells, key by key.
    void typePriceAndQuantity(int row, const QString& price, const QString& quantity)
    {
        GridDriver::typeIntoCell(sheet->grid(), 0, row, file::unitPrice, price);
        GridDriver::typeIntoCell(sheet->grid(), 1, row, file::quantityColumn(1), quantity);
    }
    // A column's planned total, in the totals grid's heading, and its realized total, in the
    // footer, in the column group that shows it.
    TotalCell headingCell(int section, int column)
    {
        auto* totals = control<DataGrid>("TDBGrid2");
        QHeaderView* heading = GridDriver::sectionTable(*totals, section)->horizontalHeader();
        return {totals, heading,
                QRect(heading->sectionViewportPosition(column), 0, heading->sectionSize(column),
                      heading->height()),
                heading->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, heading)};
    }
    TotalCell footerCell(int section, int column)
    {
        auto* totals = control<DataGrid>("TDBGrid2");
        const QTableView* table = GridDriver::sectionTable(*totals, section);
        auto* footer = table->parentWidget()->findChild<QWidget*>("footer");
        const int left =
            table->viewport()
                ->mapTo(table->parentWidget(),
                        QPoint(table->horizontalHeader()->sectionViewportPosition(column), 0))
                .x() -
            footer->x();
        return {totals, footer,
                QRect(left, 0, table->horizontalHeader()->sectionSize(column), footer->height()),
                3};
    }
    // Where a part of the totals grid shows, in the window's coordinates, with what covers it.
    QStringList faultsOf(const QString& what, const QWidget& part, QRect rect) const
    {
        rect.moveTopLeft(part.mapTo(sheet, rect.topLeft()));
        QStringList faults;
        const auto fault = [&](const QString& text) {
            faults << QStringLiteral("%1 at (%2,%3 %4x%5): %6")
                          .arg(what)
                          .arg(rect.x())
                          .arg(rect.y())
                          .arg(rect.width())
                          .arg(rect.height())
                          .arg(text);
        };
        if (!part.isVisible())
            fault(QStringLiteral("not shown"));
        const QWidget* group = part.parentWidget();
        while (group && !group->objectName().startsWith(QStringLiteral("section")))
            group = group->parentWidget();
        const int groupTop = group ? group->mapTo(sheet, QPoint(0, 0)).y() : 0;
        if (!group || rect.top() < groupTop || rect.bottom() >= groupTop + group->height())
            fault(QStringLiteral("cut by its column group"));
        if (!sheet->rect().contains(rect))
            fault(QStringLiteral("outside the window"));
        auto* area = control<QScrollArea>("SSScroll1");
        const QRect shown(area->viewport()->mapTo(sheet, QPoint(0, 0)), area->viewport()->size());
        if (!shown.contains(rect))
            fault(QStringLiteral("outside what the scrolling area shows"));
        const QScrollBar* bar = area->horizontalScrollBar();
        if (bar->isVisible() &&
            QRect(bar->mapTo(sheet, QPoint(0, 0)), bar->size()).intersects(rect))
            fault(QStringLiteral("under the scroll bar"));
        for (const QWidget* other : sheet->centralWidget()->findChildren<QWidget*>(
                 QString(), Qt::FindDirectChildrenOnly)) {
            if (other != area && other->isVisible() &&
                QRect(other->mapTo(sheet, QPoint(0, 0)), other->size()).intersects(rect))
                fault(QStringLiteral("under ") + other->objectName());
        }
        return faults;
    }

  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init() { QVERIFY(showSheet()); }
    void cleanup() { QCOMPARE(closeSheet(), 0); }

    void totalsShowWhole_data()
    {
        QTest::addColumn<QString>("periods");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("6 periods") << "6" << false;
        QTest::newRow("18 periods") << "18" << false;
        QTest::newRow("6 periods, maximised") << "6" << true;
        QTest::newRow("18 periods, maximised") << "18" << true;
    }
    // Each total shows whole in the money format of the values above it.
    void totalsShowWhole()
    {
        QFETCH(QString, periods);
        QFETCH(bool, maximised);
        newControlWithOneActivity(periods, maximised);
        if (QTest::currentTestFailed())
            return;
        typePriceAndQuantity(plannedRow, "30864,21", "2");
        typePriceAndQuantity(realizedRow, "50617,28", "1");
        QTest::mouseClick(control<QPushButton>("SSCommand5"), Qt::LeftButton);
        QVERIFY(control<QPushButton>("SSCommand6")->isEnabled());
        QCoreApplication::processEvents(); // the grids lay their column groups out

        const QString planned = QStringLiteral("61.728,42"); // 2 x 30.864,21
        const QString realized = QStringLiteral("50.617,28");
        auto* totals = control<DataGrid>("TDBGrid2");
        QCOMPARE(totals->column(2).caption, QStringLiteral("Totais P"));
        QCOMPARE(totals->columnFooterText(2), QStringLiteral("Totais R"));
        QStringList faults;
        // The captions under "Serviços", the grand totals under "Valor Total" and the first
        // period's totals under its value column.
        for (const auto& [column, section, plannedText, realizedText] :
             {std::tuple{2, 0, QStringLiteral("Totais P"), QStringLiteral("Totais R")},
              std::tuple{6, 0, planned, realized}, std::tuple{9, 1, planned, realized}}) {
            const TotalCell heading = headingCell(section, column);
            const TotalCell footer = footerCell(section, column);
            const QString name = QStringLiteral("column %1").arg(column);
            faults << faultsOf(name + " planned", *heading.part, heading.rect);
            faults << faultsOf(name + " realized", *footer.part, footer.rect);
            for (const auto& [cell, whole, line] : {std::tuple{heading, plannedText, "planned"},
                                                    {footer, realizedText, "realized"}}) {
                const QString shown = totals->shownTextAt(cell.centre());
                if (shown != whole || !fitsIn(cell, whole))
                    faults << QStringLiteral("%1 %2 shows \"%3\" for \"%4\" in %5 pixels")
                                  .arg(name, line, shown, whole)
                                  .arg(cell.rect.width());
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void aTotalHalfOutOfViewShowsWholeOrMarked_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<bool>("atTheLeft");
        QTest::newRow("first period half out at the left") << 1 << true;
        QTest::newRow("last period half out at the right") << 18 << false;
    }

    // The scrolling area scrolled sideways until a period's totals are half out of view: the
    // planned total in the heading, like the realized one in the footer, shows whole in the part
    // in view or as "###" with the whole total in its tip, never some of its digits.
    void aTotalHalfOutOfViewShowsWholeOrMarked()
    {
        QFETCH(int, period);
        QFETCH(bool, atTheLeft);
        newControlWithOneActivity("18", false);
        if (QTest::currentTestFailed())
            return;
        typePriceAndQuantity(plannedRow, "77828,77", "2");
        typePriceAndQuantity(realizedRow, "50617,28", "1");
        for (const auto& [row, quantity] : {std::pair{plannedRow, "2"}, {realizedRow, "1"}})
            GridDriver::typeIntoCell(sheet->grid(), 18, row, file::quantityColumn(18), quantity);
        QTest::mouseClick(control<QPushButton>("SSCommand5"), Qt::LeftButton);
        QCoreApplication::processEvents();

        auto* area = control<QScrollArea>("SSScroll1");
        QScrollBar* bar = area->horizontalScrollBar();
        const int column = file::valueColumn(period);
        const TotalCell planned = headingCell(period, column);
        const int centre = planned.part->mapTo(area->widget(), planned.rect.center()).x();
        const int scrolled = atTheLeft ? centre : centre - area->viewport()->width();
        bar->setValue(scrolled);
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), scrolled);

        QStringList faults;
        for (const auto& [cell, whole] :
             {std::pair{headingCell(period, column), QStringLiteral("155.657,54")},  // 2 x
              std::pair{footerCell(period, column), QStringLiteral("50.617,28")}}) { // 77.828,77
            auto* view = qobject_cast<QAbstractScrollArea*>(cell.part);
            QWidget* drawnOn = view ? view->viewport() : cell.part;
            const QRect seen(drawnOn->mapFrom(area->viewport(), QPoint(0, 0)),
                             area->viewport()->size());
            const QRect inView =
                QRect(drawnOn->mapFrom(cell.part, cell.rect.topLeft()), cell.rect.size()) & seen;
            QVERIFY(inView.width() > 0 && inView.width() < cell.rect.width());
            const QString fault = numberShownFault(*drawnOn, inView, whole);
            if (!fault.isEmpty())
                faults << QStringLiteral("%1: %2").arg(whole, fault);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // A total over a billion widens its column, in the totals and in the rows alike, and shows
    // whole in the grid's own font.
    void aTotalOverABillionShowsWhole()
    {
        newControlWithOneActivity("6", false);
        if (QTest::currentTestFailed())
            return;
        typePriceAndQuantity(plannedRow, "8765432109,87", "1");
        typePriceAndQuantity(realizedRow, "9876543210,12", "1");
        QTest::mouseClick(control<QPushButton>("SSCommand5"), Qt::LeftButton);
        QCoreApplication::processEvents();

        auto* totals = control<DataGrid>("TDBGrid2");
        for (const auto& [cell, whole] : {std::pair{headingCell(1, 9), "8.765.432.109,87"},
                                          {footerCell(1, 9), "9.876.543.210,12"}}) {
            QVERIFY2(fitsIn(cell, whole), whole);
            QCOMPARE(totals->shownTextAt(cell.centre()), QString::fromLatin1(whole));
            QCOMPARE(restPointer(cell), QString());
        }
        QCOMPARE(control<DataGrid>("TDBGrid1")->columnWidth(9, 1), totals->columnWidth(9, 1));
    }
};

} // namespace tst_control_totals_fit

SERVENTA_TEST_WIDGETS_MAIN(tst_control_totals_fit, ControlTotalsFitTest)
#include "tst_control_totals_fit.moc"
