// The shared text functions.
#include "Sanduhr.h"
#include "TestUmgebung.h"
#include "Z_String.h"

#include <QTest>

class TestZString : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parseNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("German thousands") << "1.234,56" << 1234.56;
        QTest::newRow("point as decimal") << "1.5" << 1.5;
        QTest::newRow("unit") << "12 kg" << 12.0;
        QTest::newRow("comma before point") << "1,234.56" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("blanks") << "   " << 0.0;
        QTest::newRow("negative") << " -3,25 " << -3.25;
        QTest::newRow("exponent") << "1,5e3" << 1500.0;
        QTest::newRow("word") << "zwölf" << 0.0;
        QTest::newRow("too large") << "1e999" << 0.0;
    }
    void parseNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(ParseNumber(text), expected);
    }

    void textBetween_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("expected");
        QTest::newRow("default end") << "Version=2.1\r\nDatum=x" << "version=" << "" << "2.1";
        QTest::newRow("empty value not seen") << "Wert:\r\nzweite Zeile\r\nRest" << "Wert:" << ""
                                              << "\r\nzweite Zeile";
        QTest::newRow("to the end") << "a<b>cd" << "<B>" << "</b>" << "cd";
        QTest::newRow("end marker case") << "[x]Inhalt[ENDE]" << "[x]" << "[ende]" << "Inhalt";
        QTest::newRow("missing start") << "abc" << "z" << "" << "";
        QTest::newRow("empty start") << "abc" << "" << "" << "";
        QTest::newRow("empty text") << "" << "a" << "" << "";
    }
    void textBetween()
    {
        QFETCH(QString, text);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, expected);
        QCOMPARE(TextBetween(text, start, end), expected);
    }

    void countOccurrences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sought");
        QTest::addColumn<int>("expected");
        QTest::newRow("overlapping") << "aaa" << "aa" << 2;
        QTest::newRow("case ignored") << "Tag TAG tag" << "tag" << 3;
        QTest::newRow("umlauts") << "Äpfel äpfel" << "äp" << 2;
        QTest::newRow("none") << "abc" << "x" << 0;
        QTest::newRow("empty text") << "" << "a" << 0;
        QTest::newRow("empty sought") << "abc" << "" << 0;
    }
    void countOccurrences()
    {
        QFETCH(QString, text);
        QFETCH(QString, sought);
        QFETCH(int, expected);
        QCOMPARE(CountOccurrences(text, sought), expected);
    }

    void htmlToText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bold tags") << "a<b>b</b>c" << false << "abc";
        QTest::newRow("br") << "eins<BR>zwei" << false << "eins\r\nzwei";
        QTest::newRow("br with slash is a tag") << "eins<br/>zwei" << false << "einszwei";
        QTest::newRow("line breaks removed") << "a\r\nb\nc\rd" << false << "abcd";
        QTest::newRow("plain keeps breaks") << "a\r\nb > c &gt; d" << true << "a\r\nb c > d";
        QTest::newRow("capital umlaut entity") << "&Auml;rger &OUml;l" << false << "ärger öl";
        QTest::newRow("entities") << "&amp;&quot;x&quot;&nbsp;&szlig;&lt;" << false << "&\"x\" ß&lt;";
        QTest::newRow("blank runs") << "a  b    c     d" << true << "a b c  d";
    }
    void htmlToText()
    {
        QFETCH(QString, text);
        QFETCH(bool, plain);
        QFETCH(QString, expected);
        QCOMPARE(HtmlToText(text, plain), expected);
    }

    void removeBetween()
    {
        QCOMPARE(RemoveBetween(QStringLiteral("a<!-- x -->b<!--y-->"), QStringLiteral("<!--"), QStringLiteral("-->")),
                 QStringLiteral("ab<!--y-->"));
        QCOMPARE(RemoveBetween(QStringLiteral("a<SCRIPT>x</script>b"), QStringLiteral("<script"), QStringLiteral("</SCRIPT>")),
                 QStringLiteral("ab"));
        QCOMPARE(RemoveBetween(QStringLiteral("a < b"), QStringLiteral("<"), QStringLiteral(">")), QStringLiteral("a < b"));
        QCOMPARE(RemoveBetween(QString(), QStringLiteral("<"), QStringLiteral(">")), QString());
    }

    void trims()
    {
        QCOMPARE(TrimCrLf(QStringLiteral("\r\n\r\nText\r\n\n")), QStringLiteral("Text"));
        QCOMPARE(TrimCrLf(QStringLiteral("\r\nText\r\n"), true), QStringLiteral("\r\nText"));
        QCOMPARE(TrimLeadingChars(QStringLiteral("00120"), QStringLiteral("0")), QStringLiteral("120"));
        QCOMPARE(TrimTrailingChars(QStringLiteral("C:\\Daten\\\\"), QStringLiteral("\\/")), QStringLiteral("C:\\Daten"));
        QCOMPARE(TrimLeadingChars(QStringLiteral("abc"), QString()), QStringLiteral("abc"));
        QCOMPARE(TrimBlankLines(QStringLiteral("\r\na\r\n\r\n\r\n\r\n\r\nb\r\n")), QStringLiteral("a\r\n\r\nb"));
        QCOMPARE(TrimLineSpaces(QStringLiteral("  \r\n a  \r\n   b \r\n")), QStringLiteral("a\r\nb"));
    }

    void smallMembers()
    {
        QCOMPARE(LeadingRun(QStringLiteral("123"), QStringLiteral("0123456789"), 10), QStringLiteral("123"));
        QCOMPARE(LeadingRun(QStringLiteral("12345x"), QStringLiteral("0123456789"), 3), QStringLiteral("123"));
        QCOMPARE(LeadingRun(QStringLiteral("12345x"), QStringLiteral("0123456789"), 0), QStringLiteral("12345"));
        QCOMPARE(FirstWord(QStringLiteral("(Montag)")), QString());
        QCOMPARE(FirstWord(QStringLiteral("Montag, 3.")), QStringLiteral("Montag"));
        QCOMPARE(FirstWord(QStringLiteral("Ende")), QStringLiteral("Ende"));
        QCOMPARE(FirstWord(QStringLiteral("abXcd"), QStringLiteral("x")), QStringLiteral("ab"));
        QCOMPARE(KeepChars(QStringLiteral("Größe: 12,5 m²!"), QStringLiteral("#abc")), QStringLiteral("Größe125m"));
        QCOMPARE(KeepChars(QStringLiteral("a-b (c)_d."), QStringLiteral("#abc-")), QStringLiteral("a-b(c)_d"));
        QCOMPARE(KeepChars(QStringLiteral("Tel. 0711/123"), QStringLiteral("#0")), QStringLiteral("0711123"));
    }

    void readFileText()
    {
        TestUmgebung env;
        const QString path = TestUmgebung::writeFile(env.root() + QStringLiteral("/Info.txt"), {"Grüße", "zwei"});
        QCOMPARE(ReadFileText(env.root() + QStringLiteral("/info.TXT")), QStringLiteral("Grüße\r\nzwei\r\n"));
        QCOMPARE(ReadFileText(env.root() + QStringLiteral("/fehlt.txt")), QString());
        QCOMPARE(Sanduhr::tiefe(), 0);
        Q_UNUSED(path)
    }
};

DELVOR_TEST_MAIN(TestZString)
#include "test_z_string.moc"
