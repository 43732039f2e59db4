// Zahlformat – number formatting by pattern, rounding and the leading-number reader.
#include "Zahlformat.h"

#include <charconv>
#include <cctype>
#include <limits>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A non-negative finite value as its 15 significant decimal digits (trailing
// zeros removed) and the count of digits in front of the decimal point, which
// may be zero or negative (0.05 → "5", -1).
struct Dezimal
{
    QString ziffern;
    int punkt = 0;
};

Dezimal zerlegen(double a)
{
    Dezimal d;
    if (a == 0.0)
        return d;
    char buf[64];
    const auto ende = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14).ptr;
    // buf: d.dddddddddddddde±XX
    QString s = QString::fromLatin1(buf, ende - buf);
    const qsizetype e = s.indexOf(u'e');
    const int exp = s.mid(e + 1).toInt();
    d.ziffern = s.left(1) + s.mid(2, e - 2);
    while (d.ziffern.endsWith(u'0'))
        d.ziffern.chop(1);
    d.punkt = exp + 1;
    return d;
}

// A pattern read into its parts, one section of "positive;negative;zero".
struct Muster
{
    struct Teil
    {
        enum Art { Null, Raute, Punkt, Komma, Literal } art;
        QString text;
    };
    std::vector<Teil> teile;
    bool prozent = false;
    // Derived from teile once: digit places before and after the point,
    // places from the first "0" before the point, grouping, and the kind of
    // each place after the point.
    int ganzStellen = 0;
    int pflichtGanz = -1;
    int bruchStellen = 0;
    bool gruppieren = false;
    std::vector<Teil::Art> bruchArten;
};

void stellenLesen(Muster &m)
{
    bool punktGesehen = false;
    for (const Muster::Teil &t : m.teile) {
        if (t.art == Muster::Teil::Punkt && !punktGesehen) {
            punktGesehen = true;
        } else if (t.art == Muster::Teil::Null || t.art == Muster::Teil::Raute) {
            if (punktGesehen) {
                ++m.bruchStellen;
            } else {
                if (t.art == Muster::Teil::Null && m.pflichtGanz < 0)
                    m.pflichtGanz = 0;
                if (m.pflichtGanz >= 0)
                    ++m.pflichtGanz;
                ++m.ganzStellen;
            }
        } else if (t.art == Muster::Teil::Komma && !punktGesehen && m.ganzStellen > 0) {
            m.gruppieren = true;
        }
    }
    punktGesehen = false;
    for (const Muster::Teil &t : m.teile) {
        if (t.art == Muster::Teil::Punkt)
            punktGesehen = true;
        else if (punktGesehen && (t.art == Muster::Teil::Null || t.art == Muster::Teil::Raute))
            m.bruchArten.push_back(t.art);
    }
}

std::vector<Muster> musterLesen(const QString &format)
{
    std::vector<Muster> abschnitte(1);
    for (qsizetype i = 0; i < format.size(); ++i) {
        Muster &m = abschnitte.back();
        const QChar c = format.at(i);
        if (c == u';') {
            abschnitte.emplace_back();
        } else if (c == u'0') {
            m.teile.push_back({Muster::Teil::Null, {}});
        } else if (c == u'#') {
            m.teile.push_back({Muster::Teil::Raute, {}});
        } else if (c == u'.') {
            m.teile.push_back({Muster::Teil::Punkt, {}});
        } else if (c == u',') {
            m.teile.push_back({Muster::Teil::Komma, {}});
        } else if (c == u'"') {
            const qsizetype zu = format.indexOf(u'"', i + 1);
            const qsizetype ende = zu < 0 ? format.size() : zu;
            m.teile.push_back({Muster::Teil::Literal, format.mid(i + 1, ende - i - 1)});
            i = ende;
        } else if (c == u'\\' && i + 1 < format.size()) {
            m.teile.push_back({Muster::Teil::Literal, QString(format.at(++i))});
        } else {
            if (c == u'%')
                m.prozent = true;
            m.teile.push_back({Muster::Teil::Literal, QString(c)});
        }
    }
    for (Muster &m : abschnitte)
        stellenLesen(m);
    return abschnitte;
}

// |wert| rounded half away from zero to nachkomma decimals, taken from its 15
// significant digits: integer digits (no leading zeros) and exactly nachkomma
// decimals.
void runden(double wert, int nachkomma, std::string &ganz, std::string &bruch)
{
    ganz.clear();
    bruch.assign(std::size_t(nachkomma), '0');
    wert = std::fabs(wert);
    if (wert == 0 || !std::isfinite(wert))
        return;
    std::string &ziffern = ganz; // reused as the digit buffer
    int exponent = 0;
    qint64 n = 0;
    int k10 = 0;
    if (FuenfzehnStellen(wert, &n, &k10)) {
        exponent = 14 - k10;
        if (n == 1000000000000000) { // rounded up into the next decade
            n /= 10;
            ++exponent;
        }
        char puffer[16];
        const auto r = std::to_chars(puffer, puffer + sizeof puffer, n);
        ziffern.assign(puffer, r.ptr);
    } else {
        char puffer[40];
        const auto r = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::scientific, 14);
        const std::string_view s(puffer, std::size_t(r.ptr - puffer));
        const std::size_t e = s.find('e');
        for (std::size_t k = 0; k < e; ++k)
            if (s[k] != '.')
                ziffern += s[k];
        std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
    }
    // All digits with the point after position "punkt".
    int punkt = exponent + 1;
    if (punkt < 0) {
        ziffern.insert(0, std::size_t(-punkt), '0');
        punkt = 0;
    }
    const std::size_t laenge = std::size_t(punkt + nachkomma);
    if (ziffern.size() < laenge)
        ziffern.append(laenge - ziffern.size(), '0');
    const bool aufrunden = ziffern.size() > laenge && ziffern[laenge] >= '5';
    ziffern.resize(laenge);
    if (aufrunden) {
        std::size_t k = laenge;
        while (k > 0 && ziffern[k - 1] == '9')
            ziffern[--k] = '0';
        if (k == 0) {
            ziffern.insert(0, 1, '1');
            ++punkt;
        } else {
            ++ziffern[k - 1];
        }
    }
    bruch.assign(ziffern, std::size_t(punkt), std::string::npos);
    ziffern.resize(std::size_t(punkt)); // now the integer digits
    const std::size_t erste = ganz.find_first_not_of('0');
    if (erste == std::string::npos)
        ganz.clear();
    else
        ganz.erase(0, erste);
}

QString formatieren(double wert, const QString &format, Trennzeichen trenn)
{
    // The few patterns in use are read once each.
    struct Gelesen
    {
        QString format;
        std::vector<Muster> abschnitte;
    };
    thread_local std::array<Gelesen, 8> gelesen;
    thread_local std::size_t naechsterPlatz = 0;
    const Gelesen *treffer = nullptr;
    for (const Gelesen &g : gelesen)
        if (!g.abschnitte.empty() && g.format == format) {
            treffer = &g;
            break;
        }
    if (!treffer) {
        Gelesen &platz = gelesen[naechsterPlatz++ % gelesen.size()];
        platz.format = format;
        platz.abschnitte = musterLesen(format);
        treffer = &platz;
    }
    const std::vector<Muster> &abschnitte = treffer->abschnitte;
    const Muster *m = &abschnitte[0];
    bool minus = wert < 0;
    if (wert < 0 && abschnitte.size() >= 2 && !abschnitte[1].teile.empty()) {
        m = &abschnitte[1];
        minus = false;
    } else if (wert == 0 && abschnitte.size() >= 3 && !abschnitte[2].teile.empty()) {
        m = &abschnitte[2];
    }
    if (m->prozent)
        wert *= 100;

    const int pflichtGanz = m->pflichtGanz;
    const int bruchStellen = m->bruchStellen;
    const bool gruppieren = m->gruppieren;
    std::string ganz;
    std::string bruch;
    runden(wert, bruchStellen, ganz, bruch);
    const bool istNull = ganz.empty() && bruch.find_first_not_of('0') == std::string::npos;
    if (int(ganz.size()) < pflichtGanz)
        ganz.insert(0, std::size_t(pflichtGanz - int(ganz.size())), '0');
    // Decimal places: trailing "#" places drop their zeros.
    const std::vector<Muster::Teil::Art> &bruchArten = m->bruchArten;
    std::size_t bruchLaenge = bruch.size();
    while (bruchLaenge > 0 && bruchArten[bruchLaenge - 1] == Muster::Teil::Raute && bruch[bruchLaenge - 1] == '0')
        --bruchLaenge;

    QString out;
    out.reserve(qsizetype(ganz.size() * 4 / 3) + bruchStellen + 16);
    if (minus && !istNull)
        out += u'-';
    // The integer digits from index von to bis, with the group separators.
    const qsizetype ziffernZahl = qsizetype(ganz.size());
    const auto ziffern = [&](qsizetype von, qsizetype bis) {
        for (qsizetype x = von; x <= bis; ++x) {
            out += QChar(ganz[std::size_t(x)]);
            const qsizetype rechts = ziffernZahl - 1 - x;
            if (gruppieren && rechts > 0 && rechts % 3 == 0)
                out += trenn.gruppe;
        }
    };
    // The integer digits fill the integer places from the right, one each;
    // the first place takes all that are left. So every "0" place shows a
    // digit, also with text between the places: "0 0" gives "0 5" for 5 and
    // "12 3" for 123.
    const qsizetype ganzStellen = m->ganzStellen;
    qsizetype stelle = 0;
    bool punktGesehen = false;
    std::size_t bruchIndex = 0;
    for (const Muster::Teil &t : m->teile) {
        switch (t.art) {
        case Muster::Teil::Literal:
            out += t.text;
            break;
        case Muster::Teil::Komma:
            break;
        case Muster::Teil::Punkt:
            if (punktGesehen)
                break;
            if (ganzStellen == 0)
                ziffern(0, ziffernZahl - 1);
            punktGesehen = true;
            out += trenn.dezimal;
            break;
        case Muster::Teil::Null:
        case Muster::Teil::Raute:
            if (punktGesehen) {
                if (bruchIndex < bruchLaenge)
                    out += QChar(bruch[bruchIndex]);
                ++bruchIndex;
            } else {
                const qsizetype bis = stelle - (ganzStellen - ziffernZahl);
                if (bis >= 0)
                    ziffern(stelle == 0 ? 0 : bis, bis);
                ++stelle;
            }
            break;
        }
    }
    return out;
}

} // namespace

bool FuenfzehnStellen(double wert, qint64 *n, int *k)
{
    // The product with 10^k in 64 bits of mantissa is off by less than 2^-14
    // below 10^15; away from a half its rounding is the exact product's.
    if constexpr (std::numeric_limits<long double>::digits < 64) {
        return false;
    } else {
        static const std::array<long double, 23> zehnHoch = [] {
            std::array<long double, 23> z{};
            long double p = 1;
            for (long double &x : z) {
                x = p;
                p *= 10;
            }
            return z;
        }();
        const double a = std::fabs(wert);
        if (!(a >= 1e-7 && a < 1e15))
            return false;
        // The decade from a table; the loop below corrects a miss.
        static const std::array<double, 23> grenzen = [] {
            std::array<double, 23> g{};
            for (int i = 0; i < 23; ++i)
                g[std::size_t(i)] = std::pow(10.0, i - 7);
            return g;
        }();
        int e = -7;
        while (e < 15 && a >= grenzen[std::size_t(e + 8)])
            ++e;
        for (int versuch = 0; versuch < 3; ++versuch) {
            const int kk = 14 - e;
            if (kk < 0 || kk > 22)
                return false;
            const long double p = static_cast<long double>(a) * zehnHoch[std::size_t(kk)];
            if (p < 1e14L) {
                --e;
                continue;
            }
            if (p >= 1e15L) {
                ++e;
                continue;
            }
            const long double ganz = std::floor(p);
            const long double rest = p - ganz;
            if (std::fabs(rest - 0.5L) < 0.01L)
                return false;
            *n = qint64(ganz) + (rest > 0.5L ? 1 : 0);
            *k = kk;
            return true;
        }
        return false;
    }
}

double ZehnHoch(int k)
{
    static const std::array<double, 23> z = [] {
        std::array<double, 23> t{};
        double p = 1;
        for (double &x : t) {
            x = p;
            p *= 10;
        }
        return t;
    }();
    return z[std::size_t(k)];
}

Trennzeichen TrennzeichenDeutsch() { return Trennzeichen{}; }

QString Zahlformat(double wert, const QString &muster) { return Zahlformat(wert, muster, TrennzeichenDeutsch()); }

QString Zahlformat(double wert, const QString &muster, Trennzeichen trenn)
{
    if (!std::isfinite(wert))
        return {};
    if (muster.isEmpty())
        return ZahlAlsText(wert);
    return formatieren(wert, muster, trenn);
}

QString ZahlAlsText(double wert)
{
    if (!std::isfinite(wert))
        return {};
    if (wert == 0.0)
        return QStringLiteral("0");
    const QString minus = wert < 0 ? QStringLiteral("-") : QString();
    const Dezimal d = zerlegen(std::fabs(wert));
    const int exp = d.punkt - 1;
    if (exp >= 15 || exp < -4) {
        QString mantisse = d.ziffern.left(1);
        if (d.ziffern.size() > 1)
            mantisse += u',' + d.ziffern.mid(1);
        return minus + mantisse + u'E' + (exp < 0 ? u'-' : u'+')
               + QString::number(std::abs(exp)).rightJustified(2, u'0');
    }
    QString ganz, bruch;
    if (d.punkt <= 0) {
        ganz = QStringLiteral("0");
        bruch = QString(-d.punkt, u'0') + d.ziffern;
    } else if (d.punkt >= d.ziffern.size()) {
        ganz = d.ziffern + QString(d.punkt - d.ziffern.size(), u'0');
    } else {
        ganz = d.ziffern.left(d.punkt);
        bruch = d.ziffern.mid(d.punkt);
    }
    return minus + ganz + (bruch.isEmpty() ? QString() : QStringLiteral(",") + bruch);
}

double RundenGerade(double wert)
{
    if (!std::isfinite(wert))
        return wert;
    const double unten = std::floor(wert);
    const double rest = wert - unten;
    if (rest < 0.5)
        return unten;
    if (rest > 0.5)
        return unten + 1.0;
    return std::fmod(unten, 2.0) == 0.0 ? unten : unten + 1.0;
}

double RundenKaufmaennisch(double wert)
{
    if (!std::isfinite(wert))
        return wert;
    return wert < 0 ? -std::floor(-wert + 0.5) : std::floor(wert + 0.5);
}

namespace {

// Val's reading: the value, and whether every character but the skipped
// blanks belongs to the number read.
struct ValLesung
{
    double wert = 0;
    bool ganz = false;
};

ValLesung valLesen(const QString &text)
{
    QByteArray s;
    s.reserve(text.size());
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        s.append(c.unicode() < 128 ? char(c.unicode()) : '\x7f');
    }
    qsizetype i = 0;
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'h' || s[1] == 'H' || s[1] == 'o' || s[1] == 'O')) {
        const unsigned basis = (s[1] == 'h' || s[1] == 'H') ? 16 : 8;
        // Exact while the value fits 64 bits without sign; past that each
        // further digit goes on in a double (+inf beyond its range), as the
        // decimal reading does: every digit counts, nothing wraps.
        quint64 genau = 0;
        double gross = -1; // the value once it left 64 bits
        for (i = 2; i < s.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            const int z = std::isdigit(c) ? c - '0' : std::isxdigit(c) ? std::tolower(c) - 'a' + 10 : -1;
            if (z < 0 || unsigned(z) >= basis)
                break;
            if (gross < 0 && genau <= (std::numeric_limits<quint64>::max() - unsigned(z)) / basis) {
                genau = genau * basis + unsigned(z);
                continue;
            }
            if (gross < 0)
                gross = double(genau);
            gross = gross * basis + z;
        }
        return {gross < 0 ? double(genau) : gross, i > 2 && i == s.size()};
    }
    QByteArray zahl;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        zahl += s[i++];
    bool ziffer = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        zahl += s[i++];
        ziffer = true;
    }
    if (i < s.size() && s[i] == '.') {
        zahl += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            zahl += s[i++];
            ziffer = true;
        }
    }
    if (!ziffer)
        return {0.0, s.isEmpty()};
    qsizetype gelesen = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        QByteArray exp = "e";
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exp += s[j++];
        bool expZiffer = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            exp += s[j++];
            expZiffer = true;
        }
        if (expZiffer) {
            zahl += exp;
            gelesen = j;
        }
    }
    // from_chars is independent of the C locale (strtod would want a comma here).
    const bool negativ = zahl.startsWith('-');
    if (zahl.startsWith('+') || negativ)
        zahl.remove(0, 1);
    double v = 0;
    const auto [ende, fehler] = std::from_chars(zahl.constData(), zahl.constData() + zahl.size(), v);
    Q_UNUSED(ende);
    if (fehler == std::errc::result_out_of_range)
        v = zahl.contains("e-") ? 0.0 : std::numeric_limits<double>::infinity();
    return {negativ ? -v : v, gelesen == s.size()};
}

} // namespace

double Val(const QString &text)
{
    return valLesen(text).wert;
}

bool ValLiestAlles(const QString &text)
{
    return valLesen(text).ganz;
}

int GanzImBereich(double wert, int min, int max, int vorgabe)
{
    if (!std::isfinite(wert))
        return vorgabe;
    const double ganz = std::trunc(wert);
    // Both bounds are exact as doubles, so the cast below is in range.
    if (ganz < double(min) || ganz > double(max))
        return vorgabe;
    return int(ganz);
}
