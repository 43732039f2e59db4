// MemoPlan – the start rule of Delvor_Memo.
#include "MemoPlan.h"

#include "Schritt.h"
#include "ZahlText.h"
#include "Zahlformat.h"

#include <cmath>

namespace Memo {

Pruefung MemoStartPruefung(const QString &letzteAusgabe, const QDateTime &jetzt, const QString &outAbs,
                           const QString &outRel, Versuche *versuche)
{
    Pruefung p;
    QDateTime gelesen;
    const bool gueltig = Schritt::textAlsDatum(letzteAusgabe.trimmed(), &gelesen) && gelesen.isValid();
    bool zukunft = false;
    if (gueltig) {
        // The stamp is written in local time, as is the clock.
        p.sekunden = QDateTime(gelesen.date(), gelesen.time(), jetzt.timeSpec()).secsTo(jetzt);
        zukunft = p.sekunden < -kVersuchAbstandSek;
        if (zukunft)
            p.sekunden = 0;
    }
    p.bezLastTime = gueltig && !zukunft ? QStringLiteral("vor ") + DurationText(double(p.sekunden), 0) + u'.'
                                        : QStringLiteral("?");

    double stunden = Val(outRel);
    if (!std::isfinite(stunden))
        stunden = 0;
    if (stunden < 0)
        stunden = kStundenVorgabe;
    const bool gewollt = jetzt.toString(QStringLiteral("hh:mm")) == outAbs.left(5) || zukunft
                         || double(p.sekunden) > stunden * 3600;
    bool abgesagt = stunden == 0 || (!zukunft && p.sekunden < 60);
    if (!versuche) {
        p.start = gewollt && !abgesagt;
        return p;
    }

    const QString stempel = letzteAusgabe.trimmed();
    if (versuche->letzter.isValid() && stempel != versuche->stempel)
        versuche->ohneStempel = 0;
    if (versuche->letzter.isValid() && std::llabs(versuche->letzter.secsTo(jetzt)) < kVersuchAbstandSek)
        abgesagt = true;
    if (versuche->pauseBis.isValid() && jetzt < versuche->pauseBis)
        abgesagt = true;
    if (!gewollt || abgesagt)
        return p;
    if (versuche->ohneStempel >= kVersucheOhneStempel) {
        versuche->pauseBis = jetzt.addSecs(kPauseSek);
        versuche->ohneStempel = 0;
        p.protokoll = QStringLiteral("Delvor_Memo: ") + QString::number(kVersucheOhneStempel)
                      + QStringLiteral(" Starts der Terminausgabe ohne neue letzte_Ausgabe (\"") + stempel
                      + QStringLiteral("\"); nächster Versuch um ") + versuche->pauseBis.toString(QStringLiteral("hh:mm"))
                      + QStringLiteral(" Uhr.");
        return p;
    }
    versuche->letzter = jetzt;
    versuche->stempel = stempel;
    ++versuche->ohneStempel;
    p.start = true;
    return p;
}

} // namespace Memo
