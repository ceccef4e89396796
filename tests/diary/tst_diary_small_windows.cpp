/*
 * Tests the diary's smaller windows: About with its links and system-information button, the menu
 * access letters, the supplier address book, the read-me viewer, and closing each window with Esc
 * or Enter. Most tests start the program through a DiaryFixture and open a window by its menu
 * item, then find it by name in the program's window list. Others build the About window directly
 * with fixed link data and a list of program paths. Opening links and starting programs go through
 * platform hooks that a test replaces with lambdas recording the calls, and cleanup() resets both
 * hooks. The address-book tests first set the rows of the "agend" table with runSql and check what
 * was written with querySingle.
 */
#include "Contrast.h"
#include "DiaryFixture.h"
#include "ExclusiveLock.h"
#include "GridDriver.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "diary/DiaryAboutWindow.h"
#include "diary/DiaryMainWindow.h"
#include "diary/ReadMeWindow.h"
#include "diary/SupplierBookWindow.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "platform/process/ProgramStart.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace tst_diary_small_windows {

using platform::PromptAnswer;

namespace {

const QString bookFile = QStringLiteral("agenda.mdb");

// Only the web address varies between tests; the other link fields stay fixed.
shell::AboutLinks links(const QString& web = QStringLiteral("https://example.org/"))
{
    return {QStringLiteral("Construtora Exemplo"), QStringLiteral("Todos os direitos"), web,
            QStringLiteral("suporte@example.org"), QStringLiteral("Quintara Serventa")};
}

// Names from the "fornec" column in the control's current row order, so a sort shows up as a
// different string.
QString supplierOrder(platform::db::DataControl* control)
{
    QStringList names;
    const int supplier = control->fieldIndex(QStringLiteral("fornec"));
    for (int row = 0; row < control->recordCount(); ++row)
        names << control->valueAt(row, supplier).toString();
    return names.join(u',');
}

} // namespace

class DiarySmallWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void aboutFromTheMenu();
    void menuLettersOpenTheirWindows_data();
    void menuLettersOpenTheirWindows();
    void everyMenuItemHasALetterOfItsOwn();
    void aboutLinks_data();
    void aboutLinks();
    void aboutVersionReadsAsBodyText();
    void systemInformation_data();
    void systemInformation();
    void addressBookOrders();
    void addressBookCaptions_data();
    void addressBookCaptions();
    void addressBookDeletesTheCurrentOfIdenticalRows();
    void leavingKeepsAnAddressBookRecordItsFileCannotTakeYet();
    void readMeShowsTheFile_data();
    void readMeShowsTheFile();
    void readMeMissing();
    void shippedReadMeIsWrappedOnlyByItsBox();
    void escapeAndEnterClose_data();
    void escapeAndEnterClose();

  private:
    diary::SupplierBookWindow* showBook();
    std::unique_ptr<DiaryFixture> diary;
};

void DiarySmallWindowsTest::init()
{
    diary = std::make_unique<DiaryFixture>();
    QVERIFY(diary->isValid());
}

void DiarySmallWindowsTest::cleanup()
{
    // The fake hooks capture the test's local lists by reference, so they must be removed before
    // those lists go out of scope.
    platform::installDesktopOpener({});
    platform::installProgramStarter({});
    const int unanswered = diary->prompt().pending();
    diary.reset();
    QCOMPARE(unanswered, 0);
}

void DiarySmallWindowsTest::aboutFromTheMenu()
{
    diary->start();
    diary->menuItem(QStringLiteral("mnuHelpAbout"))->trigger();
    auto* about =
        diary->program().windows().loaded<diary::DiaryAboutWindow>(QStringLiteral("frmAbout"));
    QVERIFY(about && about->isVisible());
    QCOMPARE(about->windowTitle(), QStringLiteral("Sobre  Talvoran Zefira"));
    QVERIFY(about->isModal());
    QCOMPARE(about->findChild<QLabel*>("Label10")->text(), QStringLiteral("Talvoran Zefira"));
    // The version label is also the text checked for contrast in aboutVersionReadsAsBodyText.
    QCOMPARE(about->findChild<QLabel*>("Label111")->text(), QStringLiteral("Versão 0.001"));
    QCOMPARE(about->findChild<QPushButton*>("cmdSysInfo")->text(), QStringLiteral("&Sistema..."));
    QTest::mouseClick(about->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    // OK unloads the window, not just hides it, since loaded() no longer finds it.
    QVERIFY(!diary->program().windows().loaded(QStringLiteral("frmAbout")));
}

void DiarySmallWindowsTest::menuLettersOpenTheirWindows_data()
{
    // The keys are passed as int because QTest data columns need a registered type; they are cast
    // back to Qt::Key below.
    QTest::addColumn<int>("menuLetter");
    QTest::addColumn<int>("itemLetter");
    QTest::addColumn<QString>("kind");
    QTest::newRow("Ferramentas > Agenda Endereços") << int(Qt::Key_F) << int(Qt::Key_A) << "agen";
    QTest::newRow("Ajuda > Leiame") << int(Qt::Key_U) << int(Qt::Key_L) << "frmReadMe";
    QTest::newRow("Ajuda > Sobre") << int(Qt::Key_U) << int(Qt::Key_S) << "frmAbout";
}

// Alt with the menu's letter, then the item's letter in the menu it opens.
void DiarySmallWindowsTest::menuLettersOpenTheirWindows()
{
    QFETCH(int, menuLetter);
    QFETCH(int, itemLetter);
    QFETCH(QString, kind);
    diary->start();
    diary::DiaryMainWindow* main = diary->program().mainWindow();
    QVERIFY(main);
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    QWidget* focused = QApplication::focusWidget();
    // Alt with a key goes to the widget holding the focus, falling back to the window when nothing
    // holds it.
    QTest::keyClick(focused ? focused : main, Qt::Key(menuLetter), Qt::AltModifier);
    // The menu opens as a popup asynchronously, so the test waits for it before pressing the
    // item's letter.
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key(itemLetter));
    QWidget* shown = diary->program().windows().loaded(kind);
    QVERIFY(shown && shown->isVisible());
}

// Each item of the main window's menus runs by a letter that no other item of its menu has.
void DiarySmallWindowsTest::everyMenuItemHasALetterOfItsOwn()
{
    diary->start();
    diary::DiaryMainWindow* main = diary->program().mainWindow();
    QVERIFY(main);
    QStringList faults;
    for (const QAction* title : main->menuBar()->actions()) {
        QMap<QString, QString> byLetter;
        for (const QAction* item : title->menu()->actions()) {
            if (item->isSeparator())
                continue;
            // mnemonic() gives the key after "&", or an empty sequence when the caption has none.
            const QString letter = QKeySequence::mnemonic(item->text()).toString();
            // A missing letter and a letter already taken in this menu are both faults. Letters
            // are compared only within one menu, so two menus may share a letter.
            if (letter.isEmpty() || byLetter.contains(letter))
                faults << title->text() + QStringLiteral(" > ") + item->text();
            byLetter.insert(letter, item->text());
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void DiarySmallWindowsTest::aboutVersionReadsAsBodyText()
{
    // Built directly with no program paths and never shown, since only the colours behind the
    // labels are measured.
    diary::DiaryAboutWindow about(links(), {});
    const QImage background = backgroundBehindLabels(about);
    const double least = leastContrastBehind(*about.findChild<QLabel*>("Label111"), background);
    // 4.5 is the WCAG AA minimum contrast ratio for normal body text.
    QVERIFY2(least >= 4.5, qPrintable(QString::number(least)));
}

void DiarySmallWindowsTest::aboutLinks_data()
{
    QTest::addColumn<QString>("web");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("opened"); // empty: nothing opened
    QTest::newRow("web site") << "https://example.org/"
                              << "Label1"
                              << "https://example.org/";
    QTest::newRow("support mail")
        << "https://example.org/"
        << "Label2"
        << "mailto:suporte@example.org?subject=Suporte%20Talvoran%20Zefira";
    // A web address that does not use a web scheme opens nothing when its label is clicked.
    QTest::newRow("not a web address") << "file:///etc/passwd"
                                       << "Label1" << QString();
}

void DiarySmallWindowsTest::aboutLinks()
{
    QFETCH(QString, web);
    QFETCH(QString, label);
    QFETCH(QString, opened);
    QStringList addresses;
    // The fake opener records each address and reports success.
    platform::installDesktopOpener([&](const QString& address) {
        addresses << address;
        return true;
    });
    diary::DiaryAboutWindow about(links(web), {});
    about.show();
    auto* link = about.findChild<QLabel*>(label);
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(link->font().underline());
    // A click near the label's top-left corner lands on its text.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(addresses, opened.isEmpty() ? QStringList() : QStringList{opened});
}

void DiarySmallWindowsTest::systemInformation_data()
{
    // Listed in the order the About window tries them; "missing" is never created, and names
    // without "+" become files that cannot be run.
    QTest::addColumn<QStringList>("programs"); // names in a folder; "+" marks an executable
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("started");
    // The first path that exists and is executable is started; the missing file and any
    // non-executable file are passed over.
    QTest::newRow("first found") << QStringList{"missing", "+info", "+other"} << true << "info";
    QTest::newRow("not executable skipped") << QStringList{"plain", "+other"} << true << "other";
    QTest::newRow("none") << QStringList{"missing"} << true << QString();
    QTest::newRow("start fails") << QStringList{"+info"} << false << QString();
}

void DiarySmallWindowsTest::systemInformation()
{
    QFETCH(QStringList, programs);
    QFETCH(bool, starts);
    QFETCH(QString, started);
    QTemporaryDir folder;
    QStringList paths;
    for (QString name : programs) {
        const bool executable = name.startsWith(u'+');
        name.remove(u'+');
        paths << folder.filePath(name);
        if (name == QLatin1String("missing"))
            continue;
        QFile file(paths.last());
        // Opening for writing creates an empty file at the path.
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    QStringList startedPaths;
    platform::installProgramStarter([&](const QString& path, platform::StartWindowState state) {
        startedPaths << path;
        // The start counts as a success only when the row allows it and the window is asked to
        // open in its normal state.
        return starts && state == platform::StartWindowState::Normal;
    });
    diary::DiaryAboutWindow about(links(), paths);
    // The "not available" message shows only when nothing could be started, so only then is an
    // answer queued.
    if (started.isEmpty())
        diary->prompt().answer(PromptAnswer::Ok);
    QTest::mouseClick(about.findChild<QPushButton*>("cmdSysInfo"), Qt::LeftButton);
    if (started.isEmpty()) {
        QCOMPARE(diary->prompt().last().text,
                 QStringLiteral("As informações do Sistema não se encontram disponíveis agora."));
        // That message shows no icon and carries the program title.
        QCOMPARE(diary->prompt().last().icon, platform::PromptIcon::None);
        QCOMPARE(diary->prompt().last().title, platform::programTitle());
    } else {
        QCOMPARE(startedPaths, QStringList{folder.filePath(started)});
    }
}

// Esc runs each window's close command; Enter presses its default button where it has one.
void DiarySmallWindowsTest::escapeAndEnterClose_data()
{
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");
    const int escape = Qt::Key_Escape;
    const int enter = Qt::Key_Return;
    QTest::newRow("About, Esc") << "mnuHelpAbout"
                                << "frmAbout" << escape;
    QTest::newRow("About, Enter") << "mnuHelpAbout"
                                  << "frmAbout" << enter;
    // Only the About window has a default button, so Enter is tried only there.
    QTest::newRow("read-me, Esc") << "mnuleiame"
                                  << "frmReadMe" << escape;
    QTest::newRow("address book, Esc") << "agend"
                                       << "agen" << escape;
    QTest::newRow("password change, Esc") << "mnuChangePassword"
                                          << "frmPasswordChange" << escape;
}

void DiarySmallWindowsTest::escapeAndEnterClose()
{
    QFETCH(QString, menuItem);
    QFETCH(QString, kind);
    QFETCH(int, key);
    diary->start();
    diary->menuItem(menuItem)->trigger();
    QWidget* window = diary->program().windows().loaded(kind);
    QVERIFY(window && window->isVisible());
    // The key goes where the window would receive it, falling back to the window itself when
    // nothing in it has the focus.
    QWidget* focused = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(focused, Qt::Key(key));
    // Both keys must unload the window, not just hide it.
    QVERIFY(!diary->program().windows().loaded(kind));
}

diary::SupplierBookWindow* DiarySmallWindowsTest::showBook()
{
    diary->start();
    // The menu item "agend" opens the window loaded as "agen".
    diary->menuItem(QStringLiteral("agend"))->trigger();
    return diary->program().windows().loaded<diary::SupplierBookWindow>(QStringLiteral("agen"));
}

void DiarySmallWindowsTest::addressBookOrders()
{
    QVERIFY(
        runSql(diary->path(bookFile),
               {"DELETE FROM agend", "INSERT INTO agend (fornec, insumo) VALUES ('Zeta', 'Areia'), "
                                     "('Álvaro', 'Cimento'), ('beta', 'Areia')"}));
    diary::SupplierBookWindow* book = showBook();
    QVERIFY(book);
    QCOMPARE(book->windowTitle(), QStringLiteral(" Agenda de Fornecedores"));
    auto* control = book->findChild<platform::db::DataNavigator*>("Data1")->control();
    auto* order = book->findChild<QPushButton*>("SSCommand4");
    QCOMPARE(order->text(), QStringLiteral("&Ordenar"));
    // On opening, the book lists suppliers from A to Z without regard to case or accent: Álvaro,
    // then beta, then Zeta.
    QCOMPARE(supplierOrder(control), QStringLiteral("Álvaro,beta,Zeta"));
    QTest::mouseClick(order, Qt::LeftButton);
    // The first click switches to the other order, where the accented name comes last, and renames
    // the button; a second click restores both the order and the caption.
    QCOMPARE(order->text(), QStringLiteral("&Reordenar"));
    QCOMPARE(supplierOrder(control), QStringLiteral("beta,Zeta,Álvaro"));
    QTest::mouseClick(order, Qt::LeftButton);
    QCOMPARE(order->text(), QStringLiteral("&Ordenar"));
    QCOMPARE(supplierOrder(control), QStringLiteral("Álvaro,beta,Zeta"));
}

// The program ends with its main window, never with a window whose record its file cannot take:
// while another program holds the address book, "Sair" leaves the program running with the book
// in front and what was typed in its cell; once the file is free, "Sair" writes it and ends.
void DiarySmallWindowsTest::leavingKeepsAnAddressBookRecordItsFileCannotTakeYet()
{
    const QString path = diary->path(bookFile);
    QVERIFY(runSql(path, {"DELETE FROM agend", "INSERT INTO agend (fornec) VALUES ('Alfa')"}));
    diary::SupplierBookWindow* book = showBook();
    QVERIFY(book);
    auto* grid = book->findChild<platform::grid::DataGrid*>("DBGrid1");
    QApplication::setActiveWindow(book);
    QVERIFY(QTest::qWaitForWindowActive(book));
    GridDriver::typeIntoCell(*grid, 0, 0, 0, QStringLiteral("Beta"));
    // Every message the exit raises while the file is held is answered OK, however many there are.
    diary->prompt().improvise(ScriptedPrompt::okToEveryMessage);
    diary::DiaryMainWindow* main = diary->program().mainWindow();

    // The lock stands in for another program holding the file; releasing it later lets the second
    // exit write the file.
    auto heldElsewhere = std::make_unique<ExclusiveLock>(path);
    QVERIFY(heldElsewhere->isHeld());
    // The main window without a page holds no control that takes the focus (its toolbar's
    // buttons take none): the window system activates it, as a click on it does.
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    diary->menuItem(QStringLiteral("mnuFileExit"))->trigger();
    // ends() counts how often the program has ended, so zero means the first exit was refused.
    QCOMPARE(diary->ends(), 0);
    QVERIFY(main->isVisible());
    QVERIFY(book->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(book));
    // The focus goes back into the grid of the book brought to the front.
    QVERIFY(grid->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(grid->cellText(0), QStringLiteral("Beta"));
    heldElsewhere.reset();
    // With the lock released, the file still holds the old record, so nothing was written while it
    // was held.
    QCOMPARE(querySingle(path, "SELECT group_concat(fornec) FROM agend"), QVariant("Alfa"));

    // The main window without a page holds no control that takes the focus (its toolbar's
    // buttons take none): the window system activates it, as a click on it does.
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    diary->menuItem(QStringLiteral("mnuFileExit"))->trigger();
    // This time the program ends once and the typed value reaches the file.
    QCOMPARE(diary->ends(), 1);
    QCOMPARE(querySingle(path, "SELECT group_concat(fornec) FROM agend"), QVariant("Beta"));
}

void DiarySmallWindowsTest::addressBookCaptions_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("caption");
    // An empty table shows its own caption instead of a record count.
    QTest::newRow("empty") << 0 << 0 << " O arquivo esta vazio ";
    // The caption counts from 1: row index 2 of 5 reads "3 / 5".
    QTest::newRow("third of five") << 5 << 2 << " Registro : 3 / 5";
}

void DiarySmallWindowsTest::addressBookCaptions()
{
    QFETCH(int, rows);
    QFETCH(int, current);
    QFETCH(QString, caption);
    QStringList statements{"DELETE FROM agend"};
    for (int i = 0; i < rows; ++i)
        statements << QStringLiteral("INSERT INTO agend (fornec) VALUES ('F%1')").arg(i);
    QVERIFY(runSql(diary->path(bookFile), statements));
    diary::SupplierBookWindow* book = showBook();
    auto* data = book->findChild<platform::db::DataNavigator*>("Data1");
    // moveTo is skipped on an empty table, where there is no row to move to.
    if (rows)
        data->control()->moveTo(current);
    QCOMPARE(data->caption(), caption);
}

void DiarySmallWindowsTest::addressBookDeletesTheCurrentOfIdenticalRows()
{
    // Three rows with the same supplier differ only in "obser", which tells which row was removed.
    QVERIFY(runSql(diary->path(bookFile),
                   {"DELETE FROM agend",
                    "INSERT INTO agend (fornec, obser) VALUES ('Igual', 'a'), ('Igual', 'b'), "
                    "('Igual', 'c')"}));
    diary::SupplierBookWindow* book = showBook();
    auto* control = book->findChild<platform::db::DataNavigator*>("Data1")->control();
    // Row 1 is the middle record; its "obser" value is read before deleting.
    control->moveTo(1);
    const QString removed = control->value(QStringLiteral("obser")).toString();
    auto* grid = book->findChild<QWidget*>("DBGrid1");
    grid->setFocus();
    // Ctrl+Delete in the grid deletes the current record.
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    // Exactly one row goes, and it is the current one, not the first row with the same supplier.
    QCOMPARE(querySingle(diary->path(bookFile), "SELECT count(*) FROM agend").toInt(), 2);
    QCOMPARE(
        querySingle(diary->path(bookFile),
                    QStringLiteral("SELECT count(*) FROM agend WHERE obser = '%1'").arg(removed))
            .toInt(),
        0);
}

void DiarySmallWindowsTest::readMeShowsTheFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    // Leading blank lines are dropped, Windows line ends become "\n", and the final line end is
    // removed.
    QTest::newRow("leading empty lines left out")
        << QByteArray("\r\n\r\nZefira\r\n\r\nNotas\r\n") << "Zefira\n\nNotas";
    QTest::newRow("utf-8") << QByteArray("Diário de obra\n") << "Diário de obra";
    // A byte that is not valid UTF-8 is still shown as the same letter, so text in either encoding
    // reads alike.
    QTest::newRow("latin-1") << QByteArray("Di\xe1rio\n") << "Diário";
}

void DiarySmallWindowsTest::readMeShowsTheFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    // The test writes over the read-me that the fixture's folder holds, and the menu item then
    // shows that file.
    QFile file(diary->path(QStringLiteral("leiamezefira.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    diary->start();
    diary->menuItem(QStringLiteral("mnuleiame"))->trigger();
    auto* readMe =
        diary->program().windows().loaded<diary::ReadMeWindow>(QStringLiteral("frmReadMe"));
    QVERIFY(readMe && readMe->isVisible());
    QCOMPARE(readMe->windowTitle(), QStringLiteral("Leiame do Talvoran Zefira"));
    QCOMPARE(readMe->findChild<QPlainTextEdit*>("Text2")->toPlainText(), shown);
}

void DiarySmallWindowsTest::readMeMissing()
{
    // QVERIFY makes sure the file existed and is now gone, so the window meets a missing file.
    QVERIFY(QFile::remove(diary->path(QStringLiteral("leiamezefira.txt"))));
    diary->start();
    diary->prompt().answer(PromptAnswer::Ok);
    diary->menuItem(QStringLiteral("mnuleiame"))->trigger();
    // The message names the file by its full path.
    QCOMPARE(diary->prompt().last().text,
             QStringLiteral("O arquivo %1 não pôde ser lido.")
                 .arg(diary->path(QStringLiteral("leiamezefira.txt"))));
    // A missing file leaves the program running with its main window shown.
    QVERIFY(diary->program().mainWindow()->isVisible());
}

void DiarySmallWindowsTest::shippedReadMeIsWrappedOnlyByItsBox()
{
    diary->start();
    diary->menuItem(QStringLiteral("mnuleiame"))->trigger();
    auto* readMe =
        diary->program().windows().loaded<diary::ReadMeWindow>(QStringLiteral("frmReadMe"));
    QVERIFY(readMe);
    auto* box = readMe->findChild<QPlainTextEdit*>("Text2");
    QCOMPARE(box->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(!box->horizontalScrollBar()->isVisible());
    // A line of the file ends a paragraph, a heading or a list item, never a sentence half-way:
    // the box alone wraps the text.
    const QStringList lines = box->toPlainText().split(u'\n');
    // More than five lines, so an empty or very short file cannot pass the loop below without
    // checking anything.
    QVERIFY(lines.size() > 5);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString& line = lines[i];
        const QString& next = lines[i + 1];
        // A blank line between two lines ends a paragraph, so that pair is not checked.
        if (line.isEmpty() || next.isEmpty())
            continue;
        const bool ends = line.endsWith(u'.') || line.endsWith(u':') || line.endsWith(u';');
        // Two lines in a row must be a line ending in ".", ":" or ";" followed by a list item
        // starting with "- ".
        QVERIFY2(ends && next.startsWith(QStringLiteral("- ")), qPrintable(line));
    }
}

} // namespace tst_diary_small_windows

SERVENTA_TEST_WIDGETS_MAIN(tst_diary_small_windows, DiarySmallWindowsTest)
#include "tst_diary_small_windows.moc"
