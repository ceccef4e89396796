/*
 * Widget tests for the settings window: each test gets a fresh fixture folder of SQLite template
 * files, starts the main window, opens the settings window through the window registry, drives its
 * controls with simulated clicks and keystrokes, and reads the files back. contentsExcept and
 * firstRow let a test assert that only the expected fields changed. ScriptedPrompt answers are
 * queued before the action that asks for them, and cleanup fails if any queued answer was never
 * consumed. init must run before openWindow or control, because both reach the window through the
 * registry that the fixture owns.
 */
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "shell/MainWindow.h"
#include "shell/SettingsWindow.h"
#include "shell/WindowKinds.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QToolBar>
#include <memory>

namespace tst_settings_window {

using platform::PromptAnswer;
using platform::PromptIcon;

namespace {

// Paths are relative to the fixture's program folder: the measurement file holds the Dados row the
// window edits, the next two are the templates the copy panel writes, and the effects file holds
// the configura switch.
const QString measurementFile = QStringLiteral("sistema/medicao.kvt");
const QString controlFile = QStringLiteral("sistema/medic.kvt");
const QString modelsFile = QStringLiteral("sistema/modelos.kvt");
const QString effectsFile = QStringLiteral("sistema/prodinfo1.mdb");
// The first three are the text columns of Dados; mid(0, 3) drops logo when a test checks only a
// text write.
const QStringList headerFields = {QStringLiteral("Empresa"), QStringLiteral("Obra"),
                                  QStringLiteral("Cliente"), QStringLiteral("logo")};
// The same four values under the PhoneList table's own column names, in the same order as
// headerFields, so one expected list fits either template.
const QStringList modelsFields = {QStringLiteral("titulo"), QStringLiteral("obra"),
                                  QStringLiteral("cliente"), QStringLiteral("log")};
// The leading and trailing spaces are part of the text, which is compared exactly.
const QString logoQuestion =
    QStringLiteral(" Substituindo o logotipo atual no Banco de Dados. Continuar? ");

// An unreadable or missing file gives an empty array, so a file that was missing before and after
// still compares equal.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Encodes the picture in memory in the given format and returns whatever bytes the image writer
// produced.
QByteArray encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// A 120 by 30 dark green picture whose left 40 columns are red: it is not uniform, so a decoded
// copy that compares equal must have kept its layout. RGB32 lets a PNG round trip compare exactly.
QImage testPicture()
{
    QImage picture(120, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 30; ++y)
            picture.setPixel(x, y, qRgb(200, 40, 10));
    return picture;
}

// Every table of the file, schema and rows in stored order, leaving out the given fields of
// one table: what must not change when a window writes only those fields.
QString contentsExcept(const QString& path, const QString& table, const QStringList& skipped)
{
    // Starts with the schema: every sqlite_master statement, sorted by name and joined with ';',
    // so any change to a table or index shows up.
    QString contents =
        querySingle(path, QStringLiteral("SELECT group_concat(sql, ';') FROM "
                                         "(SELECT sql FROM sqlite_master ORDER BY name)"))
            .toString();
    // Table names are sorted, joined with '|' and split again, giving one entry per table.
    const QStringList tables =
        querySingle(path, QStringLiteral("SELECT group_concat(name, '|') FROM (SELECT name FROM "
                                         "sqlite_master WHERE type = 'table' ORDER BY name)"))
            .toString()
            .split(QLatin1Char('|'));
    for (const QString& name : tables) {
        // rowid leads each row, so a deleted or added row shows up even when every other column of
        // the table is skipped.
        QStringList columns = {QStringLiteral("rowid")};
        const QStringList fields =
            querySingle(
                path, QStringLiteral("SELECT group_concat(name, '|') FROM pragma_table_info('%1')")
                          .arg(name))
                .toString()
                .split(QLatin1Char('|'));
        // Columns are skipped only in the named table; an empty table name skips nothing, which is
        // how a whole file is snapshotted.
        for (const QString& field : fields)
            if (name != table || !skipped.contains(field))
                columns.append(QStringLiteral("quote(\"%1\")").arg(field));
        // Each table appends "name:" followed by its rows in rowid order, with rows joined by '|'
        // and columns within a row by ','.
        contents += QLatin1Char('\n') + name + QLatin1Char(':') +
                    querySingle(path, QStringLiteral("SELECT group_concat(%1, '|') FROM (SELECT "
                                                     "rowid, * FROM \"%2\" ORDER BY rowid)")
                                          .arg(columns.join(QStringLiteral(" || ',' || ")), name))
                        .toString();
    }
    return contents;
}

// Each field is read by its own query from the lowest-rowid row, so the values come back in the
// order of fields, typed as the SQLite driver returns them (a blob as QByteArray).
QVariantList firstRow(const QString& path, const QString& table, const QStringList& fields)
{
    QVariantList values;
    for (const QString& field : fields)
        values.append(querySingle(
            path,
            QStringLiteral("SELECT \"%1\" FROM \"%2\" ORDER BY rowid LIMIT 1").arg(field, table)));
    return values;
}

void click(QWidget* control)
{
    // A failed QVERIFY returns only from this helper; the calling test goes on and fails on its
    // next check.
    QVERIFY(control);
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

} // namespace

class SettingsWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void atualizarWritesTheThreeTextFieldsOnly();
    void copyWritesTheFourFieldsOfEachTemplate_data();
    void copyWritesTheFourFieldsOfEachTemplate();
    void logoLeftAsItWas_data();
    void logoLeftAsItWas();
    void pictureStoredAsPng_data();
    void pictureStoredAsPng();
    void effectsSwitchStored_data();
    void effectsSwitchStored();
    void toolbarSwitch();
    void themeAndHoverColours();
    void unusableTemplate_data();
    void unusableTemplate();

  private:
    shell::SettingsWindow* openWindow();
    // Looks the name up in whichever settings window the registry holds right now, so after a
    // close it returns null, and after a reopen it finds the new window's control.
    template <typename Control> Control* control(const QString& name)
    {
        QWidget* window = windows->loaded(shell::kinds::Settings);
        return window ? window->findChild<Control*>(name) : nullptr;
    }

    // The fixture owns the folder, the prompt and the registry; the three raw pointers borrow from
    // it and are valid only between init and cleanup.
    std::unique_ptr<SuiteFixture> fixture;
    ProgramFolderFixture* folder = nullptr;
    ScriptedPrompt* prompt = nullptr;
    platform::WindowRegistry* windows = nullptr;
    std::unique_ptr<shell::MainWindow> main;
};

void SettingsWindowTest::init()
{
    // The style callback dereferences main, which is created only at the end of init.
    fixture = std::make_unique<SuiteFixture>(shell::registerShellWindows,
                                             [this] { return main->styleSettings(); });
    QVERIFY(fixture->isValid());
    folder = &fixture->folder();
    prompt = &fixture->prompt();
    windows = &fixture->windows();
    fixture->suite().mainWindow = [this] { return main.get(); };
    platform::setProgramTitle(QStringLiteral(" Quintara: Serventa"));
    shell::MainWindowOptions options;
    // endProgram does nothing here, so whatever the main window does to end the program has no
    // effect during a test.
    options.endProgram = [] {};
    main = std::make_unique<shell::MainWindow>(*windows, options);
}

void SettingsWindowTest::cleanup()
{
    // Order matters: registry windows close while main and the fixture still exist, main goes
    // next, then the prompt queue is checked, and the fixture that owns the registry and prompt
    // goes last.
    windows->closeAll();
    main.reset();
    // A leftover answer means a test scripted a prompt that the code never asked.
    QCOMPARE(prompt->pending(), 0);
    fixture.reset();
}

shell::SettingsWindow* SettingsWindowTest::openWindow()
{
    // The main window starts once per test; later openWindow calls in the same test skip this.
    if (!main->isVisible())
        main->start();
    windows->show(shell::kinds::Settings);
    // Null if showing did not load a settings window.
    return windows->loaded<shell::SettingsWindow>(shell::kinds::Settings);
}

void SettingsWindowTest::atualizarWritesTheThreeTextFieldsOnly()
{
    const QString path = folder->path(measurementFile);
    // The snapshot leaves out only the three text columns of Dados, so logo and every other table
    // must keep every value.
    const QString untouched = contentsExcept(path, QStringLiteral("Dados"), headerFields.mid(0, 3));
    // Raw bytes, to prove that typing alone writes nothing to the file.
    const QByteArray before = bytesOf(path);
    auto* window = openWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral(" Configurações gerais"));
    // SSPanel1 is a label that acts as the update button.
    auto* atualizar = control<QLabel>(QStringLiteral("SSPanel1"));
    QVERIFY(atualizar->isEnabled());

    QTest::keyClicks(control<QLineEdit>(QStringLiteral("Text3")),
                     QStringLiteral("Construtora Avila"));
    QTest::keyClicks(control<QLineEdit>(QStringLiteral("Text42(2)")),
                     QStringLiteral("Edificio Sol"));
    QTest::keyClicks(control<QLineEdit>(QStringLiteral("Text42(11)")),
                     QStringLiteral("Prefeitura"));
    // Typing only edits the boxes; the file changes only when the panel is clicked.
    QCOMPARE(bytesOf(path), before);
    click(atualizar);

    // After a write, the update panel stays disabled until the next edit, as the backspace check
    // below shows.
    QVERIFY(!atualizar->isEnabled());
    // The stored values are exactly the typed text, so the boxes load empty from this fixture.
    QCOMPARE(firstRow(path, QStringLiteral("Dados"), headerFields.mid(0, 3)),
             (QVariantList{QStringLiteral("Construtora Avila"), QStringLiteral("Edificio Sol"),
                           QStringLiteral("Prefeitura")}));
    QCOMPARE(contentsExcept(path, QStringLiteral("Dados"), headerFields.mid(0, 3)), untouched);
    QTest::keyClick(control<QLineEdit>(QStringLiteral("Text42(11)")), Qt::Key_Backspace);
    QVERIFY(atualizar->isEnabled());
    // The success path asks nothing.
    QVERIFY(prompt->asked().isEmpty());
}

void SettingsWindowTest::copyWritesTheFourFieldsOfEachTemplate_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("control template") << controlFile << "Dados" << headerFields;
    QTest::newRow("models table") << modelsFile << "PhoneList" << modelsFields;
}

void SettingsWindowTest::copyWritesTheFourFieldsOfEachTemplate()
{
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(QStringList, fields);
    const QString measurement = folder->path(measurementFile);
    const QString target = folder->path(file);
    const QByteArray logo = encoded(testPicture(), "PNG");
    // Stores the test PNG as logo and 'Ponte' as Obra; X'…' is SQLite's hex blob literal. Obra is
    // never typed, so its copied value must come from what the window loaded.
    QVERIFY(runSql(measurement, {QStringLiteral("UPDATE Dados SET logo = X'%1', Obra = 'Ponte'")
                                     .arg(QString::fromLatin1(logo.toHex()))}));
    // The target snapshot skips its table's four copied fields; the measurement snapshot skips
    // nothing.
    const QString untouched = contentsExcept(target, table, fields);
    const QString measurementBefore = contentsExcept(measurement, {}, {});
    openWindow();
    QTest::keyClicks(control<QLineEdit>(QStringLiteral("Text3")), QStringLiteral("Nova Empresa"));
    QTest::keyClicks(control<QLineEdit>(QStringLiteral("Text42(11)")), QStringLiteral("Estado"));

    // SSPanel2 copies to the template: the typed company and client, plus the loaded Obra and
    // logo.
    click(control<QLabel>(QStringLiteral("SSPanel2")));

    QCOMPARE(firstRow(target, table, fields),
             (QVariantList{QStringLiteral("Nova Empresa"), QStringLiteral("Ponte"),
                           QStringLiteral("Estado"), logo}));
    QCOMPARE(contentsExcept(target, table, fields), untouched);
    // Copying leaves the measurement file untouched, even though the boxes now differ from it.
    QCOMPARE(contentsExcept(measurement, {}, {}), measurementBefore);
    // pnlTitle closes the window; after the close, the measurement file holds the typed company.
    click(control<QLabel>(QStringLiteral("pnlTitle")));
    QVERIFY(!windows->loaded(shell::kinds::Settings));
    QCOMPARE(querySingle(measurement, QStringLiteral("SELECT Empresa FROM Dados")).toString(),
             QStringLiteral("Nova Empresa"));
    QVERIFY(prompt->asked().isEmpty());
}

void SettingsWindowTest::logoLeftAsItWas_data()
{
    // confirmed is the answer to the replace question; error is the expected text of the error
    // prompt, empty when none follows.
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QByteArray>("fileBytes"); // empty: the dialog is cancelled
    QTest::addColumn<QString>("error");
    const QByteArray png = encoded(testPicture(), "PNG");
    // The rows cover a cancelled question, a cancelled file dialog, a text file, and a PNG cut to
    // its first 60 bytes.
    QTest::newRow("question cancelled") << false << QByteArray() << QString();
    QTest::newRow("dialog cancelled") << true << QByteArray() << QString();
    QTest::newRow("text file") << true << QByteArray("Lista de compras\n")
                               << "Unsupported image format";
    QTest::newRow("truncated picture") << true << png.left(60) << "Unable to read image data";
}

void SettingsWindowTest::logoLeftAsItWas()
{
    QFETCH(bool, confirmed);
    QFETCH(QByteArray, fileBytes);
    QFETCH(QString, error);
    const QString path = folder->path(measurementFile);
    // A logo is stored first, so "left as it was" means that existing blob survives.
    QVERIFY(runSql(path, {QStringLiteral("UPDATE Dados SET logo = X'%1'")
                              .arg(QString::fromLatin1(encoded(testPicture(), "PNG").toHex()))}));
    const QByteArray before = bytesOf(path);
    const QString chosen = folder->root() + QStringLiteral("/logo.png");
    // The chosen file is written only for rows that have content; the others stand for a cancelled
    // dialog.
    if (!fileBytes.isEmpty()) {
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fileBytes);
    }
    // QPointer lets the final check notice if the window was deleted and replaced.
    const QPointer<shell::SettingsWindow> window = openWindow();
    // Answers are queued in the order they are asked: the question, then the file dialog (only
    // when confirmed, with an empty path for cancel), then Ok for the error box.
    prompt->answer(confirmed ? PromptAnswer::Ok : PromptAnswer::Cancel);
    if (confirmed)
        prompt->answerFile(fileBytes.isEmpty() ? QString() : chosen);
    if (!error.isEmpty())
        prompt->answer(PromptAnswer::Ok);

    click(control<QLabel>(QStringLiteral("Picture3")));

    QCOMPARE(prompt->asked().first().text, logoQuestion);
    QCOMPARE(prompt->asked().first().title, QStringLiteral(" Quintara: Serventa"));
    QCOMPARE(prompt->asked().first().icon, PromptIcon::Question);
    QCOMPARE(prompt->asked().first().buttons, platform::PromptButtons::OkCancel);
    QCOMPARE(prompt->asked().first().defaultButton, 1); // Cancel
    // One question, plus one file dialog if confirmed, plus one error prompt: 1 for a cancelled
    // question, 2 for a cancelled dialog, 3 for either bad file.
    QCOMPARE(prompt->asked().size(), 1 + int(confirmed) + int(!error.isEmpty()));
    if (!error.isEmpty()) {
        QCOMPARE(prompt->last().text, error);
        QCOMPARE(prompt->last().icon, PromptIcon::Exclamation);
    }
    // On every failure the same window object stays loaded; compare the success path in
    // pictureStoredAsPng, which reopens it.
    QCOMPARE(windows->loaded<shell::SettingsWindow>(shell::kinds::Settings), window.data());
    window->close();
    // Closing with nothing typed leaves the file byte for byte as before, so no failed load wrote
    // a partial logo.
    QCOMPARE(bytesOf(path), before);
}

void SettingsWindowTest::pictureStoredAsPng_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("PNG") << QByteArray("PNG");
    // "JPG" serves both as the writer's format name and, lowercased, as the file's extension.
    QTest::newRow("JPEG") << QByteArray("JPG");
}

void SettingsWindowTest::pictureStoredAsPng()
{
    QFETCH(QByteArray, format);
    const QString path = folder->path(measurementFile);
    const QString untouched =
        contentsExcept(path, QStringLiteral("Dados"), {QStringLiteral("logo")});
    const QString chosen =
        folder->root() + QStringLiteral("/logotipo.") + QString::fromLatin1(format).toLower();
    // Fails here if the image writer cannot save in this format.
    QVERIFY(testPicture().save(chosen, format.constData()));
    const QPointer<shell::SettingsWindow> first = openWindow();
    prompt->answer(PromptAnswer::Ok);
    prompt->answerFile(chosen);

    click(control<QLabel>(QStringLiteral("Picture3")));

    // The last prompt is the open-file dialog, so no error prompt followed it.
    QCOMPARE(prompt->last().kind, ScriptedPrompt::Kind::OpenFile);
    QCOMPARE(prompt->last().text, QStringLiteral(" Carregar arquivo de imagem"));
    QCOMPARE(prompt->last().filter, QStringLiteral("Arquivos de imagem *.* (*)"));
    const QByteArray stored =
        querySingle(path, QStringLiteral("SELECT logo FROM Dados")).toByteArray();
    // The stored bytes start with the PNG signature whatever the source format, so a JPEG is
    // re-encoded before it is stored.
    QVERIFY(stored.startsWith("\x89PNG\r\n\x1a\n"));
    // Converted to RGB32 so it can be compared with the test picture's format.
    const QImage read = QImage::fromData(stored).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(read.size(), testPicture().size());
    // An exact pixel match is required only for PNG, since JPEG is lossy; both rows must keep the
    // size.
    if (format == "PNG")
        QCOMPARE(read, testPicture());
    QCOMPARE(contentsExcept(path, QStringLiteral("Dados"), {QStringLiteral("logo")}), untouched);
    // The window has been opened afresh on the stored row.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    auto* again = windows->loaded<shell::SettingsWindow>(shell::kinds::Settings);
    QVERIFY(again && again->isVisible());
    // The new window shows the stored logo and starts with the update panel enabled.
    QVERIFY(!control<QLabel>(QStringLiteral("Picture3"))->pixmap().isNull());
    QVERIFY(control<QLabel>(QStringLiteral("SSPanel1"))->isEnabled());
}

void SettingsWindowTest::effectsSwitchStored_data()
{
    QTest::addColumn<int>("stored");
    // The file stores -1 for on and 0 for off.
    QTest::newRow("on to off") << -1;
    QTest::newRow("off to on") << 0;
}

void SettingsWindowTest::effectsSwitchStored()
{
    QFETCH(int, stored);
    const QString path = folder->path(effectsFile);
    QVERIFY(runSql(path, {QStringLiteral("UPDATE configura SET efeitos = %1").arg(stored)}));
    openWindow();
    auto* check1 = control<QCheckBox>(QStringLiteral("Check1"));
    // Any non-zero stored value shows as checked.
    QCOMPARE(check1->isChecked(), stored != 0);

    click(check1);

    const bool set = stored == 0;
    // One click changes the main window's flag, its SSCheck1 box and the stored value together.
    QCOMPARE(main->effectsFlag(), set);
    QCOMPARE(main->findChild<QCheckBox*>(QStringLiteral("SSCheck1"))->isChecked(), set);
    QCOMPARE(querySingle(path, QStringLiteral("SELECT efeitos FROM configura")).toInt(),
             set ? -1 : 0);
    // Closing and reopening shows the new state is loaded back, not just kept in the old window.
    QVERIFY(windows->close(shell::kinds::Settings));
    openWindow();
    QCOMPARE(control<QCheckBox>(QStringLiteral("Check1"))->isChecked(), set);
}

void SettingsWindowTest::toolbarSwitch()
{
    openWindow();
    auto* toolbar = main->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    auto* strip = main->findChild<QWidget*>(QStringLiteral("SSTransition1"));
    auto* check2 = control<QCheckBox>(QStringLiteral("Check2"));
    const bool effects = main->effectsFlag();
    // The switch starts checked in this fixture.
    QVERIFY(check2->isChecked());

    // Unchecking hides the toolbar and collapses the SSTransition1 strip to zero height; checking
    // again restores the toolbar and gives the strip 915 twips.
    click(check2);
    QVERIFY(toolbar->isHidden());
    QCOMPARE(strip->height(), 0);
    click(check2);
    QVERIFY(!toolbar->isHidden());
    QCOMPARE(strip->height(), platform::twips(915));
    // The third click leaves the switch unchecked; the toolbar switch does not change the effects
    // flag.
    click(check2);

    QCOMPARE(main->effectsFlag(), effects);
    QVERIFY(main->findChild<QAction*>(QStringLiteral("mnuvisiveis"))->isChecked());
    QVERIFY(windows->close(shell::kinds::Settings));
    openWindow();
    // After reopening, Check2 shows checked while the toolbar stays hidden and the mnuvisiveis
    // action stays checked.
    QVERIFY(control<QCheckBox>(QStringLiteral("Check2"))->isChecked());
    QVERIFY(toolbar->isHidden());
}

void SettingsWindowTest::themeAndHoverColours()
{
    QVERIFY(runSql(folder->path(QStringLiteral("sistema/atalhos.mdb")),
                   {QStringLiteral("UPDATE ConfigDiversas SET Num_estilo = '3'")}));
    auto* window = openWindow();
    // pc8 and pc9 are entries 8 and 9 of style 3's palette (white and pale blue, as in tst_theme's
    // style "3" row).
    const QColor pc8(255, 255, 255), pc9(240, 247, 255);
    QCOMPARE(window->palette().color(QPalette::Window), pc9);
    for (const char* box : {"Text3", "Text42(2)", "Text42(11)"})
        QCOMPARE(control<QLineEdit>(QString::fromLatin1(box))->palette().color(QPalette::Base),
                 pc8);
    QCOMPARE(control<QGroupBox>(QStringLiteral("Frame3"))->palette().color(QPalette::Window), pc9);
    // The window shares the main window's icon, shown by equal cache keys.
    QCOMPARE(window->windowIcon().cacheKey(), main->windowIcon().cacheKey());

    // Before a hover, each panel shows pc9; on enter it turns red with light grey text, and on
    // leave it turns light grey with blue text, not pc9 again.
    for (const char* name : {"SSPanel1", "SSPanel2", "pnlTitle"}) {
        auto* panel = control<QLabel>(QString::fromLatin1(name));
        QCOMPARE(panel->palette().color(QPalette::Window), pc9);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(panel, &enter);
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(panel->palette().color(QPalette::WindowText), QColor(224, 224, 224));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(panel, &leave);
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(224, 224, 224));
        QCOMPARE(panel->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }
}

void SettingsWindowTest::unusableTemplate_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<QString>("message");
    // Three breakages for each of the three files, plus one write-lock row for the control
    // template: ten rows. %1 is filled with the file's full path.
    for (const QString& file : {measurementFile, controlFile, modelsFile}) {
        const QString table =
            file == modelsFile ? QStringLiteral("PhoneList") : QStringLiteral("Dados");
        QTest::newRow(qPrintable(file + " missing")) << file << "missing"
                                                     << "O arquivo %1 não foi encontrado.";
        QTest::newRow(qPrintable(file + " locked"))
            << file << "locked"
            << "O arquivo %1 está em uso por outro programa.";
        QTest::newRow(qPrintable(file + " without its row"))
            << file << "no row"
            << "O arquivo %1 não contém um registro na tabela " + table + ".";
    }
    // Here another connection holds a write lock, so the template can be read but not written; the
    // message nests the in-use text inside the write failure.
    QTest::newRow("control template being written by another")
        << controlFile << "writing"
        << "O arquivo %1 não pôde ser gravado:\r\nO arquivo %1 está em uso por outro programa. "
           "Tente de novo.";
}

void SettingsWindowTest::unusableTemplate()
{
    QFETCH(QString, file);
    QFETCH(QString, breakage);
    QFETCH(QString, message);
    const QString path = folder->path(file);
    const QString table =
        file == modelsFile ? QStringLiteral("PhoneList") : QStringLiteral("Dados");
    // "missing" removes the file, and "no row" deletes every row of the file's table.
    if (breakage == QLatin1String("missing"))
        QVERIFY(QFile::remove(path));
    else if (breakage == QLatin1String("no row"))
        QVERIFY(runSql(path, {QStringLiteral("DELETE FROM %1").arg(table)}));
    QSqlDatabase holder;
    // A separate named connection holds the lock: BEGIN EXCLUSIVE keeps other connections from
    // reading, while BEGIN IMMEDIATE lets them read but not write.
    if (breakage == QLatin1String("locked") || breakage == QLatin1String("writing")) {
        holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        holder.setDatabaseName(path);
        QVERIFY(holder.open());
        QVERIFY(QSqlQuery(holder).exec(breakage == QLatin1String("locked")
                                           ? QStringLiteral("BEGIN EXCLUSIVE")
                                           : QStringLiteral("BEGIN IMMEDIATE")));
    }
    // Bytes of all three files are taken before the window opens, so any write to any of them
    // shows.
    const QStringList templates = {measurementFile, controlFile, modelsFile};
    QList<QByteArray> before;
    for (const QString& each : templates)
        before.append(bytesOf(folder->path(each)));
    // A single Ok, for the one error prompt every row expects.
    prompt->answer(PromptAnswer::Ok);

    openWindow();
    // A broken measurement file is reported as the window opens and leaves Frame3 and SSPanel1
    // disabled; a broken template is reported only when copying, after typing.
    const bool atLoad = file == measurementFile;
    QCOMPARE(control<QGroupBox>(QStringLiteral("Frame3"))->isEnabled(), !atLoad);
    QCOMPARE(control<QLabel>(QStringLiteral("SSPanel1"))->isEnabled(), !atLoad);
    if (!atLoad) {
        QVERIFY(prompt->asked().isEmpty());
        QTest::keyClicks(control<QLineEdit>(QStringLiteral("Text3")), QStringLiteral("Empresa X"));
        click(control<QLabel>(QStringLiteral("SSPanel2")));
    }

    QCOMPARE(prompt->asked().size(), 1);
    QCOMPARE(prompt->last().text, message.arg(path));
    QCOMPARE(prompt->last().icon, PromptIcon::Exclamation);
    // The lock is released and the named connection removed before the byte checks; clearing
    // holder first drops the last handle, so removeDatabase finds the connection unused.
    if (holder.isOpen()) {
        QSqlQuery(holder).exec(QStringLiteral("ROLLBACK"));
        holder.close();
        holder = {};
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    }
    for (int index = 0; index < templates.size(); ++index)
        QCOMPARE(bytesOf(folder->path(templates[index])), before[index]);
    // Only the "missing" row ends without the file; no row restores or creates it.
    QCOMPARE(QFile::exists(path), breakage != QLatin1String("missing"));
    // No rollback journal remains beside the file once the holder's transaction is gone.
    QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
}

} // namespace tst_settings_window

SERVENTA_TEST_WIDGETS_MAIN(tst_settings_window, SettingsWindowTest)
#include "tst_settings_window.moc"
