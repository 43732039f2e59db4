// What stands in the place of a file and is no file – a FIFO (alone, or
// held open by another program), a socket, a folder, a device – is refused
// by every read, write and append of the system, of its settings and of its
// registry store, at once and with its reason; it stays as it is, and
// nothing is left beside it. Each step has a few seconds (binnen): one that
// waited for a FIFO's other end would fail the test then.
#include "DateiSperre.h"
#include "Frist.h"
#include "KeineDatei.h"
#include "Profil.h"
#include "Registry.h"
#include "TestUmgebung.h"
#include "TextDatei.h"

#include <QDir>
#include <QTest>

namespace {

// Time for one step on a busy machine; a step that waits takes for ever.
constexpr int kHoechstensMs = 5000;

enum class Schritt { Zeilen, Bytes, Text, Schreiben, Anhaengen, IniLesen, IniSchreiben, RegLesen, RegSchreiben };

// What the step reports: the value read, "ok", or the message of its failure.
QByteArray ausfuehren(Schritt schritt, const QString &pfad)
{
    bool ok = false;
    int fehler = 0;
    QString meldung;
    switch (schritt) {
    case Schritt::Zeilen:
        TextDatei::readLines(pfad, &ok, &fehler);
        break;
    case Schritt::Bytes: {
        QByteArray bytes;
        ok = TextDatei::readBytes(pfad, &bytes, &fehler);
        break;
    }
    case Schritt::Text:
        TextDatei::readAll(pfad, &ok, &fehler);
        break;
    case Schritt::Schreiben:
        ok = TextDatei::writeBytes(pfad, "neu\r\n", &meldung);
        break;
    case Schritt::Anhaengen:
        ok = TextDatei::appendBytes(pfad, "neu\r\n", &meldung, TextDatei::Dauer::Synchron);
        break;
    case Schritt::IniLesen:
        return Profil::read(pfad, QStringLiteral("Delvor"), QStringLiteral("Wert"), QStringLiteral("Vorgabe")).toUtf8();
    case Schritt::IniSchreiben:
        ok = Profil::write(pfad, QStringLiteral("Delvor"), QStringLiteral("Wert"), QStringLiteral("1"), &meldung);
        break;
    case Schritt::RegLesen: {
        Registry::setDatei(pfad);
        Registry::Wert wert{Registry::Typ::Text, QStringLiteral("Vorgabe"), 0, {}};
        Registry::readValue(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("SOFTWARE"), QStringLiteral("Dir"),
                            &wert);
        return wert.text.toUtf8();
    }
    case Schritt::RegSchreiben:
        Registry::setDatei(pfad);
        return Registry::createKey(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("SOFTWARE"))
                       && Registry::writeValue(QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("SOFTWARE"),
                                               QStringLiteral("Dir"), {Registry::Typ::Text, QStringLiteral("/prg"), 0, {}})
                   ? "ok"
                   : "abgelehnt";
    }
    if (ok)
        return "ok";
    return (meldung.isEmpty() ? TextDatei::leseMeldung(pfad, fehler) : meldung).toUtf8();
}

} // namespace

class TestKeineDatei : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void abgelehnt_data()
    {
        QTest::addColumn<int>("schritt");
        QTest::addColumn<int>("art");
        const std::pair<const char *, Schritt> schritte[] = {
            {"Zeilen lesen", Schritt::Zeilen},     {"Bytes lesen", Schritt::Bytes},
            {"Text lesen", Schritt::Text},         {"schreiben", Schritt::Schreiben},
            {"anhängen", Schritt::Anhaengen},      {"Einstellung lesen", Schritt::IniLesen},
            {"Einstellung schreiben", Schritt::IniSchreiben},
            {"Registrierwert lesen", Schritt::RegLesen},  {"Registrierwert schreiben", Schritt::RegSchreiben},
        };
        for (const auto &[schrittName, schritt] : schritte)
            for (const auto &[artName, art] : KeineDatei::alle())
                QTest::addRow("%s, %s", schrittName, artName) << int(schritt) << int(art);
    }
    void abgelehnt()
    {
        QFETCH(int, schritt);
        QFETCH(int, art);
        TestUmgebung env;
        const QString ordner = env.root() + QStringLiteral("/Daten");
        QVERIFY(QDir().mkpath(ordner));
        const QString pfad = ordner + QStringLiteral("/Zuvrig.ini");
        KeineDatei anderes;
        KEINE_DATEI_ANLEGEN(anderes, pfad, art);

        const QByteArray antwort = binnen(kHoechstensMs, "Der Schritt wartet, statt abzulehnen.",
                                          [&] { return ausfuehren(Schritt(schritt), pfad); });
        const QString erwartet = [&] {
            switch (Schritt(schritt)) {
            case Schritt::IniLesen:
            case Schritt::RegLesen:
                return QStringLiteral("Vorgabe");
            case Schritt::RegSchreiben:
                return QStringLiteral("abgelehnt");
            case Schritt::Schreiben:
            case Schritt::Anhaengen:
                return QStringLiteral("Die Datei '") + pfad + QStringLiteral("' konnte nicht geschrieben werden: ")
                       + anderes.grund() + u'.';
            case Schritt::IniSchreiben:
                return QStringLiteral("Die Datei '") + pfad + QStringLiteral("' konnte nicht gelesen werden: ")
                       + anderes.grund() + QStringLiteral("; sie bleibt unverändert.");
            default:
                return QStringLiteral("Die Datei '") + pfad + QStringLiteral("' konnte nicht gelesen werden: ")
                       + anderes.grund() + u'.';
            }
        }();
        QCOMPARE(QString::fromUtf8(antwort), erwartet);
        QVERIFY(anderes.unveraendert());
        QCOMPARE(QDir(ordner).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Zuvrig.ini")});
    }

    void zwischenPruefungUndOeffnen_data()
    {
        QTest::addColumn<int>("schritt");
        QTest::addColumn<int>("art");
        const std::pair<const char *, Schritt> schritte[] = {
            {"Zeilen lesen", Schritt::Zeilen}, {"Bytes lesen", Schritt::Bytes}, {"anhängen", Schritt::Anhaengen}};
        for (const auto &[schrittName, schritt] : schritte)
            for (const auto &[artName, art] : KeineDatei::alle())
                QTest::addRow("%s, %s", schrittName, artName) << int(schritt) << int(art);
    }
    // What takes a file's place after the look at it and before its open
    // is opened without waiting for a FIFO's other end, and refused with
    // its reason; it stays as it is.
    void zwischenPruefungUndOeffnen()
    {
        QFETCH(int, schritt);
        QFETCH(int, art);
        TestUmgebung env;
        const QString pfad = env.root() + QStringLiteral("/Delvor.vrd");
        TestUmgebung::writeBytes(pfad, "alt\r\n");
        KeineDatei anderes;
        bool gesetzt = false;
        bool angelegt = false;
        TextDatei::setStoerung([&](TextDatei::Schritt s, const QString &p) {
            if (s == TextDatei::Schritt::Geprueft && p == pfad && !gesetzt) {
                gesetzt = true;
                angelegt = QFile::remove(pfad) && anderes.anlegen(pfad, KeineDatei::Art(art));
            }
            return 0;
        });
        const QByteArray antwort = binnen(kHoechstensMs, "Das Öffnen wartet, statt abzulehnen.",
                                          [&] { return ausfuehren(Schritt(schritt), pfad); });
        TextDatei::setStoerung({});
        QVERIFY(gesetzt);
        if (!angelegt)
            QSKIP("Das lässt sich hier nicht anlegen (ein Gerät nur als root).");
        const QString wie = Schritt(schritt) == Schritt::Anhaengen ? QStringLiteral("geschrieben")
                                                                   : QStringLiteral("gelesen");
        QCOMPARE(QString::fromUtf8(antwort), QStringLiteral("Die Datei '") + pfad + QStringLiteral("' konnte nicht ")
                                                 + wie + QStringLiteral(" werden: ") + anderes.grund() + u'.');
        QVERIFY(anderes.unveraendert());
    }

    void registrySperrdatei_data() { KeineDatei::zeilen(); }
    // The registry's lock file is never read: what stands in its place
    // holds up no write of the store.
    void registrySperrdatei()
    {
        QFETCH(int, art);
        TestUmgebung env;
        const QString store = env.root() + QStringLiteral("/Registry.reg");
        KeineDatei anderes;
        KEINE_DATEI_ANLEGEN(anderes, DateiSperre::fuer(store), art);
        const QByteArray antwort = binnen(kHoechstensMs, "Das Schreiben wartet auf die Sperrdatei.",
                                          [&] { return ausfuehren(Schritt::RegSchreiben, store); });
        QVERIFY2(antwort == "ok" || antwort == "abgelehnt", antwort.constData());
    }

    void sperrdateiKeineDatei_data() { KeineDatei::zeilen(); }
    // What stands in a lock file's place and is no file is not taken for
    // the lock: the lock says what stands there, and leaves it there.
    void sperrdateiKeineDatei()
    {
        QFETCH(int, art);
        TestUmgebung env;
        const QString sperrdatei = DateiSperre::fuer(env.root() + QStringLiteral("/Delvor.dx$"));
        KeineDatei anderes;
        KEINE_DATEI_ANLEGEN(anderes, sperrdatei, art);
        const QByteArray antwort = binnen(kHoechstensMs, "Die Sperre wartet.", [&] {
            const DateiSperre sperre(sperrdatei, 0);
            return QByteArray::number(int(sperre.stand())) + ' ' + sperre.grund().toUtf8();
        });
        QCOMPARE(QString::fromUtf8(antwort), QString::number(int(DateiSperre::Stand::NichtAnlegbar))
                                                 + QStringLiteral(" die Sperrdatei '") + sperrdatei
                                                 + QStringLiteral("' kann nicht angelegt werden: ") + anderes.grund());
        QVERIFY(anderes.unveraendert());
    }

    void sperrdateiVerweis_data()
    {
        QTest::addColumn<bool>("ziel"); // the link leads to a file, else nowhere
        QTest::newRow("Verweis auf eine Datei") << true;
        QTest::newRow("Verweis ins Leere") << false;
    }
    // A lock file is never followed where it is a link: the reason says
    // that a link stands there, not that links lead in a circle; the link
    // and what it leads to stay as they are.
    void sperrdateiVerweis()
    {
        QFETCH(bool, ziel);
        TestUmgebung env;
        const QString sperrdatei = DateiSperre::fuer(env.root() + QStringLiteral("/Delvor.dx$"));
        const QString anderswo = env.root() + QStringLiteral("/anderswo");
        if (ziel)
            TestUmgebung::writeBytes(anderswo, "fremd");
        QVERIFY(QFile::link(anderswo, sperrdatei));
        {
            const DateiSperre sperre(sperrdatei, 0);
            QCOMPARE(sperre.stand(), DateiSperre::Stand::NichtAnlegbar);
            QCOMPARE(sperre.grund(), QStringLiteral("die Sperrdatei '") + sperrdatei
                                         + QStringLiteral("' kann nicht benutzt werden: an ihrer Stelle steht eine "
                                                          "Verknüpfung"));
        }
        QCOMPARE(QFileInfo(sperrdatei).symLinkTarget(), anderswo);
        QCOMPARE(QFileInfo::exists(anderswo), ziel);
    }
};

DELVOR_TEST_MAIN(TestKeineDatei)
#include "test_keinedatei.moc"
