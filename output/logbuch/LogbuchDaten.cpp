// LogbuchDaten – search, panels, range and delete of the log book.
#include "LogbuchDaten.h"

#include "Codepage.h"
#include "DateiSperre.h"
#include "Datumlesen.h"
#include "Muster.h"
#include "Texte.h"
#include "TextDatei.h"
#include "Zeilen.h"
#include "Z_Alles.h"
#include "Z_String.h"
#include "ZahlText.h"
#include "Zahlformat.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace Logbuch {

namespace {

QString ganz(double n)
{
    return Zahlformat(n, QStringLiteral("#,##0"));
}

QString eins(double n)
{
    return Zahlformat(n, QStringLiteral("0.0"));
}

QString dauer(double sekunden)
{
    return DurationText(sekunden, 2);
}

int ziffern(QStringView t, int von, int anzahl)
{
    int n = 0;
    for (int i = von; i < von + anzahl; ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// "dd.mm.yyyy hh:nn" or "dd.mm.yyyy hh:nn:ss" exactly; nothing for any other shape.
std::optional<qint64> stempelLesen(QStringView t)
{
    if (t.size() != 16 && t.size() != 19)
        return std::nullopt;
    if (t[2] != u'.' || t[5] != u'.' || t[10] != u' ' || t[13] != u':' || (t.size() == 19 && t[16] != u':'))
        return std::nullopt;
    const int tag = ziffern(t, 0, 2), monat = ziffern(t, 3, 2), jahr = ziffern(t, 6, 4);
    const int stunde = ziffern(t, 11, 2), minute = ziffern(t, 14, 2);
    const int sekunde = t.size() == 19 ? ziffern(t, 17, 2) : 0;
    if (tag < 0 || monat < 0 || jahr < 100 || stunde < 0 || stunde > 23 || minute < 0 || minute > 59 || sekunde < 0
        || sekunde > 59)
        return std::nullopt;
    const QDate d(jahr, monat, tag);
    if (!d.isValid())
        return std::nullopt;
    return d.toJulianDay() * 86400 + stunde * 3600 + minute * 60 + sekunde;
}

} // namespace

qint64 kalenderSekunden(const QDateTime &zeit)
{
    return zeit.date().toJulianDay() * 86400 + zeit.time().msecsSinceStartOfDay() / 1000;
}

std::optional<qint64> zeitAus(QStringView text)
{
    if (const auto s = stempelLesen(text))
        return s;
    const auto z = DatumZeitLesen(text.toString());
    if (!z)
        return std::nullopt;
    return kalenderSekunden(*z);
}

QStringList logDateien(const QString &ordner, const QString &muster)
{
    QStringList muster_;
    for (const QString &m : muster.split(u';', Qt::SkipEmptyParts))
        if (!m.trimmed().isEmpty())
            muster_ << m.trimmed().toLower();
    QStringList namen;
    const QDir dir(ordner);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        const QString klein = name.toLower();
        if (std::any_of(muster_.begin(), muster_.end(), [&](const QString &m) { return PasstZuMuster(klein, m); }))
            namen << name;
    }
    std::sort(namen.begin(), namen.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QStringList pfade;
    for (const QString &name : namen)
        pfade << dir.filePath(name);
    return pfade;
}

QStringList suchMuster(const QString &suchtext)
{
    QString text = suchtext.trimmed();
    const qsizetype strich = text.indexOf(u'|');
    if (strich >= 0)
        text = text.left(strich).trimmed();
    QStringList muster;
    if (text.isEmpty())
        return muster;
    const int n = ParamSplit(text, QStringLiteral(" "));
    for (int i = 1; i <= n; ++i)
        muster << QStringLiteral("*") + ParamList[i].toLower() + QStringLiteral("*");
    return muster;
}

Suchergebnis suchen(const QStringList &dateien, const QString &suchtext,
                    const std::function<void(const QString &pfad)> &status)
{
    Suchergebnis e;
    QList<Muster> muster;
    for (const QString &m : suchMuster(suchtext))
        muster.append(Muster(m, Qt::CaseInsensitive));
    // Taken lines in a ring of the limit's size; the list is cut once at the end.
    QStringList genommen;
    qint64 anzahl = 0;
    for (const QString &pfad : dateien) {
        if (status)
            status(pfad);
        QByteArray inhalt;
        if (!TextDatei::readBytes(pfad, &inhalt)) {
            e.uebersprungen << pfad;
            continue;
        }
        for (const QByteArrayView roh : Zeilen::teilen(inhalt)) {
            ++e.zeilenGesamt;
            const QString zeile = TrimBlanks(Codepage::decode(roh));
            if (zeile.isEmpty())
                continue;
            if (!std::all_of(muster.begin(), muster.end(), [&](const Muster &m) { return m.passt(zeile); }))
                continue;
            if (genommen.size() < kListenGrenze)
                genommen.append(zeile);
            else
                genommen[anzahl % kListenGrenze] = zeile;
            ++anzahl;
        }
    }
    if (anzahl <= kListenGrenze) {
        e.eintraege = genommen;
    } else {
        // "..." and the lines taken last, oldest first.
        const qsizetype start = anzahl % kListenGrenze;
        e.eintraege.reserve(kListenGrenze);
        e.eintraege << kAuslassung;
        for (qsizetype i = 1; i < kListenGrenze; ++i)
            e.eintraege << genommen[(start + i) % kListenGrenze];
    }
    return e;
}

namespace {

// The age and span stamp: the first 19 characters, kept to digits, ":", "." and blanks.
std::optional<qint64> panelZeit(const QString &eintrag)
{
    return zeitAus(KeepChars(eintrag.left(19), QStringLiteral("0123456789:. ")));
}

} // namespace

Panels panelTexte(const QStringList &eintraege, const QList<int> &markiert, int aktuell, qint64 zeilenGesamt,
                  const QDateTime &jetzt)
{
    return panelTexte([&](int i) { return eintraege[i]; }, int(eintraege.size()), markiert, aktuell, zeilenGesamt,
                      jetzt);
}

Panels panelTexte(const std::function<QString(int i)> &eintrag, int anzahl, const QList<int> &markiert, int aktuell,
                  qint64 zeilenGesamt, const QDateTime &jetzt)
{
    Panels p;
    const int n = anzahl;
    const int m = int(markiert.size());
    p.eintrag1 = QStringLiteral(" Pos: ") + ganz(aktuell + 1) + QStringLiteral(" ");
    p.auswahl = QStringLiteral(" Markiert: ") + ganz(m) + QStringLiteral(" ");
    if (n > 0 && zeilenGesamt > 0)
        p.auswahlTipp = QStringLiteral("Markiert: ") + eins(m * 100.0 / n) + QStringLiteral("% der angezeigten Liste / ")
                        + eins(m * 100.0 / double(zeilenGesamt)) + QStringLiteral("% des Logbuchs");
    p.alter = QStringLiteral(" ");
    if (aktuell >= 0 && aktuell < n) {
        if (const auto t = panelZeit(eintrag(aktuell)))
            p.alter = QStringLiteral(" Alter: ") + dauer(double(kalenderSekunden(jetzt) - *t)) + QStringLiteral(" ");
    }
    int von = 0, bis = n - 1;
    if (m < 2) {
        p.bereichTipp = QStringLiteral("Spannweite der angezeigten Liste");
    } else {
        von = *std::min_element(markiert.begin(), markiert.end());
        bis = *std::max_element(markiert.begin(), markiert.end());
        p.bereichTipp = QStringLiteral("Spannweite der markierten Einträge");
    }
    p.bereich = QStringLiteral(" ");
    const auto a = n > 0 ? panelZeit(eintrag(von)) : std::nullopt;
    const auto b = n > 0 ? panelZeit(eintrag(bis)) : std::nullopt;
    if (a && b)
        p.bereich = QStringLiteral(" Spanne: ") + dauer(double(*b - *a)) + QStringLiteral(" ");
    else
        p.bereichTipp.clear();
    return p;
}

QString listePanel(int eintraege)
{
    return QStringLiteral(" Liste: ") + ganz(eintraege) + QStringLiteral(" ");
}

QString listeTipp(int eintraege, qint64 zeilenGesamt)
{
    if (zeilenGesamt <= 0)
        return QString();
    return QStringLiteral("Einträge in der anzeigten Liste (=") + eins(eintraege * 100.0 / double(zeilenGesamt))
           + QStringLiteral("% des Logbuchs)");
}

QString logPanel(qint64 zeilenGesamt)
{
    return QStringLiteral(" Log: ") + ganz(double(zeilenGesamt)) + QStringLiteral(" ");
}

std::optional<QString> bereichText(const QStringList &markierteEintraege)
{
    int anzahl = 0;
    QString frueh, spaet;
    qint64 a = 0, b = 0;
    for (const QString &e : markierteEintraege) {
        const QString stempel = e.left(19);
        const auto t = zeitAus(stempel);
        if (!t)
            continue;
        if (anzahl == 0 || *t < a) {
            a = *t;
            frueh = stempel;
        }
        if (anzahl == 0 || *t > b) {
            b = *t;
            spaet = stempel;
        }
        ++anzahl;
    }
    if (anzahl < 2)
        return std::nullopt;
    const double spanne = double(b - a);
    return PrepareMsgText(ganz(anzahl) + QStringLiteral(" markierte Eintragungen gefunden.~~Der Bereich~") + frueh
                          + QStringLiteral(" - ") + spaet + QStringLiteral("~umfasst~") + dauer(spanne)
                          + QStringLiteral(".") + QStringLiteral("~~~Das entspricht ") + dauer(spanne)
                          + QStringLiteral("/") + ganz(anzahl - 1) + QStringLiteral(" = ")
                          + dauer(spanne / (anzahl - 1)) + QStringLiteral(" je Eintrag"));
}

QString eintragText(const QString &eintrag)
{
    if (eintrag.size() <= 80)
        return eintrag;
    const QString umbruch = QStringLiteral("\r\n");
    QString t = ReplaceNoCase(eintrag, QStringLiteral("\t"), umbruch);
    t = ReplaceNoCase(t, QStringLiteral("="), umbruch);
    t = ReplaceNoCase(t, QStringLiteral(", "), umbruch);
    t = ReplaceNoCase(t, QStringLiteral(". "), QStringLiteral(".") + umbruch);
    t = ReplaceNoCase(t, QStringLiteral(" / "), umbruch);
    return t;
}

QString kleinschriftStatus(int i, int n)
{
    return QStringLiteral("Kleinschrift ... ") + Zahlformat(n > 0 ? i * 100.0 / n : 0, QStringLiteral("0\\%"));
}

QString loeschFrage(int n)
{
    if (n == 1)
        return PrepareMsgText(QStringLiteral("Soll der markierte Eintrag aus dem Logbuch entfernt werden?"));
    return PrepareMsgText(QStringLiteral("Sollen die ") + ganz(n)
                          + QStringLiteral(" markierten Einträge aus dem Logbuch entfernt werden?"));
}

namespace {

// The file without the lines that, trimmed, are empty or one of weg; every
// other line byte for byte, ended by CR LF. schritt runs after every line.
QByteArray ohneZeilen(const QByteArray &inhalt, const QSet<QString> &weg, const std::function<void()> &schritt)
{
    QByteArray neu;
    neu.reserve(inhalt.size());
    for (const QByteArrayView zeile : Zeilen::teilen(inhalt)) {
        const QString text = TrimBlanks(Codepage::decode(zeile));
        if (!text.isEmpty() && !weg.contains(text)) {
            neu += zeile;
            neu += "\r\n";
        }
        if (schritt)
            schritt();
    }
    return neu;
}

} // namespace

Loeschergebnis loeschen(const QStringList &dateien, const QStringList &markierteEintraege, const QString &tempOrdner,
                        const std::function<void(const QString &pfad)> &status, const std::function<void()> &schritt,
                        int warteMs)
{
    Loeschergebnis e;
    const QSet<QString> weg(markierteEintraege.begin(), markierteEintraege.end());
    const auto nichtGelesen = [&](const QString &pfad) {
        e.meldungen << QStringLiteral("Die Datei '") + pfad + QStringLiteral("' konnte nicht gelesen werden.");
    };
    for (const QString &pfad : dateien) {
        // No copy, no rewrite: a folder that is not known is no place for it.
        if (tempOrdner.isEmpty()) {
            e.meldungen << QStringLiteral("Das Logbuch '") + pfad
                               + QStringLiteral("' bleibt unverändert, denn der temporäre Ordner für seine "
                                                "Sicherungskopie ist unbekannt.");
            continue;
        }
        QByteArray inhalt;
        if (!TextDatei::readBytes(pfad, &inhalt)) {
            nichtGelesen(pfad);
            continue;
        }
        if (status)
            status(pfad);
        // The long pass, with the window's events, runs without the lock.
        QByteArray neu = ohneZeilen(inhalt, weg, schritt);
        // UseLog appends under this lock: from the last read to the rename
        // no line can come in and be lost.
        const DateiSperre sperre(DateiSperre::fuer(pfad), warteMs);
        if (!sperre.gehalten()) {
            e.meldungen << QStringLiteral("Das Logbuch '") + pfad + QStringLiteral("' bleibt unverändert, denn ")
                               + sperre.grund() + u'.';
            continue;
        }
        QByteArray jetzt;
        if (!TextDatei::readBytes(pfad, &jetzt)) {
            nichtGelesen(pfad);
            continue;
        }
        if (jetzt != inhalt)
            neu = ohneZeilen(jetzt, weg, {});
        // The copy in the private temporary folder holds the old content before anything changes.
        QString meldung;
        const QString kopie = QDir(tempOrdner).filePath(QFileInfo(pfad).fileName());
        if (!TextDatei::writeBytes(kopie, jetzt, &meldung)) {
            e.meldungen << meldung;
            continue;
        }
        if (neu == jetzt)
            continue;
        if (!TextDatei::writeBytes(pfad, neu, &meldung))
            e.meldungen << meldung;
    }
    return e;
}

} // namespace Logbuch
