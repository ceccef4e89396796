#include "ProgramsOnFiles.h"
#include "RandomInput.h"
#include "ScriptedPrompt.h"
#include "SheetSamples.h"
#include "TestMain.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QTest>
#include <QTimer>

#include <algorithm>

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

// A print straight to a printer asks the prompt for one instead of showing a preview.
bool printsThroughPrinterDialog(const QList<ScriptedPrompt::Record>& asked)
{
    return std::any_of(asked.begin(), asked.end(), [](const ScriptedPrompt::Record& record) {
        return record.kind == ScriptedPrompt::Kind::Printer;
    });
}

} // namespace

// Every print and report command of every window of the suite (found in its menus at run time,
// as the random input finds them) opens a print preview or dialog on its window's file, and its
// window is closed (by a timer, as another window's command could) while that is on screen: the
// preview closes with it, the command's work ends without touching a window that has gone, and
// the window is deleted once it has. A command that opens nothing fails, named with its window.
// Under the sanitizers nothing is freed twice. The diary prints through the prompt's printer
// dialog, which tst_qt_prompt closes under its window.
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
        bool previewShown = false;
        bool closedWhileShown = false;
        // Looks at every pass of whichever event loop runs while the command works: the preview
        // may come after work that runs events of its own (a report laid out page by page).
        QTimer look;
        look.setInterval(0);
        connect(&look, &QTimer::timeout, this, [&] {
            auto* shownPreview =
                qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!shownPreview)
                return;
            look.stop();
            preview = shownPreview;
            previewShown = true;
            closedWhileShown = previewed->close();
            // A preview its window's close left open ends the test instead of hanging it.
            QTimer::singleShot(5000, this, [left = preview] {
                if (left)
                    left->close();
            });
        });
        const qsizetype askedBefore = suite.prompt().asked().size();
        look.start();
        action->trigger();
        look.stop();
        const QString what = QStringLiteral("%1: %2").arg(window, command.text);
        if (!previewShown && printsThroughPrinterDialog(suite.prompt().asked().mid(askedBefore)))
            continue; // tst_qt_prompt closes that dialog under its window
        QStringList asked;
        for (const ScriptedPrompt::Record& record : suite.prompt().asked().mid(askedBefore))
            asked << record.text;
        QVERIFY2(previewShown,
                 qPrintable(what + QStringLiteral(" opened no print preview; it asked: ") +
                            asked.join(QStringLiteral(" / "))));
        QVERIFY2(closedWhileShown, qPrintable(what + QStringLiteral(" kept its window open")));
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
