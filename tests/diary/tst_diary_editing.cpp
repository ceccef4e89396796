#include "DiaryFixture.h"
#include "PdfText.h"
#include "TestMain.h"
#include "diary/DiaryMainWindow.h"
#include "diary/DiaryPageWindow.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/settings/UserSettingsStore.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

namespace tst_diary_editing {

namespace {

const QString settingsName = QStringLiteral(" Talvoran Zefira");

// Two words in two fonts and sizes, the first bold: "Laje" in Arial 10 bold, "pronta" in
// Courier New 12.
const QString twoFonts = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
                                        "\\f0\\fs20\\b Laje\\b0\\f1\\fs24  pronta\\par}");

QString setting(const QString& key)
{
    return platform::UserSettingsStore(settingsName).value(key, QStringLiteral("(none)"));
}

void select(diary::DiaryPageWindow* page, int from, int to)
{
    QTextCursor cursor(page->page()->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    page->page()->setTextCursor(cursor);
}

QTextCharFormat formatAt(diary::DiaryPageWindow* page, int position)
{
    QTextCursor cursor(page->page()->document());
    cursor.setPosition(position);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    return cursor.charFormat();
}

void typeInto(QComboBox* box, const QString& text)
{
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), text);
}

} // namespace

class DiaryEditingTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void controlsFollowOpenPages();
    void selectionMixingFontsEmptiesTheBoxes();
    void fontTypedIntoAnEmptyPageBecomesTheDefault();
    void sizeBoxOnAnEmptyPage();
    void sizeBoxOnASelection();
    void styleToggle_data();
    void styleToggle();
    void alignmentButtons();
    void colourFromTheSwatchWithNoPage();
    void cutCopyPasteKeepBold();
    void previousAndNextMoveTheDay();
    void printing_data();
    void printing();

  private:
    diary::DiaryMainWindow* main() { return diary->program().mainWindow(); }
    diary::DiaryPageWindow* pageWithTwoFonts();
    std::unique_ptr<DiaryFixture> diary;
};

void DiaryEditingTest::init()
{
    diary = std::make_unique<DiaryFixture>();
    QVERIFY(diary->isValid());
    diary->start();
    QVERIFY(main());
}

void DiaryEditingTest::cleanup()
{
    const int unanswered = diary->prompt().pending();
    diary.reset();
    QCOMPARE(unanswered, 0);
}

diary::DiaryPageWindow* DiaryEditingTest::pageWithTwoFonts()
{
    diary->addPage(QDate::currentDate(), twoFonts);
    diary::DiaryPageWindow* page = diary->openPage();
    if (page)
        page->page()->setFocus();
    return page;
}

void DiaryEditingTest::controlsFollowOpenPages()
{
    const QStringList switched{"mnuExport", "mnuFilePrint", "mnuEditCut", "mnuBold", "mnuCenter"};
    for (const QString& name : switched)
        QVERIFY2(!diary->menuItem(name)->isEnabled(), qPrintable(name));
    QVERIFY(!main()->toolbarButton("Color")->isEnabled());
    QVERIFY(!main()->fontBox()->isEnabled());
    QVERIFY(main()->findChild<QLabel*>("pctColor")->isEnabled());
    QVERIFY(main()->toolbarButton("Search")->isEnabled());
    diary->openPage();
    for (const QString& name : switched)
        QVERIFY2(diary->menuItem(name)->isEnabled(), qPrintable(name));
    QVERIFY(main()->toolbarButton("Previous")->isEnabled());
    QVERIFY(main()->sizeBox()->isEnabled());
}

void DiaryEditingTest::selectionMixingFontsEmptiesTheBoxes()
{
    diary::DiaryPageWindow* page = pageWithTwoFonts();
    select(page, 0, 4);
    QCOMPARE(main()->fontBox()->currentText(), QStringLiteral("Arial"));
    QCOMPARE(main()->sizeBox()->currentText(), QStringLiteral("10"));
    QVERIFY(main()->toolbarButton("Bold")->isChecked());
    select(page, 2, 8);
    QCOMPARE(main()->fontBox()->currentText(), QString());
    QCOMPARE(main()->sizeBox()->currentText(), QString());
    QVERIFY(!main()->toolbarButton("Bold")->isChecked());
    QVERIFY(!page->unsavedEdits);

    // A typed font over a mixed selection leaves it as it is.
    typeInto(main()->fontBox(), QStringLiteral("Verdana"));
    QCOMPARE(formatAt(page, 2).font().family(), QStringLiteral("Arial"));
    QCOMPARE(formatAt(page, 7).font().family(), QStringLiteral("Courier New"));
}

void DiaryEditingTest::fontTypedIntoAnEmptyPageBecomesTheDefault()
{
    diary::DiaryPageWindow* page = diary->openPage();
    typeInto(main()->fontBox(), QStringLiteral("Tah"));
    QCOMPARE(setting("Default_Font"), QStringLiteral("Tah"));
    typeInto(main()->fontBox(), QStringLiteral("Tahoma"));
    QCOMPARE(setting("Default_Font"), QStringLiteral("Tahoma"));
    QCOMPARE(page->page()->document()->defaultFont().family(), QStringLiteral("Tahoma"));
    QVERIFY(!page->unsavedEdits);
    QTest::keyClicks(page->page(), QStringLiteral("x"));
    QCOMPARE(formatAt(page, 0).font().family(), QStringLiteral("Tahoma"));

    // The next page opens in the new default.
    diary::DiaryPageWindow* next = diary->openPage();
    QCOMPARE(next->page()->document()->defaultFont().family(), QStringLiteral("Tahoma"));
    QCOMPARE(main()->fontBox()->currentText(), QStringLiteral("Tahoma"));
}

void DiaryEditingTest::sizeBoxOnAnEmptyPage()
{
    diary::DiaryPageWindow* page = diary->openPage();
    typeInto(main()->sizeBox(), QStringLiteral("1"));
    QCOMPARE(setting("Default_Size"), QStringLiteral("1"));
    QTest::keyClicks(main()->sizeBox()->lineEdit(), QStringLiteral("2"));
    QCOMPARE(setting("Default_Size"), QStringLiteral("12"));
    QCOMPARE(page->page()->document()->defaultFont().pointSize(), 12);

    diary->prompt().answer(platform::PromptAnswer::Ok);
    main()->sizeBox()->lineEdit()->clear();
    QCOMPARE(diary->prompt().last().text,
             DiaryFixture::report(QStringLiteral("Ocorreu um erro!!"),
                                  QStringLiteral("Valor de propriedade inválido"), 380,
                                  QStringLiteral("cmbSize_Change")));
    QCOMPARE(diary->prompt().last().title, settingsName);
    QCOMPARE(setting("Default_Size"), QStringLiteral("12"));

    // Later typing still works: the guard was released.
    QTest::keyClicks(main()->sizeBox()->lineEdit(), QStringLiteral("14"));
    QCOMPARE(setting("Default_Size"), QStringLiteral("14"));

    // Picked from the list: applied at once, and the focus back on the page.
    main()->sizeBox()->setFocus();
    main()->sizeBox()->setCurrentIndex(main()->sizeBox()->findText(QStringLiteral("18")));
    emit main()->sizeBox()->activated(main()->sizeBox()->currentIndex());
    QCOMPARE(setting("Default_Size"), QStringLiteral("18"));
    QCOMPARE(main()->focusWidget(), page->page());
}

void DiaryEditingTest::sizeBoxOnASelection()
{
    diary::DiaryPageWindow* page = pageWithTwoFonts();
    select(page, 5, 11);
    typeInto(main()->sizeBox(), QStringLiteral("20"));
    QCOMPARE(formatAt(page, 6).fontPointSize(), 20.0);
    QCOMPARE(formatAt(page, 1).fontPointSize(), 10.0);
    QVERIFY(page->unsavedEdits);
    QCOMPARE(setting("Default_Size"), QStringLiteral("(none)"));
}

void DiaryEditingTest::styleToggle_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("firstBold");
    QTest::addColumn<bool>("lastBold");
    QTest::addColumn<bool>("pressed");
    QTest::newRow("menu, partly bold stays") << "mnuBold" << 2 << 8 << true << false << false;
    QTest::newRow("button, bold goes") << "Bold" << 0 << 4 << false << false << false;
    QTest::newRow("menu, plain turns bold") << "mnuBold" << 5 << 11 << true << true << true;
}

void DiaryEditingTest::styleToggle()
{
    QFETCH(QString, command);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, firstBold);
    QFETCH(bool, lastBold);
    QFETCH(bool, pressed);
    diary::DiaryPageWindow* page = pageWithTwoFonts();
    select(page, from, to);
    if (command.startsWith(QLatin1String("mnu")))
        diary->menuItem(command)->trigger();
    else
        main()->toolbarButton(command)->trigger();
    QCOMPARE(formatAt(page, from).fontWeight() == QFont::Bold, firstBold);
    QCOMPARE(formatAt(page, to - 1).fontWeight() == QFont::Bold, lastBold);
    QCOMPARE(main()->toolbarButton("Bold")->isChecked(), pressed);
}

void DiaryEditingTest::alignmentButtons()
{
    diary::DiaryPageWindow* page = pageWithTwoFonts();
    select(page, 1, 1);
    main()->toolbarButton("Center")->trigger();
    QCOMPARE(page->page()->document()->firstBlock().blockFormat().alignment() &
                 Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
    diary->menuItem("mnuAlignRight")->trigger();
    QCOMPARE(page->page()->document()->firstBlock().blockFormat().alignment() &
                 Qt::AlignHorizontal_Mask,
             Qt::AlignRight);
    QVERIFY(page->unsavedEdits);
}

void DiaryEditingTest::colourFromTheSwatchWithNoPage()
{
    auto* swatch = main()->findChild<QLabel*>("pctColor");
    diary->prompt().answerColour(QColor(0, 128, 0));
    QTest::mouseClick(swatch, Qt::LeftButton);
    QCOMPARE(diary->prompt().last().text, QColor(Qt::black).name());
    QCOMPARE(swatch->palette().color(QPalette::Window), QColor(0, 128, 0));
    QCOMPARE(main()->findChild<QMdiArea*>()->background().color(), QColor(0, 128, 0));

    // With a page open the colour goes to the selection only; cancel changes nothing.
    diary::DiaryPageWindow* page = pageWithTwoFonts();
    select(page, 0, 4);
    diary->prompt().answerColour(QColor(200, 0, 0));
    main()->toolbarButton("Color")->trigger();
    QCOMPARE(formatAt(page, 1).foreground().color(), QColor(200, 0, 0));
    QCOMPARE(main()->findChild<QMdiArea*>()->background().color(), QColor(0, 128, 0));
    diary->prompt().answerColour(std::nullopt);
    QTest::mouseClick(swatch, Qt::LeftButton);
    QCOMPARE(formatAt(page, 1).foreground().color(), QColor(200, 0, 0));
}

void DiaryEditingTest::cutCopyPasteKeepBold()
{
    diary::DiaryPageWindow* page = pageWithTwoFonts();
    select(page, 0, 4);
    diary->menuItem("mnuEditCopy")->trigger();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied->hasFormat(QStringLiteral("text/rtf")));
    QCOMPARE(copied->text(), QStringLiteral("Laje"));

    select(page, 11, 11);
    main()->toolbarButton("Paste")->trigger();
    QCOMPARE(page->page()->toPlainText(), QStringLiteral("Laje prontaLaje"));
    QCOMPARE(formatAt(page, 12).fontWeight(), int(QFont::Bold));
    QVERIFY(page->unsavedEdits);

    select(page, 4, 11);
    diary->menuItem("mnuEditCut")->trigger();
    QCOMPARE(page->page()->toPlainText(), QStringLiteral("LajeLaje"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral(" pronta"));

    // Text from another program comes in as plain text.
    QApplication::clipboard()->setText(QStringLiteral(" fim"));
    select(page, 8, 8);
    diary->menuItem("mnuEditPaste")->trigger();
    QCOMPARE(page->page()->toPlainText(), QStringLiteral("LajeLaje fim"));
}

void DiaryEditingTest::previousAndNextMoveTheDay()
{
    diary::DiaryPageWindow* page = diary->openPage();
    const QDate today = QDate::currentDate();
    main()->toolbarButton("Previous")->trigger();
    QCOMPARE(page->shownDay, today.addDays(-1));
    QCOMPARE(page->calendar()->selectedDate(), today.addDays(-1));
    main()->toolbarButton("Next")->trigger();
    main()->toolbarButton("Next")->trigger();
    QCOMPARE(page->shownDay, today.addDays(1));
}

void DiaryEditingTest::printing_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("printed");
    QTest::newRow("whole page") << 0 << 0 << false << "Laje pronta";
    QTest::newRow("selection only") << 5 << 11 << false << "pronta";
    QTest::newRow("cancelled") << 0 << 0 << true << QString();
}

void DiaryEditingTest::printing()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, cancel);
    QFETCH(QString, printed);
    diary::DiaryPageWindow* page = pageWithTwoFonts();
    select(page, from, to);
    const QString pdf = diary->path(QStringLiteral("pagina.pdf"));
    diary->prompt().answerPrinter(cancel ? QString() : pdf);
    diary->menuItem("mnuFilePrint")->trigger();
    QCOMPARE(diary->prompt().last().text, QStringLiteral("Print"));
    QCOMPARE(diary->prompt().last().selectionOption, from != to);
    QCOMPARE(QFileInfo::exists(pdf), !cancel);
    if (cancel)
        return;
    QCOMPARE(pdfText(pdf, {.keepLayout = false}).simplified(), printed);
}

} // namespace tst_diary_editing

SERVENTA_TEST_WIDGETS_MAIN(tst_diary_editing, DiaryEditingTest)
#include "tst_diary_editing.moc"
