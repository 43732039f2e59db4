// MemoPlan – the start rule of Delvor_Memo.
#include "MemoPlan.h"

#include "Schritt.h"
#include "ZahlText.h"
#include "Zahlformat.h"

#include <cmath>

namespace Memo {

Pruefung MemoStartPruefung(const QString &letzteAusgabe, const QDateTime &jetzt, const QString &outAbs,
                           const QString &outRel, const QDateTime &letzterVersuch)
{
    Pruefung p;
    QDateTime letzte;
    if (Schritt::textAlsDatum(letzteAusgabe.trimmed(), &letzte) && letzte.isValid()) {
        p.sekunden = letzte.secsTo(jetzt);
        p.bezLastTime = QStringLiteral("vor ") + DurationText(double(p.sekunden), 0) + u'.';
    } else {
        p.bezLastTime = QStringLiteral("?");
    }
    double stunden = Val(outRel);
    if (!std::isfinite(stunden))
        stunden = 0;
    const bool gewollt = jetzt.toString(QStringLiteral("hh:mm")) == outAbs.left(5)
                         || double(p.sekunden) > stunden * 3600;
    bool abgesagt = stunden == 0 || p.sekunden < 60;
    if (letzterVersuch.isValid() && std::llabs(letzterVersuch.secsTo(jetzt)) < kVersuchAbstandSek)
        abgesagt = true;
    p.start = gewollt && !abgesagt;
    return p;
}

} // namespace Memo
