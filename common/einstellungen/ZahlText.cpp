// ZahlText – number, duration and time texts.
#include "ZahlText.h"

#include "DatumText.h"
#include "Zahlformat.h"

#include <QLocale>

#include <cmath>

namespace {

const char *const kWorte[3] = {"Tsd", "Mio", "Mrd"};
const char *const kGross[8] = {"k", "M", "G", "T", "P", "E", "Zetta", "Yotta"};
const char16_t *const kKlein[4] = {u"m", u"µ", u"n", u"p"};
const char *const kIec[8] = {"K", "M", "G", "T", "P", "E", "Z", "Y"};

// "#,##0" above 100, else "#,##0.0": the shown magnitude of a scaled value.
QString gruppiert(double r) { return Zahlformat(r, r > 100 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.0")); }

QString f(double wert, const char *muster) { return Zahlformat(wert, QLatin1String(muster)); }

} // namespace

QString DaysText(double tage, const QString &zahlformat)
{
    const double d = std::fabs(tage);
    const QString muster = zahlformat.isEmpty() ? QStringLiteral("#.0") : zahlformat;
    QString text;
    if (d == 1.0)
        text = QStringLiteral("1 Tag");
    else
        text = ZahlAlsText(d) + QStringLiteral(" Tagen");
    struct Stufe { const char *schluessel; const char *vorgabe; double teiler; const char *einheit; };
    static const Stufe kStufen[3] = {{"TageInWochen", "22", 7.0, " Wochen"},
                                     {"TageInMonaten", "183", 30.4375, " Monaten"},
                                     {"TageInJahren", "556", 365.2425, " Jahren"}};
    for (const Stufe &s : kStufen) {
        if (d >= Skalierungswert(QLatin1String(s.schluessel), QLatin1String(s.vorgabe)))
            text = Zahlformat(d / s.teiler, muster) + QLatin1String(s.einheit);
    }
    return text;
}

QString NumberWithUnit(double wert, int art)
{
    const double v = std::fabs(wert);
    QString text = f(v, "0") + u' ';
    if (v < 1)
        text = f(v, "0.0") + u' ';
    if (v < 0.1)
        text = f(v, "0.00") + u' ';
    if (v < 0.01)
        text = f(v, "0.000") + u' ';
    if (v >= 1000) {
        const int bis = art == 1 ? 3 : 8;
        for (int n = 1; n <= bis; ++n) {
            const double teiler = std::pow(10.0, 3 * n);
            if (v >= teiler) {
                const double r = v / teiler;
                text = gruppiert(r) + u' ' + QLatin1String(art == 1 ? kWorte[n - 1] : kGross[n - 1]);
            }
        }
    }
    if (v <= 0.001) {
        for (int n = 1; n <= 4; ++n) {
            const double teiler = std::pow(10.0, -3 * n);
            if (v <= teiler)
                text = f(v / teiler, "0.0000") + u' ' + QString::fromUtf16(kKlein[n - 1]);
        }
    }
    if (v == 0)
        text = QStringLiteral("0 ");
    return text;
}

QString DurationText(double sekunden, int art)
{
    double s = std::fabs(sekunden);
    if (s < 2147483000.0)
        s = RundenGerade(s);
    const bool kurz = art == 1;
    QString text;
    if (kurz)
        text = f(s, "0") + QStringLiteral(" Sek");
    else
        text = s == 1 ? QStringLiteral("1 Sekunde") : f(s, "0") + QStringLiteral(" Sekunden");
    struct Stufe { double ab; double teiler; const char *muster; const char *kurz; const char *lang; };
    static const Stufe kStufen[5] = {{60, 60, "#.0", " Min", " Minuten"},
                                     {3600, 3600, "#.0", " Std", " Stunden"},
                                     {129600, 86400, "#.0", " Tg", " Tage"},
                                     {604800, 86400, "#", " Tg", " Tage"},
                                     {31557600, 31557600, "#.0", " J", " Jahre"}};
    for (const Stufe &st : kStufen) {
        if (s >= st.ab)
            text = f(s / st.teiler, st.muster) + QLatin1String(kurz ? st.kurz : st.lang);
    }
    return text;
}

QString BytesText(double bytes)
{
    QString text = f(bytes, "0") + u' ';
    const double b = std::fabs(bytes);
    for (int n = 1; n <= 8; ++n) {
        const double teiler = std::pow(1024.0, n);
        if (b >= teiler)
            text = gruppiert(b / teiler) + u' ' + QLatin1String(kIec[n - 1]) + u'i';
    }
    return text;
}

QString HoursText(double sekunden, const QString &formatName)
{
    // Hours, minutes and seconds split from the seconds themselves, not from
    // the fraction of hours: 539 s must stay 0:08:59 and not pick up a rounding
    // error above 59 seconds, which would carry into the next minute.
    double H = std::floor(sekunden / 3600.0);
    const double rest = sekunden - H * 3600.0;
    double M = std::floor(rest / 60.0);
    double S = rest - M * 60.0;
    if (S > 59) {
        S = 0;
        M += 1;
    }
    if (M > 59) {
        M = 0;
        H += 1;
    }
    // Minutes with the seconds rounded in; 60 carries into the hour.
    double rH = H;
    double rM = RundenKaufmaennisch(M + S / 60.0);
    if (rM == 60) {
        rM = 0;
        rH += 1;
    }
    const QString &n = formatName;
    if (n == QLatin1String("H:MM:SS"))
        return f(H, "0") + u':' + f(M, "00") + u':' + f(S, "00");
    if (n == QLatin1String("h:MM:SS"))
        return (H < 1 ? QString() : f(H, "0") + u':') + f(M, "00") + u':' + f(S, "00");
    if (n == QLatin1String("HH:MM"))
        return f(rH, "00") + u':' + f(rM, "00");
    if (n == QLatin1String("HH:M0")) {
        double zH = H;
        double zM = 10.0 * std::floor((M + S / 60.0) / 10.0 + 0.5);
        if (zM >= 60) {
            zM -= 60;
            zH += 1;
        }
        return f(zH, "00") + u':' + f(zM, "00");
    }
    if (n == QLatin1String("H:MM"))
        return f(rH, "0") + u':' + f(rM, "00");
    if (n == QLatin1String("H:M:S"))
        return f(H, "0") + u':' + f(M, "0") + u':' + f(S, "0");
    if (n == QLatin1String("MM:SS"))
        return f(60 * H + M, "00") + u':' + f(S, "00");
    if (n == QLatin1String("HHh MM' SS''"))
        return f(H, "00") + QStringLiteral("h ") + f(M, "00") + QStringLiteral("' ") + f(S, "00") + u'"';
    if (n == QLatin1String("HHh MM'"))
        return f(rH, "00") + QStringLiteral("h ") + f(rM, "00") + u'\'';
    if (n == QLatin1String("HH Std MM Min SS Sek"))
        return f(H, "00") + QStringLiteral(" Std ") + f(M, "00") + QStringLiteral(" Min ") + f(S, "00")
               + QStringLiteral(" Sek");
    if (n == QLatin1String("MM Min SS Sek"))
        return f(60 * H + M, "00") + QStringLiteral(" Min ") + f(S, "00") + QStringLiteral(" Sek");
    if (n == QLatin1String("HH Std MM Min"))
        return f(rH, "00") + QStringLiteral(" Std ") + f(rM, "00") + QStringLiteral(" Min");
    if (n == QLatin1String("H,H"))
        return f(H + M / 60.0 + S / 3600.0, "0.0");
    if (n == QLatin1String("H,HH"))
        return f(H + M / 60.0 + S / 3600.0, "0.00");
    // "HH:MM:SS", "HHH:MM:SS" and every unknown name
    return f(H, "00") + u':' + f(M, "00") + u':' + f(S, "00");
}

namespace {

QString rechtsbuendig(double wert, const QString &muster)
{
    const bool minus = wert < 0;
    QString text = Zahlformat(std::fabs(wert), muster);
    const qsizetype breite = text.size();
    for (;;) {
        const QString vorher = text;
        if (text.size() <= 1)
            break;
        const QChar zweites = text[1];
        if (text.startsWith(u'0') && (zweites.isDigit() || zweites == u'.' || zweites == u','))
            text.remove(0, 1);
        if (text.size() > 1 && text.startsWith(u'.'))
            text.remove(0, 1);
        if (text == vorher)
            break;
    }
    text = text.rightJustified(breite, u' ');
    if (minus) {
        if (text.startsWith(u' '))
            text[0] = u'-';
        else
            text.prepend(u'-');
    }
    return text;
}

} // namespace

QString NumberRightAligned(double wert, const QString &muster)
{
    return rechtsbuendig(Val(ZahlAlsText(wert).replace(u',', u'.')), muster);
}

QString NumberRightAligned(const QString &wert, const QString &muster)
{
    return rechtsbuendig(Val(QString(wert).replace(u',', u'.')), muster);
}

bool ToBoolean(const QVariant &wert)
{
    if (!wert.isValid() || wert.isNull())
        return false;
    if (wert.typeId() == QMetaType::Bool)
        return wert.toBool();
    bool istZahl = false;
    double zahl = 0;
    if (wert.typeId() == QMetaType::QString || wert.typeId() == QMetaType::QByteArray) {
        QString t = wert.toString().trimmed();
        if (!t.contains(u'.'))
            t.replace(u',', u'.');
        zahl = QLocale::c().toDouble(t, &istZahl);
    } else {
        zahl = wert.toDouble(&istZahl);
    }
    if (istZahl) {
        if (zahl == -1)
            return true;
        if (zahl == 0)
            return false;
    }
    bool ergebnis = false;
    if (istZahl && std::isfinite(zahl)) {
        const double r = RundenGerade(zahl);
        ergebnis = r == 1 || r == -1;
    }
    const QString t = wert.toString().toLower();
    if (t == QLatin1String("falsch"))
        ergebnis = false;
    if (t == QLatin1String("richtig"))
        ergebnis = true;
    if (t == QLatin1String("wahr"))
        ergebnis = true;
    if (t == QLatin1String("false"))
        ergebnis = false;
    if (t == QLatin1String("true"))
        ergebnis = true;
    return ergebnis;
}
