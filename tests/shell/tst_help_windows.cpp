/*
 * Tests the two help windows, modules' help and main help, which are shown through the
 * WindowRegistry. The tests cover paging through the Ajuda table with the Data1 navigator, the
 * look and fixed layout of each window, how OpenHelpWindow sizes and places a window over its
 * caller, the keep-on-top check box, unloading on close and the message for each unusable help
 * file. init gives every test a fresh SuiteFixture with its program folder, scripted prompt and
 * registry. cleanup closes all windows and checks that every queued prompt answer was used.
 * Expected topics are read straight from the database files rather than written into the tests.
 */
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "platform/richtext/Rtf.h"
#include "platform/window/Twips.h"
#include "platform/window/WindowRegistry.h"
#include "shell/HelpWindow.h"
#include "shell/WindowKinds.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <memory>

namespace tst_help_windows {

using platform::PromptAnswer;
using platform::twips;

namespace {

// Paths of the two help databases, relative to the fixture's program folder.
const QString modulesHelp = QStringLiteral("sistema/vadrel.kvt");
const QString mainHelp = QStringLiteral("Bancos_Dados/001.mdb");

// SHA-256 of the file's bytes, or an empty array when the file cannot be opened. Comparing the
// digests taken before and after shows the file was left unchanged; for a removed file both
// digests are empty.
QByteArray digestOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}

// Reads one field of the row-th topic, counted from 0 in rowid order, which is the stored order
// the window pages through. The field name and row number are pasted into the SQL text.
QString topicField(const QString& path, const QString& field, int row)
{
    return querySingle(path, QStringLiteral("SELECT %1 FROM Ajuda ORDER BY rowid LIMIT 1 OFFSET %2")
                                 .arg(field)
                                 .arg(row))
        .toString();
}

// The packed value holds red in the lowest byte, green in the next and blue in the third, so
// 0x0000FF gives red 255, green 0, blue 0.
QColor rgb(quint32 bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

} // namespace

class HelpWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void pagesThroughTheTopics_data();
    void pagesThroughTheTopics();
    void modulesHelpTakesTheTheme();
    void mainHelpIsPlainAndFixed();
    void openHelpWindowGrowsOverTheCaller_data();
    void openHelpWindowGrowsOverTheCaller();
    void openingAgainMovesAndReplays();
    void growingRunsNoOtherEvent();
    void keepOnTopKeepsThePlace();
    void closeButtonUnloads_data();
    void closeButtonUnloads();
    void unusableFileIsReported_data();
    void unusableFileIsReported();

  private:
    // Shows the kind through the registry and returns the widget it loaded, or null if nothing was
    // loaded.
    QWidget* helpWindow(const QString& kind);
    QAbstractButton* navigatorButton(QWidget* window, const QString& name);
    QString position(QWidget* window);

    std::unique_ptr<SuiteFixture> fixture;
    ProgramFolderFixture* folder = nullptr;
    ScriptedPrompt* prompt = nullptr;
    platform::WindowRegistry* windows = nullptr;
};

void HelpWindowsTest::init()
{
    fixture = std::make_unique<SuiteFixture>();
    QVERIFY(fixture->isValid());
    folder = &fixture->folder();
    prompt = &fixture->prompt();
    windows = &fixture->windows();
    // The prompt title that unusableFileIsReported expects comes from this program title.
    platform::setProgramTitle(QStringLiteral(" Quintara: Serventa"));
}

void HelpWindowsTest::cleanup()
{
    // Windows are closed before the pending check, so answers used while closing still count. A
    // pending count of 0 means no queued answer was left unused.
    windows->closeAll();
    QCOMPARE(prompt->pending(), 0);
    fixture.reset();
}

QWidget* HelpWindowsTest::helpWindow(const QString& kind)
{
    windows->show(kind);
    return windows->loaded(kind);
}

QAbstractButton* HelpWindowsTest::navigatorButton(QWidget* window, const QString& name)
{
    // The navigator is the child named Data1; the function returns null when either the bar or the
    // button is missing.
    QWidget* bar = window->findChild<QWidget*>(QStringLiteral("Data1"));
    return bar ? bar->findChild<QAbstractButton*>(name) : nullptr;
}

QString HelpWindowsTest::position(QWidget* window)
{
    // Unlike navigatorButton, this chains without null checks, so it needs Data1 and its "caption"
    // label to exist.
    return window->findChild<QWidget*>(QStringLiteral("Data1"))
        ->findChild<QLabel*>(QStringLiteral("caption"))
        ->text();
}

void HelpWindowsTest::pagesThroughTheTopics_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("showsPosition");
    // showsPosition marks the modules' help: it renders the memo as RTF and shows "n / total".
    // Main help shows the memo text as stored and leaves the caption empty.
    QTest::newRow("modules' help")
        << shell::kinds::ModulesHelp << modulesHelp << " Ajuda do Talvoran Vadrel" << true;
    QTest::newRow("main help") << shell::kinds::MainHelp << mainHelp << " Ajuda do Tessaro"
                               << false;
}

// Twelve topics in stored order: the buttons page through them and stop at both ends, and the
// file is only read.
void HelpWindowsTest::pagesThroughTheTopics()
{
    QFETCH(QString, kind);
    QFETCH(QString, file);
    QFETCH(QString, caption);
    QFETCH(bool, showsPosition);
    const QString path = folder->path(file);
    // Cutting the table to 12 topics makes the positions read "x / 12".
    QVERIFY(runSql(path, {QStringLiteral("DELETE FROM Ajuda WHERE rowid > 12")}));
    // The digest is taken after the trimming, so the later comparison only covers what the window
    // itself did.
    const QByteArray before = digestOf(path);

    QWidget* help = helpWindow(kind);
    QVERIFY(help);
    QCOMPARE(help->objectName(), kind);
    QCOMPARE(help->windowTitle(), caption);
    auto* title = help->findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* text = help->findChild<QTextEdit*>(QStringLiteral("RichTextBox1"));
    QVERIFY(title && text);
    QVERIFY(title->isReadOnly() && text->isReadOnly());

    const auto expectTopic = [&](int row, const QString& shownPosition) {
        QCOMPARE(title->text(), topicField(path, QStringLiteral("tit"), row));
        const QString memo = topicField(path, QStringLiteral("memo"), row);
        QCOMPARE(text->toPlainText(), showsPosition ? platform::rtf::plainTextOfRtf(memo) : memo);
        QCOMPARE(position(help), showsPosition ? shownPosition : QString());
    };
    expectTopic(0, QStringLiteral("1 / 12"));
    // Previous on the first topic stays there, and Next on the last stays there too.
    QTest::mouseClick(navigatorButton(help, QStringLiteral("Previous")), Qt::LeftButton);
    expectTopic(0, QStringLiteral("1 / 12"));
    QTest::mouseClick(navigatorButton(help, QStringLiteral("Next")), Qt::LeftButton);
    QTest::mouseClick(navigatorButton(help, QStringLiteral("Next")), Qt::LeftButton);
    expectTopic(2, QStringLiteral("3 / 12"));
    // Last jumps to row 11, the twelfth topic, in one step.
    QTest::mouseClick(navigatorButton(help, QStringLiteral("Last")), Qt::LeftButton);
    expectTopic(11, QStringLiteral("12 / 12"));
    QTest::mouseClick(navigatorButton(help, QStringLiteral("Next")), Qt::LeftButton);
    expectTopic(11, QStringLiteral("12 / 12"));
    QTest::mouseClick(navigatorButton(help, QStringLiteral("First")), Qt::LeftButton);
    expectTopic(0, QStringLiteral("1 / 12"));

    QVERIFY(windows->close(kind));
    // Posted deletions are run so the window is destroyed before the file is hashed again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(digestOf(path), before);
    QVERIFY(prompt->asked().isEmpty());
}

void HelpWindowsTest::modulesHelpTakesTheTheme()
{
    QWidget* help = helpWindow(shell::kinds::ModulesHelp);
    QVERIFY(help);
    // The three theme colours, given in the packed form rgb() takes. The window and Frame1 use one
    // colour, both text boxes another and the navigator a third.
    const QColor pc8 = rgb(0xF5F5F5), pc9 = rgb(0xEAFFEA), pc10 = rgb(0xDEFFDE);
    QCOMPARE(shell::backColour(*help), pc9);
    QCOMPARE(shell::backColour(*help->findChild<QWidget*>(QStringLiteral("Frame1"))), pc9);
    QCOMPARE(shell::backColour(*help->findChild<QWidget*>(QStringLiteral("Text1"))), pc8);
    QCOMPARE(shell::backColour(*help->findChild<QWidget*>(QStringLiteral("RichTextBox1"))), pc8);
    QCOMPARE(shell::backColour(*help->findChild<QWidget*>(QStringLiteral("Data1"))), pc10);
    auto* close = help->findChild<QAbstractButton*>(QStringLiteral("Command3"));
    QVERIFY(close);
    QCOMPARE(close->text(), QStringLiteral("&Fechar"));
    QCOMPARE(close->toolTip(), QStringLiteral("Fecha o formulário"));
}

void HelpWindowsTest::mainHelpIsPlainAndFixed()
{
    QWidget* help = helpWindow(shell::kinds::MainHelp);
    QVERIFY(help);
    QCOMPARE(shell::backColour(*help), QColor(Qt::white));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(help->minimumSize(), help->maximumSize());
    // twips() converts twips to pixels; the widget size checked here is 4350 by 5925 twips.
    QCOMPARE(help->size(), QSize(twips(4350), twips(5925)));
    auto* text = help->findChild<QTextEdit*>(QStringLiteral("RichTextBox1"));
    QVERIFY(!text->acceptRichText());
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    auto* close = help->findChild<QAbstractButton*>(QStringLiteral("SSCommand1"));
    QVERIFY(close);
    QCOMPARE(close->toolTip(), QStringLiteral("Fecha a Ajuda"));
    auto* onTop = help->findChild<QAbstractButton*>(QStringLiteral("OnTopCheck"));
    QCOMPARE(onTop->text(), QStringLiteral("S&empre visível"));
    QVERIFY(!onTop->isChecked());
}

void HelpWindowsTest::openHelpWindowGrowsOverTheCaller_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("modules' help") << shell::kinds::ModulesHelp;
    // The diary grows its copy of the main help window the same way.
    QTest::newRow("main help") << shell::kinds::MainHelp;
}

void HelpWindowsTest::openHelpWindowGrowsOverTheCaller()
{
    QFETCH(QString, kind);
    QWidget caller;
    caller.setGeometry(130, 90, 500, 400);
    caller.show();

    shell::OpenHelpWindow(*windows, caller, kind);

    QWidget* help = windows->loaded(kind);
    QVERIFY(help);
    QVERIFY(help->isVisible());
    // Both kinds open with a frame of 4450 by 6315 twips, with the window's top-left corner placed
    // at the caller's position.
    QCOMPARE(help->frameGeometry().size(), QSize(twips(4450), twips(6315)));
    QCOMPARE(help->pos(), caller.pos());
    // Main help has a fixed size, so there is no text-box layout left to check.
    if (kind == shell::kinds::MainHelp) {
        QCOMPARE(help->minimumSize(), help->maximumSize());
        return;
    }
    // The text box follows the window: 440 twips narrower, and shorter by the strip, the title,
    // the button and 1150 twips.
    const auto heightOf = [&](const char* name) {
        return platform::toTwips(help->findChild<QWidget*>(QLatin1String(name))->height());
    };
    const QWidget* text = help->findChild<QWidget*>(QStringLiteral("RichTextBox1"));
    // For example, a frame 4450 twips wide gives a text box 4010 twips wide.
    QCOMPARE(text->width(), twips(platform::toTwips(help->frameGeometry().width()) - 440));
    QCOMPARE(text->height(),
             twips(platform::toTwips(help->frameGeometry().height()) - heightOf("Frame1") -
                   heightOf("Command3") - heightOf("Text1") - 1150));
}

void HelpWindowsTest::openingAgainMovesAndReplays()
{
    QWidget first;
    first.setGeometry(40, 30, 300, 200);
    first.show();
    QWidget second;
    second.setGeometry(260, 170, 300, 200);
    second.show();

    shell::OpenHelpWindow(*windows, first);
    QWidget* help = windows->loaded(shell::kinds::ModulesHelp);
    // Paging to the last topic and resizing set up state for the second open. That open must reuse
    // the same widget, reset the size, move the window to the second caller and stay on the last
    // of the file's 15 topics.
    QTest::mouseClick(navigatorButton(help, QStringLiteral("Last")), Qt::LeftButton);
    help->resize(600, 100);
    shell::OpenHelpWindow(*windows, second);

    QCOMPARE(windows->loaded(shell::kinds::ModulesHelp), help);
    QCOMPARE(help->frameGeometry().size(), QSize(twips(4450), twips(6315)));
    QCOMPARE(help->pos(), second.pos());
    QCOMPARE(position(help), QStringLiteral("15 / 15"));
}

// While the help window grows no other event runs: a close of the caller waiting to run (its
// "Sair" button's click still ending when the user picks help in a menu) runs afterwards, never
// under the menu whose click is still being handled.
void HelpWindowsTest::growingRunsNoOtherEvent()
{
    // The caller deletes itself on close, so the QPointer below turns null once the close has run.
    auto* caller = new QMainWindow;
    caller->setAttribute(Qt::WA_DeleteOnClose);
    QMenu* menu = caller->menuBar()->addMenu(QStringLiteral("?"));
    QAction* help = menu->addAction(QStringLiteral("Ajuda"));
    connect(help, &QAction::triggered, caller,
            [this, caller] { shell::OpenHelpWindow(*windows, *caller); });
    caller->setGeometry(130, 90, 500, 400);
    caller->show();
    QVERIFY(QTest::qWaitForWindowExposed(caller));
    const QPointer<QMainWindow> shown(caller);
    QTest::mouseClick(caller->menuBar(), Qt::LeftButton, {},
                      caller->menuBar()->actionGeometry(menu->menuAction()).center());
    QVERIFY(menu->isVisible());
    // The zero-time timer queues the caller's close. If opening help ran pending events while
    // growing, the caller would already be gone when the next check runs.
    QTimer::singleShot(0, caller, &QWidget::close);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(help).center());
    QVERIFY(shown);
    QCOMPARE(windows->loaded(shell::kinds::ModulesHelp)->frameGeometry().size(),
             QSize(twips(4450), twips(6315)));
    // QTRY_VERIFY spins the event loop until the queued close runs and deletes the caller.
    QTRY_VERIFY(!shown);
}

void HelpWindowsTest::keepOnTopKeepsThePlace()
{
    QWidget* help = helpWindow(shell::kinds::ModulesHelp);
    help->setGeometry(70, 80, 320, 400);
    const QRect place = help->geometry();
    auto* onTop = help->findChild<QAbstractButton*>(QStringLiteral("OnTopCheck"));
    QCOMPARE(onTop->text(), QStringLiteral("S&empre visível"));
    QCOMPARE(onTop->toolTip(),
             QStringLiteral("Opção para manter o formulário no primeiro plano da tela"));
    // Changing window flags hides a Qt widget, so the checks below confirm the window is visible
    // again and has kept its geometry after each toggle.
    QVERIFY(!help->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    QTest::mouseClick(onTop, Qt::LeftButton);
    QVERIFY(onTop->isChecked());
    QVERIFY(help->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(help->isVisible());
    QCOMPARE(help->geometry(), place);

    QTest::mouseClick(onTop, Qt::LeftButton);
    QVERIFY(!help->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(help->isVisible());
    QCOMPARE(help->geometry(), place);
}

void HelpWindowsTest::closeButtonUnloads_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("button");
    QTest::newRow("modules' help") << shell::kinds::ModulesHelp << "Command3";
    QTest::newRow("main help") << shell::kinds::MainHelp << "SSCommand1";
}

// Closing unloads: the next showing starts afresh on the first topic, not on top.
void HelpWindowsTest::closeButtonUnloads()
{
    QFETCH(QString, kind);
    QFETCH(QString, button);
    QWidget* help = helpWindow(kind);
    // Turning on keep-on-top and paging to the last topic set state that the next showing must not
    // keep.
    QTest::mouseClick(help->findChild<QAbstractButton*>(QStringLiteral("OnTopCheck")),
                      Qt::LeftButton);
    QTest::mouseClick(navigatorButton(help, QStringLiteral("Last")), Qt::LeftButton);
    QTest::mouseClick(help->findChild<QAbstractButton*>(button), Qt::LeftButton);
    // The registry forgets the window at once, but its deletion is only posted; running posted
    // deletions lets the next show build a new widget.
    QCOMPARE(windows->loaded(kind), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    help = helpWindow(kind);
    QVERIFY(!help->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(help->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(),
             topicField(folder->path(kind == shell::kinds::MainHelp ? mainHelp : modulesHelp),
                        QStringLiteral("tit"), 0));
}

void HelpWindowsTest::unusableFileIsReported_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("statements"); // empty: the file is removed
    QTest::addColumn<QString>("message");        // %1: the file
    QTest::newRow("missing") << shell::kinds::ModulesHelp << modulesHelp << QStringList()
                             << "O arquivo %1 não foi encontrado.";
    QTest::newRow("no table") << shell::kinds::MainHelp << mainHelp
                              << QStringList{"DROP TABLE Ajuda"}
                              << "O arquivo %1 não contém a tabela Ajuda.";
    QTest::newRow("no field") << shell::kinds::ModulesHelp << modulesHelp
                              << QStringList{"ALTER TABLE Ajuda RENAME COLUMN memo TO texto"}
                              << "A tabela Ajuda do arquivo %1 não contém o campo memo.";
    QTest::newRow("no topics") << shell::kinds::MainHelp << mainHelp
                               << QStringList{"DELETE FROM Ajuda"}
                               << "O arquivo %1 não contém tópicos de ajuda.";
}

void HelpWindowsTest::unusableFileIsReported()
{
    QFETCH(QString, kind);
    QFETCH(QString, file);
    QFETCH(QStringList, statements);
    QFETCH(QString, message);
    const QString path = folder->path(file);
    // An empty statement list means the file is removed; otherwise the statements break it in
    // place.
    if (statements.isEmpty())
        QVERIFY(QFile::remove(path));
    else
        QVERIFY(runSql(path, statements));
    // The digest is taken after the file was broken: the window must neither write it nor create
    // it again.
    const QByteArray before = digestOf(path);
    // One Ok is queued for the single exclamation prompt; cleanup fails if it goes unused.
    prompt->answer(PromptAnswer::Ok);

    QWidget* help = helpWindow(kind);

    QCOMPARE(prompt->asked().size(), 1);
    // The file is named in the message with native separators.
    QCOMPARE(prompt->last().text, message.arg(QDir::toNativeSeparators(path)));
    QCOMPARE(prompt->last().title, QStringLiteral(" Quintara: Serventa"));
    QCOMPARE(prompt->last().icon, platform::PromptIcon::Exclamation);
    // The window still loads when its file is unusable, but it shows an empty title and empty
    // text.
    QVERIFY(help);
    QVERIFY(help->findChild<QLineEdit*>(QStringLiteral("Text1"))->text().isEmpty());
    QVERIFY(help->findChild<QTextEdit*>(QStringLiteral("RichTextBox1"))->toPlainText().isEmpty());
    QVERIFY(windows->close(kind));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A removed file must still be missing after the window has closed.
    QCOMPARE(QFile::exists(path), !statements.isEmpty());
    QCOMPARE(digestOf(path), before);
}

} // namespace tst_help_windows

SERVENTA_TEST_WIDGETS_MAIN(tst_help_windows, HelpWindowsTest)
#include "tst_help_windows.moc"
