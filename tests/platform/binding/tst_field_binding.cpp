/*
 * Tests FieldBinding, which ties widgets to a field of a DataControl. Shown text follows the
 * current row, edits made by the user or by code become the control's pending edit, and numbers
 * and dates are read and shown in the Brazilian Portuguese locale. init builds a fresh four-row
 * contrato table in a temporary file, opens a control on it and creates a parent window. cleanup
 * destroys the window before the control, so bound widgets go before the control they watch. The
 * cases bind line edits, labels, check boxes and combos, move the control, and compare widget
 * state, control values and what the file stores.
 */
#include "DrawnText.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "platform/binding/FieldBinding.h"
#include "platform/database/DataControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace tst_field_binding {

using namespace platform::db;

class TestFieldBinding : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString path;
    std::unique_ptr<DataControl> control;
    std::unique_ptr<QWidget> window;

    // Reads one value from the file with its own query, to see what was stored rather than what
    // the control holds.
    QVariant stored(const QString& sql) const { return querySingle(path, sql); }

    // Widgets are children of window, so resetting window in cleanup destroys them.
    template <typename Widget> Widget* boundTo(const QString& field)
    {
        auto* widget = new Widget(window.get());
        FieldBinding::bind(widget, control.get(), field);
        return widget;
    }

  private slots:
    // Shown and parsed numbers below, such as "1500,5", assume this default locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        path = dir->filePath(QStringLiteral("contratos.mdb"));
        // Four rows in rowid order: Alfa, Beta, Gama, Delta. Gama has a null valor and tipo, and
        // Delta a null adt; the cases below rely on this order and these nulls.
        QVERIFY(
            runSql(path, {QStringLiteral("CREATE TABLE contrato (empresa TEXT, valor CURRENCY, "
                                         "adt INTEGER, tipo TEXT)"),
                          QStringLiteral("INSERT INTO contrato VALUES ('Alfa', 1500.5, -1, "
                                         "'Venda'), ('Beta', 0, 0, 'Leilão'), ('Gama', NULL, 5, "
                                         "NULL), ('Delta', 12, NULL, 'Outros')")}));
        control = std::make_unique<DataControl>();
        QVERIFY(control->setDatabase(Database::open(path, {}, nullptr)));
        QVERIFY(control->setTable(QStringLiteral("contrato")));
        window = std::make_unique<QWidget>();
    }

    void cleanup()
    {
        // The window goes first so its bound widgets are destroyed while the control still exists.
        window.reset();
        control.reset();
    }

    void boxesFollowTheCurrentRow()
    {
        auto* name = boundTo<QLineEdit>(QStringLiteral("empresa"));
        auto* amount = boundTo<QLineEdit>(QStringLiteral("valor"));
        auto* label = boundTo<QLabel>(QStringLiteral("empresa"));
        QCOMPARE(name->text(), QStringLiteral("Alfa"));
        // 1500.5 is shown with a comma decimal and no trailing zero.
        QCOMPARE(amount->text(), QStringLiteral("1500,5"));
        QCOMPARE(label->text(), QStringLiteral("Alfa"));
        QVERIFY(control->moveNext());
        QCOMPARE(amount->text(), QStringLiteral("0"));
        QVERIFY(control->moveNext());
        QCOMPARE(name->text(), QStringLiteral("Gama"));
        // A null valor is shown as empty text.
        QCOMPARE(amount->text(), QString());
        QVERIFY(control->moveLast());
        // After the failed moveNext the label is empty and no edit has begun.
        QVERIFY(!control->moveNext());
        QCOMPARE(label->text(), QString());
        QVERIFY(!control->isEditing());
    }

    // A read of another record source (a filter, a sort, another contract's records) gives each
    // box its text, laid out anew, once.
    void aReadShowsEachBoxOnce()
    {
        auto* name = new QLineEdit(window.get());
        QStringList shown;
        // The custom show and read callables let the case record every text shown.
        FieldBinding::bind(
            name, control.get(), QStringLiteral("empresa"),
            [&shown, name](const QString& text) {
                shown.append(text);
                name->setText(text);
            },
            [name] { return name->text(); });
        // Alfa is shown when the box is bound and Beta after the query, since Beta is the only row
        // matching 'B%'.
        QVERIFY(control->setQuery(QStringLiteral("contrato"),
                                  QStringLiteral("WHERE empresa LIKE ? ORDER BY rowid"),
                                  {QStringLiteral("B%")}));
        QCOMPARE(shown, (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta")}));
    }

    void typingIsThePendingEdit()
    {
        auto* name = boundTo<QLineEdit>(QStringLiteral("empresa"));
        // A second box on the same field follows the typing, and the typing box keeps its cursor
        // at the end of the four letters.
        auto* twin = boundTo<QLineEdit>(QStringLiteral("empresa"));
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Zeta"));
        QCOMPARE(control->value(QStringLiteral("empresa")), QVariant(QStringLiteral("Zeta")));
        QCOMPARE(twin->text(), QStringLiteral("Zeta"));
        QCOMPARE(name->cursorPosition(), 4);
        // Moving writes the pending edit to the file, read back at rowid 1.
        QVERIFY(control->moveNext());
        QCOMPARE(stored(QStringLiteral("SELECT empresa FROM contrato WHERE rowid = 1")).toString(),
                 QStringLiteral("Zeta"));
    }

    void numbersAreReadByTheLocale_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        // Typed text parses with dot grouping and a comma decimal; valor is shown without grouping
        // and to four decimals, so 0,123456 is read as 0.123456 but shown as 0,1235; empty text
        // gives a null value.
        QTest::newRow("decimal comma and groups") << "2.500,75" << QVariant(2500.75) << "2500,75";
        QTest::newRow("money rounded") << "0,123456" << QVariant(0.123456) << "0,1235";
        QTest::newRow("empty") << "" << QVariant() << "";
    }

    // Text that reads as no number reaches the row as typed, for the window's rules; the file
    // refuses to store it and the edit stays.
    void textInANumberFieldIsNotStored()
    {
        auto* amount = boundTo<QLineEdit>(QStringLiteral("valor"));
        amount->selectAll();
        // Delete after selectAll empties the box before typing.
        QTest::keyClick(amount, Qt::Key_Delete);
        QTest::keyClicks(amount, "abc");
        QCOMPARE(control->value(QStringLiteral("valor")), QVariant(QStringLiteral("abc")));
        QVERIFY(!control->update());
        QVERIFY(control->isEditing());
        QCOMPARE(amount->text(), QStringLiteral("abc"));
    }

    void numbersAreReadByTheLocale()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        auto* amount = boundTo<QLineEdit>(QStringLiteral("valor"));
        amount->selectAll();
        QTest::keyClick(amount, Qt::Key_Delete);
        QTest::keyClicks(amount, typed);
        QCOMPARE(control->value(QStringLiteral("valor")), value);
        // update writes the value, after which the box shows it formatted again.
        QVERIFY(control->update());
        QCOMPARE(amount->text(), shown);
    }

    void dateBoxShowsAndStoresDates()
    {
        // tipo is a text column; the ISO date stored in row 1 must be shown as dd/MM/yyyy.
        QVERIFY(runSql(path, {QStringLiteral("UPDATE contrato SET tipo = '2024-03-05' "
                                             "WHERE rowid = 1")}));
        QVERIFY(control->refresh());
        auto* date = new QLineEdit(window.get());
        FieldBinding::bindDate(date, control.get(), QStringLiteral("tipo"));
        QCOMPARE(date->text(), QStringLiteral("05/03/2024"));
        // Day comes first and the two-digit year 25 is read as 2025, so 7/4/25 is 7 April 2025.
        date->setText(QStringLiteral("7/4/25"));
        QCOMPARE(control->value(QStringLiteral("tipo")), QVariant(QDate(2025, 4, 7)));
        QVERIFY(control->update());
        QCOMPARE(stored(QStringLiteral("SELECT tipo FROM contrato WHERE rowid = 1")).toString(),
                 QStringLiteral("2025-04-07"));
        QCOMPARE(date->text(), QStringLiteral("07/04/2025"));
        // Text that is no date reaches the control as typed, and clearing the box gives a null
        // value.
        date->setText(QStringLiteral("amanhã"));
        QCOMPARE(control->value(QStringLiteral("tipo")), QVariant(QStringLiteral("amanhã")));
        date->clear();
        QVERIFY(control->value(QStringLiteral("tipo")).isNull());
        QVERIFY(control->moveNext());
        // Beta's tipo, which is no date, is shown as its plain text.
        QCOMPARE(date->text(), QStringLiteral("Leilão"));
    }

    void checkBoxShowsYesNo()
    {
        auto* box = boundTo<QCheckBox>(QStringLiteral("adt"));
        QList<bool> shown;
        // A nonzero adt is checked while 0 and null are not, so -1, 0, 5 and null give true,
        // false, true, false; showing the rows begins no edit.
        for (control->moveFirst(); !control->isEof(); control->moveNext())
            shown.append(box->isChecked());
        QCOMPARE(shown, (QList<bool>{true, false, true, false}));
        QVERIFY(!control->isEditing());

        // Clicking Delta's unchecked box stores -1, which Delta writes when the control moves
        // back; on Gama a click clears 5 to 0, giving -1,0,0,-1 in the file.
        QVERIFY(control->moveLast());
        box->click();
        QCOMPARE(control->value(QStringLiteral("adt")), QVariant(-1));
        QVERIFY(control->movePrevious());
        box->click();
        QVERIFY(control->update());
        QCOMPARE(stored(QStringLiteral("SELECT group_concat(ifnull(adt, 'null')) FROM contrato"))
                     .toString(),
                 QStringLiteral("-1,0,0,-1"));
    }

    // A tri-state box (a group's flag) stores grey as yes; a yes shown on it leaves it grey.
    void triStateBoxStoresGreyAsYes()
    {
        auto* box = boundTo<QCheckBox>(QStringLiteral("adt"));
        box->setTristate(true);
        // Index 1 is Beta, whose adt is 0.
        QVERIFY(control->moveTo(1));
        QCOMPARE(box->checkState(), Qt::Unchecked);
        box->setCheckState(Qt::PartiallyChecked);
        QCOMPARE(control->value(QStringLiteral("adt")), QVariant(-1));
        // Moving on writes Beta's grey as -1; Gama's 5 shows grey, Delta's null shows unchecked,
        // and Beta's stored -1 comes back Checked rather than grey.
        QVERIFY(control->moveTo(2));
        QCOMPARE(box->checkState(), Qt::PartiallyChecked);
        QVERIFY(control->moveTo(3));
        QCOMPARE(box->checkState(), Qt::Unchecked);
        QVERIFY(control->moveTo(1));
        QCOMPARE(box->checkState(), Qt::Checked);
        QVERIFY(!control->isEditing());
        QCOMPARE(stored(QStringLiteral("SELECT adt FROM contrato WHERE rowid = 2")).toInt(), -1);
    }

    void codeSettingABoxIsAnEditToo()
    {
        auto* box = boundTo<QCheckBox>(QStringLiteral("adt"));
        auto* name = boundTo<QLineEdit>(QStringLiteral("empresa"));
        // Values set from code, not by the user, still start the edit that update writes.
        box->setChecked(false);
        name->setText(QStringLiteral("Alfa S.A."));
        QVERIFY(control->update());
        QCOMPARE(
            stored(QStringLiteral("SELECT adt || ' ' || empresa FROM contrato WHERE rowid = 1"))
                .toString(),
            QStringLiteral("0 Alfa S.A."));
    }

    void comboTakesTheUsersChoiceOnly()
    {
        auto* combo = boundTo<QComboBox>(QStringLiteral("tipo"));
        combo->addItems(
            {QStringLiteral("Venda"), QStringLiteral("Leilão"), QStringLiteral("Outros")});
        QVERIFY(control->moveLast());
        QCOMPARE(combo->currentText(), QStringLiteral("Outros"));
        // Changing the index from code on a non-editable combo is not an edit.
        combo->setCurrentIndex(0);
        QVERIFY(!control->isEditing());

        // Moving away and back resets the combo to the stored Outros; Key_Up then picks Leilão as
        // an edit, which is written on the next move.
        QVERIFY(control->moveFirst() && control->moveLast());
        QTest::keyClick(combo, Qt::Key_Up);
        QCOMPARE(control->value(QStringLiteral("tipo")), QVariant(QStringLiteral("Leilão")));
        QVERIFY(control->moveFirst());
        QCOMPARE(combo->currentText(), QStringLiteral("Venda"));
        QCOMPARE(stored(QStringLiteral("SELECT tipo FROM contrato WHERE rowid = 4")).toString(),
                 QStringLiteral("Leilão"));
    }

    void editableComboTakesTyping()
    {
        auto* combo = new QComboBox(window.get());
        combo->setEditable(true);
        combo->addItems({QStringLiteral("Leilão"), QStringLiteral("Outros")});
        FieldBinding::bind(combo, control.get(), QStringLiteral("tipo"));
        // The shown value need not be among the items: Venda shows though it is not listed, and
        // clearing the items keeps the text.
        QCOMPARE(combo->currentText(), QStringLiteral("Venda"));
        combo->clear();
        QCOMPARE(combo->currentText(), QStringLiteral("Venda"));
        QVERIFY(control->moveTo(2));
        // Gama's null tipo shows as empty, with no edit begun.
        QCOMPARE(combo->currentText(), QString());
        QVERIFY(!control->isEditing());

        QTest::keyClicks(combo->lineEdit(), QStringLiteral("Convenio"));
        QCOMPARE(control->value(QStringLiteral("tipo")), QVariant(QStringLiteral("Convenio")));
        QVERIFY(control->moveFirst());
        QCOMPARE(stored(QStringLiteral("SELECT tipo FROM contrato WHERE rowid = 3")).toString(),
                 QStringLiteral("Convenio"));
    }

    // A name too long for its box reads from its start, as drawn, in the boxes the user is not
    // in, a drop-down's included; in the box the user is typing in, the cursor stays at the end.
    void aLongNameShowsItsStartWhereTheUserIsNotTyping()
    {
        const QString name = QStringLiteral("Construtora Horizonte Azul de Minas Gerais Ltda");
        // Row index 1 gets a long name in both empresa and tipo, and setTable reads the table
        // again so the control sees the change.
        QVERIFY(runSql(path, {QStringLiteral("UPDATE contrato SET empresa = '%1', tipo = '%1' "
                                             "WHERE rowid = 2")
                                  .arg(name)}));
        QVERIFY(control->setTable(QStringLiteral("contrato")));
        auto* shown = boundTo<QLineEdit>(QStringLiteral("empresa"));
        auto* typedIn = boundTo<QLineEdit>(QStringLiteral("empresa"));
        auto* choice = new QComboBox(window.get());
        choice->setEditable(true);
        FieldBinding::bind(choice, control.get(), QStringLiteral("tipo"));
        // At 90 pixels each box is too narrow for the name.
        for (QWidget* box : std::initializer_list<QWidget*>{shown, typedIn, choice})
            box->setFixedWidth(90);
        typedIn->move(0, 30);
        choice->move(0, 60);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Focus on typedIn marks it as the box being typed in when the row changes.
        typedIn->setFocus();

        QVERIFY(control->moveTo(1));
        QCOMPARE(shown->text(), name);
        QCOMPARE(shown->cursorPosition(), 0);
        QCOMPARE(choice->lineEdit()->cursorPosition(), 0);
        QCOMPARE(typedIn->cursorPosition(), name.size());
        QCoreApplication::processEvents();
        // The drawn text, with its cut marks removed, must be a start of the name longer than five
        // characters.
        const QString drawn = drawnIn(*shown, shown->rect());
        const QString whole = QString(drawn).remove(QStringLiteral("[cut]"));
        QVERIFY2(whole.size() > 5 && name.startsWith(whole), qPrintable(drawn));
    }
};

} // namespace tst_field_binding

SERVENTA_TEST_WIDGETS_MAIN(tst_field_binding, TestFieldBinding)
#include "tst_field_binding.moc"
