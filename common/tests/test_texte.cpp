// Message text preparation: blanks, line breaks, tabs, today's date, quotation marks.
#include "TestUmgebung.h"
#include "Texte.h"
#include "Uhr.h"

#include <QTest>

class TestTexte : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void prepare_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        const QString nl = QStringLiteral("\r\n");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blanks only") << "   " << "";
        QTest::newRow("leading blanks go, trailing stay") << "  Wort  " << "Wort  ";
        QTest::newRow("leading tab stays") << "\tWort" << "\tWort";
        QTest::newRow("one tilde") << "a~b" << "a" + nl + "b";
        QTest::newRow("two tildes") << "a~~b" << "a" + nl + nl + "b";
        QTest::newRow("three tildes as two") << "a~~~b" << "a" + nl + nl + "b";
        QTest::newRow("four tildes as two") << "a~~~~b" << "a" + nl + nl + "b";
        QTest::newRow("five tildes as two") << "a~~~~~b" << "a" + nl + nl + "b";
        QTest::newRow("blank before tilde goes") << "a ~b" << "a" + nl + "b";
        QTest::newRow("of two blanks one stays") << "a  ~b" << "a " + nl + "b";
        QTest::newRow("blank after tilde stays") << "a~ b" << "a" + nl + " b";
        QTest::newRow("leading tilde") << "~a" << nl + "a";
        QTest::newRow("tab lower") << "a^tb" << "a\tb";
        QTest::newRow("tab capital T") << "a^Tb" << "a\tb";
        QTest::newRow("date lower") << "Heute: {datum}" << "Heute: 11.12.2026";
        QTest::newRow("date capitals") << "{DATUM}!" << "11.12.2026!";
        QTest::newRow("acute pairs") << "´eins´ und ´zwei´" << "»eins« und »zwei«";
        QTest::newRow("three acutes") << "´a´b´" << "»a«b»";
        QTest::newRow("acute pair over a line break") << "´a~b´" << "»a" + nl + "b«";
        QTest::newRow("grave pair") << "`Wort`" << "»Wort«";
        QTest::newRow("third grave stays") << "`a` b `c" << "»a« b `c";
        QTest::newRow("graves in two lines stay") << "a`~`b" << "a`" + nl + "`b";
        QTest::newRow("real line breaks") << "a\r\n\r\n\r\nb" << "a" + nl + nl + "b";
        QTest::newRow("many real line breaks") << "a\r\n\r\n\r\n\r\n\r\n\r\n\r\nb" << "a" + nl + nl + "b";
        QTest::newRow("save prompt")
            << "Die Daten sind nicht gespeichert!~~Soll das Speichern jetzt wiederholt werden?"
            << "Die Daten sind nicht gespeichert!" + nl + nl + "Soll das Speichern jetzt wiederholt werden?";
    }
    void prepare()
    {
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        TestUmgebung env;
        Uhr::setFixed(QDateTime(QDate(2026, 12, 11), QTime(10, 0)));
        QCOMPARE(PrepareMsgText(text), erwartet);
    }
};

DELVOR_TEST_MAIN(TestTexte)
#include "test_texte.moc"
