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
#include "Verweise.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <memory>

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
};

// The program's end halts the copy between two pieces of a file and waits
// for it a few seconds at most, as one of the end's steps once the end is
// announced, before its windows close and the process ends: no file is left
// half-copied by the end, and no wait holds the end back.
class KopieAnhalten : public QObject
{
public:
    KopieAnhalten(QThread *kopierer, std::shared_ptr<Kopie> kopie)
        : m_kopierer(kopierer)
        , m_kopie(std::move(kopie))
    {
    }

    void anhalten()
    {
        m_kopie->halt = true;
        m_kopierer->wait(QDeadlineTimer(kHaltGrenzeMs));
    }

private:
    static constexpr int kHaltGrenzeMs = 3000;
    QThread *m_kopierer;
    std::shared_ptr<Kopie> m_kopie;
};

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
        kopie->e = SicherungKopieren(
            kopie->dateien,
            [kopie, anzeige](int erledigt, int) {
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
    });
    QObject::connect(kopierer, &QThread::finished, &warten, &QEventLoop::quit);
    KopieAnhalten endeHaelt(kopierer, kopie);
    Programmende::beimQuit(&endeHaelt, [&endeHaelt] { endeHaelt.anhalten(); });
    // An end that came during the questions copies nothing.
    kopie->halt = ProgrammEndeAngekuendigt();
    kopierer->start();
    // Left when the copy is done, or by the program's end.
    warten.exec();
    if (!kopierer->isFinished() || ProgrammEndeAngekuendigt())
        endeHaelt.anhalten();
    if (kopierer->isFinished())
        delete kopierer;
    else // it finishes on its own, on what it holds
        QObject::connect(kopierer, &QThread::finished, kopierer, &QObject::deleteLater);
    if (ProgrammEndeAngekuendigt()) {
        DebugLog(QStringLiteral("DS: beim Programmende angehalten"));
        return false;
    }
    const SicherungsErgebnis e = kopie->e;
    QCoreApplication::sendPostedEvents();
    fortschritt.setValue(fortschritt.maximum());
    fortschritt.hide();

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
