// Berechnung – the calculation pass over a message text and its number pattern.
#include "Berechnung.h"

#include "Ausdruck.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

BerechnungFehlerHandler g_handler = nullptr;

// Number pattern of the runtime with German separators: "0" and "#" digit
// places, "." decimal comma, "," digit grouping by ".", "%" percent, literal
// text (quoted with "…" or escaped with "\"), up to three sections
// "positive;negative;zero". An empty pattern gives the plain number.
// Private stand-in until the common number formatter exists.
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

QString formatieren(double wert, const QString &format)
{
    if (format.isEmpty())
        return AusdruckZahlSchreiben(wert).replace(u'.', u',');
    const std::vector<Muster> abschnitte = musterLesen(format);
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
            ganzText.insert(k, u'.');
    }
    // Decimal places: trailing "#" places drop their zeros.
    std::vector<Muster::Teil::Art> bruchArten;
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
            out += u',';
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

void setBerechnungFehlerHandler(BerechnungFehlerHandler handler)
{
    g_handler = handler;
}

QString BerechnungenAuswerten(QString &text)
{
    // A format whose output again holds a calculation is worked out once more;
    // no text needs more replacements than it had characters at the start.
    const qsizetype grenze = text.size();
    for (qsizetype runde = 0; runde < grenze; ++runde) {
        const qsizetype s = text.indexOf(u'[');
        if (s < 0)
            break;
        const qsizetype e = text.indexOf(u']', s);
        if (e < 0 || e < s + 2)
            break;
        const QString inhalt = text.mid(s + 1, e - s - 1).toLower();
        QString ausdruck = inhalt;
        QString format = QStringLiteral("0.00");
        const qsizetype semikolon = inhalt.indexOf(u';');
        if (semikolon >= 0) {
            ausdruck = inhalt.left(semikolon);
            format = inhalt.mid(semikolon + 1);
        }
        double wert = 0;
        try {
            wert = EvaluateExpression(ausdruck);
        } catch (const Fehler &f) {
            const QString schritt = QStringLiteral("Es ist ein Fehler bei der Berechnung von ~~") + text
                                    + QStringLiteral("~~ aufgetreten.");
            const int antwort = g_handler ? g_handler(f, schritt) : 5;
            if (antwort == 2 || antwort == 3) {
                text.clear();
                return text;
            }
            wert = 0;
        }
        text.replace(s, e - s + 1, formatieren(wert, format));
    }
    return text;
}
