#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "apps/serventa/SuiteWindows.h"
#include "platform/process/ProgramFolder.h"
#include "shell/WindowKinds.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <memory>

namespace tst_window_keys {

using namespace shell::kinds;

namespace {

const QString measurementTemplate = QStringLiteral("sistema/medicao.kvt");
const QString companyQuery = QStringLiteral("SELECT Empresa FROM Dados");
const QString notesFile = QStringLiteral("Bancos_Dados/apontamentos.mdb");

// What a row of the Esc table prepares before the window is shown.
enum class Before {
    Nothing,
    SheetFileOpen,     // a quantity sheet on a measurement file of its own, the window on it
    NotesRefuseWrites, // the notes file refuses every change, and a pasted name waits
};

// What Alt with a letter reaches in a window: its buttons (a toolbar's included), its menu
// titles, its tabs, its frames and the boxes named by a caption, as far as they are shown.
QStringList commandCaptions(const QWidget& window)
{
    QStringList captions;
    // A toolbar's buttons show their commands' captions without the letter's mark.
    for (const auto* button : window.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&window) && !qobject_cast<QToolBar*>(button->parentWidget()))
            captions.append(button->text());
    for (const auto* toolbar : window.findChildren<QToolBar*>())
        if (toolbar->isVisibleTo(&window))
            for (const QAction* command : toolbar->actions())
                if (command->isVisible())
                    captions.append(command->text());
    for (const auto* menus : window.findChildren<QMenuBar*>())
        if (menus->isVisibleTo(&window))
            for (const QAction* menu : menus->actions())
                if (menu->isVisible())
                    captions.append(menu->text());
    for (const auto* tabs : window.findChildren<QTabBar*>())
        if (tabs->isVisibleTo(&window))
            for (int tab = 0; tab < tabs->count(); ++tab)
                if (tabs->isTabVisible(tab))
                    captions.append(tabs->tabText(tab));
    for (const auto* frame : window.findChildren<QGroupBox*>())
        if (frame->isVisibleTo(&window))
            captions.append(frame->title());
    for (const auto* label : window.findChildren<QLabel*>())
        if (label->buddy() && label->isVisibleTo(&window))
            captions.append(label->text());
    return captions;
}

// "Medição: Alt+E: &Editar, &Exibir" for each letter that two captions share.
QStringList sharedLetters(const QString& kind, const QStringList& captions)
{
    QMap<QString, QStringList> byLetter;
    for (const QString& caption : captions) {
        const QKeySequence letter = QKeySequence::mnemonic(caption);
        if (!letter.isEmpty())
            byLetter[letter.toString()].append(caption);
    }
    QStringList shared;
    for (auto letter = byLetter.cbegin(); letter != byLetter.cend(); ++letter)
        if (letter.value().size() > 1)
            shared.append(kind + QStringLiteral(": ") + letter.key() + QStringLiteral(": ") +
                          letter.value().join(QStringLiteral(", ")));
    return shared;
}

} // namespace

class WindowKeysTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void escapeRunsTheCloseCommand_data();
    void escapeRunsTheCloseCommand();
    void enterPressesTheDefaultButton();
    void panelsTakeTabAndRunOnSpaceAndEnter_data();
    void panelsTakeTabAndRunOnSpaceAndEnter();
    void sheetToolbarLettersRunTheirButtons();
    void tipsBoxTakesNeitherFocusNorText();
    void panelsArePushButtonsToAssistiveTechnology();
    void noTwoCommandsOfAWindowShareALetter();
    void altEOpensTheEditMenu();
    void tabLeavesTheChartDataForItsButtons();

  private:
    QWidget* shown(const QString& kind);
    QString storedCompany() const;
    void prepare(Before before);

    std::unique_ptr<SuiteFixture> fixture;
    QString companyFile; // the file whose header the row's window writes
};

void WindowKeysTest::init()
{
    fixture = std::make_unique<SuiteFixture>(serventa::registerSuiteWindows);
    QVERIFY(fixture->isValid());
    companyFile = fixture->folder().path(measurementTemplate);
}

void WindowKeysTest::cleanup()
{
    fixture->windows().closeAll();
    QCOMPARE(fixture->prompt().pending(), 0);
    fixture.reset();
}

QWidget* WindowKeysTest::shown(const QString& kind)
{
    fixture->windows().show(kind);
    QWidget* window = fixture->windows().loaded(kind);
    if (!window)
        return nullptr;
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    return window;
}

QString WindowKeysTest::storedCompany() const
{
    return querySingle(companyFile, companyQuery).toString();
}

void WindowKeysTest::prepare(Before before)
{
    if (before == Before::SheetFileOpen) {
        companyFile = fixture->folder().path(QStringLiteral("Medições/Obra Esc.mdb"));
        QVERIFY(QFile::copy(fixture->folder().path(measurementTemplate), companyFile));
        QVERIFY(QFile::setPermissions(companyFile, QFile::ReadOwner | QFile::WriteOwner));
        QWidget* sheet = shown(QuantitySheet);
        QVERIFY(sheet);
        fixture->prompt().answerFile(companyFile);
        sheet->findChild<QAction*>(QStringLiteral("mnuabr"))->trigger();
        QVERIFY(sheet->windowTitle().contains(QStringLiteral("Obra Esc.mdb")));
        sheet->findChild<QAction*>(QStringLiteral("mnucabecalhos"))->trigger();
        fixture->prompt().clear();
    } else if (before == Before::NotesRefuseWrites) {
        QWidget* notes = shown(Notes);
        QVERIFY(notes);
        QVERIFY(runSql(fixture->folder().path(notesFile),
                       {QStringLiteral("CREATE TRIGGER refused BEFORE UPDATE ON Table2 BEGIN "
                                       "SELECT RAISE(ABORT, 'nota recusada'); END")}));
        // Pasted with the mouse: no key marks the note edited, the close writes it.
        notes->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("Colada"));
        fixture->prompt().answer(platform::PromptAnswer::Ok);
    }
}

// A window's close or cancel command, run by Esc from the focused control; what a box held
// is written, or refused, as that command does it.
void WindowKeysTest::escapeRunsTheCloseCommand_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Before>("before");
    QTest::addColumn<QString>("focusedBox"); // typed into first; empty: the window itself
    QTest::addColumn<QString>("storedCompany");
    // The start of the one box shown, %1 the file's path; empty: none.
    QTest::addColumn<QString>("message");

    const QString none;
    QTest::newRow("About") << About << Before::Nothing << none << none << none;
    QTest::newRow("main help") << MainHelp << Before::Nothing << none << none << none;
    QTest::newRow("modules help") << ModulesHelp << Before::Nothing << none << none << none;
    QTest::newRow("notes") << Notes << Before::Nothing << none << none << none;
    QTest::newRow("register") << Register << Before::Nothing << none << none << none;
    QTest::newRow("exchange") << Exchange << Before::Nothing << none << none << none;
    QTest::newRow("column chooser")
        << QStringLiteral("exib") << Before::Nothing << none << none << none;
    QTest::newRow("chart") << ChartGenerator << Before::Nothing << none << none << none;
    QTest::newRow("workbook import")
        << QStringLiteral("Excel10") << Before::Nothing << none << none << none;
    QTest::newRow("workbook export")
        << QStringLiteral("Excel2") << Before::Nothing << none << none << none;
    QTest::newRow("register import")
        << QStringLiteral("Form100") << Before::Nothing << none << none << none;
    QTest::newRow("flowchart") << QStringLiteral("fluxom") << Before::Nothing << none << none
                               << none;
    QTest::newRow("settings, edit written") << Settings << Before::Nothing << "Text3"
                                            << "Construtora Esc" << none;
    QTest::newRow("header dialog, edit written")
        << QStringLiteral("dadosmed2") << Before::SheetFileOpen << "Text2"
        << "Construtora Esc" << none;
    QTest::newRow("notes, refused write keeps the window")
        << Notes << Before::NotesRefuseWrites << none << none
        << QStringLiteral("Não foi possível gravar no arquivo %1:\r\n");
}

void WindowKeysTest::escapeRunsTheCloseCommand()
{
    QFETCH(QString, kind);
    QFETCH(Before, before);
    QFETCH(QString, focusedBox);
    QFETCH(QString, storedCompany);
    QFETCH(QString, message);
    prepare(before);
    if (QTest::currentTestFailed())
        return;
    const QString stored = this->storedCompany();
    QWidget* window = shown(kind);
    QVERIFY(window);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    if (!focusedBox.isEmpty()) {
        auto* box = window->findChild<QLineEdit*>(focusedBox);
        QVERIFY(box);
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, storedCompany);
        target = box;
    }

    QTest::keyClick(target, Qt::Key_Escape);

    QCOMPARE(fixture->windows().loaded(kind) != nullptr, !message.isEmpty());
    QCOMPARE(this->storedCompany(), storedCompany.isEmpty() ? stored : storedCompany);
    QCOMPARE(fixture->prompt().asked().size(), message.isEmpty() ? 0 : 1);
    if (message.isEmpty())
        return;
    const QString path = fixture->folder().path(notesFile);
    QVERIFY2(
        fixture->prompt().last().text.startsWith(message.arg(QDir::toNativeSeparators(path))) &&
            fixture->prompt().last().text.endsWith(QStringLiteral("nota recusada")),
        qPrintable(fixture->prompt().last().text));
    // Once the file takes it again, the pasted name is written as the window goes.
    QVERIFY(runSql(path, {QStringLiteral("DROP TRIGGER refused")}));
    QVERIFY(fixture->windows().close(kind));
    QCOMPARE(querySingle(path, QStringLiteral("SELECT Item FROM Table2 ORDER BY rowid LIMIT 1")),
             QVariant(QStringLiteral("Colada")));
}

void WindowKeysTest::enterPressesTheDefaultButton()
{
    QWidget* about = shown(About);
    QVERIFY(about);
    auto* ok = about->findChild<QPushButton*>(QStringLiteral("Command1"));
    QVERIFY(ok->isDefault());
    QTest::keyClick(about, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!fixture->windows().loaded(About));
}

void WindowKeysTest::panelsTakeTabAndRunOnSpaceAndEnter_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Atualizar, Space") << "SSPanel1" << int(Qt::Key_Space) << false;
    QTest::newRow("Atualizar, Enter") << "SSPanel1" << int(Qt::Key_Return) << false;
    QTest::newRow("Fechar, Space") << "pnlTitle" << int(Qt::Key_Space) << true;
    QTest::newRow("Fechar, Enter") << "pnlTitle" << int(Qt::Key_Return) << true;
}

// Both panels write what the boxes hold: "Atualizar" at once, "Fechar" as the window goes.
void WindowKeysTest::panelsTakeTabAndRunOnSpaceAndEnter()
{
    QFETCH(QString, panel);
    QFETCH(int, key);
    QFETCH(bool, closes);
    QWidget* settings = shown(Settings);
    QVERIFY(settings);
    auto* company = settings->findChild<QLineEdit*>(QStringLiteral("Text3"));
    company->setFocus();
    company->clear();
    QTest::keyClicks(company, QStringLiteral("Construtora Tab"));
    auto* target = settings->findChild<QLabel*>(panel);
    QVERIFY(target);
    for (int tabs = 0; tabs < 12 && settings->focusWidget() != target; ++tabs)
        QTest::keyClick(settings->focusWidget(), Qt::Key_Tab);
    QCOMPARE(settings->focusWidget(), target);

    QTest::keyClick(target, Qt::Key(key));

    QCOMPARE(!fixture->windows().loaded(Settings), closes);
    QCOMPARE(storedCompany(), QStringLiteral("Construtora Tab"));
    QVERIFY(fixture->prompt().asked().isEmpty());
}

// Alt with a button's letter runs it from wherever the focus is; a disabled button's letter
// does nothing, and a menu's letter opens the menu.
void WindowKeysTest::sheetToolbarLettersRunTheirButtons()
{
    QWidget* sheet = shown(QuantitySheet);
    QVERIFY(sheet);
    auto* toolbar = sheet->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    QVERIFY(!toolbar->findChild<QAction*>(QStringLiteral("excluir"))->isEnabled());
    QWidget* focused = sheet->focusWidget() ? sheet->focusWidget() : sheet;

    QTest::keyClick(focused, Qt::Key_L, Qt::AltModifier);
    QVERIFY(fixture->prompt().asked().isEmpty());

    fixture->prompt().answer(platform::PromptAnswer::Cancel);
    QTest::keyClick(focused, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(fixture->prompt().asked().size(), 1);
    QCOMPARE(fixture->prompt().asked().at(0).text,
             QStringLiteral(" Criando nova Medição. Continuar?"));
}

void WindowKeysTest::tipsBoxTakesNeitherFocusNorText()
{
    QWidget* sheet = shown(QuantitySheet);
    QVERIFY(sheet);
    auto* tips = sheet->findChild<QPlainTextEdit*>(QStringLiteral("Text27"));
    QVERIFY(tips);
    const QString before = tips->toPlainText();
    QCOMPARE(tips->focusPolicy(), Qt::NoFocus);
    QVERIFY(tips->isReadOnly());
    QTest::mouseClick(tips->viewport(), Qt::LeftButton);
    QVERIFY(!tips->hasFocus());
    QTest::keyClicks(tips, QStringLiteral("abc"));
    QTest::keyClick(tips, Qt::Key_X, Qt::AltModifier);
    QCOMPARE(tips->toPlainText(), before);
}

// On a sheet with its file open, "Excluir" and "Editar" are both there: Alt+E opens the menu
// and asks nothing.
void WindowKeysTest::altEOpensTheEditMenu()
{
    prepare(Before::SheetFileOpen);
    if (QTest::currentTestFailed())
        return;
    fixture->windows().close(QStringLiteral("dadosmed2"));
    QWidget* sheet = shown(QuantitySheet);
    QVERIFY(sheet);
    auto* toolbar = sheet->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    QVERIFY(toolbar->findChild<QAction*>(QStringLiteral("excluir"))->isEnabled());
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : sheet;

    QTest::keyClick(focused, Qt::Key_E, Qt::AltModifier);

    QTRY_VERIFY(QApplication::activePopupWidget());
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("&Editar"));
    QVERIFY(fixture->prompt().asked().isEmpty());
    QTest::keyClick(menu, Qt::Key_Escape);
}

// The arrows walk the chart's data; Tab goes on to the buttons under it.
void WindowKeysTest::tabLeavesTheChartDataForItsButtons()
{
    QWidget* chart = shown(ChartGenerator);
    QVERIFY(chart);
    auto* data = chart->findChild<QTableView*>(QStringLiteral("AdoGrdRelatorio"));
    QVERIFY(data);
    QTest::mouseClick(data->viewport(), Qt::LeftButton, {},
                      data->visualRect(data->model()->index(0, 0)).center());
    QCOMPARE(QApplication::focusWidget(), data);
    QStringList reached;
    for (int tabs = 0; tabs < 8; ++tabs) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (const auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget()))
            reached.append(button->text());
    }
    for (const char* caption : {"&Gerar Gráfico", "&Imprimir", "&Fechar"})
        QVERIFY2(reached.contains(QString::fromUtf8(caption)), caption);
}

// A screen reader finds "Atualizar" and "Fechar" as push buttons and presses them.
void WindowKeysTest::panelsArePushButtonsToAssistiveTechnology()
{
    QWidget* settings = shown(Settings);
    QVERIFY(settings);
    auto* company = settings->findChild<QLineEdit*>(QStringLiteral("Text3"));
    company->setFocus();
    company->clear();
    QTest::keyClicks(company, QStringLiteral("Construtora Leitor"));
    for (const char* name : {"SSPanel1", "pnlTitle"}) {
        QAccessibleInterface* panel =
            QAccessible::queryAccessibleInterface(settings->findChild<QLabel*>(name));
        QVERIFY2(panel, name);
        QCOMPARE(panel->role(), QAccessible::Button);
        QVERIFY(panel->state().focusable);
        QVERIFY(panel->actionInterface());
        QCOMPARE(panel->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
    }
    QAccessibleInterface* save =
        QAccessible::queryAccessibleInterface(settings->findChild<QLabel*>("SSPanel1"));
    QCOMPARE(save->text(QAccessible::Name), QStringLiteral("Atualizar"));
    save->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(storedCompany(), QStringLiteral("Construtora Leitor"));
}

// Alt with a letter runs one command: every window of the suite, as it first shows.
void WindowKeysTest::noTwoCommandsOfAWindowShareALetter()
{
    QStringList shared;
    for (const QString& kind : fixture->windows().kinds()) {
        fixture->windows().show(kind);
        const QWidget* window = fixture->windows().loaded(kind);
        if (!window)
            continue;
        shared.append(sharedLetters(kind, commandCaptions(*window)));
        fixture->windows().closeAll();
    }
    fixture->prompt().clear();
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QStringLiteral("\n"))));
}

} // namespace tst_window_keys

SERVENTA_TEST_WIDGETS_MAIN(tst_window_keys, WindowKeysTest)
#include "tst_window_keys.moc"
