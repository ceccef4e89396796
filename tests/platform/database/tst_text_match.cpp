#include "TestMain.h"
#include "platform/database/TextMatch.h"

#include <QTest>

namespace tst_text_match {

using platform::db::likeMatches;
using platform::db::literalPattern;

class TestTextMatch : public QObject {
    Q_OBJECT

  private slots:
    void likeFoldsTheCaseOfEveryLetter_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        QTest::newRow("accented letters") << "%ção%"
                                          << "CONSTRUÇÃO CIVIL" << true;
        QTest::newRow("accents are not dropped") << "%cao%"
                                                 << "construção" << false;
        QTest::newRow("whole text") << "alfa"
                                    << "ALFA" << true;
        QTest::newRow("longer text") << "alfa"
                                     << "alfa2" << false;
        QTest::newRow("initials") << "é%"
                                  << "Élan Ltda" << true;
        QTest::newRow("one character") << "a_c"
                                       << "aÇc" << true;
        QTest::newRow("one character, not none") << "a_c"
                                                 << "ac" << false;
        QTest::newRow("runs backtrack") << "%ab%abc"
                                        << "xabyababc" << true;
        QTest::newRow("empty pattern, empty text") << ""
                                                   << "" << true;
        QTest::newRow("any run matches empty text") << "%%"
                                                    << "" << true;
        QTest::newRow("escaped percent") << "50\\%"
                                         << "50%" << true;
        QTest::newRow("escaped percent is no wildcard") << "50\\%"
                                                        << "500" << false;
        QTest::newRow("escaped backslash") << "c:\\\\%"
                                           << "C:\\obra" << true;
        QTest::newRow("characters beyond the basic plane") << "_x"
                                                           << "😀X" << true;
    }

    void likeFoldsTheCaseOfEveryLetter()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        QCOMPARE(likeMatches(pattern, text, QLatin1Char('\\')), matches);
    }

    void literalPatternMatchesOnlyItself()
    {
        const QString company = QStringLiteral("50%_d'\\Água");
        const QString pattern = literalPattern(company);
        QVERIFY(likeMatches(pattern, company, QLatin1Char('\\')));
        QVERIFY(likeMatches(pattern, company.toUpper(), QLatin1Char('\\')));
        QVERIFY(!likeMatches(pattern, QStringLiteral("50xyd'\\Água"), QLatin1Char('\\')));
    }
};

} // namespace tst_text_match

SERVENTA_TEST_GUILESS_MAIN(tst_text_match, TestTextMatch)
#include "tst_text_match.moc"
