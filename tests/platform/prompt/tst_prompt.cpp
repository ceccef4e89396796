/*
 * Checks the platform's prompt layer without any window. With no prompt installed, every message
 * box is answered as refused, and every file, input or colour request gives back nothing. With
 * ChoosingPrompt installed, it checks the name a save dialog hands back against its filter's
 * extension, and the folder each dialog opens in. ChoosingPrompt plays the user: it answers
 * whatever choice holds and notes in openedIn the folder each request reached it with. Each test
 * that installs a prompt installs nullptr again before its checks, so no later slot finds a prompt
 * it did not install.
 */
#include "TestMain.h"
#include "platform/process/ProgramFolder.h"
#include "platform/prompt/Prompt.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace tst_prompt {

using platform::FileRequest;
using platform::PromptAnswer;
using platform::PromptButtons;

namespace {

// File dialogs that answer the path a user would choose, and note the folder each opened in.
class ChoosingPrompt final : public platform::Prompt {
  public:
    // The path every file dialog answers; an empty string plays the user cancelling.
    QString choice;
    // The folder of each request as it reached the dialog, in order. A request sent without a
    // folder arrives here with one already filled in, as the last test shows.
    QStringList openedIn;

    PromptAnswer message(const platform::MessageRequest&) override { return PromptAnswer::Ok; }
    std::optional<QString> input(const platform::InputRequest&) override { return {}; }
    std::optional<QColor> colour(const QColor&, const QString&) override { return {}; }

  protected:
    QString chooseOpenFileName(const FileRequest& request) override { return chosen(request); }
    QString chooseSaveFileName(const FileRequest& request) override { return chosen(request); }

  private:
    // Open and save both go through here, so both note their folder the same way and answer the
    // same choice.
    QString chosen(const FileRequest& request)
    {
        openedIn.append(request.folder);
        return choice;
    }
};

} // namespace

// With no prompt installed (a tool without windows, a test that took its own away) no box can
// be shown: each is answered as the user's refusal, so nothing goes ahead unasked.
class PromptTest : public QObject {
    Q_OBJECT
  private slots:
    void withNoPromptEveryBoxIsRefused_data();
    void withNoPromptEveryBoxIsRefused();
    void withNoPromptNoFileIsChosen();
    void aSavedNameEndsInItsFiltersExtension_data();
    void aSavedNameEndsInItsFiltersExtension();
    void anOpenedNameIsTakenAsChosen();
    void aDialogWithoutFolderOpensWhereTheUserWorks();
};

// Only a box with nothing but Ok is answered Ok. Any box with Cancel answers Cancel, and Yes/No
// answers No.
void PromptTest::withNoPromptEveryBoxIsRefused_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("answer");
    QTest::newRow("ok") << int(PromptButtons::Ok) << int(PromptAnswer::Ok);
    QTest::newRow("ok/cancel") << int(PromptButtons::OkCancel) << int(PromptAnswer::Cancel);
    QTest::newRow("yes/no") << int(PromptButtons::YesNo) << int(PromptAnswer::No);
    QTest::newRow("yes/no/cancel") << int(PromptButtons::YesNoCancel) << int(PromptAnswer::Cancel);
    QTest::newRow("retry/cancel") << int(PromptButtons::RetryCancel) << int(PromptAnswer::Cancel);
}

void PromptTest::withNoPromptEveryBoxIsRefused()
{
    QFETCH(int, buttons);
    QFETCH(int, answer);
    // The refused box must also log this warning once per row; ignoreMessage fails the row if it
    // never comes and keeps it out of the log.
    QTest::ignoreMessage(QtWarningMsg, "No prompt installed for the box: Continuar?");
    // The answer is compared as an int because the data columns hold ints.
    QCOMPARE(int(platform::showMessage(QStringLiteral("Continuar?"), {},
                                       platform::PromptIcon::Question, PromptButtons(buttons))),
             answer);
}

void PromptTest::withNoPromptNoFileIsChosen()
{
    // prompt() still hands back a Prompt with none installed, and every answer it gives is empty.
    platform::Prompt& none = platform::prompt();
    QVERIFY(none.openFileName({QStringLiteral("Abrir"), {}, {}, {}}).isEmpty());
    // Even with a name in the request's fourth field, saving yields no name.
    QVERIFY(
        none.saveFileName({QStringLiteral("Salvar"), {}, {}, QStringLiteral("a.mdb")}).isEmpty());
    QVERIFY(!none.input({QStringLiteral("Nome"), {}, {}}));
    QVERIFY(!none.colour(Qt::red, {}));
}

// The extension added is the first pattern of the first filter, taken from inside its parentheses.
// A name already ending in one of that filter's patterns, in any case, keeps it. A dot elsewhere
// in the name or in a folder does not count as an extension. "(*)" adds nothing, and the "*.*"
// before its parentheses is only the label.
void PromptTest::aSavedNameEndsInItsFiltersExtension_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    const QString files = QStringLiteral("Bancos-de-dados *.mdb (*.mdb)");
    QTest::newRow("no extension") << files << "/obras/semextensao"
                                  << "/obras/semextensao.mdb";
    QTest::newRow("its extension") << files << "/obras/obra.mdb"
                                   << "/obras/obra.mdb";
    QTest::newRow("its extension in capitals") << files << "/obras/OBRA.MDB"
                                               << "/obras/OBRA.MDB";
    QTest::newRow("a dot in the name") << files << "/obras/Medição 03.2024"
                                       << "/obras/Medição 03.2024.mdb";
    QTest::newRow("a folder with a dot") << files << "/obras.2024/obra"
                                         << "/obras.2024/obra.mdb";
    QTest::newRow("another extension") << "PDF (*.pdf)"
                                       << "/obras/medicao.txt"
                                       << "/obras/medicao.txt.pdf";
    QTest::newRow("first of two filters") << "Medições (*.mdb);;Todos (*)"
                                          << "/obras/obra"
                                          << "/obras/obra.mdb";
    QTest::newRow("any of the first filter's") << "Imagens (*.jpg *.png)"
                                               << "/obras/logo.png"
                                               << "/obras/logo.png";
    QTest::newRow("a filter of any name") << "Arquivos de imagem *.* (*)"
                                          << "/obras/logo"
                                          << "/obras/logo";
    // A cancelled dialog's empty answer is handed back empty, with nothing appended.
    QTest::newRow("cancelled") << files << ""
                               << "";
}

void PromptTest::aSavedNameEndsInItsFiltersExtension()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    ChoosingPrompt dialogs;
    platform::installPrompt(&dialogs);
    dialogs.choice = typed;
    const QString answered =
        platform::prompt().saveFileName({QStringLiteral("Salvar como..."), filter, {}, {}});
    // Removed before the comparison, so a failing QCOMPARE, which returns at once, leaves no
    // pointer to the destroyed dialogs.
    platform::installPrompt(nullptr);
    QCOMPARE(answered, saved);
}

// Opening hands the chosen path back untouched: the ".mdb" that saving would add is not added
// here.
void PromptTest::anOpenedNameIsTakenAsChosen()
{
    ChoosingPrompt dialogs;
    platform::installPrompt(&dialogs);
    dialogs.choice = QStringLiteral("/obras/semextensao");
    const QString answered = platform::prompt().openFileName(
        {QStringLiteral("Abrir"), QStringLiteral("Bancos-de-dados *.mdb (*.mdb)"), {}, {}});
    platform::installPrompt(nullptr);
    QCOMPARE(answered, QStringLiteral("/obras/semextensao"));
}

// Before any choice in the user's folder of the program, then where the user last chose a file,
// as long as that folder is there; a dialog given its folder opens there.
void PromptTest::aDialogWithoutFolderOpensWhereTheUserWorks()
{
    // The program's folder and a folder the user later chooses in, both made under a temporary
    // root that is removed at the end.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString user = root.filePath(QStringLiteral("Serventa2"));
    const QString chosenFolder = root.filePath(QStringLiteral("propostas"));
    QVERIFY(QDir().mkpath(user));
    QVERIFY(QDir().mkpath(chosenFolder));
    platform::setProgramFolder(user);
    ChoosingPrompt dialogs;
    platform::installPrompt(&dialogs);
    const FileRequest noFolder{QStringLiteral("Abrir"), QStringLiteral("PDF (*.pdf)"), {}, {}};
    FileRequest inUser = noFolder;
    inUser.folder = user;

    // The first open chooses a file in chosenFolder, so the next dialog without a folder starts
    // there.
    dialogs.choice = QDir(chosenFolder).filePath(QStringLiteral("a.pdf"));
    platform::prompt().openFileName(noFolder);
    // With the choice empty, the save below is a cancel and leaves the remembered folder as it
    // was.
    dialogs.choice.clear();
    platform::prompt().saveFileName(noFolder);
    // A folder given in the request wins over the remembered one.
    platform::prompt().openFileName(inUser);
    // Once the remembered folder is gone, a dialog without a folder falls back to the program
    // folder.
    QVERIFY(QDir(chosenFolder).removeRecursively());
    platform::prompt().openFileName(noFolder);
    platform::installPrompt(nullptr);
    // Leaves the program folder unset for whatever runs next.
    platform::setProgramFolder({});

    // Traced: user before any choice, chosenFolder after the first open, user as the request
    // asked, and user again once chosenFolder was removed.
    QCOMPARE(dialogs.openedIn, QStringList({user, chosenFolder, user, user}));
}

} // namespace tst_prompt

SERVENTA_TEST_GUILESS_MAIN(tst_prompt, PromptTest)
#include "tst_prompt.moc"
