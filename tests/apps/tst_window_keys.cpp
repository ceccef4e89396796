#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "apps/serventa/SuiteWindows.h"
#include "shell/WindowKinds.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <memory>

using namespace shell::kinds;

namespace {

const QString measurementTemplate = QStringLiteral("sistema/medicao.kvt");
const QString companyQuery = QStringLiteral("SELECT Empresa FROM Dados");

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

  private:
    QWidget* shown(const QString& kind);
    QString storedCompany() const;

    std::unique_ptr<SuiteFixture> fixture;
};

void WindowKeysTest::init()
{
    fixture = std::make_unique<SuiteFixture>(serventa::registerSuiteWindows);
    QVERIFY(fixture->isValid());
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
    return querySingle(fixture->folder().path(measurementTemplate), companyQuery).toString();
}

// A window's close or cancel command, run by Esc from the focused control; what a box held
// is written, or refused, as that command does it.
void WindowKeysTest::escapeRunsTheCloseCommand_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("focusedBox"); // typed into first; empty: the window itself
    QTest::addColumn<QString>("storedCompany");

    QTest::newRow("About") << About << QString() << QString();
    QTest::newRow("main help") << MainHelp << QString() << QString();
    QTest::newRow("modules help") << ModulesHelp << QString() << QString();
    QTest::newRow("notes") << Notes << QString() << QString();
    QTest::newRow("register") << Register << QString() << QString();
    QTest::newRow("exchange") << Exchange << QString() << QString();
    QTest::newRow("column chooser") << QStringLiteral("exib") << QString() << QString();
    QTest::newRow("settings, edit written") << Settings << "Text3"
                                            << "Construtora Esc";
}

void WindowKeysTest::escapeRunsTheCloseCommand()
{
    QFETCH(QString, kind);
    QFETCH(QString, focusedBox);
    QFETCH(QString, storedCompany);
    const QString before = this->storedCompany();
    QWidget* window = shown(kind);
    QVERIFY(window);
    QWidget* target = window;
    if (!focusedBox.isEmpty()) {
        auto* box = window->findChild<QLineEdit*>(focusedBox);
        QVERIFY(box);
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, storedCompany);
        target = box;
    }

    QTest::keyClick(target, Qt::Key_Escape);

    QVERIFY(!fixture->windows().loaded(kind));
    QCOMPARE(this->storedCompany(), storedCompany.isEmpty() ? before : storedCompany);
    QVERIFY(fixture->prompt().asked().isEmpty());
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

// Alt with a button's letter runs it from wherever the focus is, before the menu titles that
// share the letter; a disabled button's letter does nothing.
void WindowKeysTest::sheetToolbarLettersRunTheirButtons()
{
    QWidget* sheet = shown(QuantitySheet);
    QVERIFY(sheet);
    auto* toolbar = sheet->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    QVERIFY(!toolbar->findChild<QAction*>(QStringLiteral("excluir"))->isEnabled());
    QWidget* focused = sheet->focusWidget() ? sheet->focusWidget() : sheet;

    QTest::keyClick(focused, Qt::Key_E, Qt::AltModifier);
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

QTEST_MAIN(WindowKeysTest)
#include "tst_window_keys.moc"
