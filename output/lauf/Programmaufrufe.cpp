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
    // The editor's reading of the switch: the rest of the "Gehezu:" token of
    // the command line cut as the parameter list cuts it (the program-wide
    // list stays as it is).
    const QStringList teile = ParamTeile(u' ' + kGeheZu + auswahl.left(15).leftJustified(15, u' '));
    return kGeheZu + ParamValue(teile, QStringLiteral("Gehezu:")).trimmed();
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
