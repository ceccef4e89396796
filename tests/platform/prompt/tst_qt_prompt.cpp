/*
 * Drives the real QtPrompt dialogs, installed for the whole test case, and checks what the user
 * would see in them. Each test calls a blocking prompt and arms a zero-delay timer that fires
 * inside the dialog's own event loop. The timer finds the active modal widget, reads what it shows
 * into locals captured by reference, and closes it, so the call returns and the checks run after
 * it. The machine's locale is C, while some tests set the program's default locale to Brazilian
 * Portuguese and restore it as soon as the dialog returns, before any check that could stop the
 * test.
 */
#include "TestMain.h"
#include "TextFit.h"
#include "platform/prompt/Prompt.h"
#include "platform/prompt/QtPrompt.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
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
    // Installed once for every slot; the member lives as long as the test object, so it outlives
    // each call.
    void initTestCase() { platform::installPrompt(&dialogs); }
    // Cleared before the test object, and with it dialogs, is destroyed.
    void cleanupTestCase() { platform::installPrompt(nullptr); }
    void messageBox_data();
    void messageBox();
    void printerDialogOffersNoPageRange_data();
    void printerDialogOffersNoPageRange();
    void fileListSpeaksTheProgramsLanguage_data();
    void fileListSpeaksTheProgramsLanguage();
    void fileListShowsEveryColumnWhole();
    void everyBoxClosesWithTheWindowItWasAskedFrom_data();
    void everyBoxClosesWithTheWindowItWasAskedFrom();

  private:
    platform::QtPrompt dialogs;
};

void QtPromptTest::messageBox_data()
{
    QTest::addColumn<int>("buttons");
    // The index of the default among the offered buttons, in their order: 1 on OkCancel picks
    // Cancel, 0 on YesNo picks Yes.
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
    // The title starts with a blank, which the box must keep as given.
    platform::setProgramTitle(QStringLiteral(" Quintara: Serventa"));
    QString seenTitle;
    int seenDefault = 0;
    int seenWidth = 0;
    int titleRoom = 0;
    // Runs once showMessage has entered the box's event loop; the locals it fills are read only
    // after the call returns.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // Whatever is showing must still close, or the test would hang instead of failing.
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            QFAIL("the prompt showed no message box");
        }
        seenTitle = box->windowTitle();
        // The standard button the box made default, compared with expectedDefault below.
        seenDefault = box->standardButton(box->defaultButton());
        QFont titleFont = box->font();
        titleFont.setBold(true);
        // Measured in the box's own font made bold, so the room follows whatever font the platform
        // gives the box.
        titleRoom = QFontMetrics(titleFont).horizontalAdvance(seenTitle) + 4 * 24;
        seenWidth = box->width();
        // A data value of 0 stands for Esc; any other is the standard button to click, which must
        // be among the box's buttons. Esc goes to the focused widget if there is one, otherwise to
        // the box itself.
        if (clicked)
            box->button(QMessageBox::StandardButton(clicked))->click();
        else
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box,
                            Qt::Key_Escape);
    });

    // Blocks until the lambda above clicks or escapes; the row's default index is passed last.
    const PromptAnswer result =
        platform::showMessage(QStringLiteral("Continuar?"), {}, platform::PromptIcon::Question,
                              PromptButtons(buttons), defaultButton);

    // Esc on a box with only Ok still answers Ok, and on OkCancel it answers Cancel.
    QCOMPARE(int(result), answer);
    QCOMPARE(seenTitle, QStringLiteral(" Quintara: Serventa"));
    QCOMPARE(seenDefault, expectedDefault);
    // A short question still leaves the frame room for the whole title, in bold, beside the
    // frame's icon and its three buttons.
    QVERIFY2(seenWidth >= titleRoom,
             qPrintable(QStringLiteral("%1 < %2").arg(seenWidth).arg(titleRoom)));
}

// Any visible choice naming pages would be collected too and break the comparison, so only "Print
// all" and, when asked for, "Selection" may appear.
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
    // Fires inside the print dialog's event loop, once printer() below has shown it.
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
        // After the Options buttons have opened the extra section, isVisibleTo leaves out choices
        // that exist as children but stay hidden.
        for (auto* choice : dialog->findChildren<QRadioButton*>())
            if (choice->isVisibleTo(dialog) &&
                (choice->text().contains(QLatin1String("Print")) ||
                 choice->text().contains(QLatin1String("Page")) ||
                 choice->text().contains(QLatin1String("Selection"))))
                shown.append(choice->text());
        // Rejecting makes printer() answer false, which is checked below.
        dialog->reject();
    });

    QPrinter printer;
    // The request's second field says whether Selection is offered.
    QVERIFY(!platform::prompt().printer(printer, {QStringLiteral("Print"), selection}));

    QCOMPARE(shown, choices);
}

void QtPromptTest::fileListSpeaksTheProgramsLanguage_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

// A file of 1536 bytes last written on 14 December 2023 at 09:05, beside a folder, listed under
// a machine in English by a program that runs in Brazilian Portuguese.
void QtPromptTest::fileListSpeaksTheProgramsLanguage()
{
    QFETCH(bool, save);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Obras")));
    // A file name with a non-ASCII letter, matched below by its exact text.
    QFile file(folder.filePath(QStringLiteral("medição.mdb")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(QByteArray(1536, 'x')), 1536);
    // Flushed before the time is set, so no buffered write lands afterwards and moves the
    // modification time.
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(QDateTime(QDate(2023, 12, 14), QTime(9, 5)),
                             QFileDevice::FileModificationTime));
    file.close();
    // Confirms that LC_ALL=C took effect, so any Portuguese in the list can only come from the
    // default locale set next.
    QCOMPARE(QLocale::system().language(), QLocale::C);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    QString date;
    QString size;
    QString folderType;
    bool listed = false;
    QTimer::singleShot(0, this, [&] {
        // Found the same way as in the other tests, with the same fallback close if something else
        // is showing.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            QFAIL("the prompt showed no file dialog");
        }
        // The detailed list fills in as Qt reads the folder.
        const auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        // Polls, within qWaitFor's default timeout, until both the file's date and the folder's
        // type have been read; the size is read along with the date.
        listed = QTest::qWaitFor([&] {
            const QAbstractItemModel* files = list->model();
            for (int row = 0; row < files->rowCount(list->rootIndex()); ++row) {
                const QModelIndex name = files->index(row, 0, list->rootIndex());
                if (name.data().toString() == QStringLiteral("medição.mdb")) {
                    size = name.siblingAtColumn(1).data().toString();
                    date = name.siblingAtColumn(3).data().toString();
                }
                if (name.data().toString() == QStringLiteral("Obras"))
                    folderType = name.siblingAtColumn(2).data().toString();
            }
            return !date.isEmpty() && !folderType.isEmpty();
        });
        dialog->reject();
    });

    // Only the folder is set, so the dialog lists the temporary folder with the file and the
    // subfolder.
    const platform::FileRequest request{
        QStringLiteral("Abrir"), QStringLiteral("Medições (*.mdb)"), folder.path(), {}};
    // The same list is checked for both kinds of dialog.
    const QString chosen =
        save ? platform::prompt().saveFileName(request) : platform::prompt().openFileName(request);
    // Restored right after the call, so a failing check below does not leave the Portuguese
    // default to the next test.
    QLocale::setDefault(QLocale::system());

    QVERIFY(chosen.isEmpty());
    QVERIFY(listed);
    // Day/month/year with 24-hour time, as pt_BR writes it.
    QCOMPARE(date, QStringLiteral("14/12/2023 09:05"));
    // 1536 bytes over 1024 is 1.5, shown with two decimals and a comma.
    QCOMPARE(size, QStringLiteral("1,50 KiB"));
    QCOMPARE(folderType, QStringLiteral("Pasta"));
}

// Under Qt's own texts in Portuguese, as the programs run, the dialog opens inside the screen's
// work area with every column of its list in view, each heading and each of a file's values
// whole.
void QtPromptTest::fileListShowsEveryColumnWhole()
{
    // A file of 1536 bytes in its own temporary folder, so its row has a size, a type and a date
    // to measure.
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("orçamento.mdb")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(QByteArray(1536, 'x')), 1536);
    file.close();
    // Set before loading, so the QLocale() passed below is pt_BR and the translator looks for Qt's
    // Portuguese file.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTranslator portuguese;
    // Looks for qtbase, "_" and the locale name in Qt's translations folder; the test fails if
    // that file is not installed.
    QVERIFY(portuguese.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&portuguese);

    bool listed = false;
    QRect frame;
    QRect workArea;
    QStringList cuts;
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            QFAIL("the prompt showed no file dialog");
        }
        // frameGeometry includes the window's frame, so the title bar must also lie inside the
        // work area.
        frame = dialog->frameGeometry();
        workArea = dialog->screen()->availableGeometry();
        const auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        QModelIndex name;
        // Waits until the file's row shows a date, and leaves name at that row for the measures
        // below.
        listed = QTest::qWaitFor([&] {
            const QAbstractItemModel* files = list->model();
            for (int row = 0; row < files->rowCount(list->rootIndex()); ++row) {
                name = files->index(row, 0, list->rootIndex());
                // Compared with the last part of the path, since the list shows bare names.
                if (name.data().toString() == file.fileName().section(u'/', -1) &&
                    !name.siblingAtColumn(3).data().toString().isEmpty())
                    return true;
            }
            return false;
        });
        // A value's text keeps the item's text margins from the edges of its cell.
        const int margins =
            2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        // Columns 1 to 3, size, type and date; skipped entirely if the row never showed.
        for (int column = 1; listed && column <= 3; ++column) {
            const QModelIndex value = name.siblingAtColumn(column);
            const QRect cell = list->visualRect(value);
            const QString text = value.data().toString();
            const int needed = list->fontMetrics().horizontalAdvance(text) + margins;
            // A cell cut off at either edge of the viewport, or narrower than its text, counts as
            // a cut and is described for the failure message.
            if (cell.left() < 0 || cell.right() >= list->viewport()->width() ||
                needed > cell.width())
                cuts << QStringLiteral("\"%1\": needs %2, has %3 at %4 of a list %5 wide")
                            .arg(text)
                            .arg(needed)
                            .arg(cell.width())
                            .arg(cell.left())
                            .arg(list->viewport()->width());
        }
        // Adds whatever cutTexts reports for the whole list.
        cuts << cutTexts(*list);
        dialog->reject();
    });

    const QString chosen = platform::prompt().openFileName(
        {QStringLiteral("Abrir"), QStringLiteral("Medições (*.mdb)"), folder.path(), {}});
    // Translator and locale are undone before any check can stop the test.
    QCoreApplication::removeTranslator(&portuguese);
    QLocale::setDefault(QLocale::system());

    QVERIFY(chosen.isEmpty());
    QVERIFY(listed);
    // On failure the message gives the frame's position and size.
    QVERIFY2(workArea.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                      .arg(frame.x())
                                                      .arg(frame.y())
                                                      .arg(frame.width())
                                                      .arg(frame.height())));
    QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
}

void QtPromptTest::everyBoxClosesWithTheWindowItWasAskedFrom_data()
{
    QTest::addColumn<QString>("box");
    // One row per kind of box the prompt offers.
    for (const char* box : {"message", "input", "colour", "open file", "save file", "printer"})
        QTest::newRow(box) << QString::fromLatin1(box);
}

// The window the user asked from closes while its box is open (a window that deletes itself on
// close, as every window of the registry does): the box closes with it, refused, and the window
// goes once the question has returned. Under the sanitizers nothing is freed twice.
void QtPromptTest::everyBoxClosesWithTheWindowItWasAskedFrom()
{
    QFETCH(QString, box);
    // QPointer turns null once the window is deleted, which tells deletion apart from closing.
    QPointer<QWidget> window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    // Made active so each box is asked from it and parented to it.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    bool closedUnder = false;
    QTimer::singleShot(0, this, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        if (!shown)
            QFAIL("the prompt showed no box");
        // The window is closed only if the box's parent is that window; close() answers whether it
        // closed.
        closedUnder = shown->parentWidget() == window && window->close();
        // Backstop: a box still open two seconds later is closed, so the test fails instead of
        // hanging.
        QTimer::singleShot(2000, this, [] {
            if (QWidget* still = QApplication::activeModalWidget())
                still->close();
        });
    });

    bool answered = false;
    // Each branch counts only a real answer: Ok, a value, a non-empty name or an accepted printer.
    if (box == QLatin1String("message"))
        answered =
            platform::showMessage(QStringLiteral("Continuar?"), {}, platform::PromptIcon::Question,
                                  PromptButtons::OkCancel) == PromptAnswer::Ok;
    else if (box == QLatin1String("input"))
        answered = platform::prompt().input({QStringLiteral("Nome?"), {}, {}}).has_value();
    else if (box == QLatin1String("colour"))
        answered = platform::prompt().colour(Qt::red, {}).has_value();
    else if (box == QLatin1String("open file"))
        answered =
            !platform::prompt().openFileName({QStringLiteral("Abrir"), {}, {}, {}}).isEmpty();
    else if (box == QLatin1String("save file"))
        answered =
            !platform::prompt().saveFileName({QStringLiteral("Salvar"), {}, {}, {}}).isEmpty();
    else {
        QPrinter printer;
        answered = platform::prompt().printer(printer, {QStringLiteral("Print")});
    }

    QVERIFY(closedUnder);
    QVERIFY(!answered);
    // Still alive here: closing while the box was open only posted its deletion.
    QVERIFY(window);
    // Delivering the posted deletions now deletes it, and QPointer then reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
}

} // namespace tst_qt_prompt

SERVENTA_TEST_WIDGETS_MAIN(tst_qt_prompt, QtPromptTest)
#include "tst_qt_prompt.moc"
