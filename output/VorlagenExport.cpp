#include "VorlagenExport.h"

#include "Benutzer.h"
#include "Fehler.h"
#include "Ini.h"
#include "Ordner.h"
#include "Platzhalter.h"
#include "Verweise.h"
#include "Z_Alles.h"
#include "Z_String.h"
#include "Zahlformat.h"

#include "Pfad.h"
#include "TextDatei.h"

#include <QImageWriter>

namespace {

QString lesen(const QString &abschnitt, const QString &schluessel, const QString &vorgabe)
{
    return IniRead(VorlagenExportDatei(), abschnitt, schluessel, vorgabe);
}

QString pfad(const QString &abschnitt, const QString &schluessel, const QString &vorgabe)
{
    return Pfad::normal(VarioErsetzen(lesen(abschnitt, schluessel, vorgabe)));
}

void bildSchreiben(const QString &schluessel, const QString &vorgabe, const QImage &bild)
{
    const QString ziel = pfad(QStringLiteral("Dateien"), schluessel, vorgabe);
    if (ziel.isEmpty())
        return;
    QImageWriter schreiber(ziel, "bmp");
    if (!schreiber.write(bild.convertToFormat(QImage::Format_RGB32)))
        FehlerAusloesen(FehlerNr::PfadDateiZugriff,
                        QStringLiteral("Das Bild »") + ziel + QStringLiteral("« konnte nicht geschrieben werden."),
                        QStringLiteral("TerminAusgabe_Export"));
}

} // namespace

QString VorlagenExportDatei() { return ordnerDat + QStringLiteral("/TerminAusgabe_Export.txt"); }

QString VorlagenExportAbschnitt(const QString &abschnitt, const QString &zeilenFormat, const QString &leerFormat)
{
    QString t = abschnitt;
    for (int durchgang = 0; durchgang < 15; ++durchgang) {
        t = ReplaceNoCase(t, QStringLiteral("\r\n"), zeilenFormat);
        t = ReplaceNoCase(t, QStringLiteral(" "), leerFormat);
    }
    return t;
}

bool TerminAusgabe_Export(const QStringList &ausgabeteile, const QImage &bildSonne, const QImage &bildMond)
{
    const QString allgemein = QStringLiteral("Allgemein");
    if (Val(lesen(allgemein, QStringLiteral("Aktiviert"), QStringLiteral("0"))) == 0)
        return true;
    const QString aus = lesen(allgemein, QStringLiteral("DeaktiviertFür"), QString()).toLower();
    if (aus.contains(u'.' + UserName().toLower() + u'.'))
        return true;

    QString text = ReadFileText(pfad(QStringLiteral("Dateien"), QStringLiteral("Vorlage"), QString()));

    const QString zeile = lesen(QStringLiteral("Format"), QStringLiteral("CR"), QStringLiteral("<BR>"));
    const QString leer = lesen(QStringLiteral("Format"), QStringLiteral("Space"), QStringLiteral("&nbsp;"));
    QStringList teile;
    for (int i = 0; i < 10; ++i)
        teile << VorlagenExportAbschnitt(ausgabeteile.value(i), zeile, leer);
    const std::pair<const char *, int> platzhalter[] = {
        {"{Kopfzeile}", 0},     {"{MeldungenVergangenheit}", 1}, {"{MeldungenHeute}", 2}, {"{MeldungenZukunft}", 3},
        {"{MeldungenDCI}", 5}, {"{MeldungenMond}", 6},           {"{MeldungenSonne}", 7}, {"{PrgInfos}", -1},
    };
    for (const auto &[name, teil] : platzhalter)
        text = ReplaceNoCase(text, QString::fromLatin1(name), teil < 0 ? QString() : teile.at(teil));
    text = VarioErsetzen(text);

    const QString ergebnis = pfad(QStringLiteral("Dateien"), QStringLiteral("Ausgabe"),
                                  QStringLiteral("{ordner_dat}\\TerminAusgabe_Export.htm"));
    if (!TextDatei::writeAll(ergebnis, text + QStringLiteral("\r\n")))
        FehlerAusloesen(FehlerNr::PfadDateiZugriff,
                        QStringLiteral("Die Datei »") + ergebnis + QStringLiteral("« konnte nicht geschrieben werden."),
                        QStringLiteral("TerminAusgabe_Export"));

    bildSchreiben(QStringLiteral("Pic_Sonne"), QStringLiteral("{ordner_dat}\\TerminAusgabe_BildSonne.bmp"), bildSonne);
    bildSchreiben(QStringLiteral("Pic_Mond"), QStringLiteral("{ordner_dat}\\TerminAusgabe_BildMond.bmp"), bildMond);

    if (Val(lesen(allgemein, QStringLiteral("ZeigeExport"), QStringLiteral("0"))) != 0)
        ShellOpen(ergebnis);
    return Val(lesen(allgemein, QStringLiteral("ZeigeDelvor"), QStringLiteral("1"))) != 0;
}
