#include "ProgramsOnFiles.h"
#include "RandomInput.h"
#include "SheetSamples.h"
#include "TestMain.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace tst_window_closed_under_preview {

using namespace runfiles;

namespace {

// The suite's windows that print, each on a small file of its kind with rows to print.
QList<FileOfKind> suiteFiles()
{
    const QString documents = QStringLiteral(
        "INSERT INTO Docs (setor, grupo, codigo, titulodoc, datadoc) VALUES ('Obras', "
        "'Arquitetura', 'A-1', 'Planta baixa', '2024-03-05')");
    return {{quantityFile, QStringLiteral("sistema/medicao.kvt"), sampleMeasurement},
            {percentageFile, QStringLiteral("sistema/medicao.kvt"), sampleMeasurement},
            {controlFile, QStringLiteral("sistema/medic.kvt"), {}},
            {programmingFile, QStringLiteral("sistema/programacao.kvt"), {}},
            {registerFile, QStringLiteral("Bancos_Dados/000.mdb"), {documents}},
            {contractsFile,
             {},
             {QStringLiteral("INSERT INTO contrato (nrordem, empresa, nrcontr, valor, data, prazo) "
                             "VALUES (1, 'Alfa Obras Ltda', 'CT-1/2024', 150000, '2024-03-05', "
                             "180)")}}};
}

// A print command as the test finds it again in a window made afresh.
struct Command {
    QString name;
    QString text;
};

QAction* findCommand(QWidget& window, const Command& command)
{
    for (QAction* action : printCommands(window))
        if (action->objectName() == command.name && action->text() == command.text)
            return action;
    return nullptr;
}

} // namespace

// Every print and report command of every window of the suite, its window closed (by a timer, as
// another window's command could) while the print preview or dialog it opened is on screen: the
// preview closes with it, the command's work ends without touching a window that has gone, and
// the window is deleted once it has. Under the sanitizers nothing is freed twice. The diary
// prints through the prompt's printer dialog, which tst_qt_prompt closes under its window.
class WindowClosedUnderPreviewTest : public QObject {
    Q_OBJECT
  private slots:
    void windowClosedUnderItsPreview_data();
    void windowClosedUnderItsPreview();
    void cleanupTestCase();

  private:
    QStringList closedUnder; // "window: command", for each preview its window was closed under
    int windowsRun = 0;
};

void WindowClosedUnderPreviewTest::windowClosedUnderItsPreview_data()
{
    QTest::addColumn<QString>("window");
    for (const QString& window : SuiteRun::windows())
        QTest::newRow(qPrintable(window)) << window;
}

void WindowClosedUnderPreviewTest::windowClosedUnderItsPreview()
{
    QFETCH(QString, window);
    ++windowsRun;
    SuiteRun suite(suiteFiles());
    QVERIFY(suite.isValid());
    suite.prompt().improvise(ScriptedPrompt::okToEveryMessage);
    QWidget* first = suite.show(window);
    QVERIFY(first);
    QList<Command> commands;
    for (const QAction* action : printCommands(*first->window()))
        commands.append({action->objectName(), action->text()});
    for (const Command& command : commands) {
        QWidget* shown = suite.show(window);
        QVERIFY(shown);
        QPointer<QWidget> previewed = shown->window();
        QAction* action = findCommand(*previewed, command);
        QVERIFY2(action, qPrintable(command.text));
        QPointer<QWidget> preview;
        bool closedWhileShown = false;
        QTimer::singleShot(0, this, [&] {
            preview = QApplication::activeModalWidget();
            if (!preview)
                return; // the command asked nothing that runs a loop of its own
            closedWhileShown = previewed->close();
            // A preview its window's close left open ends the test instead of hanging it.
            QTimer::singleShot(5000, this, [left = preview] {
                if (left)
                    left->close();
            });
        });
        action->trigger();
        const QString what = QStringLiteral("%1: %2").arg(window, command.text);
        if (!closedWhileShown)
            continue;
        closedUnder << what;
        QVERIFY2(!preview || !preview->isVisible(), qPrintable(what));
        settleEvents();
        QVERIFY2(!previewed, qPrintable(what));
        QVERIFY2(!preview, qPrintable(what));
    }
    suite.prompt().improvise({});
}

void WindowClosedUnderPreviewTest::cleanupTestCase()
{
    qInfo("closed under their previews: %s", qPrintable(closedUnder.join(QStringLiteral("; "))));
    if (windowsRun == SuiteRun::windows().size())
        QVERIFY(!closedUnder.isEmpty());
}

} // namespace tst_window_closed_under_preview

SERVENTA_TEST_WIDGETS_MAIN(tst_window_closed_under_preview, WindowClosedUnderPreviewTest)
#include "tst_window_closed_under_preview.moc"
