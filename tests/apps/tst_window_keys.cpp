#include "DiaryFixture.h"
#include "KeyWalk.h"
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "apps/serventa/SuiteWindows.h"
#include "diary/DiaryMainWindow.h"
#include "diary/DiaryPageWindow.h"
#include "diary/PasswordWindows.h"
#include "platform/process/ProgramFolder.h"
#include "shell/LabelButton.h"
#include "shell/MainWindow.h"
#include "shell/WindowKinds.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <algorithm>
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

// The toolbar commands that neither an Alt letter nor a menu item of their window runs: the
// pointer alone reaches them, as their toolbar buttons take no keyboard focus. "Morvik" is the
// main window's "Gerenciamento de documentos", which its caption does not tell.
const QStringList suiteToolbarCommandsWithoutMenuItem = {"frmMain: Toolbar1 Morvik",
                                                         "frmMain: Toolbar1 Dravena"};
const QStringList diaryToolbarCommandsWithoutMenuItem = {
    "frmMain: tbToolBar Localizar em todo o diário",
    "frmMain: tbToolBar Sublinhado",
    "frmMain: tbToolBar Cores",
    "frmMain: tbToolBar Alinhar à esquerda",
    "frmMain: tbToolBar Alinhar à direita",
    "frmMain: tbToolBar Dia anterior",
    "frmMain: tbToolBar Próximo dia"};

} // namespace

class WindowKeysTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void escapeRunsTheCloseCommand_data();
    void escapeRunsTheCloseCommand();
    void enterPressesTheDefaultButton();
    void panelsTakeNoFocusAndRunByTheirLetters_data();
    void panelsTakeNoFocusAndRunByTheirLetters();
    void sheetToolbarLettersRunTheirButtons();
    void activitySheetLettersRunTheirButtons_data();
    void activitySheetLettersRunTheirButtons();
    void tipsBoxTakesNeitherFocusNorText();
    void panelsArePushButtonsToAssistiveTechnology();
    void keysAloneReachEverySuiteWindow();
    void keysAloneReachEveryDiaryWindow();
    void altEOpensTheEditMenu();
    void chartButtonsRunByTheirLettersFromTheData();
    void helpKeyOpensTheHelpWhereAQuestionButtonDoes_data();
    void helpKeyOpensTheHelpWhereAQuestionButtonDoes();
    void logoLoadsByCtrlL_data();
    void logoLoadsByCtrlL();

  private:
    QWidget* shown(const QString& kind);
    static QStringList walked(QWidget& window, const QString& name);
    static void report(const QStringList& faults);
    QStringList escapeFaults(platform::WindowRegistry& windows, const QString& kind) const;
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

void WindowKeysTest::report(const QStringList& faults)
{
    for (const QString& fault : faults)
        qInfo().noquote() << fault;
    QCOMPARE(faults.size(), 0);
}

QStringList WindowKeysTest::walked(QWidget& window, const QString& name)
{
    if (!window.isActiveWindow()) {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return {name + QStringLiteral(": never active")};
    }
    return keyWalkFaults(window, name);
}

// A dialog or tool window that Esc, pressed where the focus is, leaves open.
QStringList WindowKeysTest::escapeFaults(platform::WindowRegistry& windows,
                                         const QString& kind) const
{
    QWidget* window = windows.loaded(kind);
    if (!window || (window->windowType() != Qt::Dialog && window->windowType() != Qt::Tool))
        return {};
    QWidget* focused = QApplication::focusWidget();
    const qsizetype boxes = fixture->prompt().asked().size();
    QTest::keyClick(focused && focused->window() == window ? focused : window, Qt::Key_Escape);
    // A window that stays says why, as the notes do for an edited note.
    if (!windows.loaded(kind) || fixture->prompt().asked().size() > boxes)
        return {};
    return {kind + QStringLiteral(": Esc leaves it open")};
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
        // Pasted with the mouse: no key marks the note edited, the close writes it. Esc comes
        // from the name box, where it marks nothing either.
        auto* name = notes->findChild<QLineEdit*>(QStringLiteral("Text2"));
        name->setText(QStringLiteral("Colada"));
        name->setFocus(Qt::MouseFocusReason);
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
    QTest::newRow("styles") << QStringLiteral("configura") << Before::Nothing << none << none
                            << none;
    QTest::newRow("flow analysis")
        << QStringLiteral("Form11") << Before::Nothing << none << none << none;
    QTest::newRow("file viewer") << QStringLiteral("visualole") << Before::Nothing << none << none
                                 << none;
    QTest::newRow("date picker") << DatePicker << Before::Nothing << none << none << none;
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

void WindowKeysTest::panelsTakeNoFocusAndRunByTheirLetters_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Atualizar, Alt+A") << "SSPanel1" << int(Qt::Key_A) << false;
    QTest::newRow("Fechar, Alt+F") << "pnlTitle" << int(Qt::Key_F) << true;
}

// Both panels take no focus: Tab from the box never reaches them, and their letters, pressed in
// the box, write what the boxes hold: "Atualizar" at once, "Fechar" as the window goes.
void WindowKeysTest::panelsTakeNoFocusAndRunByTheirLetters()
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
    QCOMPARE(target->focusPolicy(), Qt::NoFocus);
    QVERIFY(!tabTo(target, 12));

    company->setFocus();
    QTest::keyClick(company, Qt::Key(key), Qt::AltModifier);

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

// The activity sheets' buttons take no keyboard focus; their letters run them: Alt+I steps the
// tips, Alt+N makes a new file, and on it the row commands the file's mode offers run by theirs
// ("+ Serviço" where the sheet opens in direct mode, "Incluir" where it does not).
void WindowKeysTest::activitySheetLettersRunTheirButtons_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("letter");
    QTest::addColumn<QString>("command");
    QTest::newRow("programming") << Programming << int(Qt::Key_V) << "duplalinha";
    QTest::newRow("control") << MeasurementControl << int(Qt::Key_C) << "incluir";
}

void WindowKeysTest::activitySheetLettersRunTheirButtons()
{
    QFETCH(QString, kind);
    QFETCH(int, letter);
    QFETCH(QString, command);
    QWidget* sheet = shown(kind);
    QVERIFY(sheet);
    auto* tips = sheet->findChild<QPlainTextEdit*>(QStringLiteral("Text27"));
    const QString firstTip = tips->toPlainText();
    const auto focused = [sheet] {
        return QApplication::focusWidget() ? QApplication::focusWidget() : sheet;
    };
    QTest::keyClick(focused(), Qt::Key_I, Qt::AltModifier);
    QVERIFY(tips->toPlainText() != firstTip);

    fixture->prompt().answer(platform::PromptAnswer::Ok);
    fixture->prompt().answerFile(fixture->folder().path(QStringLiteral("letras.mdb")));
    QTest::keyClick(focused(), Qt::Key_N, Qt::AltModifier);
    fixture->prompt().clear();
    auto* action = sheet->findChild<QAction*>(command);
    QVERIFY(action && action->isEnabled());
    QSignalSpy ran(action, &QAction::triggered);
    fixture->prompt().improvise([](const ScriptedPrompt::Record&) { return QVariant(); });
    QTest::keyClick(focused(), Qt::Key(letter), Qt::AltModifier);
    QCOMPARE(ran.size(), 1);
    fixture->prompt().clear();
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

// The arrows walk the chart's data; its buttons take no focus, and their letters run them from
// the data: Alt+F closes the window.
void WindowKeysTest::chartButtonsRunByTheirLettersFromTheData()
{
    QWidget* chart = shown(ChartGenerator);
    QVERIFY(chart);
    auto* data = chart->findChild<QTableView*>(QStringLiteral("AdoGrdRelatorio"));
    QVERIFY(data);
    QTest::mouseClick(data->viewport(), Qt::LeftButton, {},
                      data->visualRect(data->model()->index(0, 0)).center());
    QCOMPARE(QApplication::focusWidget(), data);
    for (const QPushButton* button : chart->findChildren<QPushButton*>())
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);

    QTRY_VERIFY(!fixture->windows().loaded(ChartGenerator));
}

void WindowKeysTest::helpKeyOpensTheHelpWhereAQuestionButtonDoes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("focusedBox"); // empty: the control that has the focus at first
    for (const char* kind : {"Excel10", "Excel2", "Form100", "Form11", "visualole", "configura",
                             "Velmor", "ExcelInsum"})
        QTest::newRow(kind) << QString::fromLatin1(kind) << QString();
    QTest::newRow("Velmor, in the search box") << "Velmor"
                                               << "Text45";
}

// F1, pressed wherever the focus is, opens the help on the window, as its "?" button does.
void WindowKeysTest::helpKeyOpensTheHelpWhereAQuestionButtonDoes()
{
    QFETCH(QString, kind);
    QFETCH(QString, focusedBox);
    QWidget* window = shown(kind);
    QVERIFY(window);
    const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
    QVERIFY(std::any_of(buttons.cbegin(), buttons.cend(), [](const QPushButton* button) {
        return button->isVisible() && button->text() == QLatin1String("?");
    }));
    if (!focusedBox.isEmpty())
        window->findChild<QLineEdit*>(focusedBox)->setFocus(Qt::TabFocusReason);
    QWidget* focused = QApplication::focusWidget();

    QTest::keyClick(focused ? focused : window, Qt::Key_F1);

    QWidget* help = fixture->windows().loaded(ModulesHelp);
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->frameGeometry().topLeft(), window->frameGeometry().topLeft());
}

void WindowKeysTest::logoLoadsByCtrlL_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Before>("before");
    QTest::addColumn<QString>("logoBox");
    QTest::newRow("settings") << Settings << Before::Nothing << "Picture3";
    QTest::newRow("sheet header") << QStringLiteral("dadosmed2") << Before::SheetFileOpen
                                  << "Picture1";
}

// The logo box takes no focus; Ctrl+L, wherever the focus is, loads another picture into the
// file, as a double click on the box does.
void WindowKeysTest::logoLoadsByCtrlL()
{
    QFETCH(QString, kind);
    QFETCH(Before, before);
    QFETCH(QString, logoBox);
    prepare(before);
    if (QTest::currentTestFailed())
        return;
    QWidget* window = shown(kind);
    QVERIFY(window);
    QCOMPARE(window->findChild<QWidget*>(logoBox)->focusPolicy(), Qt::NoFocus);
    const QString picture = fixture->folder().path(QStringLiteral("logotipo teclado.png"));
    QImage logo(60, 16, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    QVERIFY(logo.save(picture, "PNG"));
    fixture->prompt().answer(platform::PromptAnswer::Ok);
    fixture->prompt().answerFile(picture);

    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_L,
                    Qt::ControlModifier);

    QCOMPARE(fixture->prompt().asked().size(), 2);
    QCOMPARE(fixture->prompt().asked().first().text,
             QStringLiteral(" Substituindo o logotipo atual no Banco de Dados. Continuar? "));
    const QImage stored = QImage::fromData(
        querySingle(companyFile, QStringLiteral("SELECT logo FROM Dados")).toByteArray());
    QCOMPARE(stored.size(), logo.size());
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
        QVERIFY(!panel->state().focusable); // as every button, run by its letter
        QVERIFY(panel->actionInterface());
        QCOMPARE(panel->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
    }
    QAccessibleInterface* save =
        QAccessible::queryAccessibleInterface(settings->findChild<QLabel*>("SSPanel1"));
    QCOMPARE(save->text(QAccessible::Name), QStringLiteral("Atualizar"));
    save->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(storedCompany(), QStringLiteral("Construtora Leitor"));
    // A panel being destroyed is a plain QWidget by then, without the press signal.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("unknown")));
    QWidget destroyedPanel;
    shell::presentAsButton(destroyedPanel);
    QCOMPARE(QAccessible::queryAccessibleInterface(&destroyedPanel)->role(), QAccessible::Client);
}

// Every window of the suite, as it first shows: Tab and the Alt letters reach every command.
void WindowKeysTest::keysAloneReachEverySuiteWindow()
{
    std::unique_ptr<shell::MainWindow> main;
    fixture->suite().mainWindow = [&main] { return main.get(); };
    shell::MainWindowOptions options;
    options.endProgram = [] {};
    main = std::make_unique<shell::MainWindow>(fixture->windows(), options);
    main->start();
    fixture->prompt().improvise([](const ScriptedPrompt::Record&) { return QVariant(); });
    QStringList withoutMenuItem;
    QStringList faults = walked(*main, QStringLiteral("frmMain"));
    faults.append(toolbarFaults(*main, QStringLiteral("frmMain"), withoutMenuItem));
    for (const QString& kind : fixture->windows().kinds()) {
        if (QWidget* window = shown(kind)) {
            faults.append(walked(*window, kind));
            faults.append(toolbarFaults(*window, kind, withoutMenuItem));
            faults.append(escapeFaults(fixture->windows(), kind));
        }
        fixture->windows().closeAll();
    }
    fixture->prompt().clear();
    main.reset();
    report(faults);
    QCOMPARE(withoutMenuItem, suiteToolbarCommandsWithoutMenuItem);
}

// The diary's gate, its main window with a page open and every window its menus show.
void WindowKeysTest::keysAloneReachEveryDiaryWindow()
{
    DiaryFixture diary;
    QVERIFY(diary.isValid());
    diary.prompt().improvise([](const ScriptedPrompt::Record&) { return QVariant(); });
    diary.start();
    QWidget* gate = diary.program().gate();
    QVERIFY(gate);
    gate->show();
    QStringList faults = walked(*gate, QStringLiteral("frmPassword"));
    gate->hide();
    diary::DiaryMainWindow* main = diary.program().mainWindow();
    QVERIFY(main);
    faults.append(walked(*main, QStringLiteral("frmMain")));
    QStringList withoutMenuItem;
    faults.append(toolbarFaults(*main, QStringLiteral("frmMain"), withoutMenuItem));
    // Tab keeps to the page, whose letters the main window's menus share.
    QWidget* page = diary.openPage();
    QVERIFY(page);
    faults.append(sharedLetters(QStringLiteral("frmMain with a page"), commandCaptions(*main)));
    faults.append(keyWalkFaults(*page, QStringLiteral("frmDiary")));
    platform::WindowRegistry& windows = diary.program().windows();
    for (const QString& kind : windows.kinds()) {
        windows.show(kind);
        if (QWidget* window = windows.loaded(kind)) {
            faults.append(walked(*window, kind));
            faults.append(toolbarFaults(*window, kind, withoutMenuItem));
            faults.append(escapeFaults(windows, kind));
        }
        windows.close(kind);
    }
    diary.prompt().clear();
    report(faults);
    QCOMPARE(withoutMenuItem, diaryToolbarCommandsWithoutMenuItem);
}

} // namespace tst_window_keys

SERVENTA_TEST_WIDGETS_MAIN(tst_window_keys, WindowKeysTest)
#include "tst_window_keys.moc"
