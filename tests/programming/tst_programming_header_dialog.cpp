#include "ActivitySheetFixture.h"
#include "HeaderDialogDriver.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "UserInput.h"
#include "WindowBeside.h"
#include "platform/locale/Dates.h"
#include "platform/window/Twips.h"
#include "programming/ProgrammingWindows.h"
#include "sheets/HeaderRowDialog.h"
#include "shell/DatePickerWindow.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tst_programming_header_dialog {

using platform::PromptAnswer;
using platform::PromptIcon;

namespace {

const QString today = QDate::currentDate().toString(Qt::ISODate);

} // namespace

// The programming sheet's header dialog dadosprog, opened from its menu on a file made from the
// shipped template: what it shows, writes and copies into the sheet, its date boxes and
// picker, and how it closes before the sheet changes file.
class ProgrammingHeaderDialogTest : public QObject, public ActivitySheetFixture {
    Q_OBJECT
  public:
    ProgrammingHeaderDialogTest()
        : ActivitySheetFixture(
              {programming::registerProgrammingWindows, QStringLiteral("programacao"),
               QStringLiteral("sistema/programacao.kvt"), QStringLiteral("Programações/p.mdb")})
    {
    }

  private:
    QString path;
    sheets::HeaderRowDialog* dialog = nullptr;

    bool openDialog()
    {
        click(QStringLiteral("mnucabecalho"));
        dialog = fixture->windows().loaded<sheets::HeaderRowDialog>(QStringLiteral("dadosprog"));
        return dialog && QTest::qWaitForWindowExposed(dialog);
    }
    QLineEdit* box(const QString& name) const { return dialog->findChild<QLineEdit*>(name); }
    QString sheetBox(const QString& name) const
    {
        return control<QLineEdit>(name) ? control<QLineEdit>(name)->text() : QString();
    }
    void clickPanel(const QString& name)
    {
        QTest::mouseClick(dialog->findChild<QLabel*>(name), Qt::LeftButton);
    }
    QVariant stored(const QString& field) const
    {
        return querySingle(path, QStringLiteral("SELECT \"%1\" FROM Dados").arg(field));
    }

  private slots:
    void init()
    {
        QVERIFY(showSheet());
        path = bindFile({QStringLiteral("UPDATE Dados SET TotalMedido = 1234.5, dataini = NULL, "
                                        "data = '2025-03-10', \"Númerodamed\" = '3'")});
        QVERIFY(!path.isEmpty());
        QVERIFY(openDialog());
    }
    void cleanup() { QCOMPARE(closeSheet(), 0); }

    // The dialog writes the header row, then the sheet's own date button sets "Em" and the
    // sheet's "Atualizar" writes it. The dialog's write is the program's own: nothing is asked,
    // and the file holds the dialog's name beside the sheet's date.
    void theSheetWritesItsDateAfterTheDialogWroteTheRow()
    {
        const QDate now = QDate::currentDate();
        const QDate sheetsDay(now.year(), now.month(), 20);
        writeHeaderThenSheetDate(fixture->windows(),
                                 {dialog, sheet, QStringLiteral("Calenda"),
                                  QStringLiteral("Text41(4)"), QStringLiteral("Ana Lima"),
                                  QDate(now.year(), now.month(), 9), sheetsDay});
        if (QTest::currentTestFailed())
            return;
        QVERIFY(fixture->prompt().asked().isEmpty());
        QCOMPARE(querySingle(path, QStringLiteral("SELECT data || '|' || feito FROM Dados")),
                 QVariant(sheetsDay.toString(Qt::ISODate) + QStringLiteral("|Ana Lima")));
    }

    void showsTheHeaderRow()
    {
        QCOMPARE(dialog->windowTitle(),
                 QStringLiteral(" Cabeçalho da planilha e outros dados do arquivo"));
        QCOMPARE(dialog->size(), QSize(platform::twips(8895), platform::twips(6180)));
        QCOMPARE(box(QStringLiteral("Text41(1)"))->text(), QStringLiteral("R$ 1.234,50"));
        QCOMPARE(box(QStringLiteral("Text4"))->text(), QStringLiteral("10/03/2025"));
        QCOMPARE(box(QStringLiteral("Text3"))->text(), QStringLiteral("10/03/2025"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("SSPanel1"))->toolTip(),
                 QStringLiteral("Atualiza as edições"));
        QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("SSCommand1"))->toolTip(),
                 QStringLiteral("Lança a data na caixa de texto"));
    }

    // The value as typed, after "Atualizar": what the file keeps and the box shows once the
    // dialog is active again.
    void theValueIsTheAmountTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("kept");
        QTest::addColumn<QString>("shown");
        QTest::newRow("number") << "1234,5" << 1234.5 << "R$ 1.234,50";
        QTest::newRow("below one") << "0,5" << 0.5 << "R$ 0,50";
        QTest::newRow("zero") << "0" << 0.0 << "R$ 0,00";
        QTest::newRow("decimal point") << "1234.5" << 1234.5 << "R$ 1.234,50";
        QTest::newRow("money") << "R$ 1.234,50" << 1234.5 << "R$ 1.234,50";
        QTest::newRow("negative") << "-5" << -5.0 << "-R$ 5,00";
    }
    void theValueIsTheAmountTyped()
    {
        QFETCH(QString, typed);
        QFETCH(double, kept);
        QFETCH(QString, shown);
        box(QStringLiteral("Text41(1)"))->setText(typed);
        clickPanel(QStringLiteral("SSPanel1"));
        QCOMPARE(stored(QStringLiteral("TotalMedido")).toDouble(), kept);
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QCOMPARE(box(QStringLiteral("Text41(1)"))->text(), shown);
    }

    // Typed key by key, "1500" stays as typed until the box is left and is the value written.
    void theValueTypedIsTheValueStored()
    {
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QCOMPARE(retypeFocused(*box(QStringLiteral("Text41(1)")), QStringLiteral("1500")),
                 QStringList({"1", "15", "150", "1500"}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(box(QStringLiteral("Text41(1)"))->text(), QStringLiteral("R$ 1.500,00"));
        clickPanel(QStringLiteral("SSPanel1"));
        QCOMPARE(stored(QStringLiteral("TotalMedido")).toDouble(), 1500.0);
    }

    // Every way out writes once what the update steps leave: an empty Início is today's date
    // in the file, and the six boxes are in the sheet, "Número" in "Programação Nº".
    void everyClosingFillsWritesAndCopies_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Atualizar") << "SSPanel1" << false;
        QTest::newRow("Fechar") << "pnlTitle" << true;
        QTest::newRow("close box") << "" << true;
    }
    void everyClosingFillsWritesAndCopies()
    {
        QFETCH(QString, way);
        QFETCH(bool, closes);
        box(QStringLiteral("Text42(4)"))->setText(QStringLiteral("Ponte Norte"));
        box(QStringLiteral("Text41(3)"))->setText(QStringLiteral("12"));
        box(QStringLiteral("Text42(2)"))->setText(QStringLiteral("Março"));
        box(QStringLiteral("Text2"))->setText(QStringLiteral("Construtora"));
        box(QStringLiteral("Text41(4)"))->setText(QStringLiteral("Ana"));
        box(QStringLiteral("Text6"))->setText(QString());
        if (way.isEmpty())
            QVERIFY(dialog->close());
        else
            clickPanel(way);
        QCOMPARE(fixture->windows().loaded(QStringLiteral("dadosprog")) == nullptr ||
                     !fixture->windows().loaded(QStringLiteral("dadosprog"))->isVisible(),
                 closes);
        QCOMPARE(stored(QStringLiteral("dataini")).toString(), today);
        QCOMPARE(stored(QStringLiteral("dataterm")).toString(), today);
        QCOMPARE(stored(QStringLiteral("Obra")).toString(), QStringLiteral("Ponte Norte"));
        QCOMPARE(sheetBox(QStringLiteral("Text41(0)")), QStringLiteral("12"));
        QCOMPARE(sheetBox(QStringLiteral("Text42(4)")), QStringLiteral("Ponte Norte"));
        QCOMPARE(sheetBox(QStringLiteral("Text84")), QStringLiteral("Março"));
        QCOMPARE(sheetBox(QStringLiteral("Text2")), QStringLiteral("Construtora"));
        QCOMPARE(sheetBox(QStringLiteral("Text41(4)")), QStringLiteral("Ana"));
        QCOMPARE(sheetBox(QStringLiteral("Text3")), QStringLiteral("10/03/2025"));
    }

    // Em takes today's date when its editing ends on text that is no date, not while typing;
    // of Data and Em the one edited last is kept, and both show it once written.
    void theEmBoxIsCheckedWhenEditingEnds()
    {
        QLineEdit* em = box(QStringLiteral("Text3"));
        em->setText(QString());
        QCOMPARE(em->text(), QString());
        emit em->editingFinished();
        QCOMPARE(em->text(), platform::formatShortDate(QDate::currentDate()));
        box(QStringLiteral("Text4"))->setText(QStringLiteral("01/02/2025"));
        em->setText(QStringLiteral("05/02/2025"));
        clickPanel(QStringLiteral("SSPanel1"));
        QCOMPARE(stored(QStringLiteral("data")).toString(), QStringLiteral("2025-02-05"));
        QCOMPARE(box(QStringLiteral("Text4"))->text(), QStringLiteral("05/02/2025"));
        QCOMPARE(sheetBox(QStringLiteral("Text3")), QStringLiteral("05/02/2025"));
    }

    // The shared picker beside the button on the screen; a second button while it is open moves
    // it beside itself and sends the next day to its own box only.
    void datesComeFromTheSharedPicker()
    {
        auto* em = dialog->findChild<QPushButton*>(QStringLiteral("SSCommand1"));
        QTest::mouseClick(em, Qt::LeftButton);
        auto* picker =
            fixture->windows().loaded<shell::DatePickerWindow>(QStringLiteral("Calenda"));
        QVERIFY(picker);
        QString notBeside = besideFault(*picker, *em);
        QVERIFY2(notBeside.isEmpty(), qPrintable(notBeside));
        auto* start = dialog->findChild<QPushButton*>(QStringLiteral("SSCommand3"));
        QTest::mouseClick(start, Qt::LeftButton);
        notBeside = besideFault(*picker, *start);
        QVERIFY2(notBeside.isEmpty(), qPrintable(notBeside));
        picker->onDayClicked(QDate(2025, 4, 7));
        QCOMPARE(box(QStringLiteral("Text7"))->text(), QStringLiteral("07/04/2025"));
        QCOMPARE(box(QStringLiteral("Text3"))->text(), QStringLiteral("10/03/2025"));
        QCOMPARE(box(QStringLiteral("Text4"))->text(), QStringLiteral("10/03/2025"));
    }

    // The dialog writes its boxes and closes before the sheet asks about a new file; a row the
    // file refuses keeps it open and stops the command before its question.
    void aFileSwitchClosesTheDialogFirst()
    {
        box(QStringLiteral("Text42(4)"))->setText(QStringLiteral("Ponte Norte"));
        fixture->prompt().answer(PromptAnswer::Cancel);
        click(QStringLiteral("mnunovo"));
        QVERIFY(!fixture->windows().loaded(QStringLiteral("dadosprog")));
        QCOMPARE(fixture->prompt().asked().size(), 1);
        QCOMPARE(fixture->prompt().asked().at(0).text,
                 QStringLiteral(" Criando nova programação. Continuar?"));
        QCOMPARE(stored(QStringLiteral("Obra")).toString(), QStringLiteral("Ponte Norte"));

        QVERIFY(openDialog());
        QVERIFY(runSql(path, {QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON Dados "
                                             "BEGIN SELECT RAISE(ABORT, 'linha recusada'); END")}));
        box(QStringLiteral("Text42(4)"))->setText(QStringLiteral("Ponte Sul"));
        fixture->prompt().clear();
        fixture->prompt().answer(PromptAnswer::Ok);
        click(QStringLiteral("mnunovo"));
        QCOMPARE(fixture->prompt().asked().size(), 1);
        QVERIFY(fixture->prompt().asked().at(0).text.contains(QStringLiteral("linha recusada")));
        QCOMPARE(fixture->prompt().asked().at(0).icon, PromptIcon::Exclamation);
        QVERIFY(dialog->isVisible());
        QCOMPARE(box(QStringLiteral("Text42(4)"))->text(), QStringLiteral("Ponte Sul"));
        QVERIFY(runSql(path, {QStringLiteral("DROP TRIGGER recusa")}));
    }
};

} // namespace tst_programming_header_dialog

SERVENTA_TEST_WIDGETS_MAIN(tst_programming_header_dialog, ProgrammingHeaderDialogTest)
#include "tst_programming_header_dialog.moc"
