#include "ActivitySheetFixture.h"
#include "GridDriver.h"
#include "TestMain.h"
#include "UserInput.h"
#include "measurement_control/ControlWindows.h"
#include "platform/grid/DataGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>

namespace tst_control_totals_fit {

using platform::PromptAnswer;
using platform::grid::DataGrid;

// The period totals after "Totalizar", on the screen the test runs on (CTest runs it on a
// 1366x768 and on a 1920x1080 screen): the planned line (the totals grid's heading) and the
// realized line (its footer) show whole, "Totais P" and "Totais R" with them, neither under the
// scrolling area's scroll bar nor under the notes box or any other control of the window.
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
    void clickToolbarButton(const char* toolbar, const QString& key)
    {
        auto* bar = control<QToolBar>(QLatin1String(toolbar));
        QVERIFY(bar);
        QWidget* button = bar->widgetForAction(&sheet->item(key));
        QVERIFY(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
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
    void totalsShowWhole()
    {
        QFETCH(QString, periods);
        QFETCH(bool, maximised);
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
        // A new file, its periods chosen in the count box, one activity, its totals.
        fixture->prompt().answer(PromptAnswer::Ok);
        fixture->prompt().answerFile(fixture->folder().path("ControleMedições/Obra.mdb"));
        clickToolbarButton("Toolbar1", QStringLiteral("nova"));
        QVERIFY(sheet->windowTitle().endsWith(QStringLiteral("Obra.mdb")));
        auto* count = control<QComboBox>("Combo4");
        QTest::mouseClick(count->lineEdit(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), count);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        typeIntoFocus(periods);
        QCOMPARE(count->currentText(), periods);
        clickToolbarButton("Toolbar2", QStringLiteral("incluir"));
        clickToolbarButton("Toolbar2", QStringLiteral("duplalinha"));
        QVERIFY(sheet->items().recordCount() >= 2);
        QTest::mouseClick(control<QPushButton>("SSCommand5"), Qt::LeftButton);
        QVERIFY(control<QPushButton>("SSCommand6")->isEnabled());
        QCoreApplication::processEvents(); // the grids lay their column groups out

        auto* totals = control<DataGrid>("TDBGrid2");
        QCOMPARE(totals->column(2).caption, QStringLiteral("Totais P"));
        QCOMPARE(totals->columnFooterText(2), QStringLiteral("Totais R"));
        QStringList faults;
        // The headings under "Serviços" and the first period's totals under its value column.
        for (const auto& [section, column] : {std::pair{0, 2}, {1, 9}}) {
            const QTableView* table = GridDriver::sectionTable(*totals, section);
            const QHeaderView* heading = table->horizontalHeader();
            const QWidget* footer = table->parentWidget()->findChild<QWidget*>("footer");
            QVERIFY(footer);
            const int left = heading->sectionViewportPosition(column);
            const int width = heading->sectionSize(column);
            const QString name = QStringLiteral("column %1").arg(column);
            faults << faultsOf(name + " planned", *heading, {left, 0, width, heading->height()});
            const int footerLeft =
                table->viewport()->mapTo(table->parentWidget(), QPoint(left, 0)).x() - footer->x();
            faults << faultsOf(name + " realized", *footer,
                               {footerLeft, 0, width, footer->height()});
            const QPoint middle =
                footer->mapTo(totals, QPoint(footerLeft + width / 2, footer->height() / 2));
            if (totals->shownTextAt(middle) != totals->columnFooterText(column))
                faults << name + " realized shows \"" + totals->shownTextAt(middle) + "\"";
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

} // namespace tst_control_totals_fit

SERVENTA_TEST_WIDGETS_MAIN(tst_control_totals_fit, ControlTotalsFitTest)
#include "tst_control_totals_fit.moc"
