// Datensicherung – the files of a backup and their copy.
#include "Datensicherung.h"

#include "Dateien.h"
#include "Muster.h"
#include "Ordner.h"
#include "TextDatei.h"
#include "Z_String.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

bool istOrdnerPosten(const QString &p) { return p.endsWith(u'/') || p.endsWith(u'\\'); }

QString ohneEndtrenner(const QString &p)
{
    const QString t = TrimTrailingChars(p, QStringLiteral("/\\"));
    return t.isEmpty() && !p.isEmpty() ? QStringLiteral("/") : t;
}

QString normal(const QString &p) { return QDir::cleanPath(QString(p).replace(u'\\', u'/')); }

bool innerhalb(const QString &pfad, const QString &ordner)
{
    const QString o = normal(ordner);
    const QString p = normal(pfad);
    return p == o || p.startsWith(o.endsWith(u'/') ? o : o + u'/');
}

// Files below folder (links to folders not followed, broken links included
// so they count as failures), each whose name the mask takes.
void sammeln(const QString &ordner, const QString &maske, const QString &sicherung, QList<SicherungsDatei> *liste)
{
    if (!QFileInfo(ordner).isDir() || innerhalb(ordner, sicherung))
        return;
    const QString m = maske.toLower();
    QDirIterator it(ordner, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    QStringList gefunden;
    while (it.hasNext()) {
        const QString pfad = it.next();
        if (innerhalb(pfad, sicherung))
            continue;
        if (m.isEmpty() || m == QLatin1String("*.*") || PasstZuMuster(it.fileName().toLower(), m))
            gefunden << pfad;
    }
    gefunden.sort();
    for (const QString &pfad : gefunden)
        liste->append({pfad, SicherungsZiel(sicherung, pfad)});
}

QString nichtGelesen(const QString &quelle)
{
    return QStringLiteral("Die Datei '") + quelle + QStringLiteral("' konnte nicht gelesen werden.");
}

// Copies through the checked write: a copy that fails on the way leaves an
// older copy at the target whole. "" when done, else the German reason. A
// pipe, socket or device is no file to copy: reading a pipe would wait for
// a writer for ever. Stopped by halt (asked before each piece) it gives no
// reason and sets *angehalten; the target is as it was.
QString kopieren(const QString &quelle, const QString &ziel, const std::atomic<bool> *halt, bool *angehalten)
{
    const QFileInfo art(quelle);
    if (art.exists() && !art.isFile())
        return QStringLiteral("'") + quelle + QStringLiteral("' ist keine gewöhnliche Datei und wurde nicht gesichert.");
    QFile ein;
    int fehler = 0;
    if (!TextDatei::oeffnen(ein, quelle, QIODevice::ReadOnly, &fehler))
        return nichtGelesen(quelle);
    if (!QDir().mkpath(QFileInfo(ziel).absolutePath()))
        return QStringLiteral("Der Ordner '") + QFileInfo(ziel).absolutePath()
               + QStringLiteral("' konnte nicht angelegt werden.");
    TextDatei::Schreiber aus(ziel);
    if (!aus.open())
        return aus.meldung();
    QByteArray puffer;
    while (!ein.atEnd()) {
        if (halt && *halt) {
            *angehalten = true;
            return QString();
        }
        puffer = ein.read(1 << 20);
        if (puffer.isEmpty() && ein.error() != QFileDevice::NoError)
            return nichtGelesen(quelle);
        if (!aus.write(puffer.constData(), puffer.size()))
            return aus.meldung();
    }
    if (ein.error() != QFileDevice::NoError)
        return nichtGelesen(quelle);
    if (!aus.commit())
        return aus.meldung();
    ZeitUebernehmen(quelle, ziel);
    return QString();
}

} // namespace

QStringList SicherungsPosten(const QString &extra1, const QString &extra2)
{
    OrdnerSicherstellen();
    QStringList posten;
    for (const QString &p : {ordnerPrg.isEmpty() ? QString() : ordnerPrg + u'/',
                             ordnerDat.isEmpty() ? QString() : ordnerDat + u'/',
                             ordnerSub.isEmpty() ? QString() : ordnerSub + QStringLiteral("/Zuvr*.ini"), extra1, extra2}) {
        if (!p.isEmpty())
            posten << p;
    }
    return posten;
}

QString SicherungsPostenText(const QString &posten)
{
    if (!istOrdnerPosten(posten))
        return posten;
    const QString o = ohneEndtrenner(posten);
    return (o == QLatin1String("/") ? QString() : o) + QStringLiteral("/*.*");
}

QString SicherungsZiel(const QString &sicherungsOrdner, const QString &pfad)
{
    QString rest = QString(pfad).replace(u'\\', u'/');
    const QString laufwerk = PathPart(pfad, -2);
    if (!laufwerk.isEmpty() && rest.startsWith(QString(laufwerk).replace(u'\\', u'/'), Qt::CaseInsensitive))
        rest = rest.mid(laufwerk.size());
    rest = TrimLeadingChars(rest, QStringLiteral("/"));
    const QString basis = TrimTrailingChars(QString(sicherungsOrdner).replace(u'\\', u'/'), QStringLiteral("/"));
    return rest.isEmpty() ? basis : basis + u'/' + rest;
}

QString SicherungsOrdnerAbgelehnt(const QString &sicherungsOrdner, const QStringList &posten)
{
    for (const QString &p : posten) {
        if (!istOrdnerPosten(p))
            continue;
        const QString ordner = ohneEndtrenner(p);
        if (innerhalb(sicherungsOrdner, ordner) || innerhalb(ordner, sicherungsOrdner))
            return QStringLiteral("Der Sicherungsordner~") + sicherungsOrdner
                   + QStringLiteral("~und der zu sichernde Ordner~") + ordner
                   + QStringLiteral("~liegen ineinander: So würde nichts gesichert.~~Bitte wählen Sie einen "
                                    "Sicherungsordner außerhalb des Programm- und des Datenordners.");
    }
    return QString();
}

QList<SicherungsDatei> SicherungsDateien(const QStringList &posten, const QString &sicherungsOrdner)
{
    QList<SicherungsDatei> liste;
    for (const QString &p : posten) {
        if (istOrdnerPosten(p)) {
            sammeln(ohneEndtrenner(p), QString(), sicherungsOrdner, &liste);
        } else {
            const QString n = QString(p).replace(u'\\', u'/');
            const int schnitt = n.lastIndexOf(u'/');
            const QString ordner = schnitt < 0 ? QStringLiteral(".") : (schnitt == 0 ? QStringLiteral("/") : n.left(schnitt));
            sammeln(ordner, n.mid(schnitt + 1), sicherungsOrdner, &liste);
        }
    }
    // A file two items take (the data folder inside the program folder) is
    // copied and counted once: the file in its real folder is the key.
    QSet<QString> gesehen;
    liste.removeIf([&gesehen](const SicherungsDatei &d) {
        const QFileInfo f(d.quelle);
        const QString ordner = QFileInfo(f.absolutePath()).canonicalFilePath();
        const QString schluessel = (ordner.isEmpty() ? f.absolutePath() : ordner) + u'/' + f.fileName();
        if (gesehen.contains(schluessel))
            return true;
        gesehen.insert(schluessel);
        return false;
    });
    return liste;
}

SicherungsErgebnis SicherungKopieren(const QList<SicherungsDatei> &dateien,
                                     const std::function<void(int erledigt, int gesamt)> &fortschritt,
                                     const std::atomic<bool> *halt)
{
    SicherungsErgebnis e;
    const int gesamt = int(dateien.size());
    for (int i = 0; i < gesamt; ++i) {
        const SicherungsDatei &d = dateien.at(i);
        if (halt && *halt) {
            e.angehalten = true;
            break;
        }
        const QString grund = kopieren(d.quelle, d.ziel, halt, &e.angehalten);
        if (e.angehalten)
            break;
        if (grund.isEmpty()) {
            ++e.kopiert;
        } else {
            e.fehler << d.quelle;
            e.gruende << grund;
        }
        if (fortschritt)
            fortschritt(i + 1, gesamt);
    }
    return e;
}
