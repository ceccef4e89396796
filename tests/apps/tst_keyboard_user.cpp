#include "GridDriver.h"
#include "KeyWalk.h"
#include "PdfText.h"
#include "PreviewSteps.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "apps/serventa/SuiteWindows.h"
#include "platform/grid/DataGrid.h"
#include "shell/MainWindow.h"
#include "shell/WindowKinds.h"

#include <QApplication>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace tst_keyboard_user {

namespace {

// To the open menu, else the focused control, else the active window.
void key(Qt::Key pressed, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    QVERIFY(target);
    QTest::keyClick(target, pressed, modifiers);
}

void type(const QString& text)
{
    for (const QChar c : text) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QTest::keyClicks(focused, QString(c));
    }
}

// Alt with the menu's letter, then each item's letter in the menus it opens.
void runMenu(Qt::Key menu, std::initializer_list<Qt::Key> items)
{
    key(menu, Qt::AltModifier);
    for (const Qt::Key item : items) {
        QTRY_VERIFY(QApplication::activePopupWidget());
        key(item);
    }
}

} // namespace

// A user without a pointer, from the suite's main window.
class KeyboardUserTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void makesAMeasurementSheetAndPrintsItToPdf();
    void previewToolsAreReachedByTab();

  private:
    QWidget* activeWindow(const QString& kind) const;
    QWidget* newQuantitySheet(const QString& path);
    // Runs `inPreview` once the preview of the table shows, after Ctrl+P in the sheet; the
    // preview's title, empty when none showed.
    QString inPreview(const std::function<void(QPrintPreviewDialog&)>& steps);

    std::unique_ptr<SuiteFixture> fixture;
    std::unique_ptr<shell::MainWindow> main;
    int ends = 0;
};

void KeyboardUserTest::init()
{
    fixture = std::make_unique<SuiteFixture>(serventa::registerSuiteWindows,
                                             [this] { return main->styleSettings(); });
    QVERIFY(fixture->isValid());
    fixture->suite().mainWindow = [this] { return main.get(); };
    shell::MainWindowOptions options;
    options.endProgram = [this] { ++ends; };
    main = std::make_unique<shell::MainWindow>(fixture->windows(), options);
    main->start();
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main.get()));
}

void KeyboardUserTest::cleanup()
{
    fixture->windows().closeAll();
    main.reset();
    QCOMPARE(fixture->prompt().pending(), 0);
    fixture.reset();
}

QWidget* KeyboardUserTest::activeWindow(const QString& kind) const
{
    QWidget* window = fixture->windows().loaded(kind);
    return window && QTest::qWaitForWindowActive(window) ? window : nullptr;
}

// "Principal" > "Medições de obras" > "Por quantidade", then "Nova" on the sheet's toolbar.
QWidget* KeyboardUserTest::newQuantitySheet(const QString& path)
{
    runMenu(Qt::Key_P, {Qt::Key_M, Qt::Key_Q});
    QWidget* sheet = activeWindow(shell::kinds::QuantitySheet);
    if (!sheet)
        return nullptr;
    fixture->prompt().answer(platform::PromptAnswer::Ok);
    fixture->prompt().answerFile(path);
    key(Qt::Key_N, Qt::AltModifier);
    return sheet->windowTitle().contains(QStringLiteral("obra teclado.mdb")) ? sheet : nullptr;
}

QString KeyboardUserTest::inPreview(const std::function<void(QPrintPreviewDialog&)>& steps)
{
    QString title;
    inNextPreview(this, title, steps);
    key(Qt::Key_P, Qt::ControlModifier);
    return title;
}

// A new sheet, a row typed into its new-row line, the table printed from its preview with
// Ctrl+P into the PDF the printer dialog is told, and the suite left with "Sair".
void KeyboardUserTest::makesAMeasurementSheetAndPrintsItToPdf()
{
    const QString path = fixture->folder().path(QStringLiteral("Medições/obra teclado.mdb"));
    const QString pdf = fixture->folder().path(QStringLiteral("Medições/obra teclado.pdf"));
    QWidget* sheet = newQuantitySheet(path);
    QVERIFY(sheet);
    auto* grid = sheet->findChild<platform::grid::DataGrid*>(QStringLiteral("TDBGrid1"));
    QVERIFY(tabTo(GridDriver::sectionTable(*grid, 0)));
    // The new-row line's first column, "Item", then "Serviços" past "Código".
    key(Qt::Key_Home, Qt::ControlModifier);
    type(QStringLiteral("01"));
    key(Qt::Key_Return);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    type(QStringLiteral("Pintura da fachada"));
    key(Qt::Key_Return);
    key(Qt::Key_Up);

    fixture->prompt().answerPrinter(pdf);
    const QString title =
        inPreview([](QPrintPreviewDialog&) { key(Qt::Key_P, Qt::ControlModifier); });
    QVERIFY(!title.isEmpty());
    QCOMPARE(fixture->prompt().last().title, title);

    QApplication::setActiveWindow(sheet);
    QVERIFY(QTest::qWaitForWindowActive(sheet));
    key(Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(!fixture->windows().loaded(shell::kinds::QuantitySheet));
    QApplication::setActiveWindow(main.get());
    QVERIFY(QTest::qWaitForWindowActive(main.get()));
    fixture->prompt().answer(platform::PromptAnswer::Ok);
    runMenu(Qt::Key_P, {Qt::Key_S});
    QCOMPARE(fixture->prompt().last().text, QStringLiteral(" Sair dos Quintara: Serventa?"));
    QTRY_COMPARE(ends, 1);
    const QString printed = pdfText(pdf).simplified();
    QVERIFY2(printed.contains(QStringLiteral("Serviços")), qPrintable(printed));
    // The item and the service, in columns side by side.
    QVERIFY2(printed.contains(QRegularExpression(QStringLiteral(" 01 ?Pintura da fachada "))),
             qPrintable(printed));
}

// In the preview Tab reaches every tool button it shows, the one that opens the menu of those
// the preview is too narrow for included.
void KeyboardUserTest::previewToolsAreReachedByTab()
{
    QWidget* sheet =
        newQuantitySheet(fixture->folder().path(QStringLiteral("Medições/obra teclado.mdb")));
    QVERIFY(sheet);
    QStringList missed;
    const QString title = inPreview([&missed](QPrintPreviewDialog& preview) {
        QList<QToolButton*> shown;
        for (QToolButton* button : preview.findChild<QToolBar*>()->findChildren<QToolButton*>())
            if (button->isVisible() && button->isEnabled())
                shown.append(button);
        for (const QToolButton* button : std::as_const(shown))
            if (!tabTo(button, 2 * int(shown.size()) + 8))
                missed.append(button->text() + button->objectName());
    });
    QVERIFY(!title.isEmpty());
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(u',')));
}

} // namespace tst_keyboard_user

SERVENTA_TEST_WIDGETS_MAIN(tst_keyboard_user, KeyboardUserTest)
#include "tst_keyboard_user.moc"
