// The character sets of the special characters dialog, without a window.
#include "Sonderzeichen.h"
#include "TestUmgebung.h"

#include <QTest>

using namespace Eingabe;

class TestSonderzeichen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void alle()
    {
        const QString alle = SonderzeichenAlle();
        QCOMPARE(alle.size(), 162);
        QCOMPARE(alle.at(0), QChar(u' '));
        for (const QString &z : {QStringLiteral(";"), QStringLiteral("€"), QStringLiteral("ß"), QStringLiteral("ÿ"),
                                 QStringLiteral("!"), QStringLiteral("~"), QStringLiteral("Ä"), QStringLiteral("‰"),
                                 QStringLiteral("Ÿ")})
            QVERIFY2(alle.contains(z), qPrintable(z));
        for (const QChar c : alle) {
            QVERIFY2(!(c >= u'0' && c <= u'9'), qPrintable(QString(c)));
            QVERIFY2(!(c.toLower() >= u'a' && c.toLower() <= u'z'), qPrintable(QString(c)));
        }
        // In code order: "€" (0x80) after "~" (0x7E), "ÿ" last.
        QVERIFY(alle.indexOf(u'~') < alle.indexOf(QChar(0x20AC)));
        QCOMPARE(alle.back(), QChar(0xFF));
    }

    void saetze()
    {
        const QStringList s = SonderzeichenSaetze();
        QCOMPARE(s.size(), 7);
        QCOMPARE(s.at(1), QStringLiteral("Deutsch") + QString(5 + 29, u' ') + QStringLiteral(";äÄöÖüÜß"));
        QCOMPARE(SonderzeichenAusSatz(s.at(0)), SonderzeichenAlle());
        QCOMPARE(SonderzeichenAusSatz(s.at(6)), QStringLiteral("«»{}[]“”"));
        QCOMPARE(SonderzeichenAusSatz(s.at(5)), QStringLiteral("+-±×·•÷<«=»>¼½¾¹²³%‰øØ°~¶"));
        const QStringList namen{QStringLiteral("Alle"),    QStringLiteral("Deutsch"), QStringLiteral("Dänisch"),
                                QStringLiteral("Spanisch"), QStringLiteral("Zeichen"), QStringLiteral("Zahlen"),
                                QStringLiteral("Paarweise")};
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(s.at(i).left(12).trimmed(), namen.at(i));
            QCOMPARE(s.at(i).mid(12, 30), QString(29, u' ') + u';');
        }
    }
};

DELVOR_TEST_MAIN(TestSonderzeichen)
#include "test_sonderzeichen.moc"
