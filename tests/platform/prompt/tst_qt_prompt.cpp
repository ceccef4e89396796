#include "TestMain.h"
#include "platform/prompt/Prompt.h"
#include "platform/prompt/QtPrompt.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace tst_qt_prompt {

using platform::PromptAnswer;
using platform::PromptButtons;

class QtPromptTest : public QObject {
    Q_OBJECT
  public:
    // The machine speaks no Portuguese.
    static void initMain() { qputenv("LC_ALL", "C"); }

  private slots:
    void initTestCase() { platform::installPrompt(&dialogs); }
    void cleanupTestCase() { platform::installPrompt(nullptr); }
    void messageBox_data();
    void messageBox();
    void printerDialogOffersNoPageRange_data();
    void printerDialogOffersNoPageRange();
    void fileListSpeaksTheProgramsLanguage_data();
    void fileListSpeaksTheProgramsLanguage();

  private:
    platform::QtPrompt dialogs;
};

void QtPromptTest::messageBox_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("expectedDefault"); // a QMessageBox::StandardButton
    QTest::addColumn<int>("clicked");         // a QMessageBox::StandardButton; 0 closes with Esc
    QTest::addColumn<int>("answer");
    QTest::newRow("yes/no, No clicked") << int(PromptButtons::YesNo) << 0 << int(QMessageBox::Yes)
                                        << int(QMessageBox::No) << int(PromptAnswer::No);
    QTest::newRow("ok/cancel, default Cancel, Esc")
        << int(PromptButtons::OkCancel) << 1 << int(QMessageBox::Cancel) << 0
        << int(PromptAnswer::Cancel);
    QTest::newRow("ok only, Esc") << int(PromptButtons::Ok) << 0 << int(QMessageBox::Ok) << 0
                                  << int(PromptAnswer::Ok);
    QTest::newRow("ok/cancel, OK clicked")
        << int(PromptButtons::OkCancel) << 1 << int(QMessageBox::Cancel) << int(QMessageBox::Ok)
        << int(PromptAnswer::Ok);
}

void QtPromptTest::messageBox()
{
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, expectedDefault);
    QFETCH(int, clicked);
    QFETCH(int, answer);
    platform::setProgramTitle(QStringLiteral(" Quintara: Serventa"));
    QString seenTitle;
    int seenDefault = 0;
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // Whatever is showing must still close, or the test would hang instead of failing.
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            QFAIL("the prompt showed no message box");
        }
        seenTitle = box->windowTitle();
        seenDefault = box->standardButton(box->defaultButton());
        if (clicked)
            box->button(QMessageBox::StandardButton(clicked))->click();
        else
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box,
                            Qt::Key_Escape);
    });

    const PromptAnswer result =
        platform::showMessage(QStringLiteral("Continuar?"), {}, platform::PromptIcon::Question,
                              PromptButtons(buttons), defaultButton);

    QCOMPARE(int(result), answer);
    QCOMPARE(seenTitle, QStringLiteral(" Quintara: Serventa"));
    QCOMPARE(seenDefault, expectedDefault);
}

void QtPromptTest::printerDialogOffersNoPageRange_data()
{
    QTest::addColumn<bool>("selection");
    QTest::addColumn<QStringList>("choices"); // the choices of what to print
    QTest::newRow("selection offered") << true << QStringList{"Print all", "Selection"};
    QTest::newRow("all only") << false << QStringList{"Print all"};
}

// The texts are Qt's own, untranslated in this test.
void QtPromptTest::printerDialogOffersNoPageRange()
{
    QFETCH(bool, selection);
    QFETCH(QStringList, choices);
    QStringList shown;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            QFAIL("the prompt showed no printer dialog");
        }
        // The range choices are among the dialog's options, shown on demand.
        for (auto* button : dialog->findChildren<QPushButton*>())
            if (button->text().contains(QLatin1String("Options")))
                button->click();
        for (auto* choice : dialog->findChildren<QRadioButton*>())
            if (choice->isVisibleTo(dialog) &&
                (choice->text().contains(QLatin1String("Print")) ||
                 choice->text().contains(QLatin1String("Page")) ||
                 choice->text().contains(QLatin1String("Selection"))))
                shown.append(choice->text());
        dialog->reject();
    });

    QPrinter printer;
    QVERIFY(!platform::prompt().printer(printer, {QStringLiteral("Print"), selection}));

    QCOMPARE(shown, choices);
}

void QtPromptTest::fileListSpeaksTheProgramsLanguage_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

// A file of 1536 bytes last written on 14 December 2023 at 09:05, listed under a machine in
// English by a program that runs in Brazilian Portuguese.
void QtPromptTest::fileListSpeaksTheProgramsLanguage()
{
    QFETCH(bool, save);
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("medição.mdb")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(QByteArray(1536, 'x')), 1536);
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(QDateTime(QDate(2023, 12, 14), QTime(9, 5)),
                             QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(QLocale::system().language(), QLocale::C);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    QString date;
    QString size;
    bool listed = false;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            QFAIL("the prompt showed no file dialog");
        }
        // The detailed list fills in as Qt reads the folder.
        const auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        listed = QTest::qWaitFor([&] {
            const QAbstractItemModel* files = list->model();
            for (int row = 0; row < files->rowCount(list->rootIndex()); ++row) {
                const QModelIndex name = files->index(row, 0, list->rootIndex());
                if (name.data().toString() == QStringLiteral("medição.mdb")) {
                    size = name.siblingAtColumn(1).data().toString();
                    date = name.siblingAtColumn(3).data().toString();
                }
            }
            return !date.isEmpty();
        });
        dialog->reject();
    });

    const platform::FileRequest request{
        QStringLiteral("Abrir"), QStringLiteral("Medições (*.mdb)"), folder.path(), {}};
    const QString chosen =
        save ? platform::prompt().saveFileName(request) : platform::prompt().openFileName(request);
    QLocale::setDefault(QLocale::system());

    QVERIFY(chosen.isEmpty());
    QVERIFY(listed);
    QCOMPARE(date, QStringLiteral("14/12/2023 09:05"));
    QCOMPARE(size, QStringLiteral("1,50 KiB"));
}

} // namespace tst_qt_prompt

SERVENTA_TEST_WIDGETS_MAIN(tst_qt_prompt, QtPromptTest)
#include "tst_qt_prompt.moc"
