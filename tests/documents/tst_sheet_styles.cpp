/*
 * Checks the styles dialog opened from the documents sheet. Each test first calls manage, which
 * copies the template register, stores the style flags, colour fields and section mode, then opens
 * the sheet through the home window. showDialog clicks the sheet's cmdbold button to load the
 * dialog. Tests press the dialog's look buttons and its close button, then read back the cores
 * table from the file, or look at the grid and panel colours the sheet shows. init only opens the
 * home window, since each test stores a different look before the sheet is opened.
 */
#include "SqlFixture.h"
#include "SuiteFixture.h"
#include "TestMain.h"
#include "documents/DocumentKinds.h"
#include "documents/DocumentWindows.h"
#include "documents/DocumentsHome.h"
#include "documents/DocumentsSheet.h"
#include "documents/StylesDialog.h"
#include "platform/grid/DataGrid.h"
#include "shell/Theme.h"
#include "shell/WindowKinds.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace tst_sheet_styles {

using documents::DocumentsHome;
using documents::DocumentsSheet;
using documents::StylesDialog;

namespace {

// Colours the sheet is expected to show for particular looks, compared exactly with panel and
// heading back colours.
const QColor sand(241, 226, 139);
const QColor lightBlue(217, 236, 255);
const QColor pink(255, 236, 245);
const QColor peach(255, 235, 215);

} // namespace

// The styles dialog on the documents sheet, driven offscreen through "Gerenciar" on a register
// made from the shipped template.
class SheetStylesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SuiteFixture> fixture;
    // Set by init and kept so a test can check whether the home window is shown.
    DocumentsHome* home = nullptr;
    // Set by manage once the sheet has loaded.
    DocumentsSheet* sheet = nullptr;
    // The copied register; stored reads it back after the dialog closes.
    QString path;

    // QVERIFY in this helper only returns from the helper, so each caller checks
    // QTest::currentTestFailed before going on.
    void manage(const QString& storedStyle, bool oneSection)
    {
        path = fixture->folder().path(QStringLiteral("Morvik/obra.mdb"));
        QVERIFY(QFile::copy(fixture->folder().path(QStringLiteral("Bancos_Dados/000.mdb")), path));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        // All three flags are cleared and cor and cor2 get known values, so a test can tell
        // whether closing wrote colours. cb18 is -1 for one section and 0 otherwise, and tt1 is
        // the caption the grid later shows.
        QStringList statements = {
            "UPDATE cores SET estil = 0, estil2 = 0, estil3 = 0, cor = '123', cor2 = '456'",
            QStringLiteral("UPDATE itentific SET cb18 = %1, tt1 = 'Obra'")
                .arg(oneSection ? -1 : 0)};
        // storedStyle is a SET list run as its own statement: "estil3 = -1" becomes UPDATE cores
        // SET estil3 = -1, and an empty one adds nothing.
        if (!storedStyle.isEmpty())
            statements.append("UPDATE cores SET " + storedStyle);
        QVERIFY(runSql(path, statements));
        fixture->prompt().answerFile(path);
        home->onOpenClicked();
        home->onMainButtonClicked();
        sheet = fixture->windows().loaded<DocumentsSheet>(shell::kinds::DocumentsSheet);
        QVERIFY(sheet);
        // Opening the sheet alone must not load the styles dialog.
        QVERIFY(!fixture->windows().loaded<StylesDialog>(documents::kinds::Styles));
    }
    StylesDialog* showDialog()
    {
        // Returns null if the click loaded no dialog; callers verify.
        QTest::mouseClick(sheet->findChild<QPushButton*>("cmdbold"), Qt::LeftButton);
        return fixture->windows().loaded<StylesDialog>(documents::kinds::Styles);
    }
    QColor panel(const char* name) const
    {
        // The back colour of the named child, as shell::backColour reads it; the name must exist
        // in the sheet.
        return shell::backColour(*sheet->findChild<QWidget*>(name));
    }
    QVariant stored(const QString& field) const
    {
        // Reads the file on disk, so it sees only what the sheet and the dialog have written.
        return querySingle(path, "SELECT " + field + " FROM cores");
    }

  private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void init()
    {
        fixture = std::make_unique<SuiteFixture>([](shell::Suite& suite) {
            shell::registerShellWindows(suite);
            documents::registerDocumentWindows(suite);
        });
        QVERIFY(fixture->isValid());
        home = fixture->windows().window<DocumentsHome>(shell::kinds::DocumentsHome);
        QVERIFY(home);
        home->show();
    }
    void cleanup()
    {
        fixture->windows().closeAll();
        QCOMPARE(fixture->prompt().pending(), 0);
        fixture.reset();
        home = nullptr;
        sheet = nullptr;
    }

    void aPressedStyleIsWrittenOnClose_data()
    {
        QTest::addColumn<QString>("storedStyle");
        QTest::addColumn<bool>("oneSection");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("styles");
        QTest::addColumn<QString>("textColour");
        QTest::addColumn<QString>("headingColour");
        // Check3, Check4 and Check7 are the standard, second and third looks. styles lists estil,
        // estil2 and estil3, with -1 for the one set. The second writes cor 0 and cor2 65535, the
        // third leaves the 123 and 456 from manage, and the standard writes 0 to both.
        QTest::newRow("second over a stored third") << "estil3 = -1" << true << "Check4"
                                                    << "0 -1 0"
                                                    << "0"
                                                    << "65535";
        QTest::newRow("third writes no colours") << "" << false << "Check7"
                                                 << "0 0 -1"
                                                 << "123"
                                                 << "456";
        QTest::newRow("standard writes black") << "estil2 = -1" << true << "Check3"
                                               << "-1 0 0"
                                               << "0"
                                               << "0";
    }
    void aPressedStyleIsWrittenOnClose()
    {
        QFETCH(QString, storedStyle);
        QFETCH(bool, oneSection);
        QFETCH(QString, pressed);
        QFETCH(QString, styles);
        QFETCH(QString, textColour);
        QFETCH(QString, headingColour);
        manage(storedStyle, oneSection);
        // A failure inside manage is seen here, before the dialog is driven.
        if (QTest::currentTestFailed())
            return;
        StylesDialog* dialog = showDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QString(" Configurações de Fontes & Cores"));
        QTest::mouseClick(dialog->findChild<QCheckBox*>(pressed), Qt::LeftButton);
        // Command1(1) closes the dialog, and the closing writes the flags and colours.
        QTest::mouseClick(dialog->findChild<QPushButton*>("Command1(1)"), Qt::LeftButton);
        QVERIFY(!fixture->windows().loaded<StylesDialog>(documents::kinds::Styles));
        QCOMPARE(QStringList({stored("estil").toString(), stored("estil2").toString(),
                              stored("estil3").toString()})
                     .join(' '),
                 styles);
        QCOMPARE(stored("cor").toString(), textColour);
        QCOMPARE(stored("cor2").toString(), headingColour);
    }

    // A file with more than one look stored set (written by hand or by another program) loads
    // as the buttons' rule makes it: each stored look pushed down in the buttons' order releases
    // the ones before it, so the last one stays, and the released ones are written as such.
    void storedLooksLoadAsOneChoice_data()
    {
        QTest::addColumn<QString>("storedStyle");
        QTest::addColumn<QString>("down");
        QTest::addColumn<QString>("styles");
        // For example, estil and estil2 both stored load with Check4 down, and closing writes 0 -1
        // 0.
        QTest::newRow("standard and second") << "estil = -1, estil2 = -1"
                                             << "Check4"
                                             << "0 -1 0";
        QTest::newRow("standard and third") << "estil = -1, estil3 = -1"
                                            << "Check7"
                                            << "0 0 -1";
        QTest::newRow("second and third") << "estil2 = -1, estil3 = -1"
                                          << "Check7"
                                          << "0 0 -1";
        QTest::newRow("all three") << "estil = -1, estil2 = -1, estil3 = -1"
                                   << "Check7"
                                   << "0 0 -1";
    }
    void storedLooksLoadAsOneChoice()
    {
        QFETCH(QString, storedStyle);
        QFETCH(QString, down);
        QFETCH(QString, styles);
        manage(storedStyle, true);
        if (QTest::currentTestFailed())
            return;
        StylesDialog* dialog = showDialog();
        QVERIFY(dialog);
        // Exactly one of the three is down after loading: the one named by down.
        for (const char* name : {"Check3", "Check4", "Check7"})
            QCOMPARE(dialog->findChild<QCheckBox*>(name)->isChecked(), down == name);
        QTest::mouseClick(dialog->findChild<QPushButton*>("Command1(1)"), Qt::LeftButton);
        QVERIFY(!fixture->windows().loaded<StylesDialog>(documents::kinds::Styles));
        QCOMPARE(QStringList({stored("estil").toString(), stored("estil2").toString(),
                              stored("estil3").toString()})
                     .join(' '),
                 styles);
    }

    void secondOverThirdAppliesTheThirdInFullThenTheSecond()
    {
        manage("estil3 = -1", true);
        if (QTest::currentTestFailed())
            return;
        platform::grid::DataGrid& grid = sheet->grid();
        // "Gerenciar" applied the stored third look.
        QCOMPARE(panel("Picture1"), lightBlue);
        QCOMPARE(grid.sectionCaption(1), QString());
        QVERIFY(grid.captionFont().italic());
        StylesDialog* dialog = showDialog();
        // Pressing the second releases the third, and the sheet takes on the second look at once.
        QTest::mouseClick(dialog->findChild<QCheckBox*>("Check4"), Qt::LeftButton);
        QVERIFY(!dialog->findChild<QCheckBox*>("Check7")->isChecked());
        QCOMPARE(panel("Picture2"), sand);
        QCOMPARE(grid.headingLines(), 2);
        QCOMPARE(grid.evenRowBackColor(), QColor(255, 255, 128));
        QCOMPARE(grid.sectionCaption(1), QString()); // the blanked captions stay blank
        QCOMPARE(grid.sectionHeadForeColor(2), QColor(Qt::black));
        QVERIFY(!grid.captionFont().italic());
        // The grid caption is the tt1 value that manage stored.
        QCOMPARE(grid.caption(), QString("Obra"));
        // The home window is still hidden after the change.
        QVERIFY(!home->isVisible());
    }

    // The styles are buttons: a press anywhere on a face pushes it down and lets the other up,
    // and a pushed button is drawn otherwise than a released one.
    void styleButtonsAreExclusiveButtons()
    {
        manage("", false);
        if (QTest::currentTestFailed())
            return;
        StylesDialog* dialog = showDialog();
        auto* second = dialog->findChild<QCheckBox*>("Check4");
        auto* third = dialog->findChild<QCheckBox*>("Check7");
        // The released face, compared again once the button is let up, to show the drawing returns
        // to it.
        const QImage released = second->grab().toImage();
        // Three pixels from the right edge instead of the default centre, so the press lands at
        // the far end of the face.
        const QPoint farEnd(second->width() - 3, second->height() / 2);
        QTest::mouseClick(second, Qt::LeftButton, {}, farEnd);
        QVERIFY(second->isChecked());
        QVERIFY(second->grab().toImage() != released);
        // The third is pressed near its top right corner.
        QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(third->width() - 3, 3));
        QVERIFY(third->isChecked());
        QVERIFY(!second->isChecked());
        QCOMPARE(second->grab().toImage(), released);
    }

    void standardColoursEachSectionsHeadingInOneSectionMode_data()
    {
        QTest::addColumn<bool>("oneSection");
        QTest::addColumn<QColor>("section2");
        QTest::addColumn<QColor>("section4");
        QTest::newRow("one section") << true << pink << peach;
        // In sections mode these headings get no colour, so an invalid QColor is expected.
        QTest::newRow("sections") << false << QColor() << QColor();
    }
    void standardColoursEachSectionsHeadingInOneSectionMode()
    {
        QFETCH(bool, oneSection);
        QFETCH(QColor, section2);
        QFETCH(QColor, section4);
        manage("estil = -1", oneSection);
        if (QTest::currentTestFailed())
            return;
        platform::grid::DataGrid& grid = sheet->grid();
        // The heading colours read for sections 2 and 4 are the ones the data row gives.
        QCOMPARE(grid.columnHeadingBackColor(20, 2), section2);
        QCOMPARE(grid.columnHeadingBackColor(35, 4), section4);
        QCOMPARE(grid.headBackColor(), QColor(227, 226, 255));
        QCOMPARE(grid.headingLines(), 3);
        QVERIFY(!grid.headingFont().bold());

        // Released by a click, it still sets the heading font bold, and nothing more.
        StylesDialog* dialog = showDialog();
        // Check3 is down from the stored standard look, so this click releases it.
        QTest::mouseClick(dialog->findChild<QCheckBox*>("Check3"), Qt::LeftButton);
        QVERIFY(grid.headingFont().bold());
        QCOMPARE(grid.headingLines(), 3);
    }

    void tipsCycleEverySevenClicks_data()
    {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("shown");
        QTest::newRow("heading") << 1 << " Exibindo 4 dicas das configurações.";
        QTest::newRow("last tip") << 5
                                  << " 4. As configurações permanecerão salvas no arquivo e em "
                                     "suas cópias.";
        QTest::newRow("end") << 6 << "    FINAL DAS DICAS";
        QTest::newRow("end kept") << 7 << "    FINAL DAS DICAS";
        QTest::newRow("heading again") << 8 << " Exibindo 4 dicas das configurações.";
    }
    void tipsCycleEverySevenClicks()
    {
        QFETCH(int, clicks);
        QFETCH(QString, shown);
        manage({}, false);
        if (QTest::currentTestFailed())
            return;
        StylesDialog* dialog = showDialog();
        QWidget* picture = dialog->findChild<QWidget*>("Image9");
        // Each click on Image9 steps Label3(0): click 1 shows the heading, click 5 the fourth tip,
        // clicks 6 and 7 the end line, and click 8 the heading again, a cycle of seven.
        for (int click = 0; click < clicks; ++click)
            QTest::mouseClick(picture, Qt::LeftButton);
        QCOMPARE(dialog->findChild<QLabel*>("Label3(0)")->text(), shown);
    }
};

} // namespace tst_sheet_styles

SERVENTA_TEST_WIDGETS_MAIN(tst_sheet_styles, SheetStylesTest)
#include "tst_sheet_styles.moc"
