// TelefonKalender – the phone-book editor's calendar file.
#include "TelefonKalender.h"

#include "Benutzer.h"
#include "Datumlesen.h"
#include "Ini.h"
#include "Terminaustausch.h"
#include "Z_Alles.h"
#include "Z_String.h"
#include "Zahlformat.h"
#include "Zeitangabe.h"

#include <algorithm>
#include <limits>

namespace TelefonKalender {

namespace {

const QString kIgnorieren = QStringLiteral("Meldungen ignorieren mit");
const QString kHinweis =
    QStringLiteral("In diesem Abschnitt können Texte eingetragen werden, welche nicht exportiert werden sollen");

// The largest whole number a record number or a day count may have.
constexpr int kGroessteZahl = std::numeric_limits<int>::max();

QString datumFelder(const QDate &d)
{
    return d.toString(QStringLiteral("MM;dd;yyyy;"));
}

} // namespace

int naechsteNummer(const QStringList &zeilen)
{
    // A leading number too large for the next one counts as none.
    int groesste = 0;
    for (const QString &z : zeilen)
        groesste = std::max(groesste, GanzImBereich(Terminaustausch::fuehrendeZahl(z), 0, kGroessteZahl - 1, 0));
    return groesste + 1;
}

int intervall(const QString &zyklus)
{
    const QString z = zyklus.toLower();
    if (z == u"1t")
        return 24;
    if (z == u"1w")
        return 168;
    if (z == u"2w")
        return 336;
    if (z == u"1j")
        return 65535;
    return 0;
}

bool zeit(const QString &meldung, QString *hh, QString *mm, QString *lauf)
{
    const QString run = KeepChars(meldung.left(5), QStringLiteral("0123456789:"));
    if (lauf)
        *lauf = run;
    QString h, m;
    if (run.size() == 5 && run.at(2) == u':') {
        h = run.left(2);
        m = run.mid(3);
    } else if (run.size() == 4) {
        h = run.left(2);
        m = run.mid(2);
    }
    if (!Zeitangabe::gueltig(h, m))
        return false;
    *hh = h;
    *mm = m;
    return true;
}

QString satz(int nummer, const TerminFelder &felder, const QDate &datum)
{
    QString text = ReplaceNoCase(felder.meldung, QStringLiteral("\r\n"), QStringLiteral(" "));
    text = ReplaceNoCase(text, QStringLiteral("\""), QStringLiteral("'"));
    text = TrimBlanks(LeftChars(text, 49));
    QString hh, mm, lauf;
    const bool mitZeit = zeit(felder.meldung, &hh, &mm, &lauf);
    if (mitZeit) {
        text = text.mid(lauf.size());
        const qsizetype blank = text.indexOf(u' ');
        if (blank >= 0 && blank <= 5)
            text = text.mid(blank);
        text = TrimBlanks(text);
    }
    QString z = QString::number(nummer) + (mitZeit ? QStringLiteral(";1;") : QStringLiteral(";4;")) + u'"' + text
                + QStringLiteral("\";\"\";") + datumFelder(datum);
    if (mitZeit)
        z += hh + u';' + mm + QStringLiteral(";30;") + QString::number(intervall(felder.zyklus)) + QStringLiteral(";1;");
    else
        z += QStringLiteral("6;0;0;0;1;") + datumFelder(datum) + QStringLiteral("0;0;SILENT");
    return z;
}

QString abschnitt(const QString &iniDatei)
{
    return IniReadDefault(iniDatei, QStringLiteral("User"), QStringLiteral("Abschnitt_") + UserName(),
                          QStringLiteral("Allgemein"));
}

Filter filterLesen(const QString &iniDatei, const QString &abschnitt, const QString &benutzer)
{
    Filter f;
    // An empty value is written back empty, so both entries stand in a new file.
    IniReadDefault(iniDatei, kIgnorieren, kHinweis, QString());
    IniReadDefault(iniDatei, QStringLiteral("Ende"), QStringLiteral("x"), QString());
    const qint16 n = ParamSplit(IniSectionList(iniDatei, kIgnorieren, QStringLiteral("\t"), false), QStringLiteral("\t"));
    for (int i = 1; i <= n && i < int(ParamList.size()); ++i)
        f.ignorieren << ParamList[i];
    f.meldenAn = IniReadDefault(iniDatei, abschnitt, QStringLiteral("MeldenAn"), QStringLiteral("Alle;") + benutzer);
    f.untergrenze = -GanzImBereich(
        Val(IniReadDefault(iniDatei, abschnitt, QStringLiteral("MeldenTageVorher"), QStringLiteral("14"))),
        -kGroessteZahl, kGroessteZahl, 14);
    if (f.untergrenze > 0)
        f.untergrenze = 0;
    f.obergrenze = GanzImBereich(
        Val(IniReadDefault(iniDatei, abschnitt, QStringLiteral("MeldenTageNachher"), QStringLiteral("99"))),
        -kGroessteZahl, kGroessteZahl, 99);
    if (f.obergrenze < 2)
        f.obergrenze = 2;
    return f;
}

bool geht(const TerminFelder &felder, const Filter &filter, const QDate &heute)
{
    const QString meldung = felder.meldung.toLower();
    bool geht = true;
    for (const QString &t : filter.ignorieren)
        if (!t.isEmpty() && meldung.contains(t.toLower()))
            geht = false;
    const QString adresse = felder.adresse.toLower();
    if (!adresse.isEmpty() && !filter.meldenAn.toLower().contains(adresse))
        geht = false;
    const std::optional<QDate> datum = DatumLesen(felder.datum);
    if (!datum)
        return false;
    const qint64 tage = heute.daysTo(*datum);
    if (tage < filter.untergrenze || tage > filter.obergrenze)
        geht = false;
    return geht;
}

} // namespace TelefonKalender
