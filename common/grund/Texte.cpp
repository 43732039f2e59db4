// Texte – message text preparation.
#include "Texte.h"

#include "Uhr.h"
#include "Z_Alles.h"

namespace {

const QString kZeile = QStringLiteral("\r\n");
constexpr char16_t kAkut = u'\u00B4';
constexpr char16_t kGravis = u'`';
constexpr char16_t kAuf = u'\u00BB';   // »
constexpr char16_t kZu = u'\u00AB';    // «

} // namespace

QString PrepareMsgText(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ')
        ++start;
    QString t = text.mid(start);
    if (t.isEmpty())
        return t;

    t = ReplaceNoCase(t, QStringLiteral("~"), kZeile);
    t = ReplaceNoCase(t, QStringLiteral("^t"), QStringLiteral("\t"));
    t = ReplaceNoCase(t, QStringLiteral("{datum}"), Uhr::today().toString(QStringLiteral("dd.MM.yyyy")));
    t = ReplaceNoCase(t, QStringLiteral(" ") + kZeile, kZeile);

    // Acute accents alternate over the whole text, line breaks included.
    bool oeffnen = true;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == kAkut) {
            t[i] = oeffnen ? kAuf : kZu;
            oeffnen = !oeffnen;
        }
    }

    // Grave accents pair within one line; an unpaired one stays.
    qsizetype offen = -1;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == u'\r') {
            offen = -1;
        } else if (t[i] == kGravis) {
            if (offen < 0) {
                offen = i;
            } else {
                t[offen] = kAuf;
                t[i] = kZu;
                offen = -1;
            }
        }
    }

    const QString drei = kZeile + kZeile + kZeile;
    const QString zwei = kZeile + kZeile;
    for (int pass = 0; pass < 256 && t.contains(drei); ++pass)
        t = ReplaceNoCase(t, drei, zwei);
    return t;
}
