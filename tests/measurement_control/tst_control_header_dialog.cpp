/*
 * Qt Test cases drive the control sheet's header dialog, dadosmed, on a file bound anew for each
 * case. Before every case, init shows the sheet and binds a file whose Dados row has fixed dates
 * and no logo. It then opens the dialog through mnucabecalho and waits until the dialog is
 * exposed; cleanup requires closeSheet to return 0. The cases reach the dialog's widgets through
 * the box, picker and pressDateButton helpers. They check what reaches the sheet's controls, and
 * what reaches the Dados row through querySingle on the bound path.
 */
#include "ActivitySheetFixture.h"
#include "HeaderDialogDriver.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "UserInput.h"
#include "WindowBeside.h"
#include "measurement_control/ControlWindows.h"
#include "platform/window/Twips.h"
#include "sheets/HeaderRowDialog.h"
#include "shell/DatePickerWindow.h"
#include "shell/Theme.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tst_control_header_dialog {

using platform::PromptAnswer;
using platform::PromptIcon;

// The control sheet's header dialog dadosmed on a file made from the shipped template: its own
// texts and colours, its copies into the control sheet, and its picker Calenda3 with the
// dialog's four codes.
class ControlHeaderDialogTest : public QObject, public ActivitySheetFixture {
    Q_OBJECT
  public:
    // The fixture gets the control windows' registration, the key "medic", the settings file and
    // the template under ControleMedições; the cases use its sheet, windows, prompt, bindFile and
    // querySingle.
    ControlHeaderDialogTest()
        : ActivitySheetFixture({measurement_control::registerControlWindows,
                                QStringLiteral("medic"), QStringLiteral("sistema/medic.kvt"),
                                QStringLiteral("ControleMedições/c.mdb")})
    {
    }

  private:
    // The bound file from init, read back by every querySingle check; init rejects an empty path.
    QString path;
    // Set anew by each init; once pnlTitle is clicked the dialog is no longer loaded, and that
    // case then reads only the sheet and the file.
    sheets::HeaderRowDialog* dialog = nullptr;

    QLineEdit* box(const QString& name) const { return dialog->findChild<QLineEdit*>(name); }
    shell::DatePickerWindow* picker() const
    {
        // Null when Calenda3 is not loaded, which the cases use to see the picker close after a
        // day is chosen.
        return fixture->windows().loaded<shell::DatePickerWindow>(QStringLiteral("Calenda3"));
    }
    // QPushButton::click fires the button without a mouse event or a focus change.
    void pressDateButton(const QString& name) { dialog->findChild<QPushButton*>(name)->click(); }

  private slots:
    void init()
    {
        QVERIFY(showSheet());
        // Fixing dataini lets the picker cases know what untouched boxes hold, e.g. Text7 showing
        // 06/01/2025, and clearing logo lets the logo case expect NULL.
        path = bindFile({QStringLiteral("UPDATE Dados SET data = '2025-03-10', dataini = "
                                        "'2025-01-06', logo = NULL")});
        QVERIFY(!path.isEmpty());
        // The menu item opens dadosmed as its own loaded window, looked up by name on the next
        // line.
        click(QStringLiteral("mnucabecalho"));
        dialog = fixture->windows().loaded<sheets::HeaderRowDialog>(QStringLiteral("dadosmed"));
        // Waiting for exposure makes later clicks and key presses reach a shown window.
        QVERIFY(dialog && QTest::qWaitForWindowExposed(dialog));
    }
    void cleanup() { QCOMPARE(closeSheet(), 0); }

    void hasTheControlsTextsAndColours()
    {
        QCOMPARE(dialog->windowTitle(),
                 QStringLiteral(" Cabeçalho da planilha e outros dados deste arquivo"));
        // The expected size is given in twips and turned into pixels by platform::twips before
        // comparing.
        QCOMPARE(dialog->size(), QSize(platform::twips(8895), platform::twips(6165)));
        QStringList labels;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            labels << label->text();
        QVERIFY(labels.contains(QStringLiteral("Referência")));
        // Together with the previous check this pins the control's wording: Referência shown, Nome
        // absent.
        QVERIFY(!labels.contains(QStringLiteral("Nome")));
        for (const char* name : {"SSPanel1", "pnlTitle"}) {
            const QLabel* panel = dialog->findChild<QLabel*>(QLatin1String(name));
            QVERIFY(panel->toolTip().isEmpty());
            QCOMPARE(shell::backColour(*panel), QColor(192, 192, 255));
            QCOMPARE(panel->palette().color(QPalette::WindowText), QColor(Qt::black));
        }
        QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("SSCommand1"))->toolTip().isEmpty());
    }

    // "Número" goes into "Controle Nº", never the value.
    void theNumberGoesIntoTheSheet()
    {
        // Text41(3) takes the number and Text41(1) the value; the distinct 4 and 2500 show which
        // went where.
        box(QStringLiteral("Text41(3)"))->setText(QStringLiteral("4"));
        box(QStringLiteral("Text41(1)"))->setText(QStringLiteral("2500"));
        // Clicking pnlTitle writes and closes the dialog, as the next check confirms.
        QTest::mouseClick(dialog->findChild<QLabel*>(QStringLiteral("pnlTitle")), Qt::LeftButton);
        QVERIFY(!fixture->windows().loaded(QStringLiteral("dadosmed")));
        QCOMPARE(control<QLineEdit>(QStringLiteral("Text41(0)"))->text(), QStringLiteral("4"));
        // Joining both columns with '|' checks them in one query, expecting 4|2500.
        QCOMPARE(querySingle(path, QStringLiteral("SELECT \"Númerodamed\" || '|' || TotalMedido "
                                                  "FROM Dados")),
                 QVariant(QStringLiteral("4|2500")));
    }

    // Typed key by key, "2500,75" stays as typed until the box is left and is the value
    // written.
    void theValueTypedIsTheValueStored()
    {
        // Activation is needed so that retypeFocused's key presses go to the focused box.
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        // Each entry is the box's text after one key, so no formatting happens while typing.
        QCOMPARE(retypeFocused(*box(QStringLiteral("Text41(1)")), QStringLiteral("2500,75")),
                 QStringList({"2", "25", "250", "2500", "2500,", "2500,7", "2500,75"}));
        // Tab leaves the box, and only then does it show the currency form.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(box(QStringLiteral("Text41(1)"))->text(), QStringLiteral("R$ 2.500,75"));
        // Clicking SSPanel1 writes the row; the stored number is 2500.75, not the shown text.
        QTest::mouseClick(dialog->findChild<QLabel*>(QStringLiteral("SSPanel1")), Qt::LeftButton);
        QCOMPARE(querySingle(path, QStringLiteral("SELECT TotalMedido FROM Dados")).toDouble(),
                 2500.75);
    }

    // Calenda3 beside the button on the screen; the day goes into that button's box only.
    void eachDateButtonAimsThePicker_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("target");
        QTest::newRow("Em") << "SSCommand1"
                            << "Text3";
        QTest::newRow("Data") << "SSCommand2"
                              << "Text4";
        QTest::newRow("Início") << "SSCommand3"
                                << "Text7";
        QTest::newRow("Final") << "SSCommand4"
                               << "Text6";
    }
    void eachDateButtonAimsThePicker()
    {
        QFETCH(QString, button);
        QFETCH(QString, target);
        pressDateButton(button);
        QVERIFY(picker());
        QCOMPARE(picker()->windowTitle(), QStringLiteral("  Vadrel-Medic"));
        // besideFault returns an empty string when the picker sits beside the button, otherwise a
        // description used as the failure message.
        const QString notBeside = besideFault(*picker(), *dialog->findChild<QPushButton*>(button));
        QVERIFY2(notBeside.isEmpty(), qPrintable(notBeside));
        // The snapshot lets every box the day must not reach be checked unchanged.
        QMap<QString, QString> before;
        for (const char* name : {"Text3", "Text4", "Text7", "Text6"})
            before[QLatin1String(name)] = box(QLatin1String(name))->text();
        // Picking a day directly closes the picker, as the next check shows.
        picker()->onDayClicked(QDate(2025, 5, 20));
        QVERIFY(!picker());
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            // Data and Em show the one date field.
            const bool sameField = (target == "Text3" || target == "Text4") &&
                                   (it.key() == "Text3" || it.key() == "Text4");
            // Row Início: Text7 becomes 20/05/2025 while the others keep their old texts. Row
            // Data: both Text3 and Text4 become 20/05/2025.
            QCOMPARE(box(it.key())->text(),
                     it.key() == target || sameField ? QStringLiteral("20/05/2025") : it.value());
        }
    }

    // A second button while the picker is open moves it and takes the next day.
    void aSecondButtonRetargetsTheOpenPicker()
    {
        pressDateButton(QStringLiteral("SSCommand3"));
        shell::DatePickerWindow* open = picker();
        pressDateButton(QStringLiteral("SSCommand4"));
        // Pointer equality shows that the open window is reused, not a second one opened.
        QCOMPARE(picker(), open);
        const QString notBeside =
            besideFault(*open, *dialog->findChild<QPushButton*>(QStringLiteral("SSCommand4")));
        QVERIFY2(notBeside.isEmpty(), qPrintable(notBeside));
        open->onDayClicked(QDate(2025, 6, 30));
        QCOMPARE(box(QStringLiteral("Text6"))->text(), QStringLiteral("30/06/2025"));
        // Text7 keeps its dataini text, so the first button's target was dropped.
        QCOMPARE(box(QStringLiteral("Text7"))->text(), QStringLiteral("06/01/2025"));
    }

    // The dialog writes the header row, then the sheet's own date button sets "Em" and the
    // sheet's "Atualizar" writes it. The dialog's write is the program's own: nothing is asked,
    // and the file holds the dialog's name beside the sheet's date.
    void theSheetWritesItsDateAfterTheDialogWroteTheRow()
    {
        const QDate today = QDate::currentDate();
        // Day 20 exists in every month and differs from day 9, the date given to the dialog, so
        // the stored date shows which write came last.
        const QDate sheetsDay(today.year(), today.month(), 20);
        writeHeaderThenSheetDate(fixture->windows(),
                                 {dialog, sheet, QStringLiteral("Calenda3"),
                                  QStringLiteral("Text41(4)"), QStringLiteral("Ana Lima"),
                                  QDate(today.year(), today.month(), 9), sheetsDay});
        // A failed check inside the helper returns only from the helper, so the case stops here.
        if (QTest::currentTestFailed())
            return;
        // An empty list means no question was shown during either write.
        QVERIFY(fixture->prompt().asked().isEmpty());
        // data must hold the sheet's date in ISO form and feito the name typed into Text41(4).
        QCOMPARE(querySingle(path, QStringLiteral("SELECT data || '|' || feito FROM Dados")),
                 QVariant(sheetsDay.toString(Qt::ISODate) + QStringLiteral("|Ana Lima")));
    }

    // The logo question carries the control's title; no answer stores anything.
    void aCancelledLogoChangesNothing_data()
    {
        QTest::addColumn<bool>("fileDialogCancelled");
        QTest::newRow("question") << false;
        QTest::newRow("file dialog") << true;
    }
    void aCancelledLogoChangesNothing()
    {
        QFETCH(bool, fileDialogCancelled);
        // Cancel answers the question; Ok goes on to the file dialog, where an empty answer
        // cancels it.
        fixture->prompt().answer(fileDialogCancelled ? PromptAnswer::Ok : PromptAnswer::Cancel);
        if (fileDialogCancelled)
            fixture->prompt().answerFile({});
        dialog->replaceLogo();
        const auto& asked = fixture->prompt().asked();
        QCOMPARE(asked.at(0).title, QStringLiteral(" Controle de Medições"));
        // The file dialog counts as a second entry in asked.
        QCOMPARE(asked.size(), fileDialogCancelled ? 2 : 1);
        // logo stays as init left it, NULL.
        QVERIFY(querySingle(path, QStringLiteral("SELECT logo FROM Dados")).isNull());
    }
};

} // namespace tst_control_header_dialog

SERVENTA_TEST_WIDGETS_MAIN(tst_control_header_dialog, ControlHeaderDialogTest)
#include "tst_control_header_dialog.moc"
