// Abmeldung – what a logout could not save, kept for the next start.
#include "Abmeldung.h"

#include "Dialog.h"
#include "Fehler.h"
#include "Ini.h"
#include "Ordner.h"
#include "Protokoll.h"
#include "Schritt.h"
#include "Terminaustausch.h"
#include "TextDatei.h"
#include "Zustand.h"

#include <QFileInfo>
#include <QHash>

namespace Abmeldung {

namespace {

const QString kTitel = QStringLiteral("Daten speichern");

QString notiz(const Unterschied &u, const QString &datei, const QString &ablagefehler, const QString &grund,
              const QDateTime &wann)
{
    QString text = QStringLiteral("Beim Abmelden am ") + wann.toString(QStringLiteral("dd.MM.yyyy"))
                   + QStringLiteral(" um ") + wann.toString(QStringLiteral("HH:mm"))
                   + QStringLiteral(" Uhr konnten die Termine nicht gespeichert werden.\r\n\r\n");
    if (!datei.isEmpty()) {
        text += QStringLiteral("Die Termine, die noch nicht in der Termin-Datei standen, liegen in der "
                               "Austauschdatei »")
                + datei
                + QStringLiteral("«. Mit »Bearbeiten – Terminaustausch – Termin(e) laden...« holen Sie sie in die "
                                 "Liste.");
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

} // namespace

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

QString dateiName(const QString &ordner, const QDateTime &wann)
{
    const QString rumpf = ordner + QStringLiteral("/Delvor nicht gespeichert ")
                          + wann.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    QString pfad = rumpf + QStringLiteral(".dx$");
    for (int n = 2; QFileInfo::exists(pfad); ++n)
        pfad = rumpf + QStringLiteral(" (%1).dx$").arg(n);
    return pfad;
}

QString sichern(const Unterschied &u, const QString &grund, const QDateTime &wann)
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
        // cause of many a failed save), in the user's own settings folder.
        for (const QString &ordner : QStringList{QFileInfo(DateiTermine).absolutePath(), ordnerSub}) {
            if (ordner.isEmpty())
                continue;
            const QString pfad = dateiName(ordner, wann);
            QString meldung;
            if (TextDatei::writeBytes(pfad, inhalt, &meldung)) {
                datei = pfad;
                break;
            }
            if (ablagefehler.isEmpty())
                ablagefehler = meldung;
        }
    }
    const QString text = notiz(u, datei, ablagefehler, grund, wann);
    Ueberspringen([&] { DebugLog(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" "))); });
    Ueberspringen([&] { IniWrite(QString(), QString(), kNotiz, text); });
    return datei;
}

void meldenBeimStart()
{
    const QString text = IniRead(QString(), QString(), kNotiz, QString());
    if (text.isEmpty())
        return;
    // The text stands as it is: a path may hold a "~".
    Dialog::msgBox(text, Dialog::OKOnly | Dialog::Exclamation, kTitel);
    if (!Readonly)
        IniWrite(QString(), QString(), kNotiz, QString());
}

} // namespace Abmeldung
