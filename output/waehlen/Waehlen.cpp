// Waehlen – rules of the dialling dialog.
#include "Waehlen.h"

#include "Dateien.h"
#include "Ini.h"
#include "Kommandozeile.h"
#include "Platzhalter.h"
#include "Z_Alles.h"
#include "Z_String.h"
#include "Zahlformat.h"

namespace Waehlen {

QString WorteGross(const QString &text)
{
    if (text.size() < 2)
        return text.toUpper();
    static const QString brueche = QStringLiteral(" ,;!?°-_()[]{}=~°<>«»\\/*+&:\"\r\n");
    QString t = text;
    t[0] = t[0].toUpper();
    for (qsizetype i = 1; i < t.size(); ++i) {
        const QChar vor = text[i - 1];
        const bool bruch = vor.unicode() < 32 || brueche.contains(vor);
        t[i] = bruch ? t[i].toUpper() : t[i].toLower();
    }
    return t;
}

QString HilfeName(const QString &befehlszeile)
{
    return WorteGross(PathPart(Kommandozeile::tokens(befehlszeile).value(0), 1));
}

QString ZeichenEntfernen(const QString &text, const QString &set)
{
    QString t;
    t.reserve(text.size());
    for (const QChar c : text)
        if (!set.contains(c))
            t += c;
    return t;
}

QString SendKeysMaskieren(const QString &text)
{
    QString t = ZeichenEntfernen(text, QStringLiteral("{}"));
    for (const QChar c : QStringLiteral("+^%~()"))
        t = ReplaceNoCase(t, QString(c), QStringLiteral("{") + c + QStringLiteral("}"));
    return t;
}

QString ZweiteFilterung(const QString &text, const QString &filter)
{
    QString t;
    for (const QChar c : text)
        if (filter.contains(c))
            t += c;
    return t;
}

QString NummerFiltern(const QString &nummerText, const QString &filter)
{
    QString n = nummerText.toUpper();
    const qsizetype semikolon = n.indexOf(u';');
    if (semikolon >= 0)
        n = n.left(semikolon);
    return KeepChars(n, filter);
}

QString Befehl(const QString &befehlText)
{
    QString b = befehlText;
    const qsizetype semikolon = b.indexOf(u';');
    if (semikolon >= 0)
        b = b.left(semikolon);
    return TrimBlanks(b);
}

Methode MethodeFuer(const QString &portText)
{
    if (portText == QStringLiteral("Windows-Wählhilfe"))
        return Methode::Windows;
    if (portText.startsWith(QStringLiteral("TipKom 195")))
        return Methode::TipKom;
    if (portText.startsWith(QStringLiteral("Externe Wählhilfe"))
        || portText.startsWith(QStringLiteral("Externe Telfonwählhilfe")))
        return Methode::Extern;
    return Methode::Modem;
}

bool BefehlAktiv(const QString &portText)
{
    return !portText.startsWith(QStringLiteral("Externe Telfonwählhilfe"), Qt::CaseInsensitive)
           && !portText.startsWith(QStringLiteral("TipKom 195"), Qt::CaseInsensitive);
}

Anfrage Pruefen(const QString &nummerText, const QString &portText, const QString &befehlText,
                const std::function<QString()> &filter)
{
    Anfrage a;
    a.port = TrimBlanks(portText);
    if (a.port.isEmpty()) {
        a.warnung = QStringLiteral("Bitte legen Sie einen Modem-Anschluss fest.");
        return a;
    }
    a.befehl = Befehl(befehlText);
    if (a.befehl.isEmpty() && a.port.startsWith(QStringLiteral("com"), Qt::CaseInsensitive)) {
        a.warnung = QStringLiteral("Bitte legen Sie einen Wählstring fest.");
        return a;
    }
    a.filter = filter();
    a.nummer = NummerFiltern(nummerText, a.filter);
    if (a.nummer.isEmpty())
        a.warnung = QStringLiteral("Bitte geben Sie eine Telefonnummer ein.");
    return a;
}

QString AnruflogText(const QString &nummerText, const QString &portText)
{
    return QStringLiteral("Nr: ") + nummerText + QStringLiteral(" / Adapter: ") + portText;
}

int PortNummer(const QString &portText)
{
    if (portText.isEmpty() || !portText.back().isDigit() || portText.back().unicode() > 127)
        return 0;
    return portText.back().unicode() - u'0';
}

QString PortGeraet(int nummer)
{
    if (nummer < 1)
        return QString();
    const QString eigenes = IniRead(QString(), QStringLiteral("Delvor"),
                                    QStringLiteral("COM%1Gerät").arg(nummer));
    if (!eigenes.isEmpty())
        return eigenes;
    return QStringLiteral("/dev/ttyS%1").arg(nummer - 1);
}

Aufruf AufrufAus(const QString &befehlszeile, const QString &nummer)
{
    // Split first, then fill each part: a value stays inside its own argument.
    Aufruf a;
    const QStringList teile = Kommandozeile::tokens(befehlszeile);
    for (qsizetype i = 0; i < teile.size(); ++i) {
        const QString teil = ReplaceNoCase(UmgebungErsetzen(teile[i]), QStringLiteral("{Nummer}"), nummer);
        if (i == 0)
            a.programm = QString(teil).replace(u'\\', u'/');
        else
            a.argumente << teil;
    }
    return a;
}

double ZahlWert(const QString &text)
{
    return Val(text);
}

} // namespace Waehlen
