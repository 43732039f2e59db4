// User identity: the user name from the setting, the system and the prompt;
// the form of a new identifier; the regional check.
#include "Benutzer.h"
#include "Dialog.h"
#include "Frist.h"
#include "Ini.h"
#include "Klang.h"
#include "Regional.h"
#include "TestUmgebung.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

class TestBenutzer : public QObject
{
    Q_OBJECT

    QList<Klang::Piep> m_pieps;

    static QString user() { return IniRead(QString(), QStringLiteral("Allgemein"), QStringLiteral("User")); }

    static void umgebungLeeren()
    {
        for (const char *v : {"USER", "USERID", "STATION", "USERNAME", "User", "Username"})
            qunsetenv(v);
    }

private Q_SLOTS:
    void init()
    {
        umgebungLeeren();
        m_pieps.clear();
        Klang::setPiepQuelle([this](Klang::Piep p) { m_pieps.append(p); });
    }

    void cleanup()
    {
        Benutzer::setLoginName(QString());
        Regional::reset();
        Klang::zuruecksetzen();
    }

    void platzhalterUser()
    {
        TestUmgebung env;
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("%USER"));
        Benutzer::setLoginName(QStringLiteral("user1"));
        QCOMPARE(UserName(), QStringLiteral("user1"));
        QCOMPARE(user(), QStringLiteral("%USER"));
        // Without a login name the search goes on, and nothing is written.
        Benutzer::setLoginName(QStringLiteral(""));
        qputenv("USERID", "lager");
        QCOMPARE(UserName(), QStringLiteral("Lager"));
        QCOMPARE(user(), QStringLiteral("%USER"));
    }

    void umgebungskette_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QString>("winIni");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("login name") << "user1" << QByteArray("USERID") << "" << "User1";
        QTest::newRow("USER") << "" << QByteArray("USER") << "" << "Lager Buero";
        QTest::newRow("USERID") << "" << QByteArray("USERID") << "" << "Lager Buero";
        QTest::newRow("Station") << "" << QByteArray("STATION") << "" << "Lager Buero";
        QTest::newRow("Username") << "" << QByteArray("USERNAME") << "" << "Lager Buero";
        QTest::newRow("Win.ini DefName") << "" << QByteArray() << "anna maier" << "Anna Maier";
    }

    void umgebungskette()
    {
        QFETCH(QString, login);
        QFETCH(QByteArray, variable);
        QFETCH(QString, winIni);
        QFETCH(QString, erwartet);
        TestUmgebung env;
        Benutzer::setLoginName(login);
        if (!variable.isEmpty())
            qputenv(variable.constData(), "  lager buero  ");
        if (!winIni.isEmpty())
            TestUmgebung::writeFile(env.windowsFolder() + QStringLiteral("/Win.ini"),
                                    {QStringLiteral("[MS User Info]"), QStringLiteral("DefName=") + winIni});
        QCOMPARE(UserName(), erwartet);
        QCOMPARE(user(), erwartet);
        QVERIFY(Dialog::shown().isEmpty());
    }

    void gespeicherterNameBleibt()
    {
        TestUmgebung env;
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QString(120, u'x'));
        const QString name = UserName();
        QCOMPARE(name.size(), 99);
        QCOMPARE(user().size(), 120);
    }

    void namensabfrage()
    {
        TestUmgebung env;
        Benutzer::setLoginName(QStringLiteral(""));
        Dialog::queueText(QString()); // Cancel: the box comes again
        Dialog::queueText(QStringLiteral("anna"));
        QCOMPARE(UserName(), QStringLiteral("anna"));
        QCOMPARE(user(), QStringLiteral("anna"));
        const QList<Dialog::Shown> boxen = Dialog::shown();
        QCOMPARE(boxen.size(), 2);
        for (const Dialog::Shown &b : boxen) {
            QCOMPARE(b.kind, QStringLiteral("InputBox"));
            QCOMPARE(b.title, QStringLiteral("Benutzername"));
            QCOMPARE(b.text, QStringLiteral("Wählen Sie bitte einen Benutzernamen aus."));
        }
        QCOMPARE(m_pieps, (QList<Klang::Piep>{Klang::Piep::Frage, Klang::Piep::Frage}));
    }

    // At the program's end nobody answers the box: it is asked once, and
    // nothing is written. A question asked again and again fails the test
    // within seconds.
    void namensabfrageAmEnde()
    {
        TestUmgebung env;
        Benutzer::setLoginName(QStringLiteral(""));
        Dialog::setEndeAbfrage([] { return true; });
        const auto zurueck = qScopeGuard([] { Dialog::setEndeAbfrage(nullptr); });
        const QByteArray name = binnen(10000, "Die Namensabfrage fragt am Ende in einem fort.",
                                       [] { return UserName().toUtf8(); });
        QCOMPARE(name, QByteArray());
        QCOMPARE(user(), QString());
        QCOMPARE(Dialog::shown().size(), 1);
    }

    void neueGuid()
    {
        const QString a = NewGuid();
        const QString b = NewGuid();
        static const QRegularExpression form(
            QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
        QCOMPARE(a.size(), 38);
        QVERIFY2(form.match(a).hasMatch(), qPrintable(a));
        QVERIFY(a != b);
    }

    void laendereinstellungDeutsch()
    {
        TestUmgebung env;
        Regional::setLocale(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(RegionalCheck(1), QString());
        QVERIFY(Dialog::shown().isEmpty());
    }

    void laendereinstellungEnglisch()
    {
        TestUmgebung env;
        Regional::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        Dialog::queueAnswer(Dialog::No);
        const QString text = RegionalCheck(1);
        QVERIFY(text.startsWith(QStringLiteral("Delvor_Eingabe Version ")));
        QVERIFY(text.contains(QStringLiteral(" erwartet eine Ländereinstellung, wie sie im deutschsprachigen Gebiet üblich ist.")));
        QVERIFY(text.contains(QStringLiteral("Der Bruch 10000/3 wird z. B. als 3,333.33 formatiert.")));
        QVERIFY(text.contains(QStringLiteral("Als Datumsformat sollte die Form tt.mm.jjjj gewählt werden.")));
        QVERIFY(text.indexOf(QStringLiteral("Dezimaltrennzeichen")) < text.indexOf(QStringLiteral("Datumsformat")));
        QVERIFY(text.endsWith(QStringLiteral("Dieses wird empfohlen!")));
        QCOMPARE(Dialog::shown().size(), 1);
        const Dialog::Shown box = Dialog::shown().first();
        QCOMPARE(box.title, QStringLiteral("Delvor_Eingabe - bitte Ländereinstellung überprüfen"));
        QCOMPARE(box.style, Dialog::YesNo | Dialog::Critical | Dialog::AmEndeButton1);
        QCOMPARE(box.text, text);
        // No stops the reminder; the text still comes back.
        QCOMPARE(IniRead(QString(), QStringLiteral("Allgemein"), QStringLiteral("LänderHinweis")), QStringLiteral("0"));
        Dialog::clearShown();
        QVERIFY(!RegionalCheck(1).isEmpty());
        QVERIFY(Dialog::shown().isEmpty());
        // Without show the question is not part of the text.
        QVERIFY(!RegionalCheck(0).contains(QStringLiteral("Möchten Sie")));
    }
};

DELVOR_TEST_MAIN(TestBenutzer)
#include "test_benutzer.moc"
