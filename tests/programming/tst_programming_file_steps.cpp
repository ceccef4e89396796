/*
 * Before each test, init shows the programming sheet; afterwards, cleanup requires closeSheet to
 * return 0. Prompt answers are queued on the scripted prompt before a command is clicked, in the
 * order they will be asked. The asked records are then compared with the expected titles, icons,
 * filters and folders. makeFile builds database files from the template plus optional SQL, and
 * holds queries them directly to see what reached disk. Most tests open a file, leave a service
 * edit unwritten, run a command, then check which file the sheet is on and where the edit went.
 */
#include "ActivitySheetFixture.h"
#include "GridDriver.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"
#include "programming/ProgrammingSheet.h"
#include "programming/ProgrammingWindows.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace tst_programming_file_steps {

using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;
using programming::ProgrammingSheet;
using Kind = ScriptedPrompt::Kind;

namespace {

// Titles are compared exactly, including their leading spaces.
const QString commandTitle = QStringLiteral(" Quintara: Serventa");
const QString sheetTitle = QStringLiteral("  Programação de serviços");
const QString filter = QStringLiteral("Bancos-de-dados *.mdb (*.mdb)");
const QString boxEntry = QStringLiteral("Editar títulos diretamente na planilha");
const QString notOpened = QStringLiteral("O arquivo não foi aberto.");
constexpr int servicesColumn = 2;

// Three activity rows stored out of item order.
const QStringList unsortedRows = {
    "INSERT INTO med (Item, \"Serviços\", Un) VALUES ('02', 'Forma', 'P'), ('01', 'Armação', "
    "'R'), ('01', 'Armação', 'P')"};

} // namespace

// New, open, save as and close of the programming sheet, driven through its toolbar and menus
// on files made from the shipped template.
class ProgrammingFileStepsTest : public QObject, public ActivitySheetFixture {
    Q_OBJECT

  public:
    // The name given here is the one that windows().loaded uses below to find the sheet.
    ProgrammingFileStepsTest()
        : ActivitySheetFixture(
              {programming::registerProgrammingWindows, QStringLiteral("programacao"),
               QStringLiteral("sistema/programacao.kvt"), QStringLiteral("Programações/p.mdb")})
    {
    }

  private:
    ScriptedPrompt& prompt() const { return fixture->prompt(); }
    QString inFolder(const QString& name) const
    {
        // inFolder({}) names the programming folder itself; folderFiles and the dialog-folder
        // checks use it that way.
        return fixture->folder().path(QStringLiteral("Programações/") + name);
    }
    // Opened through "abrir", the prompt's records cleared after.
    bool openThroughToolbar(const QString& path)
    {
        // The file answer is queued before the click. Clearing the records afterwards leaves
        // asked() holding only the command under test. Whether the open worked is judged by the
        // session path.
        prompt().answerFile(path);
        click(QStringLiteral("abrir"));
        prompt().clear();
        return sheet->fileSession().path() == path;
    }
    // The service of the first row retyped and not yet written.
    void editFirstService(const QString& text)
    {
        // Clicking the cell first puts the grid on row 0. The new value is not committed, so
        // items().isEditing() stays true.
        GridDriver::clickCell(sheet->grid(), 0, 0, servicesColumn);
        sheet->grid().setCellValue(servicesColumn, text);
    }
    // Whether a row of the file's med holds the service.
    static bool holds(const QString& path, QString service)
    {
        // Single quotes are doubled for the SQL literal, as "Escavação d'água" needs. service is
        // taken by value, so the replace leaves the caller's string alone.
        return querySingle(path, "SELECT count(*) FROM med WHERE \"Serviços\" = '" +
                                     service.replace('\'', "''") + "'")
                   .toInt() > 0;
    }
    QStringList shownRows() const
    {
        QStringList rows;
        // Joins columns 1 and 6 of each row. In the files made here these hold the Item and Un
        // values, so ('01', 'Armação', 'P') shows as "01P".
        for (int row = 0; row < sheet->grid().rowCount(); ++row)
            rows.append(sheet->grid().cellText(row, 1) + sheet->grid().cellText(row, 6));
        return rows;
    }
    QStringList folderFiles() const
    {
        // Sorted by name, so snapshots taken before and after compare equal when nothing was made.
        return QDir(inFolder({})).entryList(QDir::Files, QDir::Name);
    }
    // This and headerBoxesDisabled are separate checks, because "not all enabled" does not mean
    // "all disabled".
    bool headerBoxesEnabled() const
    {
        for (const QLineEdit* box : sheet->headerBoxes())
            if (!box->isEnabled())
                return false;
        return true;
    }
    bool headerBoxesDisabled() const
    {
        for (const QLineEdit* box : sheet->headerBoxes())
            if (box->isEnabled())
                return false;
        return true;
    }
    QPushButton* modeButton() const
    {
        return sheet->findChild<QPushButton*>(QStringLiteral("SSCommand2"));
    }

  private slots:
    void init() { QVERIFY(showSheet()); }
    // Each test must leave the sheet closable with a result of 0.
    void cleanup() { QCOMPARE(closeSheet(), 0); }

    // The sheet is on a file outside the programming folder, with an edit not yet written.
    void newFile_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<bool>("folderMissing");
        QTest::addColumn<PromptAnswer>("question");
        QTest::addColumn<QString>("proposed"); // empty: no dialog
        QTest::addColumn<QString>("chosen");   // empty: dialog cancelled
        // The last box, %1 standing for the programming folder; empty: none.
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("made");

        const QString first = QStringLiteral("programacao1.mdb");
        const QString second = QStringLiteral("programacao2.mdb");
        const QString third = QStringLiteral("programacao3.mdb");
        // An empty folder gets programacao1.mdb as the proposed name.
        QTest::newRow("first name")
            << QStringList{} << false << PromptAnswer::Ok << first << first << QString() << true;
        // With 1 and 3 present, the proposal is 2, the lowest free number.
        QTest::newRow("gap filled first") << QStringList{first, third} << false << PromptAnswer::Ok
                                          << second << second << QString() << true;
        QTest::newRow("question cancelled") << QStringList{} << false << PromptAnswer::Cancel
                                            << QString() << QString() << QString() << false;
        // Files 1 and 2 exist, so 3 is proposed. An empty answer cancels the dialog.
        QTest::newRow("dialog cancelled") << QStringList{first, second} << false << PromptAnswer::Ok
                                          << third << QString() << QString() << false;
        // 2 is proposed but the existing 3 is chosen, so a warning box follows and nothing is
        // made.
        QTest::newRow("existing file refused")
            << QStringList{first, third} << false << PromptAnswer::Ok << second << third
            << QStringLiteral("Este arquivo já existe. Escolha outro nome ou diretório.") << false;
        // With the folder removed, the dialog still proposes name 1, and the box then names the
        // missing folder.
        QTest::newRow("no folder")
            << QStringList{} << true << PromptAnswer::Ok << first << first
            << QStringLiteral("O arquivo não foi criado.\r\nA pasta %1 não existe.") << false;
    }
    void newFile()
    {
        QFETCH(QStringList, existing);
        QFETCH(bool, folderMissing);
        QFETCH(PromptAnswer, question);
        QFETCH(QString, proposed);
        QFETCH(QString, chosen);
        QFETCH(QString, message);
        QFETCH(bool, made);
        message = message.arg(QFileInfo(inFolder({})).absolutePath());

        // The old file is outside the programming folder, so folderFiles never counts it.
        const QString old = makeFile(fixture->folder().path("atual.mdb"), unsortedRows);
        QVERIFY(openThroughToolbar(old));
        for (const QString& name : existing)
            QVERIFY(makeFile(inFolder(name)) == inFolder(name));
        if (folderMissing)
            QVERIFY(QDir(inFolder({})).removeRecursively());
        // The snapshot is taken after setup, so only files the command makes would differ.
        const QStringList filesBefore = folderFiles();
        editFirstService("Escavação d'água");

        // Answers follow the order of asking: the question, then the file dialog if one is
        // expected (an empty path cancels it), then Ok for the warning box.
        prompt().answer(question);
        if (!proposed.isEmpty())
            prompt().answerFile(chosen.isEmpty() ? QString() : inFolder(chosen));
        if (!message.isEmpty())
            prompt().answer(PromptAnswer::Ok);
        click("nova");

        const auto asked = prompt().asked();
        QCOMPARE(asked.at(0).text, QStringLiteral(" Criando nova programação. Continuar?"));
        QCOMPARE(asked.at(0).title, commandTitle);
        QCOMPARE(asked.at(0).icon, PromptIcon::Question);
        QCOMPARE(asked.at(0).buttons, PromptButtons::OkCancel);
        // Each bool adds 1. For "existing file refused" that is 1 + 1 + 1 = 3 prompts.
        QCOMPARE(asked.size(), 1 + !proposed.isEmpty() + !message.isEmpty());
        if (!proposed.isEmpty()) {
            QCOMPARE(asked.at(1).kind, Kind::SaveFile);
            QCOMPARE(asked.at(1).text, QStringLiteral("Criar nova Programação"));
            QCOMPARE(asked.at(1).filter, filter);
            QCOMPARE(asked.at(1).proposed, proposed);
            // Comparing as QDir makes the check independent of how the path is spelled.
            QCOMPARE(QDir(asked.at(1).folder), QDir(inFolder({})));
        }
        if (!message.isEmpty()) {
            QCOMPARE(asked.last().text, message);
            QCOMPARE(asked.last().title, commandTitle);
            QCOMPARE(asked.last().icon, PromptIcon::Exclamation);
        }

        if (!made) {
            // Nothing made, nothing let go: the old file with its edit still pending.
            QCOMPARE(folderFiles(), filesBefore);
            QCOMPARE(sheet->windowTitle(), QStringLiteral("Programação: ") + old);
            QCOMPARE(sheet->fileSession().path(), old);
            QVERIFY(sheet->items().isEditing());
            // The edit must still be unwritten: the old file does not hold it yet.
            QVERIFY(!holds(old, "Escavação d'água"));
            return;
        }
        const QString path = inFolder(chosen);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Programação: ") + path);
        QCOMPARE(sheet->fileSession().path(), path);
        // Before the switch, the pending edit was written to the old file.
        QVERIFY(holds(old, "Escavação d'água"));
        // The new file starts with no rows.
        QCOMPARE(sheet->grid().rowCount(), 0);
        QVERIFY(headerBoxesEnabled());
        QCOMPARE(modeButton()->text(), QStringLiteral("Bloquear títulos da planilha"));
        QVERIFY(modeButton()->isEnabled());
        QVERIFY(sheet->item("mnusalvarcomo").isEnabled());
        QVERIFY(sheet->item("mnucabecalho").isEnabled());
        // Direct mode: the adding buttons are free at once, and "Incluir", whose boxes no
        // insertion there reads, is not offered; nothing to delete yet.
        for (const char* button : {"inserirlinha", "duplalinha"})
            QVERIFY2(sheet->item(button).isEnabled(), button);
        for (const char* button : {"excluirlinha", "excluirpr", "incluir"})
            QVERIFY2(!sheet->item(button).isEnabled(), button);
        // Besides being disabled, "incluir" must also not be left checked.
        QVERIFY(!sheet->item("incluir").isChecked());
    }

    // A name typed without the extension is made with it, and "Abrir", which lists the files of
    // its filter, finds it again.
    void newFileTypedWithoutExtension()
    {
        prompt().answer(PromptAnswer::Ok);
        // The typed name has no .mdb extension.
        prompt().answerFile(inFolder("semextensao"));
        click("nova");
        const QString made = inFolder("semextensao.mdb");
        QCOMPARE(sheet->fileSession().path(), made);
        QVERIFY(QFileInfo::exists(made));
        // No extensionless file is left beside the one with the extension.
        QVERIFY(!QFileInfo::exists(inFolder("semextensao")));

        // Clearing the records makes last() the open dialog below.
        prompt().clear();
        prompt().answerFile(made);
        click("mnuabr");
        QCOMPARE(prompt().last().filter, filter);
        // Lists the dialog's folder with the same pattern the filter names, as a user browsing it
        // would see.
        const QStringList listed = QDir(prompt().last().folder).entryList({"*.mdb"}, QDir::Files);
        QVERIFY(listed.contains("semextensao.mdb"));
        QCOMPARE(sheet->fileSession().path(), made);
    }

    // The new file's rows by item and kind, its saved entry mode, the old file's edit written
    // first; an empty file leaves the deleting buttons off.
    void openSwitchesFiles()
    {
        // This time the old file is inside the programming folder.
        const QString old = makeFile(inFolder("a.mdb"), unsortedRows);
        QVERIFY(openThroughToolbar(old));
        editFirstService("Concreto");

        // The new file adds an item '00' row and stores boxEntry as the entry mode in Dados.
        const QString path = makeFile(
            inFolder("b.mdb"),
            unsortedRows + QStringList{"INSERT INTO med (Item, \"Serviços\", Un) VALUES ('00', "
                                       "'Fundação', '_')",
                                       "UPDATE Dados SET boton = '" + boxEntry + "'"});
        prompt().answerFile(path);
        // Triggered from the menu action: only the file dialog is asked, with no question before
        // it.
        sheet->item("mnuabr").trigger();
        QCOMPARE(prompt().asked().size(), 1);
        QCOMPARE(prompt().last().kind, Kind::OpenFile);
        QCOMPARE(prompt().last().text, QStringLiteral("Abrir Programação"));
        QCOMPARE(prompt().last().filter, filter);
        QCOMPARE(QDir(prompt().last().folder), QDir(inFolder({})));
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Programação: ") + path);
        // The stored order is 02P, 01R, 01P; the sheet shows the rows sorted by item and then by
        // this second column.
        QCOMPARE(shownRows(), (QStringList{"00_", "01P", "01R", "02P"}));
        QVERIFY(holds(old, "Concreto"));
        // The mode button shows the caption stored in the file.
        QCOMPARE(modeButton()->text(), boxEntry);
        QVERIFY(headerBoxesEnabled());
        QVERIFY(sheet->item("excluirlinha").isEnabled());
        QVERIFY(sheet->item("excluirpr").isEnabled());
        QVERIFY(!sheet->item("duplalinha").isEnabled());

        // A file made from the template with no extra rows.
        QVERIFY(openThroughToolbar(makeFile(inFolder("vazia.mdb"))));
        QCOMPARE(sheet->grid().rowCount(), 0);
        QVERIFY(!sheet->item("excluirlinha").isEnabled());
        QVERIFY(!sheet->item("excluirpr").isEnabled());
    }

    void openThatFailsKeepsTheOldFile_data()
    {
        QTest::addColumn<QStringList>("statements"); // shaping a copy of the template
        QTest::addColumn<QByteArray>("content");     // or the chosen file's bytes
        QTest::addColumn<bool>("cancelled");
        // The second line, %1 standing for the chosen file; empty: none.
        QTest::addColumn<QString>("reason");

        // Even a cancelled dialog ends in the box, showing only its first line.
        QTest::newRow("cancelled") << QStringList{} << QByteArray() << true << QString();
        QTest::newRow("no header row") << QStringList{"DELETE FROM Dados"} << QByteArray() << false
                                       << QStringLiteral("A tabela Dados do arquivo %1 não tem "
                                                         "nenhuma linha.");
        const QString notProgramming =
            QStringLiteral("O arquivo %1 não é um arquivo de programação de serviços.");
        QTest::newRow("no visibility table")
            << QStringList{"DROP TABLE exibb"} << QByteArray() << false << notProgramming;
        QTest::newRow("no day field") << QStringList{"ALTER TABLE med DROP COLUMN qua"}
                                      << QByteArray() << false << notProgramming;
        // Plain text bytes, not a database at all.
        QTest::newRow("not a database")
            << QStringList{} << QByteArray("Programação de março\n") << false
            << QStringLiteral("O arquivo %1 não é um banco de dados válido.");
    }
    void openThatFailsKeepsTheOldFile()
    {
        QFETCH(QStringList, statements);
        QFETCH(QByteArray, content);
        QFETCH(bool, cancelled);
        QFETCH(QString, reason);

        const QString old = makeFile(inFolder("atual.mdb"), unsortedRows);
        QVERIFY(openThroughToolbar(old));
        editFirstService("Escavação d'água");
        QString chosen;
        if (!cancelled) {
            chosen = inFolder("ruim.mdb");
            if (content.isEmpty()) {
                // The template copy is damaged by SQL.
                QCOMPARE(makeFile(chosen, statements), chosen);
            } else {
                QFile file(chosen);
                // The raw bytes are written as the chosen file.
                QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
            }
        }

        prompt().answerFile(chosen);
        // Ok answers the box that follows the failed open.
        prompt().answer(PromptAnswer::Ok);
        click("abrir");
        const ScriptedPrompt::Record box = prompt().last();
        // For "no header row", for example, the text is notOpened, a CRLF, then the Dados sentence
        // with the chosen path filled in.
        QCOMPARE(box.text, reason.isEmpty() ? notOpened : notOpened + "\r\n" + reason.arg(chosen));
        QCOMPARE(box.title, sheetTitle);
        // The box carries the sheet's title and a question icon.
        QCOMPARE(box.icon, PromptIcon::Question);

        QCOMPARE(sheet->windowTitle(), QStringLiteral("Programação: ") + old);
        QCOMPARE(sheet->fileSession().path(), old);
        // The failed open leaves the unwritten edit in the grid.
        QCOMPARE(sheet->grid().cellText(0, servicesColumn), QStringLiteral("Escavação d'água"));
        QVERIFY(sheet->item("mnusalvarcomo").isEnabled());
        // The edit reaches the old file, and only it.
        QVERIFY(sheet->grid().commitRow());
        QVERIFY(holds(old, "Escavação d'água"));
        // Checked only for files built as databases: raw bytes cannot be queried, and a cancelled
        // dialog has no file.
        if (content.isEmpty() && !chosen.isEmpty())
            QVERIFY(!holds(chosen, "Escavação d'água"));
    }

    void saveAsThatMakesNoCopy_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<bool>("otherFile");

        QTest::newRow("cancelled") << true << false;
        // The open file itself is chosen as the target.
        QTest::newRow("the open file") << false << false;
        QTest::newRow("another existing file") << false << true;
    }
    void saveAsThatMakesNoCopy()
    {
        QFETCH(bool, cancelled);
        QFETCH(bool, otherFile);

        const QString path = makeFile(inFolder("atual.mdb"), unsortedRows);
        QVERIFY(openThroughToolbar(path));
        const QString other = makeFile(inFolder("outra.mdb"));
        const QStringList filesBefore = folderFiles();
        editFirstService("Escavação d'água");

        // Empty path cancels; otherwise the other file or the open file is chosen, and Ok answers
        // the warning box.
        prompt().answerFile(cancelled ? QString() : otherFile ? other : path);
        if (!cancelled)
            prompt().answer(PromptAnswer::Ok);
        click("mnusalvarcomo");

        const auto asked = prompt().asked();
        // The warning box appears only when an existing file was chosen.
        QCOMPARE(asked.size(), cancelled ? 1 : 2);
        QCOMPARE(asked.at(0).kind, Kind::SaveFile);
        QCOMPARE(asked.at(0).text, QStringLiteral("Salvar como..."));
        QCOMPARE(asked.at(0).filter, filter);
        if (!cancelled) {
            QCOMPARE(asked.at(1).text, QStringLiteral("Este arquivo já existe. Escolha outro nome "
                                                      "ou delete-o do diretório"));
            QCOMPARE(asked.at(1).title, commandTitle);
            QCOMPARE(asked.at(1).icon, PromptIcon::Exclamation);
        }
        // The same window, on the same file, its edit still pending.
        QCOMPARE(fixture->windows().loaded<ProgrammingSheet>(QStringLiteral("programacao")), sheet);
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Programação: ") + path);
        QVERIFY(sheet->items().isEditing());
        // No copy was made in the folder.
        QCOMPARE(folderFiles(), filesBefore);
        // The other existing file was not overwritten.
        QVERIFY(!holds(other, "Escavação d'água"));
    }

    // The window loads afresh on the copy: stored order, header boxes off, the designed mode
    // caption; the copy and the source both carry the edit the window held.
    void saveAsGoesOnFreshOnTheCopy()
    {
        // The file stores boxEntry as its entry mode, so the checks below can show the copy comes
        // up in the designed mode instead.
        const QString path =
            makeFile(inFolder("atual.mdb"),
                     unsortedRows + QStringList{"UPDATE Dados SET boton = '" + boxEntry + "'"});
        QVERIFY(openThroughToolbar(path));
        // Clicking the header sets sortBox to "2"; after the copy loads, it is checked back at
        // "1".
        GridDriver::clickHeader(sheet->grid(), 0, 1);
        QCOMPARE(sheet->sortBox().text(), QStringLiteral("2"));
        editFirstService("Escavação d'água");
        const QString copy = inFolder("copia.mdb");

        prompt().answerFile(copy);
        click("mnusalvarcomo");
        QCOMPARE(prompt().asked().size(), 1);
        // Save as reloads the window, so the pointer is fetched again; the old one is not used
        // after this point.
        sheet = fixture->windows().loaded<ProgrammingSheet>(QStringLiteral("programacao"));
        QVERIFY(sheet);

        // After the copy, the expected title starts with a space, unlike the titles checked before
        // it.
        QCOMPARE(sheet->windowTitle(), QStringLiteral(" Programação: ") + copy);
        QCOMPARE(sheet->fileSession().path(), copy);
        // The copy shows the stored order, not the sorted one set by the header click.
        QCOMPARE(shownRows(), (QStringList{"02P", "01R", "01P"}));
        QCOMPARE(sheet->grid().cellText(0, servicesColumn), QStringLiteral("Escavação d'água"));
        QVERIFY(holds(copy, "Escavação d'água"));
        QVERIFY(holds(path, "Escavação d'água"));
        QVERIFY(headerBoxesDisabled());
        // The designed caption, with its & mnemonic, rather than the boxEntry stored in the file.
        QCOMPARE(modeButton()->text(), QStringLiteral("Editar &títulos diretamente na planilha"));
        QVERIFY(modeButton()->isEnabled());
        QVERIFY(sheet->findChild<QPushButton*>(QStringLiteral("SSCommand1"))->isEnabled());
        for (const char* name :
             {"mnucabecalho", "mnusalvarcomo", "mnuimprimir", "mnuexcel", "mnuedit", "mnuvis"})
            QVERIFY2(sheet->item(name).isEnabled(), name);
        QVERIFY(!sheet->item("incluir").isChecked());
        QVERIFY(sheet->item("excluirlinha").isEnabled());
        QCOMPARE(sheet->sortBox().text(), QStringLiteral("1"));
    }

    void closingWritesThePendingEdit_data()
    {
        QTest::addColumn<QString>("command");
        // Both the toolbar and the menu command must write the edit on close.
        QTest::newRow("toolbar") << QStringLiteral("fechar");
        QTest::newRow("menu") << QStringLiteral("mnufechar");
    }
    void closingWritesThePendingEdit()
    {
        QFETCH(QString, command);
        const QString path = makeFile(inFolder("atual.mdb"), unsortedRows);
        QVERIFY(openThroughToolbar(path));
        editFirstService("Escavação d'água");
        click(command);
        // After closing, the window is no longer loaded.
        QVERIFY(!fixture->windows().loaded<ProgrammingSheet>(QStringLiteral("programacao")));
        // Closing asks nothing, yet the pending edit reaches the file.
        QVERIFY(prompt().asked().isEmpty());
        QVERIFY(holds(path, "Escavação d'água"));
    }
};

} // namespace tst_programming_file_steps

SERVENTA_TEST_WIDGETS_MAIN(tst_programming_file_steps, ProgrammingFileStepsTest)
#include "tst_programming_file_steps.moc"
