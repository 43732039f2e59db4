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
constexpr int kZuletztZeichen = 50; // the recent list: ten entries ".0000"
constexpr int kZiehungen = 1000;    // draws before the next free line is taken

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
    // Only the last ten entries block, as the list keeps them: with 12 lines
    // or more one line is always free.
    const QString sperre = zuletzt.right(kZuletztZeichen);
    int j = 2;
    for (int versuch = 0; versuch < kZiehungen; ++versuch) {
        j = int(std::floor(Zufall::rnd() * ((zeilen - 2) + 0.5))) + 2;
        if (!sperre.contains(nummer(j)))
            return j;
    }
    // Drawn in vain that often: the next free line after the last draw.
    for (int k = 1; k < zeilen; ++k) {
        const int kandidat = (j - 2 + k) % (zeilen - 1) + 2;
        if (!sperre.contains(nummer(kandidat)))
            return kandidat;
    }
    return j;
}

QString ZufallszeileZuletzt(const QString &zuletzt, int j)
{
    const QString liste = (zuletzt.size() < 5 ? QStringLiteral(".0000") : zuletzt) + nummer(j);
    return liste.right(kZuletztZeichen);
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

    if (!Probelauf())
        IniWrite(QString(), abschnitt, QStringLiteral("ZufallsTermineZuletzt"), ZufallszeileZuletzt(zuletzt, j));
    return ausgabeText + t + QStringLiteral("\r\n");
}
