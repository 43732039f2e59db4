// Zyklus – cyclic advance and archive of expired appointments.
#include "Zyklus.h"
#include "Z_String.h"

#include "Datumlesen.h"
#include "Fehler.h"
#include "Ini.h"
#include "Ordner.h"
#include "Profil.h"
#include "Protokoll.h"
#include "Schritt.h"
#include "Termin.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Z_Alles.h"
#include "Zahlformat.h"
#include "Zustand.h"

#include <QDate>
#include <QFile>
#include <QLockFile>

namespace {


// The date of a record line; the common eight-digit key is read directly,
// anything else the way DatumPlusSchritt reads "dd.mm.yyyy" (throws Fehler 13).
QDate datumDerZeile(const QString &zeile)
{
    if (zeile.size() >= 8) {
        int wert[3] = {0, 0, 0};
        const int laenge[3] = {4, 2, 2};
        int pos = 0;
        bool ziffern = true;
        for (int t = 0; t < 3 && ziffern; ++t)
            for (int k = 0; k < laenge[t]; ++k, ++pos) {
                const char16_t c = zeile[pos].unicode();
                if (c < u'0' || c > u'9') {
                    ziffern = false;
                    break;
                }
                wert[t] = wert[t] * 10 + (c - u'0');
            }
        if (ziffern) {
            const QDate d(wert[0], wert[1], wert[2]);
            if (d.isValid() && d.year() >= 100)
                return d;
        }
    }
    const QString text = DatumPlusSchritt(QStringLiteral("-"), SchluesselZuDatum(zeile));
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

bool istZyklisch(const QString &zyklus)
{
    if (zyklus.isEmpty())
        return false;
    switch (zyklus.back().toLower().unicode()) {
    case u'j':
    case u'q':
    case u'm':
    case u'w':
    case u't':
        return true;
    default:
        return false;
    }
}

const QString kZaehler = QStringLiteral("{ZyklusZähler:");

// Raises the first cycle counter at column 38 or later by one and writes every
// occurrence of its old token anew. A token without "}" stays as it is.
QString zaehlerErhoehen(const QString &zeile)
{
    const qsizetype p = zeile.indexOf(kZaehler, 37, Qt::CaseInsensitive);
    if (p < 0)
        return zeile;
    const qsizetype q = zeile.indexOf(u'}', p);
    if (q < 0) {
        DebugLog(QStringLiteral("TermineUpdateZyk: Zykluszähler ohne '}' bleibt: ") + zeile);
        return zeile;
    }
    qint64 n = 0;
    const QString ziffern = zeile.mid(p + kZaehler.size(), 4);
    for (const QChar c : ziffern) {
        if (c < u'0' || c > u'9')
            break;
        n = n * 10 + (c.unicode() - u'0');
    }
    ++n;
    const QString alt = zeile.mid(p, q - p + 1);
    return ReplaceNoCase(zeile, alt, kZaehler + QString::number(n) + u'}');
}

QString sperrDatei()
{
    QString alt = DateiAlteTermine;
    if (alt.isEmpty())
        alt = ordnerDat + QStringLiteral("/Delvor.old");
    return alt + QStringLiteral(".lock");
}

} // namespace

QString ArchivSperrDatei()
{
    return sperrDatei();
}

QString ZyklusZaehlerErhoehen(const QString &zeile)
{
    return zaehlerErhoehen(zeile);
}

void TermineUpdateZyk(QStringList &liste, int archivFlag, const std::function<void(const QString &)> &status)
{
    DebugLog(QStringLiteral("TermineUpdateZyk: Start"));
    const QDate heute = Uhr::today();
    const bool archivieren = archivFlag == -1;
    const bool zeigen = status && DebugLevel >= 1;
    bool speicherZyk = false;
    QString oldCycAdd;
    if (archivieren) {
        speicherZyk = Val(IniRead(QString(), QString(), QStringLiteral("SpeicherZyk"), QStringLiteral("0"))) != 0;
        if (speicherZyk)
            oldCycAdd = IniReadDefault(QString(), QString(), QStringLiteral("OldCycAdd"), QString());
    }

    for (qsizetype i = 0; i < liste.size(); ++i) {
        const QString zeile = liste.at(i);
        if (zeigen)
            status(QStringLiteral("TermineUpdateZyk: ") + QStringLiteral("%1 ").arg(i, 4, 10, QLatin1Char('0')) + zeile);
        QDate datum = datumDerZeile(zeile);
        const QString bis = TrimBlanksRight(TRMeldenBis(zeile));
        QDate bisDatum = DatumPlusSchritt(bis, datum);
        if (!(bisDatum < heute))
            continue;

        const QString zyklus = TRZyklus(zeile).trimmed();
        if (istZyklisch(zyklus)) {
            bool archiviert = false;
            bool steht = false;
            while (bisDatum < heute) {
                const QDate weiter = DatumPlusSchritt(zyklus, datum);
                if (!(datum < weiter)) {
                    // A count of 0 or less would never leave the past.
                    DebugLog(QStringLiteral("TermineUpdateZyk: Zyklus '%1' rückt nicht vor, Termin bleibt unverändert: %2")
                                 .arg(zyklus, zeile));
                    steht = true;
                    break;
                }
                datum = weiter;
                bisDatum = DatumPlusSchritt(bis, datum);
                // The same date and text on every step: the archive keeps it once.
                if (speicherZyk && !archiviert) {
                    AbgelaufenesSpeichern(SchluesselZuDatum(zeile), TRMeldung(zeile) + oldCycAdd);
                    archiviert = true;
                }
            }
            if (steht)
                continue;
            QString neu = zaehlerErhoehen(zeile);
            neu.replace(0, 8, DatumZuSchluessel(Schritt::datumText(datum)));
            liste[i] = neu;
            continue;
        }

        if (archivieren && !AbgelaufenesSpeichern(SchluesselZuDatum(zeile), TRMeldung(zeile))) {
            // Not in the archive: the appointment stays until it can go there.
            DebugLog(QStringLiteral("TermineUpdateZyk: Archiv nicht schreibbar, Termin bleibt: ") + zeile);
            continue;
        }
        liste.removeAt(i);
        --i;
    }
    DebugLog(QStringLiteral("TermineUpdateZyk: End"));
}

bool AbgelaufenesSpeichern(const QString &datum, const QString &text)
{
    if (Readonly)
        return true;
    try {
        const std::optional<QDate> d = DatumLesen(datum);
        if (!d)
            return false;
        const QString schluessel = Schritt::datumText(*d);
        QString dci = DateiAbgelaufen;
        QString alt = DateiAlteTermine;
        if (dci.isEmpty() || alt.isEmpty())
            return false;

        QLockFile sperre(sperrDatei());
        sperre.setStaleLockTime(30000);
        if (!sperre.tryLock(10000))
            return false;

        // Read the entry whole: a cut value written back would lose texts.
        const QString eintrag = Profil::read(dci, QStringLiteral("Einmalig"), schluessel, QString());
        if (!eintrag.isEmpty() && eintrag.contains(text, Qt::CaseInsensitive))
            return true;
        QString neu = eintrag.isEmpty() ? QString() : eintrag + u'~';
        neu += text;
        neu.replace(QLatin1String("\r\n"), QLatin1String("**"));
        const bool dciOk = Profil::write(dci, QStringLiteral("Einmalig"), schluessel, neu.trimmed());
        const bool altOk = TextDatei::appendLines(alt, {schluessel + u' ' + text});
        return dciOk || altOk;
    } catch (...) {
        return false;
    }
}
