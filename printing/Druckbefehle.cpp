// Druckbefehle – single appointment, complete list, print dialog, favourite.
#include "Druckbefehle.h"

#include "DatumText.h"
#include "Drucker.h"
#include "Fehler.h"
#include "Formel.h"
#include "Fusszeile.h"
#include "Ini.h"
#include "Kalender.h"
#include "Kommandozeile.h"
#include "ListJobs.h"
#include "PrinterSet.h"
#include "Sanduhr.h"
#include "Schritt.h"
#include "Statistik.h"
#include "Texte.h"
#include "Textdruck.h"
#include "Uhr.h"
#include "Weitergabe.h"
#include "ZahlText.h"
#include "Zahlformat.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPointer>
#include <QTimer>

namespace {

QPointer<PrinterSet> &geladenerDialog()
{
    static QPointer<PrinterSet> dialog;
    return dialog;
}

QDate datumVon(const QString &text)
{
    QDateTime wert;
    if (!Schritt::textAlsDatum(text.trimmed(), &wert))
        FehlerAusloesen(FehlerNr::TypenUnvertraeglich, FehlerText(FehlerNr::TypenUnvertraeglich));
    return wert.date();
}

// " (Mo, 52.Woche)" of a date text.
QString tagUndWoche(const QString &text)
{
    const QDate d = datumVon(text);
    return QStringLiteral(" (") + DateName(d.dayOfWeek() % 7 + 1, QStringLiteral("wt2")) + QStringLiteral(", ")
           + QString::number(KalenderWoche(d)) + QStringLiteral(".Woche)");
}

} // namespace

PrinterSet &DruckdialogZeigen(QWidget *parent, const QString &preset, const QString &caption, bool mitAusrichtung,
                              bool autoPrint)
{
    DruckdialogEntladen();
    auto *dlg = new PrinterSet(preset, parent);
    dlg->setAttribute(Qt::WA_DeleteOnClose, false);
    geladenerDialog() = dlg;
    dlg->setWindowTitle(caption);
    if (mitAusrichtung)
        dlg->frmAusrichtung->setEnabled(true);
    if (autoPrint)
        dlg->TimerAutoPrint->start();
    dlg->zeigen();
    QCoreApplication::processEvents();
    return *dlg;
}

void DruckdialogEntladen()
{
    if (PrinterSet *dlg = geladenerDialog().data())
        delete dlg;
    geladenerDialog() = nullptr;
}

bool AutoPrintSchalter()
{
    return Kommandozeile::hatSchalter(QStringLiteral("autoprint"));
}

bool LieblingsausdruckIstBlatt()
{
    return Val(IniRead(QString(), QString(), QStringLiteral("Lieblingsausdruck"), QStringLiteral("1"))) != 0;
}

void AutoPrintOffenSchreiben()
{
    if (!Probelauf())
        IniWeitergeben(IniWeitergaben::AutoPrintZuletzt, Schritt::datumText(Uhr::today().addDays(-1)));
}

void AusdruckVermerken(DruckErgebnis ergebnis)
{
    const bool tagErledigt =
        ergebnis == DruckErgebnis::Gedruckt
        || (ergebnis == DruckErgebnis::Abgebrochen && AutoPrintSchalter() && !ProgrammEndeAngekuendigt());
    if (tagErledigt && !Probelauf())
        IniWeitergeben(IniWeitergaben::AutoPrintZuletzt, Schritt::datumText(Uhr::today()));
}

QString EinTerminText(const EinTerminFelder &f, const QDate &heute)
{
    const QDate von = datumVon(f.von);
    const QDate bis = datumVon(f.bis);
    QString t = QStringLiteral("~~");
    t += QStringLiteral("Termin für ") + f.datum + tagUndWoche(f.datum) + QStringLiteral("~~");
    // The message's own line breaks (from the text box) print as line breaks.
    QString meldung = FormelnAuswerten(f.meldung, heute, f.datum);
    meldung.replace(QLatin1String("\r\n"), QLatin1String("~"));
    meldung.replace(u'\n', u'~');
    meldung.replace(u'\r', u'~');
    t += meldung;
    t += QStringLiteral("~~~~~");
    t += QStringLiteral("Melden vom ") + f.von + tagUndWoche(f.von) + QStringLiteral("~");
    t += QStringLiteral("       bis ") + f.bis + tagUndWoche(f.bis) + QStringLiteral("~~");
    t += QStringLiteral("Meldebereich ") + DurationText(double(von.daysTo(bis)) * 86400.0, 0) + QStringLiteral("~~~");
    t += QStringLiteral("Melden an : ") + f.adresse + QStringLiteral("~");
    t += QStringLiteral("Filter    : ") + f.filter + QStringLiteral("~");
    t += QStringLiteral("Zyklus    : ") + f.zyklus + QStringLiteral("~") + QStringLiteral("~~");
    return t;
}

void EinTerminDrucken(Drucker &p, const EinTerminFelder &f, const DruckEinstellungen &e, const QFont &font)
{
    p.setScaleModeCm();
    QFont schrift(font.family());
    schrift.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() : 10);
    p.setFont(schrift);
    p.setForeColor(0);
    QString text = PrepareMsgText(EinTerminText(f, Uhr::today()));
    PrintWrappedText(p, &text, e.RandLinks, e.RandOben, -1, -1);
    PrintFooter(p, e.RandLinks, false);
    p.endDoc();
}

void mnuDruckenEinen_Click(QWidget *parent, const EinTerminFelder &f, const QFont &listenSchrift)
{
    QCoreApplication::processEvents();
    const PrinterSet &dlg = DruckdialogZeigen(parent, QStringLiteral("Delvor_EinTermin"),
                                              QStringLiteral("Drucken - ") + kDruckProgrammTitel);
    const DruckEinstellungen e = dlg.ergebnis();
    if (e.Abbruch) {
        DruckdialogEntladen();
        return;
    }
    Sanduhr sanduhr;
    std::unique_ptr<Drucker> p;
    Versuch v(QStringLiteral("Es ist ein Fehler beim Einzel-Drucken aufgetreten."));
    if (!v([&] { p = DruckerFuerAusdruck(QStringLiteral("Termin"), dlg.windowTitle()); }) || !p)
        return;
    for (int kopie = 1; kopie <= e.Kopien; ++kopie) {
        if (!v([&] { EinTerminDrucken(*p, f, e, listenSchrift); })) {
            p->killDoc();
            return;
        }
    }
}

void ZeilenDrucken(QWidget *parent, const ZeilenDruck &d)
{
    const PrinterSet &dlg = DruckdialogZeigen(parent, d.preset, d.caption);
    const DruckEinstellungen e = dlg.ergebnis();
    if (!e.Abbruch) {
        Versuch v(d.fehlerText);
        std::unique_ptr<Drucker> p;
        v([&] {
            p = DruckerFuerAusdruck(d.druckname, d.caption);
            if (!p)
                return;
            p->setScaleModeCm();
            p->setScaleTop(-e.RandOben);
        });
        for (int kopie = 1; p && kopie <= e.Kopien && !v.verlassen(); ++kopie) {
            v([&] {
                p->print(QStringLiteral(" "));
                p->setCurrentY(0);
                ListPrint(*p, d.zeilen, d.kopf, d.schriftName, d.schriftGroesse, e.RandLinks);
            });
        }
        if (p && v.verlassen())
            p->killDoc();
        else if (p && !d.pdfMeldenTitel.isEmpty())
            PdfAusdruckMelden(*p, d.pdfMeldenTitel);
    }
    DruckdialogEntladen();
}

void mnuDruckenListeKomplett_Click(QWidget *parent, const QStringList &anzeige, const QFont &listenSchrift,
                                   const QString &hauptTitel)
{
    ZeilenDrucken(parent, {QStringLiteral("Delvor_ListeKomplett"),
                           QStringLiteral("Drucken - ") + kDruckProgrammTitel + QStringLiteral(", ") + hauptTitel,
                           QStringLiteral("Terminliste komplett"), anzeige, QStringLiteral("Delvor, Seite &[Seite]"),
                           listenSchrift.family(), 10,
                           QStringLiteral("Es ist ein Fehler beim Drucken der Liste aufgetreten."),
                           QString()}); // the main window's status bar names the file
}
