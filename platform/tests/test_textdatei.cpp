// The checked write: a failure at any step leaves the old file byte for byte,
// leaves no temporary file and says why in German; appends are cut back.
#include "Profil.h"
#include "AlsNobody.h"
#include "Groessengrenze.h"
#include "Hinterlassenes.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Zugriffsrechte.h"

#include <QDir>
#include <QScopeGuard>
#include <QTest>
#include <QtEndian>

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every step of a write of that file fails with fehler.
void stoeren(TextDatei::Schritt schritt, int fehler, const QString &datei)
{
    TextDatei::setStoerung([=](TextDatei::Schritt s, const QString &pfad) {
        return s == schritt && QFileInfo(pfad).fileName() == QFileInfo(datei).fileName() ? fehler : 0;
    });
}

QStringList dateienIn(const QString &ordner) { return QDir(ordner).entryList(QDir::Files | QDir::Hidden); }

// A folder in the test's home where every user may make files, nobody too;
// "" where it cannot be made so.
QString geteilterOrdner(const TestUmgebung &env)
{
    const QString ordner = env.root() + QStringLiteral("/geteilt");
    const bool ok = QDir().mkpath(ordner) && ::chmod(QFile::encodeName(env.root()).constData(), 0711) == 0
                    && ::chmod(QFile::encodeName(ordner).constData(), 0777) == 0;
    return ok ? ordner : QString();
}

// The file's extended attributes as "name=value in hex", access lists among them.
QStringList attributeVon(const QString &pfad)
{
    QStringList aus;
    for (const auto &[name, wert] : Zugriffsrechte::alle(pfad))
        aus << QString::fromUtf8(name) + u'=' + QString::fromLatin1(wert.toHex());
    return aus;
}

// "neuSchreiben" <file>: the file rewritten as the one line "neu";
// "geschrieben" or the message.
const KindSchrittAnmeldung neuSchreiben("neuSchreiben", [](const QStringList &a) {
    QString m;
    return TextDatei::writeLines(a.value(0), {"neu"}, nullptr, &m) ? QByteArray("geschrieben") : m.toUtf8();
});

const QByteArray kWertEins = "[Delvor]\r\nWert=1\r\n";

// "wertEinsSchreiben" <file> <way>: the file rewritten as kWertEins, through
// Profil::write ("Einstellungen") or a TextDatei::Schreiber replacing it
// always ("immer") or with an equal file only ("gleichwertig");
// "geschrieben" or the message.
const KindSchrittAnmeldung wertEinsSchreiben("wertEinsSchreiben", [](const QStringList &a) {
    const QString datei = a.value(0);
    const QString weg = a.value(1);
    QString m;
    if (weg == u"Einstellungen")
        return Profil::write(datei, QStringLiteral("Delvor"), QStringLiteral("Wert"), QStringLiteral("1"), &m)
                   ? QByteArray("geschrieben")
                   : m.toUtf8();
    TextDatei::Schreiber s(datei, weg == u"gleichwertig" ? TextDatei::Ersatz::Gleichwertig : TextDatei::Ersatz::Immer);
    return s.open() && s.write(kWertEins.constData(), kWertEins.size()) && s.commit() ? QByteArray("geschrieben")
                                                                                      : s.meldung().toUtf8();
});

// "schreibenUndAnhaengen" <art> <target> <file>: the line "neu" written to
// the target (appended where art is "neu", else the target rewritten), then
// "dazu" appended to the file; for each "geschrieben" / "angehängt" or the
// message.
const KindSchrittAnmeldung schreibenUndAnhaengen("schreibenUndAnhaengen", [](const QStringList &a) {
    const QString ziel = a.value(1);
    QString meldung;
    const bool ok = a.value(0) == u"neu" ? TextDatei::appendLines(ziel, {"neu"}, &meldung)
                                         : TextDatei::writeLines(ziel, {"neu"}, nullptr, &meldung);
    KindMelden(ok ? QByteArrayLiteral("geschrieben") : meldung.toUtf8());
    return TextDatei::appendLines(a.value(2), {"dazu"}, &meldung) ? QByteArrayLiteral("angehängt") : meldung.toUtf8();
});

} // namespace

class TestTextDatei : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void schreibenScheitert_data()
    {
        QTest::addColumn<int>("schritt");
        QTest::addColumn<int>("fehler");
        QTest::addColumn<QString>("grund");
        using S = TextDatei::Schritt;
        QTest::newRow("öffnen, voll") << int(S::Oeffnen) << ENOSPC << "der Datenträger ist voll";
        QTest::newRow("schreiben, voll") << int(S::Schreiben) << ENOSPC << "der Datenträger ist voll";
        QTest::newRow("schreiben, Kontingent") << int(S::Schreiben) << EDQUOT << "der Datenträger ist voll";
        QTest::newRow("sync, voll") << int(S::Sync) << ENOSPC << "der Datenträger ist voll";
        QTest::newRow("schließen, E/A") << int(S::Schliessen) << EIO << "der Datenträger meldet einen Lese- oder Schreibfehler";
        QTest::newRow("umbenennen, schreibgeschützt") << int(S::Umbenennen) << EROFS << "der Datenträger ist schreibgeschützt";
    }
    // The settings file of 47 bytes stays as it was, whatever step fails.
    void schreibenScheitert()
    {
        QFETCH(int, schritt);
        QFETCH(int, fehler);
        QFETCH(QString, grund);
        TestUmgebung env;
        const QString datei = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"),
                                                      {"[Delvor]", "OrdnerDat=/daten", "Zaehler=12", "Farbe=blau"});
        const QByteArray alt = lesen(datei);
        stoeren(TextDatei::Schritt(schritt), fehler, datei);
        QString meldung;
        QVERIFY(!TextDatei::writeLines(datei, {"[Delvor]", "OrdnerDat=/neu"}, nullptr, &meldung));
        QCOMPARE(meldung, QStringLiteral("Die Datei '%1' konnte nicht geschrieben werden: %2.").arg(datei, grund));
        QCOMPARE(lesen(datei), alt);
        QCOMPARE(dateienIn(env.root()), QStringList{"Zuvrig.ini"});
        // Through the profile functions the same.
        QVERIFY(!Profil::write(datei, QStringLiteral("Delvor"), QStringLiteral("Zaehler"), QStringLiteral("13"), &meldung));
        QVERIFY(meldung.contains(grund));
        QCOMPARE(lesen(datei), alt);
        // A writer of its own says that its file did not take the old one's place.
        {
            TextDatei::Schreiber schreiber(datei);
            QVERIFY(!(schreiber.open() && schreiber.write("neu\r\n", 5) && schreiber.commit()));
            QVERIFY(!schreiber.ersetzt());
        }
        TextDatei::setStoerung({});
        QVERIFY(Profil::write(datei, QStringLiteral("Delvor"), QStringLiteral("Zaehler"), QStringLiteral("13")));
        QCOMPARE(Profil::read(datei, QStringLiteral("Delvor"), QStringLiteral("Zaehler"), QString()), QStringLiteral("13"));
    }

    // A real write failure: the file may not grow beyond 16 bytes.
    void dateiGroesseErreicht()
    {
        TestUmgebung env;
        const QString datei = TestUmgebung::writeFile(env.root() + QStringLiteral("/a.txt"), {"alt"});
        QString meldung;
        {
            Groessengrenze grenze(16);
            QVERIFY(!TextDatei::writeLines(datei, {QString(40, u'x')}, nullptr, &meldung));
            QVERIFY(!TextDatei::appendLines(datei, {QString(40, u'y')}, &meldung));
        }
        QCOMPARE(meldung, QStringLiteral("Die Datei '%1' konnte nicht geschrieben werden: der Datenträger ist voll.").arg(datei));
        QCOMPARE(lesen(datei), QByteArray("alt\r\n"));
        QCOMPARE(dateienIn(env.root()), QStringList{"a.txt"});
    }

    void nurLesbar()
    {
        TestUmgebung env;
        const QString datei = TestUmgebung::writeFile(env.root() + QStringLiteral("/r.ini"), {"[A]", "k=1"});
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::ReadGroup);
        QString meldung;
        QVERIFY(!TextDatei::writeLines(datei, {"[A]", "k=2"}, nullptr, &meldung));
        QCOMPARE(meldung, QStringLiteral("Die Datei '%1' konnte nicht geschrieben werden: die Datei ist schreibgeschützt.").arg(datei));
        QVERIFY(!TextDatei::appendLines(datei, {"k=3"}, &meldung));
        QVERIFY(meldung.endsWith(QStringLiteral("die Datei ist schreibgeschützt.")));
        QCOMPARE(lesen(datei), QByteArray("[A]\r\nk=1\r\n"));
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
    }

    // The mode of a replaced file stays; a link is followed.
    void modusUndVerweis()
    {
        TestUmgebung env;
        const QString datei = TestUmgebung::writeFile(env.root() + QStringLiteral("/m.txt"), {"alt"});
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        const QString verweis = env.root() + QStringLiteral("/verweis.txt");
        QVERIFY(QFile::link(datei, verweis));
        QVERIFY(TextDatei::writeLines(verweis, {"neu"}));
        QVERIFY(QFileInfo(verweis).isSymLink());
        QCOMPARE(lesen(datei), QByteArray("neu\r\n"));
        const QFile::Permissions p = QFile::permissions(datei);
        QVERIFY(p.testFlag(QFile::ReadGroup));
        QVERIFY(!p.testFlag(QFile::WriteGroup));
        QVERIFY(!p.testFlag(QFile::ReadOther));
    }

    void rechteBleiben_data()
    {
        QTest::addColumn<bool>("standardliste"); // the folder's default list lets nobody read new files
        QTest::addColumn<bool>("eigeneListe");   // the file's own list lets nobody read and write it
        QTest::addColumn<bool>("attribute");     // attributes of the user namespace on the file
        QTest::addColumn<bool>("profil");        // written through the profile functions, else as bytes
        QTest::addColumn<int>("modus");
        QTest::newRow("Standardliste des Ordners") << true << false << false << false << 0640;
        QTest::newRow("Standardliste, Einstellungen") << true << false << false << true << 0600;
        QTest::newRow("eigene Liste") << false << true << false << false << 0640;
        QTest::newRow("eigene Liste und Standardliste") << true << true << false << false << 0600;
        QTest::newRow("Attribute") << false << false << true << false << 0644;
        QTest::newRow("alles, Einstellungen") << true << true << true << true << 0640;
    }
    // A file written anew keeps who may read and write it: its own access
    // list or none, whatever list the folder gives its new files, its mode
    // and its extended attributes. The user nobody may read it afterwards
    // exactly when it might before.
    void rechteBleiben()
    {
        QFETCH(bool, standardliste);
        QFETCH(bool, eigeneListe);
        QFETCH(bool, attribute);
        QFETCH(bool, profil);
        QFETCH(int, modus);
        if (::geteuid() != 0)
            QSKIP("Nur root kann den Benutzer nobody spielen.");
        using namespace Zugriffsrechte;
        TestUmgebung env;
        const QString ordner = env.root() + QStringLiteral("/geteilt");
        QVERIFY(QDir().mkpath(ordner));
        QCOMPARE(::chmod(QFile::encodeName(env.root()).constData(), 0711), 0);
        QCOMPARE(::chmod(QFile::encodeName(ordner).constData(), 0755), 0);
        const QString datei = TestUmgebung::writeFile(ordner + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "Farbe=blau"});
        QCOMPARE(::chmod(QFile::encodeName(datei).constData(), mode_t(modus)), 0);
        if (eigeneListe
            && !setzen(datei, {{kBesitzer, 6}, {kBenutzer, 6, kNobody}, {kGruppe, 0}, {kMaske, 6}, {kAndere, 0}}))
            QSKIP("Dieses Dateisystem führt keine Zugriffslisten.");
        if (standardliste && !nobodyLiestNeue(ordner))
            QSKIP("Dieses Dateisystem führt keine Zugriffslisten.");
        if (attribute
            && !(setzen(datei, "user.delvor.herkunft", "Büro") && setzen(datei, "user.delvor.roh", QByteArray("a\0b", 3))
                 && setzen(datei, "user.delvor.leer", QByteArray())))
            QSKIP("Dieses Dateisystem führt keine erweiterten Attribute.");
        const QByteArray keine("<keine>");
        const QByteArray listeVorher = liste(datei).value_or(keine);
        const uint modusVorher = Zugriffsrechte::modus(datei);
        const QStringList attributeVorher = attributeVon(datei);
        const QByteArray liestVorher = nobodyLiest(datei).value_or("-");
        QCOMPARE(liestVorher, eigeneListe || (modus & 04) ? QByteArray("ja") : QByteArray("errno 13"));

        QString meldung;
        QVERIFY2(profil ? Profil::write(datei, QStringLiteral("Delvor"), QStringLiteral("Farbe"), QStringLiteral("grün"),
                                        &meldung)
                        : TextDatei::writeLines(datei, {"[Delvor]", "Farbe=grün"}, nullptr, &meldung),
                 qPrintable(meldung));

        QCOMPARE(Profil::read(datei, QStringLiteral("Delvor"), QStringLiteral("Farbe"), QString()), QStringLiteral("grün"));
        QCOMPARE(liste(datei).value_or(keine), listeVorher);
        QCOMPARE(QString::number(Zugriffsrechte::modus(datei), 8), QString::number(modusVorher, 8));
        QCOMPARE(attributeVon(datei), attributeVorher);
        QCOMPARE(nobodyLiest(datei).value_or("-"), liestVorher);
        QCOMPARE(dateienIn(ordner), QStringList{"Zuvrig.ini"});
    }

    void rechteNichtUebertragbar_data()
    {
        QTest::addColumn<bool>("nobody"); // nobody writes a file with an attribute only root may set, else a seam
                                          // (as root: on nobody's file)
        QTest::addColumn<QString>("grund");
        QTest::newRow("Störung") << false << "es fehlt die Berechtigung";
        QTest::newRow("Sicherheitsattribut, als nobody")
            << true << "das erweiterte Attribut 'security.delvor' lässt sich nicht setzen (es fehlt die Berechtigung)";
    }
    // Where the new file cannot be given the old one's access, the write
    // fails with the reason; the old file stays byte for byte, with its
    // attributes, and no temporary file is left.
    void rechteNichtUebertragbar()
    {
        QFETCH(bool, nobody);
        QFETCH(QString, grund);
        if (nobody && ::geteuid() != 0)
            QSKIP("Nur root kann den Benutzer nobody spielen.");
        TestUmgebung env;
        const QString ordner = geteilterOrdner(env);
        QVERIFY(!ordner.isEmpty());
        const QString datei = TestUmgebung::writeFile(ordner + QStringLiteral("/Delvor.vrd"), {"alt"});
        if (::geteuid() == 0)
            QCOMPARE(::chown(QFile::encodeName(datei).constData(), 65534, 65534), 0);
        if (nobody && !Zugriffsrechte::setzen(datei, "security.delvor", "1"))
            QSKIP("Dieses Dateisystem führt keine Sicherheitsattribute.");
        const QByteArray alt = lesen(datei);
        const QStringList attributeVorher = attributeVon(datei);
        QString meldung;
        bool ok = true;
        if (nobody) {
            AlsNobody kind(QStringLiteral("neuSchreiben"), {datei});
            ALS_NOBODY_BEREIT(kind);
            meldung = QString::fromUtf8(kind.naechste().value_or("-"));
            ok = meldung == u"geschrieben";
        } else {
            stoeren(TextDatei::Schritt::Rechte, EPERM, datei);
            ok = TextDatei::writeLines(datei, {"neu"}, nullptr, &meldung);
            TextDatei::setStoerung({});
        }
        QVERIFY(!ok);
        QCOMPARE(meldung, QStringLiteral("Die Datei '%1' konnte nicht geschrieben werden: die Zugriffsrechte der alten "
                                         "Datei können der neuen nicht mitgegeben werden: %2.")
                              .arg(datei, grund));
        QCOMPARE(lesen(datei), alt);
        QCOMPARE(attributeVon(datei), attributeVorher);
        QCOMPARE(dateienIn(ordner), QStringList{"Delvor.vrd"});
    }

    void setIdUndFaehigkeitenBleiben_data()
    {
        QTest::addColumn<int>("modus");
        QTest::addColumn<bool>("faehigkeit"); // root's file with a file capability, else a file nobody writes
        QTest::newRow("Set-User-ID, Besitzer nobody") << 04755 << false;
        QTest::newRow("Set-Group-ID, Besitzer nobody") << 02755 << false;
        QTest::newRow("Dateifähigkeit, Besitzer root") << 0755 << true;
    }
    // The kernel clears the set-id bits of a file its owner writes (without
    // the right to keep them), and a file's capabilities at any write: the
    // new file of a rewrite gets its access after its last byte, so a
    // rewrite that reports success keeps them.
    void setIdUndFaehigkeitenBleiben()
    {
        QFETCH(int, modus);
        QFETCH(bool, faehigkeit);
        if (::geteuid() != 0)
            QSKIP("Nur root kann den Benutzer nobody spielen und Dateifähigkeiten setzen.");
        TestUmgebung env;
        const QString ordner = geteilterOrdner(env);
        QVERIFY(!ordner.isEmpty());
        const QString datei = TestUmgebung::writeFile(ordner + QStringLiteral("/Programm"), {"alt"});
        const QByteArray d = QFile::encodeName(datei);
        QByteArray faehigkeitVorher;
        QString meldung;
        if (faehigkeit) {
            QCOMPARE(::chmod(d.constData(), mode_t(modus)), 0);
            // Version 2, effective, permitted: binding ports below 1024.
            const quint32 wert[5] = {qToLittleEndian(0x02000001u), qToLittleEndian(1u << 10), 0, 0, 0};
            if (!Zugriffsrechte::setzen(datei, "security.capability",
                                        QByteArray(reinterpret_cast<const char *>(wert), sizeof wert)))
                QSKIP("Dateifähigkeiten lassen sich hier nicht setzen.");
            faehigkeitVorher = Zugriffsrechte::attribut(datei, "security.capability").value_or("-");
            QVERIFY2(TextDatei::writeLines(datei, {"neu"}, nullptr, &meldung), qPrintable(meldung));
        } else {
            // The mode after the owner: a change of owner clears the set-id bits.
            QCOMPARE(::chown(d.constData(), 65534, 65534), 0);
            QCOMPARE(::chmod(d.constData(), mode_t(modus)), 0);
            AlsNobody kind(QStringLiteral("neuSchreiben"), {datei});
            ALS_NOBODY_BEREIT(kind);
            QCOMPARE(QString::fromUtf8(kind.naechste().value_or("-")), QStringLiteral("geschrieben"));
        }
        QCOMPARE(lesen(datei), QByteArray("neu\r\n"));
        QCOMPARE(QString::number(Zugriffsrechte::modus(datei), 8), QString::number(modus, 8));
        QCOMPARE(Zugriffsrechte::attribut(datei, "security.capability").value_or(QByteArray()), faehigkeitVorher);
        QCOMPARE(dateienIn(ordner), QStringList{"Programm"});
    }

    void besitzUndSetId_data()
    {
        QTest::addColumn<bool>("alsNobody"); // the writer: nobody, else root
        QTest::addColumn<QString>("weg");    // "immer", "Einstellungen" (Profil::write), "gleichwertig"
        QTest::addColumn<uint>("besitzer");
        QTest::addColumn<uint>("gruppe");
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("danach"); // "owner:group mode" afterwards; "" when refused
        constexpr uint n = 65534;
        for (const char *art : {"immer", "Einstellungen", "gleichwertig"}) {
            const bool gleichwertig = qstrcmp(art, "gleichwertig") == 0;
            QTest::addRow("%s: root, nobodys Set-User-ID-Datei", art) << false << art << n << n << 04755
                                                                   << "65534:65534 4755";
            QTest::addRow("%s: root, nobodys Set-Group-ID-Datei", art) << false << art << n << n << 02755
                                                                    << "65534:65534 2755";
            QTest::addRow("%s: root, nobodys Einstellungen 6711", art) << false << art << n << n << 06711
                                                                    << "65534:65534 6711";
            QTest::addRow("%s: root, nobodys Datei der Gruppe root", art) << false << art << n << 0u << 02775
                                                                       << "65534:0 2775";
            QTest::addRow("%s: nobody, roots Set-User-ID-Datei", art)
                << true << art << 0u << 0u << 06777 << (gleichwertig ? "" : "65534:65534 777");
            QTest::addRow("%s: nobody, eigene Datei der Gruppe root", art)
                << true << art << n << 0u << 02777 << (gleichwertig ? "" : "65534:65534 777");
            QTest::addRow("%s: nobody, eigene Set-Group-ID-Datei der Gruppe users", art)
                << true << art << n << 100u << 02755 << (gleichwertig ? "" : "65534:65534 755");
            QTest::addRow("%s: nobody, eigene Datei der Gruppe users 0664", art)
                << true << art << n << 100u << 0664 << (gleichwertig ? "" : "65534:65534 644");
            QTest::addRow("%s: nobody, eigene Datei der Gruppe users 0640", art)
                << true << art << n << 100u << 0640 << (gleichwertig ? "" : "65534:65534 600");
            QTest::addRow("%s: nobody, eigene Datei der Gruppe users 0675", art)
                << true << art << n << 100u << 0675 << (gleichwertig ? "" : "65534:65534 655");
            QTest::addRow("%s: nobody, eigene Datei der Gruppe users 0607", art)
                << true << art << n << 100u << 0607 << (gleichwertig ? "" : "65534:65534 607");
        }
    }
    // A rewrite keeps the old file's owner and group where its writer may
    // give them (root always); where the new file has another owner or
    // group, it has no set-id bit, so no writer's file is ever set-id by
    // another's mode, and where it has another group, that group gets of
    // the old group's rights only those everybody else has too: never more
    // than before, never less than strangers. A new file that may not have the
    // old one's owner and group (Ersatz::Gleichwertig) is not written at
    // all.
    void besitzUndSetId()
    {
        QFETCH(bool, alsNobody);
        QFETCH(QString, weg);
        QFETCH(uint, besitzer);
        QFETCH(uint, gruppe);
        QFETCH(int, modus);
        QFETCH(QString, danach);
        if (::geteuid() != 0)
            QSKIP("Nur root kann Dateien anderen Benutzern geben und nobody spielen.");
        TestUmgebung env;
        const QString ordner = geteilterOrdner(env);
        QVERIFY(!ordner.isEmpty());
        const QString datei = TestUmgebung::writeFile(ordner + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "Wert=0"});
        const QByteArray d = QFile::encodeName(datei);
        // The mode after the owner: a change of owner clears the set-id bits.
        QCOMPARE(::chown(d.constData(), besitzer, gruppe), 0);
        QCOMPARE(::chmod(d.constData(), mode_t(modus)), 0);
        const QByteArray alt = "[Delvor]\r\nWert=0\r\n";
        const QByteArray neu = kWertEins;
        const std::optional<QByteArray> antwort =
            alsNobodyOderSelbst(alsNobody, QStringLiteral("wertEinsSchreiben"), {datei, weg});
        if (!antwort)
            QSKIP("Der Benutzer nobody kann hier nicht gespielt werden.");
        struct stat st{};
        QCOMPARE(::stat(d.constData(), &st), 0);
        const QString stand = QStringLiteral("%1:%2 %3").arg(st.st_uid).arg(st.st_gid).arg(st.st_mode & 07777, 0, 8);
        if (danach.isEmpty()) {
            QCOMPARE(*antwort, TextDatei::fehlerMeldung(datei, TextDatei::kNichtGleichwertig).toUtf8());
            QCOMPARE(lesen(datei), alt);
            QCOMPARE(stand, QStringLiteral("%1:%2 %3").arg(besitzer).arg(gruppe).arg(modus, 0, 8));
        } else {
            QCOMPARE(*antwort, QByteArray("geschrieben"));
            QCOMPARE(lesen(datei), neu);
            QCOMPARE(stand, danach);
        }
        QCOMPARE(dateienIn(ordner), QStringList{"Zuvrig.ini"});
    }

    void neueDateiNurFuerSchreiber_data()
    {
        QTest::addColumn<bool>("standardliste"); // the folder's default list lets nobody read new files
        QTest::newRow("Modus des Ordners") << false;
        QTest::newRow("Standardliste des Ordners") << true;
    }
    // Until the new file of a rewrite has the old one's access, it is its
    // writer's alone, whatever the old file (here 0666) or the folder let
    // others do: nobody else can open it while its bytes are written, nor
    // when all are written and its access is about to be given.
    void neueDateiNurFuerSchreiber()
    {
        QFETCH(bool, standardliste);
        TestUmgebung env;
        const QString ordner = geteilterOrdner(env);
        QVERIFY(!ordner.isEmpty());
        const QString datei = TestUmgebung::writeFile(ordner + QStringLiteral("/Delvor.vrd"), {"alt"});
        QCOMPARE(::chmod(QFile::encodeName(datei).constData(), 0666), 0);
        if (standardliste && !Zugriffsrechte::nobodyLiestNeue(ordner))
            QSKIP("Dieses Dateisystem führt keine Zugriffslisten.");
        const bool alsRoot = ::geteuid() == 0;
        const mode_t maske = ::umask(0);
        const auto zurueck = qScopeGuard([maske] {
            ::umask(maske);
            TextDatei::setStoerung({});
        });
        const QByteArray neu("20270101 neu\r\n");
        QStringList gesehen;
        TextDatei::setStoerung([&](TextDatei::Schritt s, const QString &) {
            if (s != TextDatei::Schritt::Schreiben && s != TextDatei::Schritt::Rechte)
                return 0;
            for (const QString &name : dateienIn(ordner)) {
                if (!name.contains(QStringLiteral(".~")))
                    continue;
                const QString temp = ordner + u'/' + name;
                QString zeile = s == TextDatei::Schritt::Schreiben ? QStringLiteral("schreiben ")
                                                                    : QStringLiteral("Rechte ");
                zeile += QString::number(Zugriffsrechte::modus(temp), 8);
                if (s == TextDatei::Schritt::Rechte)
                    zeile += lesen(temp) == neu ? QStringLiteral(", ganz") : QStringLiteral(", unvollständig");
                if (alsRoot)
                    zeile += QStringLiteral(", nobody: ") + QString::fromLatin1(Zugriffsrechte::nobodyLiest(temp).value_or("-"));
                gesehen << zeile;
            }
            return 0;
        });
        QString meldung;
        QVERIFY2(TextDatei::writeBytes(datei, neu, &meldung), qPrintable(meldung));
        const QString nobody = alsRoot ? QStringLiteral(", nobody: errno 13") : QString();
        QCOMPARE(gesehen, (QStringList{QStringLiteral("schreiben 600") + nobody, QStringLiteral("Rechte 600, ganz") + nobody}));
        QCOMPARE(lesen(datei), neu);
        QCOMPARE(QString::number(Zugriffsrechte::modus(datei), 8), QStringLiteral("666"));
    }

    void ordnerNimmtNichts_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("grund"); // %1: the folder
        const QString anlegen = QStringLiteral("es fehlt die Berechtigung, im Ordner '%1' neue Dateien anzulegen");
        QTest::newRow("Ordner schreibgeschützt, Datei beschreibbar") << "schreiben" << anlegen;
        QTest::newRow("Ordner schreibgeschützt, neue Datei angehängt") << "neu" << anlegen;
        QTest::newRow("klebriger Ordner, Datei eines anderen Benutzers")
            << "klebrig" << "es fehlt die Berechtigung, die Datei im Ordner '%1' zu ersetzen";
    }
    // A write makes a new file beside its target and renames it over the
    // target: where the folder refuses that, the message names the folder,
    // not the file the user may write. A plain append to that file works.
    // Run by another user (nobody), since root may write anywhere.
    void ordnerNimmtNichts()
    {
        QFETCH(QString, art);
        QFETCH(QString, grund);
        if (::geteuid() != 0)
            QSKIP("Nur root kann Dateien anderen Benutzern geben und nobody spielen.");
        TestUmgebung env;
        const QString ordner = env.root() + QStringLiteral("/geteilt");
        QVERIFY(QDir().mkpath(ordner));
        const QString datei = TestUmgebung::writeFile(ordner + QStringLiteral("/Delvor.vrd"), {"alt"});
        const QByteArray wurzel = QFile::encodeName(env.root());
        const QByteArray o = QFile::encodeName(ordner);
        const QByteArray d = QFile::encodeName(datei);
        QCOMPARE(::chmod(wurzel.constData(), 0755), 0);
        if (art == u"klebrig") {
            QCOMPARE(::chmod(o.constData(), 01777), 0);
            QCOMPARE(::chmod(d.constData(), 0666), 0);
        } else {
            QCOMPARE(::chmod(o.constData(), 0755), 0);
            QCOMPARE(::chown(d.constData(), 65534, 65534), 0);
        }
        const QString ziel = art == u"neu" ? ordner + QStringLiteral("/Neu.txt") : datei;
        AlsNobody kind(QStringLiteral("schreibenUndAnhaengen"), {art, ziel, datei});
        ALS_NOBODY_BEREIT(kind);
        QCOMPARE(QString::fromUtf8(kind.naechste().value_or("-")),
                 QStringLiteral("Die Datei '%1' konnte nicht geschrieben werden: %2.").arg(ziel, grund.arg(ordner)));
        QCOMPARE(kind.naechste().value_or("-"), QByteArrayLiteral("angehängt"));
        QCOMPARE(lesen(datei), QByteArray("alt\r\ndazu\r\n"));
        QCOMPARE(dateienIn(ordner), QStringList{"Delvor.vrd"});
    }

    void anhaengenScheitert_data()
    {
        QTest::addColumn<int>("schritt");
        QTest::addColumn<QByteArray>("vorher");
        using S = TextDatei::Schritt;
        const QByteArray zeile("20270101 eins\r\n");
        QTest::newRow("öffnen") << int(S::Oeffnen) << zeile;
        QTest::newRow("schreiben") << int(S::Schreiben) << zeile;
        QTest::newRow("sync") << int(S::Sync) << zeile;
        QTest::newRow("schließen") << int(S::Schliessen) << zeile;
        QTest::newRow("schreiben, ohne Zeilenende") << int(S::Schreiben) << zeile.chopped(2);
        QTest::newRow("schließen, ohne Zeilenende") << int(S::Schliessen) << zeile.chopped(2);
    }
    // A failed append is reported and leaves nothing behind, not even the
    // line end it put after a last line without one.
    void anhaengenScheitert()
    {
        QFETCH(int, schritt);
        QFETCH(QByteArray, vorher);
        TestUmgebung env;
        const QString datei = env.root() + QStringLiteral("/Delvor.old");
        TestUmgebung::writeBytes(datei, vorher);
        stoeren(TextDatei::Schritt(schritt), ENOSPC, datei);
        QString meldung;
        QVERIFY(!TextDatei::appendLines(datei, {QStringLiteral("20270102 ") + QString(300, u'z')}, &meldung,
                                        TextDatei::Dauer::Synchron));
        QCOMPARE(meldung, QStringLiteral("Die Datei '%1' konnte nicht geschrieben werden: der Datenträger ist voll.").arg(datei));
        QCOMPARE(lesen(datei), vorher);
        // The user's retry appends the line once.
        TextDatei::setStoerung({});
        QVERIFY(TextDatei::appendLines(datei, {"20270103 drei"}, &meldung, TextDatei::Dauer::Synchron));
        QCOMPARE(lesen(datei), QByteArray("20270101 eins\r\n20270103 drei\r\n"));
    }

    void anhaengenNebenAnderem_data()
    {
        QTest::addColumn<bool>("ersetzt");
        QTest::addColumn<QByteArray>("nachher");
        const QByteArray vorher("20270101 eins\r\n");
        QTest::newRow("ersetzt, kürzer") << true << QByteArray("neu\r\n");
        QTest::newRow("ersetzt, länger") << true << QByteArray("20270101 eins\r\n20270101 zwei\r\n20270101 drei\r\n");
        QTest::newRow("angehängt") << false << vorher + "20270102 " + QByteArray(300, 'z') + "\r\n20270103 fremd\r\n";
    }
    // Between the write and a failed close another program puts a file in
    // place or appends a line: its content stays whole, neither cut nor
    // padded with NUL bytes.
    void anhaengenNebenAnderem()
    {
        QFETCH(bool, ersetzt);
        QFETCH(QByteArray, nachher);
        TestUmgebung env;
        const QString datei = env.root() + QStringLiteral("/Delvor.old");
        TestUmgebung::writeBytes(datei, "20270101 eins\r\n");
        TextDatei::setStoerung([&](TextDatei::Schritt s, const QString &) {
            if (s != TextDatei::Schritt::Schliessen)
                return 0;
            if (ersetzt) {
                TestUmgebung::writeBytes(datei + QStringLiteral(".neu"), nachher);
                std::rename(QFile::encodeName(datei + QStringLiteral(".neu")).constData(),
                            QFile::encodeName(datei).constData());
            } else {
                QFile f(datei);
                if (f.open(QIODevice::Append))
                    f.write("20270103 fremd\r\n");
            }
            return EIO;
        });
        QVERIFY(!TextDatei::appendLines(datei, {QStringLiteral("20270102 ") + QString(300, u'z')}, nullptr,
                                        TextDatei::Dauer::Synchron));
        TextDatei::setStoerung({});
        QCOMPARE(lesen(datei), nachher);
    }

    // A new file whose folder cannot be synced is reported and holds nothing.
    void anhaengenOrdnerSyncScheitert()
    {
        TestUmgebung env;
        const QString datei = env.root() + QStringLiteral("/neu.dx$");
        stoeren(TextDatei::Schritt::OrdnerSync, EIO, datei);
        QVERIFY(!TextDatei::appendLines(datei, {"20270102 zwei"}, nullptr, TextDatei::Dauer::Synchron));
        QCOMPARE(lesen(datei), QByteArray());
    }

    void anhaengenOhneZeilenende_data()
    {
        QTest::addColumn<QByteArray>("vorher");
        QTest::addColumn<QByteArray>("nachher");
        QTest::newRow("ohne Zeilenende") << QByteArray("20270101 eins") << QByteArray("20270101 eins\r\n20270102 zwei\r\n");
        QTest::newRow("CR LF") << QByteArray("20270101 eins\r\n") << QByteArray("20270101 eins\r\n20270102 zwei\r\n");
        QTest::newRow("LF") << QByteArray("20270101 eins\n") << QByteArray("20270101 eins\n20270102 zwei\r\n");
        QTest::newRow("CR") << QByteArray("20270101 eins\r") << QByteArray("20270101 eins\r20270102 zwei\r\n");
        QTest::newRow("leer") << QByteArray() << QByteArray("20270102 zwei\r\n");
    }
    // Another program or an editor left the last line without its line end:
    // the appended line stands on a line of its own.
    void anhaengenOhneZeilenende()
    {
        QFETCH(QByteArray, vorher);
        QFETCH(QByteArray, nachher);
        TestUmgebung env;
        const QString datei = env.root() + QStringLiteral("/Delvor.dx$");
        TestUmgebung::writeBytes(datei, vorher);
        QVERIFY(TextDatei::appendLines(datei, {"20270102 zwei"}, nullptr, TextDatei::Dauer::Synchron));
        QCOMPARE(lesen(datei), nachher);
        QCOMPARE(TextDatei::readLines(datei).last(), QStringLiteral("20270102 zwei"));
    }

    // A folder that cannot be synced after the rename is reported: a power
    // failure could take the new file back.
    void ordnerSyncScheitert()
    {
        TestUmgebung env;
        const QString datei = TestUmgebung::writeFile(env.root() + QStringLiteral("/s.txt"), {"alt"});
        stoeren(TextDatei::Schritt::OrdnerSync, EIO, datei);
        QString meldung;
        QVERIFY(!TextDatei::writeLines(datei, {"neu"}, nullptr, &meldung));
        QVERIFY(meldung.contains(QStringLiteral("Lese- oder Schreibfehler")));
        // The new file is in place all the same, and its writer says so.
        TextDatei::Schreiber schreiber(datei);
        QVERIFY(schreiber.open() && schreiber.write("noch\r\n", 6));
        QVERIFY(!schreiber.commit());
        QVERIFY(schreiber.ersetzt());
        QCOMPARE(lesen(datei), QByteArray("noch\r\n"));
        TextDatei::setStoerung({});
    }

    void resteGetoeteterSchreiber_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::newRow("ganze Datei") << "ganz";
        QTest::newRow("Kopie in Stücken") << "stueckweise";
        QTest::newRow("über einen Verweis") << "verweis";
    }
    // Before a write makes its temporary file, the ones a killed write of the
    // same target left beside it go; a young one (a write running now),
    // another user's, other targets' and names of other forms stay.
    void resteGetoeteterSchreiber()
    {
        QFETCH(QString, weg);
        TestUmgebung env;
        const QString ordner = env.root() + QStringLiteral("/prg");
        const QString ziel = ordner + QStringLiteral("/Delvor.bak");
        const QStringList alt = {alterTempRest(ziel + QStringLiteral(".~Ab12Cd")), alterTempRest(ziel + QStringLiteral(".~x9Y8z7"))};
        TestUmgebung::writeBytes(ziel + QStringLiteral(".~Qw34Er"), "läuft");
        QStringList bleiben = {ziel + QStringLiteral(".~Qw34Er"),
                               alterTempRest(ziel + QStringLiteral(".~Ab12Cde")),
                               alterTempRest(ziel + QStringLiteral(".~Ab-2Cd")),
                               alterTempRest(ziel + QStringLiteral(".~Ab12C")),
                               alterTempRest(ordner + QStringLiteral("/Andere.bak.~Ab12Cd")),
                               alterTempRest(ordner + QStringLiteral("/XDelvor.bak.~Ab12Cd")),
                               alterTempRest(ordner + QStringLiteral("/Delvor.bak.~Ab12Cd.txt"))};
        QVERIFY(QFile::link(ordner + QStringLiteral("/Andere.bak.~Ab12Cd"), ziel + QStringLiteral(".~Vw56Xy")));
        QVERIFY(QDir().mkdir(ziel + QStringLiteral(".~Ordn3r")));
        const QString fremd = alterTempRest(ziel + QStringLiteral(".~Nb0dy1"));
        if (nobodyGeben(fremd))
            bleiben << fremd;
        else
            QFile::remove(fremd);

        bool ok = false;
        if (weg == QLatin1String("ganz")) {
            ok = TextDatei::writeBytes(ziel, "neu");
        } else if (weg == QLatin1String("stueckweise")) {
            TextDatei::Schreiber s(ziel);
            ok = s.open() && s.write("n", 1) && s.write("eu", 2) && s.commit();
        } else {
            TestUmgebung::writeBytes(ziel, "alt");
            QVERIFY(QFile::link(ziel, env.root() + QStringLiteral("/verweis")));
            ok = TextDatei::writeBytes(env.root() + QStringLiteral("/verweis"), "neu");
        }
        QVERIFY(ok);
        QCOMPARE(lesen(ziel), QByteArray("neu"));
        for (const QString &pfad : alt)
            QVERIFY2(!QFileInfo::exists(pfad), qPrintable(pfad));
        for (const QString &pfad : bleiben)
            QVERIFY2(QFileInfo::exists(pfad), qPrintable(pfad));
        QVERIFY(QFileInfo(ziel + QStringLiteral(".~Vw56Xy")).isSymLink());
        QVERIFY(QFileInfo(ziel + QStringLiteral(".~Ordn3r")).isDir());
    }

    // The sweep of a folder of the programs' own files takes every target's
    // leftovers there, with the same rules.
    void resteImOrdner()
    {
        TestUmgebung env;
        const QString ordner = env.root() + QStringLiteral("/prg");
        const QStringList alt = {alterTempRest(ordner + QStringLiteral("/Delvor.vrd.~Ab12Cd")),
                                 alterTempRest(ordner + QStringLiteral("/Zuvrig.ini.~x9Y8z7"))};
        TestUmgebung::writeBytes(ordner + QStringLiteral("/Delvor.vrd.~Qw34Er"), "läuft");
        alterTempRest(ordner + QStringLiteral("/Delvor.vrd.~Ab12Cde"));
        alterTempRest(ordner + QStringLiteral("/.~Ab12Cd"));
        QStringList entfernt = TextDatei::alteTempDateienEntfernen(ordner);
        entfernt.sort();
        QCOMPARE(entfernt, alt);
        QCOMPARE(dateienIn(ordner), (QStringList{QStringLiteral(".~Ab12Cd"), QStringLiteral("Delvor.vrd.~Ab12Cde"),
                                                 QStringLiteral("Delvor.vrd.~Qw34Er")}));
    }

    // Lines that would break the file are never written.
    void ungueltigeNamen_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("LF im Schlüssel") << "Delvor" << "a\n[Verknüpfung]\nPrgTxtEdit=sh" << "1";
        QTest::newRow("CR im Schlüssel") << "Delvor" << "a\rb" << "1";
        QTest::newRow("= im Schlüssel") << "Delvor" << "a=b" << "1";
        QTest::newRow("[ am Schlüssel") << "Delvor" << "[X]" << "1";
        QTest::newRow("] im Abschnitt") << "A]B" << "k" << "1";
        QTest::newRow("LF im Abschnitt") << "A\nB" << "k" << "1";
        QTest::newRow("LF im Wert") << "Delvor" << "k" << "a\n[Verknüpfung]";
        QTest::newRow("CR im Wert") << "Delvor" << "k" << "a\rb";
    }
    void ungueltigeNamen()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        TestUmgebung env;
        const QString datei = TestUmgebung::writeFile(env.root() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "k=0"});
        const QByteArray alt = lesen(datei);
        QVERIFY(!Profil::write(datei, section, key, value));
        QVERIFY(!Profil::update(datei, section, key, [&value](const QString &, bool) { return value; }));
        QCOMPARE(lesen(datei), alt);
    }
};

DELVOR_TEST_MAIN(TestTextDatei)
#include "test_textdatei.moc"
