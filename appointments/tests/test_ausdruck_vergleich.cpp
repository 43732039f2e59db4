// The evaluator against the step-by-step rewriting evaluator it replaces
// (kept here as the reference): the same value, the same written-back text
// and the same fault on random and mutated expressions. DELVOR_AUSDRUCK_RUNDEN
// sets how many (default 20,000 per run; the full check used 1,000,000).
#include "Ausdruck.h"
#include "Fehler.h"
#include "Routinen.h"
#include "TestUmgebung.h"
#include "Uhr.h"
#include "Z_Alles.h"

#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

namespace Referenz {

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

    const QString &m_eingabe;
    int m_tiefe;
    QString m_t;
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

double Auswertung::lauf()
{
    if (m_eingabe.size() > MaxLaenge)
        throw Fehlmarke{};
    // Decimal comma, blanks.
    m_t = Compact(ReplaceNoCase(m_eingabe, QStringLiteral(","), QStringLiteral(".")));
    // Tables, constants.
    konstantenEinsetzen();
    // Upper case, character by character (the length stays).
    for (QChar &c : m_t)
        c = c.toUpper();
    // Checks.
    if (InCount(m_t, QStringLiteral("(")) != InCount(m_t, QStringLiteral(")")) || ASCII(m_t) == '%')
        throw Fehlmarke{};
    klammern();
    // A plain number is its own value.
    if (istZahl(m_t))
        return AusdruckZahlLesen(m_t);
    funktionen();
    fakultaeten();
    vorzeichenPaare();
    if (const auto v = potenzen())
        return *v;
    if (const auto v = punktrechnung())
        return *v;
    if (const auto v = strichrechnung())
        return *v;
    if (const auto v = vergleiche())
        return *v;
    logik();
    // Whatever no step consumed stays; the number at the start counts.
    return AusdruckZahlLesen(m_t);
}

} // namespace

double EvaluateExpression(QString &text)
{
    try {
        return Auswertung(text, 0).lauf() + 0.0; // no "-0"
    } catch (const Fehlmarke &) {
        text.prepend(u'%');
        return 0;
    }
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
    std::string ziffern;
    for (std::size_t k = mAnfang; k < e; ++k)
        if (s[k] != '.')
            ziffern += s[k];
    while (ziffern.size() > 1 && ziffern.back() == '0')
        ziffern.pop_back();
    int exponent = 0;
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exponent);
    std::string out = negativ ? "-" : "";
    if (exponent >= 15 || exponent < -4) {
        out += ziffern[0];
        if (ziffern.size() > 1) {
            out += '.';
            out.append(ziffern, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int betrag = exponent < 0 ? -exponent : exponent;
        if (betrag < 10)
            out += '0';
        out += std::to_string(betrag);
    } else if (exponent >= 0) {
        const std::size_t ganz = std::size_t(exponent) + 1;
        if (ziffern.size() <= ganz) {
            out += ziffern;
            out.append(ganz - ziffern.size(), '0');
        } else {
            out.append(ziffern, 0, ganz);
            out += '.';
            out.append(ziffern, ganz);
        }
    } else {
        out += "0.";
        out.append(std::size_t(-exponent - 1), '0');
        out += ziffern;
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

} // namespace Referenz

namespace {

struct Ergebnis
{
    QString wert; // bits of the value, so -0 and NaN count too
    QString text;
    QString fehler;
    bool operator==(const Ergebnis &o) const { return wert == o.wert && text == o.text && fehler == o.fehler; }
};

template<typename F>
Ergebnis auswerten(F f, QString text)
{
    Ergebnis e;
    try {
        const double v = f(text);
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        e.wert = QString::number(bits, 16);
    } catch (const Fehler &x) {
        e.fehler = QString::number(x.nummer) + u' ' + x.beschreibung;
    }
    e.text = text;
    return e;
}

// Pieces expressions are made of: numbers of every written form, operators,
// functions, constants, brackets, strings, blanks and stray characters.
const char *const kStuecke[] = {
    "1", "2", "0", "3", "7", "10", "12", "255", "1.5", "0.25", ".5", "5.", "2,5", "1E3", "1E+20", "1D2", "2.5E-7",
    "1E400", "1E-400", "99999999999999999", "123456789012345678", "0.1", "-", "+", "*", "/", "\\", "^", "!", " MOD ",
    "MOD", "mod", "=", ">", "<", "AND", "OR", " and ", "or", "(", ")", "(", ")", "((", "))", "SIN", "COS", "TAN",
    "ATN", "LOG", "EXP", "SQR", "ABS", "NOT", "CLG", "SEC", "CSC", "COT", "SINH", "ARCSIN", "ARCCOS", "ARCTANH",
    "ARCSECH", "ARCCOTH", "COTH", "PI", "pi", "e", "E", "D", "@TODAY", "@today", "\"ab\"", "\"ab\"=\"ab\"",
    "\"", " ", "  ", "--", "++", "-+", "+-", "%", "x", ".", "..", "1.2.3", "2147483647", "-2147483648", "170", "171",
    "3!", "0!", "12345!", ",", "E5", "1E", "1E+", ";",
};

QString zufallsAusdruck(QRandomGenerator &z)
{
    QString t;
    const int n = 1 + z.bounded(9);
    for (int i = 0; i < n; ++i)
        t += QString::fromLatin1(kStuecke[z.bounded(int(std::size(kStuecke)))]);
    return t;
}

// A well-formed expression with nested groups, then changed at random places.
QString gebauterAusdruck(QRandomGenerator &z, int tiefe = 0)
{
    static const char *const ops[] = {"+", "-", "*", "/", "\\", " MOD ", "^", "=", ">", "<", " AND ", " OR ", "+", "-", "*"};
    static const char *const fn[] = {"SIN", "COS", "SQR", "ABS", "LOG", "EXP", "ATN", "NOT", "CLG", "SINH"};
    QString t;
    const int n = 1 + z.bounded(4);
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            t += QString::fromLatin1(ops[z.bounded(int(std::size(ops)))]);
        if (z.bounded(6) == 0)
            t += u'-';
        const int art = z.bounded(10);
        if (art < 5 || tiefe > 3)
            t += QString::number(z.bounded(2) ? double(z.bounded(1000)) : z.generateDouble() * 1000, 'f', z.bounded(17))
                 + (z.bounded(12) == 0 ? QStringLiteral("!") : QString());
        else if (art < 7)
            t += u'(' + gebauterAusdruck(z, tiefe + 1) + u')';
        else if (art < 9)
            t += QString::fromLatin1(fn[z.bounded(int(std::size(fn)))]) + u'(' + gebauterAusdruck(z, tiefe + 1) + u')';
        else
            t += QString::number(z.bounded(12)) + u'!';
    }
    return t;
}

QString veraendert(QRandomGenerator &z, QString t)
{
    const int n = z.bounded(3);
    for (int i = 0; i < n && !t.isEmpty(); ++i) {
        const qsizetype at = z.bounded(int(t.size()));
        switch (z.bounded(3)) {
        case 0: t.remove(at, 1); break;
        case 1: t.insert(at, QString::fromLatin1(kStuecke[z.bounded(int(std::size(kStuecke)))])); break;
        default: t[at] = QChar(u" ()+-*/^!.E0123456789"[z.bounded(21)]); break;
        }
    }
    return t;
}

} // namespace

class TestAusdruckVergleich : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(9, 0)));
    }

    void gleicheErgebnisse()
    {
        const int runden = qEnvironmentVariableIsSet("DELVOR_AUSDRUCK_RUNDEN")
                               ? qEnvironmentVariableIntValue("DELVOR_AUSDRUCK_RUNDEN")
                               : 20000;
        QRandomGenerator z(runden + 17);
        const quint64 direktVorher = AusdruckDirektGerechnet();
        for (int i = 0; i < runden; ++i) {
            QString t;
            switch (i % 3) {
            case 0: t = zufallsAusdruck(z); break;
            case 1: t = gebauterAusdruck(z); break;
            default: t = veraendert(z, gebauterAusdruck(z)); break;
            }
            const Ergebnis neu = auswerten([](QString &s) { return EvaluateExpression(s); }, t);
            const Ergebnis alt = auswerten([](QString &s) { return Referenz::EvaluateExpression(s); }, t);
            if (!(neu == alt))
                QFAIL(qPrintable(QStringLiteral("'%1': neu %2 '%3' %4, alt %5 '%6' %7")
                                     .arg(t, neu.wert, neu.text, neu.fehler, alt.wert, alt.text, alt.fehler)));
        }
        // The direct way must really have been compared, not only the fallback.
        const quint64 direkt = AusdruckDirektGerechnet() - direktVorher;
        qInfo("direkt gerechnet: %llu von %d", static_cast<unsigned long long>(direkt), runden);
        QVERIFY2(direkt > quint64(runden) / 5, qPrintable(QString::number(direkt)));
    }

    // The number reader and writer on their own.
    void zahlen()
    {
        QRandomGenerator z(5);
        for (int i = 0; i < 20000; ++i) {
            double v;
            switch (i % 4) {
            case 0: v = z.generateDouble() * std::pow(10.0, z.bounded(40) - 20); break;
            case 1: v = double(z.bounded(100000)) / (1 + z.bounded(100)); break;
            case 2: v = -z.generateDouble() * std::pow(10.0, z.bounded(600) - 300); break;
            default: v = double(qint64(z.generate64() >> z.bounded(64))); break;
            }
            QCOMPARE(AusdruckZahlSchreiben(v), Referenz::AusdruckZahlSchreiben(v));
            const QString t = zufallsAusdruck(z);
            QString a, b;
            try { a = QString::number(AusdruckZahlLesen(t), 'g', 17); } catch (const Fehler &f) { a = QString::number(f.nummer); }
            try { b = QString::number(Referenz::AusdruckZahlLesen(t), 'g', 17); } catch (const Fehler &f) { b = QString::number(f.nummer); }
            QCOMPARE(a, b);
        }
    }
};

DELVOR_TEST_MAIN(TestAusdruckVergleich)
#include "test_ausdruck_vergleich.moc"
