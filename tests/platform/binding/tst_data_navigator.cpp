/*
 * Tests DataNavigator, the bar that moves a DataControl through a table, shown in a real window.
 * One case checks that pressing First, Previous, Next or Last writes the pending edit, runs the
 * control's write rule once and lands on the expected row, even where the button cannot move. The
 * other cases check how the caption label fits its bar, is cut around an ellipsis and offers a
 * tooltip, and that writing the same caption again leaves the label untouched. Each case builds
 * its own navigator, and the database case reads back from a temporary file through separate
 * queries.
 */
#include "SqlFixture.h"
#include "TestMain.h"
#include "platform/binding/DataNavigator.h"
#include "platform/database/DataControl.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

namespace tst_data_navigator {

using namespace platform::db;

// Each _data slot supplies the rows for the slot of the same name.
class TestDataNavigator : public QObject {
    Q_OBJECT

  private slots:
    void buttonsWriteTheEditWhereTheyCannotMove_data();
    void buttonsWriteTheEditWhereTheyCannotMove();
    void captionKeepsToItsBar_data();
    void captionKeepsToItsBar();
    void aCaptionWrittenAgainIsShownAsItWas_data();
    void aCaptionWrittenAgainIsShownAsItWas();
};

// Counts the times the caption is shown anew: each showing gives the caption its tip, or none.
class CaptionShowings : public QObject {
  public:
    // Watches the label's events without parenting itself to the label; it only counts and never
    // consumes an event.
    explicit CaptionShowings(QLabel& caption) { caption.installEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Only ToolTipChange events are counted, and returning false passes every event on to the
        // label.
        count += event->type() == QEvent::ToolTipChange ? 1 : 0;
        return false;
    }
};

void TestDataNavigator::buttonsWriteTheEditWhereTheyCannotMove_data()
{
    QTest::addColumn<int>("rows");      // in the file
    QTest::addColumn<int>("editedRow"); // -1: a new row under the last
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("rowAfter");

    // With one stored row or only a new row, every button must end at row 0, so each button gets
    // both cases.
    for (const char* button : {"First", "Previous", "Next", "Last"}) {
        QTest::addRow("one row, %s", button) << 1 << 0 << QString(button) << 0;
        QTest::addRow("a single new row, %s", button) << 0 << -1 << QString(button) << 0;
    }
    // On a three-row file, a button that would move past an end stays put; a new row under the
    // last ends at position 3, one past the stored rows.
    QTest::newRow("first row, First") << 3 << 0 << "First" << 0;
    QTest::newRow("first row, Previous") << 3 << 0 << "Previous" << 0;
    QTest::newRow("last row, Next") << 3 << 2 << "Next" << 2;
    QTest::newRow("last row, Last") << 3 << 2 << "Last" << 2;
    QTest::newRow("new last row, Next") << 3 << -1 << "Next" << 3;
    QTest::newRow("new last row, Last") << 3 << -1 << "Last" << 3;
    QTest::newRow("moving, as before") << 3 << 1 << "Next" << 2;
    QTest::newRow("moving to the first") << 3 << 2 << "First" << 0;
}

// What the user typed reaches the file, its rules applied, as soon as a button is pressed:
// read back through a connection of the test's own.
void TestDataNavigator::buttonsWriteTheEditWhereTheyCannotMove()
{
    QFETCH(int, rows);
    QFETCH(int, editedRow);
    QFETCH(QString, button);
    QFETCH(int, rowAfter);

    // The temporary directory and its file are removed when the case ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notas.mdb"));
    // Only nome is filled, so regra stays null until the write rule sets it; finding it set proves
    // the rule ran on the written row.
    QStringList statements{QStringLiteral("CREATE TABLE Table2 (nome TEXT, regra TEXT)")};
    for (int row = 0; row < rows; ++row)
        statements.append(QStringLiteral("INSERT INTO Table2 (nome) VALUES ('nota %1')").arg(row));
    QVERIFY(runSql(path, statements));

    DataNavigator navigator(QStringLiteral("Data1"));
    DataControl* control = navigator.control();
    OpenError error;
    QVERIFY(control->setDatabase(Database::open(path, {}, &error)));
    QVERIFY2(control->setTable(QStringLiteral("Table2")), qPrintable(control->lastError()));
    int ruleRuns = 0;
    // The write rule counts its runs and stamps regra, and the case expects exactly one run per
    // press.
    control->setWriteRule([&](RowValues& row) {
        ++ruleRuns;
        row.setValue(QStringLiteral("regra"), QStringLiteral("aplicada"));
    });
    navigator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigator));

    // editedRow -1 starts a new row; otherwise the control first moves to an existing row and then
    // edits it.
    if (editedRow < 0)
        control->addNew();
    else
        QVERIFY(control->moveTo(editedRow));
    // The row count is taken before the edit, so an added row shows up as exactly one more.
    const qint64 rowsBefore =
        querySingle(path, QStringLiteral("SELECT count(*) FROM Table2")).toLongLong();
    control->setValue(QStringLiteral("nome"), QStringLiteral("digitada"));
    // Buttons are found by object name, which must match the strings in the data table.
    auto* pressed = navigator.findChild<QToolButton*>(button);
    QVERIFY(pressed);
    QTest::mouseClick(pressed, Qt::LeftButton);

    // After the press the control is no longer editing, whether it moved or not.
    QVERIFY(!control->isEditing());
    QCOMPARE(control->position(), rowAfter);
    QCOMPARE(ruleRuns, 1);
    QCOMPARE(querySingle(path, QStringLiteral("SELECT count(*) FROM Table2")).toLongLong(),
             rowsBefore + (editedRow < 0 ? 1 : 0));
    // The edited row is found by its new name, and its regra must carry the write rule's stamp.
    QCOMPARE(querySingle(path, QStringLiteral("SELECT regra FROM Table2 WHERE nome = 'digitada'"))
                 .toString(),
             QStringLiteral("aplicada"));
}

void TestDataNavigator::captionKeepsToItsBar_data()
{
    QTest::addColumn<int>("barLines");       // the lines of text the bar is tall enough for
    QTest::addColumn<double>("captionRoom"); // the caption's length in widths of its room
    QTest::addColumn<bool>("whole");
    QTest::newRow("fits its line") << 1 << 0.5 << true;
    QTest::newRow("longer than its one line") << 1 << 1.5 << false;
    QTest::newRow("two lines, room for both") << 2 << 1.5 << true;
    QTest::newRow("longer than two lines") << 2 << 3.5 << false;
}

// A caption shows whole where its bar holds it, on two lines where the bar is tall enough; else
// on one line, its start and end around "…", with the whole caption in the resting pointer's tip.
void TestDataNavigator::captionKeepsToItsBar()
{
    QFETCH(int, barLines);
    QFETCH(double, captionRoom);
    QFETCH(bool, whole);
    DataNavigator navigator(QStringLiteral("Data1"));
    auto* label = navigator.findChild<QLabel*>(QStringLiteral("caption"));
    QVERIFY(label);
    const QFontMetrics metrics = label->fontMetrics();
    // The bar is sized to barLines line spacings of the label's font plus a small margin, so the
    // label has room for that many lines.
    navigator.resize(400, barLines * metrics.lineSpacing() + 4);
    navigator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigator));
    QString caption = QStringLiteral("Registro");
    // Words are appended until the caption is at least captionRoom label widths long, so 1.5 gives
    // one and a half widths of text.
    for (int word = 1; metrics.horizontalAdvance(caption) < captionRoom * label->width(); ++word)
        caption += QStringLiteral(" número %1").arg(word);

    navigator.setCaption(caption);

    // caption() returns the full text that was set, whatever the label actually shows.
    QCOMPARE(navigator.caption(), caption);
    const QString shown = label->text();
    if (whole) {
        QCOMPARE(shown, caption);
        // A whole caption, word-wrapped at the label's width, must fit its height; if the label
        // does not wrap, the caption must take a single line.
        const QRect lines = metrics.boundingRect(QRect(0, 0, label->width(), 1000),
                                                 Qt::TextWordWrap | Qt::AlignCenter, shown);
        QVERIFY(lines.height() <= label->height());
        QVERIFY(label->wordWrap() || lines.height() == metrics.height());
    } else {
        QVERIFY(!label->wordWrap());
        QVERIFY2(metrics.horizontalAdvance(shown) <= label->width(), qPrintable(shown));
        // A cut caption holds U+2026 strictly inside it, with the caption's start before it and
        // the caption's end after it.
        const qsizetype cut = shown.indexOf(QChar(0x2026));
        QVERIFY2(cut > 0 && cut < shown.size() - 1, qPrintable(shown));
        QVERIFY(caption.startsWith(shown.left(cut)));
        QVERIFY(caption.endsWith(shown.mid(cut + 1)));
    }
    const QPoint middle = label->rect().center();
    QTest::mouseMove(label, middle);
    // The ToolTip help event is sent directly instead of waiting for the pointer to rest.
    QHelpEvent rest(QEvent::ToolTip, middle, label->mapToGlobal(middle));
    QApplication::sendEvent(label, &rest);
    // Only a cut caption shows a tip, and the tip holds the full caption; a whole caption shows
    // none.
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), whole ? QString() : caption);
    // Hides the tip so it does not carry into the next data row.
    QToolTip::hideText();
}

void TestDataNavigator::aCaptionWrittenAgainIsShownAsItWas_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("whole") << QStringLiteral("Registro 2 de 9");
    QTest::newRow("cut") << QStringLiteral(
        "Registro número 2 de 9, com as notas, medições e aditivos");
}

// A window writes the caption on every move, mostly unchanged (the addenda of a contract, say):
// a caption written again as it was is not measured and shown anew.
void TestDataNavigator::aCaptionWrittenAgainIsShownAsItWas()
{
    QFETCH(QString, caption);
    DataNavigator navigator(QStringLiteral("Data1"));
    auto* label = navigator.findChild<QLabel*>(QStringLiteral("caption"));
    QVERIFY(label);
    // A 200-pixel bar one line tall, so the longer caption has to be cut.
    navigator.resize(200, label->fontMetrics().lineSpacing() + 4);
    navigator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigator));
    navigator.setCaption(caption);
    const QString shown = label->text();
    // The counter is installed only after the first setCaption, so only the second write is
    // counted.
    const CaptionShowings showings(*label);

    navigator.setCaption(caption);

    QCOMPARE(label->text(), shown);
    // No ToolTipChange event means the label's tip was not set again.
    QCOMPARE(showings.count, 0);
}

} // namespace tst_data_navigator

SERVENTA_TEST_WIDGETS_MAIN(tst_data_navigator, TestDataNavigator)
#include "tst_data_navigator.moc"
