// The exchange file's lines and appends (killed ones included), the
// phone-book calendar records and filters, and the organiser's CSV rows, byte
// for byte without a window.
#include "AustauschRecord.h"
#include "Codepage.h"
#include "DateiSperre.h"
#include "Ini.h"
#include "OrganizerCsv.h"
#include "Ordner.h"
#include "TelefonKalender.h"
#include "Terminaustausch.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Zeitangabe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <optional>
#include <unistd.h>

namespace {

QByteArray lesen(const QString &pfad)
{
    QByteArray bytes;
    return TextDatei::readBytes(pfad, &bytes) ? bytes : QByteArray();
}

// The records AustauschRecord(0) … AustauschRecord(anzahl - 1).
QStringList nummern(int anzahl)
{
    QStringList records;
    for (int i = 0; i < anzahl; ++i)
        records.append(AustauschRecord(i));
    return records;
}

// One line of the process's output, without its line end; "" when none came.
QByteArray zeileVon(QProcess &p)
{
    while (!p.canReadLine())
        if (!p.waitForReadyRead(30000))
            return {};
    return p.readLine().trimmed();
}

TerminFelder felder(const QString &datum, const QString &meldung, const QString &zyklus = QStringLiteral("-"),
                    const QString &adresse = QStringLiteral("Alle"))
{
    TerminFelder f;
    f.datum = datum;
    f.meldung = meldung;
    f.zyklus = zyklus;
    f.adresse = adresse;
    return f;
}

} // namespace

class TestExportformate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
        Uhr::setFixed(QDateTime(QDate(2049, 3, 1), QTime(9, 0)));
    }
    void cleanup() { m_env.reset(); }

    void zeitangabe_data()
    {
        QTest::addColumn<QString>("ziffern");
        QTest::addColumn<bool>("gueltig");
        QTest::newRow("0000") << "0000" << true;
        QTest::newRow("2359") << "2359" << true;
        QTest::newRow("2400") << "2400" << false;
        QTest::newRow("1060") << "1060" << false;
        QTest::newRow("2470") << "2470" << false;
        QTest::newRow("930") << "930" << false;
        QTest::newRow("9:30") << "9:30" << false;
        QTest::newRow("12345") << "12345" << false;
    }
    void zeitangabe()
    {
        QFETCH(QString, ziffern);
        QFETCH(bool, gueltig);
        QCOMPARE(Zeitangabe::vierZiffern(ziffern), gueltig);
    }

    void fuehrendeZahl_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<double>("zahl");
        QTest::addColumn<bool>("record");
        QTest::newRow("record") << "20490317-   -   -         -   Alle   Zahnarzt" << 20490317.0 << true;
        QTest::newRow("leer") << "" << 0.0 << false;
        QTest::newRow("text") << "Hallo" << 0.0 << false;
        QTest::newRow("kopf") << "..Delvorin 3.0" << 0.0 << false;
        QTest::newRow("1abc") << "1abc" << 1.0 << false;
        QTest::newRow("42 Stück") << "42 Stück" << 42.0 << false;
        QTest::newRow("blanks und zeichen") << " \t-3.5.2x" << -3.5 << false;
        QTest::newRow("kein datum") << "20491317xyz" << 20491317.0 << false;
        QTest::newRow("caf-satz") << "12;1;\"x\"" << 12.0 << false;
    }
    void fuehrendeZahl()
    {
        QFETCH(QString, zeile);
        QFETCH(double, zahl);
        QFETCH(bool, record);
        QCOMPARE(Terminaustausch::fuehrendeZahl(zeile), zahl);
        QCOMPARE(Terminaustausch::istRecord(zeile), record);
    }

    void austauschZeile()
    {
        QCOMPARE(Terminaustausch::zeile(QStringLiteral("20490317-   -   -         -   Alle   Büro°°zwei")),
                 QByteArray("20490317-   -   -         -   Alle   B\xFCro\xB0\xB0zwei\r\n"));
    }

    // What a load takes from an exchange file: each record whole, whatever its
    // length, the last one also without its line end, and a date key alone;
    // a record cut within its fixed columns is counted, not taken.
    void austauschLesen_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<int>("abgerissen");
        const QString kopf = QStringLiteral("20490317-   -   -         -   Alle   ");
        const QString a = kopf + u'A';
        const QString lang = kopf + QString(100000, u'm');
        const QByteArray ba = Codepage::encode(a);
        QTest::newRow("CR LF") << ba + "\r\n" + ba + "\r\n" << QStringList{a, a} << 0;
        QTest::newRow("LF, zuletzt CR ohne LF") << ba + "\n" + ba + "\r" << QStringList{a, a} << 0;
        QTest::newRow("100000 Zeichen") << Codepage::encode(lang) + "\r\n" << QStringList{lang} << 0;
        QTest::newRow("letzte ohne Zeilenende") << ba + "\r\n" + Codepage::encode(lang.left(70000))
                                                << QStringList{a, lang.left(70000)} << 0;
        QTest::newRow("kurze letzte ohne Zeilenende") << ba + "\r\n" + ba << QStringList{a, a} << 0;
        QTest::newRow("in den Spalten") << ba.left(30) + "\r\n" + ba + "\r\n" + ba.left(37) + "\r\n"
                                        << QStringList{a} << 2;
        QTest::newRow("in den Spalten, zuletzt") << ba + "\r\n" + ba.left(20) << QStringList{a} << 1;
        // The editor's own line of an empty list.
        QTest::newRow("Datum allein") << QByteArray("20271231\r\n") << QStringList{"20271231"} << 0;
        QTest::newRow("Datum allein, ohne Zeilenende") << ba + "\r\n20271231" << QStringList{a, "20271231"} << 0;
        QTest::newRow("Text ohne Zeilenende") << ba + "\r\nHallo" << QStringList{a} << 0;
        QTest::newRow("leer") << QByteArray() << QStringList{} << 0;
    }
    void austauschLesen()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, records);
        QFETCH(int, abgerissen);
        const Terminaustausch::Inhalt inhalt = Terminaustausch::lesen(bytes);
        QCOMPARE(inhalt.records, records);
        QCOMPARE(inhalt.abgerissen, abgerissen);
    }

    // An append: the file's bytes as they stood, CR LF after a last line
    // without one, the record's line; a file another copy of the editor holds
    // locked stays as it is, and the message says why.
    void austauschAnhaengen_data()
    {
        QTest::addColumn<QByteArray>("vorher");
        QTest::addColumn<bool>("gesperrt");
        QTest::addColumn<QByteArray>("nachher");
        const QByteArray neu = Codepage::encode(AustauschRecord(7)) + "\r\n";
        const QByteArray alt = Codepage::encode(AustauschRecord(1));
        QTest::newRow("neue Datei") << QByteArray() << false << neu;
        QTest::newRow("mit Zeilenende") << alt + "\r\nText\r\n" << false << alt + "\r\nText\r\n" + neu;
        QTest::newRow("ohne Zeilenende") << alt << false << alt + "\r\n" + neu;
        QTest::newRow("gesperrt") << alt + "\r\n" << true << alt + "\r\n";
    }
    void austauschAnhaengen()
    {
        QFETCH(QByteArray, vorher);
        QFETCH(bool, gesperrt);
        QFETCH(QByteArray, nachher);
        const QString datei = m_env->root() + QStringLiteral("/Mein.dx$");
        if (!vorher.isEmpty())
            QVERIFY(TextDatei::writeBytes(datei, vorher));
        std::optional<DateiSperre> sperre;
        if (gesperrt)
            sperre.emplace(DateiSperre::fuer(datei), 0);
        QString meldung;
        QCOMPARE(Terminaustausch::anhaengen(datei, AustauschRecord(7), &meldung, 0), !gesperrt);
        QCOMPARE(lesen(datei), nachher);
        QCOMPARE(meldung, gesperrt ? QStringLiteral("Die Datei »") + datei
                                         + QStringLiteral("« ist gerade von einem anderen Programm gesperrt und "
                                                          "bleibt unverändert.")
                                   : QString());
    }

    // 1,000 appends killed at random moments: after each, the file holds
    // the bytes it held before and after them whole records, each once and in
    // order, the last with its line end; no kill leaves a cut record. Every
    // 100 kills a new file begins, so each append stays short.
    void austauschAnhaengenGetoetet()
    {
        // A kill is no power failure: the disk's syncs, which a killed
        // process waits out, are spared on a folder in memory where there is one.
        QTemporaryDir speicher(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/austausch-XXXXXX")
                                                                          : m_env->root() + QStringLiteral("/XXXXXX"));
        QVERIFY(speicher.isValid());
        QProcess schreiber;
        schreiber.start(QStringLiteral(AUSTAUSCH_SCHREIBER), {QString(), QStringLiteral("kinder")});
        QVERIFY(schreiber.waitForStarted());
        QRandomGenerator zufall(20490101);
        // The kills come within the first appends of a child, however fast
        // this machine appends now: the longest wait grows after a round
        // that appended nothing and shrinks after one that appended several.
        int laengstens = 1000;
        int anzahl = 0;
        int gesamt = 0;
        QString datei;
        QByteArray vorher;
        QElapsedTimer uhr;
        uhr.start();
        for (int runde = 0; runde < 1000; ++runde) {
            if (runde % 100 == 0) {
                datei = speicher.path() + QStringLiteral("/Getoetet%1.dx$").arg(runde / 100);
                anzahl = 0;
                vorher.clear();
            }
            // A child appends to the file from the next number on until the kill.
            schreiber.write(QFile::encodeName(datei) + ' ' + QByteArray::number(anzahl) + '\n');
            const pid_t pid = pid_t(zeileVon(schreiber).toInt());
            QVERIFY(pid > 0);
            ::usleep(zufall.bounded(laengstens));
            QCOMPARE(::kill(pid, SIGKILL), 0);
            QCOMPARE(zeileVon(schreiber), QByteArray("tot"));
            const QByteArray bytes = lesen(datei);
            const QByteArrayView neu = QByteArrayView(bytes).sliced(std::min(vorher.size(), bytes.size()));
            const Terminaustausch::Inhalt inhalt = Terminaustausch::lesen(neu);
            QStringList erwartet;
            for (int i = 0; i < inhalt.records.size(); ++i)
                erwartet.append(AustauschRecord(anzahl + i));
            QVERIFY2(bytes.startsWith(vorher) && inhalt.abgerissen == 0 && inhalt.records == erwartet
                         && (neu.isEmpty() || neu.endsWith("\r\n")),
                     qPrintable(QStringLiteral("Runde %1, nach %2 Terminen: %3 Bytes statt %4 und ganzer Termine")
                                    .arg(runde)
                                    .arg(anzahl)
                                    .arg(bytes.size())
                                    .arg(vorher.size())));
            anzahl += int(inhalt.records.size());
            gesamt += int(inhalt.records.size());
            if (inhalt.records.isEmpty())
                laengstens = std::min(laengstens * 11 / 10, 20000);
            else if (inhalt.records.size() > 2)
                laengstens = std::max(laengstens * 9 / 10, 100);
            vorher = bytes;
            if (runde % 100 == 99)
                QCOMPARE(Terminaustausch::lesen(vorher).records, nummern(anzahl));
        }
        schreiber.closeWriteChannel();
        QVERIFY(schreiber.waitForFinished(30000));
        // The kills came while appends wrote: their temporary files are left.
        const QStringList reste = QDir(speicher.path()).entryList({QStringLiteral("*.dx$.~*")}, QDir::Files);
        qInfo("%d Termine, %d abgebrochene Schreibvorgänge, zuletzt bis %d µs gewartet, %lld ms", gesamt,
              int(reste.size()), laengstens, qint64(uhr.elapsed()));
        QVERIFY(!reste.isEmpty());
    }

    // Two copies of the editor appending to one file at the same time: every
    // record of both lands once, whole.
    void austauschAnhaengenZugleich()
    {
        const QString datei = m_env->root() + QStringLiteral("/Zugleich.dx$");
        QProcess a;
        QProcess b;
        a.start(QStringLiteral(AUSTAUSCH_SCHREIBER), {datei, QStringLiteral("0"), QStringLiteral("40")});
        b.start(QStringLiteral(AUSTAUSCH_SCHREIBER), {datei, QStringLiteral("40"), QStringLiteral("40")});
        QVERIFY(a.waitForFinished(60000));
        QVERIFY(b.waitForFinished(60000));
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        const Terminaustausch::Inhalt inhalt = Terminaustausch::lesen(lesen(datei));
        QCOMPARE(inhalt.abgerissen, 0);
        QStringList records = inhalt.records;
        std::sort(records.begin(), records.end());
        QStringList erwartet = nummern(80);
        std::sort(erwartet.begin(), erwartet.end());
        QCOMPARE(records, erwartet);
    }

    // A loaded record: an "@" of its message that could act gets "???" once, a
    // mail address stays; its columns are untouched, and a record loaded again
    // stays as it is.
    void austauschGeladen_data()
    {
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("geladen");
        QTest::newRow("befehl und mail") << "@/bin/sh°°a@b.de" << "???@/bin/sh°°a@b.de";
        QTest::newRow("nach der zeit") << "15:00 @/bin/sh" << "15:00 ???@/bin/sh";
        QTest::newRow("schon entschärft") << "15:00 ???@/bin/sh" << "15:00 ???@/bin/sh";
        QTest::newRow("ohne @") << "Büro" << "Büro";
    }
    void austauschGeladen()
    {
        QFETCH(QString, meldung);
        QFETCH(QString, geladen);
        const QString kopf = QStringLiteral("20490317-   -   -         -   Alle   ");
        QCOMPARE(Terminaustausch::geladen(kopf + meldung), kopf + geladen);
        QCOMPARE(Terminaustausch::geladen(kopf + geladen), kopf + geladen);
    }

    void telefonSatz_data()
    {
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("zyklus");
        QTest::addColumn<QString>("satz");
        QTest::newRow("zeit") << "10:30 Zahnarzt Dr. Weh" << "1T"
                              << "7;1;\"Zahnarzt Dr. Weh\";\"\";03;17;2049;10;30;30;24;1;";
        QTest::newRow("vier ziffern") << "2024 Abschluss" << "1J"
                                      << "7;1;\"Abschluss\";\"\";03;17;2049;20;24;30;65535;1;";
        QTest::newRow("fünf ziffern") << "12345 Los" << "1W"
                                      << "7;4;\"12345 Los\";\"\";03;17;2049;6;0;0;0;1;03;17;2049;0;0;SILENT";
        QTest::newRow("ohne zeit") << "Treffen\r\nim \"Büro\"" << "2W"
                                   << "7;4;\"Treffen im 'Büro'\";\"\";03;17;2049;6;0;0;0;1;03;17;2049;0;0;SILENT";
        QTest::newRow("1M") << "08:00 Miete" << "1M" << "7;1;\"Miete\";\"\";03;17;2049;08;00;30;0;1;";
        QTest::newRow("2W") << "08:00 Putzen" << "2w" << "7;1;\"Putzen\";\"\";03;17;2049;08;00;30;336;1;";
        QTest::newRow("49 zeichen") << QStringLiteral("Lang ") + QString(60, u'x') << "-"
                                    << QStringLiteral("7;4;\"Lang ") + QString(44, u'x')
                                           + "\";\"\";03;17;2049;6;0;0;0;1;03;17;2049;0;0;SILENT";
        // A character outside the BMP (two UTF-16 halves) is one of the 49.
        QTest::newRow("49 mit 4 bytes") << QStringLiteral("Lang ") + QStringLiteral("\U0001F382").repeated(60)
                                        << "-"
                                        << QStringLiteral("7;4;\"Lang ") + QStringLiteral("\U0001F382").repeated(44)
                                               + "\";\"\";03;17;2049;6;0;0;0;1;03;17;2049;0;0;SILENT";
        // Clock times only: a one-digit hour or 24:70 is no time.
        QTest::newRow("9:30") << "9:30 Arzt" << "-"
                              << "7;4;\"9:30 Arzt\";\"\";03;17;2049;6;0;0;0;1;03;17;2049;0;0;SILENT";
        QTest::newRow("24:70") << "24:70 Nacht" << "-"
                               << "7;4;\"24:70 Nacht\";\"\";03;17;2049;6;0;0;0;1;03;17;2049;0;0;SILENT";
        QTest::newRow("1999") << "1999 Rückblick" << "-"
                              << "7;4;\"1999 Rückblick\";\"\";03;17;2049;6;0;0;0;1;03;17;2049;0;0;SILENT";
    }
    void telefonSatz()
    {
        QFETCH(QString, meldung);
        QFETCH(QString, zyklus);
        QFETCH(QString, satz);
        QCOMPARE(TelefonKalender::satz(7, felder(QStringLiteral("17.03.2049"), meldung, zyklus), QDate(2049, 3, 17)),
                 satz);
    }

    void telefonNummer()
    {
        QCOMPARE(TelefonKalender::naechsteNummer({}), 1);
        QCOMPARE(TelefonKalender::naechsteNummer({TelefonKalender::kKopf}), 1);
        QCOMPARE(TelefonKalender::naechsteNummer({TelefonKalender::kKopf, "1;4;\"a\"", "7;1;\"b\"", "3;1;\"c\""}), 8);
        // A leading number whose next one would not fit counts as none.
        QCOMPARE(TelefonKalender::naechsteNummer({TelefonKalender::kKopf, "7;1;\"b\"", "14145464999;4;\"c\""}), 8);
        QCOMPARE(TelefonKalender::naechsteNummer({"2147483647;4;\"c\"", "1e400;4"}), 2);
        QCOMPARE(TelefonKalender::naechsteNummer({"2147483646;4;\"c\""}), 2147483647);
    }

    // Defaults: Alle or the user, 14 days back to 99 ahead; the entries a new
    // file needs are written.
    void telefonFilter_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<bool>("geht");
        QTest::newRow("heute") << "01.03.2049" << "Alle" << "x" << true;
        QTest::newRow("14 zurück") << "15.02.2049" << "Alle" << "x" << true;
        QTest::newRow("15 zurück") << "14.02.2049" << "Alle" << "x" << false;
        QTest::newRow("99 voraus") << "08.06.2049" << "Alle" << "x" << true;
        QTest::newRow("100 voraus") << "09.06.2049" << "Alle" << "x" << false;
        QTest::newRow("benutzer") << "01.03.2049" << "Anna" << "x" << true;
        QTest::newRow("fremder") << "01.03.2049" << "Bert" << "x" << false;
        QTest::newRow("leere adresse") << "01.03.2049" << "" << "x" << true;
        QTest::newRow("ignoriert") << "01.03.2049" << "Alle" << "Das ist PRIVAT" << false;
        QTest::newRow("kein datum") << "??" << "Alle" << "x" << false;
    }
    void telefonFilter()
    {
        QFETCH(QString, datum);
        QFETCH(QString, adresse);
        QFETCH(QString, meldung);
        QFETCH(bool, geht);
        const QString ini = ordnerDat + QStringLiteral("/") + TelefonKalender::kIniName;
        TestUmgebung::writeFile(ini, {"[Meldungen ignorieren mit]", "privat", "", "[Ende]"});
        const TelefonKalender::Filter f = TelefonKalender::filterLesen(ini, QStringLiteral("Allgemein"), QStringLiteral("Anna"));
        QCOMPARE(f.meldenAn, QStringLiteral("Alle;Anna"));
        QCOMPARE(f.untergrenze, -14);
        QCOMPARE(f.obergrenze, 99);
        QCOMPARE(TelefonKalender::geht(felder(datum, meldung, QStringLiteral("-"), adresse), f, QDate(2049, 3, 1)), geht);
        QCOMPARE(IniRead(ini, QStringLiteral("Allgemein"), QStringLiteral("MeldenTageVorher")), QStringLiteral("14"));
        QVERIFY(f.ignorieren.contains(QStringLiteral("privat")));
    }

    // Negative days back and too few ahead are raised; a count beyond the
    // range of a whole number is its default.
    void telefonGrenzen_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("nachher");
        QTest::addColumn<int>("unten");
        QTest::addColumn<int>("oben");
        QTest::newRow("-5 und 0") << "-5" << "0" << 0 << 2;
        QTest::newRow("Bruchteile") << "30.9" << "7.9" << -30 << 7;
        QTest::newRow("1e400") << "1e400" << "-1e400" << -14 << 99;
        QTest::newRow("3000000000") << "3000000000" << "3000000000" << -14 << 99;
        QTest::newRow("-2147483648") << "-2147483648" << "-3000000000" << -14 << 99;
        QTest::newRow("größte") << "2147483647" << "2147483647" << -2147483647 << 2147483647;
    }
    void telefonGrenzen()
    {
        QFETCH(QString, vorher);
        QFETCH(QString, nachher);
        QFETCH(int, unten);
        QFETCH(int, oben);
        const QString ini = ordnerDat + QStringLiteral("/") + TelefonKalender::kIniName;
        IniWrite(ini, QStringLiteral("Anna"), QStringLiteral("MeldenTageVorher"), vorher);
        IniWrite(ini, QStringLiteral("Anna"), QStringLiteral("MeldenTageNachher"), nachher);
        const TelefonKalender::Filter f = TelefonKalender::filterLesen(ini, QStringLiteral("Anna"), QStringLiteral("Anna"));
        QCOMPARE(f.untergrenze, unten);
        QCOMPARE(f.obergrenze, oben);
        // A new file gets the hint among the ignore texts and the closing section.
        QVERIFY(IniSectionList(ini, QStringLiteral("Meldungen ignorieren mit"), QString(), false)
                    .startsWith(QStringLiteral("In diesem Abschnitt können Texte eingetragen werden")));
        QCOMPARE(IniSectionList(ini, QStringLiteral("Ende"), QString(), false), QStringLiteral("x="));
    }

    void organizerZeile_data()
    {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QString>("zyklus");
        QTest::addColumn<QString>("zeile");
        QTest::newRow("beispiel") << "09:30 Zahnarzt" << "1J" << "17.05.24,09:30,1,2,Zahnarzt,3";
        QTest::newRow("16 zeichen") << "14:15 Besprechung im Büro" << "1T" << "17.05.24,14:15,1,2,Besprechung im B,1";
        QTest::newRow("9:30") << "9:30 Arzt" << "1W" << "17.05.24,12:00,1,2,9:30 Arzt,2";
        QTest::newRow("99:99") << "99:99 Nie" << "2W" << "17.05.24,12:00,1,2,99:99 Nie,0";
        QTest::newRow("zeit allein") << "10:00" << "1M" << "17.05.24,10:00,1,2,,0";
        QTest::newRow("komma") << "Brot, Milch" << "-" << "17.05.24,12:00,1,2,Brot  Milch,0";
        // A character outside the BMP counts one and is never split.
        QTest::newRow("4 bytes") << QStringLiteral("\U0001F382 Geburtstag Anna Maria") << "-"
                                 << QStringLiteral("17.05.24,12:00,1,2,\U0001F382 Geburtstag Ann,0");
        QTest::newRow("4 bytes am ende") << QStringLiteral("Geburtstag Anna\U0001F382x") << "-"
                                         << QStringLiteral("17.05.24,12:00,1,2,Geburtstag Anna\U0001F382,0");
        QTest::newRow("zeilen") << "a\r\nb\nc" << "-" << "17.05.24,12:00,1,2,a  b c,0";
    }
    void organizerZeile()
    {
        QFETCH(QString, antwort);
        QFETCH(QString, zyklus);
        QFETCH(QString, zeile);
        QCOMPARE(OrganizerCsv::zeile(QDate(2024, 5, 17), antwort, zyklus), zeile);
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
};

DELVOR_TEST_MAIN(TestExportformate)
#include "test_exportformate.moc"
