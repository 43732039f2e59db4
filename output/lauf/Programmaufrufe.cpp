// Programmaufrufe – the programs the output program starts.
#include "Programmaufrufe.h"

#include "Kommandozeile.h"
#include "Ordner.h"
#include "Prozess.h"

namespace Ausgabe {

namespace {

Programmaufruf imProgrammordner(const QString &name, const QStringList &argumente)
{
    return {ordnerPrg + u'/' + name, argumente, ordnerPrg};
}

// The token without the one leading "/" or "-" that marks a switch.
QString ohneSchalterzeichen(const QString &t) { return t.startsWith(u'/') || t.startsWith(u'-') ? t.mid(1) : t; }

bool istFensterSchalter(const QString &t)
{
    return ohneSchalterzeichen(t).startsWith(QLatin1String("fenster="), Qt::CaseInsensitive);
}

} // namespace

QString GeheZuArgument(const QString &auswahl)
{
    return QStringLiteral("/GeheZu:") + auswahl.left(15).leftJustified(15, u' ');
}

Programmaufruf EditorAufruf(const QString &auswahl)
{
    QStringList argumente;
    if (!auswahl.isEmpty())
        argumente.append(GeheZuArgument(auswahl));
    return imProgrammordner(QStringLiteral("Delvor_Eingabe"), argumente + OrdnerSchalter());
}

Programmaufruf EinstellungenAufruf()
{
    return imProgrammordner(QStringLiteral("Delvor_Eingabe"),
                            QStringList{QStringLiteral("/Einstellungen")} + OrdnerSchalter());
}

Programmaufruf AutoPrintAufruf()
{
    return imProgrammordner(QStringLiteral("Delvor_Eingabe"),
                            QStringList{QStringLiteral("/autoprint")} + OrdnerSchalter());
}

QStringList OrdnerSchalter()
{
    // The other program works on this copy's data folder, in its mode; its
    // window place is its own.
    QStringList schalter;
    for (const QString &t : BleibendeSchalter(Kommandozeile::text()))
        if (!istFensterSchalter(t))
            schalter.append(t);
    return schalter;
}

QStringList BleibendeSchalter(const QString &befehlszeile)
{
    QStringList bleibend;
    for (const QString &t : Kommandozeile::tokens(befehlszeile)) {
        // The forms the start reads: "/OrdnerDat=", "readonly" with or
        // without its "/" or "-", "fenster=" likewise.
        if (t.startsWith(QLatin1String("/OrdnerDat="), Qt::CaseInsensitive)
            || ohneSchalterzeichen(t).compare(QLatin1String("readonly"), Qt::CaseInsensitive) == 0
            || istFensterSchalter(t))
            bleibend.append(t);
    }
    return bleibend;
}

Programmaufruf NeustartAufruf()
{
    return imProgrammordner(QStringLiteral("Delvor"), QStringList{QStringLiteral("/n"), QStringLiteral("/i")}
                                                          + BleibendeSchalter(Kommandozeile::text()));
}

Programmaufruf OnlineAufruf()
{
    Programmaufruf a = imProgrammordner(QStringLiteral("Delvor_Online"), OrdnerSchalter());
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
