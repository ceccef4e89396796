/*
 * Qt Test suite that starts the diary program through a DiaryFixture and checks what the start
 * leaves behind: the main window and its boxes, the password gate, the prompt boxes raised and how
 * often the program ended. Each slot gets a fresh fixture from init, prepares settings, files,
 * faults or a stored password, then calls start. Boxes are answered ahead of time by queuing
 * answers on prompt() before the step that raises them, and cleanup fails any test that leaves a
 * queued answer unused. The helpers below read and write the stored password with SQL on the
 * models file, type into boxes, click buttons and take MD5 sums so tests can show a file kept
 * every byte.
 */
#include "DiaryFixture.h"
#include "FileFaults.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "WriteProtection.h"
#include "diary/DiaryMainWindow.h"
#include "diary/DiaryPageWindow.h"
#include "diary/DiaryWindowKinds.h"
#include "diary/PasswordHash.h"
#include "diary/PasswordWindows.h"
#include "platform/process/ProgramFolder.h"
#include "platform/process/ProgramStart.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/settings/UserSettingsStore.h"
#include "shell/ProgramStarts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>
#include <optional>

namespace tst_diary_start {

using platform::PromptAnswer;

namespace {

// Name of the user settings store the tests write defaults into, leading blank included; the
// default-setting tests only work while this matches the store the program reads at start.
const QString settingsName = QStringLiteral(" Talvoran Zefira");

// Writes the text into the caminho column of every arq row, since the UPDATE has no WHERE. A
// failed QVERIFY here only returns from this helper, so the calling test carries on after the
// failure is logged.
void storePassword(DiaryFixture& diary, const QString& stored)
{
    QVERIFY(runSql(diary.path(QStringLiteral("modelosd.mdb")),
                   {QStringLiteral("UPDATE arq SET caminho = '%1'").arg(stored)}));
}

// Reads the first caminho value of arq as text; the tests expect an empty QString when no password
// is kept.
QString storedPassword(DiaryFixture& diary)
{
    return querySingle(diary.path(QStringLiteral("modelosd.mdb")),
                       QStringLiteral("SELECT caminho FROM arq"))
        .toString();
}

// Clears the box first, so a second call replaces the text instead of adding to it. keyClicks
// sends real key events, so the window's own text handlers run as they would for typing.
void typePassword(QWidget* window, const QString& box, const QString& text)
{
    auto* edit = window->findChild<QLineEdit*>(box);
    QVERIFY(edit);
    edit->clear();
    QTest::keyClicks(edit, text);
}

// Returns an empty array when the file cannot be opened, so two sums of an unopenable file compare
// equal.
QByteArray md5Of(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5);
}

// Clicks with the mouse rather than emitting the signal, so a disabled button takes no click,
// which the wait tests rely on.
void click(QWidget* window, const QString& button)
{
    auto* found = window->findChild<QPushButton*>(button);
    QVERIFY(found);
    QTest::mouseClick(found, Qt::LeftButton);
}

} // namespace

// Each private slot is one test; QtTest calls init before and cleanup after every slot, and once
// per data row for slots with a _data partner.
class DiaryStartTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void noSettingsGiveArialAtTen();
    void storedDefaultsReachTheBoxes();
    void sizeThatCannotBeTakenFallsBackToTen_data();
    void sizeThatCannotBeTakenFallsBackToTen();
    void calculatorItemShowsOnlyWhenOneIsFound_data();
    void calculatorItemShowsOnlyWhenOneIsFound();
    void toolbarShowsItsOwnPictures();
    void diaryThatCannotBeOpenedEndsTheProgram_data();
    void diaryThatCannotBeOpenedEndsTheProgram();
    void readOnlyFilesOpenToBeRead_data();
    void readOnlyFilesOpenToBeRead();
    void gateOpensOnlyOnTheExactPassword_data();
    void gateOpensOnlyOnTheExactPassword();
    void wrongTriesWaitLongerEachTime();
    void damagedPasswordStoreKeepsTheGateClosed_data();
    void damagedPasswordStoreKeepsTheGateClosed();
    void closingTheGateEndsTheProgram();
    void passwordChange_data();
    void passwordChange();
    void passwordIsNeverStoredInTheClear();
    void suiteStartsTheBuiltDiaryProgram();

  private:
    // Rebuilt for every test in init and released in cleanup; the calculator test swaps in one
    // built with its own candidate paths.
    std::unique_ptr<DiaryFixture> diary;
};

// A new fixture per test keeps files, settings and queued answers from reaching the next test.
void DiaryStartTest::init()
{
    diary = std::make_unique<DiaryFixture>();
    QVERIFY(diary->isValid());
}

void DiaryStartTest::cleanup()
{
    // The count is taken before reset because the fixture owns the prompt record; resetting before
    // the compare also frees the fixture when the compare fails and returns early.
    const int unanswered = diary->prompt().pending();
    diary.reset();
    QCOMPARE(unanswered, 0);
}

// With nothing stored, start must pick Arial at 10 and title the window with two leading blanks,
// the program's name and the diary path in native separators, with no box and no end.
void DiaryStartTest::noSettingsGiveArialAtTen()
{
    diary->start();
    diary::DiaryMainWindow* main = diary->program().mainWindow();
    QVERIFY(main && main->isVisible());
    QCOMPARE(main->fontBox()->currentText(), QStringLiteral("Arial"));
    QCOMPARE(main->sizeBox()->currentText(), QStringLiteral("10"));
    QCOMPARE(main->windowTitle(), QStringLiteral("  Talvoran Zefira: ") +
                                      QDir::toNativeSeparators(diary->path("diario.dat")));
    QVERIFY(diary->prompt().asked().isEmpty());
    QCOMPARE(diary->ends(), 0);
}

void DiaryStartTest::storedDefaultsReachTheBoxes()
{
    platform::UserSettingsStore settings(settingsName);
    settings.setValue(QStringLiteral("Default_Font"), QStringLiteral("Courier New"));
    // Stored with a comma as the decimal mark; 11,6 must come out as 12, so the value is read as
    // 11.6 and rounded, not cut to 11.
    settings.setValue(QStringLiteral("Default_Size"), QStringLiteral("11,6"));
    diary->start();
    QCOMPARE(diary->program().state().defaultPageSize, 12);
    QCOMPARE(diary->program().mainWindow()->fontBox()->currentText(),
             QStringLiteral("Courier New"));
    QCOMPARE(diary->program().mainWindow()->sizeBox()->currentText(), QStringLiteral("12"));
}

void DiaryStartTest::sizeThatCannotBeTakenFallsBackToTen_data()
{
    // Each row is a stored size that must be refused: letters, nothing, zero and a size far too
    // large.
    QTest::addColumn<QString>("stored");
    QTest::newRow("letters") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("zero") << "0";
    QTest::newRow("too large") << "99999";
}

void DiaryStartTest::sizeThatCannotBeTakenFallsBackToTen()
{
    QFETCH(QString, stored);
    platform::UserSettingsStore(settingsName).setValue(QStringLiteral("Default_Size"), stored);
    diary->start();
    diary::DiaryMainWindow* main = diary->program().mainWindow();
    QVERIFY(main && main->isVisible());
    QCOMPARE(diary->program().state().defaultPageSize, 10);
    QCOMPARE(main->sizeBox()->currentText(), QStringLiteral("10"));
    QVERIFY(diary->prompt().asked().isEmpty());
    QCOMPARE(diary->ends(), 0);
    // The opened page's document must use the same fallback, not only the size box.
    diary::DiaryPageWindow* page = diary->openPage();
    QCOMPARE(page->page()->document()->defaultFont().pointSize(), 10);
}

void DiaryStartTest::calculatorItemShowsOnlyWhenOneIsFound_data()
{
    QTest::addColumn<QStringList>("made"); // the calculators that exist, by name
    QTest::addColumn<QString>("started");  // the one the item starts; empty when hidden
    // With neither candidate present the item is hidden and starts nothing; with both, the first
    // in the candidate order wins.
    QTest::newRow("none found") << QStringList() << QString();
    QTest::newRow("second found") << QStringList{"kcalc"} << "kcalc";
    QTest::newRow("first of two") << QStringList{"gnome-calculator", "kcalc"} << "gnome-calculator";
}

void DiaryStartTest::calculatorItemShowsOnlyWhenOneIsFound()
{
    QFETCH(QStringList, made);
    QFETCH(QString, started);
    // Both candidate paths point into this temporary folder, and only the names in made are
    // created, as empty files; the order of paths sets which one is preferred.
    QTemporaryDir machine;
    QVERIFY(machine.isValid());
    QStringList paths;
    for (const char* name : {"gnome-calculator", "kcalc"})
        paths.append(machine.filePath(QLatin1String(name)));
    for (const QString& name : made) {
        QFile calculator(machine.filePath(name));
        QVERIFY(calculator.open(QIODevice::WriteOnly));
    }
    // The candidate paths are given when the fixture is built, so the fixture from init is
    // released before a new one is made.
    diary.reset();
    diary = std::make_unique<DiaryFixture>(paths);
    QStringList starts;
    // Replaces starting a real process with a recorder that reports success; the empty starter
    // installed after the trigger puts the default back.
    platform::installProgramStarter([&](const QString& path, platform::StartWindowState) {
        starts.append(path);
        return true;
    });
    diary->start();
    QAction* item = diary->menuItem(QStringLiteral("mnucalc"));
    QVERIFY(item);
    QCOMPARE(item->isVisible(), !started.isEmpty());
    // Triggered in every row, hidden or not, so the row with no calculator also shows the item
    // itself starts nothing.
    item->trigger();
    platform::installProgramStarter({});
    // Expected: no start when hidden, otherwise exactly one start with the full path of the named
    // file.
    QCOMPARE(starts, started.isEmpty() ? QStringList() : QStringList{machine.filePath(started)});
    QVERIFY(diary->prompt().asked().isEmpty());
}

void DiaryStartTest::toolbarShowsItsOwnPictures()
{
    // Without an icon theme a theme's pictures are missing: the buttons must not need one.
    QIcon::setThemeName(QString());
    // Starting after the theme is cleared makes every icon come from the program's own pictures.
    diary->start();
    auto* toolbar =
        diary->program().mainWindow()->findChild<QToolBar*>(QStringLiteral("tbToolBar"));
    QVERIFY(toolbar);
    QCOMPARE(toolbar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // Raw pixel bytes of each rendered icon; a set keeps only distinct ones, so its size counts
    // different pictures.
    QSet<QByteArray> pictures;
    int buttonCount = 0;
    for (QAction* action : toolbar->actions()) {
        // Separators and unnamed actions are not buttons for this count.
        if (action->isSeparator() || action->objectName().isEmpty())
            continue;
        ++buttonCount;
        const QString key = action->objectName();
        // The label must not be the object name, and the tooltip must repeat the label.
        QVERIFY2(action->text() != key, qPrintable(key));
        QCOMPARE(action->text(), action->toolTip());
        // Rendered at 24×24 and converted to one format, so bytes compare alike whatever the
        // icon's source format.
        const QImage image =
            action->icon().pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!image.isNull(), qPrintable(key));
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        // More than 24 of the 576 pixels must be non-transparent, so a blank or near-blank picture
        // fails.
        QVERIFY2(painted > 24, qPrintable(key));
        pictures.insert(
            QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    // Seventeen named buttons; with the set the same size, no two buttons share a picture.
    QCOMPARE(buttonCount, 17);
    QCOMPARE(pictures.size(), buttonCount); // each button a picture of its own
}

// The diary that cannot be opened is named in the report with what is wrong with it, and stays as
// it was.
void DiaryStartTest::diaryThatCannotBeOpenedEndsTheProgram_data()
{
    QTest::addColumn<int>("fault"); // a FileFault, or -1 for a diary without its table
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("number");
    // Each row holds the fault, the message with %1 for the native path, and the number shown
    // after "Error No."; the "empty" and "without tbDiary" rows expect the same text and number.
    QTest::newRow("missing") << int(FileFault::Missing) << "O arquivo %1 não foi encontrado."
                             << 3024;
    QTest::newRow("a folder") << int(FileFault::Folder) << "%1 é uma pasta, não um arquivo."
                              << 3044;
    QTest::newRow("unreadable") << int(FileFault::Unreadable)
                                << "O arquivo %1 não pode ser lido: não há permissão de leitura."
                                << 3051;
    QTest::newRow("not a database")
        << int(FileFault::NotOurs) << "O arquivo %1 não é um banco de dados válido." << 3343;
    QTest::newRow("empty") << int(FileFault::Empty) << "O arquivo %1 não contém a tabela tbDiary."
                           << 3078;
    QTest::newRow("without tbDiary") << -1 << "O arquivo %1 não contém a tabela tbDiary." << 3078;
    QTest::newRow("a page blanked")
        << int(FileFault::Damaged) << "O arquivo %1 está danificado." << 3049;
}

void DiaryStartTest::diaryThatCannotBeOpenedEndsTheProgram()
{
    QFETCH(int, fault);
    QFETCH(QString, description);
    QFETCH(int, number);
    const QString file = diary->path(QStringLiteral("diario.dat"));
    // Three pages are added so the diary has rows on pages past the first for the Damaged fault to
    // blank.
    if (fault == int(FileFault::Damaged)) {
        // A disk that lost the page holding the diary's rows; the file's first page, with the
        // tables' names, is whole.
        for (int day = 1; day <= 3; ++day)
            diary->addPage(QDate(2026, 3, day), QStringLiteral("{\\rtf1 Dia %1}").arg(day));
    }
    // The table is dropped with SQL instead of through FaultyFile, so faulty stays empty and the
    // MD5 check is used.
    if (fault < 0)
        QVERIFY(runSql(file, {QStringLiteral("DROP TABLE tbDiary")}));
    // Taken after the table is dropped, so the later compare shows the start itself wrote nothing.
    const QByteArray before = md5Of(file);
    std::optional<FaultyFile> faulty;
    if (fault >= 0) {
        faulty.emplace(file, FileFault(fault), QStringLiteral("tbDiary"));
        QVERIFY(faulty->isMade());
    }
    // One answer each for the two boxes: the open error, then the notice that the program could
    // not load.
    diary->prompt().answer(PromptAnswer::Ok);
    diary->prompt().answer(PromptAnswer::Ok);
    diary->start();

    const auto asked = diary->prompt().asked();
    QCOMPARE(asked.size(), 2);
    // The first box joins a header, the message with the file's native path, the number and the
    // procedure, with CRLF between parts.
    QCOMPARE(asked[0].text,
             QStringLiteral("Um erro ocorreu ao abrir o arquivo!!\r\nError : ") +
                 description.arg(QDir::toNativeSeparators(file)) +
                 QStringLiteral("\r\nError No. : %1\r\nProcedure : Open_Connection").arg(number));
    QCOMPARE(asked[1].text, QStringLiteral("O Software não pôde ser carregado!!"));
    QCOMPARE(asked[1].icon, platform::PromptIcon::Exclamation);
    QCOMPARE(asked[1].title, QString()); // the program's title
    QCOMPARE(diary->ends(), 1);
    // The program ended once and never built a main window.
    QVERIFY(!diary->program().mainWindow());
    if (faulty)
        QVERIFY(faulty->isUnchanged()); // a missing one stays missing: opening never creates
    else
        QCOMPARE(md5Of(file), before);
}

void DiaryStartTest::readOnlyFilesOpenToBeRead_data()
{
    QTest::addColumn<QString>("protectedFile"); // empty: the diary's folder
    QTest::newRow("models file") << "modelosd.mdb";
    QTest::newRow("diary") << "diario.dat";
    QTest::newRow("address book") << "agenda.mdb";
    QTest::newRow("folder") << "";
}

// The diary's files on a copied disc or a shared folder: marked read-only, each file, or the
// folder that holds them all, opens to be read, says so, and every write says why it cannot be
// made, the files left as they were. Whoever runs the program, a file or folder marked
// read-only counts as one.
void DiaryStartTest::readOnlyFilesOpenToBeRead()
{
    // protectedFile names the one file made read-only; an empty value protects the whole folder
    // instead.
    QFETCH(QString, protectedFile);
    const QString folder = QFileInfo(diary->path(QStringLiteral("diario.dat"))).path();
    const QString shownFolder = QDir::toNativeSeparators(folder);
    const QString mark = QStringLiteral(" (somente leitura)");
    // Why each file cannot be written, empty for one that can.
    const auto reason = [&](const QString& name) {
        const QString shown = QDir::toNativeSeparators(diary->path(name));
        if (protectedFile.isEmpty())
            return QStringLiteral("O arquivo %1 não pode ser gravado: a pasta %2 é somente "
                                  "leitura.")
                .arg(shown, shownFolder);
        return name == protectedFile
                   ? QStringLiteral("O arquivo %1 é somente leitura: ele não pode ser gravado.")
                         .arg(shown)
                   : QString();
    };
    const QStringList names{QStringLiteral("modelosd.mdb"), QStringLiteral("diario.dat"),
                            QStringLiteral("agenda.mdb")};
    // Sums taken before protection is set, to compare the protected files at the end.
    QHash<QString, QByteArray> before;
    for (const QString& name : names)
        before.insert(name, md5Of(diary->path(name)));
    // Held in a named object so the protection lasts for the whole test body.
    const WriteProtection protection(protectedFile.isEmpty() ? folder : diary->path(protectedFile));

    diary->start();
    diary::DiaryMainWindow* main = diary->program().mainWindow();
    QVERIFY(main);
    // Opening read-only files raises no box; only the " (somente leitura)" mark shows it.
    QCOMPARE(diary->prompt().asked().size(), 0);
    QCOMPARE(diary->ends(), 0);
    const QString diaryReason = reason(QStringLiteral("diario.dat"));
    QCOMPARE(main->windowTitle(),
             QStringLiteral("  Talvoran Zefira: ") +
                 QDir::toNativeSeparators(diary->path(QStringLiteral("diario.dat"))) +
                 (diaryReason.isEmpty() ? QString() : mark));

    // The window must be active so the opened page takes focus; the keys below go to focusWidget,
    // which would be null otherwise.
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    diary::DiaryPageWindow* page = diary->openPage();
    const QString modelsReason = reason(QStringLiteral("modelosd.mdb"));
    QCOMPARE(page->findChild<QGroupBox*>(QStringLiteral("Frame1"))->title(),
             QStringLiteral("Modelos") + (modelsReason.isEmpty() ? QString() : mark));
    QCOMPARE(QApplication::focusWidget(), page->page());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Concretagem"));
    // An answer is queued only when saving will raise a box, because an unused answer fails
    // cleanup.
    if (!diaryReason.isEmpty())
        diary->prompt().answer(PromptAnswer::Ok);
    // Ctrl+S on the page saves; with the diary unwritable it raises one box joining the reason and
    // "A página não foi salva.".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(diary->prompt().asked().size(), diaryReason.isEmpty() ? 0 : 1);
    if (!diaryReason.isEmpty()) {
        QCOMPARE(diary->prompt().last().text,
                 diaryReason + QStringLiteral("\r\nA página não foi salva."));
        QCOMPARE(diary->prompt().last().icon, platform::PromptIcon::Exclamation);
    }
    // A refused save leaves the page marked as having unsaved edits; a saved one clears it.
    QCOMPARE(page->unsavedEdits, !diaryReason.isEmpty());
    if (!modelsReason.isEmpty()) {
        // Showing and then creating a model together raise exactly one box, the reason joined to
        // "Os modelos não foram alterados.".
        const int boxes = diary->prompt().asked().size();
        diary->prompt().answer(PromptAnswer::Ok);
        click(page, QStringLiteral("Command2")); // "Exibir"
        click(page, QStringLiteral("Command4")); // "Criar novo"
        QCOMPARE(diary->prompt().asked().size(), boxes + 1);
        QCOMPARE(diary->prompt().last().text,
                 modelsReason + QStringLiteral("\r\nOs modelos não foram alterados."));
    }

    // The supplier book reads agenda.mdb, so only its title carries the mark when that file cannot
    // be written.
    diary->program().windows().show(diary::kinds::SupplierBook);
    QWidget* book = diary->program().windows().loaded(diary::kinds::SupplierBook);
    QVERIFY(book);
    QCOMPARE(book->windowTitle(),
             QStringLiteral(" Agenda de Fornecedores") +
                 (reason(QStringLiteral("agenda.mdb")).isEmpty() ? QString() : mark));

    // The change window writes the models file; when that is refused the failure sentence and the
    // reason are shown together.
    diary::PasswordChangeWindow change(diary->path(QStringLiteral("modelosd.mdb")));
    change.show();
    typePassword(&change, QStringLiteral("Text6"), QStringLiteral("Obra"));
    typePassword(&change, QStringLiteral("Text7"), QStringLiteral("Obra"));
    diary->prompt().answer(PromptAnswer::Ok);
    click(&change, QStringLiteral("Command1"));
    QCOMPARE(diary->prompt().last().text,
             modelsReason.isEmpty()
                 ? QStringLiteral("A senha do Talvoran Zefira foi alterada com êxito.")
                 : QStringLiteral("A senha do Talvoran Zefira não pôde ser gravada. Nada foi "
                                  "alterado.\r\n") +
                       modelsReason);

    // Only files with a reason are compared, since a writable diary may change through the save
    // above.
    for (const QString& name : names)
        if (!reason(name).isEmpty())
            QCOMPARE(md5Of(diary->path(name)), before.value(name));
}

void DiaryStartTest::gateOpensOnlyOnTheExactPassword_data()
{
    // The password as the models file keeps it: hashed, as typed (the form the diary kept it in
    // before), or none.
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("opens");
    // For each way of keeping the password, five typings are tried and only the exact "obra 12"
    // opens; the "none" row opens with nothing typed.
    for (const char* kept : {"hashed", "plain"}) {
        // A lambda with a deduced return type would return the row by value, so it returns the
        // address and each use dereferences it.
        const auto row = [kept](const char* typed) {
            return &QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(kept, typed)));
        };
        *row("right") << kept << "obra 12" << true;
        *row("upper case") << kept << "OBRA 12" << false;
        *row("trailing blank") << kept << "obra 12 " << false;
        *row("another") << kept << "obra 21" << false;
        *row("empty") << kept << "" << false;
    }
    QTest::newRow("none") << "none"
                          << "" << true;
}

// A right password opens the diary, and one kept as typed is kept hashed from then on; a wrong
// one leaves the gate and the file as they were.
void DiaryStartTest::gateOpensOnlyOnTheExactPassword()
{
    QFETCH(QString, kept);
    QFETCH(QString, typed);
    QFETCH(bool, opens);
    // The kept password holds a blank, so the "trailing blank" row differs only by one space at
    // the end.
    const QString password = QStringLiteral("obra 12");
    if (kept == QLatin1String("hashed"))
        storePassword(*diary, diary::password::hashPassword(password));
    else if (kept == QLatin1String("plain"))
        storePassword(*diary, password);
    // Taken before start so the test can tell whether opening rewrote the store.
    const QString before = storedPassword(*diary);
    diary->start();
    diary::PasswordWindow* gate = diary->program().gate();
    // With nothing kept, start goes straight to the main window and leaves the store empty.
    if (kept == QLatin1String("none")) {
        QVERIFY(!gate || !gate->isVisible());
        QVERIFY(diary->program().mainWindow());
        QCOMPARE(storedPassword(*diary), QString());
        return;
    }
    QVERIFY(gate->isVisible());
    QVERIFY(!diary->program().mainWindow());
    QCOMPARE(gate->windowTitle(), QStringLiteral("Senha do Talvoran Zefira"));

    typePassword(gate, QStringLiteral("Text2"), typed);
    // Enter in the box does not press "&Ok".
    QTest::keyClick(gate->findChild<QLineEdit*>(QStringLiteral("Text2")), Qt::Key_Return);
    // Return in the box raised no box, so it checked nothing.
    QVERIFY(diary->prompt().asked().isEmpty());
    // A wrong try raises the mismatch box, so its answer is queued first.
    if (!opens)
        diary->prompt().answer(PromptAnswer::Ok);
    click(gate, QStringLiteral("Command1"));

    QCOMPARE(diary->program().mainWindow() != nullptr, opens);
    const QString after = storedPassword(*diary);
    if (opens) {
        QVERIFY(!gate->isVisible());
        QVERIFY(diary->prompt().asked().isEmpty());
        // After opening, the store holds a hash that matches the password and not the password
        // itself.
        QCOMPARE(diary::password::storedForm(after), diary::password::Stored::Hash);
        QVERIFY(!after.contains(password));
        QCOMPARE(diary::password::checkPassword(password, after), diary::password::Check::Matches);
        // A kept hash stays as it was; a password kept as typed is replaced by a hash.
        QCOMPARE(after == before, kept == QLatin1String("hashed"));
    } else {
        QCOMPARE(
            diary->prompt().last().text,
            QStringLiteral(" A senha do Talvoran Zefira não confere. Favor tentar novamente."));
        QCOMPARE(diary->prompt().last().title, QString());
        QVERIFY(gate->isVisible());
        // After a wrong try the gate stays open with the typed text still in the box and the store
        // untouched.
        QCOMPARE(gate->findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), typed);
        QCOMPARE(after, before);
    }
    QCOMPARE(diary->ends(), 0);
}

void DiaryStartTest::wrongTriesWaitLongerEachTime()
{
    storePassword(*diary, diary::password::hashPassword(QStringLiteral("x")));
    diary->start();
    diary::PasswordWindow* gate = diary->program().gate();
    auto* ok = gate->findChild<QPushButton*>(QStringLiteral("Command1"));
    // After each wrong try the count rises and Ok is disabled at once; QTRY_VERIFY then polls, by
    // default up to five seconds, until it is enabled again.
    for (int tries = 1; tries <= 2; ++tries) {
        typePassword(gate, QStringLiteral("Text2"), QStringLiteral("y"));
        diary->prompt().answer(PromptAnswer::Ok);
        click(gate, QStringLiteral("Command1"));
        QCOMPARE(gate->wrongTries(), tries);
        QVERIFY(!ok->isEnabled());
        QTRY_VERIFY(ok->isEnabled());
    }
    // After the second wait the right password still opens the diary.
    typePassword(gate, QStringLiteral("Text2"), QStringLiteral("x"));
    click(gate, QStringLiteral("Command1"));
    QVERIFY(diary->program().mainWindow());
}

// The gate trusts nothing the models file holds unchecked: a file that cannot be read whole, a
// password that is not one the program writes, each keeps the gate closed with one box that says
// why, the file left as it was.
void DiaryStartTest::damagedPasswordStoreKeepsTheGateClosed_data()
{
    QTest::addColumn<QString>("damage"); // a statement run on the file, or nothing
    QTest::addColumn<int>("fault");      // a FileFault given to the file, or -1
    QTest::addColumn<QString>("message");
    const QString unreadable =
        QStringLiteral("A senha do Talvoran Zefira não pôde ser lida. O diário não será aberto.");
    const QString damaged =
        QStringLiteral("O arquivo modelosd.mdb está danificado. O diário não será aberto.");
    // A 16-byte salt in base64, reused in every built hash row.
    const QString salt = QString::fromLatin1(QByteArray(16, 's').toBase64());
    // Builds a stored value as "pbkdf2-sha256$rounds$salt$hash" with the given rounds and a hash
    // of the given byte count.
    const auto hash = [&salt](int rounds, int hashBytes) {
        return QStringLiteral("UPDATE arq SET caminho = 'pbkdf2-sha256$%1$%2$%3'")
            .arg(rounds)
            .arg(salt, QString::fromLatin1(QByteArray(hashBytes, 'h').toBase64()));
    };
    // "@@" is not base64, so neither salt nor hash can be read.
    QTest::newRow("broken hash") << "UPDATE arq SET caminho = 'pbkdf2-sha256$600000$@@$@@'" << -1
                                 << unreadable;
    // Longer than the 32 bytes the program writes: each 32 bytes more cost the rounds again.
    QTest::newRow("hash too long") << hash(10000000, 8192) << -1 << unreadable;
    // One byte past 32 with only 1000 rounds, so the length alone must be refused.
    QTest::newRow("hash one byte too long") << hash(1000, 33) << -1 << unreadable;
    // No row or a missing table: the first counts as an unreadable password, the second as a
    // damaged file.
    QTest::newRow("no row") << "DELETE FROM arq" << -1 << unreadable;
    QTest::newRow("no table") << "DROP TABLE arq" << -1 << damaged;
    QTest::newRow("not a database") << "" << int(FileFault::NotOurs) << damaged;
    QTest::newRow("empty") << "" << int(FileFault::Empty) << damaged;
    QTest::newRow("models page blanked") << "" << int(FileFault::Damaged) << damaged;
    QTest::newRow("no file")
        << "" << int(FileFault::Missing)
        << QStringLiteral("O arquivo modelosd.mdb não foi encontrado. O diário não será aberto.");
    QTest::newRow("a folder")
        << "" << int(FileFault::Folder)
        << QStringLiteral("modelosd.mdb é uma pasta, não um arquivo. O diário não será aberto.");
    QTest::newRow("unreadable") << "" << int(FileFault::Unreadable)
                                << QStringLiteral("O arquivo modelosd.mdb não pode ser lido: não "
                                                  "há permissão de leitura. O diário não será "
                                                  "aberto.");
    QTest::newRow("locked") << "" << int(FileFault::Locked)
                            << QStringLiteral("O arquivo modelosd.mdb está em uso por outro "
                                              "programa. O diário não será aberto.");
}

void DiaryStartTest::damagedPasswordStoreKeepsTheGateClosed()
{
    QFETCH(QString, damage);
    QFETCH(int, fault);
    QFETCH(QString, message);
    const QString models = diary->path(QStringLiteral("modelosd.mdb"));
    if (!damage.isEmpty())
        QVERIFY(runSql(models, {damage}));
    std::optional<FaultyFile> faulty;
    if (fault >= 0) {
        faulty.emplace(models, FileFault(fault), QStringLiteral("Table"));
        QVERIFY(faulty->isMade());
    }
    // Taken after the damage is made, so the compare shows the start added no change.
    const QByteArray before = md5Of(models);
    diary->prompt().answer(PromptAnswer::Ok);
    diary->start();
    // Exactly one box, with the exclamation icon, then one end and no main window.
    QCOMPARE(diary->prompt().asked().size(), 1);
    QCOMPARE(diary->prompt().last().text, message);
    QCOMPARE(diary->prompt().last().icon, platform::PromptIcon::Exclamation);
    QVERIFY(!diary->program().mainWindow());
    QCOMPARE(diary->ends(), 1);
    if (faulty)
        QVERIFY(faulty->isUnchanged());
    else
        QCOMPARE(md5Of(models), before);
}

void DiaryStartTest::closingTheGateEndsTheProgram()
{
    // With a password kept the gate is shown; closing it without typing must end the program once.
    storePassword(*diary, diary::password::hashPassword(QStringLiteral("x")));
    diary->start();
    diary->program().gate()->close();
    QCOMPARE(diary->ends(), 1);
    QVERIFY(!diary->program().mainWindow());
}

void DiaryStartTest::passwordChange_data()
{
    QTest::addColumn<QString>("current"); // the stored password, empty for none
    QTest::addColumn<QString>("typedCurrent");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("needed"); // what the next start takes; "-" when unchanged
    const QString differ =
        QStringLiteral("As senhas digitadas não conferem. Favor tentar novamente.");
    const QString changed = QStringLiteral("A senha do Talvoran Zefira foi alterada com êxito.");
    const QString wrongCurrent =
        QStringLiteral("A senha atual do Talvoran Zefira não confere. Favor tentar novamente.");
    // Rows: setting a first password, a confirmation that differs only in case, a wrong current
    // password that differs only in case, a change, and an empty new password that removes the
    // current one.
    QTest::newRow("first password") << ""
                                    << ""
                                    << "Obra"
                                    << "Obra" << changed << "Obra";
    QTest::newRow("differ in case") << ""
                                    << ""
                                    << "Obra"
                                    << "obra" << differ << "-";
    QTest::newRow("wrong current") << "velha"
                                   << "Velha"
                                   << "nova"
                                   << "nova" << wrongCurrent << "-";
    QTest::newRow("change") << "velha"
                            << "velha"
                            << "nova"
                            << "nova" << changed << "nova";
    QTest::newRow("empty removes") << "velha"
                                   << "velha"
                                   << ""
                                   << "" << changed << "";
}

void DiaryStartTest::passwordChange()
{
    QFETCH(QString, current);
    QFETCH(QString, typedCurrent);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    QFETCH(QString, needed);
    // An empty current leaves the store as the fixture made it.
    if (!current.isEmpty())
        storePassword(*diary, diary::password::hashPassword(current));
    const QString before = storedPassword(*diary);
    diary::PasswordChangeWindow change(diary->path(QStringLiteral("modelosd.mdb")));
    change.show();
    QCOMPARE(change.windowTitle(), QStringLiteral("Alterar Senha do Talvoran Zefira"));
    typePassword(&change, QStringLiteral("Text1"), typedCurrent);
    typePassword(&change, QStringLiteral("Text6"), newPassword);
    typePassword(&change, QStringLiteral("Text7"), confirmation);
    diary->prompt().answer(PromptAnswer::Ok);
    click(&change, QStringLiteral("Command1"));
    QCOMPARE(diary->prompt().last().text, message);
    QCOMPARE(diary->prompt().last().title, QString());

    // A refused change keeps the window open and the stored value as it was.
    if (needed == QLatin1String("-")) {
        QVERIFY(change.isVisible());
        QCOMPARE(storedPassword(*diary), before);
        return;
    }
    QVERIFY(!change.isVisible());
    const QString stored = storedPassword(*diary);
    // An empty new password empties the store, so the next start opens without a gate.
    if (needed.isEmpty()) {
        QCOMPARE(stored, QString());
        diary->start();
        QVERIFY(diary->program().mainWindow()); // no gate
        return;
    }
    // Otherwise the stored hash must match the new password.
    QCOMPARE(diary::password::checkPassword(needed, stored), diary::password::Check::Matches);
}

void DiaryStartTest::passwordIsNeverStoredInTheClear()
{
    // Two hashes of one password must differ and neither may hold the password, yet either must
    // match it.
    const QString first = diary::password::hashPassword(QStringLiteral("segredo"));
    const QString second = diary::password::hashPassword(QStringLiteral("segredo"));
    QVERIFY(!first.contains(QStringLiteral("segredo")));
    QVERIFY(first != second); // a salt of its own each time
    QCOMPARE(diary::password::checkPassword(QStringLiteral("segredo"), second),
             diary::password::Check::Matches);
}

void DiaryStartTest::suiteStartsTheBuiltDiaryProgram()
{
    QStringList started;
    // Records the start instead of running a process; the default starter is put back after the
    // call.
    platform::installProgramStarter([&](const QString& path, platform::StartWindowState) {
        started.append(path);
        return true;
    });
    // The suite runs from the build's image, and starts the diary from there.
    platform::setProgramImageFolder(shippedProgramFolder());
    shell::StartSiteDiary();
    platform::installProgramStarter({});
    // One start, of an existing executable with the expected name inside the expected folder.
    QCOMPARE(started.size(), 1);
    const QFileInfo program(started.first());
    QCOMPARE(program.fileName(), QStringLiteral("zefira"));
    QCOMPARE(program.dir().dirName(), QStringLiteral("Diário de obra"));
    QVERIFY(program.isFile() && program.isExecutable());
}

} // namespace tst_diary_start

// Builds main for a widgets application running DiaryStartTest; the moc include is needed because
// the Q_OBJECT class is declared in this source file.
SERVENTA_TEST_WIDGETS_MAIN(tst_diary_start, DiaryStartTest)
#include "tst_diary_start.moc"
