// Z_String – shared text functions.
#include "Z_String.h"

#include "Fehler.h"
#include "Pfad.h"
#include "Sanduhr.h"
#include "TextDatei.h"
#include "Z_Alles.h"

#include <QLocale>

#include <cmath>

namespace {

const QString kCrLf = QStringLiteral("\r\n");


// Position (0-based) of needle in hay from `from` on, case ignored; -1 when none.
qsizetype suchen(const QString &hay, const QString &needle, qsizetype from = 0)
{
    if (from > hay.size())
        return -1;
    return hay.toLower().indexOf(needle.toLower(), from);
}

} // namespace

QString HtmlToText(const QString &text, bool alreadyPlain)
{
    QString t = text;
    if (!alreadyPlain) {
        t.replace(kCrLf, QString());
        t.remove(u'\n');
        t.remove(u'\r');
        t = ReplaceNoCase(t, QStringLiteral("<br>"), kCrLf);
        QString out;
        out.reserve(t.size());
        bool imTag = false;
        for (const QChar c : t) {
            if (c == u'<')
                imTag = true;
            if (c == u'>')
                imTag = false;
            if (!imTag)
                out += c;
        }
        t = out;
    }
    static const char *const ersetzen[][2] = {
        {">", ""},        {"&nbsp;", " "},    {"&gt;", ">"},   {"&auml;", "ä"}, {"&ouml;", "ö"}, {"&uuml;", "ü"},
        {"&szlig;", "ß"}, {"&amp;", "&"},     {"&quot;", "\""}, {"  ", " "},     {"  ", " "},
    };
    for (const auto &paar : ersetzen)
        t = ReplaceNoCase(t, QString::fromUtf8(paar[0]), QString::fromUtf8(paar[1]));
    return t;
}

int CountOccurrences(const QString &text, const QString &sought)
{
    if (text.isEmpty() || sought.isEmpty())
        return 0;
    const QString hay = text.toLower();
    const QString needle = sought.toLower();
    int n = 0;
    for (qsizetype at = hay.indexOf(needle); at >= 0; at = hay.indexOf(needle, at + 1))
        ++n;
    return n;
}

QString TrimBlankLines(const QString &text)
{
    QString t = TrimLeadingChars(TrimTrailingChars(text, kCrLf), kCrLf);
    const QString drei = kCrLf + kCrLf + kCrLf;
    const QString zwei = kCrLf + kCrLf;
    for (int pass = 0; pass < 256 && t.contains(drei); ++pass)
        t.replace(drei, zwei);
    return t;
}

QString ReadFileText(const QString &path)
{
    Sanduhr sanduhr;
    if (!FileExists(path))
        return {};
    bool ok = false;
    const QString text = TextDatei::readAll(Pfad::findNoCase(path), &ok);
    if (!ok)
        FehlerAusloesen(FehlerNr::PfadDateiZugriff, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei"), path);
    return text;
}

QString TrimLeadingChars(const QString &text, const QString &set)
{
    if (set.isEmpty())
        return text;
    qsizetype a = 0;
    while (a < text.size() && set.contains(text[a]))
        ++a;
    return text.mid(a);
}

QString TrimTrailingChars(const QString &text, const QString &set)
{
    if (set.isEmpty())
        return text;
    qsizetype b = text.size();
    while (b > 0 && set.contains(text[b - 1]))
        --b;
    return text.left(b);
}

QString RemoveBetween(const QString &text, const QString &opening, const QString &closing)
{
    if (text.isEmpty())
        return {};
    if (opening.isEmpty() || closing.isEmpty())
        return text;
    const qsizetype p = suchen(text, opening);
    if (p < 0)
        return text;
    const qsizetype q = suchen(text, closing, p);
    if (q < 0)
        return text;
    return text.left(p) + text.mid(q + closing.size());
}

QString TextBetween(const QString &text, const QString &startMarker, const QString &endMarker)
{
    if (text.isEmpty() || startMarker.isEmpty())
        return {};
    const QString ende = endMarker.isEmpty() ? kCrLf : endMarker;
    const qsizetype p = suchen(text, startMarker);
    if (p < 0)
        return {};
    const qsizetype von = p + startMarker.size();
    // The end marker is looked for from the second character behind the start
    // marker on: one that follows the marker at once is not seen.
    qsizetype bis = suchen(text, ende, von + 1);
    if (bis < 0)
        bis = text.size();
    return text.mid(von, bis - von);
}

QString LeadingRun(const QString &text, const QString &set, int maxLength)
{
    qsizetype n = 0;
    while (n < text.size() && set.contains(text[n]) && (maxLength <= 0 || n < maxLength))
        ++n;
    return text.left(n);
}

QString LeftChars(const QString &text, qsizetype n)
{
    qsizetype i = 0;
    for (; i < text.size() && n > 0; ++i, --n)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    return text.left(i);
}

QString FirstWord(const QString &text, const QString &delimiters)
{
    static const QString standard = QStringLiteral(" .,-:!?()[]_\r\n\t");
    const QString set = delimiters.isEmpty() ? standard : delimiters;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (set.contains(text[i], Qt::CaseInsensitive))
            return text.left(i);
    return text;
}

double ParseNumber(const QString &text)
{
    QString t = TrimBlanks(text);
    if (t.isEmpty())
        return 0;
    const qsizetype punkt = t.indexOf(u'.');
    const qsizetype komma = t.indexOf(u',');
    if (punkt >= 0 && komma > punkt)
        t.remove(u'.'); // points are thousands separators here
    t.replace(u'.', u',');
    t = KeepChars(t, QStringLiteral("0123456789eE,.-"));

    // A number with a decimal comma: [-] digits [, digits] [e [-] digits],
    // with at least one digit before the exponent.
    qsizetype i = 0;
    const qsizetype n = t.size();
    const auto ziffern = [&] {
        const qsizetype a = i;
        while (i < n && t[i].isDigit())
            ++i;
        return i - a;
    };
    if (i < n && t[i] == u'-')
        ++i;
    qsizetype stellen = ziffern();
    if (i < n && t[i] == u',') {
        ++i;
        stellen += ziffern();
    }
    if (stellen == 0)
        return 0;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && t[i] == u'-')
            ++i;
        if (ziffern() == 0)
            return 0;
    }
    if (i != n)
        return 0;
    QString c = t;
    c.replace(u',', u'.');
    bool ok = false;
    const double d = c.toDouble(&ok);
    // Too large for a double is no number either.
    return ok && std::isfinite(d) ? d : 0;
}

QString KeepChars(const QString &text, const QString &set)
{
    static const QString abc = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzäöüßABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ");
    QString menge = set;
    if (set == QLatin1String("#abc"))
        menge = abc;
    else if (set == QLatin1String("#abc-"))
        menge = abc + QStringLiteral("_-()");
    else if (set == QLatin1String("#0"))
        menge = QStringLiteral("0123456789");
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (menge.contains(c))
            out += c;
    return out;
}

QString TrimLineSpaces(const QString &text)
{
    QString t = TrimTrailingChars(TrimLeadingChars(text, QStringLiteral(" \r\n")), QStringLiteral(" \r\n"));
    for (int pass = 0; pass < 10; ++pass) {
        t = TrimBlanks(t);
        t.replace(kCrLf + u' ', kCrLf);
        t = TrimBlanks(t);
        t.replace(u' ' + kCrLf, kCrLf);
    }
    return t;
}

QString TrimCrLf(const QString &text, bool keepStart)
{
    const QString t = TrimTrailingChars(text, kCrLf);
    return keepStart ? t : TrimLeadingChars(t, kCrLf);
}

QString TrimBlanks(const QString &text)
{
    qsizetype a = 0;
    qsizetype b = text.size();
    while (a < b && text[a] == u' ')
        ++a;
    while (b > a && text[b - 1] == u' ')
        --b;
    return text.mid(a, b - a);
}

QString TrimBlanksRight(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.left(n);
}

QString WahrheitsText(bool wert)
{
    if (QLocale::system().language() == QLocale::German)
        return wert ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    return wert ? QStringLiteral("True") : QStringLiteral("False");
}

QString VorlageFuellen(const QString &vorlage, const QList<std::pair<QString, QString>> &platzhalter)
{
    QString ergebnis;
    qsizetype i = 0;
    while (i < vorlage.size()) {
        bool ersetzt = false;
        for (const auto &[name, wert] : platzhalter) {
            if (!name.isEmpty() && QStringView(vorlage).mid(i).startsWith(name, Qt::CaseInsensitive)) {
                ergebnis += wert;
                i += name.size();
                ersetzt = true;
                break;
            }
        }
        if (!ersetzt)
            ergebnis += vorlage.at(i++);
    }
    return ergebnis;
}
