#include "DiaryFixture.h"
#include "MeasurementSheetFixture.h"
#include "PreviewSteps.h"
#include "TestMain.h"
#include "UserInput.h"
#include "diary/DiaryMainWindow.h"
#include "diary/DiaryPageWindow.h"
#include "measurement/MeasurementSheet.h"
#include "platform/process/ProgramFolder.h"
#include "platform/richtext/RichTextBox.h"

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
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeEarlier(const QString& path)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(earlier) == earlier.size();
}

QString replaceQuestion(const QString& path)
{
    return QStringLiteral("O arquivo %1 já existe. Deseja substituí-lo?")
        .arg(QDir::toNativeSeparators(path));
}

const QString suiteTitle = QStringLiteral(" Quintara: Serventa");
const QString onNew = QStringLiteral("Este arquivo já existe. Escolha outro nome ou diretório.");
const QString onCopy =
    QStringLiteral("Este arquivo já existe. Escolha outro nome ou delete-o do diretório");

} // namespace

class SavePathsTest : public QObject {
    Q_OBJECT

  private slots:
    void suiteSavePaths_data();
    void suiteSavePaths();
    void diarySavePaths_data();
    void diarySavePaths();

  private:
    void addColumns();
    static void verifyAskedThenKeptOrReplaced(const ScriptedPrompt& prompt, const QString& target);
};

// The box about the existing file ("%1": its path), its answer, and what the file then holds:
// the start of the new file, or empty when the earlier one is kept byte for byte.
void SavePathsTest::addColumns()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("title");
    QTest::addColumn<PromptIcon>("icon");
    QTest::addColumn<PromptButtons>("buttons");
    QTest::addColumn<PromptAnswer>("answer");
    QTest::addColumn<QByteArray>("replacedBy");
}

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
    QCOMPARE(asked.text, box.contains(u'%') ? box.arg(QDir::toNativeSeparators(target)) : box);
    QCOMPARE(asked.title, title);
    QCOMPARE(asked.icon, icon);
    QCOMPARE(asked.buttons, buttons);
    if (buttons != PromptButtons::Ok)
        QCOMPARE(asked.defaultButton, 1); // "Não", "Cancelar": Enter keeps the file
    const QByteArray now = contentsOf(target);
    if (replacedBy.isEmpty()) {
        QCOMPARE(now, earlier);
    } else {
        QVERIFY2(now.startsWith(replacedBy), now.left(40).constData());
    }
}

void SavePathsTest::suiteSavePaths_data()
{
    addColumns();
    const QString replace = replaceQuestion(QStringLiteral("%1"));
    const auto asked = PromptIcon::Question;
    for (const QString& command : {QStringLiteral("table PDF"), QStringLiteral("report PDF")}) {
        QTest::addRow("%s, Não", qPrintable(command))
            << command << replace << QString() << asked << PromptButtons::YesNo << PromptAnswer::No
            << QByteArray();
        QTest::addRow("%s, Sim", qPrintable(command))
            << command << replace << QString() << asked << PromptButtons::YesNo << PromptAnswer::Yes
            << QByteArrayLiteral("%PDF");
    }
    const QString backupAsks =
        QStringLiteral("Já existe este nome de arquivo no diretório Reserva.\nSobrescrevê-lo?");
    QTest::newRow("backup, Cancelar")
        << "backup" << backupAsks << suiteTitle << asked << PromptButtons::OkCancel
        << PromptAnswer::Cancel << QByteArray();
    QTest::newRow("backup, OK") << "backup" << backupAsks << suiteTitle << asked
                                << PromptButtons::OkCancel << PromptAnswer::Ok
                                << QByteArrayLiteral("SQLite format 3");
    const auto refused = PromptIcon::Exclamation;
    QTest::newRow("new") << "nova" << onNew << suiteTitle << refused << PromptButtons::Ok
                         << PromptAnswer::Ok << QByteArray();
    QTest::newRow("save as") << "mnusalvarcomo" << onCopy << suiteTitle << refused
                             << PromptButtons::Ok << PromptAnswer::Ok << QByteArray();
    QTest::newRow("next period") << "mnuseguinte" << onCopy << suiteTitle << refused
                                 << PromptButtons::Ok << PromptAnswer::Ok << QByteArray();
}

// Every way the suite writes a file the user names: the PDF exports of the table's and of a
// report's preview, the backup, a new file, save as and the next period's copy.
void SavePathsTest::suiteSavePaths()
{
    QFETCH(QString, command);
    QFETCH(PromptAnswer, answer);
    MeasurementSheetFixture fixture;
    const QString open = fixture.makeFile(QStringLiteral("Obra.mdb"));
    measurement::MeasurementSheet* sheet = fixture.open(measurement::SheetMode::Quantity);
    QVERIFY(sheet);
    fixture.openFile(*sheet, open);
    fixture.prompt().clear();

    ScriptedPrompt& prompt = fixture.prompt();
    QString target;
    if (command.endsWith(QLatin1String("PDF"))) {
        target = platform::programPath(QStringLiteral("Obra.pdf"));
        prompt.answerFile(target);
        prompt.answer(answer);
        QString title;
        inNextPreview(this, title, [](QPrintPreviewDialog& preview) {
            for (QAction* action : preview.findChild<QToolBar*>()->actions()) {
                if (action->text() == QStringLiteral("Exportar PDF"))
                    action->trigger();
            }
        });
        QVERIFY(writeEarlier(target));
        MeasurementSheetFixture::trigger(
            *sheet, command == QLatin1String("table PDF") ? "mnuimprimir" : "mnuoficio");
        QVERIFY(!title.isEmpty());
    } else if (command == QLatin1String("backup")) {
        target = platform::programPath(QStringLiteral("Reserva/Obra.mdb"));
        QVERIFY(writeEarlier(target));
        prompt.answer(PromptAnswer::Ok);
        prompt.answer(answer);
        MeasurementSheetFixture::trigger(*sheet, command);
    } else {
        target = platform::programPath(QStringLiteral("Medições/Existente.mdb"));
        QVERIFY(writeEarlier(target));
        prompt.answer(PromptAnswer::Ok);
        prompt.answerFile(target);
        prompt.answer(answer);
        MeasurementSheetFixture::trigger(*sheet, command);
    }
    verifyAskedThenKeptOrReplaced(prompt, target);
}

void SavePathsTest::diarySavePaths_data()
{
    addColumns();
    const QString replace = replaceQuestion(QStringLiteral("%1"));
    QTest::newRow("RTF export, Não") << "mnuExport" << replace << QString() << PromptIcon::Question
                                     << PromptButtons::YesNo << PromptAnswer::No << QByteArray();
    QTest::newRow("RTF export, Sim")
        << "mnuExport" << replace << QString() << PromptIcon::Question << PromptButtons::YesNo
        << PromptAnswer::Yes << QByteArrayLiteral("{\\rtf");
    QTest::newRow("new work") << "mnusalvarcomo" << onNew << QStringLiteral(" Talvoran Zefira")
                              << PromptIcon::Exclamation << PromptButtons::Ok << PromptAnswer::Ok
                              << QByteArray();
}

// The diary's page exported as RTF, and a new work.
void SavePathsTest::diarySavePaths()
{
    QFETCH(QString, command);
    QFETCH(PromptAnswer, answer);
    DiaryFixture diary;
    QVERIFY(diary.isValid());
    diary.start();
    diary::DiaryPageWindow* page = diary.openPage();
    QVERIFY(page);
    QVERIFY(clickToFocus(*page->page()));
    typeIntoFocus(QStringLiteral("Concretagem"));

    ScriptedPrompt& prompt = diary.prompt();
    QString target;
    if (command == QLatin1String("mnuExport")) {
        target = diary.path(QStringLiteral("pagina.RTF"));
    } else {
        target = diary.path(QStringLiteral("obra anterior.dat"));
        prompt.answer(PromptAnswer::Ok);
    }
    QVERIFY(writeEarlier(target));
    prompt.answerFile(target);
    prompt.answer(answer);
    diary.menuItem(command)->trigger();
    verifyAskedThenKeptOrReplaced(prompt, target);
}

} // namespace tst_save_paths

SERVENTA_TEST_WIDGETS_MAIN(tst_save_paths, SavePathsTest)
#include "tst_save_paths.moc"
