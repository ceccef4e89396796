#include "ProgramsOnFiles.h"
#include "SheetSamples.h"
#include "TestMain.h"
#include "shell/WindowKinds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace tst_new_records {

using platform::PromptAnswer;
using namespace shell::kinds;
using namespace runfiles;

namespace {

// The texts the user types into the first two boxes of a new record.
const QString firstText = QStringLiteral("Ab Cd");
const QString secondText = QStringLiteral("Ef Gh");

// Contracts past their due date, so that the contracts window has alerts to show; a note and a
// register entry beside them; documents in the register.
QList<FileOfKind> suiteFiles()
{
    const QString longAgo = QDate::currentDate().addDays(-400).toString(Qt::ISODate);
    return {
        {contractsFile,
         {},
         {QStringLiteral("INSERT INTO contrato (nrordem, empresa, nrcontr, valor, data, prazo, "
                         "cidade, ano) VALUES (1, 'Alfa Obras Ltda', 'CT-1', 1500, '%1', 30, "
                         "'Ouro Preto', '2024'), (2, 'Beta Engenharia', 'CT-2', 980, '%1', 90, "
                         "'Mariana', '2024')")
              .arg(longAgo),
          QStringLiteral("INSERT INTO adt (nrcontr, empresa, nr, data, valor, pr) VALUES ('CT-1', "
                         "'Alfa Obras Ltda', '1', '%1', 100, 10)")
              .arg(longAgo),
          QStringLiteral("INSERT INTO med (nrcontr, empresa, nr, ref, data, valor) VALUES ('CT-1', "
                         "'Alfa Obras Ltda', '1', 'Mar/2024', '%1', 250)")
              .arg(longAgo),
          QStringLiteral("INSERT INTO Cadastro (C1, C2, C3) VALUES ('7', 'Gama Ltda', "
                         "'01/02/2024')")}},
        {quantityFile, QStringLiteral("sistema/medicao.kvt"), sampleMeasurement},
        registerWithTwoDocuments(),
    };
}

// Every row of the table as the file holds it, by rowid, each value as text.
QHash<qint64, QStringList> storedRows(const QString& path, const QString& table)
{
    const QString connection = QStringLiteral("tst_new_records");
    QHash<qint64, QStringList> rows;
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        file.setDatabaseName(path);
        QSqlQuery query(file);
        if (file.open() &&
            query.exec(QStringLiteral("SELECT rowid, * FROM \"%1\" ORDER BY rowid").arg(table))) {
            while (query.next()) {
                QStringList values;
                for (int field = 1; field < query.record().count(); ++field)
                    values << query.value(field).toString();
                rows.insert(query.value(0).toLongLong(), values);
            }
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return rows;
}

// The field of the row that holds the text, plain or inside a rich text page; -1 for none.
int fieldHolding(const QStringList& row, const QString& text)
{
    for (int field = 0; field < row.size(); ++field)
        if (row.at(field).contains(text))
            return field;
    return -1;
}

void typeKeyByKey(const QString& text)
{
    for (const QChar key : text) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused, "a key went to no box");
        QTest::keyClick(focused, key.toLatin1());
    }
}

// A click on the button of that name; a menu item is picked from its menu.
void clickButton(QWidget& window, const QString& name)
{
    auto* button = window.findChild<QAbstractButton*>(name);
    if (!button) {
        runCommand(window, name);
        return;
    }
    QVERIFY2(button->isVisible() && button->isEnabled(), qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// A user who starts a record types into it at once: the command puts the focus in the first box
// the user fills, its proposed text selected, and Tab takes them to the next one. No message box
// opens meanwhile, also where the file holds contracts whose alerts are due.
class NewRecordsTest : public QObject {
    Q_OBJECT

  private slots:
    void typedTextsGoIntoTheNewRecord_data();
    void typedTextsGoIntoTheNewRecord();
};

void NewRecordsTest::typedTextsGoIntoTheNewRecord_data()
{
    QTest::addColumn<bool>("inDiary"); // else in the suite
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("tab");               // of the contracts window; -1: none
    QTest::addColumn<QString>("before");        // a button that shows where records are made
    QTest::addColumn<QString>("command");       // the button that starts the record
    QTest::addColumn<QStringList>("questions"); // the command asks, and the user says yes
    QTest::addColumn<QString>("save");          // the button that writes it; none: the close box
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("boxes"); // of the record, that the user types into: one or two
    // With the key that goes from the first to the second: Tab, or from a grid's cell, where Tab
    // walks the cells, Ctrl+Tab.
    QTest::addColumn<Qt::KeyboardModifiers>("next");
    QTest::addColumn<QString>("second"); // what goes into the second: a date in a date's box

    const bool suite = false;
    const bool diary = true;
    const QString none;
    const QString notesTable = QStringLiteral("Table2");
    const QString models = QStringLiteral("Diário de obra/modelosd.mdb");
    QTest::newRow("suite's notes")
        << suite << Notes << -1 << none << "Command7" << QStringList() << "Command4" << notesFile
        << notesTable << 2 << Qt::KeyboardModifiers() << secondText;
    QTest::newRow("diary's notes")
        << diary << Notes << -1 << none << "Command7" << QStringList() << "Command4" << models
        << notesTable << 2 << Qt::KeyboardModifiers() << secondText;
    QTest::newRow("diary's page models") << diary << diaryPage << -1 << "Command2"
                                         << "Command4" << QStringList() << "Command5" << models
                                         << "Table" << 1 << Qt::KeyboardModifiers() << secondText;
    QTest::newRow("contract sheet")
        << suite << Contracts << 1 << none << "Command13"
        << QStringList{QStringLiteral(" Cadastrar nova Empresa / Contrato?")} << none
        << contractsFile << "contrato" << 2 << Qt::KeyboardModifiers() << secondText;
    QTest::newRow("addenda") << suite << Contracts << 2 << none << "Command16"
                             << QStringList{QStringLiteral(
                                    " Criar novo Aditamento para a Empresa e Contrato ativos (é "
                                    "necessário estarem já cadastrados)?")}
                             << none << contractsFile << "adt" << 2 << Qt::KeyboardModifiers()
                             << secondText;
    QTest::newRow("measurements") << suite << Contracts << 3 << none << "Command11"
                                  << QStringList{QStringLiteral(
                                         " Criar nova Medição para a Empresa e Contrato ativos (é "
                                         "necessário estarem já cadastrados)?")}
                                  << none << contractsFile << "med" << 2 << Qt::KeyboardModifiers()
                                  << secondText;
    QTest::newRow("contract notes")
        << suite << Contracts << 4 << none << "Command6"
        << QStringList{QStringLiteral("Criar nova anotação?")} << "Command9" << contractsFile
        << "Textos" << 2 << Qt::KeyboardModifiers(Qt::ControlModifier) << secondText;
    QTest::newRow("client register")
        << suite << Register << -1 << none << "Command7"
        << QStringList{QStringLiteral(" Criar nova anotação?")} << none << contractsFile
        << "Cadastro" << 2 << Qt::KeyboardModifiers() << QStringLiteral("05/03/2024");
    QTest::newRow("measurement sheet's row")
        << suite << QuantitySheet << -1 << none << "insere" << QStringList() << none << quantityFile
        << "med" << 1 << Qt::KeyboardModifiers() << secondText;
    QTest::newRow("documents sheet")
        << suite << DocumentsSheet << -1 << none << "Command6" << QStringList() << none
        << registerFile << "Docs" << 2 << Qt::KeyboardModifiers() << secondText;
}

void NewRecordsTest::typedTextsGoIntoTheNewRecord()
{
    QFETCH(bool, inDiary);
    QFETCH(QString, window);
    QFETCH(int, tab);
    QFETCH(QString, before);
    QFETCH(QString, command);
    QFETCH(QStringList, questions);
    QFETCH(QString, save);
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(int, boxes);
    QFETCH(Qt::KeyboardModifiers, next);
    QFETCH(QString, second);

    std::unique_ptr<SuiteRun> suite;
    std::unique_ptr<DiaryRun> diary;
    ScriptedPrompt* prompt = nullptr;
    QWidget* shown = nullptr;
    QString path;
    if (!inDiary) {
        suite = std::make_unique<SuiteRun>(suiteFiles());
        QVERIFY(suite->isValid());
        prompt = &suite->prompt();
        path = suite->path(file);
    } else {
        diary = std::make_unique<DiaryRun>(QList<FileOfKind>{});
        QVERIFY(diary->isValid());
        prompt = &diary->prompt();
        path = QDir(diary->root()).filePath(QStringLiteral("Serventa2/") + file);
    }
    // Whatever the window shows as it opens (the alerts due) is answered; from the command on,
    // only its own questions may come, each answered yes.
    prompt->improvise([](const ScriptedPrompt::Record& asked) {
        const bool yesOrNo = asked.buttons == platform::PromptButtons::YesNo ||
                             asked.buttons == platform::PromptButtons::YesNoCancel;
        return QVariant(int(yesOrNo ? PromptAnswer::Yes : PromptAnswer::Ok));
    });
    shown = suite ? suite->show(window) : diary->show(window);
    QVERIFY(shown);
    QApplication::setActiveWindow(shown);
    QVERIFY(QTest::qWaitForWindowActive(shown));
    if (tab >= 0) {
        auto* tabs = shown->findChild<QTabWidget*>();
        QVERIFY(tabs);
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        QCOMPARE(tabs->currentIndex(), tab);
    }
    if (!before.isEmpty())
        clickButton(*shown, before);
    const QHash<qint64, QStringList> stored = storedRows(path, table);
    QVERIFY(!stored.isEmpty());
    const qsizetype askedBefore = prompt->asked().size();

    clickButton(*shown, command);
    typeKeyByKey(firstText);
    if (boxes == 2) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, next);
        typeKeyByKey(second);
    }
    if (save.isEmpty())
        shown->close();
    else
        clickButton(*shown, save);

    QStringList asked;
    for (const ScriptedPrompt::Record& record : prompt->asked().mid(askedBefore))
        asked << record.text;
    QVERIFY2(asked == questions, qPrintable(asked.join(QStringLiteral(" / "))));
    const QHash<qint64, QStringList> after = storedRows(path, table);
    QCOMPARE(after.size(), stored.size() + 1);
    QStringList added;
    for (auto row = after.cbegin(); row != after.cend(); ++row)
        if (!stored.contains(row.key()))
            added = row.value();
    const int first = fieldHolding(added, firstText);
    const int then = boxes == 2 ? fieldHolding(added, second) : -2;
    QVERIFY2(first >= 0 && then != -1 && first != then, qPrintable(added.join(u'|')));

    if (suite)
        suite->end();
    else
        diary->end();
}

} // namespace tst_new_records

SERVENTA_TEST_WIDGETS_MAIN(tst_new_records, NewRecordsTest)
#include "tst_new_records.moc"
