// LogStatistik – counting log entries into buckets and drawing the table.
#include "LogStatistik.h"

#include "LogbuchDaten.h"
#include "ZahlText.h"
#include "Zahlformat.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Logbuch {

QString TextBalken(float wert, float maximum, qint16 breite, const QString &zeichen)
{
    if (maximum < 1)
        maximum = 1;
    if (breite == 0)
        breite = 30;
    if (breite < 2)
        breite = 2;
    const QString z = zeichen + QStringLiteral(":.");
    const QChar c1 = z[0], c2 = z[1];
    wert = std::clamp(wert, 0.0f, maximum);
    const int fertig = int(RundenGerade(double(wert) * breite / maximum));
    const int rest = int(RundenGerade(double(maximum - wert) * breite / maximum));
    return QString(fertig, c2) + QString(rest, c1);
}

QString statistikTitel(StatistikArt art)
{
    static const char *const titel[] = {"Tageszeit", "Wochentag", "Tage", "Monate", "Jahre", "Chronologie"};
    return QString::fromUtf8(titel[int(art)]);
}

namespace {

std::optional<qint64> zeitVon(const QString &eintrag, int laenge)
{
    return zeitAus(QStringView(eintrag).left(laenge));
}

QDateTime ausSekunden(qint64 s)
{
    const qint64 tag = s >= 0 ? s / 86400 : (s - 86399) / 86400;
    return QDateTime(QDate::fromJulianDay(tag), QTime::fromMSecsSinceStartOfDay(int(s - tag * 86400) * 1000));
}

QString zweistellig(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

Statistik statistik(const QStringList &eintraege, const QList<bool> &markiert, StatistikArt art, const QDate &heute,
                    const std::function<void(int index, int anzahl)> &fortschritt)
{
    Statistik st;
    const int n = int(eintraege.size());
    const int anzahlMarkiert = int(std::count(markiert.begin(), markiert.end(), true));
    const bool nurMarkierte = anzahlMarkiert > 2;

    int erster = 0, letzter = 0;
    QStringList labels;
    qint64 beginn = 0, intervall = 0;
    switch (art) {
    case StatistikArt::Tageszeit:
        erster = 0, letzter = 23;
        for (int i = erster; i <= letzter; ++i)
            labels << zweistellig(i) + QStringLiteral(":00-") + zweistellig(i) + QStringLiteral(":59");
        break;
    case StatistikArt::Wochentag:
        erster = 1, letzter = 7;
        labels = {QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"), QStringLiteral("Do"),
                  QStringLiteral("Fr"), QStringLiteral("Sa"), QStringLiteral("So")};
        break;
    case StatistikArt::Tage:
    case StatistikArt::Monate:
        erster = 1, letzter = art == StatistikArt::Tage ? 31 : 12;
        for (int i = erster; i <= letzter; ++i)
            labels << zweistellig(i) + QStringLiteral(".");
        break;
    case StatistikArt::Jahre:
        erster = heute.year() - 10, letzter = heute.year();
        for (int i = erster; i <= letzter; ++i)
            labels << QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        break;
    case StatistikArt::Chronologie: {
        erster = 1, letzter = 40;
        if (n == 0)
            return st;
        const int ersterEintrag = n == kListenGrenze ? 1 : 0;
        std::optional<qint64> a = zeitVon(eintraege[ersterEintrag], 16);
        if (!a)
            a = zeitVon(eintraege[ersterEintrag], 10);
        std::optional<qint64> b = zeitVon(eintraege[n - 1], 16);
        if (!b && n >= 2) {
            b = zeitVon(eintraege[n - 2], 16);
            if (!b)
                b = zeitVon(eintraege[n - 2], 10);
        }
        // Without a first or a last time there is nothing to measure.
        if (!a || !b)
            return st;
        beginn = *a;
        intervall = qint64(RundenGerade(std::fabs(double(*b - *a) / 40.0)));
        st.intervallTipp = QStringLiteral("Haufigkeits-Intervall: ") + DurationText(double(intervall), 2);
        QString muster = QStringLiteral("dd.MM.yyyy HH:mm:ss");
        if (intervall > 259200)
            muster = QStringLiteral("dd.MM.yyyy");
        else if (intervall > 18000)
            muster = QStringLiteral("dd.MM.yyyy HH");
        else if (intervall > 300)
            muster = QStringLiteral("dd.MM.yyyy HH:mm");
        for (int i = 1; i <= 40; ++i)
            labels << ausSekunden(beginn + intervall * (i - 1)).toString(muster) + QStringLiteral(" - ")
                          + ausSekunden(beginn + intervall * i - 1).toString(muster);
        break;
    }
    }

    QList<qint64> zaehler(letzter - erster + 1, 0);
    for (int i = 0; i < n; ++i) {
        if (fortschritt && i % 50 == 0)
            fortschritt(i, n);
        if (nurMarkierte && !(i < markiert.size() && markiert[i]))
            continue;
        const auto t = zeitVon(eintraege[i], 16);
        if (!t)
            continue;
        const qint64 s = *t;
        // Plain calendar arithmetic: no time zone is asked for each entry.
        const qint64 tag = s >= 0 ? s / 86400 : (s - 86399) / 86400;
        const QDate datum = QDate::fromJulianDay(tag);
        int fach = -1;
        switch (art) {
        case StatistikArt::Tageszeit: fach = int((s - tag * 86400) / 3600); break;
        case StatistikArt::Wochentag: fach = datum.dayOfWeek(); break;
        case StatistikArt::Tage: fach = datum.day(); break;
        case StatistikArt::Monate: fach = datum.month(); break;
        case StatistikArt::Jahre: fach = datum.year(); break;
        case StatistikArt::Chronologie:
            if (s < beginn)
                continue;
            fach = intervall == 0 ? 40 : int(std::min<qint64>(40, (s - beginn) / intervall + 1));
            break;
        }
        if (fach < erster || fach > letzter)
            continue;
        ++zaehler[fach - erster];
    }

    qint64 summe = 0, groesste = 0;
    qsizetype breite = 0;
    for (int i = 0; i < zaehler.size(); ++i) {
        summe += zaehler[i];
        groesste = std::max(groesste, zaehler[i]);
        breite = std::max(breite, labels[i].size());
    }
    if (summe < 1)
        return st;

    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("Statistik, ") + statistikTitel(art).remove(u'&');
    if (nurMarkierte)
        text += QStringLiteral(" über ") + Zahlformat(anzahlMarkiert, QStringLiteral("#,##0"))
                + QStringLiteral(" selektierte Einträge");
    text += crlf + crlf;
    for (int i = 0; i < zaehler.size(); ++i) {
        const qint64 c = zaehler[i];
        text += labels[i].leftJustified(breite, u' ') + QStringLiteral(" ")
                + NumberRightAligned(100.0 * double(c) / double(summe), QStringLiteral("000.0")) + QStringLiteral(" %")
                + QStringLiteral("  |") + QString(int(RundenGerade(double(c) * 42.0 / double(groesste))), u'#')
                + QStringLiteral(" ") + NumberRightAligned(double(c), QStringLiteral("0,000")) + QStringLiteral(" x")
                + crlf;
    }
    st.leer = false;
    st.text = text;
    st.mittelwert = QStringLiteral("Mittelwert: ") + Zahlformat(double(summe) / double(zaehler.size()), QStringLiteral("0.0"))
                    + QStringLiteral(" x");
    return st;
}

} // namespace Logbuch
