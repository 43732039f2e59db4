// Filter – FilterAuswerten.
#include "Filter.h"

#include "Datumlesen.h"
#include "Fehler.h"
#include "Kalender.h"
#include "Kalenderdatei.h"
#include "Protokoll.h"
#include "Schritt.h"
#include "Uhr.h"
#include "Zahlformat.h"
#include "Zufall.h"

#include <array>

namespace {

const QString kFehlertext = QStringLiteral("Es ist ein Fehler beim Auswerten der Filter aufgetreten.");

// Weekday abbreviations by Qt's day of week (1 = Monday … 7 = Sunday).
constexpr std::array<const char16_t *, 7> kWochentage = {u"mo", u"di", u"mi", u"do", u"fr", u"sa", u"so"};
constexpr std::array<const char16_t *, 12> kMonate = {u"jan", u"feb", u"mär", u"apr", u"mai", u"jun",
                                                      u"jul", u"aug", u"sep", u"okt", u"nov", u"dez"};

bool istFeiertag(const QDate &tag)
{
    return !FeiertagName(tag).isEmpty();
}

// The time of day seeds the source once per call. The draw of the previous
// state is mixed in, so calls within the same second do not repeat one number.
void zufallSaeen()
{
    const quint64 sekunden = quint64(Uhr::time().msecsSinceStartOfDay() / 1000);
    const quint64 vorher = quint64(Zufall::rnd() * 4294967296.0);
    Zufall::seed((vorher << 20) ^ sekunden);
}

// The "dyn%" test: the chance of output grows over the report window from
// 0.1 % on its first day to 100 % on its last.
bool dynamisch(const QDate &tag, const QDate &ab, const QDate &bis)
{
    float p = 0.0f;
    if (ab.isValid() && bis.isValid() && ab != bis)
        p = 1.0f - float(ab.daysTo(tag)) / float(ab.daysTo(bis));
    if (p <= 0.0f)
        p = 0.0f;
    if (p >= 1.0f)
        p = 0.999f;
    const bool treffer = Zufall::rnd() >= double(p);
    DebugLog(QStringLiteral("Debug.dyn%   ") + Schritt::datumText(ab) + u'-' + Schritt::datumText(bis)
             + QStringLiteral(" | ") + Zahlformat((1.0 - double(p)) * 100.0, QStringLiteral("000.000"))
             + QStringLiteral("% erreicht | Ausgabe wenn Rnd(0...1)=>") + Zahlformat(double(p), QStringLiteral("0.0000"))
             + QStringLiteral(" | Ausgabe:") + (treffer ? u'1' : u'0'));
    return treffer;
}

// A day number of a day range rounded to a whole number (halves to the even
// one) and held from 0 to 32 before it becomes an int: beyond the month's
// days every bound compares alike, and a value past the int range (such as
// 2147483648 or ±inf) is never converted as it stands.
int tagImMonat(double wert)
{
    const double tag = RundenGerade(wert);
    if (!(tag >= 0))
        return 0; // also NaN
    return tag > 32 ? 32 : int(tag);
}

struct Teil
{
    QString text;
    bool treffer = false;
    bool nicht = false;
};

// Runs every test of one part; tests only ever set the match flag.
void teilPruefen(Teil &t, const QDate &tag, const QDate &ab, const QDate &bis)
{
    if (t.text == QLatin1String("-"))
        t.treffer = true;
    if (t.text.startsWith(u'!')) {
        t.nicht = true;
        t.text.remove(0, 1);
    }
    const QString &s = t.text;
    // Day of the month, or a range of days.
    const double n = Val(s);
    if (n >= 1 && n <= 31 && !s.endsWith(u'%')) {
        const int a = tagImMonat(n);
        int b = a;
        const qsizetype strich = s.indexOf(u'-');
        if (strich >= 0)
            b = tagImMonat(Val(s.mid(strich + 1)));
        if (a <= tag.day() && tag.day() <= b)
            t.treffer = true;
    }
    const QString zwei = s.left(2);
    if (zwei == QString::fromUtf16(kWochentage[tag.dayOfWeek() - 1]))
        t.treffer = true;
    if (zwei == QLatin1String("at") && tag.dayOfWeek() <= 5 && !istFeiertag(tag))
        t.treffer = true;
    if (zwei == QLatin1String("wt") && tag.dayOfWeek() != 7 && !istFeiertag(tag))
        t.treffer = true;
    if (s.left(3) == QString::fromUtf16(kMonate[tag.month() - 1]))
        t.treffer = true;
    if (zwei == QLatin1String("kw") && Val(s.mid(2, 12)) == KalenderWoche(tag))
        t.treffer = true;
    if (s.left(4) == QLatin1String("dyn%")) {
        if (dynamisch(tag, ab, bis))
            t.treffer = true;
        t.text = QStringLiteral("---");
    }
    const double r = Zufall::rnd() * 100.0;
    if (t.text.endsWith(u'%') && Val(t.text) > r)
        t.treffer = true;
}

} // namespace

int FilterAuswerten(const QString &filter, const QDateTime &tag, const QDate &termindatum, const QDate &ab,
                    const QDate &bis)
{
    Q_UNUSED(termindatum);
    if (!tag.isValid() || !tag.date().isValid())
        return 0;
    const QString text = filter.trimmed().toLower();
    if (text.isEmpty() || text.startsWith(u'-'))
        return 1;
    const QDate tagDatum = tag.date();

    enum class Modus { Einzeln, Oder, Und } modus = Modus::Einzeln;
    qsizetype trenner = text.indexOf(u';');
    if (trenner >= 0) {
        modus = Modus::Und;
    } else if ((trenner = text.indexOf(u',')) >= 0) {
        modus = Modus::Oder;
    }
    std::array<Teil, 2> teile;
    if (modus == Modus::Einzeln) {
        teile[0].text = text;
        teile[1].text = QStringLiteral("-");
    } else {
        teile[0].text = text.left(trenner).trimmed();
        teile[1].text = text.mid(trenner + 1).trimmed();
    }

    int ergebnis = 0;
    Versuch v(kFehlertext);
    v([&] { zufallSaeen(); });
    for (Teil &t : teile) {
        if (!v([&] { teilPruefen(t, tagDatum, ab, bis); }))
            return ergebnis;
        t.treffer = t.treffer != t.nicht;
    }
    switch (modus) {
    case Modus::Einzeln: ergebnis = teile[0].treffer; break;
    case Modus::Oder: ergebnis = teile[0].treffer || teile[1].treffer; break;
    case Modus::Und: ergebnis = teile[0].treffer && teile[1].treffer; break;
    }
    return ergebnis;
}

int FilterAuswerten(const QString &filter, const QString &tag, const QString &termindatum, const QString &ab,
                    const QString &bis)
{
    const std::optional<QDateTime> t = DatumZeitLesen(tag);
    if (!t)
        return 0;
    return FilterAuswerten(filter, *t, DatumLesen(termindatum).value_or(QDate()), DatumLesen(ab).value_or(QDate()),
                           DatumLesen(bis).value_or(QDate()));
}
