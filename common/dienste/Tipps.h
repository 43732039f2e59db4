// Tipps – the tips file Tipps.Bot and the choice of the next tip.
//
// Tipps.Bot (program folder, INI form): every trimmed line that is not empty,
// does not begin with "[" or ";" and holds no "=" is a tip, in file order;
// the first of them is never shown. Section "Infos": "Frage" (the line above
// the tip), "Header" (the caption, "{Major}" the major version).
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

struct TippsDatei
{
    QStringList tipps;  // index 0 is the first tip line, never shown
    QString frage = QStringLiteral("???");
    QString header = QStringLiteral("Willkommen");
};

// The tips of the file; a missing file gives no tips and the defaults.
TippsDatei TippsLesen(const QString &pfad);

// The index of the next tip among anzahl tips: n = whole part of
// zufall() × (anzahl − 1 + 0.5), accepted when above 0 and its mark
// (".nnnn") is not in marken; after 9999 rejected draws 1.
int TippZiehen(int anzahl, const QString &marken, const std::function<double()> &zufall);

// The marks with the mark of n put in front, cut to 50 characters.
QString TippMarkenNeu(const QString &marken, int n);

// The text shown for a tip: trimmed, every "~" doubled (a paragraph), the
// message notation expanded, "{URL}" the maker's web address, and a "."
// appended unless it ends in ".", "!" or "?". "" stays "".
QString TippText(const QString &tipp);
