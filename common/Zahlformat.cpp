// Zahlformat – number formatting by pattern, rounding and the leading-number reader.
#include "Zahlformat.h"

#include <charconv>
#include <cctype>
#include <limits>
#include <cmath>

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

// Adds one to a string of decimal digits.
QString plusEins(QString z)
{
    for (qsizetype i = z.size() - 1; i >= 0; --i) {
        if (z[i] == u'9') {
            z[i] = u'0';
        } else {
            z[i] = QChar(z[i].unicode() + 1);
            return z;
        }
    }
    return QStringLiteral("1") + z;
}

// The digits of round(a × 10^dec), half away from zero, without leading zeros
// ("" for zero).
QString gerundeteZiffern(const Dezimal &d, int dec)
{
    if (d.ziffern.isEmpty())
        return {};
    const qsizetype k = qsizetype(d.punkt) + dec;
    QString n;
    if (k >= d.ziffern.size()) {
        n = d.ziffern + QString(k - d.ziffern.size(), u'0');
    } else if (k < 0) {
        return {};
    } else {
        n = d.ziffern.left(k);
        if (d.ziffern[k] >= u'5')
            n = plusEins(n);
    }
    qsizetype lead = 0;
    while (lead < n.size() && n[lead] == u'0')
        ++lead;
    return n.mid(lead);
}

bool istPlatzhalter(QChar c) { return c == u'0' || c == u'#' || c == u'.'; }

} // namespace

Trennzeichen TrennzeichenDeutsch() { return Trennzeichen{}; }

QString Zahlformat(double wert, const QString &muster) { return Zahlformat(wert, muster, TrennzeichenDeutsch()); }

QString Zahlformat(double wert, const QString &muster, Trennzeichen trenn)
{
    if (!std::isfinite(wert))
        return {};
    if (muster.isEmpty())
        return ZahlAlsText(wert);

    qsizetype von = -1, bis = -1;
    for (qsizetype i = 0; i < muster.size(); ++i) {
        if (istPlatzhalter(muster[i])) {
            if (von < 0)
                von = i;
            bis = i;
        }
    }
    if (von < 0) // no placeholder: the pattern is literal text
        return muster;
    const QString vorne = muster.left(von);
    const QString hinten = muster.mid(bis + 1);
    const QString zahl = muster.mid(von, bis - von + 1);

    const qsizetype punkt = zahl.indexOf(u'.');
    const QString ganzMuster = punkt < 0 ? zahl : zahl.left(punkt);
    const QString bruchMuster = punkt < 0 ? QString() : zahl.mid(punkt + 1);
    const int minGanz = int(ganzMuster.count(u'0'));
    const bool gruppieren = ganzMuster.contains(u',');
    const int minBruch = int(bruchMuster.count(u'0'));
    const int maxBruch = minBruch + int(bruchMuster.count(u'#'));

    const QString n = gerundeteZiffern(zerlegen(std::fabs(wert)), maxBruch);
    QString ganz = n.size() > maxBruch ? n.left(n.size() - maxBruch) : QString();
    QString bruch = n.right(qMin<qsizetype>(n.size(), maxBruch));
    bruch = QString(maxBruch - bruch.size(), u'0') + bruch;
    while (bruch.size() > minBruch && bruch.endsWith(u'0'))
        bruch.chop(1);
    if (ganz.size() < minGanz)
        ganz = QString(minGanz - ganz.size(), u'0') + ganz;
    if (gruppieren) {
        for (qsizetype i = ganz.size() - 3; i > 0; i -= 3)
            ganz.insert(i, trenn.gruppe);
    }

    QString text = ganz;
    if (punkt >= 0)
        text += trenn.dezimal + bruch;
    const bool nurNullen = n.isEmpty();
    return (wert < 0 && !nurNullen ? QStringLiteral("-") : QString()) + vorne + text + hinten;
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
