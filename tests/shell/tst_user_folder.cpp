/*
 * Tests how a user's folder is laid out from the program's image folder and how the programs then
 * find it. init copies the shipped program folder into a temporary image and overwrites the two
 * executables with small shell scripts. Each layout test calls layOut, which applies
 * shell::imageFiles() rules through platform::layOutFolder, and then inspects the user folder.
 * Files ruled Program stay only in the image, UserOwned copies keep the user's writes, and the
 * rest follow the image. Other tests cover where the folder is placed, how openUserFolder resolves
 * program paths, and the prompt shown on failure; cleanup clears the global program folders
 * between tests.
 */
#include "ProgramFolderFixture.h"
#include "ScriptedPrompt.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "platform/process/FolderLayout.h"
#include "platform/process/ProgramFolder.h"
#include "platform/process/ProgramStart.h"
#include "shell/ProgramStarts.h"
#include "shell/UserFolder.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace tst_user_folder {

using platform::ImageFileKind;

namespace {

// The two executables, relative to the image; the second sits in a subfolder, which the diary test
// uses to find the diary's own image folder.
const QString programs[] = {QStringLiteral("Quintara_Serventa"),
                            QStringLiteral("Diário de obra/zefira")};

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    // An unreadable or missing file gives an empty array, so it compares equal to an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode)
{
    QFile file(path);
    // A short write counts as failure; `mode` chooses between Truncate and Append.
    return file.open(QIODevice::WriteOnly | mode) && file.write(bytes) == bytes.size();
}

// The shipped databases: the contracts, notes and settings files, the templates and the diary's.
bool isDataFile(const QString& relative)
{
    static const QStringList suffixes = {QStringLiteral("mdb"), QStringLiteral("kvt"),
                                         QStringLiteral("dat"), QStringLiteral("000")};
    // Only the text after the last dot counts, compared case-sensitively, so "Medição1.mdb" is a
    // data file and "x.MDB" is not.
    return suffixes.contains(QFileInfo(relative).suffix());
}

// Writes `mark` into a file as a user or a new build would: a row in a data file, else the
// text appended.
bool writeMark(const QString& path, const QString& relative, const QString& mark)
{
    // Data files are databases, so appended text would break them; the mark goes into a table
    // instead. The mark is spliced into the SQL by arg(), so it must hold no single quote.
    if (isDataFile(relative))
        return runSql(path, {QStringLiteral("CREATE TABLE IF NOT EXISTS marca (texto TEXT)"),
                             QStringLiteral("INSERT INTO marca VALUES ('%1')").arg(mark)});
    return writeBytes(path, mark.toUtf8(), QIODevice::Append);
}

bool holdsMark(const QString& path, const QString& relative, const QString& mark)
{
    // Requires exactly one matching row, so a mark written twice reads as absent.
    if (isDataFile(relative))
        return querySingle(
                   path, QStringLiteral("SELECT count(*) FROM marca WHERE texto = '%1'").arg(mark))
                   .toInt() == 1;
    return contentsOf(path).contains(mark.toUtf8());
}

ino_t inodeOf(const QString& path)
{
    struct stat status {};
    // Gives 0 when stat fails. The test reads an unchanged inode as the file not having been
    // replaced by a new copy.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// Every file of `folder`, relative to it.
QStringList filesOf(const QString& folder)
{
    QStringList files;
    // Hidden files are included so that dotfiles count too; the list is sorted below so QCOMPARE
    // can compare two lists in order.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

ImageFileKind kindOf(const QString& relative)
{
    const platform::ImageFileRule* rule = platform::ruleFor(relative, shell::imageFiles());
    // A file that no rule matches is treated as UserOwned, the silent default that
    // everyBuiltFileHasItsKind guards against.
    return rule ? rule->kind : ImageFileKind::UserOwned;
}

} // namespace

class UserFolderTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void everyBuiltFileHasItsKind();
    void firstStartLaysOutEveryShippedFile();
    void newerImageRefreshesOnlyWhatTheProgramOwns();
    void unchangedImageCopiesNothing();
    void fileGoneFromTheImageStaysWithTheUser();
    void userFolderPlace_data();
    void userFolderPlace();
    void bothProgramsUseTheSameUserFolder();
    void folderThatCannotBeMadeIsTold();

  private:
    // Image and user folder share one temporary root, so both are removed together in cleanup.
    QString image() const { return root->filePath(QStringLiteral("imagem/Serventa2")); }
    QString user() const { return root->filePath(QStringLiteral("dados/Quintara/Serventa2")); }
    QStringList layOut() const
    {
        return platform::layOutFolder(image(), user(), shell::imageFiles());
    }

    std::unique_ptr<QTemporaryDir> root;
};

// The image: the built program folder's shipped files, with stand-ins for its executables.
void UserFolderTest::init()
{
    // A fresh root for each test, so no test sees another's files.
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
    QVERIFY(copyFolder(shippedProgramFolder(), image()));
    for (const QString& program : programs) {
        const QString path = QDir(image()).filePath(program);
        // Truncate replaces whatever the build shipped under this name with a script, which is
        // then made executable.
        QVERIFY(writeBytes(path, "#!/bin/sh\n", QIODevice::Truncate));
        QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner));
    }
}

void UserFolderTest::cleanup()
{
    // openUserFolder sets these globals; resetting them keeps one test's folders from leaking into
    // the next.
    platform::setProgramFolder({});
    platform::setProgramImageFolder({});
    root.reset();
}

// A file shipped without a decision on whether the user may change it would be treated as the
// user's by default; each must be named.
void UserFolderTest::everyBuiltFileHasItsKind()
{
    const QStringList built = filesOf(shippedProgramFolder());
    // Guards against an empty or wrong shipped folder, where the loop below would pass with
    // nothing checked.
    QVERIFY(built.contains(QStringLiteral("Contratos/contratos.mdb")));
    for (const QString& relative : built)
        QVERIFY2(platform::ruleFor(relative, shell::imageFiles()), qPrintable(relative));
    for (const QString& program : programs)
        QCOMPARE(kindOf(program), ImageFileKind::Program);
}

void UserFolderTest::firstStartLaysOutEveryShippedFile()
{
    // An empty returned list is what every test takes as a layout without trouble.
    QCOMPARE(layOut(), QStringList());
    QStringList expected;
    for (const QString& relative : filesOf(image())) {
        // Program files run from the image and are never copied to the user.
        if (kindOf(relative) != ImageFileKind::Program)
            expected.append(relative);
    }
    QCOMPARE(filesOf(user()), expected);
    for (const QString& relative : expected) {
        const QString copy = QDir(user()).filePath(relative);
        QVERIFY2(contentsOf(copy) == contentsOf(QDir(image()).filePath(relative)),
                 qPrintable(relative));
        // Each copy must be writable by the user, whatever permissions the image file has.
        QVERIFY2(QFileInfo(copy).isWritable(), qPrintable(relative));
    }
    // The empty folders the user's documents go to.
    for (const char* folder : {"Medições", "ControleMedições", "Programações", "Contratos",
                               "Morvik", "Reserva", "Office"})
        QVERIFY2(QFileInfo(QDir(user()).filePath(QString::fromUtf8(folder))).isDir(), folder);
}

// A rebuild after a change to every source: the image's copies all differ from the user's,
// which the user has all written into meanwhile.
void UserFolderTest::newerImageRefreshesOnlyWhatTheProgramOwns()
{
    QCOMPARE(layOut(), QStringList());
    const QString mark = QStringLiteral("marca do usuário");
    // Exactly what the first layout copied, used as the list of shipped files.
    const QStringList shipped = filesOf(user());
    for (const QString& relative : shipped)
        QVERIFY2(writeMark(QDir(user()).filePath(relative), relative, mark), qPrintable(relative));
    const QString sheet = QDir(user()).filePath(QStringLiteral("Medições/Medição1.mdb"));
    // A user document made from a template; it is absent from the image, so a layout must leave it
    // alone.
    QVERIFY(QFile::copy(QDir(user()).filePath(QStringLiteral("sistema/medicao.kvt")), sheet));

    const QString update = QStringLiteral("nova versão");
    // Set an hour ahead so each image file is clearly newer than the user's copy, even with coarse
    // timestamps. It is applied after the write, since the write itself updates the time.
    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    for (const QString& relative : shipped) {
        const QString path = QDir(image()).filePath(relative);
        QVERIFY2(writeMark(path, relative, update), qPrintable(relative));
        QFile file(path);
        // setFileTime needs an open file; ReadWrite opens it without truncating.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(later, QFileDevice::FileModificationTime));
    }
    QCOMPARE(layOut(), QStringList());

    int userFiles = 0;
    for (const QString& relative : shipped) {
        const QString copy = QDir(user()).filePath(relative);
        // UserOwned copies must keep the user's mark and lack the update; every other copy must
        // match the image byte for byte.
        if (kindOf(relative) == ImageFileKind::UserOwned) {
            ++userFiles;
            QVERIFY2(holdsMark(copy, relative, mark), qPrintable(relative));
            QVERIFY2(!holdsMark(copy, relative, update), qPrintable(relative));
        } else {
            QVERIFY2(contentsOf(copy) == contentsOf(QDir(image()).filePath(relative)),
                     qPrintable(relative));
        }
    }
    // The default contracts file, the notes, two settings files, three templates with the
    // company defaults, the diary, its models and address book, two workbooks.
    QCOMPARE(userFiles, 12);
    // The user's own document survives the refresh with its contents intact.
    QVERIFY(holdsMark(sheet, QStringLiteral("Medições/Medição1.mdb"), mark));
}

// A start over an image that has not changed since the last writes nothing: one look per file.
void UserFolderTest::unchangedImageCopiesNothing()
{
    QCOMPARE(layOut(), QStringList());
    // Records each copy's inode before a second layout over an unchanged image.
    QHash<QString, ino_t> before;
    for (const QString& relative : filesOf(user()))
        before.insert(relative, inodeOf(QDir(user()).filePath(relative)));
    QCOMPARE(layOut(), QStringList());
    for (const QString& relative : filesOf(user()))
        QVERIFY2(inodeOf(QDir(user()).filePath(relative)) == before.value(relative),
                 qPrintable(relative));
}

void UserFolderTest::fileGoneFromTheImageStaysWithTheUser()
{
    QCOMPARE(layOut(), QStringList());
    const QStringList gone = {QStringLiteral("Contratos/contratos.mdb"),
                              QStringLiteral("PlanilhasServenta/Contratos.rpt"),
                              QStringLiteral("Diário de obra/diario.dat")};
    for (const QString& relative : gone)
        QVERIFY(QFile::remove(QDir(image()).filePath(relative)));
    // Removes a whole folder from the image, not just files, to check that folders stay with the
    // user as well.
    QVERIFY(QDir(QDir(image()).filePath(QStringLiteral("Reserva"))).removeRecursively());
    QCOMPARE(layOut(), QStringList());
    for (const QString& relative : gone)
        QVERIFY2(QFileInfo::exists(QDir(user()).filePath(relative)), qPrintable(relative));
    QVERIFY(QFileInfo(QDir(user()).filePath(QStringLiteral("Reserva"))).isDir());
}

void UserFolderTest::userFolderPlace_data()
{
    QTest::addColumn<QString>("dataHome");
    QTest::addColumn<QString>("expected");
    // A relative XDG_DATA_HOME is ignored and HOME/.local/share is used instead, as the XDG Base
    // Directory specification requires.
    QTest::newRow("set") << "/srv/dados"
                         << "/srv/dados/Quintara/Serventa2";
    QTest::newRow("not set") << QString() << "/home/ana/.local/share/Quintara/Serventa2";
    QTest::newRow("relative, ignored") << "dados"
                                       << "/home/ana/.local/share/Quintara/Serventa2";
}

void UserFolderTest::userFolderPlace()
{
    QFETCH(QString, dataHome);
    QFETCH(QString, expected);
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), QStringLiteral("/home/ana"));
    // A null string means the variable is left unset; an empty but set value is not exercised.
    if (!dataHome.isNull())
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    QCOMPARE(platform::userProgramFolder(environment), expected);
}

// The suite opens the whole folder; the diary, from its folder of the image, its own folder of
// the same user's folder; the suite starts the diary from the image.
void UserFolderTest::bothProgramsUseTheSameUserFolder()
{
    QVERIFY(shell::openUserFolder(image(), user()));
    // A backslash path given relative to the program folder resolves inside the user folder.
    QCOMPARE(platform::programPath(QStringLiteral("\\Contratos\\contratos.mdb")),
             QDir(user()).filePath(QStringLiteral("Contratos/contratos.mdb")));
    QStringList started;
    // Replaces the real starter so nothing is launched; it only records the path and reports
    // success.
    platform::installProgramStarter([&](const QString& path, platform::StartWindowState) {
        started.append(path);
        return true;
    });
    shell::StartSiteDiary();
    // Uninstalled before the checks, so a failed QCOMPARE cannot leave the recording starter in
    // place.
    platform::installProgramStarter({});
    QCOMPARE(started, QStringList(QDir(image()).filePath(QStringLiteral("Diário de obra/zefira"))));

    // The started path is image/Diário de obra/zefira, its folder is image/Diário de obra, and
    // "/.." cleans that to the image itself.
    const QString diaryImage =
        QDir::cleanPath(QFileInfo(started.first()).path() + QStringLiteral("/.."));
    QVERIFY(shell::openUserFolder(diaryImage, user(), shell::siteDiaryFolder));
    QCOMPARE(platform::programPath(QStringLiteral("diario.dat")),
             QDir(user()).filePath(QStringLiteral("Diário de obra/diario.dat")));
    QCOMPARE(platform::programImageFolder(), QDir(image()).filePath(shell::siteDiaryFolder));
}

void UserFolderTest::folderThatCannotBeMadeIsTold()
{
    // A plain file named dados stands where the user folder's parent must go, so creating the
    // folder fails.
    QVERIFY(writeBytes(root->filePath(QStringLiteral("dados")), "arquivo", QIODevice::Truncate));
    ScriptedPrompt prompt;
    // A scripted answer keeps the critical prompt from waiting for a person.
    prompt.answer(platform::PromptAnswer::Ok);
    QVERIFY(!shell::openUserFolder(image(), user()));
    QCOMPARE(prompt.asked().size(), 1);
    // Both %1 are replaced by the single arg() call with the user folder's path.
    QCOMPARE(prompt.last().text,
             QStringLiteral("A pasta dos seus arquivos (%1) não pôde ser preparada:\n%1: a pasta "
                            "não pôde ser criada")
                 .arg(user()));
    QCOMPARE(prompt.last().icon, platform::PromptIcon::Critical);
    // After a failure the program folder falls back to the application's own directory.
    QCOMPARE(platform::programFolder(), QCoreApplication::applicationDirPath());
}

} // namespace tst_user_folder

SERVENTA_TEST_WIDGETS_MAIN(tst_user_folder, UserFolderTest)
#include "tst_user_folder.moc"
