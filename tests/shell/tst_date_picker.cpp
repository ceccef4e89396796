#include "platform/grid/DataGrid.h"
#include "shell/DatePicker.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QLocale>
#include <QStandardItemModel>
#include <QTest>

namespace {

const QDate picked(2026, 3, 9);

QWidget* windowWithBoxes(const QStringList& names)
{
    auto* window = new QWidget;
    for (const QString& name : names)
        (new QLineEdit(window))->setObjectName(name);
    return window;
}

QWidget* windowWithGrid()
{
    auto* window = new QWidget;
    auto* grid = new platform::grid::DataGrid(window);
    grid->setObjectName(QStringLiteral("TDBGrid1"));
    auto* model = new QStandardItemModel(2, 17, grid);
    std::vector<platform::grid::GridColumn> columns(17);
    for (int column = 0; column < 17; ++column) {
        model->setHeaderData(column, Qt::Horizontal, QStringLiteral("f%1").arg(column));
        columns[column].caption = QStringLiteral("c%1").arg(column);
        columns[column].dataField = QStringLiteral("f%1").arg(column);
    }
    grid->setModel(model);
    grid->setColumns(columns);
    grid->setCurrentCell(1, 0);
    return window;
}

} // namespace

class DatePickerTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void writesIntoTheTargetOfTheCode_data();
    void writesIntoTheTargetOfTheCode();
    void secondShowReplacesTheTarget();
    void gridTargetTakesADate();
    void closedCallerGetsNothing();

private:
    void pick(const QDate& day);
    std::unique_ptr<platform::WindowRegistry> windows;
};

void DatePickerTest::init()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    windows = std::make_unique<platform::WindowRegistry>();
    auto& registry = *windows;
    registry.add(QStringLiteral("Calenda"), [&registry] { return new shell::Calenda(registry); });
    registry.add(QStringLiteral("programacao"), [] { return windowWithBoxes({QStringLiteral("Text3")}); });
    registry.add(QStringLiteral("dadosprog"), [] {
        return windowWithBoxes({QStringLiteral("Text3"), QStringLiteral("Text4"), QStringLiteral("Text6"), QStringLiteral("Text7")});
    });
    registry.add(QStringLiteral("Demonstrat"), [] { return windowWithGrid(); });
}

void DatePickerTest::cleanup()
{
    windows->closeAll();
    windows.reset();
}

void DatePickerTest::pick(const QDate& day)
{
    auto* picker = windows->loaded(QStringLiteral("Calenda"));
    QVERIFY(picker);
    QCOMPARE(picker->findChild<QCalendarWidget*>(QStringLiteral("MonthView1"))->selectedDate(), QDate::currentDate());
    static_cast<shell::Calenda*>(picker)->MonthView1_DateClick(day);
    QCOMPARE(windows->loaded(QStringLiteral("Calenda")), nullptr);
}

void DatePickerTest::writesIntoTheTargetOfTheCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1") << "1" << "programacao" << "Text3" << "09/03/2026";
    QTest::newRow("3 Início") << "3" << "dadosprog" << "Text7" << "09/03/2026";
    QTest::newRow("5 Em") << "5" << "dadosprog" << "Text3" << "09/03/2026";
    QTest::newRow("other case names nothing") << "GG1" << "dadosprog" << "Text3" << "";
    QTest::newRow("empty names nothing") << "" << "programacao" << "Text3" << "";
}

void DatePickerTest::writesIntoTheTargetOfTheCode()
{
    QFETCH(QString, code);
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(QString, expected);
    windows->show(window);
    shell::DatePicker(*windows, code);
    pick(picked);
    QCOMPARE(windows->loaded(window)->findChild<QLineEdit*>(box)->text(), expected);
}

void DatePickerTest::secondShowReplacesTheTarget()
{
    windows->show(QStringLiteral("dadosprog"));
    shell::DatePicker(*windows, QStringLiteral("3"), QPoint(1000, 2000));
    shell::DatePicker(*windows, QStringLiteral("4"), QPoint(3000, 600));
    QCOMPARE(windows->loaded(QStringLiteral("Calenda"))->pos(), QPoint(platform::twips(3700), platform::twips(2100)));
    pick(picked);
    auto* dialog = windows->loaded(QStringLiteral("dadosprog"));
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("Text7"))->text(), QString());
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("Text6"))->text(), QStringLiteral("09/03/2026"));
}

void DatePickerTest::gridTargetTakesADate()
{
    windows->show(QStringLiteral("Demonstrat"));
    shell::DatePicker(*windows, QStringLiteral("demo2"));
    QCOMPARE(windows->loaded(QStringLiteral("Calenda"))->pos(), QPoint(platform::twips(4605), platform::twips(615)));
    pick(picked);
    auto* grid = windows->loaded(QStringLiteral("Demonstrat"))->findChild<platform::grid::DataGrid*>(QStringLiteral("TDBGrid1"));
    QCOMPARE(grid->model()->index(1, 16).data().toDate(), picked);
    QVERIFY(!grid->model()->index(1, 9).data().isValid());
}

void DatePickerTest::closedCallerGetsNothing()
{
    windows->show(QStringLiteral("programacao"));
    shell::DatePicker(*windows, QStringLiteral("1"));
    QVERIFY(windows->close(QStringLiteral("programacao")));
    pick(picked);
    QCOMPARE(windows->loaded(QStringLiteral("programacao")), nullptr);
}

QTEST_MAIN(DatePickerTest)
#include "tst_date_picker.moc"
