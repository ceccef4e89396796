/*
 * Checks that each command that writes a file the user names asks before overwriting a file
 * already there, and that the file then holds either its earlier bytes or the start of a new file.
 * Each data function fills the same columns through addColumns and addRows, and every case is
 * doubled for a name typed whole or without its extension. A test writes the earlier file at the
 * target, queues the scripted prompt's answers in the order the command asks, triggers the
 * command, and hands the prompt to verifyAskedThenKeptOrReplaced. backupAsks covers a backup that
 * takes the open file's own name, so no name is typed.
 */
#include "DiaryFixture.h"
#include "MeasurementSheetFixture.h"
#include "PreviewSteps.h"
#include "ProgramsOnFiles.h"
#include "TestMain.h"
#include "UserInput.h"
#include "diary/DiaryMainWindow.h"
#include "diary/DiaryPageWindow.h"
#include "measurement/MeasurementSheet.h"
#include "platform/process/ProgramFolder.h"
#include "platform/richtext/RichTextBox.h"
#include "shell/WindowKinds.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QTest>
#include <QToolBar>

namespace tst_save_paths {

using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;

namespace {

// What the file held before the command chose its name.
const QByteArray earlier = QByteArrayLiteral("arquivo anterior\n");

QByteArray contentsOf(const QString& path)
{
    // Returns an empty array when the file cannot be opened, so a missing target never equals
    // earlier and never starts with a non-empty replacedBy.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeEarlier(const QString& path)
{
    // Creates the parent folder first, so a target in a folder such as Salvos or Reserva can be
    // written even when that folder does not exist yet. Returns true only if every byte of earlier
    // was written, so a short write fails the caller's QVERIFY.
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(earlier) == earlier.size();
}

QString replaceQuestion(const QString& path)
{
    // The data functions pass "%1" as the path, so the question keeps a placeholder that
    // verifyAskedThenKeptOrReplaced later fills with the real target.
    return QStringLiteral("O arquivo %1 já existe. Deseja substituí-lo?")
        .arg(QDir::toNativeSeparators(path));
}

// The leading space is part of the expected title, because titles are compared exactly.
const QString suiteTitle = QStringLiteral(" Quintara: Serventa");
// onNew and onCopy differ only in their second sentence. Neither holds "%", so both are compared
// word for word.
const QString onNew = QStringLiteral("Este arquivo já existe. Escolha outro nome ou diretório.");
const QString onCopy =
    QStringLiteral("Este arquivo já existe. Escolha outro nome ou delete-o do diretório");

// How the user gives the file's name in the save dialog: whole, or without the extension the
// dialog's file type adds, where a file of that name with it already exists.
enum class Typed { Whole, WithoutExtension };

QString asTyped(const QString& path, Typed typed)
{
    // Cuts at the last dot, so "…/Salvos/Obra.mdb" becomes "…/Salvos/Obra". Every target here has
    // an extension, so the dot always falls in the file name.
    return typed == Typed::Whole ? path : path.left(path.lastIndexOf(u'.'));
}

// The windows of the suite with a command that saves a file the user names, each on a file of
// its kind made from the shipped templates.
QList<FileOfKind> suiteFiles()
{
    return {{runfiles::quantityFile, QStringLiteral("sistema/medicao.kvt"), {}},
            {runfiles::percentageFile, QStringLiteral("sistema/medicao.kvt"), {}},
            {runfiles::controlFile, QStringLiteral("sistema/medic.kvt"), {}},
            {runfiles::programmingFile, QStringLiteral("sistema/programacao.kvt"), {}},
            {runfiles::registerFile, QStringLiteral("Bancos_Dados/000.mdb"), {}},
            {runfiles::contractsFile, {}, {}}};
}

} // namespace

class SavePathsTest : public QObject {
    Q_OBJECT

  private slots:
    void suiteSavePaths_data();
    void suiteSavePaths();
    void backupAsks_data();
    void backupAsks();
    void diarySavePaths_data();
    void diarySavePaths();

  private:
    static void addColumns();
    static void addRows(const char* name, const QString& window, const QString& command,
                        int questions, const QString& box, const QString& title, PromptIcon icon,
                        PromptButtons buttons, PromptAnswer answer, const QByteArray& replacedBy);
    static void verifyAskedThenKeptOrReplaced(const ScriptedPrompt& prompt, const QString& target);
};

// The window and its command, the questions answered OK before the save dialog, then the box
// about the existing file ("%1": its path), its answer, and what the file then holds: the start
// of the new file, or empty when the earlier one is kept byte for byte.
void SavePathsTest::addColumns()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("questions");
    QTest::addColumn<Typed>("typed");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("title");
    QTest::addColumn<PromptIcon>("icon");
    QTest::addColumn<PromptButtons>("buttons");
    QTest::addColumn<PromptAnswer>("answer");
    QTest::addColumn<QByteArray>("replacedBy");
}

// A row for the name typed whole and one for the name typed without its extension.
void SavePathsTest::addRows(const char* name, const QString& window, const QString& command,
                            int questions, const QString& box, const QString& title,
                            PromptIcon icon, PromptButtons buttons, PromptAnswer answer,
                            const QByteArray& replacedBy)
{
    // Every call makes two rows, for example "table PDF, Não" and "table PDF, Não, typed without
    // its extension". Only this loop fills the typed column, which is why callers pass no Typed.
    for (const Typed typed : {Typed::Whole, Typed::WithoutExtension})
        QTest::addRow("%s%s", name, typed == Typed::Whole ? "" : ", typed without its extension")
            << window << command << questions << typed << box << title << icon << buttons << answer
            << replacedBy;
}

// Reads the expected box from the current data row, so it can run only inside a test whose data
// came from addColumns. pending() of zero shows every queued answer was used, and last() must be
// the existing-file box, which means that box came after the file name and any earlier questions.
void SavePathsTest::verifyAskedThenKeptOrReplaced(const ScriptedPrompt& prompt,
                                                  const QString& target)
{
    QFETCH(QString, box);
    QFETCH(QString, title);
    QFETCH(PromptIcon, icon);
    QFETCH(PromptButtons, buttons);
    QFETCH(QByteArray, replacedBy);
    QCOMPARE(prompt.pending(), 0);
    const ScriptedPrompt::Record asked = prompt.last();
    QCOMPARE(asked.kind, ScriptedPrompt::Kind::Message);
    // For a box holding "%", the row's replaceQuestion("%1") is filled with the target's native
    // path to give the exact question. The refusal boxes are compared as they stand.
    QCOMPARE(asked.text, box.contains(u'%') ? box.arg(QDir::toNativeSeparators(target)) : box);
    QCOMPARE(asked.title, title);
    QCOMPARE(asked.icon, icon);
    QCOMPARE(asked.buttons, buttons);
    if (buttons != PromptButtons::Ok)
        QCOMPARE(asked.defaultButton, 1); // "Não", "Cancelar": Enter keeps the file
    const QByteArray now = contentsOf(target);
    // An empty replacedBy means the earlier bytes must survive unchanged. Otherwise only the new
    // file's start ("%PDF", "{\rtf") is checked, and a failure shows its first 40 bytes.
    if (replacedBy.isEmpty()) {
        QCOMPARE(now, earlier);
    } else {
        QVERIFY2(now.startsWith(replacedBy), now.left(40).constData());
    }
}

void SavePathsTest::suiteSavePaths_data()
{
    using namespace shell::kinds;
    addColumns();
    // Kept with its "%1" so the same text serves whatever target the test computes.
    const QString replace = replaceQuestion(QStringLiteral("%1"));
    const auto asked = PromptIcon::Question;
    const auto yesNo = PromptButtons::YesNo;
    const auto refused = PromptIcon::Exclamation;
    const auto ok = PromptButtons::Ok;
    // Each PDF command gets a No row, where the earlier file must survive, and a Yes row, where
    // the target must become a PDF. Through addRows that makes eight rows.
    for (const QString& command : {QStringLiteral("table PDF"), QStringLiteral("report PDF")}) {
        const QByteArray name = command.toUtf8();
        addRows(name + ", Não", QuantitySheet, command, 0, replace, {}, asked, yesNo,
                PromptAnswer::No, {});
        addRows(name + ", Sim", QuantitySheet, command, 0, replace, {}, asked, yesNo,
                PromptAnswer::Yes, "%PDF");
    }
    const QString sheetNew = QStringLiteral("mnunovo");
    const QString sheetSaveAs = QStringLiteral("mnusalvarcomo");
    // The remaining rows refuse an existing name outright: a single Ok button, an exclamation
    // icon, and the earlier file kept. questions counts the OK answers queued before the file
    // name: 1 here, and 0 for the save-as rows of the control, programming, contracts and register
    // windows.
    addRows("quantity sheet, new", QuantitySheet, QStringLiteral("nova"), 1, onNew, suiteTitle,
            refused, ok, PromptAnswer::Ok, {});
    addRows("quantity sheet, save as", QuantitySheet, sheetSaveAs, 1, onCopy, suiteTitle, refused,
            ok, PromptAnswer::Ok, {});
    addRows("quantity sheet, next period", QuantitySheet, QStringLiteral("mnuseguinte"), 1, onCopy,
            suiteTitle, refused, ok, PromptAnswer::Ok, {});
    addRows("percentage sheet, new", PercentageSheet, sheetNew, 1, onNew, suiteTitle, refused, ok,
            PromptAnswer::Ok, {});
    addRows("percentage sheet, save as", PercentageSheet, sheetSaveAs, 1, onCopy, suiteTitle,
            refused, ok, PromptAnswer::Ok, {});
    // This title has a leading space and the save-as title on the next row has none. Both are
    // compared exactly.
    addRows("control sheet, new", MeasurementControl, sheetNew, 1, onNew,
            QStringLiteral(" Lumareth"), refused, ok, PromptAnswer::Ok, {});
    addRows("control sheet, save as", MeasurementControl, sheetSaveAs, 0, onCopy,
            QStringLiteral("Lumareth"), refused, ok, PromptAnswer::Ok, {});
    addRows("programming sheet, new", Programming, sheetNew, 1, onNew, suiteTitle, refused, ok,
            PromptAnswer::Ok, {});
    addRows("programming sheet, save as", Programming, sheetSaveAs, 0, onCopy, suiteTitle, refused,
            ok, PromptAnswer::Ok, {});
    addRows("contracts, new", Contracts, QStringLiteral("mnunovo"), 1, onNew, suiteTitle, refused,
            ok, PromptAnswer::Ok, {});
    addRows("contracts, save as", Contracts, QStringLiteral("mnusalvar"), 0, onCopy, suiteTitle,
            refused, ok, PromptAnswer::Ok, {});
    addRows("document register, new", DocumentsHome, QStringLiteral("mnunov"), 1, onNew, suiteTitle,
            refused, ok, PromptAnswer::Ok, {});
    addRows("document register, save as", DocumentsHome, QStringLiteral("mnusalv"), 0, onCopy,
            suiteTitle, refused, ok, PromptAnswer::Ok, {});
    // This box breaks its line with CR LF and has an empty title, and both are compared exactly.
    addRows("measurement exchange, new", Exchange, QStringLiteral("Command3"), 1,
            QStringLiteral("Este arquivo já existe.\r\nEscolha outro nome ou diretório."), {},
            refused, ok, PromptAnswer::Ok, {});
}

// Every way the suite writes a file the user names: the PDF exports of a table's and of a
// report's preview, and each window's new file and copies, the name typed whole or without its
// extension.
void SavePathsTest::suiteSavePaths()
{
    QFETCH(QString, window);
    QFETCH(QString, command);
    QFETCH(int, questions);
    QFETCH(Typed, typed);
    QFETCH(PromptAnswer, answer);
    SuiteRun suite(suiteFiles());
    QVERIFY(suite.isValid());
    QWidget* shown = suite.show(window);
    QVERIFY(shown);
    ScriptedPrompt& prompt = suite.prompt();
    // Cleared after the window is shown and before any answers are queued, so only this command's
    // exchange is checked.
    prompt.clear();

    // "table PDF" and "report PDF" write Obra.pdf in the program folder; every other command
    // writes Salvos/Obra.mdb.
    const bool pdf = command.endsWith(QLatin1String("PDF"));
    const QString target =
        platform::programPath(pdf ? QStringLiteral("Obra.pdf") : QStringLiteral("Salvos/Obra.mdb"));
    QVERIFY(writeEarlier(target));
    // Answers are queued in the order the command asks: the OK questions, then the file name
    // (perhaps without its extension), then the answer to the existing-file box.
    for (int question = 0; question < questions; ++question)
        prompt.answer(PromptAnswer::Ok);
    prompt.answerFile(asTyped(target, typed));
    prompt.answer(answer);
    if (pdf) {
        QString title;
        // The export starts from the preview: the handler given to inNextPreview triggers each
        // "Exportar PDF" action on the first toolbar found in that preview. The print command that
        // opens the preview runs afterwards, and title must not be empty once it returns.
        inNextPreview(this, title, [](QPrintPreviewDialog& preview) {
            for (QAction* action : preview.findChild<QToolBar*>()->actions()) {
                if (action->text() == QStringLiteral("Exportar PDF"))
                    action->trigger();
            }
        });
        // command only names the case: the table export runs through mnuimprimir and the report
        // export through mnuoficio.
        runCommand(*shown, command == QLatin1String("table PDF") ? QStringLiteral("mnuimprimir")
                                                                 : QStringLiteral("mnuoficio"));
        QVERIFY(!title.isEmpty());
    } else {
        runCommand(*shown, command);
    }
    verifyAskedThenKeptOrReplaced(prompt, target);
}

void SavePathsTest::backupAsks_data()
{
    QTest::addColumn<PromptAnswer>("answer");
    QTest::addColumn<QByteArray>("replacedBy");
    // Cancel must leave the earlier bytes. OK must leave a file that starts with the SQLite
    // header.
    QTest::newRow("Cancelar") << PromptAnswer::Cancel << QByteArray();
    QTest::newRow("OK") << PromptAnswer::Ok << QByteArrayLiteral("SQLite format 3");
}

// The backup takes the open file's own name into the backup folder: an earlier backup is asked
// about.
void SavePathsTest::backupAsks()
{
    QFETCH(PromptAnswer, answer);
    QFETCH(QByteArray, replacedBy);
    MeasurementSheetFixture fixture;
    // Naming the open file Obra.mdb makes the backup's target, Reserva/Obra.mdb in the program
    // folder, collide with the earlier file written there.
    const QString open = fixture.makeFile(QStringLiteral("Obra.mdb"));
    measurement::MeasurementSheet* sheet = fixture.open(measurement::SheetMode::Quantity);
    QVERIFY(sheet);
    fixture.openFile(*sheet, open);
    ScriptedPrompt& prompt = fixture.prompt();
    prompt.clear();
    const QString target = platform::programPath(QStringLiteral("Reserva/Obra.mdb"));
    QVERIFY(writeEarlier(target));
    // An OK goes ahead of the answer under test, which must go to the overwrite box, the last
    // question asked.
    prompt.answer(PromptAnswer::Ok);
    prompt.answer(answer);
    MeasurementSheetFixture::trigger(*sheet, QStringLiteral("backup"));
    QCOMPARE(prompt.pending(), 0);
    const ScriptedPrompt::Record asked = prompt.last();
    QCOMPARE(
        asked.text,
        QStringLiteral("Já existe este nome de arquivo no diretório Reserva.\nSobrescrevê-lo?"));
    QCOMPARE(asked.title, suiteTitle);
    QCOMPARE(asked.icon, PromptIcon::Question);
    // Unlike the save dialogs, this box offers OK and Cancel, and its default button is not
    // checked.
    QCOMPARE(asked.buttons, PromptButtons::OkCancel);
    const QByteArray now = contentsOf(target);
    if (replacedBy.isEmpty())
        QCOMPARE(now, earlier);
    else
        QVERIFY2(now.startsWith(replacedBy), now.left(40).constData());
}

void SavePathsTest::diarySavePaths_data()
{
    addColumns();
    const QString replace = replaceQuestion(QStringLiteral("%1"));
    const QString page = diaryPage;
    // The RTF export mirrors the PDF rows: No keeps the file, and Yes must leave a file that
    // starts "{\rtf".
    addRows("RTF export, Não", page, "mnuExport", 0, replace, {}, PromptIcon::Question,
            PromptButtons::YesNo, PromptAnswer::No, {});
    addRows("RTF export, Sim", page, "mnuExport", 0, replace, {}, PromptIcon::Question,
            PromptButtons::YesNo, PromptAnswer::Yes, "{\\rtf");
    // The new work is saved from the main window, answers one OK question first, and is refused
    // with one Ok button.
    addRows("new work", mainWindow, "mnusalvarcomo", 1, onNew, QStringLiteral(" Talvoran Zefira"),
            PromptIcon::Exclamation, PromptButtons::Ok, PromptAnswer::Ok, {});
}

// The diary's page exported as RTF, and a new work, the name typed whole or without its
// extension.
void SavePathsTest::diarySavePaths()
{
    // The window column is filled by the data but not read here; diary.menuItem finds the command
    // by name.
    QFETCH(QString, command);
    QFETCH(int, questions);
    QFETCH(Typed, typed);
    QFETCH(PromptAnswer, answer);
    DiaryFixture diary;
    QVERIFY(diary.isValid());
    diary.start();
    diary::DiaryPageWindow* page = diary.openPage();
    QVERIFY(page);
    // The page must take focus for typeIntoFocus to reach it, so it holds text before any export.
    QVERIFY(clickToFocus(*page->page()));
    typeIntoFocus(QStringLiteral("Concretagem"));

    ScriptedPrompt& prompt = diary.prompt();
    // Without its extension, the typed name becomes "pagina" or "obra anterior".
    const QString target =
        diary.path(command == QLatin1String("mnuExport") ? QStringLiteral("pagina.RTF")
                                                         : QStringLiteral("obra anterior.dat"));
    QVERIFY(writeEarlier(target));
    for (int question = 0; question < questions; ++question)
        prompt.answer(PromptAnswer::Ok);
    prompt.answerFile(asTyped(target, typed));
    prompt.answer(answer);
    // Triggered only after every answer is queued, as in suiteSavePaths.
    diary.menuItem(command)->trigger();
    verifyAskedThenKeptOrReplaced(prompt, target);
}

} // namespace tst_save_paths

SERVENTA_TEST_WIDGETS_MAIN(tst_save_paths, SavePathsTest)
#include "tst_save_paths.moc"
