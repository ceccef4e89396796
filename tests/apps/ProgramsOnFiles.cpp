/*
 * Builds the data files the suite and diary programs open in window tests, and brings up any of
 * their windows the way a user reaches it. A FileOfKind gives a path under the program folder, a
 * template to copy there and SQL statements to run on it; makeFiles writes them. SuiteRun starts
 * the suite's main window in a fixture, and showKind opens a window by kind from the table
 * suiteOpenings returns. It shows the window it opens from first, then runs its commands with a
 * file answered to each file dialog. DiaryRun does the same for the diary program, restarting it
 * when it has ended, and addWindowRows makes a test row per window of both programs.
 */
#include "ProgramsOnFiles.h"

#include "RandomInput.h"
#include "SheetSamples.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "apps/serventa/SuiteWindows.h"
#include "diary/DiaryMainWindow.h"
#include "diary/DiaryPageWindow.h"
#include "diary/PasswordWindows.h"
#include "documents/DocumentKinds.h"
#include "measurement/MeasurementWindows.h"
#include "measurement/SheetDatePicker.h"
#include "measurement/SheetMode.h"
#include "measurement_control/ControlDatePicker.h"
#include "measurement_control/ControlRules.h"
#include "programming/ProgrammingWindows.h"
#include "shell/MainWindow.h"
#include "shell/WindowKinds.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace shell::kinds;
using namespace runfiles;

// Makes an SQL string literal by doubling quotes: it's becomes 'it''s'.
QString quoted(QString text)
{
    return u'\'' + text.replace(u'\'', QLatin1String("''")) + u'\'';
}

// One paragraph of RTF in Arial at \fs20, that is 20 half-points or 10 pt; the text goes in as it
// is, so any braces or backslashes in it are read as RTF.
QString rtfPage(const QString& text)
{
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\f0\\fs20 ") +
           text + QStringLiteral("\\par}");
}

namespace runfiles {
// Paths are relative to the program folder; makeFiles joins them to it.
const QString quantityFile = QStringLiteral("Medições/Medição pequena.mdb");
const QString percentageFile = QStringLiteral("Medições/Medição percentual.mdb");
const QString controlFile = QStringLiteral("ControleMedições/Controle pequeno.mdb");
const QString programmingFile = QStringLiteral("Programações/Programação pequena.mdb");
const QString registerFile = QStringLiteral("Morvik/Obra pequena.mdb");
const QString otherRegisterFile = QStringLiteral("Morvik/Outra obra.mdb");
const QString importWorkbook = QStringLiteral("Morvik/Importar do Excel.xlsx");

const QString contractsFile = QStringLiteral("Contratos/contratos.mdb");
const QString notesFile = QStringLiteral("Bancos_Dados/apontamentos.mdb");
const QString diaryFile = QStringLiteral("Diário de obra/diario.dat");
const QString agendaFile = QStringLiteral("Diário de obra/agenda.mdb");
} // namespace runfiles

// A copy of the register template with two rows added to its Docs table.
FileOfKind registerWithTwoDocuments()
{
    return {runfiles::registerFile,
            QStringLiteral("Bancos_Dados/000.mdb"),
            {QStringLiteral("INSERT INTO Docs (setor, grupo, codigo, titulodoc, datadoc) VALUES "
                            "('Obras', 'Civil', 'A-1', 'Planta baixa', '2024-03-05'), ('Obras', "
                            "'Civil', 'A-2', 'Corte AA', '2024-03-06')")}};
}

QList<FileOfKind> filesWithRecords()
{
    // Statements shared by the programming and control files: they empty med, add two rows and set
    // the header row of Dados.
    const QStringList activities = {
        QStringLiteral("DELETE FROM med"),
        QStringLiteral("INSERT INTO med (Item, \"Serviços\", Un) VALUES ('01.01', 'Forma', 'P'), "
                       "('01.01', 'Forma', 'R')"),
        QStringLiteral("UPDATE Dados SET Obra = 'Escola Horizonte', data = '2024-03-01', "
                       "dataini = '2024-03-04', dataterm = '2024-06-28'")};
    // Each entry is a path, a template and statements; an empty template means no copy is made and
    // only the statements run on the path.
    return {
        {quantityFile, QStringLiteral("sistema/medicao.kvt"), sampleMeasurement},
        {percentageFile, QStringLiteral("sistema/medicao.kvt"), sampleMeasurement},
        {programmingFile, QStringLiteral("sistema/programacao.kvt"), activities},
        {controlFile, QStringLiteral("sistema/medic.kvt"), activities},
        registerWithTwoDocuments(),
        {otherRegisterFile, QStringLiteral("Bancos_Dados/000.mdb"), {}},
        {notesFile, {}, {}},
        {contractsFile,
         {},
         {QStringLiteral("INSERT INTO contrato (nrordem, empresa, nrcontr, valor, data, prazo, "
                         "cidade, ano) VALUES (1, 'Alfa Obras Ltda', 'CT-1', 1500, '2024-03-05', "
                         "180, 'Ouro Preto', '2024')"),
          QStringLiteral("INSERT INTO adt (nrcontr, empresa, nr, data, valor, ref) VALUES "
                         "('CT-1', 'Alfa Obras Ltda', '1', '2024-04-10', 300, 'Reajuste')"),
          QStringLiteral("INSERT INTO med (nrcontr, empresa, nr, ref, data, valor) VALUES ('CT-1', "
                         "'Alfa Obras Ltda', '1', 'Mar/2024', '2024-03-31', 250)"),
          QStringLiteral("INSERT INTO Cadastro (C1, C2, C3) VALUES ('7', 'Gama Ltda', "
                         "'01/02/2024')")}},
    };
}

// Stops at the first failure and leaves earlier files in place. QFile::copy does not overwrite, so
// a templated file that already exists fails; each copy is made readable and writable by its
// owner, whatever the template's permissions.
bool makeFiles(const QString& programFolder, const QList<FileOfKind>& files)
{
    const QDir folder(programFolder);
    for (const FileOfKind& file : files) {
        const QString path = folder.filePath(file.path);
        if (!file.templateFile.isEmpty() &&
            (!QFile::copy(folder.filePath(file.templateFile), path) ||
             !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner)))
            return false;
        if (!runSql(path, file.statements))
            return false;
    }
    return true;
}

// Actions are looked up by object name before buttons; when neither is found, qFail only records a
// test failure and returns, and the caller goes on.
void runCommand(QWidget& window, const QString& name)
{
    if (auto* item = window.findChild<QAction*>(name))
        item->trigger();
    else if (auto* button = window.findChild<QAbstractButton*>(name))
        button->click();
    else
        QTest::qFail(
            qPrintable(QStringLiteral("no command %1 in %2").arg(name, window.objectName())),
            __FILE__, __LINE__);
}

// Windows are hidden, not closed, before the queued events run.
void putAwayWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    settleEvents();
}

namespace {

// Each opening names the kind to show first, the commands to run with the file answered to each,
// and the command of that earlier window which shows this one. DocumentsSheet, for one, runs
// "mnugeren" in DocumentsHome, which opens registerFile through "mnuabr" first; a kind with no
// such command is shown through the registry once its earlier window shows.
QHash<QString, Opening> suiteOpenings()
{
    using measurement::SheetMode;
    const QString open = QStringLiteral("mnuabr");
    const QString button1 = QStringLiteral("Command1");
    const QString button3 = QStringLiteral("Command3");
    return {
        {QuantitySheet, {{}, {{open, quantityFile}}, {}}},
        {PercentageSheet, {{}, {{open, percentageFile}}, {}}},
        {MeasurementControl, {{}, {{open, controlFile}}, {}}},
        {Programming, {{}, {{open, programmingFile}}, {}}},
        {DocumentsHome, {{}, {{open, registerFile}}, {}}},
        {DocumentsSheet, {DocumentsHome, {}, QStringLiteral("mnugeren")}},
        {Exchange, {{}, {{QStringLiteral("Command6"), quantityFile}}, {}}},
        {documents::kinds::WorkbookImport,
         {{}, {{button1, importWorkbook}, {button3, otherRegisterFile}}, {}}},
        {documents::kinds::WorkbookExport,
         {{}, {{button3, registerFile}, {button1, importWorkbook}}, {}}},
        {documents::kinds::DatabaseImport,
         {{}, {{button1, registerFile}, {button3, otherRegisterFile}}, {}}},
        {measurement::chooserKind(SheetMode::Quantity), {QuantitySheet, {}, {}}},
        {measurement::headerDialogKind(SheetMode::Quantity), {QuantitySheet, {}, {}}},
        {measurement::sheetDatePickerKind, {QuantitySheet, {}, {}}},
        {measurement::chooserKind(SheetMode::Percentage), {PercentageSheet, {}, {}}},
        {measurement::headerDialogKind(SheetMode::Percentage), {PercentageSheet, {}, {}}},
        {measurement_control::headerDialogKind, {MeasurementControl, {}, {}}},
        {measurement_control::controlDatePickerKind, {MeasurementControl, {}, {}}},
        {ChartGenerator, {MeasurementControl, {}, {}}},
        {programming::headerDialogKind, {Programming, {}, {}}},
        {programming::columnChooserKind, {Programming, {}, {}}},
        {programming::flowchartKind, {Programming, {}, {}}},
        {documents::kinds::Styles, {DocumentsSheet, {}, {}}},
        {documents::kinds::FlowAnalysis, {DocumentsSheet, {}, {}}},
        {documents::kinds::FileViewer, {DocumentsSheet, {}, {}}},
    };
}

} // namespace

// The style lambda reads `main`, so it works only after start() has made the main window; `made`
// is false when the fixture is invalid or any file fails.
SuiteRun::SuiteRun(const QList<FileOfKind>& files)
    : fixture(serventa::registerSuiteWindows, [this] { return main->styleSettings(); }),
      openings(suiteOpenings())
{
    // The suite asks this run for its main window, which is null until start().
    fixture.suite().mainWindow = [this] { return main.get(); };
    made = fixture.isValid() && makeFiles(fixture.folder().folder(), files);
}

SuiteRun::~SuiteRun()
{
    // Reset in the body, so the main window goes before any member, while the fixture it was built
    // on still exists.
    main.reset();
}

// A throwaway registry lists the kinds without starting the program, with the main window's name
// first.
QStringList SuiteRun::windows()
{
    platform::WindowRegistry registry;
    shell::Theme theme(SuiteFixture::defaultStyle);
    shell::Suite suite{registry, theme, {}};
    serventa::registerSuiteWindows(suite);
    return QStringList{mainWindow} + registry.kinds();
}

QList<QPair<QString, QString>> SuiteRun::openingCommands(const QString& window)
{
    // A fresh table each call; a kind not in it gives an empty list.
    return suiteOpenings().value(window).commands;
}

QWidget* SuiteRun::show(const QString& window)
{
    // The main window is started again when it is missing or hidden, as it is after end().
    if (!main || !main->isVisible())
        start();
    if (window == mainWindow)
        return main.get();
    return showKind(window);
}

void SuiteRun::end()
{
    // Closes the registry's windows, then hides everything, the main window included, so the next
    // show() starts it afresh.
    fixture.windows().closeAll();
    putAwayWindows();
}

void SuiteRun::start()
{
    // The old main window is destroyed before the new one is built; endProgram only counts ends
    // instead of leaving.
    main.reset();
    shell::MainWindowOptions options;
    options.calculatorPaths = {};
    options.endProgram = [this] { ++endCount; };
    main = std::make_unique<shell::MainWindow>(fixture.windows(), options);
    main->start();
}

QWidget* SuiteRun::showKind(const QString& kind)
{
    platform::WindowRegistry& registry = fixture.windows();
    // A window already shown is reused. Otherwise the opening's earlier window is shown first,
    // recursively, and its command is run when it has one and that window came up; in every other
    // case the registry shows the kind itself.
    if (QWidget* loaded = registry.loaded(kind); loaded && loaded->isVisible())
        return loaded;
    const Opening opening = openings.value(kind);
    QWidget* before = opening.after.isEmpty() ? nullptr : showKind(opening.after);
    if (!opening.shownBy.isEmpty() && before)
        runCommand(*before, opening.shownBy);
    else
        registry.show(kind);
    QWidget* window = registry.loaded(kind);
    if (!window)
        return nullptr;
    for (const auto& [command, file] : opening.commands) {
        // The file is queued before each command, so that the file dialog the command opens
        // receives it.
        prompt().answerFile(fixture.folder().path(file));
        runCommand(*window, command);
    }
    // The answers a question before a file dialog left unused.
    prompt().clear();
    // Read again from the registry after the commands, rather than returning `window`.
    return registry.loaded(kind);
}

// Files go under Serventa2 in the diary root, and the diary starts even when they could not be
// made.
DiaryRun::DiaryRun(const QList<FileOfKind>& files)
{
    made = diary.isValid() &&
           makeFiles(QDir(diary.root()).filePath(QStringLiteral("Serventa2")), files);
    diary.start();
}

QStringList DiaryRun::windows()
{
    // A throwaway program lists the kinds, after the main window and diary page names.
    diary::DiaryProgram program({}, {});
    return QStringList{mainWindow, diaryPage} + program.windows().kinds();
}

// Rows are numbered across both programs, suite first, and sharded by that number before leftOut
// is applied, so a left-out window does not move any other row to a different shard. Names read
// like "suite <window>".
void addWindowRows(const QStringList& leftOut)
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("window");
    QList<QPair<QString, QString>> rows;
    for (const QString& window : SuiteRun::windows())
        rows.append({QStringLiteral("suite"), window});
    for (const QString& window : DiaryRun::windows())
        rows.append({QStringLiteral("diary"), window});
    for (int index = 0; index < rows.size(); ++index) {
        const QString name = rows[index].first + u' ' + rows[index].second;
        if (testmain::inThisShard(index) && !leftOut.contains(name))
            QTest::newRow(qPrintable(name)) << rows[index].first << rows[index].second;
    }
}

QWidget* DiaryRun::show(const QString& window)
{
    // When the diary has ended more often than last seen, it is restarted before any window is
    // shown.
    if (diary.ends() > ended) {
        ended = diary.ends();
        diary.restart();
    }
    diary::DiaryMainWindow* main = diary.program().mainWindow();
    // With no main window yet, the program's gate is returned instead of the window asked for.
    if (!main)
        return diary.program().gate();
    if (!main->isVisible())
        main->show();
    if (window == mainWindow)
        return main;
    if (window == diaryPage)
        return diary.openPage();
    diary.program().windows().show(window);
    return diary.program().windows().loaded(window);
}

// Closes the main window when it shows, then hides every top-level window.
void DiaryRun::end()
{
    if (diary::DiaryMainWindow* main = diary.program().mainWindow(); main && main->isVisible())
        main->close();
    putAwayWindows();
}
