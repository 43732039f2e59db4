// The wildcard matcher: every pattern character, lists and ranges, the
// unclosed bracket, and text that would mean something to a regular expression.
#include "Muster.h"

#include "TestUmgebung.h"

#include <QTest>

class TestMuster : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void muster_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("muster");
        QTest::addColumn<bool>("passt");
        QTest::newRow("star anywhere") << "setup.exe" << "*exe*" << true;
        QTest::newRow("star none") << "exe" << "*exe*" << true;
        QTest::newRow("star end") << "setup.exe" << "setup*" << true;
        QTest::newRow("no star, longer text") << "setup.exe" << "setup" << false;
        QTest::newRow("several stars") << "abcXdefXghi" << "*x*x*" << false;
        QTest::newRow("several stars exact case") << "abcXdefXghi" << "*X*X*" << true;
        QTest::newRow("star backtracks") << "aaab" << "*ab" << true;
        QTest::newRow("empty pattern, empty text") << "" << "" << true;
        QTest::newRow("empty pattern") << "a" << "" << false;
        QTest::newRow("star on empty") << "" << "*" << true;
        QTest::newRow("question") << "abc" << "a?c" << true;
        QTest::newRow("question needs one") << "ac" << "a?c" << false;
        QTest::newRow("digit") << "a7c" << "a#c" << true;
        QTest::newRow("digit not letter") << "abc" << "a#c" << false;
        QTest::newRow("digits date") << "24.12.2026" << "##.##.####" << true;
        QTest::newRow("list") << "b" << "[abc]" << true;
        QTest::newRow("list miss") << "d" << "[abc]" << false;
        QTest::newRow("range") << "m" << "[a-z]" << true;
        QTest::newRow("range miss") << "M" << "[a-z]" << false;
        QTest::newRow("hyphen first") << "-" << "[-a]" << true;
        QTest::newRow("hyphen last") << "-" << "[a-]" << true;
        QTest::newRow("not in list") << "d" << "[!abc]" << true;
        QTest::newRow("not in list miss") << "a" << "[!abc]" << false;
        QTest::newRow("not in range") << "5" << "[!a-z]" << true;
        QTest::newRow("special chars in list") << "*" << "[*?#]" << true;
        QTest::newRow("star in list literal") << "x" << "[*]" << false;
        QTest::newRow("umlaut") << "größe" << "gr[öo]ße" << true;
        QTest::newRow("unclosed bracket") << "[abc" << "*[abc*" << false;
        QTest::newRow("unclosed bracket alone") << "[" << "[" << false;
        QTest::newRow("closing bracket alone") << "a]" << "a]" << true;
        QTest::newRow("regex text is plain") << "a.c" << "a.c" << true;
        QTest::newRow("regex dot no wildcard") << "abc" << "a.c" << false;
        QTest::newRow("regex chars") << "(x+)|$^\\" << "(x+)|$^\\" << true;
        QTest::newRow("backslash no escape") << "a*" << "a\\*" << false;
    }

    void muster()
    {
        QFETCH(QString, text);
        QFETCH(QString, muster);
        QFETCH(bool, passt);
        QCOMPARE(PasstZuMuster(text, muster), passt);
        QCOMPARE(Muster(muster).passt(text), passt);
    }

    // Taken apart once; case ignored in the text when asked (the pattern is lower case).
    void ohneGrossKlein_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("muster");
        QTest::addColumn<bool>("passt");
        QTest::newRow("plain text") << "ZAHNARZT Weiß" << "*zahnarzt*" << true;
        QTest::newRow("plain text umlaut") << "GRÖSSE" << "*grö*" << true;
        QTest::newRow("plain text missing") << "Zahnarzt" << "*zahnärztin*" << false;
        QTest::newRow("wildcards") << "01.01.2027 Fr: ZAHNARZT" << "*202# fr: z?hn*" << true;
        QTest::newRow("list") << "Nummer B" << "*nummer [a-c]*" << true;
        QTest::newRow("regex chars plain") << "a(b+" << "*(b+*" << true;
        QTest::newRow("unclosed bracket") << "a[b" << "*a[b*" << false;
    }
    void ohneGrossKlein()
    {
        QFETCH(QString, text);
        QFETCH(QString, muster);
        QFETCH(bool, passt);
        QCOMPARE(Muster(muster, Qt::CaseInsensitive).passt(text), passt);
        QVERIFY(!Muster(muster).passt(text) || passt);
    }

    // A long text against many stars does not take exponential time.
    void vieleSterne()
    {
        const QString text(5000, u'a');
        QVERIFY(!PasstZuMuster(text, QStringLiteral("*a*a*a*a*a*a*a*a*a*a*b")));
    }
};

DELVOR_TEST_MAIN(TestMuster)
#include "test_muster.moc"
