// OnlinePruefung – the logic of Delvor_Online without a window.
#include "OnlinePruefung.h"

#include "Fehler.h"
#include "Formel.h"
#include "Ini.h"
#include "Protokoll.h"
#include "Schritt.h"
#include "Termin.h"
#include "TextDatei.h"
#include "Z_Alles.h"
#include "Z_String.h"
#include "ZahlText.h"
#include "Zahlformat.h"
#include "Zyklus.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace Online {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kZiffern = QStringLiteral("0123456789");

int ganzzahl(const QString &text)
{
    const double v = Val(text);
    if (!std::isfinite(v))
        return v > 0 ? 100000 : -100000;
    return int(std::clamp(std::round(v), -100000.0, 100000.0));
}

QString lesen(const QString &schluessel, const QString &vorgabe)
{
    return IniRead(QString(), QString(), schluessel, vorgabe);
}

// The date of a record's key; Fehler 13 when it is none.
QDate datumVon(const QString &zeile)
{
    const QString text = DatumPlusSchritt(QStringLiteral("-"), SchluesselZuDatum(zeile));
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

// True when the line's key reads as a date, as datumVon reads it.
bool istTermin(const QString &zeile)
{
    if (SchluesselAlsDatum(zeile))
        return true;
    try {
        return datumVon(zeile).isValid();
    } catch (...) {
        return false;
    }
}

int minuten(const QTime &t) { return t.hour() * 60 + t.minute(); }

} // namespace

Einstellungen EinstellungenLesen()
{
    Einstellungen e;
    e.vor = std::clamp(ganzzahl(lesen(QStringLiteral("OL0"), QStringLiteral("5"))), 1, 300);
    e.nach = std::clamp(ganzzahl(lesen(QStringLiteral("OL1"), QStringLiteral("2"))), 0, 300);
    e.noBereich = Val(lesen(QStringLiteral("OLnoBereich"), QStringLiteral("1"))) == 1;
    e.prgExec = Val(lesen(QStringLiteral("OLnoPrgExec"), QStringLiteral("1"))) == 1;
    e.icon2Tray = Val(lesen(QStringLiteral("Icon2Tray"), QStringLiteral("0"))) == 1;
    return e;
}

void EinstellungenSchreiben(const Einstellungen &e)
{
    auto schreiben = [](const QString &k, const QString &v) { IniWrite(QString(), QString(), k, v); };
    schreiben(QStringLiteral("OL0"), QString::number(e.vor));
    schreiben(QStringLiteral("OL1"), QString::number(e.nach));
    schreiben(QStringLiteral("OLnoBereich"), e.noBereich ? QStringLiteral("1") : QStringLiteral("0"));
    schreiben(QStringLiteral("OLnoPrgExec"), e.prgExec ? QStringLiteral("1") : QStringLiteral("0"));
    schreiben(QStringLiteral("Icon2Tray"), e.icon2Tray ? QStringLiteral("1") : QStringLiteral("0"));
}

QString MeldungsUhrzeit(const QString &text)
{
    const QString vorn = (KeepChars(text.left(5), kZiffern) + QStringLiteral("    ")).left(4);
    const QString kern = vorn.trimmed();
    if (kern.isEmpty() || KeepChars(kern, kZiffern) != kern)
        return QStringLiteral("----");
    const QString zahl = (kern + QStringLiteral("0000")).left(4);
    const QString ergebnis = QStringLiteral("%1").arg(zahl.toInt(), 4, 10, QLatin1Char('0'));
    if (ergebnis >= QLatin1String("0000") && ergebnis < QLatin1String("2400"))
        return ergebnis;
    return QStringLiteral("----");
}

QTime TerminUhrzeit(const QString &text)
{
    const QString z = MeldungsUhrzeit(text);
    if (z == QLatin1String("----"))
        return {};
    const int h = z.left(2).toInt();
    const int m = z.mid(2, 2).toInt();
    if (m > 59)
        return {};
    return QTime(h, m);
}

Lesen TermineLesen(const QString &datei, QStringList *liste)
{
    liste->clear();
    bool ok = false;
    int fehler = 0;
    const QStringList zeilen = TextDatei::readLines(datei, &ok, &fehler);
    if (!ok && fehler != ENOENT)
        FehlerAusloesen(FehlerNr::PfadDateiZugriff, TextDatei::leseMeldung(datei, fehler),
                        QStringLiteral("OnlineTermineLesen"));
    if (!ok)
        FehlerAusloesen(FehlerNr::DateiNichtGefunden,
                        FehlerText(FehlerNr::DateiNichtGefunden) + QStringLiteral(": ") + datei,
                        QStringLiteral("OnlineTermineLesen"));
    if (zeilen.isEmpty())
        return Lesen::Gelesen;
    double v = Val(zeilen.first().mid(11, 4));
    if (!std::isfinite(v))
        v = 0;
    v *= 100;
    if (v >= 100 && v <= 361)
        return Lesen::AlteVersion;
    if (v >= 400 || v < 1) {
        *liste = zeilen.mid(1);
        // A line that is no appointment stays in the file and out of the list.
        liste->removeIf([](const QString &zeile) {
            if (istTermin(zeile))
                return false;
            DebugLog(QStringLiteral("OnlineTermineLesen: Zeile ohne Datum übersprungen: ") + zeile.left(60));
            return true;
        });
        return Lesen::Gelesen;
    }
    return Lesen::NichtsGelesen;
}

void ZyklenFortschreiben(QStringList &liste, const QDate &heute)
{
    // The expired ones go to the archive in one write, also when a record
    // further on ends the advance.
    QList<ArchivEintrag> archiv;
    struct Archivieren
    {
        QList<ArchivEintrag> &eintraege;
        ~Archivieren()
        {
            if (!eintraege.isEmpty())
                Ueberspringen([this] { AbgelaufenesSpeichern(eintraege); });
        }
    } archivieren{archiv};
    for (qsizetype i = 0; i < liste.size(); ++i) {
        const QString r = liste.at(i);
        QDate d = datumVon(r);
        const QString bis = TrimBlanksRight(TRMeldenBis(r));
        if (!(DatumPlusSchritt(bis, d) < heute))
            continue;
        QString zyklus = TrimBlanksRight(TRZyklus(r));
        if (zyklus == QLatin1String("-"))
            zyklus.clear();
        if (!zyklus.isEmpty()) {
            // A step that does not move the date would never reach today.
            if (!ZyklusVorruecken(zyklus, bis, &d, heute))
                continue;
            QString neu = ZyklusZaehlerErhoehen(r);
            neu.replace(0, 8, DatumZuSchluessel(Schritt::datumText(d)));
            liste[i] = neu;
            continue;
        }
        liste.removeAt(i);
        archiv.append({SchluesselZuDatum(r), TRMeldung(r)});
        --i;
    }
}

void Gezeigt::merken(const QDate &tag, const QString &eintrag)
{
    if (m_tag.isValid() && tag < m_tag)
        return;
    if (tag != m_tag) {
        m_tag = tag;
        m_eintraege.clear();
    }
    m_eintraege.insert(eintrag);
}

bool Gezeigt::enthaelt(const QDate &tag, const QString &eintrag) const
{
    return tag == m_tag && m_eintraege.contains(eintrag);
}

void AusstandErmitteln(const QStringList &liste, const QDate &tag, const QTime &jetzt, bool noBereich,
                       QStringList *ausstand, const Gezeigt &gezeigt)
{
    ausstand->clear();
    const int jetztMin = minuten(jetzt);
    for (const QString &r : liste) {
        const QDate d = datumVon(r);
        QDate ab = d;
        QDate bis = d;
        if (!noBereich) {
            ab = DatumPlusSchritt(QStringLiteral("-") + TRMeldenAb(r).trimmed(), d);
            bis = DatumPlusSchritt(TRMeldenBis(r).trimmed(), d);
        }
        const QString text = TRMeldung(r).trimmed();
        if (text.isEmpty() || text.contains(QLatin1String("-------")) || text.startsWith(u'@'))
            continue;
        if (tag < ab || bis < tag)
            continue;
        const QTime zeit = TerminUhrzeit(text);
        if (!zeit.isValid() || minuten(zeit) < jetztMin)
            continue;
        const QString eintrag = zeit.toString(QStringLiteral("hh:mm")) + u'\t' + text;
        if (gezeigt.enthaelt(tag, eintrag))
            continue;
        ausstand->insert(std::upper_bound(ausstand->begin(), ausstand->end(), eintrag), eintrag);
    }
}

QString AusstandText(const QStringList &ausstand, const QString &zusatz, const QDate &tag)
{
    QString ergebnis;
    for (const QString &eintrag : ausstand) {
        QString text = EintragText(eintrag) + zusatz;
        text = ReplaceNoCase(text, kZeilenumbruchImTermin, kCrLf);
        text = ReplaceNoCase(text, QStringLiteral("~"), kCrLf);
        ergebnis += FormelnAuswerten(text, tag, Schritt::datumText(tag)) + kCrLf;
    }
    return ergebnis;
}

QTime EintragZeit(const QString &eintrag)
{
    return QTime::fromString(eintrag.left(5), QStringLiteral("hh:mm"));
}

QString EintragText(const QString &eintrag)
{
    return eintrag.mid(6);
}

Faellig FaelligkeitVon(const QTime &zeit, const QTime &jetzt, int vor, int nach)
{
    const int t = minuten(zeit);
    const int anfang = std::max(0, t - vor);
    const int ende = std::min(24 * 60 - 1, t + nach);
    const int n = minuten(jetzt);
    if (n < anfang)
        return Faellig::Nein;
    if (n <= ende)
        return Faellig::Jetzt;
    return Faellig::Verpasst;
}

QString MeldungsText(const QString &text, const QDate &tag)
{
    return ReplaceNoCase(FormelnAuswerten(text, tag, Schritt::datumText(tag)), kZeilenumbruchImTermin, kCrLf);
}

qsizetype BefehlsAnfang(const QString &text)
{
    for (qsizetype i = text.indexOf(u'@'); i >= 0; i = text.indexOf(u'@', i + 1))
        if (i == 0 || text.at(i - 1).isSpace())
            return i;
    return -1;
}

Tipp TippVon(const QStringList &ausstand, const QTime &jetzt, const QDate &tag, bool prgExec)
{
    if (ausstand.isEmpty())
        return {kKeineTermine, kKeineTermine};
    const QString eintrag = ausstand.first();
    QString text = MeldungsText(EintragText(eintrag), tag);
    const qsizetype befehl = prgExec ? BefehlsAnfang(text) : -1;
    if (befehl >= 0 && text.contains(kCrLf)) {
        text = text.mid(befehl);
        text = text.mid(text.indexOf(kCrLf) + 2);
        text.replace(kCrLf, kZeilenumbruchImTermin);
        text = TrimBlanks(text);
    }
    const QTime jetztSek = QTime(jetzt.hour(), jetzt.minute(), jetzt.second());
    const int sekunden = jetztSek.secsTo(EintragZeit(eintrag));
    const QString dauer = DurationText(sekunden, 1);
    return {QStringLiteral("In ") + dauer + QStringLiteral(" nächster Termin"),
            QStringLiteral("In ") + dauer + QStringLiteral(": ") + text};
}

QString TitelZeile(const QString &tipp)
{
    QString t = tipp;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    return t;
}

} // namespace Online
