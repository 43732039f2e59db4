// KalenderExport – the rules of the calendar export.
#include "KalenderExport.h"

#include "Formel.h"
#include "Muster.h"
#include "Z_String.h"
#include "Zeitangabe.h"

#include <cmath>

namespace KalenderExport {

Kennung kennung(const QString &eingabe)
{
    Kennung k;
    QString t = TrimBlanks(eingabe.toLower());
    t = TrimLeadingChars(TrimTrailingChars(t, QStringLiteral("*")), QStringLiteral("*"));
    if (t.startsWith(u'!')) {
        t = TrimLeadingChars(t, QStringLiteral("!"));
        k.alleWort = false;
    }
    k.text = t;
    return k;
}

bool passt(const QString &adresse, const Kennung &kennung)
{
    const QString a = adresse.toLower();
    if (PasstZuMuster(a, u'*' + kennung.text + u'*'))
        return true;
    return kennung.alleWort && a.contains(QStringLiteral("alle"));
}

namespace {

// The clock time of four digits among the first five characters; invalid when none.
QTime zeitAmAnfang(const QString &text)
{
    const QString ziffern = KeepChars(text.left(5), QStringLiteral("#0"));
    if (!Zeitangabe::vierZiffern(ziffern))
        return {};
    return QTime(ziffern.left(2).toInt(), ziffern.mid(2).toInt());
}

} // namespace

KalenderEintrag eintrag(const QDate &datum, const QString &meldung)
{
    KalenderEintrag e;
    QString text = FormelnAuswerten(meldung, datum, datum);
    e.start = {datum, QTime(0, 0)};
    e.end = e.start;
    const QTime start = zeitAmAnfang(text);
    if (start.isValid()) {
        e.start = {datum, start};
        e.allDay = false;
        text = TrimBlanks(text.mid(5));
        if (text.startsWith(u'-'))
            text = text.mid(1);
        const QTime ende = zeitAmAnfang(text);
        if (ende.isValid()) {
            e.end = {datum, ende};
            text = TrimBlanks(text.mid(5));
        }
        if (e.end < e.start)
            e.end = e.start.plusMinute();
    }
    e.subject = text;
    e.body = text;
    return e;
}

int prozent(int k, int n)
{
    if (n <= 1)
        return 100;
    return int(std::lround(100.0 * k / (n - 1)));
}

} // namespace KalenderExport
