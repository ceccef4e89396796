#include "DiaryFixture.h"

#include "SqlFixture.h"
#include "diary/DiaryMainWindow.h"
#include "diary/DiaryPageWindow.h"
#include "platform/process/ProgramFolder.h"
#include "shell/ProgramStarts.h"
#include "shell/UserFolder.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCalendarWidget>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTableView>
#include <QTest>

// As the program starts: it runs from its folder of the image, a copy of the built program
// folder apart from the user's, and works in the same folder of the user's own.
DiaryFixture::DiaryFixture(const QStringList& calculatorPaths) : calculators(calculatorPaths)
{
    const QString image = QDir(folder.root()).filePath(QStringLiteral("imagem/Serventa2"));
    laidOut = folder.isValid() && copyFolder(shippedProgramFolder(), image) &&
              shell::openUserFolder(image, folder.folder(), shell::siteDiaryFolder);
    diaryProgram = std::make_unique<diary::DiaryProgram>([this] { ++endCount; }, calculators);
}

DiaryFixture::~DiaryFixture()
{
    diaryProgram.reset();
    platform::setProgramImageFolder({});
}

QString DiaryFixture::path(const QString& name) const
{
    return folder.path(QStringLiteral("Diário de obra/") + name);
}

void DiaryFixture::start()
{
    diaryProgram->start();
}

void DiaryFixture::restart()
{
    diaryProgram.reset();
    diaryProgram = std::make_unique<diary::DiaryProgram>([this] { ++endCount; }, calculators);
    diaryProgram->start();
}

diary::DiaryPageWindow* DiaryFixture::openPage()
{
    diary::DiaryMainWindow* main = diaryProgram->mainWindow();
    main->openPageWindow();
    return main->activePage();
}

void DiaryFixture::addPage(const QDate& day, const QString& rtf)
{
    QVERIFY(runSql(path(QStringLiteral("diario.dat")),
                   {QStringLiteral("INSERT INTO tbDiary (dtDate, DDiary) VALUES ('%1', '%2')")
                        .arg(day.toString(Qt::ISODate), QString(rtf).replace(u'\'', "''"))}));
}

QAction* DiaryFixture::menuItem(const QString& name)
{
    return diaryProgram->mainWindow()->menuBar()->findChild<QAction*>(name);
}

QString DiaryFixture::report(const QString& message, const QString& description, int number,
                             const QString& procedure)
{
    return message + QStringLiteral("\r\nError : ") + description +
           QStringLiteral("\r\nError No. : ") + QString::number(number) +
           QStringLiteral("\r\nProcedure : ") + procedure;
}

void clickDay(QCalendarWidget* calendar, int day)
{
    auto* view = calendar->findChild<QTableView*>();
    QVERIFY(view);
    const QAbstractItemModel* model = view->model();
    bool inMonth = false;
    for (int row = 1; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const int shown = model->index(row, column).data().toInt();
            inMonth = inMonth || shown == 1;
            if (inMonth && shown == day) {
                const QRect cell = view->visualRect(model->index(row, column));
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
                return;
            }
        }
    }
    QFAIL("day not shown");
}
