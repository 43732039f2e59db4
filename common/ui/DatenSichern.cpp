// DatenSichern – the backup dialog flow.
#include "DatenSichern.h"

#include "Datensicherung.h"
#include "Dialog.h"
#include "Ini.h"
#include "Ordner.h"
#include "Protokoll.h"
#include "Programmende.h"
#include "Prozess.h"
#include "Statistik.h"
#include "Texte.h"
#include "TextDatei.h"
#include "Verweise.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QProgressDialog>
#include <QSet>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>

namespace {

const QString kProdukt = QStringLiteral("Zuvrigs-Delvor");

// "1 Datei wurde", "16 Dateien wurden".
QString anzahlText(int anzahl)
{
    return anzahl == 1 ? QStringLiteral("1 Datei wurde") : QStringLiteral("%1 Dateien wurden").arg(anzahl);
}

struct Kopie
{
    QList<SicherungsDatei> dateien;
    SicherungsErgebnis e;
    std::atomic<bool> halt{false};
    std::atomic<int> laufend{0}; // the index of the file under way
    std::mutex m;
    std::condition_variable ende;
    bool fertig = false; // the copy has returned: no file of it is open (m)
    std::optional<std::chrono::steady_clock::time_point> frist; // the stop's one bound, from its first ask (m)
    int liegengeblieben = 0; // temporary files of earlier copies removed
};

// The stop's bound in all: the end's step, the backup's own return and the
// process's end share it.
constexpr auto kHaltGrenze = std::chrono::seconds(3);

// Removes from the folder the temporary files of the checked write
// (TextDatei::Schreiber) of the targets named (the backup's file names in
// it; with nurVon that one's alone) that are no target themselves; with
// mindestAlterSek only those unchanged that long (a write running now is
// never touched). It runs at the process's end too.
int tempDateienEntfernen(const QString &ordner, const QSet<QByteArray> &ziele, int mindestAlterSek,
                         const QByteArray &nurVon = QByteArray())
{
    return int(TextDatei::alteTempDateienEntfernen(
                   ordner,
                   [&](QByteArrayView ziel, QByteArrayView name) {
                       return ziele.contains(ziel.toByteArray()) && !ziele.contains(name.toByteArray())
                              && (nurVon.isEmpty() || ziel == nurVon);
                   },
                   mindestAlterSek)
                   .size());
}

// The file names of the backup's targets, by folder.
QHash<QString, QSet<QByteArray>> zieleNachOrdner(const Kopie &k)
{
    QHash<QString, QSet<QByteArray>> ordner;
    for (const SicherungsDatei &d : k.dateien) {
        const QFileInfo f(d.ziel);
        ordner[f.absolutePath()].insert(QFile::encodeName(f.fileName()));
    }
    return ordner;
}

// What copies killed half-way left beside this backup's targets (the
// process ended while a file was copied): removed before the copy, folder
// by folder until a halt.
int liegengebliebeneEntfernen(const Kopie &k)
{
    const QHash<QString, QSet<QByteArray>> ordner = zieleNachOrdner(k);
    int entfernt = 0;
    for (auto it = ordner.cbegin(); it != ordner.cend() && !k.halt; ++it)
        entfernt += tempDateienEntfernen(it.key(), it.value(), TextDatei::kTempMindestAlterSek);
    return entfernt;
}

// Halts the copy and waits for it until the stop's bound. A copy that stops
// removes its temporary file itself; one still running then (a disk that
// hangs) loses it here: whatever it writes on goes into a file no longer in
// the folder, and its rename fails, so the older copy stays whole.
void anhalten(Kopie &k)
{
    std::unique_lock lock(k.m);
    k.halt = true;
    if (!k.frist)
        k.frist = std::chrono::steady_clock::now() + kHaltGrenze;
    if (k.ende.wait_until(lock, *k.frist, [&k] { return k.fertig; }))
        return;
    lock.unlock();
    // Once halted the copy begins no other file: the one under way is the
    // only one with a temporary file.
    const int i = k.laufend;
    if (i < 0 || i >= k.dateien.size())
        return;
    QFileInfo ziel(k.dateien.at(i).ziel);
    // The write makes its file beside the file a link leads to.
    if (ziel.isSymLink() && ziel.exists())
        ziel = QFileInfo(ziel.canonicalFilePath());
    const QString ordner = ziel.absolutePath();
    const QByteArray name = QFile::encodeName(ziel.fileName());
    // A file of the backup that is named like it stays.
    QSet<QByteArray> ziele = zieleNachOrdner(k).value(ordner);
    ziele.insert(name);
    tempDateienEntfernen(ordner, ziele, 0, name);
}

// The copies running, for the process's end: one that comes without the
// application's quit (Qt's X11 platform calls exit() when the display is
// gone) halts them there. Never freed: a copy may end during exit().
struct Laufende
{
    std::mutex m;
    QList<std::shared_ptr<Kopie>> kopien;
};

Laufende &laufende()
{
    static auto *l = new Laufende;
    return *l;
}

void amProzessende()
{
    QList<std::shared_ptr<Kopie>> jetzt;
    {
        const std::lock_guard lock(laufende().m);
        jetzt = laufende().kopien;
    }
    for (const std::shared_ptr<Kopie> &k : jetzt)
        anhalten(*k);
}

} // namespace

bool DatenSichern(const QString &extra1, const QString &extra2, const Platzhalterersetzung &ersetzen,
                  SicherungsErgebnis *ergebnis)
{
    auto expand = [&ersetzen](const QString &t) { return ersetzen ? ersetzen(t) : t; };
    OrdnerSicherstellen();
    const QString titel = QStringLiteral("Datensicherung - ") + kProdukt;
    // The backup lands in the documents folder by default: a temporary
    // folder may be emptied at the next start of the computer. Without
    // either the user names one: never the file system's root.
    QString dokumente = GetSpecialFolder(5);
    if (dokumente.isEmpty())
        dokumente = ordnerTmp;
    const QString vorgabe = dokumente.isEmpty() ? dokumente
                                                : dokumente + QStringLiteral("/DS ") + kProdukt
                                                      + QStringLiteral(" {jjjj-mm-tt} {hh-mm}");
    QString antwort = IniRead(QString(), QString(), QStringLiteral("DSOrdner"), vorgabe);
    if (!Dialog::inputBox(QStringLiteral("Geben Sie einen Ordner an, in welchem Programm und Daten gesichert werden "
                                         "sollen. Platzhalter sind erlaubt."),
                          titel, &antwort) ||
        antwort.isEmpty())
        return false;
    IniWrite(QString(), QString(), QStringLiteral("DSOrdner"), antwort);
    QString ordner = antwort;
    if (ordner.endsWith(u'/') || ordner.endsWith(u'\\'))
        ordner.chop(1);
    ordner = expand(ordner);
    // A relative folder lies below the current one (the program folder when
    // started from the menu): checked and copied to where it really is.
    if (!ordner.isEmpty() && QDir::isRelativePath(ordner))
        ordner = QDir::current().absoluteFilePath(ordner);

    QStringList posten = SicherungsPosten(expand(extra1), expand(extra2));
    const QString abgelehnt = SicherungsOrdnerAbgelehnt(ordner, posten);
    if (!abgelehnt.isEmpty()) {
        DebugLog(QStringLiteral("DS: abgelehnt, ") + ordner);
        Dialog::msgBox(PrepareMsgText(abgelehnt), Dialog::Exclamation, titel);
        return false;
    }
    QString liste;
    for (const QString &p : posten) {
        liste += SicherungsPostenText(p) + u'~';
        DebugLog(QStringLiteral("DS: ") + SicherungsPostenText(p) + QStringLiteral(" -> ") +
                 SicherungsZiel(ordner, SicherungsPostenText(p)));
    }
    if (Dialog::msgBox(PrepareMsgText(QStringLiteral("Ganz wichtig: Diese Funktion ist nur eine Zwischenlösung und "
                                                     "ersetzt keine Datensicherung anderer Zovaderov oder Ihres gesamten "
                                                     "Rechners!!!~~Folgende Dateien werden nach ~") +
                                      ordner + QStringLiteral(" gesichert:~~") + liste +
                                      QStringLiteral("~~Überprüfen Sie nach der Sicherung unbedingt, ob die Daten "
                                                     "kopiert wurden!")),
                       Dialog::OKCancel | Dialog::Exclamation, titel) != Dialog::OK)
        return false;

    // The copying thread's own: a thread that outlives this call touches no
    // freed memory.
    auto kopie = std::make_shared<Kopie>();
    kopie->dateien = SicherungsDateien(posten, ordner);
    QProgressDialog fortschritt(QStringLiteral("Programm und Daten werden gesichert..."), QString(), 0,
                                qMax(1, int(kopie->dateien.size())), QApplication::activeWindow());
    fortschritt.setObjectName(QStringLiteral("Datensicherung"));
    fortschritt.setWindowTitle(titel);
    fortschritt.setCancelButton(nullptr);
    fortschritt.setMinimumDuration(0);
    fortschritt.setWindowModality(Qt::ApplicationModal);
    fortschritt.setValue(0);

    QEventLoop warten;
    QPointer<QProgressDialog> anzeige(&fortschritt);
    QThread *kopierer = QThread::create([kopie, anzeige] {
        kopie->liegengeblieben = liegengebliebeneEntfernen(*kopie);
        kopie->e = SicherungKopieren(
            kopie->dateien,
            [kopie, anzeige](int erledigt, int) {
                kopie->laufend = erledigt;
                if (kopie->halt)
                    return;
                QMetaObject::invokeMethod(
                    qApp, [anzeige, erledigt] {
                        if (anzeige)
                            anzeige->setValue(erledigt);
                    },
                    Qt::QueuedConnection);
            },
            &kopie->halt);
        {
            const std::lock_guard lock(laufende().m);
            laufende().kopien.removeOne(kopie);
        }
        {
            const std::lock_guard lock(kopie->m);
            kopie->fertig = true;
        }
        kopie->ende.notify_all();
    });
    QObject::connect(kopierer, &QThread::finished, &warten, &QEventLoop::quit);
    // The program's end halts the copy between two pieces of a file, as one
    // of the end's steps once the end is announced, before its windows close
    // and the process ends; an end by exit() halts it there. No wait holds
    // the end back beyond the bound, and no temporary file of the copy stays.
    QObject endeKontext;
    Programmende::beimQuit(&endeKontext, [kopie] { anhalten(*kopie); });
    {
        const std::lock_guard lock(laufende().m);
        laufende().kopien.append(kopie);
    }
    [[maybe_unused]] static const int amEndeAngemeldet = std::atexit(amProzessende);
    // An end that came during the questions copies nothing.
    kopie->halt = ProgrammEndeAngekuendigt();
    kopierer->start();
    // Left when the copy is done, or by the program's end.
    warten.exec();
    if (!kopierer->isFinished() || ProgrammEndeAngekuendigt())
        anhalten(*kopie);
    bool fertig = false;
    {
        const std::lock_guard lock(kopie->m);
        fertig = kopie->fertig;
    }
    if (fertig) { // past its last step
        kopierer->wait();
        delete kopierer;
    } else { // it finishes on its own, on what it holds
        QObject::connect(kopierer, &QThread::finished, kopierer, &QObject::deleteLater);
    }
    if (ProgrammEndeAngekuendigt()) {
        DebugLog(QStringLiteral("DS: beim Programmende angehalten"));
        return false;
    }
    const SicherungsErgebnis e = kopie->e;
    QCoreApplication::sendPostedEvents();
    fortschritt.setValue(fortschritt.maximum());
    fortschritt.hide();

    if (kopie->liegengeblieben > 0)
        DebugLog(QStringLiteral("DS: %1 liegengebliebene Teilkopien entfernt").arg(kopie->liegengeblieben));
    DebugLog(QStringLiteral("DS: %1 Dateien gesichert, %2 nicht").arg(e.kopiert).arg(e.fehler.size()));
    // One box says it all: the folder opens afterwards only where the
    // desktop has a program for folders; else the box says why not.
    const bool oeffnen = Prozess::kannOeffnen(QUrl::fromLocalFile(ordner));
    QString text;
    if (!e.fehler.isEmpty()) {
        text = anzahlText(e.kopiert) + QStringLiteral(" nach »") + ordner + QStringLiteral("« gesichert, ")
               + (e.fehler.size() == 1 ? QStringLiteral("1 konnte") : QStringLiteral("%1 konnten").arg(e.fehler.size()))
               + QStringLiteral(" nicht gesichert werden:~~");
        for (int i = 0; i < e.fehler.size() && i < 10; ++i)
            text += e.gruende.value(i, e.fehler.at(i)) + u'~';
        if (e.fehler.size() > 10)
            text += QStringLiteral("...~");
    } else {
        text = QStringLiteral("Die Datensicherung ist fertig: ") + anzahlText(e.kopiert) + QStringLiteral(" nach »")
               + ordner + QStringLiteral("« gesichert.");
    }
    if (!oeffnen)
        text += QStringLiteral("~~Der Sicherungsordner wird nicht geöffnet: Auf diesem Rechner ist kein Programm "
                               "eingerichtet, das Ordner öffnet.");
    Dialog::msgBox(PrepareMsgText(text), e.fehler.isEmpty() ? Dialog::Information : Dialog::Exclamation, titel);
    // The program's end that came during the copy starts nothing more.
    if (oeffnen && !ProgrammEndeAngekuendigt() && !ShellOpen(ordner))
        DebugLog(QStringLiteral("DS: Ordner nicht geöffnet: ") + ordner);
    if (ergebnis)
        *ergebnis = e;
    return true;
}
