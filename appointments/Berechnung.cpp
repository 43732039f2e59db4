// Berechnung – the calculation pass over a message text and its number pattern.
#include "Berechnung.h"
#include "Zahlformat.h"

#include "Fehler.h"

#include "Ausdruck.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

BerechnungFehlerHandler g_handler = nullptr;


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
        QString inhalt = text.mid(s + 1, e - s - 1);
        // Plain ASCII lower-cased here; anything else as QString does it.
        bool ascii = true;
        for (QChar &c : inhalt) {
            const char16_t u = c.unicode();
            if (u >= 128) {
                ascii = false;
                break;
            }
            if (u >= u'A' && u <= u'Z')
                c = QChar(char16_t(u + 32));
        }
        if (!ascii)
            inhalt = inhalt.toLower();
        QString &ausdruck = inhalt;
        QString format = QStringLiteral("0.00");
        const qsizetype semikolon = inhalt.indexOf(u';');
        if (semikolon >= 0) {
            format = inhalt.mid(semikolon + 1);
            ausdruck.truncate(semikolon);
        }
        double wert = 0;
        try {
            wert = EvaluateExpression(ausdruck);
        } catch (const Fehler &f) {
            const QString schritt = QStringLiteral("Es ist ein Fehler bei der Berechnung von ~~") + text
                                    + QStringLiteral("~~ aufgetreten.");
            const int antwort = g_handler ? g_handler(f, schritt) : ErrorHandler(f, schritt);
            if (antwort == 2 || antwort == 3) {
                text.clear();
                return text;
            }
            wert = 0;
        }
        text.replace(s, e - s + 1, (format.isEmpty() ? AusdruckZahlSchreiben(wert).replace(u'.', u',') : Zahlformat(wert, format)));
    }
    return text;
}
