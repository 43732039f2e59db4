// The exchange file's lines and appends (killed ones included), the
// phone-book calendar records and filters, and the organiser's CSV rows, byte
// for byte without a window.
#include "AlsNobody.h"
#include "AustauschRecord.h"
#include "Codepage.h"
#include "DateiSperre.h"
#include "Frist.h"
#include "KeineDatei.h"
#include "Ini.h"
#include "OrganizerCsv.h"
#include "Ordner.h"
#include "TelefonKalender.h"
#include "Terminaustausch.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Zeitangabe.h"
#include "Zeilen.h"
#include "Zugriffsrechte.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/stat.h>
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

// What others see of a file besides its bytes, and whether it is the same file.
struct Kennung
{
    uint besitzer = 0;
    uint gruppe = 0;
    uint modus = 0;
    quint64 inode = 0;
};

Kennung kennung(const QString &pfad)
{
    struct stat st{};
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0)
        return {};
    return {st.st_uid, st.st_gid, uint(st.st_mode & 07777), quint64(st.st_ino)};
}

// Every name in the folder, hidden ones too.
QStringList namen(const QString &ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// An access control list that lets the user nobody write the file besides
// what its mode allows; false where the file system keeps none.
bool zugriffslisteSetzen(const QString &pfad)
{
    using namespace Zugriffsrechte;
    return setzen(pfad, {{kBesitzer, 6}, {kBenutzer, 6, kNobody}, {kGruppe, 4}, {kMaske, 6}, {kAndere, 4}});
}

// Sets or clears a file system mark of a file or folder: FS_IMMUTABLE_FL (a
// folder in which nobody, root neither, makes or removes a file),
// FS_APPEND_FL (a file that takes appends only, and no file in its place);
// false where the system refuses.
bool merkmal(const QString &pfad, int welches, bool an)
{
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int merkmale = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &merkmale) == 0;
    if (ok) {
        merkmale = an ? merkmale | welches : merkmale & ~welches;
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &merkmale) == 0;
    }
    ::close(fd);
    return ok;
}

// Whether neu, what appends in place wrote after bytes whose last line was
// open (or not), is what they may leave when a kill ends them: a line end
// first after an open line, then records AustauschRecord(erste, laenge),
// (erste + 1, laenge), … whole, the last maybe cut short. *ganze counts the
// whole ones, *abgerissen says whether one is cut short.
bool anOrtAngehaengt(QByteArrayView neu, bool offen, int erste, int laenge, int *ganze, bool *abgerissen)
{
    *ganze = 0;
    *abgerissen = false;
    if (offen && !neu.isEmpty()) {
        const qsizetype n = std::min<qsizetype>(2, neu.size());
        if (neu.first(n) != QByteArrayView("\r\n").first(n))
            return false;
        neu = neu.sliced(n);
    }
    while (!neu.isEmpty()) {
        const QByteArray satz = Terminaustausch::zeile(AustauschRecord(erste + *ganze, laenge));
        if (neu.size() < satz.size()) {
            *abgerissen = true;
            return satz.startsWith(neu);
        }
        if (!neu.startsWith(satz))
            return false;
        neu = neu.sliced(satz.size());
        ++*ganze;
    }
    return true;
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

// "siebenAnhaengen" <file>: AustauschRecord(7) appended; "ja" or "nein",
// then the message.
const KindSchrittAnmeldung siebenAnhaengen("siebenAnhaengen", [](const QStringList &a) {
    QString m;
    KindMelden(Terminaustausch::anhaengen(a.value(0), AustauschRecord(7), &m) ? "ja" : "nein");
    return m.toUtf8();
});

// "zweiAnhaengenNachLos" <file> <go>: AustauschRecord(2) appended, where the
// lock file is refused (no file of this user in the folder) once the step
// has said "bereit" and the file <go> is there (30 s at most); "ja" or the
// message.
const KindSchrittAnmeldung zweiAnhaengenNachLos("zweiAnhaengenNachLos", [](const QStringList &a) {
    const QByteArray los = QFile::encodeName(a.value(1));
    DateiSperre::setStoerung([&](const QString &) {
        KindMelden("bereit");
        QElapsedTimer uhr;
        uhr.start();
        while (::access(los.constData(), F_OK) != 0 && uhr.elapsed() < 30000)
            QThread::msleep(1);
        return EPERM;
    });
    QString m;
    return Terminaustausch::anhaengen(a.value(0), AustauschRecord(2), &m) ? QByteArray("ja") : m.toUtf8();
});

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
        QCOMPARE(meldung, gesperrt ? QStringLiteral("Die Datei »%1« bleibt unverändert, denn die Datei '%1' lässt sich "
                                                     "nicht sperren: ein anderes Programm hält ihre Sperre.")
                                         .arg(datei)
                                   : QString());
    }

    void austauschAnhaengenGetoetet_data()
    {
        QTest::addColumn<bool>("anOrt");  // the file has a second name: appended in place
        QTest::addColumn<int>("laenge"); // of a record's "x", long enough for kills within its write
        QTest::newRow("ganze Datei") << false << kAustauschLaenge;
        QTest::newRow("an Ort und Stelle") << true << (1 << 17);
    }
    // 500 appends killed at random moments. Written anew: after each kill the
    // file holds the bytes it held before and after them whole records, each
    // once and in order, the last with its line end; no kill leaves a cut
    // record. Appended in place: the bytes before stay as they were, a kill
    // cuts at most the record it was writing, at the file's end, and the next
    // append begins a line of its own after it. Every 100 kills a new file
    // begins, so each append stays short.
    void austauschAnhaengenGetoetet()
    {
        QFETCH(bool, anOrt);
        QFETCH(int, laenge);
        // A kill is no power failure: the disk's syncs, which a killed
        // process waits out, are spared on a folder in memory where there is one.
        QTemporaryDir speicher(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/austausch-XXXXXX")
                                                                          : m_env->root() + QStringLiteral("/XXXXXX"));
        QVERIFY(speicher.isValid());
        QProcess schreiber;
        schreiber.start(QStringLiteral(AUSTAUSCH_SCHREIBER),
                        {QString(), QStringLiteral("kinder"), QString::number(laenge)});
        QVERIFY(schreiber.waitForStarted());
        QRandomGenerator zufall(20490101);
        // The kills come within the first appends of a child, however fast
        // this machine appends now: the longest wait grows after a round
        // that appended nothing and shrinks after one that appended several.
        int laengstens = 1000;
        int anzahl = 0;
        int gesamt = 0;
        int abgerissen = 0;
        QString datei;
        QByteArray vorher;
        QElapsedTimer uhr;
        uhr.start();
        for (int runde = 0; runde < 500; ++runde) {
            if (runde % 100 == 0) {
                datei = speicher.path() + QStringLiteral("/Getoetet%1.dx$").arg(runde / 100);
                anzahl = 0;
                vorher.clear();
                if (anOrt) {
                    TestUmgebung::writeBytes(datei, QByteArray());
                    QCOMPARE(::link(QFile::encodeName(datei).constData(),
                                    QFile::encodeName(datei + QStringLiteral(".zweit")).constData()),
                             0);
                }
            }
            // A child appends to the file from the next number on until the kill.
            schreiber.write(QFile::encodeName(datei) + ' ' + QByteArray::number(anzahl) + '\n');
            const pid_t pid = pid_t(zeileVon(schreiber).toInt());
            QVERIFY(pid > 0);
            ::usleep(zufall.bounded(laengstens));
            QCOMPARE(::kill(pid, SIGKILL), 0);
            QCOMPARE(zeileVon(schreiber), QByteArray("tot"));
            const QByteArray bytes = lesen(datei);
            const QString fehler = QStringLiteral("Runde %1, nach %2 Terminen: %3 Bytes statt %4 und ganzer Termine")
                                       .arg(runde)
                                       .arg(anzahl)
                                       .arg(bytes.size())
                                       .arg(vorher.size());
            int neue = 0;
            if (anOrt) {
                bool abgeschnitten = false;
                QVERIFY2(bytes.startsWith(vorher)
                             && anOrtAngehaengt(QByteArrayView(bytes).sliced(vorher.size()),
                                                TextDatei::letzteZeileOffen(vorher), anzahl, laenge, &neue, &abgeschnitten),
                         qPrintable(fehler));
                abgerissen += abgeschnitten ? 1 : 0;
            } else {
                const QByteArrayView neu = QByteArrayView(bytes).sliced(std::min(vorher.size(), bytes.size()));
                const Terminaustausch::Inhalt inhalt = Terminaustausch::lesen(neu);
                QStringList erwartet;
                for (int i = 0; i < inhalt.records.size(); ++i)
                    erwartet.append(AustauschRecord(anzahl + i));
                QVERIFY2(bytes.startsWith(vorher) && inhalt.abgerissen == 0 && inhalt.records == erwartet
                             && (neu.isEmpty() || neu.endsWith("\r\n")),
                         qPrintable(fehler));
                neue = int(inhalt.records.size());
            }
            anzahl += neue;
            gesamt += neue;
            if (neue == 0)
                laengstens = std::min(laengstens * 11 / 10, 20000);
            else if (neue > 2)
                laengstens = std::max(laengstens * 9 / 10, 100);
            vorher = bytes;
            if (runde % 100 == 99 && !anOrt)
                QCOMPARE(Terminaustausch::lesen(vorher).records, nummern(anzahl));
        }
        schreiber.closeWriteChannel();
        QVERIFY(schreiber.waitForFinished(30000));
        // Kills that came while a whole file was written left its temporary
        // file; an append in place makes none.
        const QStringList reste = QDir(speicher.path()).entryList({QStringLiteral("*.dx$.~*")}, QDir::Files);
        qInfo("%d Termine, %d abgebrochene Schreibvorgänge, %d abgerissene Termine, zuletzt bis %d µs gewartet, "
              "%lld ms",
              gesamt, int(reste.size()), abgerissen, laengstens, qint64(uhr.elapsed()));
        QCOMPARE(reste.isEmpty(), anOrt);
    }

    void austauschAnhaengenZugleich_data()
    {
        QTest::addColumn<bool>("anOrt"); // the file has a second name: appended in place
        QTest::newRow("ganze Datei") << false;
        QTest::newRow("an Ort und Stelle") << true;
    }
    // Two copies of the editor appending to one file at the same time: every
    // record of both lands once, whole, on a line of its own.
    void austauschAnhaengenZugleich()
    {
        QFETCH(bool, anOrt);
        const QString datei = m_env->root() + QStringLiteral("/Zugleich.dx$");
        if (anOrt) {
            TestUmgebung::writeBytes(datei, QByteArray());
            QCOMPARE(::link(QFile::encodeName(datei).constData(),
                            QFile::encodeName(m_env->root() + QStringLiteral("/Zweit.dx$")).constData()),
                     0);
        }
        QProcess a;
        QProcess b;
        a.start(QStringLiteral(AUSTAUSCH_SCHREIBER), {datei, QStringLiteral("0"), QStringLiteral("40")});
        b.start(QStringLiteral(AUSTAUSCH_SCHREIBER), {datei, QStringLiteral("40"), QStringLiteral("40")});
        QVERIFY(a.waitForFinished(60000));
        QVERIFY(b.waitForFinished(60000));
        QCOMPARE(a.exitCode(), 0);
        QCOMPARE(b.exitCode(), 0);
        const QByteArray bytes = lesen(datei);
        const Terminaustausch::Inhalt inhalt = Terminaustausch::lesen(bytes);
        QCOMPARE(inhalt.abgerissen, 0);
        QCOMPARE(Zeilen::teilen(bytes).size(), 80);
        QStringList records = inhalt.records;
        std::sort(records.begin(), records.end());
        QStringList erwartet = nummern(80);
        std::sort(erwartet.begin(), erwartet.end());
        QCOMPARE(records, erwartet);
        if (anOrt)
            QCOMPARE(lesen(m_env->root() + QStringLiteral("/Zweit.dx$")), bytes);
    }

    // An append to a file that users share, from a process of the user
    // nobody or of this one (root; a normal user runs the rows of its own
    // file only): the line goes in wherever a plain append
    // could write it, and the file keeps its owner, group and mode. It is
    // written anew (a new inode) only where the new file is the old one to
    // everybody else and the folder takes this user's lock and temporary
    // files; else appended in place. No lock or temporary file stays.
    void austauschAnhaengenGeteilt_data()
    {
        QTest::addColumn<bool>("nobody");       // the append runs as nobody, else as this user
        QTest::addColumn<int>("ordnerModus");   // of a folder of this user
        QTest::addColumn<QString>("besitzer");  // of the file: "root" (this user), "nobody" or "nobody:root"
        QTest::addColumn<int>("dateiModus");
        QTest::addColumn<QString>("besonders"); // "zweiter Name", "Zugriffsliste", "unveränderlicher Ordner",
                                                // "nur anhängbar" (and another program appends meanwhile:
                                                // "dazwischen"), "Sicherheitsattribut" (one only root sets)
        QTest::addColumn<bool>("neu");          // written anew
        QTest::addColumn<QString>("grund");     // why it failed; "" for none
        QTest::newRow("fremder Ordner") << true << 0755 << "root" << 0666 << "" << false << "";
        QTest::newRow("klebriger Ordner, fremde Datei") << true << 01777 << "root" << 0666 << "" << false << "";
        QTest::newRow("offener Ordner, fremde Datei") << true << 0777 << "root" << 0666 << "" << false << "";
        QTest::newRow("offener Ordner, eigene Datei fremder Gruppe")
            << true << 0777 << "nobody:root" << 0664 << "" << false << "";
        QTest::newRow("offener Ordner, eigene Datei") << true << 0777 << "nobody" << 0644 << "" << true << "";
        QTest::newRow("offener Ordner, eigene Datei mit Sicherheitsattribut")
            << true << 0777 << "nobody" << 0644 << "Sicherheitsattribut" << false << "";
        QTest::newRow("klebriger Ordner, eigene Datei") << true << 01777 << "nobody" << 0600 << "" << true << "";
        QTest::newRow("fremder Ordner, schreibgeschützte Datei")
            << true << 0755 << "root" << 0644 << "" << false << "die Datei ist schreibgeschützt";
        QTest::newRow("eigene Datei") << false << 0755 << "root" << 0640 << "" << true << "";
        QTest::newRow("Datei eines anderen") << false << 0755 << "nobody" << 0666 << "" << true << "";
        QTest::newRow("Set-User-ID-Datei eines anderen") << false << 0755 << "nobody" << 04766 << "" << true << "";
        QTest::newRow("offener Ordner, eigene Set-Group-ID-Datei")
            << true << 0777 << "nobody" << 02644 << "" << true << "";
        QTest::newRow("zweiter Name") << false << 0755 << "root" << 0644 << "zweiter Name" << false << "";
        QTest::newRow("Zugriffsliste") << false << 0755 << "root" << 0644 << "Zugriffsliste" << true << "";
        QTest::newRow("unveränderlicher Ordner") << false << 0755 << "root" << 0644 << "unveränderlicher Ordner"
                                                 << false << "";
        QTest::newRow("nur anhängbare Datei") << false << 0755 << "root" << 0644 << "nur anhängbar" << false << "";
        QTest::newRow("nur anhängbare Datei, ein anderer hängt an")
            << false << 0755 << "root" << 0644 << "nur anhängbar, dazwischen" << false << "";
    }
    void austauschAnhaengenGeteilt()
    {
        QFETCH(bool, nobody);
        QFETCH(int, ordnerModus);
        QFETCH(QString, besitzer);
        QFETCH(int, dateiModus);
        QFETCH(QString, besonders);
        QFETCH(bool, neu);
        QFETCH(QString, grund);
        if ((nobody || besitzer != u"root") && ::geteuid() != 0)
            QSKIP("Nur root kann Dateien anderen Benutzern geben und nobody spielen.");
        const QString ordner = m_env->root() + QStringLiteral("/geteilt");
        const QString datei = ordner + QStringLiteral("/Geteilt.dx$");
        const QString zweit = ordner + QStringLiteral("/Zweit.dx$");
        QVERIFY(QDir().mkpath(ordner));
        QCOMPARE(::chmod(QFile::encodeName(m_env->root()).constData(), 0711), 0);
        const QByteArray alt = Codepage::encode(AustauschRecord(1)); // its line end is missing
        TestUmgebung::writeBytes(datei, alt);
        if (besitzer != u"root")
            QCOMPARE(::chown(QFile::encodeName(datei).constData(), 65534, besitzer == u"nobody" ? 65534 : 0), 0);
        QCOMPARE(::chmod(QFile::encodeName(datei).constData(), mode_t(dateiModus)), 0);
        if (besonders == u"zweiter Name")
            QCOMPARE(::link(QFile::encodeName(datei).constData(), QFile::encodeName(zweit).constData()), 0);
        if (besonders == u"Zugriffsliste" && !zugriffslisteSetzen(datei))
            QSKIP("Dieses Dateisystem führt keine Zugriffslisten.");
        QCOMPARE(::chmod(QFile::encodeName(ordner).constData(), mode_t(ordnerModus)), 0);
        const auto zuruecksetzen = qScopeGuard([&] {
            merkmal(ordner, FS_IMMUTABLE_FL, false);
            merkmal(datei, FS_APPEND_FL, false);
        });
        if (besonders == u"unveränderlicher Ordner" && !merkmal(ordner, FS_IMMUTABLE_FL, true))
            QSKIP("Ein Ordner kann hier nicht unveränderlich werden.");
        if (besonders.startsWith(u"nur anhängbar") && !merkmal(datei, FS_APPEND_FL, true))
            QSKIP("Eine Datei kann hier nicht nur anhängbar werden.");
        if (besonders == u"Sicherheitsattribut" && !Zugriffsrechte::setzen(datei, "security.delvor", "1"))
            QSKIP("Dieses Dateisystem führt keine Sicherheitsattribute.");
        // Another copy of the program appends its record while this one's
        // new file is about to take the old one's place.
        const bool dazwischen = besonders.endsWith(u"dazwischen");
        const QByteArray anderer = "\r\n" + Terminaustausch::zeile(AustauschRecord(3));
        if (dazwischen)
            TextDatei::setStoerung([&, einmal = true](TextDatei::Schritt schritt, const QString &pfad) mutable {
                if (schritt == TextDatei::Schritt::Umbenennen && pfad == datei && std::exchange(einmal, false)) {
                    QFile f(datei);
                    if (!f.open(QIODevice::Append) || f.write(anderer) != anderer.size())
                        qFatal("Der andere Termin ließ sich nicht anhängen.");
                }
                return 0;
            });
        const auto stoerungWeg = qScopeGuard([] { TextDatei::setStoerung({}); });
        const Kennung vorher = kennung(datei);
        const QStringList namenVorher = namen(ordner);

        bool ok = false;
        QString meldung;
        if (nobody) {
            AlsNobody kind(QStringLiteral("siebenAnhaengen"), {datei});
            ALS_NOBODY_BEREIT(kind);
            ok = kind.naechste().value_or("-") == "ja";
            meldung = QString::fromUtf8(kind.naechste().value_or("-"));
        } else {
            ok = Terminaustausch::anhaengen(datei, AustauschRecord(7), &meldung);
        }

        QCOMPARE(meldung, grund.isEmpty() ? QString()
                                          : QStringLiteral("Die Datei '") + datei
                                                + QStringLiteral("' konnte nicht geschrieben werden: ") + grund + u'.');
        QCOMPARE(ok, grund.isEmpty());
        const QByteArray davor = dazwischen ? alt + anderer : alt + "\r\n";
        QCOMPARE(lesen(datei), ok ? davor + Terminaustausch::zeile(AustauschRecord(7)) : alt);
        const Kennung nachher = kennung(datei);
        QCOMPARE(nachher.besitzer, vorher.besitzer);
        QCOMPARE(nachher.gruppe, vorher.gruppe);
        QCOMPARE(QString::number(nachher.modus, 8), QString::number(vorher.modus, 8));
        QCOMPARE(nachher.inode != vorher.inode, neu);
        QCOMPARE(namen(ordner), namenVorher);
        if (besonders == u"zweiter Name")
            QCOMPARE(lesen(zweit), lesen(datei));
        if (besonders == u"Zugriffsliste")
            QVERIFY(Zugriffsrechte::liste(datei));
        if (besonders == u"Sicherheitsattribut")
            QCOMPARE(Zugriffsrechte::attribut(datei, "security.delvor").value_or("<keins>"), QByteArray("1"));
    }

    // An append in place (here: to a file with a second name) writes the line
    // end that the last line lacks and the record in one write: the file
    // stands as it was until that write, and no other write comes.
    void austauschKeineDatei_data() { KeineDatei::zeilen(); }
    // What stands in the exchange file's place and is no file is never
    // waited on: the save says what stands there, and the thing stays.
    void austauschKeineDatei()
    {
        QFETCH(int, art);
        const QString datei = m_env->root() + QStringLiteral("/Delvor.dx$");
        KeineDatei anderes;
        KEINE_DATEI_ANLEGEN(anderes, datei, art);
        const QByteArray antwort = binnen(5000, "Das Speichern wartet, statt abzulehnen.", [&] {
            QString meldung;
            return Terminaustausch::anhaengen(datei, AustauschRecord(7), &meldung) ? QByteArray("ja")
                                                                                    : meldung.toUtf8();
        });
        QCOMPARE(QString::fromUtf8(antwort), QStringLiteral("Die Datei '") + datei
                                                  + QStringLiteral("' konnte nicht geschrieben werden: ")
                                                  + anderes.grund() + u'.');
        QVERIFY(anderes.unveraendert());
        QCOMPARE(QDir(m_env->root()).entryList({QStringLiteral("Delvor.dx$*")}, QDir::AllEntries | QDir::System),
                 QStringList{QStringLiteral("Delvor.dx$")});
    }

    void austauschAnOrtEinSchreiben()
    {
        const QString datei = m_env->root() + QStringLiteral("/Offen.dx$");
        const QByteArray alt = Codepage::encode(AustauschRecord(1));
        TestUmgebung::writeBytes(datei, alt);
        QCOMPARE(::link(QFile::encodeName(datei).constData(),
                        QFile::encodeName(m_env->root() + QStringLiteral("/Zweit.dx$")).constData()),
                 0);
        int schreiben = 0;
        QByteArray davor;
        TextDatei::setStoerung([&](TextDatei::Schritt schritt, const QString &pfad) {
            if (schritt == TextDatei::Schritt::Schreiben) {
                ++schreiben;
                davor = lesen(pfad);
            }
            return 0;
        });
        const auto zuruecksetzen = qScopeGuard([] { TextDatei::setStoerung({}); });
        QString meldung;
        QVERIFY2(Terminaustausch::anhaengen(datei, AustauschRecord(7), &meldung), qPrintable(meldung));
        QCOMPARE(schreiben, 1);
        QCOMPARE(davor, alt);
        QCOMPARE(lesen(datei), alt + "\r\n" + Terminaustausch::zeile(AustauschRecord(7)));
    }

    void austauschAnhaengenBehaeltRechte_data()
    {
        QTest::addColumn<bool>("gestoert"); // the new file cannot be given the old one's access
        QTest::addColumn<bool>("neu");      // written anew
        QTest::newRow("neu geschrieben") << false << true;
        QTest::newRow("Rechte nicht übertragbar") << true << false;
    }
    // Root's exchange file that only its owner and group may read, in a
    // folder whose default access list lets the user nobody read new files,
    // with an attribute set on it: after an append nobody still cannot read
    // it, it has no access list, its mode and the attribute. Where the new
    // file cannot be given that, the record is appended in place.
    void austauschAnhaengenBehaeltRechte()
    {
        QFETCH(bool, gestoert);
        QFETCH(bool, neu);
        if (::geteuid() != 0)
            QSKIP("Nur root kann den Benutzer nobody spielen.");
        using namespace Zugriffsrechte;
        const QString ordner = m_env->root() + QStringLiteral("/geteilt");
        const QString datei = ordner + QStringLiteral("/Geteilt.dx$");
        QVERIFY(QDir().mkpath(ordner));
        QCOMPARE(::chmod(QFile::encodeName(m_env->root()).constData(), 0711), 0);
        QCOMPARE(::chmod(QFile::encodeName(ordner).constData(), 0755), 0);
        const QByteArray alt = Terminaustausch::zeile(AustauschRecord(1));
        TestUmgebung::writeBytes(datei, alt);
        if (const QString nicht = nurGruppeImOffenenOrdner(ordner, datei); !nicht.isEmpty())
            QSKIP(qPrintable(nicht));
        QCOMPARE(verloren(datei), QStringList());
        const Kennung vorher = kennung(datei);
        if (gestoert)
            TextDatei::setStoerung([datei](TextDatei::Schritt schritt, const QString &pfad) {
                return schritt == TextDatei::Schritt::Rechte && pfad == datei ? EPERM : 0;
            });
        const auto zuruecksetzen = qScopeGuard([] { TextDatei::setStoerung({}); });
        QString meldung;
        QVERIFY2(Terminaustausch::anhaengen(datei, AustauschRecord(7), &meldung), qPrintable(meldung));
        QCOMPARE(lesen(datei), alt + Terminaustausch::zeile(AustauschRecord(7)));
        QCOMPARE(kennung(datei).inode != vorher.inode, neu);
        QCOMPARE(verloren(datei), QStringList());
        QCOMPARE(namen(ordner), QStringList{QStringLiteral("Geteilt.dx$")});
    }

    void austauschSperreBeimSchreiben_data()
    {
        QTest::addColumn<bool>("anOrt"); // the file has a second name: appended in place
        QTest::newRow("neu geschrieben") << false;
        QTest::newRow("an Ort und Stelle") << true;
    }
    // While an append writes, the exchange file's riegel is a record lock
    // held on the file on a descriptor opened for writing, as a network
    // folder needs: a write lock tried from a fresh descriptor meets it
    // (EAGAIN). A descriptor opened for reading could never have taken it
    // (EBADF), so a riegel taken on one locks nothing on NFS.
    void austauschSperreBeimSchreiben()
    {
        QFETCH(bool, anOrt);
        const QString datei = m_env->root() + QStringLiteral("/Gesperrt.dx$");
        const QByteArray alt = Terminaustausch::zeile(AustauschRecord(1));
        TestUmgebung::writeBytes(datei, alt);
        if (anOrt)
            QCOMPARE(::link(QFile::encodeName(datei).constData(),
                            QFile::encodeName(m_env->root() + QStringLiteral("/Zweit.dx$")).constData()),
                     0);
        int schreibend = -1;
        int lesend = -1;
        // Checked as the new file is about to take the old one's place, or
        // as the record goes in.
        const TextDatei::Schritt wann = anOrt ? TextDatei::Schritt::Schreiben : TextDatei::Schritt::Umbenennen;
        TextDatei::setStoerung([&](TextDatei::Schritt schritt, const QString &pfad) {
            if (schritt == wann && pfad == datei) {
                schreibend = Zugriffsrechte::fremdSperren(datei, O_RDWR);
                lesend = Zugriffsrechte::fremdSperren(datei, O_RDONLY);
            }
            return 0;
        });
        const auto zuruecksetzen = qScopeGuard([] { TextDatei::setStoerung({}); });
        QString meldung;
        QVERIFY2(Terminaustausch::anhaengen(datei, AustauschRecord(7), &meldung), qPrintable(meldung));
        QCOMPARE(lesen(datei), alt + Terminaustausch::zeile(AustauschRecord(7)));
        QCOMPARE(schreibend, EAGAIN);
        QCOMPARE(lesend, EBADF);
        QCOMPARE(Zugriffsrechte::fremdSperren(datei, O_RDWR), 0);
    }

    // A user who may make no file in the folder appends in place, without
    // the lock, while the folder's owner writes the file anew: the one finds
    // no lock file yet, the other reads the file and writes its new one just
    // then. The append waits for the new file and goes into it, and neither
    // record is lost.
    void austauschAnhaengenGemischt()
    {
        if (::geteuid() != 0)
            QSKIP("Nur root kann einen Prozess eines anderen Benutzers starten.");
        const QString ordner = m_env->root() + QStringLiteral("/geteilt");
        const QString datei = ordner + QStringLiteral("/Gemischt.dx$");
        const QByteArray los = QFile::encodeName(ordner + QStringLiteral("/los"));
        QVERIFY(QDir().mkpath(ordner));
        QCOMPARE(::chmod(QFile::encodeName(m_env->root()).constData(), 0711), 0);
        TestUmgebung::writeBytes(datei, Terminaustausch::zeile(AustauschRecord(0)));
        QCOMPARE(::chmod(QFile::encodeName(datei).constData(), 0666), 0);
        QCOMPARE(::chmod(QFile::encodeName(ordner).constData(), 0755), 0);
        AlsNobody kind(QStringLiteral("zweiAnhaengenNachLos"), {datei, QFile::decodeName(los)});
        ALS_NOBODY_BEREIT(kind);
        QCOMPARE(kind.naechste().value_or("-"), QByteArray("bereit"));
        // The new file is written, and the other append has time enough to
        // end before it takes the old one's place.
        TextDatei::setStoerung([&](TextDatei::Schritt schritt, const QString &pfad) {
            if (schritt == TextDatei::Schritt::Umbenennen && pfad == datei) {
                ::close(::open(los.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
                QThread::msleep(300);
            }
            return 0;
        });
        const auto zuruecksetzen = qScopeGuard([] { TextDatei::setStoerung({}); });
        QString meldung;
        QVERIFY2(Terminaustausch::anhaengen(datei, AustauschRecord(1), &meldung), qPrintable(meldung));
        QCOMPARE(kind.naechste().value_or("-"), QByteArray("ja"));
        QCOMPARE(lesen(datei), Terminaustausch::zeile(AustauschRecord(0)) + Terminaustausch::zeile(AustauschRecord(1))
                                   + Terminaustausch::zeile(AustauschRecord(2)));
        QCOMPARE(kennung(datei).besitzer, 0u);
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
