// Read-only mode and the data reservation: the four write-access tests,
// NetWatch.ini before and after each reservation case, the five-hour boundary
// on both sides, the boxes and their answers, and the restart offer when the
// other user's reservation ends.
#include "AlsNobody.h"
#include "DateiSperre.h"
#include "Dialog.h"
#include "Hinterlassenes.h"
#include "ImKind.h"
#include "Ini.h"
#include "Kommandozeile.h"
#include "OhneDacOverride.h"
#include "Ordner.h"
#include "Reservierung.h"
#include "Statistik.h"
#include "TestProzess.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Z_Alles.h"
#include "Zustand.h"

#include <QDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QDateTime kJetzt(QDate(2026, 12, 11), QTime(14, 5, 9));

QString netWatch() { return NetWatchDatei(); }

QStringList zeilen(const QString &datei) { return TextDatei::readLines(datei); }

// The data file a save writes.
QString datenDatei() { return ordnerDat + QStringLiteral("/Delvor.vrd"); }

// "beschreibbar" <file>: whether a save may write the file, "ja" or "nein".
const KindSchrittAnmeldung beschreibbar("beschreibbar", [](const QStringList &a) {
    return QByteArray(DateiBeschreibbar(a.value(0)) ? "ja" : "nein");
});

} // namespace

class TestReservierung : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;
    int m_enden = 0;
    QStringList m_starts;

    // The user "Anna", folders set up, the clock at kJetzt, the end and the
    // restart recorded.
    void vorbereiten()
    {
        m_env = std::make_unique<TestUmgebung>();
        Reservierung::zuruecksetzen();
        OrdnerSicherstellen();
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
        Uhr::setFixed(kJetzt);
        m_enden = 0;
        m_starts.clear();
        Statistik::setProzessEnde([this](int) { ++m_enden; });
        Statistik::setStarter([this](const QString &programm, const QStringList &argumente) {
            m_starts.append(programm + u' ' + argumente.join(u' '));
            return true;
        });
    }

    void reservierung(const QString &user, const QString &seit, const QStringList &allgemein = {})
    {
        QStringList z{QStringLiteral("[Allgemein]")};
        z += allgemein;
        z += {QString(), QStringLiteral("[UserJetzt_]"), QStringLiteral("User=") + user, QStringLiteral("Seit=") + seit};
        TestUmgebung::writeFile(netWatch(), z);
    }

private Q_SLOTS:
    void cleanup()
    {
        Statistik::zuruecksetzen();
        Reservierung::zuruecksetzen();
        m_env.reset();
    }

    void checkWriteAccess_data()
    {
        QTest::addColumn<QString>("kommandozeile");
        QTest::addColumn<QString>("vrdProgramm"); // "", "rw" or "ro"
        QTest::addColumn<QString>("vrdDaten");
        QTest::addColumn<QString>("archiv"); // Archiv.vrd beside the data file: "", "rw" or "ro"
        QTest::addColumn<QStringList>("marker"); // null: no ReadOnly.txt
        QTest::addColumn<bool>("leserechte");
        QTest::addColumn<QString>("box");
        const QStringList ohne;
        QTest::newRow("nothing") << "" << "" << "" << "" << ohne << false << "";
        QTest::newRow("switch any case") << "/x ReadOnly" << "" << "" << "" << ohne << true << "";
        QTest::newRow("switch with slash") << "/readonly" << "" << "" << "" << ohne << true << "";
        QTest::newRow("path holding the word") << "/OrdnerDat=/srv/readonly" << "" << "" << "" << ohne << false << "";
        QTest::newRow("data file read-only") << "" << "rw" << "ro" << "" << ohne << true << "";
        QTest::newRow("data folder's file decides") << "" << "ro" << "rw" << "" << ohne << false << "";
        // The program folder's file is not the one a save writes.
        QTest::newRow("program folder's file does not count") << "" << "ro" << "" << "" << ohne << false << "";
        QTest::newRow("writable Archiv.vrd beside a read-only data file") << "" << "" << "ro" << "rw" << ohne << true
                                                                         << "";
        QTest::newRow("read-only Archiv.vrd beside a writable data file") << "" << "" << "rw" << "ro" << ohne << false
                                                                          << "";
        QTest::newRow("empty marker, no box") << "" << "" << "" << "" << QStringList{} << true << "";
        QTest::newRow("marker with lines") << "" << "" << "" << "" << QStringList{"Gesperrt bis Montag.", "Gruß"} << true
                                           << "Gesperrt bis Montag.\r\nGruß\r\n";
    }

    void checkWriteAccess()
    {
        QFETCH(QString, kommandozeile);
        QFETCH(QString, vrdProgramm);
        QFETCH(QString, vrdDaten);
        QFETCH(QString, archiv);
        QFETCH(QStringList, marker);
        QFETCH(bool, leserechte);
        QFETCH(QString, box);
        vorbereiten();
        Kommandozeile::setText(kommandozeile);
        auto vrd = [](const QString &pfad, const QString &art) {
            if (art.isEmpty())
                return;
            TestUmgebung::writeFile(pfad, {"..Delvorin 1"});
            if (art == QLatin1String("ro"))
                QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        };
        vrd(ordnerPrg + QStringLiteral("/Delvor.vrd"), vrdProgramm);
        vrd(datenDatei(), vrdDaten);
        vrd(ordnerDat + QStringLiteral("/Archiv.vrd"), archiv);
        if (!marker.isEmpty() || QTest::currentDataTag() == QByteArray("empty marker, no box"))
            TestUmgebung::writeFile(ordnerPrg + QStringLiteral("/readonly.TXT"), marker);
        Readonly = true; // the check starts afresh
        CheckWriteAccess(datenDatei());
        QCOMPARE(Readonly, leserechte);
        const QList<Dialog::Shown> boxen = Dialog::shown();
        QCOMPARE(boxen.size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty()) {
            QCOMPARE(boxen[0].title, QStringLiteral("Zuvrigs-Delvor, nur Leserechte"));
            QCOMPARE(boxen[0].text, box);
            QCOMPARE(boxen[0].style, int(Dialog::Information));
        }
        // The settings write test leaves its value behind.
        QVERIFY(!IniRead(QString(), QStringLiteral("Allgemein"), QStringLiteral("Schreibtest")).isEmpty());
    }

    void datendateiNichtBeschreibbar_data()
    {
        QTest::addColumn<bool>("vrdProgramm");
        QTest::addColumn<bool>("vrdDaten");
        QTest::addColumn<QString>("gesperrt"); // the folder whose files cannot be written
        QTest::addColumn<bool>("leserechte");
        QTest::newRow("data file on a read-only medium") << false << true << "daten" << true;
        QTest::newRow("data folder's file decides") << true << true << "programm" << false;
        QTest::newRow("program folder's file does not count") << true << false << "programm" << false;
        QTest::newRow("no data file, none can be made") << false << false << "daten" << true;
        QTest::newRow("other files do not count") << false << true << "einstellungen" << false;
    }

    // A data file that cannot be written whatever its permission bits say (a
    // read-only mount, an access list, an immutable file), or a data folder
    // where the missing one cannot be made: read-only.
    void datendateiNichtBeschreibbar()
    {
        QFETCH(bool, vrdProgramm);
        QFETCH(bool, vrdDaten);
        QFETCH(QString, gesperrt);
        QFETCH(bool, leserechte);
        vorbereiten();
        Kommandozeile::setText(QString());
        if (vrdProgramm)
            TestUmgebung::writeFile(ordnerPrg + QStringLiteral("/Delvor.vrd"), {"..Delvorin 1"});
        if (vrdDaten)
            TestUmgebung::writeFile(datenDatei(), {"..Delvorin 1"});
        const QString ordner = gesperrt == QLatin1String("daten")      ? ordnerDat
                               : gesperrt == QLatin1String("programm") ? ordnerPrg
                                                                       : ordnerSub;
        DateiBeschreibbarErsetzen([ordner](const QString &pfad) { return QFileInfo(pfad).absolutePath() != ordner; });
        CheckWriteAccess(datenDatei());
        DateiBeschreibbarErsetzen({});
        QCOMPARE(Readonly, leserechte);
        QVERIFY(Dialog::shown().isEmpty());
    }

    void datenordnerNichtBeschreibbar_data()
    {
        QTest::addColumn<bool>("datei");
        QTest::newRow("with its data file") << true;
        QTest::newRow("without a data file") << false;
    }
    // The data file may be written but not replaced in its folder, as every
    // save does, or it is missing and cannot be made there: read-only (root
    // too, without its permission override).
    void datenordnerNichtBeschreibbar()
    {
        QFETCH(bool, datei);
        vorbereiten();
        Kommandozeile::setText(QString());
        if (datei)
            TestUmgebung::writeFile(datenDatei(), {"..Delvorin 1"});
        const QFile::Permissions vorher = QFile::permissions(ordnerDat);
        QVERIFY(QFile::setPermissions(ordnerDat, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        {
            OhneDacOverride ohne;
            CheckWriteAccess(datenDatei());
        }
        QFile::setPermissions(ordnerDat, vorher);
        QVERIFY(Readonly);
    }

    void datendateiErsetzbar_data()
    {
        QTest::addColumn<bool>("klebrig");       // the folder has the sticky bit
        QTest::addColumn<QString>("ordnerVon");  // "root" or "nobody"
        QTest::addColumn<QString>("dateiVon");   // "root", "nobody" or "": no file
        QTest::addColumn<bool>("beschreibbar");
        QTest::newRow("sticky folder, another user's file") << true << "root" << "root" << false;
        QTest::newRow("sticky folder, own file") << true << "root" << "nobody" << true;
        QTest::newRow("sticky folder of one's own") << true << "nobody" << "root" << true;
        QTest::newRow("sticky folder, no file yet") << true << "root" << "" << true;
        QTest::newRow("another user's file elsewhere") << false << "root" << "root" << true;
    }
    // A data file open to everyone (0666) in a folder open to everyone: in a
    // folder with the sticky bit only its owner (or the folder's) may replace
    // it, as every save does. Asked by a process of the user nobody.
    void datendateiErsetzbar()
    {
        QFETCH(bool, klebrig);
        QFETCH(QString, ordnerVon);
        QFETCH(QString, dateiVon);
        QFETCH(bool, beschreibbar);
        vorbereiten();
        const QString ordner = m_env->root() + QStringLiteral("/geteilt");
        QVERIFY(QDir().mkpath(ordner));
        QVERIFY(::chmod(QFile::encodeName(m_env->root()).constData(), 0711) == 0);
        QVERIFY(::chmod(QFile::encodeName(ordner).constData(), klebrig ? 01777 : 0777) == 0);
        const QString datei = ordner + QStringLiteral("/Delvor.vrd");
        if (!dateiVon.isEmpty()) {
            TestUmgebung::writeFile(datei, {"..Delvorin 1"});
            QVERIFY(::chmod(QFile::encodeName(datei).constData(), 0666) == 0);
        }
        if ((ordnerVon == QLatin1String("nobody") && !nobodyGeben(ordner))
            || (dateiVon == QLatin1String("nobody") && !nobodyGeben(datei)))
            QSKIP("Nur root kann eine Datei einem anderen Benutzer geben.");
        AlsNobody kind(QStringLiteral("beschreibbar"), {datei});
        ALS_NOBODY_BEREIT(kind);
        QCOMPARE(kind.naechste().value_or("-"), QByteArray(beschreibbar ? "ja" : "nein"));
    }

    // The settings file cannot be written (a write that fails as a full or
    // protected medium would, for any user, root too): read-only.
    void settingsNotWritable()
    {
        vorbereiten();
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("Schreibtest"), QStringLiteral("alt"));
        const QString ini = IniFileName(QString());
        TextDatei::setStoerung([ini](TextDatei::Schritt s, const QString &pfad) {
            return s == TextDatei::Schritt::Oeffnen && QFileInfo(pfad).absolutePath() == QFileInfo(ini).absolutePath()
                       ? EACCES
                       : 0;
        });
        CheckWriteAccess(datenDatei());
        TextDatei::setStoerung({});
        QVERIFY(Readonly);
        QCOMPARE(IniRead(QString(), QStringLiteral("Allgemein"), QStringLiteral("Schreibtest")), QStringLiteral("alt"));
        // Never without a word: a box names the file and why.
        const QList<Dialog::Shown> boxen = Dialog::shown();
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].title, QStringLiteral("Zuvrigs-Delvor, nur Leserechte"));
        QCOMPARE(boxen[0].style, int(Dialog::Exclamation));
        QVERIFY2(boxen[0].text.startsWith(QStringLiteral("Die Einstellungsdatei »") + ini
                                          + QStringLiteral("« lässt sich nicht beschreiben.\r\n\r\n")),
                 qPrintable(boxen[0].text));
        QVERIFY2(boxen[0].text.contains(QStringLiteral("es fehlt die Berechtigung")), qPrintable(boxen[0].text));
    }

    void settingsGesperrt_data()
    {
        QTest::addColumn<bool>("loslassen"); // the holder lets go as the probe is refused
        QTest::newRow("held for good") << false;
        QTest::newRow("let go at the refusal") << true;
    }
    // Another program holds the settings file's lock and does not let go (a
    // program stopped in a debugger): that is no file that cannot be
    // written. The run keeps its write rights without a box, and the check's
    // lines say why its probe was not written; the file stays as it was. A
    // lock let go just after the refusal is taken: the probe is written.
    void settingsGesperrt()
    {
        QFETCH(bool, loslassen);
        vorbereiten();
        Kommandozeile::setText(QString());
        TestUmgebung::writeFile(datenDatei(), {"..Delvorin 1"});
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("Schreibtest"), QStringLiteral("alt"));
        const QString ini = IniFileName(QString());
        QString warum;
        const auto halter = riegelHalter(ini, &warum);
        QVERIFY2(halter, qPrintable(warum));
        const QByteArray vorher = testDateiBytes(ini);
        static KindProzess *beimAbweisen = nullptr;
        beimAbweisen = loslassen ? halter.get() : nullptr;
        IniMeldungHookSetzen([](const QString &) {
            if (beimAbweisen)
                beimAbweisen->ende(10000);
            beimAbweisen = nullptr;
        });
        const QStringList zeilen = CheckWriteAccessVorDemLog(datenDatei());
        IniMeldungHookSetzen(nullptr);
        QVERIFY(!Readonly);
        QVERIFY(Dialog::shown().isEmpty());
        QCOMPARE(zeilen.last(), QStringLiteral("Nur Leserechte: Falsch"));
        if (loslassen) {
            QCOMPARE(zeilen.size(), 2);
            QVERIFY(IniRead(QString(), QStringLiteral("Allgemein"), QStringLiteral("Schreibtest")) != u"alt");
            return;
        }
        QCOMPARE(zeilen.size(), 3);
        QVERIFY2(zeilen[1].startsWith(QStringLiteral("Schreibtest nicht geschrieben: ")), qPrintable(zeilen[1]));
        QVERIFY2(zeilen[1].contains(QStringLiteral("ein anderes Programm")), qPrintable(zeilen[1]));
        QCOMPARE(testDateiBytes(ini), vorher);
    }

    // A trial of another day is read-only and writes no value into the
    // settings: the check's probe leaves Zuvrig.ini byte for byte.
    void probelaufOhneSchreibtest()
    {
        vorbereiten();
        Kommandozeile::setText(QString());
        TestUmgebung::writeFile(datenDatei(), {"..Delvorin 1"});
        // The log's setting stands, as after any earlier run.
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("DebugMode"), QStringLiteral("0"));
        const QString ini = IniFileName(QString());
        const QByteArray vorher = testDateiBytes(ini);
        qputenv("DELVOR_NOW", "2027-03-15T08:30:00");
        Uhr::reset();
        CheckWriteAccess(datenDatei());
        qunsetenv("DELVOR_NOW");
        Uhr::setFixed(kJetzt);
        QVERIFY(Readonly);
        QCOMPARE(testDateiBytes(ini), vorher);
    }

    // Before the log's first line of a run the check writes nothing to the
    // debug log (its settings read included) and hands its two lines over.
    void vorDemLog_data()
    {
        QTest::addColumn<QString>("kommandozeile");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("writable") << "" << "Falsch";
        QTest::newRow("read-only") << "/readonly" << "Wahr";
    }
    void vorDemLog()
    {
        QFETCH(QString, kommandozeile);
        QFETCH(QString, ergebnis);
        vorbereiten();
        Kommandozeile::setText(kommandozeile);
        TestUmgebung::writeFile(datenDatei(), {"..Delvorin 1"});
        DebugLevel = 1;
        const QStringList zeilen = CheckWriteAccessVorDemLog(datenDatei());
        QCOMPARE(DebugLevel, 1);
        DebugLevel = 0;
        QCOMPARE(zeilen, (QStringList{QStringLiteral("Prüfe Schreib-/Leserechte"),
                                      QStringLiteral("Nur Leserechte: ") + ergebnis}));
        QVERIFY(!QFile::exists(DebugFile));
    }

    void reservieren_data()
    {
        QTest::addColumn<QString>("inhaber");
        QTest::addColumn<QString>("seit");
        QTest::addColumn<bool>("box");
        const QString jetzt = kJetzt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        QTest::newRow("free") << "" << "" << false;
        QTest::newRow("released, old Seit") << "" << "01.12.2026 08:00:00" << false;
        QTest::newRow("5 h exactly: respected") << "Bert" << "11.12.2026 09:05:59" << true;
        QTest::newRow("5 h 1 min: stale") << "Bert" << "11.12.2026 09:04:59" << false;
        QTest::newRow("seconds do not count") << "Bert" << "11.12.2026 09:05:00" << true;
        QTest::newRow("future 5 h: respected") << "Bert" << "11.12.2026 19:05:00" << true;
        QTest::newRow("future 5 h 1 min: stale") << "Bert" << "11.12.2026 19:06:00" << false;
        QTest::newRow("Seit no date: stale") << "Bert" << "gestern" << false;
        QTest::newRow("own reservation") << "Anna" << jetzt << false;
    }

    // Free, stale or own: taken silently; held: the box, answered OK.
    void reservieren()
    {
        QFETCH(QString, inhaber);
        QFETCH(QString, seit);
        QFETCH(bool, box);
        vorbereiten();
        reservierung(inhaber, seit);
        const QStringList vorher = zeilen(netWatch());
        Dialog::queueAnswer(Dialog::OK);
        QString name;
        QVERIFY(NetWatch(1, name));
        QCOMPARE(Dialog::shown().size(), box ? 1 : 0);
        if (box) {
            QCOMPARE(zeilen(netWatch()), vorher);
            QVERIFY(Readonly);
            QVERIFY(Reservierung::beobachtet());
        } else {
            QCOMPARE(zeilen(netWatch()), (QStringList{"[Allgemein]", "", "[UserJetzt_]", "User=Anna",
                                                      "Seit=11.12.2026 14:05:09"}));
            QVERIFY(!Readonly);
            QVERIFY(!Reservierung::beobachtet());
        }
        QCOMPARE(m_enden, 0);
    }

    void reservierungsBox()
    {
        vorbereiten();
        reservierung(QStringLiteral("Bert"), QStringLiteral("11.12.2026 11:05:09"));
        Dialog::queueAnswer(Dialog::OK);
        QString name;
        NetWatch(1, name);
        const Dialog::Shown b = Dialog::shown().value(0);
        QCOMPARE(b.title, QStringLiteral("Zuvrigs-Delvor Datei-Reservierung"));
        QCOMPARE(b.text, QStringLiteral("Zuvrigs-Delvor wird seit 3,0 Stunden von Bert genutzt.\r\n\r\n"
                                        "Wählen Sie bitte ...\r\n\r\n"
                                        "OK, um das Programm schreibgeschützt zu öffnen.\r\n\r\n"
                                        "Abbrechen, um das Programm nicht zu starten.\r\n"));
        QCOMPARE(b.style, int(Dialog::OKCancel | Dialog::Critical | Dialog::DefaultButton2 | Dialog::MsgBoxHelpButton));
        QCOMPARE(b.hilfe, 3004);
        QCOMPARE(Dialog::hilfeThema(), 0);
        // A named reservation: its own section and the name in the text.
        Readonly = false;
        Dialog::clearShown();
        TestUmgebung::writeFile(netWatch(), {"[UserJetzt_Kalender Büro]", "User=Bert", "Seit=11.12.2026 11:05:09"});
        Dialog::queueAnswer(Dialog::OK);
        QString benannt = QStringLiteral("kalender büro");
        NetWatch(1, benannt);
        QCOMPARE(benannt, QStringLiteral("Kalender Büro"));
        QVERIFY(Dialog::shown().value(0).text.startsWith(
            QStringLiteral("Zuvrigs-Delvor (Kalender Büro) wird seit 3,0 Stunden von Bert genutzt.")));
    }

    void abbrechen_data()
    {
        QTest::addColumn<QString>("benachrichtigen");
        QTest::addColumn<QString>("antwort"); // null: the input box's Cancel
        QTest::addColumn<bool>("gespeichert");
        QTest::newRow("no message asked") << "0" << QString() << false;
        QTest::newRow("message stored") << "1" << "Bitte bis 15 Uhr fertig werden." << true;
        QTest::newRow("empty message") << "1" << "" << false;
        QTest::newRow("input cancelled") << "1" << QString() << false;
    }

    void abbrechen()
    {
        QFETCH(QString, benachrichtigen);
        QFETCH(QString, antwort);
        QFETCH(bool, gespeichert);
        vorbereiten();
        reservierung(QStringLiteral("Bert"), QStringLiteral("11.12.2026 13:00:00"),
                     {QStringLiteral("Benachrichtigen=") + benachrichtigen});
        const QStringList vorher = zeilen(netWatch());
        Dialog::queueAnswer(Dialog::Cancel);
        if (benachrichtigen == QLatin1String("1"))
            Dialog::queueText(antwort);
        QString name;
        QVERIFY(!NetWatch(1, name));
        QVERIFY(Readonly);
        QCOMPARE(m_enden, 1);
        const QList<Dialog::Shown> boxen = Dialog::shown();
        QCOMPARE(boxen.size(), benachrichtigen == QLatin1String("1") ? 2 : 1);
        if (boxen.size() == 2) {
            QCOMPARE(boxen[1].kind, QStringLiteral("InputBox"));
            QCOMPARE(boxen[1].text, QStringLiteral("Bitte geben Sie eine Nachricht für Bert ein."));
            QCOMPARE(boxen[1].title, QStringLiteral("Zuvrigs-Delvor Datei-Reservierung"));
            QCOMPARE(boxen[1].hilfe, 3004); // its Hilfe button and F1
        }
        if (gespeichert) {
            const QStringList nachricht{"", "[Nachricht]", "Text=" + antwort, "User=Bert", "Date=11.12.2026 14:05:09"};
            QCOMPARE(zeilen(netWatch()), vorher + nachricht);
        } else {
            QCOMPARE(zeilen(netWatch()), vorher);
        }
        // Ending read-only releases nothing.
        NetWatch(0, name);
        QCOMPARE(IniRead(netWatch(), QStringLiteral("UserJetzt_"), QStringLiteral("User")), QStringLiteral("Bert"));
    }

    void vorbelegteNachricht()
    {
        vorbereiten();
        reservierung(QStringLiteral("Bert"), QStringLiteral("11.12.2026 13:00:00"), {"Benachrichtigen=1"});
        // The input box gets the prefilled text; the test answers with it.
        struct Merker : Dialog::Backend
        {
            QString vorgabe;
            int msgBox(const QString &, int, const QString &) override { return Dialog::Cancel; }
            bool inputBox(const QString &, const QString &, QString *value) override
            {
                vorgabe = *value;
                return true;
            }
            QString openFile(const QString &, const QString &, const QString &) override { return {}; }
            QString saveFile(const QString &, const QString &, const QString &) override { return {}; }
            QString folder(const QString &, const QString &) override { return {}; }
        } merker;
        Dialog::setBackend(&merker);
        QString name;
        NetWatch(1, name);
        Dialog::setBackend(nullptr);
        QCOMPARE(merker.vorgabe, QStringLiteral("Anna möchte auch mal Zuvrigs-Delvor benutzen."));
        QCOMPARE(IniRead(netWatch(), QStringLiteral("Nachricht"), QStringLiteral("Text")), merker.vorgabe);
    }

    void ausgeschaltet()
    {
        vorbereiten();
        reservierung(QStringLiteral("Bert"), QStringLiteral("11.12.2026 13:00:00"), {"NoNetWatch=1"});
        const QStringList vorher = zeilen(netWatch());
        QString name;
        QVERIFY(NetWatch(1, name));
        QVERIFY(NetWatch(0, name));
        QVERIFY(Dialog::shown().isEmpty());
        QVERIFY(!Readonly);
        QCOMPARE(zeilen(netWatch()), vorher);
    }

    // The orderly end with write rights empties User whoever holds it and
    // keeps Seit; read-only it leaves the file alone.
    void freigeben()
    {
        vorbereiten();
        reservierung(QStringLiteral("Bert"), QStringLiteral("11.12.2026 13:00:00"));
        QString name;
        QVERIFY(NetWatch(0, name));
        QCOMPARE(zeilen(netWatch()), (QStringList{"[Allgemein]", "", "[UserJetzt_]", "User=",
                                                  "Seit=11.12.2026 13:00:00"}));
        reservierung(QStringLiteral("Bert"), QStringLiteral("11.12.2026 13:00:00"));
        Readonly = true;
        NetWatch(0, name);
        QCOMPARE(IniRead(netWatch(), QStringLiteral("UserJetzt_"), QStringLiteral("User")), QStringLiteral("Bert"));
    }

    // Regression: with the editor's empty reservation name the restart offer
    // must still come when the other user's reservation ends.
    void neustartAngebot_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::newRow("No: not asked again") << int(Dialog::No);
        QTest::newRow("Yes: restart") << int(Dialog::Yes);
    }

    void neustartAngebot()
    {
        QFETCH(int, antwort);
        vorbereiten();
        Kommandozeile::setText(QStringLiteral("/OrdnerDat=/srv/daten"));
        reservierung(QStringLiteral("Bert"), QStringLiteral("11.12.2026 13:00:00"));
        Dialog::queueAnswer(Dialog::OK);
        QString name;
        NetWatch(1, name);
        Dialog::clearShown();
        UnlockWatch(); // still held
        QVERIFY(Dialog::shown().isEmpty());
        IniWrite(netWatch(), QStringLiteral("UserJetzt_"), QStringLiteral("User"), QString());
        Dialog::queueAnswer(antwort);
        UnlockWatch();
        const QList<Dialog::Shown> boxen = Dialog::shown();
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].title, QStringLiteral("Zuvrigs-Delvor Datei-Reservierung"));
        QCOMPARE(boxen[0].text, QStringLiteral("Zuvrigs-Delvor wird nicht mehr von anderen Usern genutzt.\r\n\r\n"
                                               "Möchten Sie das Programm neu starten um auch Schreibrechte zu "
                                               "erlangen?"));
        QCOMPARE(boxen[0].style,
                 int(Dialog::YesNo | Dialog::Question | Dialog::DefaultButton2 | Dialog::MsgBoxHelpButton));
        QCOMPARE(boxen[0].hilfe, 3004);
        QCOMPARE(m_starts.size(), antwort == Dialog::Yes ? 1 : 0);
        // This restart keeps the switches it was started with.
        if (antwort == Dialog::Yes)
            QVERIFY2(m_starts[0].contains(QStringLiteral(" /OrdnerDat=/srv/daten /Neustart=")), qPrintable(m_starts[0]));
        QCOMPARE(m_enden, antwort == Dialog::Yes ? 1 : 0);
        Dialog::clearShown();
        UnlockWatch();
        QVERIFY(Dialog::shown().isEmpty());
        QVERIFY(Readonly);
    }

    void unlockWatchAus()
    {
        vorbereiten();
        reservierung(QStringLiteral("Bert"), QStringLiteral("11.12.2026 13:00:00"), {"NoUnlockWatch=1"});
        Dialog::queueAnswer(Dialog::OK);
        QString name;
        NetWatch(1, name);
        IniWrite(netWatch(), QStringLiteral("UserJetzt_"), QStringLiteral("User"), QString());
        Dialog::clearShown();
        UnlockWatch();
        QVERIFY(Dialog::shown().isEmpty());
        // Read-only from the start (no OK in the box): nothing is watched.
        Reservierung::zuruecksetzen();
        IniWrite(netWatch(), QStringLiteral("Allgemein"), QStringLiteral("NoUnlockWatch"), QStringLiteral("0"));
        UnlockWatch();
        QVERIFY(Dialog::shown().isEmpty());
    }
};

DELVOR_TEST_MAIN(TestReservierung)
#include "test_reservierung.moc"
