// Terminliste – the appointment list printout's lines and pages.
#include "Terminliste.h"

#include "DatumText.h"
#include "Drucker.h"
#include "Fehler.h"
#include "Formel.h"
#include "Fusszeile.h"
#include "Sanduhr.h"
#include "Schritt.h"
#include "Termin.h"

#include <QHash>

namespace {

constexpr int kZeileMax = 99;
constexpr qsizetype kListeMax = 32000;

} // namespace

QString TerminlistePraefix(const QDate &tag)
{
    return Schritt::datumText(tag) + QStringLiteral(" (") + DateName(tag.dayOfWeek() % 7 + 1, QStringLiteral("wt2"))
           + QStringLiteral(") ");
}

bool TerminlisteNimmt(const QString &record, const QDate &tag)
{
    if (SchluesselZuDatum(record.left(8)) != Schritt::datumText(tag))
        return false;
    QString q = TRMeldung(record);
    while (q.endsWith(u' '))
        q.chop(1);
    return !q.isEmpty() && !q.startsWith(u'#') && !q.startsWith(u'@') && q.mid(1, 10) != QStringLiteral("----------");
}

QStringList TerminlisteBauen(const QStringList &listeTermine, const QDate &von, const QDate &bis, bool alleTage,
                             int notizZeilen)
{
    Sanduhr sanduhr;
    const int notizen = alleTage ? std::max(0, notizZeilen) : 0;
    // The records by the date their key reads as, in list order: a range of
    // many years looks at each record once, not once a day.
    QHash<QString, QList<qsizetype>> nachTag;
    for (qsizetype i = 0; i < listeTermine.size(); ++i)
        nachTag[SchluesselZuDatum(listeTermine.at(i).left(8))].append(i);
    QStringList liste;
    for (QDate d = von;; d = d.addDays(1)) {
        const QString text = Schritt::datumText(d);
        const QList<qsizetype> tagesTermine = nachTag.value(text);
        if (tagesTermine.isEmpty() && !alleTage) {
            if (d >= bis)
                break;
            continue;
        }
        const QString praefix = TerminlistePraefix(d);
        int anzahl = 0;
        for (const qsizetype nummer : tagesTermine) {
            const QString &r = listeTermine.at(nummer);
            if (!TerminlisteNimmt(r, d))
                continue;
            QString meldung = FormelnAuswerten(TRMeldung(r), d, text);
            qsizetype i;
            while ((i = meldung.indexOf(kZeilenumbruchImTermin)) >= 0) {
                liste << praefix + meldung.left(i);
                meldung = meldung.mid(i + 2);
            }
            liste << praefix + meldung;
            ++anzahl;
        }
        for (int n = 0; n < notizen; ++n) {
            liste << praefix + QString(kZeileMax, u' ') << praefix + QString(kZeileMax, u'_');
            ++anzahl;
        }
        if (alleTage && anzahl == 0) {
            liste << praefix + QString(255, u' ');
            anzahl = 1;
        }
        if (anzahl > 0)
            liste << QString(kZeileMax, u' ');
        if (d >= bis || liste.size() > kListeMax)
            break;
    }
    for (QString &z : liste)
        z.truncate(kZeileMax);
    for (qsizetype i = liste.size() - 1; i >= 1; --i)
        if (liste.at(i - 1).left(15) == liste.at(i).left(15))
            liste[i].replace(0, 15, QString(15, u' '));
    return liste;
}

QString TerminlisteSeitenText(int n)
{
    return QStringLiteral("oder max. ") + QString::number(n) + QStringLiteral(" Seite") + (n != 1 ? QStringLiteral("n") : QString());
}

QString TerminlisteLeerzeilenText(int n)
{
    return QString::number(n) + QStringLiteral(" Leerzeile") + (n != 1 ? QStringLiteral("n") : QString())
           + QStringLiteral(" für Notizen pro Tag");
}

QString TerminlisteKopf(const QString &von, const QString &bis, int seite)
{
    return QStringLiteral("Termine vom ") + von + QStringLiteral(" bis ") + bis + QStringLiteral(", Seite ")
           + QString::number(seite);
}

bool TerminlisteDrucken(Drucker &p, const QStringList &zeilen, const QString &von, const QString &bis, int maxSeiten,
                        double x, double y, const QFont &font, Versuch &v,
                        const std::function<void(int seite)> &fortschritt, int *seiten)
{
    int uebrig = maxSeiten;
    int seite = 1;
    QString kopf = TerminlisteKopf(von, bis, seite);
    if (seiten)
        *seiten = 0;
    if (!v([&] { p.setScaleModeCm(); }))
        return false;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        if (fortschritt)
            fortschritt(seite);
        if (!kopf.isEmpty()
            && !v([&] {
                   p.setFont(font);
                   p.setCurrentX(x);
                   p.setCurrentY(y);
                   p.print(kopf);
                   p.print(QString());
                   p.print(QString());
                   kopf.clear();
               }))
            return false;
        if (!v([&] {
                p.setCurrentX(x);
                p.print(zeilen.at(i));
            }))
            return false;
        bool ende = false;
        if (!v([&] {
                ende = i == zeilen.size() - 1
                       || p.textHeight(zeilen.at(i)) + p.currentY() >= p.scaleHeight() - 1.7;
            }))
            return false;
        if (ende) {
            --uebrig;
            if (!v([&] { PrintFooter(p, x, false); }) || !v([&] { p.endDoc(); }))
                return false;
            if (seiten)
                ++*seiten;
            ++seite;
            kopf = TerminlisteKopf(von, bis, seite);
            if (uebrig <= 0)
                break;
        }
    }
    return true;
}
