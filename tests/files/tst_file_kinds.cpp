/*
 * Opens each file the program ships with the table requirements the code declares for it. A table
 * or field spelled differently on either side then fails the open, and the error detail becomes
 * the failure message. Each data row pairs a file name, resolved in the program folder, with its
 * list of requirements.
 */
#include "ProgramFolderFixture.h"
#include "TestMain.h"
#include "files/ContractDatabase.h"
#include "files/DocumentDatabase.h"
#include "files/MeasurementFile.h"
#include "files/PagesFiles.h"
#include "files/ProgrammingFile.h"
#include "files/SettingsFiles.h"
#include "platform/database/Database.h"
#include "platform/process/ProgramFolder.h"

#include <QTest>

// Lets QTest data rows carry a list of table requirements.
Q_DECLARE_METATYPE(QList<platform::db::TableRequirement>)

namespace tst_file_kinds {

using platform::db::TableRequirement;

// The code's names for each file kind, against the files that ship: a table or field that one
// side spells otherwise stops the window that opens the file.
class FileKindsTest : public QObject {
    Q_OBJECT

    ProgramFolderFixture programFolder;

  private slots:
    // The shipped files are read from the program folder this fixture provides, so the tests need
    // it valid.
    void initTestCase() { QVERIFY(programFolder.isValid()); }

    void shippedFilesMeetTheirRequirements_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<TableRequirement>>("requirements");
        namespace contracts = files::contractDatabase;
        QTest::newRow("default contracts file")
            << contracts::defaultFile << contracts::windowRequirements();
        QTest::newRow("contracts template")
            << contracts::templateFile << contracts::windowRequirements();
        // The contracts template is also checked for the help topics table read from it.
        QTest::newRow("modules' help")
            << contracts::templateFile << QList{files::helpTopics::requirement()};
        QTest::newRow("main help")
            << files::helpTopics::mainHelpFile << QList{files::helpTopics::requirement()};
        QTest::newRow("notes") << files::notes::file << QList{files::notes::requirement()};
        namespace measurement = files::measurementFile;
        QTest::newRow("measurement template")
            << measurement::templateFile << measurement::requirements();
        // The percentage sheet's defaults are checked against the measurement file's requirements.
        QTest::newRow("percentage sheet's defaults")
            << measurement::percentageTemplateFile << measurement::requirements();
        QTest::newRow("programming template")
            << files::programmingFile::templateFile << files::programmingFile::requirements();
        QTest::newRow("documents register template")
            << files::documentDatabase::templateFile << files::documentDatabase::requirements();
        QTest::newRow("effects settings") << files::settingsFiles::effectsFile
                                          << QList{files::settingsFiles::effectsRequirement()};
        QTest::newRow("style settings")
            << files::settingsFiles::styleFile << QList{files::settingsFiles::styleRequirement()};
    }

    void shippedFilesMeetTheirRequirements()
    {
        QFETCH(QString, file);
        QFETCH(QList<TableRequirement>, requirements);
        platform::db::OpenError error;
        // Database::open checks the file against the requirements and fills error when it fails;
        // its detail becomes the failure message.
        const auto database =
            platform::db::Database::open(platform::programPath(file), {requirements}, &error);
        QVERIFY2(database.isOpen(), qPrintable(error.detail));
    }
};

} // namespace tst_file_kinds

SERVENTA_TEST_WIDGETS_MAIN(tst_file_kinds, FileKindsTest)
#include "tst_file_kinds.moc"
