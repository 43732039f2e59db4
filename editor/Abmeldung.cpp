// Abmeldung – what an end could not save, kept for the next start.
#include "Abmeldung.h"

#include "Dialog.h"
#include "Fehler.h"
#include "Ini.h"
#include "Ordner.h"
#include "Protokoll.h"
#include "Schritt.h"
#include "SpezialOrdner.h"
#include "Terminaustausch.h"
#include "TextDatei.h"
#include "Zustand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <csignal>

namespace Abmeldung {

namespace {

const QString kTitel = QStringLiteral("Daten speichern");
const QString kPraefix = QStringLiteral("Delvor nicht gespeichert ");
const QString kEndung = QStringLiteral(".dx$");
const QString kHolen = QStringLiteral("Mit »Bearbeiten – Terminaustausch – Termin(e) laden...« holen Sie sie in die "
                                      "Liste.");
// The names of one end's second that are tried before it gives up.
constexpr int kNamenMax = 100;

// The note's first words: what ended the program, as a user knows it.
QString anlassText(const Anlass &anlass)
{
    switch (anlass.art) {
    case Anlass::Abmelden:
        break;
    case Anlass::Anzeigeende:
        return QStringLiteral("Beim Ende der grafischen Anzeige (X-Server)");
    case Anlass::Signal:
        switch (anlass.signal) {
        case SIGHUP:
            return QStringLiteral("Beim Beenden durch das Ende der Sitzung oder des Terminals (Signal SIGHUP)");
        case SIGINT:
            return QStringLiteral("Beim Abbruch mit Strg+C (Signal SIGINT)");
        case SIGTERM:
            return QStringLiteral("Beim Beenden durch das System (Signal SIGTERM)");
        default:
            return QStringLiteral("Beim Beenden durch das System (Signal %1)").arg(anlass.signal);
        }
    }
    return QStringLiteral("Beim Abmelden");
}

// "Beim Abmelden am 01.03.2026 um 09:00 Uhr"
QString wannText(const QDateTime &wann, const Anlass &anlass)
{
    return anlassText(anlass) + QStringLiteral(" am ") + wann.toString(QStringLiteral("dd.MM.yyyy"))
           + QStringLiteral(" um ") + wann.toString(QStringLiteral("HH:mm")) + QStringLiteral(" Uhr");
}

QString notiz(const Unterschied &u, const QString &datei, const QString &ablagefehler, const QString &grund,
              const QDateTime &wann, const Anlass &anlass)
{
    QString text = wannText(wann, anlass) + QStringLiteral(" konnten die Termine nicht gespeichert werden.\r\n\r\n");
    if (!datei.isEmpty()) {
        text += QStringLiteral("Die Termine, die noch nicht in der Termin-Datei standen, liegen in der "
                               "Austauschdatei »")
                + datei + QStringLiteral("«. ") + kHolen;
        if (u.fehlend > 0)
            text += QStringLiteral(" Geänderte und gelöschte Termine stehen dort noch in ihrer alten Fassung.");
    } else if (!u.neu.isEmpty()) {
        text += QStringLiteral("Auch eine Austauschdatei mit den nicht gespeicherten Terminen konnte nicht "
                               "angelegt werden: ")
                + ablagefehler;
    } else {
        text += QStringLiteral("Gelöschte Termine stehen noch in der Liste.");
    }
    // The reason last: a long one cut by the settings store takes no path.
    if (!grund.isEmpty())
        text += QStringLiteral("\r\n\r\n") + grund;
    return text;
}

// The folders a kept file may lie in, in the order they are tried: beside
// the data file, the settings folder, the user's own data folder.
QStringList ablageOrdnerListe()
{
    QStringList ordner;
    const QString daten = DateiTermine.isEmpty() ? QString() : QFileInfo(DateiTermine).absolutePath();
    for (const QString &o : {daten, ordnerSub, ablageOrdner()})
        if (!o.isEmpty() && !ordner.contains(o))
            ordner.append(o);
    return ordner;
}

// The user's own data folder, made when it is missing, open to the user
// alone. Where a link to a missing folder stands in its place, the folder
// the link names is made.
void ablageOrdnerAnlegen()
{
    const QString ordner = ablageOrdner();
    if (QFileInfo(ordner).isDir())
        return;
    int fehler = 0;
    const QString ziel = TextDatei::schreibZiel(ordner, &fehler);
    if (ziel.isEmpty()) {
        DebugLog(QStringLiteral("Der Ordner '") + ordner + QStringLiteral("' kann nicht angelegt werden: ")
                 + TextDatei::fehlerGrund(fehler));
        return;
    }
    if (QDir().mkpath(ziel))
        QFile::setPermissions(ziel, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The bytes as a new kept file in ordner, under the first name of wann that
// is free when the file takes it; "" when none was written (*meldung why).
// It holds appointments of the data file and gets its access, never more:
// made for this user alone, and given the data file's access once written.
QString neueDatei(const QString &ordner, const QDateTime &wann, const QByteArray &inhalt, QString *meldung)
{
    if (ordner == ablageOrdner())
        ablageOrdnerAnlegen();
    return TextDatei::writeNewFrei([&](int n) { return dateiName(ordner, wann, n); }, kNamenMax, inhalt, meldung,
                                   DateiTermine);
}

// What tells a kept file apart in kGemeldet: its name without the fixed parts.
QString kennung(const QString &pfad)
{
    const QString name = QFileInfo(pfad).fileName();
    return name.mid(kPraefix.size(), name.size() - kPraefix.size() - kEndung.size());
}

// The kept files of the folders: by folder, within each by the end's time
// and then by the number a later end of the same second took.
QStringList gefundeneDateien()
{
    const auto folge = [](const QString &name) {
        const QString k = kennung(name);
        const qsizetype klammer = k.indexOf(QStringLiteral(" ("));
        return std::pair(k.left(klammer), klammer < 0 ? 1 : k.mid(klammer + 2).chopped(1).toInt());
    };
    QStringList dateien;
    for (const QString &ordner : ablageOrdnerListe()) {
        QStringList namen = QDir(ordner).entryList({kPraefix + u'*' + kEndung}, QDir::Files | QDir::CaseSensitive);
        std::sort(namen.begin(), namen.end(),
                  [&](const QString &a, const QString &b) { return folge(a) < folge(b); });
        for (const QString &name : namen)
            dateien.append(ordner + u'/' + name);
    }
    return dateien;
}

// The paragraph that names kept files no note told about.
QString dateienText(const QStringList &dateien)
{
    QStringList genannt;
    for (const QString &d : dateien)
        genannt.append(u'»' + d + u'«');
    QString liste = genannt.takeLast();
    if (!genannt.isEmpty())
        liste = genannt.join(QStringLiteral(", ")) + QStringLiteral(" und ") + liste;
    return QStringLiteral("Termine, die beim Beenden des Programms nicht gespeichert werden konnten, liegen in ")
           + (dateien.size() == 1 ? QStringLiteral("der Austauschdatei ") : QStringLiteral("den Austauschdateien "))
           + liste + QStringLiteral(". ") + kHolen;
}

// The note for the next start: in the settings; where they take none, in
// the user's own data folder. Logged either way.
void notizSpeichern(const QString &text)
{
    Ueberspringen([&] { DebugLog(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" "))); });
    bool geschrieben = false;
    Ueberspringen([&] { IniWrite(QString(), QString(), kNotiz, text, &geschrieben); });
    if (geschrieben)
        return;
    // Settings that take nothing must not lose the note: it waits in the
    // user's own data folder.
    Ueberspringen([&] {
        if (notizDatei().isEmpty()) {
            DebugLog(QStringLiteral("Die Notiz bleibt ungeschrieben: der Ordner der Benutzerdaten ist unbekannt."));
            return;
        }
        ablageOrdnerAnlegen();
        QString meldung;
        if (!TextDatei::writeAll(notizDatei(), text, nullptr, &meldung))
            DebugLog(meldung);
    });
}

} // namespace

QString ablageOrdner() { return SpezialOrdner::userDataFolder(); }

QString notizDatei()
{
    // Never at the file system's root.
    const QString ordner = ablageOrdner();
    return ordner.isEmpty() ? ordner : ordner + QStringLiteral("/Delvor nicht gespeichert.txt");
}

Unterschied unterschied(const QStringList &liste, const QStringList &gespeichert)
{
    QHash<QString, int> uebrig;
    for (const QString &r : gespeichert)
        ++uebrig[r];
    Unterschied u;
    for (const QString &r : liste) {
        auto it = uebrig.find(r);
        if (it != uebrig.end() && it.value() > 0)
            --it.value();
        else
            u.neu.append(r);
    }
    for (const int n : std::as_const(uebrig))
        u.fehlend += n;
    return u;
}

QString dateiName(const QString &ordner, const QDateTime &wann, int n)
{
    return ordner + u'/' + kPraefix + wann.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"))
           + (n > 1 ? QStringLiteral(" (%1)").arg(n) : QString()) + kEndung;
}

QString sichern(const Unterschied &u, const QString &grund, const QDateTime &wann, const Anlass &anlass)
{
    if (u.leer())
        return QString();
    QString datei;
    QString ablagefehler;
    if (!u.neu.isEmpty()) {
        QByteArray inhalt;
        for (const QString &r : u.neu)
            inhalt += Terminaustausch::zeile(r);
        // Beside the data file; where its folder takes no new file (the
        // cause of many a failed save), in the user's own settings folder,
        // and where that takes none either, in the user's own data folder.
        for (const QString &ordner : ablageOrdnerListe()) {
            QString meldung;
            Ueberspringen([&] { datei = neueDatei(ordner, wann, inhalt, &meldung); });
            if (!datei.isEmpty())
                break;
            if (ablagefehler.isEmpty())
                ablagefehler = meldung;
        }
    }
    notizSpeichern(notiz(u, datei, ablagefehler, grund, wann, anlass));
    return datei;
}

void hinweisen(const QStringList &meldungen, const QDateTime &wann, const Anlass &anlass)
{
    if (meldungen.isEmpty())
        return;
    QString text = wannText(wann, anlass)
                   + QStringLiteral(" wurden die Termine gespeichert. Dabei meldete das Programm:\r\n\r\n")
                   + meldungen.join(QStringLiteral("\r\n\r\n"));
    // A note no start has shown yet stays before it.
    const QString vorher = IniRead(QString(), QString(), kNotiz, QString());
    if (!vorher.isEmpty())
        text = vorher + QStringLiteral("\r\n\r\n") + text;
    notizSpeichern(text);
}

void meldenBeimStart()
{
    QStringList texte;
    const QString notizText = IniRead(QString(), QString(), kNotiz, QString());
    if (!notizText.isEmpty())
        texte.append(notizText);
    bool dateiNotiz = false;
    const QString dateiText = TextDatei::readAll(notizDatei(), &dateiNotiz).trimmed();
    if (!dateiText.isEmpty())
        texte.append(dateiText);
    const QStringList gefunden = gefundeneDateien();
    const QStringList gemeldet = IniRead(QString(), QString(), kGemeldet, QString()).split(u'|', Qt::SkipEmptyParts);
    QStringList ungenannt;
    for (const QString &d : gefunden) {
        const bool inNotiz = std::any_of(texte.cbegin(), texte.cend(),
                                         [&](const QString &t) { return t.contains(u'»' + d + u'«'); });
        if (!inNotiz && !gemeldet.contains(kennung(d)))
            ungenannt.append(d);
    }
    if (!ungenannt.isEmpty())
        texte.append(dateienText(ungenannt));
    if (texte.isEmpty())
        return;
    // The text stands as it is: a path may hold a "~".
    Dialog::msgBox(texte.join(QStringLiteral("\r\n\r\n")), Dialog::OKOnly | Dialog::Exclamation, kTitel);
    if (Readonly)
        return;
    if (!notizText.isEmpty())
        IniWrite(QString(), QString(), kNotiz, QString());
    if (dateiNotiz && !QFile::remove(notizDatei()))
        Ueberspringen([] { DebugLog(QStringLiteral("Die Datei '") + notizDatei()
                                    + QStringLiteral("' konnte nicht gelöscht werden.")); });
    QStringList kennungen;
    for (const QString &d : gefunden)
        if (!kennungen.contains(kennung(d)))
            kennungen.append(kennung(d));
    const QString neu = kennungen.join(u'|');
    if (neu != gemeldet.join(u'|'))
        IniWrite(QString(), QString(), kGemeldet, neu);
}

} // namespace Abmeldung
