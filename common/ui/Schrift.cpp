// Schrift – font texts and printer choice.
#include "Schrift.h"

#include "Druckflaeche.h"
#include "Farbwert.h"
#include "Fehler.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QWidget>

#include <cmath>
#include <optional>

namespace {

QString wahrheit(bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); }

// "-1"/"0", any other number (not 0: true) or a truth word; nothing otherwise.
std::optional<bool> wahrheitAus(const QString &feld)
{
    bool ok = false;
    const double zahl = QString(feld).replace(u',', u'.').toDouble(&ok);
    if (ok)
        return zahl != 0;
    const QString w = feld.toLower();
    if (w == QLatin1String("wahr") || w == QLatin1String("true"))
        return true;
    if (w == QLatin1String("falsch") || w == QLatin1String("false"))
        return false;
    return std::nullopt;
}

// The leading number of the field (point or comma as decimal mark); 0 for none.
double zahlVorne(const QString &feld)
{
    QString t;
    for (const QChar c : feld.trimmed()) {
        if (c.isDigit() || ((c == u'.' || c == u',') && !t.contains(u'.')) || (t.isEmpty() && (c == u'-' || c == u'+')))
            t += c == u',' ? u'.' : c;
        else
            break;
    }
    return t.toDouble();
}

struct DruckerStand {
    std::optional<QStringList> testListe;
    std::optional<QString> aktuell;
};

DruckerStand &drucker()
{
    static DruckerStand s;
    return s;
}

QStringList installierteDrucker()
{
    if (drucker().testListe)
        return *drucker().testListe;
    return QPrinterInfo::availablePrinterNames();
}

} // namespace

QString FontToString(const QFont &font, qint32 farbe)
{
    const long groesse = std::lrint(font.pointSizeF()); // halves to the even neighbour
    return font.family() + u';' + u' ' + QString::number(groesse) + u';' + wahrheit(font.bold()) + u';'
           + wahrheit(font.italic()) + u';' + wahrheit(font.underline()) + u';' + QString::number(farbe) + u';';
}

QString FontToString(const QWidget *control)
{
    if (!control)
        return {};
    return FontToString(control->font(), FarbWert(control->palette().color(control->foregroundRole())));
}

void FontFromString(QWidget *control, const QString &fontText, const QString &part)
{
    if (!control)
        return;
    const QString teil = part.toLower();
    const bool alles = teil.isEmpty() || teil.contains(QLatin1String("alle"));
    const bool schrift = alles || teil.contains(QLatin1String("schr")) || teil.contains(QLatin1String("print"));
    const bool farbe = alles || teil.contains(QLatin1String("farb"));

    QStringList felder = (fontText + QStringLiteral(";;;;;;;;;;")).split(u';');
    for (QString &f : felder)
        f = f.trimmed();

    QFont font = control->font();
    if (schrift) {
        Ueberspringen([&] {
            if (!felder[0].isEmpty())
                font.setFamily(felder[0]);
        });
        Ueberspringen([&] {
            const double groesse = zahlVorne(felder[1]);
            if (!felder[1].isEmpty() && groesse > 0)
                font.setPointSizeF(groesse);
        });
        auto setze = [&](const QString &feld, void (QFont::*setter)(bool)) {
            Ueberspringen([&] {
                if (const auto b = wahrheitAus(feld); !feld.isEmpty() && b)
                    (font.*setter)(*b);
            });
        };
        setze(felder[2], &QFont::setBold);
        setze(felder[3], &QFont::setItalic);
        setze(felder[4], &QFont::setUnderline);
        control->setFont(font);
    }
    if (farbe && !felder[5].isEmpty()) {
        Ueberspringen([&] {
            bool ok = false;
            const qint64 wert = felder[5].toLongLong(&ok);
            if (!ok || wert < INT32_MIN || wert > INT32_MAX)
                return;
            QPalette pal = control->palette();
            // System colours (negative values) mean the system's text colour.
            const QColor c = wert < 0 ? QApplication::palette(control).color(control->foregroundRole())
                                      : FarbeAusWert(qint32(wert));
            pal.setColor(control->foregroundRole(), c);
            pal.setColor(QPalette::Text, c);
            pal.setColor(QPalette::WindowText, c);
            control->setPalette(pal);
        });
    }
}

void FontToPrinter(const QWidget *control, Druckflaeche &printer)
{
    if (!control)
        return;
    const QFont quelle = control->font();
    QFont f = printer.font();
    f.setFamily(quelle.family());
    f.setPointSizeF(quelle.pointSizeF());
    f.setUnderline(quelle.underline());
    f.setStrikeOut(quelle.strikeOut());
    f.setItalic(quelle.italic());
    f.setBold(quelle.bold());
    printer.setFont(f);
    printer.setForeColor(FarbWert(control->palette().color(control->foregroundRole())));
}

void SelectPrinter(const QString &deviceName)
{
    for (const QString &name : installierteDrucker()) {
        if (name.compare(deviceName, Qt::CaseInsensitive) == 0)
            drucker().aktuell = name;
    }
}

QString CurrentPrinter()
{
    const QStringList namen = installierteDrucker();
    if (drucker().aktuell && namen.contains(*drucker().aktuell))
        return *drucker().aktuell;
    if (namen.isEmpty())
        return {};
    if (drucker().testListe)
        return namen.first();
    const QString standard = QPrinterInfo::defaultPrinterName();
    return standard.isEmpty() ? namen.first() : standard;
}

void DruckerEinrichten(QPrinter &printer)
{
    const QString name = CurrentPrinter();
    if (!name.isEmpty()) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(name);
        return;
    }
    printer.setOutputFormat(QPrinter::PdfFormat);
    if (printer.outputFileName().isEmpty()) {
        QString ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (ordner.isEmpty())
            ordner = QDir::homePath();
        printer.setOutputFileName(ordner + QStringLiteral("/Delvor_Ausdruck.pdf"));
    }
}

namespace Schrift {

void setDruckerListe(const QStringList &namen)
{
    drucker().testListe = namen;
    drucker().aktuell.reset();
}

void druckerListeZuruecksetzen()
{
    drucker().testListe.reset();
    drucker().aktuell.reset();
}

} // namespace Schrift
