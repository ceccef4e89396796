/*
 * Drives the register's home page offscreen through its handlers and controls. A fresh suite
 * fixture is built in init and dropped in cleanup, so each slot starts with no register loaded.
 * Every dialog goes through the scripted prompt: answers are queued before the action that asks,
 * in the order the page will ask, and cleanup fails if any answer is left over. Registers are
 * copies of the template database in the fixture's folder, optionally reshaped by SQL. option()
 * reads stored values straight from the file to check what the page wrote. The slots cover open,
 * new, save as, the display-option rules, the tips and placement.
 */
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "TextFit.h"
#include "UserInput.h"
#include "documents/DisplayOptionRules.h"
#include "documents/DisplayOptionsArea.h"
#include "documents/DocumentWindows.h"
#include "documents/DocumentsHome.h"
#include "files/DocumentDatabase.h"
#include "platform/window/Twips.h"
#include "shell/WindowKinds.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace tst_documents_home {

using documents::DocumentsHome;
using platform::PromptAnswer;
using platform::PromptIcon;
using Kind = ScriptedPrompt::Kind;

namespace {

// Expected caption of the page's message boxes, leading space included.
const QString title = QStringLiteral(" Quintara: Serventa");
// Window title while no register is loaded.
const QString noFile = QStringLiteral(" Morvik - Config (nenhum arquivo carregado)");
// Message after a cancelled or refused open. A refused open adds details after a CR LF, so some
// checks compare only the first line.
const QString notOpened = QStringLiteral("O arquivo não foi aberto.");

} // namespace

// The register's home page driven offscreen on registers made from the shipped template.
class DocumentsHomeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SuiteFixture> fixture;
    // Points into the fixture's window set, so it is cleared together with the fixture in cleanup.
    DocumentsHome* home = nullptr;

    QString morvik(const QString& name) const
    {
        // The register subfolder of the fixture folder, where copied and newly created registers
        // are placed.
        return fixture->folder().path(QStringLiteral("Morvik/") + name);
    }
    // A copy of the template in the register folder, shaped by the statements.
    QString registerFile(const QString& name, const QStringList& statements = {}) const
    {
        // Returns an empty string if the copy, the permission change or any statement fails.
        // Callers test for empty or compare with the expected path. QFile::copy also fails when
        // the target already exists.
        const QString path = morvik(name);
        // The copy is made writable for the owner before the statements and the page write to it.
        if (!QFile::copy(fixture->folder().path(QStringLiteral("Bancos_Dados/000.mdb")), path) ||
            !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner) ||
            (!statements.isEmpty() && !runSql(path, statements)))
            return {};
        return path;
    }
    void open(const QString& path)
    {
        // Queues the path the open dialog will return, then runs the open handler. Any message the
        // open shows must be answered by the caller beforehand.
        fixture->prompt().answerFile(path);
        home->onOpenClicked();
    }
    void createNew(const QString& path)
    {
        // Answers the three questions of a new register in order: OK to the confirmation, the path
        // to the file dialog, then OK to the notice that the file was loaded.
        fixture->prompt().answer(PromptAnswer::Ok);
        fixture->prompt().answerFile(path);
        fixture->prompt().answer(PromptAnswer::Ok);
        home->onNewClicked();
    }
    template <typename Control = QWidget> Control* control(const QString& name) const
    {
        // A missing name aborts the run with qFatal instead of failing one check, since every
        // caller would go on to dereference the result.
        auto* found = home->findChild<Control*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    // Menu actions are children of the page too, found by name the same way.
    QAction* menuItem(const QString& name) const { return control<QAction>(name); }
    // Pressed and released on the picture itself, whatever stands over it on the screen.
    void clickPicture(const QString& name)
    {
        QWidget* picture = control(name);
        const QPointF centre = QRectF(picture->rect()).center();
        // A press then a release, sent straight to the widget, so a control placed over it cannot
        // take the click. The press carries the left button as held, the release none.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, centre, picture->mapToGlobal(centre), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
            QCoreApplication::sendEvent(picture, &event);
        }
    }
    QString option(const QString& path, const QString& field) const
    {
        // Reads one field of the single options row. NULL comes back as the text null, so it is
        // told apart from an empty value. Tick boxes are stored as -1 for ticked and 0 for
        // unticked.
        return querySingle(path,
                           QStringLiteral("SELECT ifnull(%1, 'null') FROM itentific").arg(field))
            .toString();
    }

  private slots:
    void init()
    {
        // A new suite for each slot, with the shell and document windows registered.
        fixture = std::make_unique<SuiteFixture>([](shell::Suite& suite) {
            shell::registerShellWindows(suite);
            documents::registerDocumentWindows(suite);
        });
        QVERIFY(fixture->isValid());
        home = fixture->windows().window<DocumentsHome>(shell::kinds::DocumentsHome);
        QVERIFY(home);
        // Shown so that visibility checks and mouse clicks reach the page.
        home->show();
    }
    void cleanup()
    {
        // Every queued answer must be consumed. A leftover means the page asked fewer questions
        // than the slot expected.
        QCOMPARE(fixture->prompt().pending(), 0);
        fixture.reset();
        home = nullptr;
    }

    // The options "Gerenciar" wrote and the user then edits again are written once more without
    // a question; a value another program wrote into the row meanwhile is asked about, and "Não"
    // keeps the user's edit unwritten.
    void optionsAreAskedAboutOnlyAfterAnotherProgramsWrite_data()
    {
        QTest::addColumn<bool>("anotherProgram");
        QTest::newRow("this program alone") << false;
        QTest::newRow("another program between") << true;
    }
    void optionsAreAskedAboutOnlyAfterAnotherProgramsWrite()
    {
        QFETCH(bool, anotherProgram);
        namespace options = files::documentDatabase::options;
        const QString path = registerFile(QStringLiteral("a.mdb"));
        open(path);
        // Dialogs raised by the open are counted, so later checks look only at what the manage
        // clicks add.
        const qsizetype opened = fixture->prompt().asked().size();
        // The first group's spare column, shown, takes its caption.
        auto* spare = control<QCheckBox>(QLatin1String(documents::columnOptions().at(15).box));
        // Clicked only when unticked, since a second click would untick the spare column and hide
        // its caption box.
        if (!spare->isChecked())
            QTest::mouseClick(spare, Qt::LeftButton);
        auto* caption = control<QLineEdit>(QStringLiteral("Text3"));
        QVERIFY(clickToFocus(*caption));
        typeOverFocused(QStringLiteral("Obra Norte"));
        auto* manage = control<QPushButton>(QStringLiteral("Command2"));
        QTest::mouseClick(manage, Qt::LeftButton);
        // Manage writes the typed caption into the first spare caption field before the sheet
        // appears.
        QCOMPARE(option(path, options::spareCaption(0)), QStringLiteral("Obra Norte"));
        // The sheet shows in place of the page; its "Fechar" brings the page back.
        QWidget* sheet = fixture->windows().loaded(shell::kinds::DocumentsSheet);
        QVERIFY(sheet && !home->isVisible());
        // The sheet's button with the same name closes it and brings the page back.
        QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("Command2")),
                          Qt::LeftButton);
        QVERIFY(home->isVisible());

        if (anotherProgram) {
            // A separate connection changes the stored caption between the page's last write and
            // its next one. The page is expected to notice and ask, answered with No, and then to
            // show a message about stopping, answered with OK.
            QVERIFY(runSql(path, {QStringLiteral("UPDATE itentific SET %1 = 'Outra'")
                                      .arg(options::spareCaption(0))}));
            fixture->prompt().answer(PromptAnswer::No);
            fixture->prompt().answer(PromptAnswer::Ok); // "Gerenciar" says why it stopped
        }
        QVERIFY(clickToFocus(*caption));
        typeOverFocused(QStringLiteral("Obra Sul"));
        // The test expects this box to flip the column field at index 4. Its stored value before
        // the click is kept to tell whether the write happened.
        QTest::mouseClick(control<QCheckBox>(QStringLiteral("Check3(3)")), Qt::LeftButton);
        const QString title = options::columnFields().at(4);
        const QString titleShown = option(path, title);
        QTest::mouseClick(manage, Qt::LeftButton);
        const QList<ScriptedPrompt::Record>& asked = fixture->prompt().asked();
        // Without the outside write no dialog is added; with it, exactly two are.
        QCOMPARE(asked.size(), opened + (anotherProgram ? 2 : 0));
        if (anotherProgram) {
            QVERIFY(asked.at(opened).text.startsWith(
                QStringLiteral("O registro foi alterado por outro usuário depois de lido.")));
            // After No, neither the outside caption nor the flipped column is overwritten, while
            // the page still shows the user's text.
            QCOMPARE(option(path, options::spareCaption(0)), QStringLiteral("Outra"));
            QCOMPARE(option(path, title), titleShown);
            QCOMPARE(caption->text(), QStringLiteral("Obra Sul"));
            return;
        }
        // With no conflict, both edits are written without a question: the new caption, and the
        // flag turned from 0 to -1 or from any other value to 0.
        QCOMPARE(option(path, options::spareCaption(0)), QStringLiteral("Obra Sul"));
        QCOMPARE(option(path, title),
                 titleShown == QLatin1String("0") ? QStringLiteral("-1") : QStringLiteral("0"));
    }

    // Every spare column shown, its caption box comes under its group's boxes, over no other
    // control of the page.
    void aSpareCaptionBoxStandsOverNoControl()
    {
        open(registerFile(QStringLiteral("o.mdb")));
        QStringList overlaps;
        for (const documents::OptionGroup& group : documents::optionGroups()) {
            // A negative spareColumn marks a group without a spare column or caption box.
            if (group.spareColumn < 0)
                continue;
            auto* spare = control<QCheckBox>(
                QLatin1String(documents::columnOptions().at(group.spareColumn).box));
            if (!spare->isChecked())
                QTest::mouseClick(spare, Qt::LeftButton);
            // Lets the box's show and relayout happen before its geometry is read.
            QCoreApplication::processEvents();
            QWidget* box = control(QLatin1String(group.captionBox));
            QVERIFY(box->isVisible());
            // Only siblings are compared, since geometry is in parent coordinates.
            for (QObject* child : box->parentWidget()->children()) {
                auto* other = qobject_cast<QWidget*>(child);
                if (!other || other == box || !other->isVisible())
                    continue;
                // The overlap must exceed 2 px both ways to count, so boxes that share an edge's
                // pixels pass.
                const QRect common = box->geometry() & other->geometry();
                // Neighbours may share an edge's pixels.
                if (common.width() > 2 && common.height() > 2)
                    overlaps
                        << QStringLiteral("%1 over %2").arg(box->objectName(), other->objectName());
            }
        }
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(u'\n')));
    }

    void loadsWithoutAFile()
    {
        QCOMPARE(home->windowTitle(), noFile);
        // Frame1 and the three menu items listed here stay disabled until a register is loaded,
        // and the main button offers to open one.
        QVERIFY(!control(QStringLiteral("Frame1"))->isEnabled());
        for (const char* name : {"mnusalv", "mnurelat", "mnuferam"})
            QVERIFY2(!menuItem(name)->isEnabled(), qPrintable(name));
        QCOMPARE(control<QPushButton>(QStringLiteral("Command2"))->text(), QStringLiteral("Abrir"));
        QCOMPARE(control<QLabel>(QStringLiteral("Label2"))->text(),
                 QStringLiteral("Clique no botão Abrir para carregar um arquivo ou no Menu Arquivo "
                                "> Novo para criar um gerenciamento vazio."));
    }

    // Without a file the main button, its menu and the banner picture all open a file.
    void mainCommandsOpenWhileNoFileIs()
    {
        const QString path = registerFile(QStringLiteral("a.mdb"));
        // The button and the menu item are each cancelled with an empty path and OK to the
        // not-opened message. Only the picture's open gets a path, so five dialogs are asked in
        // all.
        fixture->prompt().answerFile({});
        fixture->prompt().answer(PromptAnswer::Ok);
        control<QPushButton>(QStringLiteral("Command2"))->click();
        fixture->prompt().answerFile({});
        fixture->prompt().answer(PromptAnswer::Ok);
        menuItem(QStringLiteral("mnugeren"))->trigger();
        fixture->prompt().answerFile(path);
        clickPicture(QStringLiteral("Image1"));
        const QList<ScriptedPrompt::Record>& asked = fixture->prompt().asked();
        QCOMPARE(asked.size(), 5);
        QCOMPARE(asked.at(0).kind, Kind::OpenFile);
        QCOMPARE(asked.at(0).text, QStringLiteral("Abrir arquivo Morvik"));
        QCOMPARE(asked.at(0).filter, QStringLiteral("Bancos-de-dados *.mdb (*.mdb)"));
        QCOMPARE(asked.at(1).text, notOpened);
        QCOMPARE(asked.at(1).title, title);
        QCOMPARE(asked.at(1).icon, PromptIcon::Question);
        // Once a register is loaded, the title carries its full path, the main button turns into
        // the manage button, and the frame, tools menu and instructions change with it.
        QCOMPARE(home->windowTitle(), QStringLiteral(" Morvik: ") + path);
        QCOMPARE(control<QPushButton>(QStringLiteral("Command2"))->text(),
                 QStringLiteral("Gerenciar"));
        QVERIFY(control(QStringLiteral("Frame1"))->isEnabled());
        QVERIFY(menuItem(QStringLiteral("mnuferam"))->isEnabled());
        QCOMPARE(control<QLabel>(QStringLiteral("Label2"))->text(),
                 QStringLiteral("Defina as opções de exibição e clique em Gerenciar. Suas "
                                "configurações ficarão salvas no próprio arquivo."));
    }

    void newProposesTheFirstFreeNumber_data()
    {
        QTest::addColumn<QList<int>>("present");
        QTest::addColumn<QString>("proposed");
        QList<int> toNineteen;
        for (int number = 1; number <= 19; ++number)
            toNineteen.append(number);
        // The proposal is the first free number. With 1 to 19 taken that is 20, and with 1 to 20
        // taken it is still 20, which then clashes with the existing file.
        QTest::newRow("1 to 19 present") << toNineteen << QStringLiteral("Morvik20.mdb");
        QTest::newRow("1 to 20 present") << (toNineteen << 20) << QStringLiteral("Morvik20.mdb");
        // Gaps count: with only 2 present, 1 is proposed.
        QTest::newRow("only 2 present") << QList{2} << QStringLiteral("Morvik1.mdb");
        QTest::newRow("none present") << QList<int>{} << QStringLiteral("Morvik1.mdb");
    }
    void newProposesTheFirstFreeNumber()
    {
        QFETCH(QList<int>, present);
        QFETCH(QString, proposed);
        for (const int number : present)
            QVERIFY(!registerFile(QStringLiteral("Morvik%1.mdb").arg(number)).isEmpty());
        // When number 20 exists, the accepted path names an existing file, and the page refuses
        // it.
        const bool taken = present.contains(20);
        fixture->prompt().answer(PromptAnswer::Ok);
        fixture->prompt().answerFile(morvik(proposed));
        fixture->prompt().answer(PromptAnswer::Ok);
        home->onNewClicked();

        const QList<ScriptedPrompt::Record>& asked = fixture->prompt().asked();
        // The first question confirms the new register and the second is the file dialog, which
        // carries the proposed name.
        QCOMPARE(asked.at(0).text, QStringLiteral(" Criando novo arquivo Morvik. Continuar?"));
        QCOMPARE(asked.at(0).icon, PromptIcon::Question);
        QCOMPARE(asked.at(0).title, title);
        QCOMPARE(asked.at(1).text, QStringLiteral("Criar novo Morvik"));
        QCOMPARE(asked.at(1).proposed, proposed);
        if (taken) {
            QCOMPARE(asked.at(2).text,
                     QStringLiteral("Este arquivo já existe. Escolha outro nome ou diretório."));
            QCOMPARE(asked.at(2).icon, PromptIcon::Exclamation);
            // A refused new register leaves nothing loaded.
            QCOMPARE(home->windowTitle(), noFile);
        } else {
            QCOMPARE(asked.at(2).text, QStringLiteral("Novo arquivo carregado."));
            QCOMPARE(asked.at(2).icon, PromptIcon::Exclamation);
            // A new register's title has no leading space, unlike that of a register opened from
            // the file dialog.
            QCOMPARE(home->windowTitle(), QStringLiteral("Morvik: ") + morvik(proposed));
            // The second combo starts at its default grouping text.
            QCOMPARE(control<QComboBox>(QStringLiteral("Combo2"))->currentText(),
                     QStringLiteral("Sistemas / Setores"));
        }
    }

    // Names and contents a register must have; a refused or failed open keeps the file open
    // before it, with its caption.
    void openChecksNameAndContents_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("message");
        // A name ending in 000.mdb is refused as the system's own file. The same letters in
        // capitals open, so that check is case-sensitive.
        QTest::newRow("ends in 000.mdb") << QStringLiteral("Obra2000.mdb") << QStringList{} << false
                                         << QStringLiteral("Este arquivo é do sistema do Morvik e "
                                                           "não será aberto.");
        QTest::newRow("other case")
            << QStringLiteral("OBRA000.MDB") << QStringList{} << true << QString();
        // A register without its style table, or without the single options row, fails to open.
        QTest::newRow("no style table") << QStringLiteral("semcores.mdb")
                                        << QStringList{"DROP TABLE cores"} << false << notOpened;
        QTest::newRow("no option row")
            << QStringLiteral("semlinha.mdb") << QStringList{"DELETE FROM itentific"} << false
            << notOpened;
        // This file is filled with plain text below rather than copied from the template.
        QTest::newRow("not a database")
            << QStringLiteral("texto.mdb") << QStringList{} << false << notOpened;
    }
    void openChecksNameAndContents()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, statements);
        QFETCH(bool, opens);
        QFETCH(QString, message);
        const QString first = registerFile(QStringLiteral("a.mdb"));
        open(first);
        QString path = morvik(name);
        if (name == QStringLiteral("texto.mdb")) {
            QFile text(path);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("não é um banco de dados");
        } else {
            QCOMPARE(registerFile(name, statements), path);
        }
        // Dialogs from the first open are cleared, so last() and asked() refer only to this open.
        fixture->prompt().clear();
        fixture->prompt().answerFile(path);
        if (!opens)
            fixture->prompt().answer(PromptAnswer::Ok);
        home->onOpenClicked();
        // A refused open keeps the first register, with its title, session path and enabled frame.
        QCOMPARE(home->windowTitle(), QStringLiteral(" Morvik: ") + (opens ? path : first));
        QCOMPARE(home->fileSession().path(), opens ? path : first);
        QVERIFY(control(QStringLiteral("Frame1"))->isEnabled());
        if (!opens) {
            const ScriptedPrompt::Record said = fixture->prompt().last();
            QCOMPARE(said.text.section(QStringLiteral("\r\n"), 0, 0), message);
            QCOMPARE(said.icon, PromptIcon::Question);
            QCOMPARE(said.title, title);
            // Only the generic not-opened message carries details on a second line; the
            // system-file message is a single line.
            QCOMPARE(said.text.contains(QStringLiteral("\r\n")), message == notOpened);
        }
    }

    void cancelledCommands()
    {
        // Open cancelled, then OK to its message. New cancelled at its confirmation. New cancelled
        // at its file dialog, which shows no message after. Five dialogs in all, and still no
        // register.
        fixture->prompt().answerFile({});
        fixture->prompt().answer(PromptAnswer::Ok);
        home->onOpenClicked();
        QCOMPARE(fixture->prompt().last().text, notOpened);
        fixture->prompt().answer(PromptAnswer::Cancel);
        home->onNewClicked();
        fixture->prompt().answer(PromptAnswer::Ok);
        fixture->prompt().answerFile({});
        home->onNewClicked();
        QCOMPARE(fixture->prompt().asked().size(), 5);
        QCOMPARE(home->windowTitle(), noFile);

        const QString path = registerFile(QStringLiteral("a.mdb"));
        open(path);
        // A cancelled save as asks only its save dialog and leaves the open register in place.
        fixture->prompt().answerFile({});
        home->onSaveAsClicked();
        QCOMPARE(fixture->prompt().last().kind, Kind::SaveFile);
        QCOMPARE(home->windowTitle(), QStringLiteral(" Morvik: ") + path);
    }

    // Save as writes the option just edited first, copies, and moves onto the copy.
    void saveAsCarriesThePendingOption()
    {
        const QString path = registerFile(QStringLiteral("a.mdb"));
        open(path);
        // The field driven by Check6(10) starts unticked in this copy.
        QCOMPARE(option(path, "cb45"), QStringLiteral("0"));
        // Neither edit is written before save as is chosen.
        control<QCheckBox>(QStringLiteral("Check6(10)"))->click();
        control<QLineEdit>(QStringLiteral("Text2"))->setText(QStringLiteral("Obra D'Água"));
        const QString copy = morvik(QStringLiteral("Obra D'Água 1.mdb"));
        fixture->prompt().answerFile(copy);
        home->onSaveAsClicked();
        QCOMPARE(fixture->prompt().last().text, QStringLiteral("Salvar como..."));
        QCOMPARE(home->windowTitle(), QStringLiteral(" Morvik: ") + copy);
        QCOMPARE(option(copy, "cb45"), QStringLiteral("-1"));
        QCOMPARE(option(copy, "tt2"), QStringLiteral("Obra D'Água"));
        // The original file holds the new value too, so the pending options were written before
        // copying.
        QCOMPARE(option(path, "cb45"), QStringLiteral("-1"));

        // Saving onto an existing file is refused with a message, and the page stays on the copy.
        fixture->prompt().answerFile(path);
        fixture->prompt().answer(PromptAnswer::Ok);
        home->onSaveAsClicked();
        QCOMPARE(fixture->prompt().last().text,
                 QStringLiteral("Este arquivo já existe. Escolha outro nome ou delete-o do "
                                "diretório"));
        QCOMPARE(home->windowTitle(), QStringLiteral(" Morvik: ") + copy);
    }

    void groupRuleAndSelectAllPicture()
    {
        // These options are set before opening so that the group's flag box starts unticked and
        // the spare caption box hidden.
        const QString path = registerFile(
            QStringLiteral("a.mdb"),
            {"UPDATE itentific SET cb5 = 0, cb6 = 0, cb7 = 0, cb8 = 0, cb12 = 0, cb19 = -1"});
        open(path);
        auto* flag = control<QCheckBox>(QStringLiteral("Check7"));
        auto* spareCaption = control(QStringLiteral("Text3"));
        QCOMPARE(flag->checkState(), Qt::Unchecked);
        QVERIFY(spareCaption->isHidden());
        // Ticking one box of the group makes its flag partly checked, and unticking it clears the
        // flag again.
        control<QCheckBox>(QStringLiteral("Check3(7)"))->click();
        QCOMPARE(flag->checkState(), Qt::PartiallyChecked);
        control<QCheckBox>(QStringLiteral("Check3(7)"))->click();
        QCOMPARE(flag->checkState(), Qt::Unchecked);

        control<QCheckBox>(QStringLiteral("Check3(5)"))->click();
        // The select-all picture ticks all 14 boxes of the group, including the spare column,
        // whose caption box then shows. A second click clears every box, including the one ticked
        // by hand.
        clickPicture(QStringLiteral("Image3"));
        int checked = 0;
        for (QCheckBox* box : home->findChildren<QCheckBox*>()) {
            if (box->objectName().startsWith(QStringLiteral("Check3(")) && box->isChecked())
                ++checked;
        }
        QCOMPARE(checked, 14);
        QCOMPARE(flag->checkState(), Qt::PartiallyChecked);
        QVERIFY(!spareCaption->isHidden());
        clickPicture(QStringLiteral("Image3"));
        QCOMPARE(flag->checkState(), Qt::Unchecked);
        QVERIFY(spareCaption->isHidden());
        QVERIFY(!control<QCheckBox>(QStringLiteral("Check3(0)"))->isChecked());
        // Manage writes the boxes, so cb19, ticked at the start, and cb17 are stored as 0.
        control<QPushButton>(QStringLiteral("Command2"))->click(); // writes the options
        QCOMPARE(option(path, "cb19"), QStringLiteral("0"));
        QCOMPARE(option(path, "cb17"), QStringLiteral("0"));
    }

    void customTextsFollowTheirChoices()
    {
        open(registerFile(QStringLiteral("a.mdb")));
        auto* header = control<QComboBox>(QStringLiteral("Combo1"));
        auto* headerText = control<QLineEdit>(QStringLiteral("Text1"));
        QVERIFY(headerText->isHidden());
        // Choosing the custom entry shows the text box. Choosing another entry hides it but keeps
        // what was typed.
        header->setCurrentIndex(header->findText(QStringLiteral("personalizar...")));
        QVERIFY(!headerText->isHidden());
        headerText->setText(QStringLiteral("Obra Central"));
        header->setCurrentIndex(header->findText(QStringLiteral("RH")));
        QVERIFY(headerText->isHidden());
        QCOMPARE(headerText->text(), QStringLiteral("Obra Central"));
        // Typing into the combo's own edit does not bring the text box back.
        QTest::keyClicks(header->lineEdit(), QStringLiteral(" X"));
        QVERIFY(headerText->isHidden());
        // The picture selects the custom entry and shows its text box.
        clickPicture(QStringLiteral("Image7"));
        QCOMPARE(header->currentText(), QStringLiteral("personalizar..."));
        QVERIFY(!headerText->isHidden());
    }

    void twoNewFilesKeepTheListsWhole()
    {
        createNew(morvik(QStringLiteral("Morvik1.mdb")));
        createNew(morvik(QStringLiteral("Morvik2.mdb")));
        // A second new register must not add the lists' entries again; the combos keep 17 and 13
        // items.
        QCOMPARE(control<QComboBox>(QStringLiteral("Combo1"))->count(), 17);
        QCOMPARE(control<QComboBox>(QStringLiteral("Combo2"))->count(), 13);
        QCOMPARE(home->windowTitle(), QStringLiteral("Morvik: ") + morvik("Morvik2.mdb"));
    }

    void oneSectionWarning()
    {
        open(registerFile(QStringLiteral("a.mdb")));
        auto* oneSection = control<QCheckBox>(QStringLiteral("Check100"));
        // While the default columns are shown, ticking and unticking the one-section box asks
        // nothing.
        QTest::mouseClick(oneSection, Qt::LeftButton);
        QVERIFY(oneSection->isChecked());
        QTest::mouseClick(oneSection, Qt::LeftButton);
        QCOMPARE(fixture->prompt().asked().size(), 1); // only the open dialog

        // After these two clicks Check1 reads unchecked, and ticking the one-section box must now
        // raise the warning, answered with OK.
        for (const char* name : {"Check2", "Check30(1)"})
            control<QCheckBox>(name)->click();
        QCOMPARE(control<QCheckBox>(QStringLiteral("Check1"))->checkState(), Qt::Unchecked);
        fixture->prompt().answer(PromptAnswer::Ok);
        // A shown warning takes the press's release (the user lets go on its OK button): the
        // box is ticked by then, and a release that still reaches it leaves it ticked.
        QTest::mousePress(oneSection, Qt::LeftButton);
        QVERIFY(oneSection->isChecked());
        QTest::mouseRelease(oneSection, Qt::LeftButton);
        const ScriptedPrompt::Record warning = fixture->prompt().last();
        QCOMPARE(warning.text, QStringLiteral("Para que a planilha possa ser editada pelo meos um "
                                              "campo da Árvore deverá ser exibido."));
        // The warning has no icon.
        QCOMPARE(warning.icon, PromptIcon::None);
        QCOMPARE(warning.title, title);
        QVERIFY(oneSection->isChecked());
    }

    // Each tip reads whole in the instructions' box; the sort's tells what the first click does.
    void tipsCycleInNineteenClicks()
    {
        auto* picture = control<QLabel>(QStringLiteral("Image9"));
        auto* label = control<QLabel>(QStringLiteral("Label2"));
        QStringList shown;
        QList<bool> bordered;
        QStringList cuts;
        // Twenty clicks go through nineteen states: the intro, then texts up to the fifteenth tip
        // at index 16, the closing text twice, and back to the intro.
        for (int click = 0; click < 20; ++click) {
            clickPicture(QStringLiteral("Image9"));
            shown.append(label->text());
            bordered.append(picture->frameShape() != QFrame::NoFrame);
            // Each state is checked for clipped text anywhere on the page, not only in the label.
            cuts << cutTexts(*home);
        }
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(u'\n')));
        QCOMPARE(
            shown.at(13),
            QStringLiteral(" 12. Ao clicar nos cabeçalhos da planilha os dados são classificados "
                           "descendentemente e no segundo clique ascendentemente."));
        QCOMPARE(shown.at(0),
                 QStringLiteral(" Exibindo as 15 Dicas principais de operação do Morvik."));
        QCOMPARE(shown.at(16),
                 QStringLiteral(" 15. Somente as configurações na página do Config "
                                "(inicial) permanecerão salvas ao reabrir a página."));
        QCOMPARE(shown.at(17), QStringLiteral("    FINAL DAS DICAS"));
        QCOMPARE(shown.at(18), shown.at(17));
        QCOMPARE(shown.at(19), shown.at(0));
        // The picture's frame alternates with each click, starting framed.
        QCOMPARE(bordered.mid(0, 3), (QList<bool>{true, false, true}));
    }

    void maximisingMovesTheTipsPicture()
    {
        auto* picture = control(QStringLiteral("Image9"));
        // Positions are given in twips and converted to pixels.
        QCOMPARE(picture->pos(), QPoint(platform::twips(9960), platform::twips(6145)));
        home->showMaximized();
        // Maximising moves the picture and restoring puts it back. QTRY waits because the resize
        // arrives through events.
        QTRY_COMPARE(picture->pos(), QPoint(platform::twips(10440), platform::twips(5845)));
        home->showNormal();
        QTRY_COMPARE(picture->pos(), QPoint(platform::twips(9960), platform::twips(6145)));
    }
};

} // namespace tst_documents_home

// A test main with widget support, since the page and its controls are real widgets.
SERVENTA_TEST_WIDGETS_MAIN(tst_documents_home, DocumentsHomeTest)
#include "tst_documents_home.moc"
