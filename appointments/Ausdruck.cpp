// Ausdruck – the rewriting evaluator, its number reader and writer, and the
// tables of constants and functions.
//
// Positions in the comments and in the operand routines are 1-based, as the
// rewriting rules count them; QString indexes are that minus one.
#include "Ausdruck.h"

#include "Fehler.h"
#include "Routinen.h"
#include "Uhr.h"
#include "Z_Alles.h"
#include "Zahlformat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>

namespace {

constexpr int MaxTiefe = 200;          // nested bracket groups
constexpr qsizetype MaxLaenge = 32767; // positions are 16-bit

// Ends the evaluation with the failure mark (caught in EvaluateExpression).
struct Fehlmarke
{
};

const QString Quelle = QStringLiteral("EvaluateExpression");

[[noreturn]] void ueberlauf()
{
    FehlerAusloesen(FehlerNr::Ueberlauf, QStringLiteral("Überlauf"), Quelle);
}
[[noreturn]] void durchNull()
{
    FehlerAusloesen(FehlerNr::DivisionDurchNull, QStringLiteral("Division durch Null"), Quelle);
}
[[noreturn]] void ungueltig()
{
    FehlerAusloesen(FehlerNr::UngueltigerAufruf, QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument"),
                    Quelle);
}

// Checked arithmetic: a result beyond the double range is an overflow fault.
double endlich(double v)
{
    if (std::isnan(v))
        ungueltig();
    if (!std::isfinite(v))
        ueberlauf();
    return v;
}
double plus(double a, double b) { return endlich(a + b); }
double minus(double a, double b) { return endlich(a - b); }
double mal(double a, double b) { return endlich(a * b); }
double durch(double a, double b)
{
    if (b == 0)
        durchNull();
    return endlich(a / b);
}
double ln(double x)
{
    if (!(x > 0))
        ungueltig();
    return std::log(x);
}
double wurzel(double x)
{
    if (x < 0)
        ungueltig();
    return std::sqrt(x);
}
double ex(double x) { return endlich(std::exp(x)); }
double sgn(double x) { return double((x > 0) - (x < 0)); }

// x rounded to the nearest integer, ties to even; outside 32 bits an overflow.
qint32 ganzzahl(double x)
{
    const double r = std::nearbyint(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        ueberlauf();
    return qint32(r);
}

double potenz(double y, double x)
{
    if (y == 0 && x < 0)
        durchNull();
    return endlich(std::pow(y, x));
}

const double h = 2.0 * std::atan(1.0); // pi/2
const double ln10 = std::log(10.0);

// Function table: longer names before the shorter ones they contain. A guard
// that answers true refuses the operand with the failure mark.
struct Funktion
{
    QStringView name;
    bool (*verweigert)(double);
    double (*wert)(double);
};

bool keiner(double) { return false; }

const std::array<Funktion, 29> Funktionen{{
    {u"ARCSINH", keiner, [](double x) { return ln(plus(wurzel(plus(mal(x, x), 1)), x)); }},
    {u"ARCCOSH", [](double x) { return std::fabs(x) < 1; },
     [](double x) { return ln(plus(wurzel(minus(mal(x, x), 1)), x)); }},
    {u"ARCTANH", [](double x) { return std::fabs(x) == 1; },
     [](double x) { return ln(durch(plus(1, x), minus(1, x))) / 2; }},
    {u"ARCSECH", [](double x) { return std::fabs(x) > 1; },
     [](double x) { return ln(durch(plus(wurzel(minus(1, mal(x, x))), 1), x)); }},
    {u"ARCCSCH", [](double x) { return x == 0; },
     [](double x) { return ln(durch(plus(mal(sgn(x), wurzel(plus(mal(x, x), 1))), 1), x)); }},
    {u"ARCCOTH", [](double x) { return std::fabs(x) == 1; },
     [](double x) { return ln(durch(plus(x, 1), minus(x, 1))) / 2; }},
    {u"ARCSIN", [](double x) { return std::fabs(x) > 1; },
     [](double x) { return std::atan(durch(x, wurzel(minus(1, mal(x, x))))); }},
    {u"ARCCOS", [](double x) { return std::fabs(x) > 1; },
     [](double x) { return h - std::atan(durch(x, wurzel(minus(1, mal(x, x))))); }},
    {u"ARCSEC", [](double x) { return std::fabs(x) <= 1; },
     [](double x) { return std::atan(durch(x, wurzel(minus(mal(x, x), 1)))) + sgn(sgn(x) - 1) * h; }},
    {u"ARCCSC", [](double x) { return std::fabs(x) <= 1; },
     [](double x) { return std::atan(durch(x, wurzel(minus(mal(x, x), 1)))) + (sgn(x) - 1) * h; }},
    {u"ARCCOT", keiner, [](double x) { return std::atan(x) + h; }},
    {u"SINH", keiner, [](double x) { return minus(ex(x), ex(-x)) / 2; }},
    {u"TANH", keiner, [](double x) { return durch(minus(ex(x), ex(-x)), plus(ex(x), ex(-x))); }},
    {u"SECH", keiner, [](double x) { return durch(2, plus(ex(x), ex(-x))); }},
    {u"CSCH", keiner, [](double x) { return durch(2, minus(ex(x), ex(-x))); }},
    {u"COTH", [](double x) { return x == 0; },
     [](double x) { return durch(plus(ex(x), ex(-x)), minus(ex(x), ex(-x))); }},
    {u"SEC", [](double x) { return std::fabs(x) == h; }, [](double x) { return durch(1, std::cos(x)); }},
    {u"CSC", [](double x) { return x == 0; }, [](double x) { return durch(1, std::sin(x)); }},
    {u"COT", [](double x) { return std::fabs(x) == h || x == 0; }, [](double x) { return durch(1, std::tan(x)); }},
    {u"SIN", keiner, [](double x) { return std::sin(x); }},
    {u"COS", keiner, [](double x) { return std::cos(x); }},
    {u"TAN", [](double x) { return std::fabs(x) == h; }, [](double x) { return endlich(std::tan(x)); }},
    {u"ATN", keiner, [](double x) { return std::atan(x); }},
    {u"LOG", [](double x) { return x <= 0; }, [](double x) { return ln(x); }},
    {u"EXP", keiner, [](double x) { return ex(x); }},
    {u"SQR", [](double x) { return x < 0; }, [](double x) { return wurzel(x); }},
    {u"CLG", [](double x) { return x <= 0; }, [](double x) { return ln(x) / ln10; }},
    {u"ABS", keiner, [](double x) { return std::fabs(x); }},
    {u"NOT", keiner, [](double x) { return double(~ganzzahl(x)); }},
}};

// Constant table, replaced in this order, names matched with their letter case.
struct Konstante
{
    QString name;
    QString wert;
};

std::optional<std::array<Konstante, 3>> g_konstanten;

const std::array<Konstante, 3> &konstanten()
{
    if (!g_konstanten) {
        const QString heute = QString::number(Date2Num(Uhr::today().toString(QStringLiteral("MM-dd-yyyy"))));
        g_konstanten = std::array<Konstante, 3>{{
            {QStringLiteral("PI"), QStringLiteral("3.14159265358979323846")},
            {QStringLiteral("e"), QStringLiteral("2.71828182845904523536")},
            {QStringLiteral("@TODAY"), heute},
        }};
    }
    return *g_konstanten;
}

const std::array<QStringView, 2> Logisch{u"AND", u"OR"};

quint64 g_direkt = 0;

bool istZiffer(QChar c) { return c >= u'0' && c <= u'9'; }

// Working state of one evaluation. Positions are 1-based.
class Auswertung
{
public:
    Auswertung(const QString &eingabe, int tiefe) : m_eingabe(eingabe), m_tiefe(tiefe) {}
    double lauf();

private:
    QChar an(qsizetype pos) const { return m_t.at(pos - 1); }
    qsizetype finde(QStringView was, qsizetype ab = 1) const
    {
        return m_t.indexOf(was, ab - 1) + 1;
    }
    qsizetype findeOderN(QStringView was) const
    {
        const qsizetype at = finde(was);
        return at == 0 ? m_t.size() : at;
    }
    void laengePruefen() const
    {
        if (m_t.size() > MaxLaenge)
            throw Fehlmarke{};
    }

    struct Links
    {
        double y;
        qsizetype anfang; // first position of the operand (before it stays)
    };
    struct Rechts
    {
        double x;
        qsizetype rest; // first position of the remainder
    };
    Links links(qsizetype p) const;
    Rechts rechts(qsizetype p) const;
    bool istZahl(const QString &text) const;
    // Replaces positions von..bis by the written form of r; true when the whole
    // text is then that written form.
    bool ersetzen(qsizetype von, qsizetype bis, double r);

    void konstantenEinsetzen();
    void klammern();
    void funktionen();
    void fakultaeten();
    void vorzeichenPaare();
    std::optional<double> potenzen();
    std::optional<double> punktrechnung();
    std::optional<double> strichrechnung();
    std::optional<double> vergleiche();
    void logik();

    // Characters the text held once constants were in and letters were upper
    // case. A step only ever writes digits, ".", "+", "-", "E" and blanks
    // back, so a character not among these never appears later: a step
    // whose operator needs one that is missing has nothing to do.
    bool hatte(char16_t c) const { return c < 128 && (m_zeichen[c >> 6] >> (c & 63)) & 1; }
    bool hatteAlle(QStringView wort) const
    {
        for (const QChar c : wort)
            if (c != u'E' && !hatte(c.unicode()))
                return false;
        return true;
    }
    void zeichenMerken()
    {
        m_zeichen[0] = m_zeichen[1] = 0;
        for (const QChar c : m_t)
            if (c.unicode() < 128)
                m_zeichen[c.unicode() >> 6] |= quint64(1) << (c.unicode() & 63);
    }

    const QString &m_eingabe;
    int m_tiefe;
    QString m_t;
    quint64 m_zeichen[2] = {0, 0};
};

bool Auswertung::istZahl(const QString &text) const
{
    const QString w = AusdruckZahlSchreiben(AusdruckZahlLesen(text));
    return text == w || (text.size() == w.size() + 1 && text.at(0) == u'+' && QStringView(text).mid(1) == w);
}

// Left operand of position p: scans leftwards over "1234567890.-+DE".
Auswertung::Links Auswertung::links(qsizetype p) const
{
    bool exponentErlaubt = true;
    bool vorzeichen = false;
    qsizetype anfang = 1;
    for (qsizetype i = p - 1;; --i) {
        if (i < 1) {
            anfang = 1;
            break;
        }
        const QChar c = an(i);
        const bool zeichen = c == u'-' || c == u'+';
        const bool exponent = exponentErlaubt && (c == u'D' || c == u'E');
        if (!(istZiffer(c) || c == u'.' || zeichen || exponent)) {
            anfang = i + 1;
            break;
        }
        if (zeichen && !vorzeichen && i != 1) {
            const QChar davor = an(i - 1);
            if (istZiffer(davor) || davor == u'.') {
                anfang = i + 1; // an operator between two numbers
                break;
            }
            vorzeichen = true;
            continue;
        }
        if (exponent) {
            vorzeichen = false;
            exponentErlaubt = false;
            continue;
        }
        if (zeichen) {
            anfang = vorzeichen ? i + 1 : i;
            break;
        }
    }
    Links l{AusdruckZahlLesen(QStringView(m_t).mid(anfang - 1, p - anfang)), anfang};
    // An exponent letter with no digits before it is no part of a number: it
    // reads as 0 and stays in the text, so the "D" of "AND" keeps its keyword
    // ('2=2AND3=3' yields 0).
    if (l.anfang < p && (an(l.anfang) == u'D' || an(l.anfang) == u'E'))
        ++l.anfang;
    return l;
}

// Right operand after position p.
Auswertung::Rechts Auswertung::rechts(qsizetype p) const
{
    const QStringView rest = QStringView(m_t).mid(qMin(p, m_t.size()));
    const double x = AusdruckZahlLesen(rest);
    if (rest == AusdruckZahlSchreiben(x))
        return {x, m_t.size() + 1};
    qsizetype i = 0;
    if (!rest.isEmpty() && (rest[0] == u'+' || rest[0] == u'-')) {
        if ((rest[0] == u'+' && x > 0) || (rest[0] == u'-' && x < 0))
            i = 1;
        else
            return {x, p + 1};
    }
    bool punkt = false;
    bool exponent = false;
    while (i < rest.size()) {
        const QChar c = rest[i];
        if (istZiffer(c)) {
            ++i;
        } else if (c == u'.' && !punkt) {
            punkt = true;
            ++i;
        } else if ((c == u'D' || c == u'E') && !exponent) {
            exponent = true;
            ++i;
            if (i < rest.size() && (rest[i] == u'+' || rest[i] == u'-'))
                ++i;
        } else {
            break;
        }
    }
    return {x, p + 1 + i};
}

bool Auswertung::ersetzen(qsizetype von, qsizetype bis, double r)
{
    const QString w = AusdruckZahlSchreiben(r);
    m_t.replace(von - 1, bis - von + 1, w);
    laengePruefen();
    return m_t == w;
}

// Constants, searched from the start after each replacement; a name
// inside a quoted string ends the work on that constant.
void Auswertung::konstantenEinsetzen()
{
    for (const Konstante &k : konstanten()) {
        for (;;) {
            const qsizetype at = m_t.indexOf(k.name);
            if (at < 0)
                break;
            if (InCount(m_t.left(at), QStringLiteral("\"")) % 2 != 0)
                break;
            m_t.replace(at, k.name.size(), k.wert);
            laengePruefen();
        }
    }
}

// Bracket groups from left to right, each worked out by a nested
// evaluation of its own.
void Auswertung::klammern()
{
    qsizetype p = 0;
    for (;;) {
        const qsizetype auf = finde(u"(", p + 1);
        if (auf == 0)
            return;
        p = auf;
        const int m = PMatch(m_t.mid(p - 1));
        if (m < 2)
            throw Fehlmarke{}; // a "(" that is never closed, as in ")("
        const QString innen = m_t.mid(p, m - 2);
        double wert;
        if (istZahl(innen)) {
            wert = AusdruckZahlLesen(innen);
        } else {
            if (m_tiefe + 1 > MaxTiefe)
                throw Fehlmarke{};
            wert = Auswertung(innen, m_tiefe + 1).lauf();
        }
        ersetzen(p, p + m - 1, wert);
    }
}

// Functions in table order, each on the number after its name.
void Auswertung::funktionen()
{
    for (const Funktion &f : Funktionen) {
        if (!hatteAlle(f.name))
            continue;
        for (;;) {
            const qsizetype at = finde(f.name);
            if (at == 0)
                break;
            const Rechts r = rechts(at + f.name.size() - 1);
            if (f.verweigert(r.x))
                throw Fehlmarke{};
            ersetzen(at, r.rest - 1, f.wert(r.x));
        }
    }
}

// "!" on up to four digits directly before it.
void Auswertung::fakultaeten()
{
    for (;;) {
        const qsizetype pos = finde(u"!");
        if (pos == 0)
            return;
        qsizetype k = 0;
        while (k < 4 && pos - 1 - k >= 1 && istZiffer(an(pos - 1 - k)))
            ++k;
        if (k == 4 && pos - 5 >= 1 && istZiffer(an(pos - 5)))
            throw Fehlmarke{};
        const qsizetype anfang = pos - k;
        const double n = k > 0 ? AusdruckZahlLesen(QStringView(m_t).mid(anfang - 1)) : 0.0;
        if (n > 170)
            throw Fehlmarke{};
        ersetzen(anfang, pos, Factorial(int(n)));
    }
}

// "++" to "+", "-+" to "-", "--" to "+", blanks keeping the length
// until all pairs are gone.
void Auswertung::vorzeichenPaare()
{
    static const std::array<QStringView, 3> paare{u"++", u"-+", u"--"};
    static const std::array<QStringView, 3> ersatz{u"+ ", u"- ", u"+ "};
    // Lowest index where each pair may still occur; a replacement changes only
    // its own two characters, so pairs before the one to its left stay as they were.
    std::array<qsizetype, 3> ab{0, 0, 0};
    bool ersetzt = false;
    for (;;) {
        qsizetype at = -1;
        std::size_t j = 0;
        for (; j < paare.size(); ++j) {
            at = m_t.indexOf(paare[j], ab[j]);
            ab[j] = at < 0 ? m_t.size() : at;
            if (at >= 0)
                break;
        }
        if (at < 0)
            break;
        m_t.replace(at, 2, ersatz[j].toString());
        for (qsizetype &a : ab)
            a = qMin(a, qMax<qsizetype>(0, at - 1));
        ersetzt = true;
    }
    if (ersetzt)
        m_t = Compact(m_t);
}

// "^" from left to right.
std::optional<double> Auswertung::potenzen()
{
    for (;;) {
        const qsizetype pos = finde(u"^");
        if (pos == 0)
            return std::nullopt;
        if (pos == 1)
            throw Fehlmarke{};
        const Links l = links(pos);
        const Rechts r = rechts(pos);
        const double w = potenz(l.y, r.x);
        if (ersetzen(l.anfang, r.rest - 1, w))
            return AusdruckZahlLesen(m_t);
    }
}

// "*", "/", "\" and "MOD", the leftmost first.
std::optional<double> Auswertung::punktrechnung()
{
    for (;;) {
        const qsizetype n = m_t.size();
        const qsizetype pMal = findeOderN(u"*");
        const qsizetype pDurch = findeOderN(u"/");
        const qsizetype pGanz = findeOderN(u"\\");
        const qsizetype pMod = findeOderN(u"MOD");
        const qsizetype pos = MinInt(MinInt(qint16(pMal), qint16(pDurch)), MinInt(qint16(pGanz), qint16(pMod)));
        if (pos == n)
            return std::nullopt;
        if (pos == 1)
            throw Fehlmarke{};
        const Links l = links(pos);
        const bool mod = pos == pMod;
        const Rechts r = rechts(mod ? pos + 2 : pos);
        const double y = l.y;
        const double x = r.x;
        double w = 0;
        if (pos == pMal) {
            w = mal(y, x);
        } else if (pos == pDurch) {
            if (x == 0)
                throw Fehlmarke{};
            w = durch(y, x);
        } else {
            if (x == 0)
                throw Fehlmarke{};
            const qint64 a = ganzzahl(y);
            const qint64 b = ganzzahl(x);
            if (b == 0)
                durchNull();
            const qint64 q = mod ? a % b : a / b;
            if (q > 2147483647)
                ueberlauf(); // -2147483648 \ -1
            w = double(q);
        }
        if (ersetzen(l.anfang, r.rest - 1, w))
            return AusdruckZahlLesen(m_t);
    }
}

// "+" and "-"; a "-" is an operator only after a digit, a "+" unless
// it follows an exponent letter.
std::optional<double> Auswertung::strichrechnung()
{
    qsizetype durchlaeufe = 0;
    for (;;) {
        const qsizetype n = m_t.size();
        qsizetype pp = n;
        for (qsizetype i = finde(u"+", 2); i != 0; i = finde(u"+", i + 1)) {
            const QChar davor = an(i - 1);
            if (davor != u'D' && davor != u'E') {
                pp = i;
                break;
            }
        }
        qsizetype pm = n;
        qsizetype ab = 1;
        for (;;) {
            if (++durchlaeufe == n + 1)
                return std::nullopt;
            const qsizetype i = finde(u"-", ab);
            if (i == 0)
                break;
            if (i == 1) {
                const double v = AusdruckZahlLesen(m_t);
                if (AusdruckZahlSchreiben(v).size() + (v < 0 ? 0 : 1) == n)
                    return v;
                ab = 2;
                continue;
            }
            if (istZiffer(an(i - 1))) {
                pm = i;
                break;
            }
            ab = i + 1;
        }
        const qsizetype pos = qMin(pp, pm);
        if (pos == n)
            return std::nullopt;
        const Links l = links(pos);
        const Rechts r = rechts(pos);
        const double w = pos == pp ? plus(l.y, r.x) : minus(l.y, r.x);
        durchlaeufe = 0;
        if (ersetzen(l.anfang, r.rest - 1, w))
            return AusdruckZahlLesen(m_t);
    }
}

// "=", ">" and "<", of numbers or of quoted strings.
std::optional<double> Auswertung::vergleiche()
{
    for (;;) {
        const qsizetype n = m_t.size();
        const qsizetype pos = qMin(findeOderN(u"="), qMin(findeOderN(u">"), findeOderN(u"<")));
        if (pos == n)
            return std::nullopt;
        if (pos == 1)
            throw Fehlmarke{};
        const QChar op = an(pos);
        int vergleich;
        qsizetype von;
        qsizetype bis;
        if (an(pos - 1) == u'"') {
            const qsizetype auf = QInstrB(int(pos - 2), m_t, QStringLiteral("\""));
            const qsizetype zu = finde(u"\"", pos + 2);
            if (auf == 0 || zu == 0)
                ungueltig(); // a quote is missing
            const QStringView links = QStringView(m_t).mid(auf, pos - 1 - auf - 1);
            const QStringView rechts = QStringView(m_t).mid(pos + 1, zu - pos - 2);
            vergleich = links.compare(rechts);
            von = auf;
            bis = zu;
        } else {
            const Links l = links(pos);
            const Rechts r = rechts(pos);
            vergleich = l.y < r.x ? -1 : (l.y > r.x ? 1 : 0);
            von = l.anfang;
            bis = r.rest - 1;
        }
        const bool gilt = (op == u'=' && vergleich == 0) || (op == u'>' && vergleich > 0)
                          || (op == u'<' && vergleich < 0);
        if (ersetzen(von, bis, gilt ? -1.0 : 0.0))
            return AusdruckZahlLesen(m_t);
    }
}

// Every "AND", then every "OR", bitwise on 32-bit integers.
void Auswertung::logik()
{
    for (const QStringView wort : Logisch) {
        if (!hatteAlle(wort))
            continue;
        for (;;) {
            const qsizetype pos = finde(wort);
            if (pos == 0)
                break;
            if (pos == 1)
                ungueltig();
            const Links l = links(pos);
            const Rechts r = rechts(pos + wort.size() - 1);
            const qint32 a = ganzzahl(l.y);
            const qint32 b = ganzzahl(r.x);
            ersetzen(l.anfang, r.rest - 1, double(wort == u"AND" ? (a & b) : (a | b)));
        }
    }
}

// The evaluation without rewriting, for the plain expressions messages hold:
// numbers, bracket groups, functions on a group, "!" on a whole number of up
// to four digits, one "-" before an operand, "^", "* / \ MOD", "+ -",
// comparisons, AND and OR. Each step's result is rounded to what its written
// form reads back as, exactly where the rewriting writes it; the operators
// bind as the rewriting's steps take them. Anything else, and every fault or
// refusal, gives up (nothing), and the rewriting decides.
class Schnell
{
public:
    explicit Schnell(QStringView t) : m_t(t) {}
    std::optional<double> lauf()
    {
        if (m_t.size() > 2000)
            return std::nullopt;
        try {
            const double v = ebene(0);
            if (m_pos != m_t.size())
                return std::nullopt;
            return v;
        } catch (...) {
            return std::nullopt;
        }
    }

private:
    struct Aufgeben
    {
    };
    enum class Op { Keiner, Oder, Und, Gleich, Groesser, Kleiner, Plus, Minus, Mal, Durch, Ganz, Mod, Hoch };

    static int stufe(Op op)
    {
        switch (op) {
        case Op::Oder: return 0;
        case Op::Und: return 1;
        case Op::Gleich: case Op::Groesser: case Op::Kleiner: return 2;
        case Op::Plus: case Op::Minus: return 3;
        case Op::Mal: case Op::Durch: case Op::Ganz: case Op::Mod: return 4;
        case Op::Hoch: return 5;
        default: return -1;
        }
    }

    bool wort(QStringView w) const
    {
        if (m_t.size() - m_pos < w.size())
            return false;
        for (qsizetype i = 0; i < w.size(); ++i)
            if (m_t[m_pos + i] != w[i])
                return false;
        return true;
    }

    Op naechster(qsizetype *laenge) const
    {
        *laenge = 1;
        if (m_pos >= m_t.size())
            return Op::Keiner;
        switch (m_t[m_pos].unicode()) {
        case u'=': return Op::Gleich;
        case u'>': return Op::Groesser;
        case u'<': return Op::Kleiner;
        case u'+': return Op::Plus;
        case u'-': return Op::Minus;
        case u'*': return Op::Mal;
        case u'/': return Op::Durch;
        case u'\\': return Op::Ganz;
        case u'^': return Op::Hoch;
        default: break;
        }
        switch (m_t[m_pos].unicode()) {
        case u'M': *laenge = 3; return wort(u"MOD") ? Op::Mod : Op::Keiner;
        case u'A': *laenge = 3; return wort(u"AND") ? Op::Und : Op::Keiner;
        case u'O': *laenge = 2; return wort(u"OR") ? Op::Oder : Op::Keiner;
        default: return Op::Keiner;
        }
    }

    // What its written form (15 significant digits) reads back as; a whole
    // number below 1E+15 is its own written form.
    static double gerundet(double v)
    {
        if (std::fabs(v) < 1e15 && v == std::trunc(v))
            return v + 0.0;
        if (!std::isfinite(v))
            throw Aufgeben{};
        qint64 n = 0;
        int k = 0;
        if (FuenfzehnStellen(v, &n, &k)) {
            // n and 10^k are exact doubles: one division rounds as reading
            // the written digits back does.
            const double w = double(n) / ZehnHoch(k);
            return v < 0 ? -w : w;
        }
        char puffer[40];
        const auto geschrieben = std::to_chars(puffer, puffer + sizeof puffer, v, std::chars_format::scientific, 14);
        double w = 0;
        const auto gelesen = std::from_chars(puffer, geschrieben.ptr, w);
        if (gelesen.ec != std::errc() || w == 0 || !std::isfinite(w))
            throw Aufgeben{};
        return w;
    }

    // Operands joined by operators of step n or later, each step from the
    // left.
    double ebene(int n)
    {
        double links = operand();
        for (;;) {
            qsizetype laenge = 0;
            const Op op = naechster(&laenge);
            const int s = stufe(op);
            if (s < n)
                return links;
            m_pos += laenge;
            m_nachWort = op == Op::Und ? 1 : op == Op::Mod ? 2 : 0;
            m_nachMinus = op == Op::Minus || op == Op::Plus;
            const double rechts = ebene(s + 1);
            links = gerundet(rechnen(op, links, rechts));
        }
    }

    // AusdruckZahlLesen for digits with at most one point.
    static double zahlLesen(QStringView zahl)
    {
        // Up to 15 digits are an exact whole number; one division by an
        // exact power of ten rounds as the reader does.
        if (zahl.size() <= 16) {
            qint64 m = 0;
            int ziffern = 0, nachPunkt = -1;
            for (const QChar c : zahl) {
                if (c == u'.') {
                    nachPunkt = 0;
                    continue;
                }
                m = m * 10 + (c.unicode() - u'0');
                ++ziffern;
                if (nachPunkt >= 0)
                    ++nachPunkt;
            }
            if (ziffern > 0 && ziffern <= 15)
                return nachPunkt > 0 ? double(m) / ZehnHoch(nachPunkt) : double(m);
        }
        char puffer[64];
        if (zahl.size() >= qsizetype(sizeof puffer))
            return AusdruckZahlLesen(zahl);
        for (qsizetype i = 0; i < zahl.size(); ++i)
            puffer[i] = char(zahl[i].unicode());
        double w = 0;
        const auto r = std::from_chars(puffer, puffer + zahl.size(), w);
        if (r.ec != std::errc())
            return AusdruckZahlLesen(zahl);
        return w;
    }

    static double rechnen(Op op, double y, double x)
    {
        switch (op) {
        case Op::Oder: return double(ganzzahl(y) | ganzzahl(x));
        case Op::Und: return double(ganzzahl(y) & ganzzahl(x));
        case Op::Gleich: return y == x ? -1.0 : 0.0;
        case Op::Groesser: return y > x ? -1.0 : 0.0;
        case Op::Kleiner: return y < x ? -1.0 : 0.0;
        case Op::Plus: return plus(y, x);
        case Op::Minus: return minus(y, x);
        case Op::Mal: return mal(y, x);
        case Op::Durch:
            if (x == 0)
                throw Aufgeben{};
            return durch(y, x);
        case Op::Ganz:
        case Op::Mod: {
            if (x == 0)
                throw Aufgeben{};
            const qint64 a = ganzzahl(y);
            const qint64 b = ganzzahl(x);
            if (b == 0)
                throw Aufgeben{};
            const qint64 q = op == Op::Mod ? a % b : a / b;
            if (q > 2147483647)
                throw Aufgeben{};
            return double(q);
        }
        case Op::Hoch: return potenz(y, x);
        default: throw Aufgeben{};
        }
    }

    // [-] (number [!] | group | function group), then the checks that keep
    // the rewriting's own readings out.
    double operand()
    {
        const int nachWort = m_nachWort;
        const bool nachVorzeichen = m_nachMinus;
        m_nachWort = 0;
        m_nachMinus = false;
        bool minus = false;
        if (m_pos < m_t.size() && m_t[m_pos] == u'-') {
            if (nachVorzeichen)
                throw Aufgeben{}; // a sign pair
            minus = true;
            ++m_pos;
        }
        double v;
        bool erzeugt = true; // written back by a step (a group or a function)
        if (m_pos >= m_t.size())
            throw Aufgeben{};
        const QChar c = m_t[m_pos];
        if (istZiffer(c) || c == u'.') {
            erzeugt = false;
            const qsizetype anfang = m_pos;
            bool punkt = false;
            while (m_pos < m_t.size() && (istZiffer(m_t[m_pos]) || (m_t[m_pos] == u'.' && !punkt))) {
                punkt = punkt || m_t[m_pos] == u'.';
                ++m_pos;
            }
            const QStringView zahl = m_t.mid(anfang, m_pos - anfang);
            // "5." before a "-" is no operand of a subtraction there.
            if (zahl.endsWith(u'.'))
                throw Aufgeben{};
            v = zahlLesen(zahl);
            if (m_pos < m_t.size() && m_t[m_pos] == u'!') {
                if (punkt || zahl.size() > 4)
                    throw Aufgeben{};
                ++m_pos;
                if (v > 170)
                    throw Aufgeben{};
                v = gerundet(Factorial(int(v)));
                if (m_pos < m_t.size() && m_t[m_pos] == u'!')
                    throw Aufgeben{};
            }
        } else if (c == u'(') {
            v = gruppe();
        } else {
            const Funktion *f = nullptr;
            for (const Funktion &k : Funktionen)
                if (wort(k.name) && (!f || k.name.size() > f->name.size()))
                    f = &k;
            if (!f)
                throw Aufgeben{};
            m_pos += f->name.size();
            if (m_pos >= m_t.size() || m_t[m_pos] != u'(')
                throw Aufgeben{};
            const double x = gruppe();
            if (f->verweigert(x))
                throw Aufgeben{};
            v = gerundet(f->wert(x));
        }
        if (m_pos < m_t.size()) {
            const QChar n = m_t[m_pos];
            // A number written right after a group, a function or a number.
            if (n == u'(' || n == u'.' || istZiffer(n) || n == u'!')
                throw Aufgeben{};
        }
        // A step's negative result after a sign becomes a sign pair.
        if (erzeugt && v < 0 && (minus || nachVorzeichen))
            throw Aufgeben{};
        if (minus) {
            if (v == 0)
                throw Aufgeben{};
            v = -v;
        }
        // After AND (or MOD) the next operator of an earlier step reads the
        // operand together with the "D" before it.
        qsizetype laenge = 0;
        const Op danach = naechster(&laenge);
        if (nachWort == 1 && stufe(danach) >= 2)
            throw Aufgeben{};
        if (nachWort == 2 && danach == Op::Hoch)
            throw Aufgeben{};
        return v;
    }

    double gruppe()
    {
        if (++m_tiefe > 100)
            throw Aufgeben{};
        ++m_pos; // "("
        m_nachWort = 0;
        m_nachMinus = false;
        const double v = ebene(0);
        if (m_pos >= m_t.size() || m_t[m_pos] != u')')
            throw Aufgeben{};
        ++m_pos;
        --m_tiefe;
        return gerundet(v);
    }

    QStringView m_t;
    qsizetype m_pos = 0;
    int m_tiefe = 0;
    int m_nachWort = 0;    // 1 after AND, 2 after MOD
    bool m_nachMinus = false; // after a "+" or "-" operator
};

double Auswertung::lauf()
{
    if (m_eingabe.size() > MaxLaenge)
        throw Fehlmarke{};
    // Decimal comma, blanks.
    m_t = Compact(m_eingabe);
    m_t.replace(u',', u'.');
    // Tables, constants.
    konstantenEinsetzen();
    // Upper case, character by character (the length stays).
    for (QChar &c : m_t)
        c = c.toUpper();
    // Checks.
    if (InCount(m_t, QStringLiteral("(")) != InCount(m_t, QStringLiteral(")")) || ASCII(m_t) == '%')
        throw Fehlmarke{};
    // After the rewriting: not counted as the direct way.
    if (m_tiefe == 0)
        if (const std::optional<double> v = Schnell(m_t).lauf())
            return *v;
    zeichenMerken();
    if (hatte(u'('))
        klammern();
    // A plain number is its own value.
    if (istZahl(m_t))
        return AusdruckZahlLesen(m_t);
    funktionen();
    if (hatte(u'!'))
        fakultaeten();
    vorzeichenPaare();
    if (hatte(u'^'))
        if (const auto v = potenzen())
            return *v;
    if (hatte(u'*') || hatte(u'/') || hatte(u'\\') || hatteAlle(u"MOD"))
        if (const auto v = punktrechnung())
            return *v;
    if (const auto v = strichrechnung())
        return *v;
    if (hatte(u'=') || hatte(u'>') || hatte(u'<'))
        if (const auto v = vergleiche())
            return *v;
    logik();
    // Whatever no step consumed stays; the number at the start counts.
    return AusdruckZahlLesen(m_t);
}

} // namespace

namespace {

// The working text of a plain expression (blanks out, decimal comma as point,
// letters upper case) made in one pass into z (room for text.size()
// characters), when nothing in it is a constant the rewriting would put in
// first ("e", "PI", "@TODAY") or a quote: its length; otherwise 0.
qsizetype schlichterText(const QString &text, char16_t *z)
{
    qsizetype n = 0;
    for (const QChar q : text) {
        char16_t c = q.unicode();
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')
            continue;
        if (c == u',')
            c = u'.';
        else if (c == u'e')
            return 0; // the constant e
        else if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
        else if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || c == u'.' || c == u'+' || c == u'-'
                   || c == u'*' || c == u'/' || c == u'\\' || c == u'^' || c == u'=' || c == u'<' || c == u'>'
                   || c == u'(' || c == u')' || c == u'!'))
            return 0;
        // "PI" is a constant inside a bracket group.
        if (c == u'I' && n > 0 && z[n - 1] == u'P')
            return 0;
        z[n++] = c;
    }
    return n;
}

} // namespace

double EvaluateExpression(QString &text)
{
    if (text.size() <= 2000) {
        // Short texts are worked on the stack.
        char16_t klein[256];
        QString gross;
        char16_t *z = klein;
        if (text.size() > qsizetype(std::size(klein))) {
            gross.resize(text.size());
            z = reinterpret_cast<char16_t *>(gross.data());
        }
        if (const qsizetype n = schlichterText(text, z))
            if (const std::optional<double> v = Schnell(QStringView(z, n)).lauf()) {
                ++g_direkt;
                return *v + 0.0;
            }
    }
    try {
        return Auswertung(text, 0).lauf() + 0.0; // no "-0"
    } catch (const Fehlmarke &) {
        text.prepend(u'%');
        return 0;
    }
}

quint64 AusdruckDirektGerechnet()
{
    return g_direkt;
}

void AusdruckTabellenVerwerfen()
{
    g_konstanten.reset();
}

double AusdruckZahlLesen(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool negativ = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negativ = text[i] == u'-';
        ++i;
    }
    std::string puffer;
    puffer.reserve(std::size_t(qMin<qsizetype>(n, 64)) + 8);
    bool punkt = false;
    int ziffern = 0;
    qsizetype vorKomma = -1; // significant digits before the point (for the range test)
    qsizetype fuehrendeNullen = 0;
    bool signifikant = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (istZiffer(c)) {
            puffer += char(c.unicode());
            ++ziffern;
            if (c != u'0')
                signifikant = true;
            else if (!signifikant && punkt)
                ++fuehrendeNullen;
        } else if (c == u'.' && !punkt) {
            punkt = true;
            vorKomma = 0;
            for (char z : puffer)
                if (z != '0' || vorKomma > 0)
                    ++vorKomma;
            puffer += '.';
        } else {
            break;
        }
    }
    if (ziffern == 0)
        return 0;
    if (!punkt) {
        vorKomma = 0;
        for (char z : puffer)
            if (z != '0' || vorKomma > 0)
                ++vorKomma;
    }
    long exponent = 0;
    if (i + 1 < n && (text[i] == u'E' || text[i] == u'e' || text[i] == u'D' || text[i] == u'd')) {
        qsizetype j = i + 1;
        bool expNegativ = false;
        if (text[j] == u'+' || text[j] == u'-') {
            expNegativ = text[j] == u'-';
            ++j;
        }
        qsizetype k = j;
        std::string expText;
        while (k < n && istZiffer(text[k])) {
            exponent = qMin(exponent * 10 + (text[k].unicode() - '0'), 1000000L);
            expText += char(text[k].unicode());
            ++k;
        }
        if (k > j) {
            puffer += expNegativ ? "e-" : "e";
            puffer += expText;
            if (expNegativ)
                exponent = -exponent;
        }
    }
    double wert = 0;
    const auto [ende, fehler] = std::from_chars(puffer.data(), puffer.data() + puffer.size(), wert);
    Q_UNUSED(ende);
    if (fehler == std::errc::result_out_of_range) {
        // Too large is an overflow; too small reads as 0.
        const long groesse = vorKomma > 0 ? long(vorKomma) + exponent : exponent - long(fuehrendeNullen);
        if (signifikant && groesse > 0)
            ueberlauf();
        wert = 0;
    } else if (fehler != std::errc()) {
        wert = 0;
    }
    return negativ ? -wert : wert;
}

QString AusdruckZahlSchreiben(double wert)
{
    if (wert == 0 || !std::isfinite(wert))
        return QStringLiteral("0");
    char puffer[40];
    const auto ergebnis = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::scientific, 14);
    const std::string_view s(puffer, std::size_t(ergebnis.ptr - puffer));
    // s = "[-]d.dddddddddddddde[+-]xx"
    const bool negativ = s.front() == '-';
    const std::size_t mAnfang = negativ ? 1 : 0;
    const std::size_t e = s.find('e');
    char ziffern[20];
    std::size_t nZiffern = 0;
    for (std::size_t k = mAnfang; k < e; ++k)
        if (s[k] != '.')
            ziffern[nZiffern++] = s[k];
    while (nZiffern > 1 && ziffern[nZiffern - 1] == '0')
        --nZiffern;
    int exponent = 0;
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
    // At most 15 digits and 20 zeros or an exponent: 48 characters hold it.
    char16_t out[48];
    std::size_t n = 0;
    if (negativ)
        out[n++] = u'-';
    if (exponent >= 15 || exponent < -4) {
        out[n++] = char16_t(ziffern[0]);
        if (nZiffern > 1) {
            out[n++] = u'.';
            for (std::size_t k = 1; k < nZiffern; ++k)
                out[n++] = char16_t(ziffern[k]);
        }
        out[n++] = u'E';
        out[n++] = exponent < 0 ? u'-' : u'+';
        const int betrag = exponent < 0 ? -exponent : exponent;
        if (betrag < 10)
            out[n++] = u'0';
        char zahl[8];
        const auto ende = std::to_chars(zahl, zahl + sizeof zahl, betrag).ptr;
        for (const char *c = zahl; c < ende; ++c)
            out[n++] = char16_t(*c);
    } else if (exponent >= 0) {
        const std::size_t ganz = std::size_t(exponent) + 1;
        if (nZiffern <= ganz) {
            for (std::size_t k = 0; k < nZiffern; ++k)
                out[n++] = char16_t(ziffern[k]);
            for (std::size_t k = nZiffern; k < ganz; ++k)
                out[n++] = u'0';
        } else {
            for (std::size_t k = 0; k < ganz; ++k)
                out[n++] = char16_t(ziffern[k]);
            out[n++] = u'.';
            for (std::size_t k = ganz; k < nZiffern; ++k)
                out[n++] = char16_t(ziffern[k]);
        }
    } else {
        out[n++] = u'0';
        out[n++] = u'.';
        for (int k = 0; k < -exponent - 1; ++k)
            out[n++] = u'0';
        for (std::size_t k = 0; k < nZiffern; ++k)
            out[n++] = char16_t(ziffern[k]);
    }
    return QString(reinterpret_cast<const QChar *>(out), qsizetype(n));
}
