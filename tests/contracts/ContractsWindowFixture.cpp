#include "ContractsWindowFixture.h"

#include "SqlFixture.h"
#include "contracts/ContractsWindow.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/SectionView.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

ContractsWindowFixture::ContractsWindowFixture()
    : fixture([](shell::Suite& suite) {
          shell::registerShellWindows(suite);
          contracts::registerContractWindows(suite);
      })
{
    // Before every contract the tests write, so no due-date alert shows unless a test moves it.
    setToday(QDate(2000, 1, 1));
}

void ContractsWindowFixture::setToday(const QDate& date)
{
    fixture.suite().today = [date] { return date; };
}

ContractsWindowFixture::~ContractsWindowFixture()
{
    fixture.windows().closeAll();
}

QString ContractsWindowFixture::contractsFile() const
{
    return programFile(QStringLiteral("Contratos/contratos.mdb"));
}

QString ContractsWindowFixture::programFile(const QString& relative) const
{
    return fixture.folder().path(relative);
}

bool ContractsWindowFixture::addContracts(const QStringList& rows)
{
    QStringList statements;
    for (const QString& row : rows)
        statements.append(
            QStringLiteral("INSERT INTO contrato (nrordem, empresa, nrcontr, valor, data, "
                           "prazo, cidade, ano, cnpj, adt) VALUES (%1)")
                .arg(row));
    return runSql(contractsFile(), statements);
}

contracts::Demonstrat* ContractsWindowFixture::open()
{
    windows().show(shell::kinds::Contracts);
    auto* shown = window();
    if (shown && !QTest::qWaitForWindowExposed(shown))
        return nullptr;
    return shown;
}

contracts::Demonstrat* ContractsWindowFixture::window() const
{
    return fixture.windows().loaded<contracts::Demonstrat>(shell::kinds::Contracts);
}

QTableView* ContractsWindowFixture::sectionTable(platform::grid::DataGrid& grid, int section)
{
    return grid.findChild<platform::grid::SectionView*>(QStringLiteral("section%1").arg(section))
        ->table();
}

void ContractsWindowFixture::clickHeader(platform::grid::DataGrid& grid, int section, int column)
{
    QHeaderView* header = sectionTable(grid, section)->horizontalHeader();
    header->setOffsetToSectionPosition(header->visualIndex(column));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
}

namespace {

QRect cellOf(QTableView* table, int row, int column)
{
    table->scrollTo(table->model()->index(row, column));
    return table->visualRect(table->model()->index(row, column));
}

// Types the text key by key; letters the test keyboard lacks (accents) go in as typed text.
void typeText(QLineEdit* box, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(box, c.toLatin1());
        else
            box->insert(QString(c));
    }
}

QLineEdit* openEditor(QTableView* table)
{
    for (QLineEdit* editor : table->viewport()->findChildren<QLineEdit*>()) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

} // namespace

void ContractsWindowFixture::clickCell(platform::grid::DataGrid& grid, int section, int row,
                                       int column)
{
    QTableView* table = sectionTable(grid, section);
    const QRect cell = cellOf(table, row, column);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      QPoint(cell.left() + 4, cell.center().y()));
}

void ContractsWindowFixture::clickCellButton(platform::grid::DataGrid& grid, int section, int row,
                                             int column)
{
    QTableView* table = sectionTable(grid, section);
    const QRect cell = cellOf(table, row, column);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      QPoint(cell.right() - 4, cell.center().y()));
}

void ContractsWindowFixture::typeIntoCell(platform::grid::DataGrid& grid, int section, int row,
                                          int column, const QString& text)
{
    startTypingIntoCell(grid, section, row, column, text);
    QLineEdit* editor = openEditor(sectionTable(grid, section));
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Return);
}

void ContractsWindowFixture::startTypingIntoCell(platform::grid::DataGrid& grid, int section,
                                                 int row, int column, const QString& text)
{
    clickCell(grid, section, row, column);
    QTableView* table = sectionTable(grid, section);
    QTest::keyClick(table, Qt::Key_F2);
    QLineEdit* editor = openEditor(table);
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    typeText(editor, text);
}

void ContractsWindowFixture::retype(QLineEdit& box, const QString& text)
{
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Delete);
    typeText(&box, text);
}

QStringList ContractsWindowFixture::storedField(const QString& field) const
{
    return querySingle(contractsFile(),
                       QStringLiteral("SELECT group_concat(ifnull(%1, 'null'), '|') FROM "
                                      "(SELECT %1 FROM contrato ORDER BY rowid)")
                           .arg(field))
        .toString()
        .split(QLatin1Char('|'), Qt::SkipEmptyParts);
}
