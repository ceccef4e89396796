#include "ProgramsOnFiles.h"
#include "SqlFixture.h"
#include "TestMain.h"
#include "platform/binding/FieldBinding.h"
#include "platform/database/DataControl.h"
#include "platform/grid/DataGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace tst_boxes_refuse_typing {

using platform::ValueKind;
using platform::db::FieldBinding;
using namespace runfiles;

namespace {

// Texts a user types into a box of numbers or of dates that read as none: words, a unit, a
// day past the month's end, a thirteenth month.
const QStringList notNumbers = {QStringLiteral("abc"), QStringLiteral("12 mil"),
                                QStringLiteral("m3")};
const QStringList notDates = {QStringLiteral("31/02/2024"), QStringLiteral("15/13/2026"),
                              QStringLiteral("ontem")};

// The field's declared type in its file, as the engine gives it affinity: numbers, dates or
// text.
ValueKind declaredKind(const QString& path, const QString& table, const QString& field)
{
    const QString connection = QStringLiteral("tst_boxes_refuse_typing");
    QString declared;
    bool found = false;
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        file.setDatabaseName(path);
        QSqlQuery fields(file);
        if (file.open() && fields.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table))) {
            while (!found && fields.next()) {
                found = fields.value(1).toString().compare(field, Qt::CaseInsensitive) == 0;
                declared = fields.value(2).toString().toUpper();
            }
        }
    }
    QSqlDatabase::removeDatabase(connection);
    if (!found)
        return ValueKind::Text;
    if (declared.startsWith(QLatin1String("DATE")))
        return ValueKind::Date;
    const bool text = declared.isEmpty() || declared.contains(QLatin1String("CHAR")) ||
                      declared.contains(QLatin1String("TEXT")) ||
                      declared.contains(QLatin1String("CLOB"));
    return text ? ValueKind::Text : ValueKind::Number;
}

// A box the user types a number or a date into: a line or a list that takes typing, bound to a
// field its file declares as numbers or dates, or that its control keeps as such in text.
struct Box {
    QWidget* widget;
    QString path;
    ValueKind kind;
};

QLineEdit* lineOf(QWidget* widget)
{
    auto* list = qobject_cast<QComboBox*>(widget);
    return list ? list->lineEdit() : qobject_cast<QLineEdit*>(widget);
}

QList<Box> numberAndDateBoxes(QWidget& window)
{
    QList<Box> boxes;
    for (FieldBinding* binding : window.findChildren<FieldBinding*>()) {
        auto* widget = qobject_cast<QWidget*>(binding->parent());
        const QLineEdit* line = lineOf(widget);
        platform::db::DataControl* control = binding->dataControl();
        if (!line || line->isReadOnly() || !widget->isVisible() || !widget->isEnabled() ||
            !control || !control->database().isOpen() || control->position() < 0)
            continue;
        const QString path = control->database().path();
        ValueKind kind = control->fieldHolds(binding->field());
        if (kind == ValueKind::Text)
            kind = declaredKind(path, control->table(), binding->field());
        if (kind != ValueKind::Text)
            boxes << Box{widget, path, kind};
    }
    return boxes;
}

// Every text the window shows the user, word by word: its labels, frames, pages and headings,
// read as drawn (an Alt letter's marker is underlined, not shown).
QSet<QString> shownWords(QWidget& window)
{
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        texts << button->text();
    for (const QGroupBox* frame : window.findChildren<QGroupBox*>())
        texts << frame->title();
    for (const QTabWidget* pages : window.findChildren<QTabWidget*>())
        for (int page = 0; page < pages->count(); ++page)
            texts << pages->tabText(page);
    for (const platform::grid::DataGrid* grid : window.findChildren<platform::grid::DataGrid*>())
        for (int column = 0; column < grid->columnCount(); ++column)
            texts << grid->column(column).caption;
    QSet<QString> words;
    static const QRegularExpression between(QStringLiteral("[^\\w]+"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    for (const QString& text : std::as_const(texts))
        for (const QString& word :
             QString(text).remove(QLatin1Char('&')).split(between, Qt::SkipEmptyParts))
            words << word;
    return words;
}

void type(const QString& text)
{
    for (const QChar key : text)
        QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
}

// The bad text typed over the box's own, then Tab: the user is told, once, that the field
// named as the window shows it takes numbers (dates) only, not that text; the box keeps the
// text, selected, with the focus, and the file is as it was.
QStringList refusalFaults(const Box& box, const QString& bad, ScriptedPrompt& prompt,
                          const QSet<QString>& words, const QString& name)
{
    QLineEdit* line = lineOf(box.widget);
    const QString original = line->text();
    const QMap<QString, QString> before = storedValues(box.path);
    const QString at = QStringLiteral("%1 %2, \"%3\": ").arg(name, box.widget->objectName(), bad);
    QTest::mouseClick(line, Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    type(bad);
    const qsizetype asked = prompt.asked().size();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QStringList faults;
    const QString accepted =
        box.kind == ValueKind::Date ? QStringLiteral("datas") : QStringLiteral("números");
    const QRegularExpression message(
        QStringLiteral("^O campo (.+) aceita apenas %1, não \"%2\"\\.$")
            .arg(accepted, QRegularExpression::escape(bad)));
    if (prompt.asked().size() != asked + 1) {
        faults << at + QStringLiteral("%1 boxes asked").arg(prompt.asked().size() - asked);
    } else if (const QRegularExpressionMatch said = message.match(prompt.last().text);
               !said.hasMatch()) {
        faults << at + QStringLiteral("says \"%1\"").arg(prompt.last().text);
    } else {
        static const QRegularExpression between(QStringLiteral("[^\\w]+"),
                                                QRegularExpression::UseUnicodePropertiesOption);
        const QStringList named = said.captured(1).split(between, Qt::SkipEmptyParts);
        if (!std::all_of(named.cbegin(), named.cend(),
                         [&words](const QString& word) { return words.contains(word); }))
            faults << at + QStringLiteral("names the field \"%1\", which the window does not "
                                          "show")
                               .arg(said.captured(1));
    }
    if (line->text() != bad)
        faults << at + QStringLiteral("the box shows \"%1\"").arg(line->text());
    if (QApplication::focusWidget() != box.widget && QApplication::focusWidget() != line)
        faults << at + QStringLiteral("the focus leaves the box");
    if (line->selectedText() != bad)
        faults << at + QStringLiteral("\"%1\" selected").arg(line->selectedText());
    if (storedValues(box.path) != before)
        faults << at + QStringLiteral("the file changed");
    // The user puts the box's own value back and goes on.
    line->setText(original);
    return faults;
}

// The window's boxes of numbers and dates on each of its pages in turn, as the user clicks them.
QStringList windowFaults(QWidget& window, ScriptedPrompt& prompt, const QString& name,
                         int& boxesTried)
{
    QStringList faults;
    const QSet<QString> words = shownWords(window);
    QSet<QWidget*> tried;
    const auto tryShown = [&] {
        for (const Box& box : numberAndDateBoxes(window)) {
            if (tried.contains(box.widget))
                continue;
            tried << box.widget;
            ++boxesTried;
            for (const QString& bad : box.kind == ValueKind::Date ? notDates : notNumbers)
                faults << refusalFaults(box, bad, prompt, words, name);
        }
    };
    tryShown();
    for (QTabWidget* pages : window.findChildren<QTabWidget*>()) {
        for (int page = 0; pages->isVisible() && page < pages->count(); ++page) {
            if (!pages->isTabEnabled(page) || page == pages->currentIndex())
                continue;
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                              pages->tabBar()->tabRect(page).center());
            tryShown();
        }
    }
    return faults;
}

} // namespace

// Every box of both programs that holds a number or a date, found as each window shows it on a
// file that holds records, refuses what the user types into it that reads as neither, as the
// user leaves it with Tab: the field is named as the window shows it, the text stays in the box
// for the user to put right, and nothing of it reaches the file.
class BoxesRefuseTypingTest : public QObject {
    Q_OBJECT

  private slots:
    void aTextThatIsNoNumberOrDateIsRefusedAndKept_data();
    void aTextThatIsNoNumberOrDateIsRefusedAndKept();
};

void BoxesRefuseTypingTest::aTextThatIsNoNumberOrDateIsRefusedAndKept_data()
{
    addWindowRows();
}

void BoxesRefuseTypingTest::aTextThatIsNoNumberOrDateIsRefusedAndKept()
{
    QFETCH(QString, program);
    const bool inDiary = program == QLatin1String("diary");
    QFETCH(QString, window);
    std::unique_ptr<SuiteRun> suite;
    std::unique_ptr<DiaryRun> diary;
    if (inDiary)
        diary = std::make_unique<DiaryRun>(QList<FileOfKind>{});
    else
        suite = std::make_unique<SuiteRun>(filesWithRecords());
    QVERIFY(inDiary ? diary->isValid() : suite->isValid());
    ScriptedPrompt& prompt = inDiary ? diary->prompt() : suite->prompt();
    // The window's own questions as it opens and closes answered; leaving drops what was typed.
    prompt.improvise([](const ScriptedPrompt::Record& asked) {
        const bool yesOrNo = asked.buttons == platform::PromptButtons::YesNo ||
                             asked.buttons == platform::PromptButtons::YesNoCancel;
        return QVariant(int(yesOrNo ? platform::PromptAnswer::Yes : platform::PromptAnswer::Ok));
    });
    QWidget* shown = inDiary ? diary->show(window) : suite->show(window);
    if (!shown)
        QSKIP("the window does not open");
    QApplication::setActiveWindow(shown);
    QVERIFY(QTest::qWaitForWindowActive(shown));
    int boxes = 0;
    const QStringList faults = windowFaults(*shown, prompt, window, boxes);
    for (const QString& fault : faults)
        qInfo().noquote() << fault;
    QCOMPARE(faults.size(), 0);
    if (inDiary)
        diary->end();
    else
        suite->end();
    if (boxes == 0)
        QSKIP("the window shows no box of numbers or dates");
    qInfo().noquote() << window << boxes << "boxes of numbers or dates";
}

} // namespace tst_boxes_refuse_typing

SERVENTA_TEST_WIDGETS_MAIN(tst_boxes_refuse_typing, BoxesRefuseTypingTest)
#include "tst_boxes_refuse_typing.moc"
