// Kalenderblatt – day messages, counters, grid and drawing of the calendar sheet.
#include "Kalenderblatt.h"

#include "DatumText.h"
#include "Drucker.h"
#include "Farben.h"
#include "Fehler.h"
#include "Formel.h"
#include "Fusszeile.h"
#include "Ini.h"
#include "Kalender.h"
#include "Kalenderdatei.h"
#include "ListJobs.h"
#include "PrinterSet.h"
#include "Schritt.h"
#include "Sonne.h"
#include "Termin.h"
#include "Textdruck.h"
#include "Z_Alles.h"
#include "Zahlformat.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace {

QString tagText(const QDate &d) { return Schritt::datumText(d); }

// The date of a text "dd.mm.yyyy"; Fehler 13 when it is none.
QDate datumVon(const QString &text)
{
    QDateTime wert;
    if (!Schritt::textAlsDatum(text.left(10), &wert))
        FehlerAusloesen(FehlerNr::TypenUnvertraeglich, FehlerText(FehlerNr::TypenUnvertraeglich));
    return wert.date();
}

// Timed command: two digits, ":", two digits, a blank and "@".
bool istZeitBefehl(const QString &q)
{
    if (q.size() < 7)
        return false;
    return q.at(0).isDigit() && q.at(1).isDigit() && q.at(2) == u':' && q.at(3).isDigit() && q.at(4).isDigit()
           && q.at(5) == u' ' && q.at(6) == u'@';
}

qint32 malFaktor(qint32 farbe, int faktor) { return faktor ? farbe : 0; }

// Letters and digits are counted per code point, and a word is cut only
// between the characters a reader sees (grapheme clusters): a letter outside
// the BMP or a letter with its combining marks is never split, nor counted
// as less than one letter.

int buchstabenIn(const QString &text)
{
    const QList<uint> zeichen = text.toUcs4();
    return int(std::count_if(zeichen.cbegin(), zeichen.cend(),
                             [](uint c) { return QChar::isLetterOrNumber(char32_t(c)); }));
}

bool hatBuchstabenOderZiffern(const QString &s) { return buchstabenIn(s) > 0; }

// The places inside s where it may be cut, in order (neither 0 nor its end).
QList<qsizetype> schnittstellen(const QString &s)
{
    QList<qsizetype> stellen;
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, s);
    for (qsizetype n = grenzen.toNextBoundary(); n > 0 && n < s.size(); n = grenzen.toNextBoundary())
        stellen << n;
    return stellen;
}

// The length of the first and of the last character a reader sees in s.
qsizetype erstesZeichen(const QString &s)
{
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, s);
    const qsizetype n = grenzen.toNextBoundary();
    return n > 0 ? n : s.size();
}

qsizetype letztesZeichen(const QString &s)
{
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Grapheme, s);
    grenzen.toEnd();
    const qsizetype n = grenzen.toPreviousBoundary();
    return n >= 0 ? s.size() - n : s.size();
}

// Where to break a word too wide for a line: the longest beginning that
// passt takes, cut between characters; mitZeichen: only one that leaves a
// letter or digit on both sides of the break (any, when the word has none).
// 0 when there is none.
template <class F>
qsizetype bruchstelle(const QString &wort, F passt, bool mitZeichen)
{
    const bool egal = !mitZeichen || !hatBuchstabenOderZiffern(wort);
    qsizetype gefunden = 0;
    for (qsizetype n : schnittstellen(wort)) {
        if (!passt(wort.left(n)))
            break;
        if (egal || (hatBuchstabenOderZiffern(wort.left(n)) && hatBuchstabenOderZiffern(wort.mid(n))))
            gefunden = n;
    }
    return gefunden;
}

// The letters and digits a piece of a broken word needs to stand at the end
// of a line behind other text.
constexpr int kMindestStueck = 3;

// Prints the pieces laid out and leaves the printer where the text goes on.
void zellenTextDrucken(Drucker &p, const ZellenText &z)
{
    for (const ZellenStueck &s : z.stuecke) {
        p.setCurrentX(s.x);
        p.setCurrentY(s.y);
        p.printText(s.text);
    }
    p.setCurrentX(z.x);
    p.setCurrentY(z.y);
}

} // namespace

ZellenText KalenderblattZellenText(const Drucker &p, const QString &text, double links, double oben, double rechts,
                                   double unten, const QString &marke)
{
    ZellenText z;
    const double zeile = p.textHeight(QStringLiteral("ABCxyz"));
    double x = links;
    double y = oben;
    bool leer = true; // nothing on the line yet
    const auto neueZeile = [&] {
        x = links;
        y += zeile;
        leer = true;
    };
    QString rest = text;
    while (!rest.isEmpty()) {
        QString wort = NaechstesWort(&rest);
        QString ende; // the CR ending the word's line
        if (wort.endsWith(u'\r')) {
            wort.chop(1);
            ende = QStringLiteral("\r");
        }
        const QString sichtbar = wort.endsWith(u' ') ? wort.chopped(1) : wort;
        bool geteilt = false;
        if (p.textWidth(sichtbar) > rechts - links) {
            // Too wide for any line: the line it starts on takes what fits,
            // the rest goes on in the next lines. A line that already holds
            // text gives it room only for a piece of some letters; a letter
            // or two alone at its end would read as a word of their own.
            const auto passt = [&](const QString &stueck) { return x + p.textWidth(stueck) <= rechts; };
            qsizetype n = bruchstelle(wort, passt, true);
            if (!leer && buchstabenIn(wort.left(n)) < kMindestStueck) {
                neueZeile();
                n = bruchstelle(wort, passt, true);
            }
            if (n == 0)
                n = bruchstelle(wort, passt, false);
            if (n == 0)
                n = erstesZeichen(wort);
            rest.prepend(wort.mid(n) + ende);
            wort.truncate(n);
            ende.clear();
            geteilt = true;
        } else if (!leer && x + p.textWidth(wort + QStringLiteral("  ")) >= rechts) {
            neueZeile();
        }
        if (y + 1.5 * zeile >= unten) {
            rest.prepend(wort + ende);
            break;
        }
        if (wort.endsWith(u' ') && x + p.textWidth(wort) > rechts)
            wort.chop(1);
        if (!wort.isEmpty()) {
            z.stuecke.append({x, y, wort});
            x += p.textWidth(wort);
            leer = false;
        }
        if (geteilt || !ende.isEmpty())
            neueZeile();
    }
    z.x = x;
    z.y = y;
    if (!marke.isEmpty() && !rest.trimmed().isEmpty()) {
        // The mark goes behind whole characters of the last line.
        double markeX = links;
        double markeY = oben;
        if (!z.stuecke.isEmpty()) {
            markeY = z.stuecke.last().y;
            while (!z.stuecke.isEmpty() && z.stuecke.last().y == markeY) {
                ZellenStueck &s = z.stuecke.last();
                markeX = s.x + p.textWidth(s.text);
                if (markeX + p.textWidth(marke) <= rechts)
                    break;
                const qsizetype k = letztesZeichen(s.text);
                rest.prepend(s.text.right(k));
                s.text.chop(k);
                markeX = links;
                if (s.text.isEmpty())
                    z.stuecke.removeLast();
            }
        }
        z.stuecke.append({markeX, markeY, marke});
    }
    z.rest = rest;
    return z;
}

QString DayMessagesText(const QStringList &listeTermine, const QString &adresse, const QString &tag)
{
    const QDate datum = datumVon(tag);
    QString p = adresse.left(7).toLower().trimmed();
    if (p == QLatin1String("alle"))
        p.clear();
    QStringList liste;
    for (const TerminRecord &r : listeTermine) {
        QString q = TRMeldung(r);
        while (q.endsWith(u' '))
            q.chop(1);
        if (q.mid(1, 10) == QStringLiteral("----------") || q.startsWith(u'#') || q.startsWith(u'@')
            || istZeitBefehl(q))
            continue;
        const QString c = TRMeldenAn(r).trimmed().toLower();
        if (!(c == QLatin1String("alle") || p.isEmpty() || c == p))
            continue;
        if (q.isEmpty() || SchluesselZuDatum(r.left(8)) != tag)
            continue;
        liste << QStringLiteral("* ") + FormelnAuswerten(q, datum, tag.left(10));
    }
    std::stable_sort(liste.begin(), liste.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QString text;
    for (const QString &z : liste)
        text += z + QStringLiteral("\r\n");
    return text.replace(kZeilenumbruchImTermin, QStringLiteral("\r\n"), Qt::CaseInsensitive);
}

QString KalenderblattZaehlerText(int art, const QDate &tag)
{
    const int d = tag.day();
    const QDate monatsErster(tag.year(), tag.month(), 1);
    const QDate monatsLetzter = monatsErster.addMonths(1).addDays(-1);
    auto arbeitstage = [&](const QDate &von, const QDate &bis) -> QString {
        if (tag.dayOfWeek() >= 6 || !FeiertagName(tag).isEmpty())
            return QString();
        const double a = CountDaysByKind(von, tag, 11);
        const double b = CountDaysByKind(tag, bis, 11) - 1;
        return QString::number(qint64(a)) + u'-' + QString::number(qint64(b));
    };
    switch (art) {
    case 1: return QString::number(d) + u'-' + QString::number(TageImMonat(tag) - d);
    case 2: {
        const int t = TagDesJahres(tag);
        return QString::number(t + 1) + u'-' + QString::number(TageImJahr(tag.year()) - t - 1);
    }
    case 3: return arbeitstage(monatsErster, monatsLetzter);
    case 4: return arbeitstage(QDate(tag.year(), 1, 1), QDate(tag.year(), 12, 31));
    case 5: return Sonne::SunTimesText(tag);
    default: return QString();
    }
}

QDate KalenderblattErsterTag(const QDate &monat)
{
    const QDate erster(monat.year(), monat.month(), 1);
    return erster.addDays(-(erster.dayOfWeek() - 1));
}

QString KalenderblattTitel(const QDate &monat)
{
    return DateName(monat.month(), QStringLiteral("mo")) + u' ' + QString::number(monat.year());
}

QString KalenderblattWochenText(const QDate &montag)
{
    return QString::number(KalenderWoche(montag)) + QStringLiteral(".Woche  ");
}

int DotLineLengthLesen()
{
    const QString sektion = QStringLiteral("DruckerPositionierung");
    const QString schluessel = QStringLiteral("DotLineLength");
    const double wert = std::nearbyint(Val(IniRead(QString(), sektion, schluessel, QStringLiteral("1000"))));
    int laenge = 1000;
    if (wert > 32767)
        laenge = 32767;
    else if (wert >= 1)
        laenge = int(wert);
    IniWrite(QString(), sektion, schluessel, QString::number(laenge));
    return laenge;
}

void KalenderblattZelle(Drucker &p, const KalenderblattOptionen &o, const KalenderblattGitter &g, int spalte,
                        int zeile, const QDate &tag)
{
    const double links = g.wochenBreite + spalte * g.zellBreite;
    const double oben = g.oben + zeile * g.zellHoehe;
    const double rechts = links + g.zellBreite;
    const double unten = oben + g.zellHoehe;
    const int faktor = o.schwarzWeiss ? 0 : 1;
    const qint32 nachbarGrau = o.grenzGrau ? kBlattNachbargrau : 0;
    const QString datumsText = tagText(tag);

    // Frame: whole in the month, dashed outside.
    const bool imMonat = tag.month() == o.monat.month() && tag.year() == o.monat.year();
    p.setForeColor(0);
    qint32 zellFarbe = 0;
    if (imMonat) {
        p.line(links, oben, rechts, oben);
        p.line(rechts, oben, rechts, unten);
        p.line(rechts, unten, links, unten);
        p.line(links, unten, links, oben);
    } else {
        const double periode = DotLineLengthLesen() / 10000.0;
        for (double x = 0; x <= g.zellBreite - periode / 2; x += periode) {
            p.line(links + x, oben, links + x + periode / 2, oben);
            p.line(links + x, unten, links + x + periode / 2, unten);
        }
        for (double y = 0; y <= g.zellHoehe - periode / 2; y += periode) {
            p.line(links, oben + y, links, oben + y + periode / 2);
            p.line(rechts, oben + y, rechts, oben + y + periode / 2);
        }
        zellFarbe = kBlattDunkelgrau;
    }
    const bool verbergen = !imMonat && !o.grenzMonate;
    auto grau = [&](qint32 farbe) { return (!imMonat && nachbarGrau != 0) ? nachbarGrau : farbe; };
    // A cell's texts stay inside it: words too wide for it are broken inside,
    // and whatever still reaches past its edge is cut there.
    p.setBegrenzung(QRectF(QPointF(links, oben), QPointF(rechts, unten)));

    // Date.
    p.setFontName(o.listenSchrift);
    p.setFontSize(o.fontDatum);
    p.setFontBold(true);
    qint32 farbe = malFaktor(zellFarbe, faktor);
    if (spalte >= 5)
        farbe = malFaktor(kBlattRot, faktor);
    if (!FeiertagName(tag).isEmpty())
        farbe = malFaktor(kBlattRot, faktor);
    p.setForeColor(grau(farbe));
    p.setCurrentX(links + 0.2);
    p.setCurrentY(oben + 0.02);
    if (!verbergen)
        p.print(QString::number(tag.day()) + u'.' + QString::number(tag.month()) + u'.');
    p.setFontBold(false);
    p.setFontName(QStringLiteral("Arial"));

    // Counter line at the top right.
    const QString zaehler = KalenderblattZaehlerText(o.zaehler, tag).trimmed();
    if (!zaehler.isEmpty()) {
        p.setFontSize(o.fontText);
        p.setCurrentX(rechts - p.textWidth(zaehler) - 0.1);
        p.setCurrentY(oben + 0.02);
        p.setFontItalic(true);
        p.setForeColor(grau(malFaktor(zellFarbe, faktor)));
        if (!verbergen)
            p.printText(zaehler);
        p.setFontItalic(false);
        p.setFontSize(o.fontDatum);
        p.print(QStringLiteral(" "));
        p.setFontSize(o.fontText);
    }

    // Lines of the calendar files.
    QStringList dateien;
    const int n = ParamSplit(IniRead(QString(), QString(), QStringLiteral("DCIout"),
                                     QStringLiteral("Feiertag.dci*astro.dci")),
                             QStringLiteral("*"));
    for (int i = 1; i <= n; ++i)
        if (!ParamList[size_t(i)].isEmpty())
            dateien << ParamList[size_t(i)];
    for (const QString &datei : dateien) {
        QString text = DciText(datei, datumsText);
        if (!text.isEmpty())
            text = FormelnAuswerten(text, tag, tag);
        if (text.isEmpty())
            continue;
        const QString farbName =
            IniRead(DciPfad(datei), QStringLiteral("Allgemein"), QStringLiteral("DruckFarbe"), QStringLiteral("65280"));
        p.setForeColor(grau(malFaktor(ColourFromName(farbName), faktor)));
        p.setFontItalic(o.schwarzWeiss);
        p.setFontSize(o.fontText);
        if (!o.keineTermine && !verbergen) {
            // What does not fit is dropped without a mark.
            const double y = p.currentY();
            zellenTextDrucken(p, KalenderblattZellenText(p, text + u'\r', links + p.textWidth(QStringLiteral(" ")), y,
                                                         rechts, std::min(y + g.zellHoehe, unten)));
        }
        p.setFontItalic(false);
    }

    // Messages; "..." marks what did not fit.
    p.setForeColor(grau(malFaktor(zellFarbe, faktor)));
    p.setFontSize(o.fontText);
    QString text = DayMessagesText(o.listeTermine, o.adresse, datumsText);
    const double boxLinks = links + p.textWidth(QStringLiteral(" "));
    const double boxOben = p.currentY();
    const double boxRechts = rechts;
    const double boxUnten = std::min(boxOben + g.zellHoehe - 3.75 * p.textHeight(QStringLiteral("Iy")), unten);
    if (!o.keineTermine && !verbergen && !text.isEmpty())
        zellenTextDrucken(p, KalenderblattZellenText(p, text, boxLinks, boxOben, boxRechts, boxUnten,
                                                     QStringLiteral("...")));

    p.setBegrenzung(QRectF());
    p.setFontName(o.listenSchrift);
    p.setForeColor(0);

    // Past days: struck through or crossed, in dark grey also in black and white.
    if (tag < o.heute && (o.alteTage == 1 || o.alteTage == 2)) {
        p.setForeColor(kBlattDunkelgrau);
        p.line(rechts, oben, links, unten);
        if (o.alteTage == 2)
            p.line(links, oben, rechts, unten);
        p.setForeColor(0);
    }
}

bool KalenderblattDrucken(Drucker &p, const KalenderblattOptionen &o, const DruckEinstellungen &e, Versuch &v,
                          const std::function<void()> &zelleFertig)
{
    const int faktor = o.schwarzWeiss ? 0 : 1;
    KalenderblattGitter g;
    double rechts = 0, unten = 0, titelEnde = 0;

    // Page, font, title.
    if (!v([&] {
            p.setOrientation(e.Ausrichtung == 2 ? 2 : 1);
            p.setScaleModeCm();
            p.setScaleLeft(-e.RandLinks);
            p.setScaleTop(-e.RandOben);
            p.setFontName(o.listenSchrift);
            p.setFontSize(o.listenGroesse);
            p.setFontBold(false);
            p.setFontItalic(false);
            p.setForeColor(0);
            rechts = p.scaleLeft() + p.scaleWidth();
            unten = p.scaleTop() + p.scaleHeight();
            g.wochenBreite = p.textWidth(QStringLiteral("99.Woche "));
        }))
        return false;
    if (!v([&] {
            const QString titel = KalenderblattTitel(o.monat);
            p.setFontSize(1.5 * o.listenGroesse);
            p.setFontBold(true);
            p.setCurrentX((rechts - p.textWidth(titel)) / 2);
            p.setCurrentY(p.textHeight(titel));
            p.print(titel);
            p.print(QString());
            p.print(QString());
            p.setFontSize(o.listenGroesse);
            p.setFontBold(false);
            titelEnde = p.currentY();
            g.zellBreite = (rechts - g.wochenBreite) / 7.4;
            g.zellHoehe = (unten - titelEnde) / 6.99;
        }))
        return false;

    // Weekday heads, Saturday and Sunday in red.
    if (!v([&] {
            static const char *const koepfe[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
            p.setFontBold(true);
            for (int c = 0; c < 7; ++c) {
                const QString kopf = QString::fromLatin1(koepfe[c]);
                p.setForeColor(c >= 5 ? malFaktor(kBlattRot, faktor) : 0);
                p.setCurrentX(g.wochenBreite + c * g.zellBreite + (g.zellBreite - p.textWidth(kopf)) / 2);
                p.setCurrentY(titelEnde);
                p.printText(kopf);
                p.setForeColor(0);
            }
            p.zeilenende();
            p.zeilenende();
            p.setFontBold(false);
            g.oben = p.currentY();
        }))
        return false;

    // Six rows of seven cells, each row with its week label.
    QDate tag = KalenderblattErsterTag(o.monat);
    for (int zeile = 0; zeile < 6; ++zeile) {
        for (int spalte = 0; spalte < 7; ++spalte, tag = tag.addDays(1)) {
            if (spalte == 0
                && !v([&] {
                       p.setFontSize(o.fontDatum);
                       p.setFontItalic(true);
                       p.setFontBold(false);
                       p.setForeColor(0);
                       const QString woche = KalenderblattWochenText(tag);
                       p.setCurrentX(g.wochenBreite - p.textWidth(woche));
                       p.setCurrentY(g.oben + zeile * g.zellHoehe + (g.zellHoehe - p.textHeight(woche)) / 2);
                       p.printText(woche);
                       p.setFontItalic(false);
                   }))
                return false;
            if (!v([&] { KalenderblattZelle(p, o, g, spalte, zeile, tag); }))
                return false;
            if (zelleFertig)
                zelleFertig();
        }
    }

    if (!v([&] { PrintFooter(p, g.wochenBreite, false); }))
        return false;
    return v([&] { p.endDoc(); });
}
