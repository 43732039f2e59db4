#include "Zufallszeile.h"

#include "Dateien.h"
#include "Ini.h"
#include "Klang.h"
#include "Ordner.h"
#include "Texte.h"
#include "Z_Alles.h"
#include "Z_String.h"
#include "Zahlformat.h"

#include "Dialog.h"
#include "TextDatei.h"
#include "Zufall.h"

#include <cmath>

namespace {

const QString kTitel = QStringLiteral("Delvor, Zufallstermine ausgeben");
constexpr int kMaxZeilen = 32767; // counted in 16 bits: later lines are never drawn

QString nummer(int j) { return QStringLiteral(".%1").arg(j, 4, 10, QLatin1Char('0')); }

void warnen(const QString &text)
{
    SoundPlay(QStringLiteral("#SystemExclamation"));
    Dialog::msgBox(text, Dialog::Exclamation, kTitel);
}

} // namespace

QString ZufallszeileUmbrechen(const QString &satz)
{
    QString s = satz;
    const qsizetype laenge = s.size();
    int spalte = 0;
    for (qsizetype pos = 0; pos < laenge && pos < s.size(); ++pos) {
        ++spalte;
        const QChar c = s.at(pos);
        const bool umbruch = ((c == u';' || c == u':') && spalte > 25) || ((c == u'.' || c == u',') && spalte > 35)
                             || (c == u' ' && spalte > 55);
        if (umbruch) {
            spalte = 0;
            s.insert(pos + 1, QStringLiteral("~ "));
        }
    }
    return s;
}

int ZufallszeileZiehen(int zeilen, const QString &zuletzt)
{
    int j = 0;
    do {
        j = int(std::floor(Zufall::rnd() * ((zeilen - 2) + 0.5))) + 2;
    } while (zuletzt.contains(nummer(j)));
    return j;
}

QString ZufallszeileZuletzt(const QString &zuletzt, int j)
{
    const QString liste = (zuletzt.size() < 5 ? QStringLiteral(".0000") : zuletzt) + nummer(j);
    return liste.right(50);
}

QString TerminAusgabeRnd(const QString &ausgabeText)
{
    const QString abschnitt = QStringLiteral("Delvor");
    if (Val(IniRead(QString(), abschnitt, QStringLiteral("ZufallsTermine"), QStringLiteral("0"))) == 0)
        return ausgabeText;

    QString pfad = IniRead(QString(), abschnitt, QStringLiteral("ZufallsTermineFile"), QStringLiteral("Delvor.daz"));
    if (!FileExists(pfad))
        pfad = ordnerDat + u'/' + PathPart(pfad, 3);
    if (!FileExists(pfad)) {
        warnen(QStringLiteral("Kann die Zufalls-Termin-Datei »") + pfad + QStringLiteral("« nicht finden."));
        return ausgabeText;
    }
    IniWrite(QString(), abschnitt, QStringLiteral("ZufallsTermineFile"), pfad);

    QStringList zeilen = TextDatei::readLines(pfad);
    if (zeilen.size() > kMaxZeilen)
        zeilen.resize(kMaxZeilen);
    QString ueberschrift = QStringLiteral("Der Satz des Tages:");
    if (!zeilen.isEmpty() && zeilen.first().startsWith(QStringLiteral("..")))
        ueberschrift = zeilen.first().mid(2);
    const int n = int(zeilen.size());
    if (n <= 11) {
        warnen(QStringLiteral("In der Zufalls-Termin-Datei sind leider nicht genügend viele Zeilen vorhanden."));
        return ausgabeText;
    }

    const QString zuletzt = IniRead(QString(), abschnitt, QStringLiteral("ZufallsTermineZuletzt"), QStringLiteral(".0000"));
    // A list too short to count stands for ".0000", which blocks no line.
    const int j = ZufallszeileZiehen(n, zuletzt);
    const QString satz = ZufallszeileUmbrechen(TrimBlanks(zeilen.at(j - 1)));

    QString t = u'~' + TrimBlanks(ueberschrift) + u'~' + satz;
    t = ReplaceNoCase(t, QStringLiteral("°°"), QStringLiteral("\r\n"));
    t = ReplaceNoCase(t, QStringLiteral("~"), QStringLiteral("\r\n"));
    t = ReplaceNoCase(t, QStringLiteral("  "), QStringLiteral(" "));
    t = PrepareMsgText(t);

    IniWrite(QString(), abschnitt, QStringLiteral("ZufallsTermineZuletzt"), ZufallszeileZuletzt(zuletzt, j));
    return ausgabeText + t + QStringLiteral("\r\n");
}
