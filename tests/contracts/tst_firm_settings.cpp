/*
 * Qt Test suite for the firm-settings part of the contracts window, checking both the widgets and
 * what lands in the empresa table of the contracts file. Each test function (and each data row)
 * gets a fresh ContractsWindowFixture, opens the window, acts through simulated clicks, keys,
 * enter and mouse-move events, then reads columns back with stored(). Prompts are answered ahead
 * of time through fixture->prompt(), and cleanup insists none is left unused, so a test must queue
 * exactly as many answers as the dialogs it triggers. reopen() closes and reopens the window to
 * prove a value came back from the file rather than from the widgets.
 */
#include "ContractsWindowFixture.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "contracts/ContractsWindow.h"
#include "contracts/WelcomeTab.h"
#include "platform/database/DataControl.h"
#include "platform/locale/Dates.h"
#include "platform/window/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace tst_firm_settings {

using platform::PromptAnswer;
using platform::toTwips;
using platform::db::DataControl;

namespace {

// Captions of the lock button Command5: lockCaption while the fields are editable, editCaption
// once they are locked; the ampersand is part of the text that verifyLocked compares.
const QString lockCaption = QStringLiteral("&Travar e salvar");
const QString editCaption = QStringLiteral("&Editar");

// Controls the lock disables and unlocking enables again; verifyLocked checks each one by name.
const QStringList lockedControls = {
    "Text10", "Text9",  "Text35",   "Text5",  "Text8",  "Text4",  "Text16", "Text11", "Text2",
    "Text33", "Text3",  "Command4", "Check3", "Check5", "Check6", "Check7", "Check1", "Check10",
    "Text36", "Text37", "Text1",    "Text32", "Text34", "Text13", "Text27", "Text26"};

} // namespace

class FirmSettingsTest : public QObject {
    Q_OBJECT
  private slots:
    // A new fixture per run means no window, prompt queue or file state carries over from the
    // previous test or data row.
    void init() { fixture = std::make_unique<ContractsWindowFixture>(); }
    void cleanup()
    {
        // An answer still pending means a dialog the test expected never appeared.
        QCOMPARE(fixture->prompt().pending(), 0);
        fixture.reset();
    }
    void lockTravelsWithTheFile();
    void lockFollowsTheBoundFileBothWays();
    void lockRepairsPercentagesAndDate();
    void aLimitThatIsNoAmountIsRefusedByItsLineAndColumn_data();
    void aLimitThatIsNoAmountIsRefusedByItsLineAndColumn();
    void limitBoxesTidyWhenEditingEnds_data();
    void limitBoxesTidyWhenEditingEnds();
    void storedLimitsShowTidiedWithoutAnEdit();
    void cnpjButtonSaysWhetherItIsValid_data();
    void cnpjButtonSaysWhetherItIsValid();
    void measurementAlertSwitchesTheSweep();
    void todayButtonFillsTheDate();
    void logoGrowsAndShrinksWithinItsBounds();
    void logoSizeStaysWithTheFile();
    void bannerHintsOnMouseOver();
    void notesKeepTheirLines();

  private:
    // Looks a child widget up by object name and type through the fixture.
    template <typename Widget> Widget* control(const QString& name) const
    {
        return fixture->find<Widget>(name);
    }
    // Reads one column of empresa from the contracts file; the tests treat the table as a single
    // row.
    QVariant stored(const QString& field) const
    {
        return querySingle(fixture->contractsFile(),
                           QStringLiteral("SELECT %1 FROM empresa").arg(field));
    }
    // The same button locks and unlocks, so each call flips the state; tests click twice to get
    // back to an editable form.
    void clickLock() { QTest::mouseClick(control<QPushButton>("Command5"), Qt::LeftButton); }
    // Fails if the window will not close, otherwise succeeds when the fixture opens a new window
    // on the same file.
    bool reopen()
    {
        if (!fixture->window()->close())
            return false;
        return fixture->open() != nullptr;
    }
    // Locked means the caption reads editCaption and every listed control is disabled; unlocked is
    // the reverse. Text6 is outside the list and must stay enabled either way.
    void verifyLocked(bool locked)
    {
        QCOMPARE(control<QPushButton>("Command5")->text(), locked ? editCaption : lockCaption);
        for (const QString& name : lockedControls)
            QVERIFY2(control<QWidget>(name)->isEnabled() != locked, qPrintable(name));
        QVERIFY(control<QLineEdit>("Text6")->isEnabled());
    }
    // A mouse move over the logo with these buttons held, as the window receives it.
    void dragOverLogo(Qt::MouseButtons held)
    {
        QLabel* logo = control<QLabel>("Image1");
        // A point inside the label, in its own coordinates; the global position is derived from it
        // so both agree.
        const QPointF inside(2, 2);
        QMouseEvent move(QEvent::MouseMove, inside, logo->mapToGlobal(inside), Qt::NoButton, held,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(logo, &move);
    }
    // Converted from pixels to twips so it can be compared with the twip values kept in the file.
    int logoHeight() const { return toTwips(control<QLabel>("Image1")->height()); }

    std::unique_ptr<ContractsWindowFixture> fixture;
};

// The lock is stored in column bol, -1 when locked and 0 when not, and a reopened window takes its
// state from there.
void FirmSettingsTest::lockTravelsWithTheFile()
{
    QVERIFY(fixture->open());
    verifyLocked(false);

    clickLock();
    verifyLocked(true);
    QCOMPARE(stored("bol").toInt(), -1);
    QVERIFY(reopen());
    verifyLocked(true);

    clickLock();
    verifyLocked(false);
    QCOMPARE(stored("bol").toInt(), 0);
    QVERIFY(reopen());
    verifyLocked(false);
}

// The file is changed behind the window's back; refresh reloads the row and followBoundFile makes
// the tab apply it. Locking first at the start means the first update proves the unlocking
// direction.
void FirmSettingsTest::lockFollowsTheBoundFileBothWays()
{
    QVERIFY(fixture->open());
    auto* tab = fixture->window()->findChild<contracts::WelcomeTab*>();
    auto* firm = control<DataControl>("Data4");
    clickLock();

    QVERIFY(runSql(fixture->contractsFile(), {QStringLiteral("UPDATE empresa SET bol = 0")}));
    firm->refresh();
    tab->followBoundFile();
    verifyLocked(false);

    QVERIFY(runSql(fixture->contractsFile(), {QStringLiteral("UPDATE empresa SET bol = -1")}));
    firm->refresh();
    tab->followBoundFile();
    verifyLocked(true);
}

void FirmSettingsTest::lockRepairsPercentagesAndDate()
{
    QVERIFY(fixture->open());
    // Locking writes the row: the emptied percentage box is shown and stored as 0, and "12,5" with
    // a comma is read as 12.5.
    ContractsWindowFixture::retype(*control<QLineEdit>("Text1"), QString());
    ContractsWindowFixture::retype(*control<QLineEdit>("Text32"), QStringLiteral("12,5"));
    ContractsWindowFixture::retype(*control<QLineEdit>("Text8"), QStringLiteral("05/03/2024"));
    clickLock();
    QCOMPARE(control<QLineEdit>("Text1")->text(), QStringLiteral("0"));
    QCOMPARE(stored("l1").toDouble(), 0.0);
    QCOMPARE(stored("l2").toDouble(), 12.5);
    QCOMPARE(control<QLineEdit>("Text8")->text(), QStringLiteral("05/03/2024"));

    clickLock();
    // An emptied date is filled with the fixture's fixed today when locking.
    ContractsWindowFixture::retype(*control<QLineEdit>("Text8"), QString());
    clickLock();
    QCOMPARE(control<QLineEdit>("Text8")->text(),
             platform::formatShortDate(ContractsWindowFixture::defaultToday));

    // Text that names no date is refused with the file's date message, and kept.
    clickLock();
    ContractsWindowFixture::retype(*control<QLineEdit>("Text8"), QStringLiteral("ontem"));
    // Queued before the click because the refusal dialog appears during it.
    fixture->prompt().answer(PromptAnswer::Ok);
    clickLock();
    QCOMPARE(fixture->prompt().last().text,
             QStringLiteral("O registro não foi gravado:\r\nO campo Data aceita apenas datas, "
                            "não \"ontem\"."));
    QCOMPARE(control<QLineEdit>("Text8")->text(), QStringLiteral("ontem"));
    // The refused text never reached the file, so the column still holds the earlier date in ISO
    // form.
    QCOMPARE(stored("data").toString(), ContractsWindowFixture::defaultToday.toString(Qt::ISODate));
    // A short date with dots is accepted and read day first: "1.4.24" becomes 2024-04-01.
    ContractsWindowFixture::retype(*control<QLineEdit>("Text8"), QStringLiteral("1.4.24"));
    clickLock();
    QCOMPARE(stored("data").toString(), QStringLiteral("2024-04-01"));
}

// Each row: the box, its empresa column, text that is no number, the caption the refusal names, a
// valid replacement and the value it should store.
void FirmSettingsTest::aLimitThatIsNoAmountIsRefusedByItsLineAndColumn_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("mended");
    QTest::addColumn<double>("stored");
    QTest::newRow("limit") << "Text33"
                           << "cconvite"
                           << "abc"
                           << "Carta Convite: Limites (R$)"
                           << "1500.5" << 1500.5;
    QTest::newRow("percentage") << "Text34"
                                << "l3"
                                << "dez"
                                << "Concorreência Pública: % Permitida"
                                << "12.5" << 12.5;
    QTest::newRow("days") << "Text3"
                          << "dd"
                          << "um mês"
                          << "dias antes"
                          << "45" << 45.0;
}

// Text that is no amount is not made 0: the file refuses it naming the box by its line and its
// column, and the box keeps it, the frame left open to mend it.
void FirmSettingsTest::aLimitThatIsNoAmountIsRefusedByItsLineAndColumn()
{
    QFETCH(QString, box);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, caption);
    QFETCH(QString, mended);
    QFETCH(double, stored);
    QVERIFY(fixture->open());
    auto* edit = control<QLineEdit>(box);
    // Kept so the test can prove the refused write left the column untouched.
    const double before = this->stored(field).toDouble();
    edit->setFocus();
    ContractsWindowFixture::retype(*edit, typed);
    // Return ends the edit, yet the box keeps the bad text instead of turning it into 0.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(edit->text(), typed);
    fixture->prompt().answer(PromptAnswer::Ok);
    clickLock();
    // Exactly one dialog: the refusal, answered by the queued Ok.
    QCOMPARE(fixture->prompt().asked().size(), 1);
    QCOMPARE(fixture->prompt().last().text,
             QStringLiteral("O registro não foi gravado:\r\nO campo %1 aceita apenas números, "
                            "não \"%2\".")
                 .arg(caption, typed));
    QCOMPARE(edit->text(), typed);
    // Still enabled shows the lock did not go through.
    QVERIFY(edit->isEnabled());
    QCOMPARE(this->stored(field).toDouble(), before);
    ContractsWindowFixture::retype(*edit, mended);
    clickLock();
    QCOMPARE(this->stored(field).toDouble(), stored);
    // Disabled again shows the mended value let the lock complete.
    QVERIFY(!edit->isEnabled());
}

// Each row: text typed, text shown once editing ends, and the value stored. "1500" shows as
// "1.500,00", with dot thousands, comma decimals and two places; 5000000000 checks an amount
// beyond 32-bit integer range; the days box shows a plain "12".
void FirmSettingsTest::limitBoxesTidyWhenEditingEnds_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("stored");
    QTest::newRow("whole") << "Text11"
                           << "1500"
                           << "1.500,00" << 1500.0;
    QTest::newRow("decimals") << "Text2"
                              << "1500,5"
                              << "1.500,50" << 1500.5;
    QTest::newRow("past 32 bits") << "Text37"
                                  << "5000000000"
                                  << "5.000.000.000,00" << 5000000000.0;
    QTest::newRow("empty") << "Text33"
                           << ""
                           << "0,00" << 0.0;
    QTest::newRow("decimal point") << "Text33"
                                   << "1234.5"
                                   << "1.234,50" << 1234.5;
    QTest::newRow("days, a number") << "Text3"
                                    << "12"
                                    << "12" << 12.0;
}

void FirmSettingsTest::limitBoxesTidyWhenEditingEnds()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, stored);
    // Column of empresa behind each box used in the rows.
    const QMap<QString, QString> fields = {{"Text33", "cconvite"},
                                           {"Text11", "tomada"},
                                           {"Text2", "concorre"},
                                           {"Text37", "limite4"},
                                           {"Text3", "dd"}};
    QVERIFY(fixture->open());
    auto* edit = control<QLineEdit>(box);
    edit->setFocus();
    ContractsWindowFixture::retype(*edit, typed);
    // Typing alone does not reformat the box.
    QCOMPARE(edit->text(), typed); // typing is left alone
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), shown);
    // Locking writes the row so the stored value can be checked.
    clickLock();
    QCOMPARE(this->stored(fields.value(box)).toDouble(), stored);

    // Leaving the box tidies it too.
    clickLock();
    edit->setFocus();
    ContractsWindowFixture::retype(*edit, typed);
    // Moving focus to another box ends the edit there.
    control<QLineEdit>("Text10")->setFocus();
    QCOMPARE(edit->text(), shown);
}

void FirmSettingsTest::storedLimitsShowTidiedWithoutAnEdit()
{
    // Written before opening, so the window must format values as it loads them; a NULL limit
    // shows as "0,00".
    QVERIFY(runSql(fixture->contractsFile(),
                   {QStringLiteral("UPDATE empresa SET cconvite = 80000, tomada = NULL")}));
    QVERIFY(fixture->open());
    QCOMPARE(control<QLineEdit>("Text33")->text(), QStringLiteral("80.000,00"));
    QCOMPARE(control<QLineEdit>("Text11")->text(), QStringLiteral("0,00"));
    // Formatting on load does not leave the row marked as edited.
    QVERIFY(!control<DataControl>("Data4")->isEditing());

    // A row write takes what is typed, tidied, even without the box being left.
    ContractsWindowFixture::retype(*control<QLineEdit>("Text33"), QStringLiteral("1234.5"));
    // update writes the row directly, with no focus change or Return.
    QVERIFY(control<DataControl>("Data4")->update());
    QCOMPARE(control<QLineEdit>("Text33")->text(), QStringLiteral("1.234,50"));
    QCOMPARE(stored("cconvite").toDouble(), 1234.5);
}

// An empty message means the button must show no dialog at all.
void FirmSettingsTest::cnpjButtonSaysWhetherItIsValid_data()
{
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QString>("message"); // none: no box
    QTest::newRow("valid") << "11.222.333/0001-81"
                           << "CNPJ válido!";
    // Same number with the last check digit changed.
    QTest::newRow("wrong check digit") << "11.222.333/0001-82"
                                       << "CNPJ inválido!";
    QTest::newRow("empty") << ""
                           << "";
}

void FirmSettingsTest::cnpjButtonSaysWhetherItIsValid()
{
    QFETCH(QString, cnpj);
    QFETCH(QString, message);
    QVERIFY(fixture->open());
    ContractsWindowFixture::retype(*control<QLineEdit>("Text9"), cnpj);
    // Answer queued only when a dialog is expected, otherwise cleanup would find it unused.
    if (!message.isEmpty())
        fixture->prompt().answer(PromptAnswer::Ok);
    QTest::mouseClick(control<QPushButton>("SSCommand2"), Qt::LeftButton);
    QCOMPARE(fixture->prompt().asked().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(fixture->prompt().last().text, message);
        // The result dialog offers Ok only.
        QCOMPARE(fixture->prompt().last().buttons, platform::PromptButtons::Ok);
    }
}

// Check10 enables the Command24 button while checked and disables it when cleared.
void FirmSettingsTest::measurementAlertSwitchesTheSweep()
{
    QVERIFY(fixture->open());
    auto* sweep = control<QPushButton>("Command24");
    QVERIFY(!sweep->isEnabled()); // the shipped file has the alert off
    QTest::mouseClick(control<QCheckBox>("Check10"), Qt::LeftButton);
    QVERIFY(sweep->isEnabled());
    QTest::mouseClick(control<QCheckBox>("Check10"), Qt::LeftButton);
    QVERIFY(!sweep->isEnabled());
}

void FirmSettingsTest::todayButtonFillsTheDate()
{
    QVERIFY(fixture->open());
    // The fixture fixes today's date, so the filled text is predictable.
    QTest::mouseClick(control<QPushButton>("Command4"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>("Text8")->text(),
             platform::formatShortDate(ContractsWindowFixture::defaultToday));
}

// The logo starts at 240 twips high. Left-button drags grow it and right-button drags shrink it, 3
// % per step; both or no buttons leave it alone.
void FirmSettingsTest::logoGrowsAndShrinksWithinItsBounds()
{
    QVERIFY(fixture->open());
    QLabel* logo = control<QLabel>("Image1");
    const int right = logo->geometry().right();
    QCOMPARE(logoHeight(), 240);

    dragOverLogo(Qt::LeftButton | Qt::RightButton);
    dragOverLogo(Qt::NoButton);
    QCOMPARE(logoHeight(), 240);

    // More steps than it takes either way: the size stops at its bound.
    for (int step = 0; step < 200; ++step)
        dragOverLogo(Qt::LeftButton);
    // It stops near 7200 twips; the 3 % and 15 twip margins allow one step's overshoot and pixel
    // rounding.
    QVERIFY(logoHeight() >= 7200 - 15);
    QVERIFY(logoHeight() < 7200 * 1.03 + 15);
    // The right edge stays put within a pixel, so the logo grows toward the left.
    QVERIFY(qAbs(logo->geometry().right() - right) <= 1);

    for (int step = 0; step < 200; ++step)
        dragOverLogo(Qt::RightButton);
    // Shrinking stops near 200 twips with the same allowances.
    QVERIFY(logoHeight() <= 200 + 15);
    QVERIFY(logoHeight() > 200 / 1.03 - 15);
}

void FirmSettingsTest::logoSizeStaysWithTheFile()
{
    QVERIFY(fixture->open());
    for (int step = 0; step < 10; ++step)
        dragOverLogo(Qt::LeftButton);
    // The size is saved with the file and taken back on reopen.
    QVERIFY(reopen());
    // 240 and 165 twips grown by 3 % ten times.
    QCOMPARE(stored("h").toInt(), 323);
    QCOMPARE(stored("w").toInt(), 222);
    // Text59 shows the stored height, and the label itself is back near that height.
    QCOMPARE(control<QLineEdit>("Text59")->text(), QStringLiteral("323"));
    QVERIFY(qAbs(logoHeight() - 323) <= 15);
}

void FirmSettingsTest::bannerHintsOnMouseOver()
{
    QVERIFY(fixture->open());
    auto* banner = control<QLabel>("lblcelula");
    // Hint texts are compared exactly, padding spaces included.
    const QList<std::pair<QString, QString>> hints = {
        {"Command4", "   Lança a data de hoje na caixa de texto.   "},
        {"Command5", "   Desabilita as edições nas caixas de texto (alterna).   "},
        {"SSCommand2", "   Verifica a validade do CNPJ.   "}};
    for (const auto& [name, hint] : hints) {
        // Entering each button, sent straight to it, sets the banner to that button's hint.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(control<QWidget>(name), &enter);
        QCOMPARE(banner->text(), hint);
    }
    // Moving over the logo with no button held shows the drag hint.
    dragOverLogo(Qt::NoButton);
    QCOMPARE(banner->text(),
             QStringLiteral("   Arraste com o botão direito ou esquerdo do mouse.   "));
}

void FirmSettingsTest::notesKeepTheirLines()
{
    QVERIFY(fixture->open());
    auto* notes = control<QPlainTextEdit>("Text16");
    QVERIFY(notes);
    notes->setFocus();
    // Return inside the notes box starts a new line.
    QTest::keyClicks(notes, QStringLiteral("Obra na sede"));
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, QStringLiteral("e no canteiro"));
    QVERIFY(reopen());
    // The line break is stored as a single "\n" and shown the same way after reopening.
    QCOMPARE(stored("obs").toString(), QStringLiteral("Obra na sede\ne no canteiro"));
    QCOMPARE(control<QPlainTextEdit>("Text16")->toPlainText(),
             QStringLiteral("Obra na sede\ne no canteiro"));
}

} // namespace tst_firm_settings

// FirmSettingsTest is declared with Q_OBJECT in this source file, so its moc output is included
// right after the main macro.
SERVENTA_TEST_WIDGETS_MAIN(tst_firm_settings, FirmSettingsTest)
#include "tst_firm_settings.moc"
