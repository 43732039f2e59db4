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
};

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
    char puffer[40];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::scientific, 14);
    const std::string_view s(puffer, std::size_t(r.ptr - puffer));
    const std::size_t e = s.find('e');
    std::string ziffern;
    ziffern.reserve(40);
    for (std::size_t k = 0; k < e; ++k)
        if (s[k] != '.')
            ziffern += s[k];
    int exponent = 0;
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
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
    ganz = ziffern.substr(0, std::size_t(punkt));
    bruch = ziffern.substr(std::size_t(punkt));
    const std::size_t erste = ganz.find_first_not_of('0');
    ganz = erste == std::string::npos ? std::string() : ganz.substr(erste);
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

    // Digit places before and after the point, grouping.
    int ganzStellen = 0;
    int pflichtGanz = -1; // digit places from the first "0" before the point
    int bruchStellen = 0;
    bool punktGesehen = false;
    bool gruppieren = false;
    for (const Muster::Teil &t : m->teile) {
        if (t.art == Muster::Teil::Punkt && !punktGesehen) {
            punktGesehen = true;
        } else if (t.art == Muster::Teil::Null || t.art == Muster::Teil::Raute) {
            if (punktGesehen) {
                ++bruchStellen;
            } else {
                if (t.art == Muster::Teil::Null && pflichtGanz < 0)
                    pflichtGanz = 0;
                if (pflichtGanz >= 0)
                    ++pflichtGanz;
                ++ganzStellen;
            }
        } else if (t.art == Muster::Teil::Komma && !punktGesehen && ganzStellen > 0) {
            gruppieren = true;
        }
    }
    std::string ganz;
    std::string bruch;
    runden(wert, bruchStellen, ganz, bruch);
    const bool istNull = ganz.empty() && bruch.find_first_not_of('0') == std::string::npos;
    if (int(ganz.size()) < pflichtGanz)
        ganz.insert(0, std::size_t(pflichtGanz - int(ganz.size())), '0');
    QString ganzText = QString::fromLatin1(ganz.data(), qsizetype(ganz.size()));
    if (gruppieren) {
        for (qsizetype k = ganzText.size() - 3; k > 0; k -= 3)
            ganzText.insert(k, trenn.gruppe);
    }
    // Decimal places: trailing "#" places drop their zeros.
    std::vector<Muster::Teil::Art> bruchArten;
    bruchArten.reserve(std::size_t(bruchStellen));
    punktGesehen = false;
    for (const Muster::Teil &t : m->teile) {
        if (t.art == Muster::Teil::Punkt)
            punktGesehen = true;
        else if (punktGesehen && (t.art == Muster::Teil::Null || t.art == Muster::Teil::Raute))
            bruchArten.push_back(t.art);
    }
    std::size_t bruchLaenge = bruch.size();
    while (bruchLaenge > 0 && bruchArten[bruchLaenge - 1] == Muster::Teil::Raute && bruch[bruchLaenge - 1] == '0')
        --bruchLaenge;

    QString out;
    out.reserve(ganzText.size() + bruchStellen + 16);
    if (minus && !istNull)
        out += u'-';
    bool ganzGeschrieben = false;
    std::size_t bruchIndex = 0;
    punktGesehen = false;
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
            if (!ganzGeschrieben) {
                out += ganzText;
                ganzGeschrieben = true;
            }
            punktGesehen = true;
            out += trenn.dezimal;
            break;
        case Muster::Teil::Null:
        case Muster::Teil::Raute:
            if (punktGesehen) {
                if (bruchIndex < bruchLaenge)
                    out += QChar(bruch[bruchIndex]);
                ++bruchIndex;
            } else if (!ganzGeschrieben) {
                out += ganzText;
                ganzGeschrieben = true;
            }
            break;
        }
    }
    return out;
}

} // namespace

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

double Val(const QString &text)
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
        const int basis = (s[1] == 'h' || s[1] == 'H') ? 16 : 8;
        qint64 v = 0;
        for (i = 2; i < s.size() && i < 18; ++i) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            const int z = std::isdigit(c) ? c - '0' : std::isxdigit(c) ? std::tolower(c) - 'a' + 10 : -1;
            if (z < 0 || z >= basis)
                break;
            v = v * basis + z;
        }
        return double(v);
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
        return 0.0;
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
        if (expZiffer)
            zahl += exp;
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
    return negativ ? -v : v;
}
