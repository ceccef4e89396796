#include "ProgramsOnFiles.h"
#include "SheetSamples.h"
#include "TestMain.h"
#include "UserInput.h"
#include "platform/grid/DataGrid.h"
#include "platform/window/FocusGuard.h"
#include "shell/WindowKinds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace tst_focus_guard {

using namespace shell::kinds;
using namespace runfiles;

namespace {

// A programming and a control sheet with two activities each (a planned and a realized row),
// so that each opens with its rows edited in the grid; contracts and a register with records.
QList<FileOfKind> files()
{
    const QStringList activities = {
        QStringLiteral("DELETE FROM med"),
        QStringLiteral("INSERT INTO med (Item, \"Serviços\", Un) VALUES ('02.01', 'Alvenaria', "
                       "'P'), ('02.01', 'Alvenaria', 'R'), ('02.02', 'Reboco', 'P'), ('02.02', "
                       "'Reboco', 'R')"),
        QStringLiteral("UPDATE Dados SET Obra = 'Posto Norte', data = '2024-05-02', dataini = "
                       "'2024-05-06', dataterm = '2024-09-27'")};
    return {
        {programmingFile, QStringLiteral("sistema/programacao.kvt"), activities},
        {controlFile, QStringLiteral("sistema/medic.kvt"), activities},
        {contractsFile,
         {},
         {QStringLiteral("INSERT INTO contrato (nrordem, empresa, nrcontr, valor, prazo, cidade, "
                         "ano) VALUES (1, 'Delta Obras', 'CT-9', 7200, 120, 'Sabará', '2024')")}},
        {quantityFile, QStringLiteral("sistema/medicao.kvt"), sampleMeasurement},
        registerWithTwoDocuments(),
    };
}

bool isButton(const QWidget* widget)
{
    return widget && (qobject_cast<const QAbstractButton*>(widget) ||
                      widget->property("actsAsButton").toBool());
}

QString described(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("no widget");
    QString caption;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        caption = button->text();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), caption);
}

// Every button of the window, a check box's tick included, as it is pressed.
class ButtonSpy {
  public:
    explicit ButtonSpy(QWidget& window)
    {
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
            QObject::connect(button, &QAbstractButton::clicked, &context,
                             [this, button] { pressed << described(button); });
    }
    QStringList pressed;

  private:
    QObject context;
};

void typeKeyByKey(const QString& text)
{
    for (const QChar key : text) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused, "a key went to no widget");
        QTest::keyClick(focused, key.toLatin1());
    }
}

void pressLetter(Qt::Key letter)
{
    QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
}

// The window's buttons that take the focus, and where its focus stands as it opens: never on a
// button; in a box or the grid where the window has one.
QStringList openingFaults(QWidget& window, const QString& name)
{
    QStringList faults;
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (isButton(widget) && widget->window() == &window && widget->focusPolicy() != Qt::NoFocus)
            faults << name + QStringLiteral(": takes the focus: ") + described(widget);
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->window() == &window && isButton(focused))
        faults << name + QStringLiteral(": opens on ") + described(focused);
    if (platform::focusHome(window) && (!focused || focused->window() != &window))
        faults << name + QStringLiteral(": opens with the focus nowhere");
    return faults;
}

} // namespace

// No button of either program takes the keyboard focus, and the focus stands in a box or a grid:
// as each window opens, when the focused box goes, after the commands that add rows.
class FocusGuardTest : public QObject {
    Q_OBJECT
  private slots:
    void everyWindowOpensWithButtonsWithoutFocus();
    void aBoxThatGoesHandsTheFocusHome_data();
    void aBoxThatGoesHandsTheFocusHome();
    void addingRowsTakesTheFocusToTheGrid_data();
    void addingRowsTakesTheFocusToTheGrid();
    void storingTheEntryBoxesKeepsTheFocusOffTheButtons();
    void typingAfterTheDocumentsSheetOpensPressesNothing();
    void anAltLetterTypesNothing_data();
    void anAltLetterTypesNothing();
};

void FocusGuardTest::everyWindowOpensWithButtonsWithoutFocus()
{
    QStringList faults;
    {
        SuiteRun suite(files());
        QVERIFY(suite.isValid());
        suite.prompt().improvise([](const ScriptedPrompt::Record&) { return QVariant(); });
        for (const QString& window : SuiteRun::windows()) {
            QWidget* shown = suite.show(window);
            if (!shown || !QTest::qWaitForWindowActive(shown))
                continue;
            faults << openingFaults(*shown, window);
        }
        suite.end();
    }
    DiaryRun diary({});
    QVERIFY(diary.isValid());
    diary.prompt().improvise([](const ScriptedPrompt::Record&) { return QVariant(); });
    for (const QString& window : DiaryRun::windows()) {
        QWidget* shown = diary.show(window);
        if (!shown || !QTest::qWaitForWindowActive(shown))
            continue;
        faults << openingFaults(*shown, QStringLiteral("diary ") + window);
    }
    diary.end();
    for (const QString& fault : std::as_const(faults))
        qInfo().noquote() << fault;
    QCOMPARE(faults.size(), 0);
}

void FocusGuardTest::aBoxThatGoesHandsTheFocusHome_data()
{
    QTest::addColumn<bool>("firstIsABox"); // else a grid, the window's only place to type
    QTest::addColumn<bool>("hidden");      // else disabled
    QTest::newRow("hidden, home a box") << true << true;
    QTest::newRow("disabled, home a box") << true << false;
    QTest::newRow("hidden, home the grid") << false << true;
    QTest::newRow("disabled, home the grid") << false << false;
}

// Qt hands the focus of a box that goes to the next control in the Tab order (a button, a check
// box); the focus goes to the window's first box, or its grid, instead.
void FocusGuardTest::aBoxThatGoesHandsTheFocusHome()
{
    QFETCH(bool, firstIsABox);
    QFETCH(bool, hidden);
    platform::guardFocus();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QWidget* home = firstIsABox ? static_cast<QWidget*>(new QLineEdit(&window))
                                : new QTableWidget(2, 2, &window);
    layout->addWidget(home);
    auto* box = new QLineEdit(&window);
    layout->addWidget(box);
    // Buttons made by Qt's own classes, as a window might forget to make them without focus.
    layout->addWidget(new QPushButton(QStringLiteral("Gravar"), &window));
    layout->addWidget(new QCheckBox(QStringLiteral("Travar"), &window));
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(clickToFocus(*box));

    if (hidden)
        box->hide();
    else
        box->setEnabled(false);

    QWidget* focused = QApplication::focusWidget();
    QVERIFY2(focused == home || home->isAncestorOf(focused), qPrintable(described(focused)));
    typeKeyByKey(QStringLiteral("Ab Cd"));
    if (firstIsABox)
        QCOMPARE(static_cast<QLineEdit*>(home)->text(), QStringLiteral("Ab Cd"));
}

void FocusGuardTest::addingRowsTakesTheFocusToTheGrid_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("toDirect"); // the sheet opens with entry by boxes: its mode changed
    QTest::addColumn<int>("letter");
    QTest::newRow("programming, + Título") << Programming << false << int(Qt::Key_O);
    QTest::newRow("programming, + Serviço") << Programming << false << int(Qt::Key_V);
    QTest::newRow("control, + Título") << MeasurementControl << true << int(Qt::Key_O);
    QTest::newRow("control, + Serviço") << MeasurementControl << true << int(Qt::Key_V);
}

// On a sheet whose rows are edited in the grid, the focus in the notes box: the command's letter
// adds rows and takes the focus to the grid, so the notes take none of the typing, and no key
// typed after it reaches the mode button.
void FocusGuardTest::addingRowsTakesTheFocusToTheGrid()
{
    QFETCH(QString, kind);
    QFETCH(bool, toDirect);
    QFETCH(int, letter);
    SuiteRun suite(files());
    QVERIFY(suite.isValid());
    suite.prompt().improvise([](const ScriptedPrompt::Record&) { return QVariant(); });
    QWidget* sheet = suite.show(kind);
    QVERIFY(sheet);
    QVERIFY(QTest::qWaitForWindowActive(sheet));
    auto* notes = sheet->findChild<QPlainTextEdit*>(QStringLiteral("Text5"));
    auto* mode = sheet->findChild<QPushButton*>(QStringLiteral("SSCommand2"));
    QVERIFY(notes && mode);
    if (toDirect) {
        const QString boxesMode = mode->text();
        pressLetter(Qt::Key_T); // a push button's letter clicks it as it is drawn pressed
        QTRY_VERIFY(mode->text() != boxesMode);
    }
    QVERIFY(clickToFocus(*notes));
    const QString notesBefore = notes->toPlainText();
    const QString modeBefore = mode->text();
    auto* grid = sheet->findChild<platform::grid::DataGrid*>();
    QVERIFY(grid);
    const int rows = grid->rowCount();
    const ButtonSpy buttons(*sheet);

    pressLetter(Qt::Key(letter));

    QVERIFY(grid->rowCount() > rows);
    QVERIFY2(grid->isAncestorOf(QApplication::focusWidget()),
             qPrintable(described(QApplication::focusWidget())));
    typeKeyByKey(QStringLiteral("Ab Cd"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    typeKeyByKey(QStringLiteral("Ef Gh"));
    QCOMPARE(notes->toPlainText(), notesBefore);
    QCOMPARE(mode->text(), modeBefore);
    QCOMPARE(buttons.pressed, QStringList());
    suite.end();
}

// Entry by boxes, on a new control sheet: "+ Serviço" stores the boxes' pair and hides them; the
// focus they had goes to the grid, not to the mode button, which the next keys would press.
void FocusGuardTest::storingTheEntryBoxesKeepsTheFocusOffTheButtons()
{
    SuiteRun suite(files());
    QVERIFY(suite.isValid());
    QWidget* sheet = suite.show(MeasurementControl);
    QVERIFY(sheet);
    QVERIFY(QTest::qWaitForWindowActive(sheet));
    suite.prompt().answer(platform::PromptAnswer::Ok);
    suite.prompt().answerFile(suite.path(QStringLiteral("Medições/caixas.mdb")));
    pressLetter(Qt::Key_N);
    suite.prompt().improvise([](const ScriptedPrompt::Record&) { return QVariant(); });
    auto* mode = sheet->findChild<QPushButton*>(QStringLiteral("SSCommand2"));
    QVERIFY(mode);
    const QString modeBefore = mode->text();

    pressLetter(Qt::Key_C);
    typeKeyByKey(QStringLiteral("Ab Cd"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    typeKeyByKey(QStringLiteral("Ef Gh"));
    pressLetter(Qt::Key_V);

    QVERIFY2(!isButton(QApplication::focusWidget()),
             qPrintable(described(QApplication::focusWidget())));
    const ButtonSpy buttons(*sheet);
    typeKeyByKey(QStringLiteral("Zz Yy"));
    QCOMPARE(mode->text(), modeBefore);
    QCOMPARE(buttons.pressed, QStringList());
    suite.end();
}

// The documents sheet opens in its grid: what the user types asks nothing and presses nothing.
void FocusGuardTest::typingAfterTheDocumentsSheetOpensPressesNothing()
{
    SuiteRun suite(files());
    QVERIFY(suite.isValid());
    suite.prompt().improvise([](const ScriptedPrompt::Record&) { return QVariant(); });
    QWidget* sheet = suite.show(DocumentsSheet);
    QVERIFY(sheet);
    QVERIFY(QTest::qWaitForWindowActive(sheet));
    const qsizetype asked = suite.prompt().asked().size();
    const ButtonSpy buttons(*sheet);

    typeKeyByKey(QStringLiteral("Zz Yy"));

    QCOMPARE(suite.prompt().asked().size(), asked);
    QCOMPARE(buttons.pressed, QStringList());
    suite.end();
}

void FocusGuardTest::anAltLetterTypesNothing_data()
{
    QTest::addColumn<bool>("inDiary");
    QTest::newRow("suite's notes") << false;
    QTest::newRow("diary's notes") << true;
}

// A clean note, the focus in its page: Alt held leaves "Fechar" enabled, and Alt+F closes the
// window without an "f" in the page.
void FocusGuardTest::anAltLetterTypesNothing()
{
    QFETCH(bool, inDiary);
    std::unique_ptr<SuiteRun> suite;
    std::unique_ptr<DiaryRun> diary;
    QWidget* notes = nullptr;
    if (inDiary) {
        diary = std::make_unique<DiaryRun>(QList<FileOfKind>{});
        QVERIFY(diary->isValid());
        notes = diary->show(Notes);
    } else {
        suite = std::make_unique<SuiteRun>(files());
        QVERIFY(suite->isValid());
        notes = suite->show(Notes);
    }
    QVERIFY(notes);
    QVERIFY(QTest::qWaitForWindowActive(notes));
    auto* page = notes->findChild<QWidget*>(QStringLiteral("RTBox1"));
    QVERIFY(page);
    QVERIFY(clickToFocus(*page));
    auto* close = notes->findChild<QPushButton*>(QStringLiteral("Command2"));
    QVERIFY(close);
    const QPointer<QWidget> window = notes;

    QTest::keyPress(page, Qt::Key_Alt, Qt::AltModifier);
    QVERIFY(close->isEnabled());
    QTest::keyClick(page, Qt::Key_F, Qt::AltModifier);

    QTRY_VERIFY(window.isNull() || window->isHidden());
}

} // namespace tst_focus_guard

SERVENTA_TEST_WIDGETS_MAIN(tst_focus_guard, FocusGuardTest)
#include "tst_focus_guard.moc"
