// Programmaufrufe – the programs the output program starts.
#include "Programmaufrufe.h"

#include "Kommandozeile.h"
#include "Ordner.h"
#include "Prozess.h"
#include "Z_Alles.h"

namespace Ausgabe {

namespace {

Programmaufruf imProgrammordner(const QString &name, const QStringList &argumente)
{
    return {ordnerPrg + u'/' + name, argumente, ordnerPrg};
}

const QString kGeheZu = QStringLiteral("/GeheZu:");

} // namespace

QString GeheZuArgument(const QString &auswahl)
{
    // The editor's reading of the switch: the command line cut into the
    // program-wide parameter list, the rest of its "Gehezu:" token.
    ParamSplit(u' ' + kGeheZu + auswahl.left(15).leftJustified(15, u' '));
    return kGeheZu + ParamValue(QStringLiteral("Gehezu:")).trimmed();
}

Programmaufruf EditorAufruf(const QString &auswahl)
{
    QStringList argumente;
    if (!auswahl.isEmpty())
        argumente.append(GeheZuArgument(auswahl));
    return imProgrammordner(QStringLiteral("Delvor_Eingabe"), argumente + Kommandozeile::ordnerSchalter());
}

Programmaufruf EinstellungenAufruf()
{
    return imProgrammordner(QStringLiteral("Delvor_Eingabe"),
                            QStringList{QStringLiteral("/Einstellungen")} + Kommandozeile::ordnerSchalter());
}

Programmaufruf AutoPrintAufruf()
{
    return imProgrammordner(QStringLiteral("Delvor_Eingabe"),
                            QStringList{QStringLiteral("/autoprint")} + Kommandozeile::ordnerSchalter());
}

Programmaufruf NeustartAufruf()
{
    return imProgrammordner(QStringLiteral("Delvor"), QStringList{QStringLiteral("/n"), QStringLiteral("/i")}
                                                          + Kommandozeile::bleibendeSchalter(Kommandozeile::text()));
}

Programmaufruf OnlineAufruf()
{
    Programmaufruf a = imProgrammordner(QStringLiteral("Delvor_Online"), Kommandozeile::ordnerSchalter());
    a.minimiert = true;
    return a;
}

bool Starten(const Programmaufruf &aufruf)
{
    return Prozess::startDetached(aufruf.programm, aufruf.argumente, aufruf.ordner,
                                  aufruf.minimiert ? Prozess::Fensterstil::MinimiertOhneFokus
                                                   : Prozess::Fensterstil::Normal);
}

} // namespace Ausgabe
