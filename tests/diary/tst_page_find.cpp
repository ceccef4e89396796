#include "TestMain.h"
#include "diary/PageFind.h"

#include <QTextCursor>
#include <QTextDocument>

namespace tst_page_find {

namespace {

// The occurrences the document's own find gives, one after the other as the page search walks
// them, never overlapping.
int documentFinds(const QString& pageText, const QString& text, QTextDocument::FindFlags flags)
{
    QTextDocument page;
    page.setPlainText(pageText);
    int count = 0;
    for (QTextCursor hit = page.find(text, 0, flags); !hit.isNull();
         hit = page.find(text, hit.selectionStart() + int(text.size()), flags))
        ++count;
    return count;
}

} // namespace

class PageFindTest : public QObject {
    Q_OBJECT
  private slots:
    void countsWhatTheDocumentFinds_data();
    void countsWhatTheDocumentFinds();
};

void PageFindTest::countsWhatTheDocumentFinds_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<int>("count");
    const QString lajes = QStringLiteral("Laje, laje; lajes");
    QTest::newRow("never overlapping, four") << "aaaa"
                                             << "aa" << false << false << 2;
    QTest::newRow("never overlapping, three") << "aaa"
                                              << "aa" << false << false << 1;
    QTest::newRow("any case anywhere") << lajes << "LAJE" << false << false << 3;
    QTest::newRow("whole words") << lajes << "laje" << true << false << 2;
    QTest::newRow("exact case") << lajes << "laje" << false << true << 2;
    QTest::newRow("whole words, exact case") << lajes << "laje" << true << true << 1;
    QTest::newRow("digits are word characters, underscores not") << "14 operários, 140 m², laje_14"
                                                                 << "14" << true << false << 2;
    QTest::newRow("accented letters, any case") << "ação, AÇÃO, reação"
                                                << "ação" << false << false << 3;
    QTest::newRow("accented letters, whole words") << "ação, AÇÃO, reação"
                                                   << "ação" << true << false << 2;
    QTest::newRow("a whole word after one inside a longer word") << "aaa aa"
                                                                 << "aa" << true << false << 1;
    QTest::newRow("whole words at the paragraphs' edges") << "laje\nlaje"
                                                          << "laje" << true << true << 2;
    QTest::newRow("a phrase within a paragraph only") << "laje\nnova laje nova"
                                                      << "laje nova" << false << false << 1;
    QTest::newRow("text of two paragraphs") << "laje\nnova"
                                            << "laje\nnova" << false << false << 0;
    QTest::newRow("blanks") << "a  b   c"
                            << "  " << false << false << 2;
    QTest::newRow("not there") << lajes << "viga" << false << false << 0;
}

void PageFindTest::countsWhatTheDocumentFinds()
{
    QFETCH(QString, page);
    QFETCH(QString, text);
    QFETCH(bool, wholeWord);
    QFETCH(bool, matchCase);
    QFETCH(int, count);
    const QTextDocument::FindFlags flags = diary::findFlags(wholeWord, matchCase);
    QCOMPARE(documentFinds(page, text, flags), count);
    QCOMPARE(diary::countOccurrences(page, text, flags), count);
}

} // namespace tst_page_find

SERVENTA_TEST_GUILESS_MAIN(tst_page_find, PageFindTest)
#include "tst_page_find.moc"
