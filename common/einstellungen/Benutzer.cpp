// Benutzer – user identity and regional check.
#include "Benutzer.h"

#include "Dialog.h"
#include "Fehler.h"
#include "Ini.h"
#include "Klang.h"
#include "Regional.h"
#include "Schreibweise.h"
#include "Texte.h"
#include "Umgebung.h"
#include "Uhr.h"
#include "Zahlformat.h"

#include <QUuid>

#include <pwd.h>
#include <unistd.h>

namespace {

constexpr int kNameLaenge = 99;

QString &loginNameTest()
{
    static QString s;
    return s;
}

QString allgemein() { return QStringLiteral("Allgemein"); }

} // namespace

namespace Benutzer {
void setLoginName(const QString &name) { loginNameTest() = name; }
} // namespace Benutzer

QString NewGuid() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

QString UserGuid()
{
    QString guid;
    Ueberspringen([&] { guid = IniRead(QString(), allgemein(), QStringLiteral("UserGUID"), QString()); });
    if (guid.size() < 12) {
        guid = NewGuid();
        Ueberspringen([&] { IniWrite(QString(), allgemein(), QStringLiteral("UserGUID"), guid); });
    }
    return guid;
}

QString LoginName()
{
    if (!loginNameTest().isNull())
        return loginNameTest().trimmed();
    QString name;
    Ueberspringen([&] {
        if (const passwd *pw = ::getpwuid(::geteuid()); pw && pw->pw_name)
            name = QString::fromLocal8Bit(pw->pw_name).left(255);
    });
    return name.trimmed();
}

QString UserName()
{
    QString gespeichert;
    Ueberspringen([&] { gespeichert = IniRead(QString(), allgemein(), QStringLiteral("User"), QString()); });
    QString name = gespeichert;
    bool zurueckschreiben = gespeichert.isEmpty();
    if (gespeichert.toLower() == QLatin1String("%user")) {
        const QString login = LoginName();
        if (!login.isEmpty())
            return login;
        name.clear();
        zurueckschreiben = false;
    }
    if (name.isEmpty())
        Ueberspringen([&] { name = LoginName(); });
    for (const char *variable : {"User", "USERID", "Station", "Username"}) {
        if (!name.isEmpty())
            break;
        Ueberspringen([&] { name = Umgebung::value(QString::fromLatin1(variable)); });
    }
    if (name.isEmpty()) {
        Ueberspringen([&] {
            name = IniRead(QStringLiteral("Win.ini"), QStringLiteral("MS User Info"), QStringLiteral("DefName"), QString());
        });
    }
    Ueberspringen([&] {
        name = name.trimmed().left(kNameLaenge);
        if (!name.isEmpty())
            name = ProperCase(name);
    });
    while (name.isEmpty()) {
        SoundPlay(QStringLiteral("#SystemQuestion"));
        QString antwort = QStringLiteral("");
        if (!Dialog::inputBox(QStringLiteral("Wählen Sie bitte einen Benutzernamen aus."), QStringLiteral("Benutzername"),
                              &antwort))
            antwort.clear();
        // At the program's end nobody answers: asking again would never end.
        if (antwort.isEmpty() && Dialog::amEnde())
            return {};
        name = antwort.left(kNameLaenge);
    }
    if (zurueckschreiben)
        Ueberspringen([&] { IniWrite(QString(), allgemein(), QStringLiteral("User"), name); });
    return name;
}

QString RegionalCheck(int show)
{
    QString text;
    Ueberspringen([&] {
        const Trennzeichen eingestellt{Regional::dezimalzeichen(), Regional::gruppenzeichen()};
        const QString drittel = Zahlformat(1.0 / 3.0, QStringLiteral(".0"), eingestellt);
        const QString tausend = Zahlformat(1000, QStringLiteral("0,000"), eingestellt);
        const QChar dezimal = drittel.isEmpty() ? QChar() : drittel[0];
        const QChar gruppe = tausend.size() < 2 ? QChar() : tausend[1];
        if (dezimal != u',' || gruppe != u'.' || dezimal == gruppe) {
            text += QStringLiteral("Als Dezimaltrennzeichen sollte ein Komma und als Gruppierungszeichen ein Punkt "
                                   "eingestellt sein.~Es könnte sein, dass Berechnungen und Zahlenformatierungen falsch "
                                   "durchgeführt werden! Der Bruch 10000/3 wird z. B. als ")
                    + Zahlformat(10000.0 / 3.0, QStringLiteral("#,##0.00"), eingestellt) + QStringLiteral(" formatiert.~~");
        }
    });
    Ueberspringen([&] {
        bool passt = Regional::liestDatum(QStringLiteral("31.12.1997"));
        if (passt) {
            const QString kurz = Regional::datumKurz(QDate(1997, 12, 31));
            passt = kurz.size() >= 3 && kurz[2] == u'.';
        }
        if (!passt) {
            text += QStringLiteral("Als Datumsformat sollte die Form tt.mm.jjjj gewählt werden. ")
                    + QStringLiteral("~Es könnte sein, dass Berechnungen und Formatierungen falsch durchgeführt werden! "
                                     "Das heutige Datum wird z. B. als '")
                    + Regional::datumKurz(Uhr::today()) + QStringLiteral("' formatiert.~~");
        }
    });
    const QString titel = Dialog::boxTitel();
    Ueberspringen([&] {
        if (text.isEmpty())
            return;
        text = titel + QStringLiteral(" Version ") + QString::number(DELVOR_VERSION_MAJOR) + u'.'
               + QStringLiteral("%1").arg(DELVOR_VERSION_MINOR, 2, 10, QChar(u'0'))
               + QStringLiteral(" erwartet eine Ländereinstellung, wie sie im deutschsprachigen Gebiet üblich ist.~~")
               + text
               + QStringLiteral("Die Einstellungen können Sie innerhalb der~Systemsteuerung / Regions- und Sprachoptionen "
                                "bzw. Ländereinstellungen vornehmen.");
        if (show)
            text += QStringLiteral("~~Möchten Sie diesen Hinweis als Erinnerung weiterhin angezeigt bekommen? Dieses "
                                   "wird empfohlen!");
        text = PrepareMsgText(text);
    });
    Ueberspringen([&] {
        if (text.isEmpty() || !show)
            return;
        if (Val(IniRead(QString(), allgemein(), QStringLiteral("LänderHinweis"), QStringLiteral("1"))) == 0)
            return;
        // At the end its No would write "never again" for nobody's answer.
        const int antwort = Dialog::msgBox(text, Dialog::YesNo | Dialog::Critical | Dialog::DefaultButton1
                                               | Dialog::AmEndeButton1,
                                           titel + QStringLiteral(" - bitte Ländereinstellung überprüfen"));
        if (antwort == Dialog::No)
            IniWrite(QString(), allgemein(), QStringLiteral("LänderHinweis"), QStringLiteral("0"));
    });
    return text;
}
