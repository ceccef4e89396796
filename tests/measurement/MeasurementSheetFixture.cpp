#include "MeasurementSheetFixture.h"

#include "SqlFixture.h"
#include "measurement/MeasurementSheet.h"
#include "measurement/MeasurementWindows.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/SectionView.h"
#include "sheets/ColumnChooser.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using measurement::SheetMode;

MeasurementSheetFixture::MeasurementSheetFixture()
    : fixture([](shell::Suite& suite) {
          shell::registerShellWindows(suite);
          measurement::registerMeasurementWindows(suite);
      })
{
}

MeasurementSheetFixture::~MeasurementSheetFixture()
{
    fixture.windows().closeAll();
}

QString MeasurementSheetFixture::makeFile(const QString& name, const QStringList& statements)
{
    const QString path = fixture.folder().path(QStringLiteral("Medições/") + name);
    if (!QFile::copy(fixture.folder().path(QStringLiteral("sistema/medicao.kvt")), path) ||
        !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner) ||
        (!statements.isEmpty() && !runSql(path, statements)))
        return {};
    return path;
}

measurement::MeasurementSheet* MeasurementSheetFixture::open(SheetMode mode)
{
    windows().show(measurement::sheetKind(mode));
    auto* shown = sheet(mode);
    if (shown && !QTest::qWaitForWindowExposed(shown))
        return nullptr;
    return shown;
}

measurement::MeasurementSheet* MeasurementSheetFixture::sheet(SheetMode mode) const
{
    return fixture.windows().loaded<measurement::MeasurementSheet>(measurement::sheetKind(mode));
}

sheets::ColumnChooser* MeasurementSheetFixture::chooser(SheetMode mode) const
{
    return fixture.windows().loaded<sheets::ColumnChooser>(measurement::chooserKind(mode));
}

void MeasurementSheetFixture::openFile(measurement::MeasurementSheet& sheet, const QString& path)
{
    prompt().answerFile(path);
    trigger(sheet, QStringLiteral("mnuabr"));
}

void MeasurementSheetFixture::trigger(QWidget& window, const QString& action)
{
    auto* item = window.findChild<QAction*>(action);
    QVERIFY2(item, qPrintable(action));
    item->trigger();
}

QTableView* MeasurementSheetFixture::sectionTable(platform::grid::DataGrid& grid, int section)
{
    return grid.findChild<platform::grid::SectionView*>(QStringLiteral("section%1").arg(section))
        ->table();
}

void MeasurementSheetFixture::clickCell(platform::grid::DataGrid& grid, int section, int row,
                                        int column)
{
    QTableView* table = sectionTable(grid, section);
    const QModelIndex index = table->model()->index(row, column);
    table->scrollTo(index);
    const QRect cell = table->visualRect(index);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      QPoint(cell.left() + 4, cell.center().y()));
}

namespace {

QLineEdit* openEditor(QTableView* table)
{
    for (QLineEdit* open : table->viewport()->findChildren<QLineEdit*>()) {
        if (open->isVisible())
            return open;
    }
    return nullptr;
}

} // namespace

void MeasurementSheetFixture::typeIntoCell(platform::grid::DataGrid& grid, int section, int row,
                                           int column, const QString& text)
{
    startTypingIntoCell(grid, section, row, column, text);
    QLineEdit* editor = openEditor(sectionTable(grid, section));
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits on a queued call
}

void MeasurementSheetFixture::startTypingIntoCell(platform::grid::DataGrid& grid, int section,
                                                  int row, int column, const QString& text)
{
    clickCell(grid, section, row, column);
    QTableView* table = sectionTable(grid, section);
    QTest::keyClick(table, Qt::Key_F2);
    QLineEdit* editor = openEditor(table);
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
}
