// Fensterplatz – size, place and state of a window between runs: the five
// keys <name>Form_Höhe, Form_Weite, Form_Links, Form_Oben (twips) and
// Form_State (0 normal, 1 minimised, 2 maximised) in the program section of
// Zuvrig.ini, the switch "fenster=" and the corrections that keep a window on
// the screen. Arithmetic only; FensterplatzQt applies it to a widget.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

namespace Fensterplatz {

// The names under which the programs keep their windows.
inline const QString kEditor = QStringLiteral("DelvorEin");
inline const QString kAltes = QStringLiteral("Altes");
inline const QString kFreizeit = QStringLiteral("Freizeit");
inline const QString kMonatsblatt = QStringLiteral("Delvor");
inline const QString kZoom = QStringLiteral("Zoom");
inline const QString kAusgabe = QStringLiteral("DelvorAus");
inline const QString kLogbuch = QStringLiteral("Logbuch");
inline const QString kMemo = QStringLiteral("dvMemo");

// The screen in twips (1440 to the inch) and its twips per pixel.
struct Bildschirm
{
    double breite = 0;
    double hoehe = 0;
    double twipsProPixelX = 15;
    double twipsProPixelY = 15;
};

// A window's outer size and place in twips and its state.
struct Werte
{
    double hoehe = 0;
    double breite = 0;
    double links = 0;
    double oben = 0;
    int zustand = 0;
    bool operator==(const Werte &) const = default;
};

// What the window allows.
struct Art
{
    bool groesseVeraenderbar = true; // sizable border
    bool minimieren = true;          // has a minimise button
    bool maximieren = true;          // has a maximise button
};

// The values Fenster_PosLoad applies: the stored keys (missing: the current
// size centred on the screen, state 0), the switch "fenster=" of the command
// line, the size limits (2000 twips up to the screen), the designed size for a
// fixed border, the place limits (451 twips kept free at the bottom) and the
// state limits. A state of 1 or 2 means: set the state, leave size and place.
// Failing reads count as 0; never throws.
Werte laden(const QString &name, const Werte &aktuell, const Art &art, const Bildschirm &bildschirm);

// The same from the given key texts (null: missing) and command line.
Werte berechnen(const QString texte[5], const QString &kommandozeile, const Werte &aktuell, const Art &art,
                const Bildschirm &bildschirm);

// The top left corner (pixels) at which a window's title bar lies on a screen,
// for a window of outer rectangle fenster and the screens' free areas (without
// panels and docks; the first one the primary). The place itself when the bar's
// top edge is within a free area together with kTitelSichtbar pixels of its
// width (all of a narrower window); else the window goes onto the free area it
// overlaps most (none: the nearest), as far inside as its size allows, its top
// edge never above nor left of that area. No area: the place itself.
constexpr int kTitelHoehe = 24;
constexpr int kTitelSichtbar = 100;
QPoint aufBildschirm(const QRect &fenster, const QList<QRect> &flaechen);

// The top left corner at which the whole window lies in the free area it
// overlaps most (none: the nearest): moved left and up where it reaches past
// the area's right or bottom edge, then right and down where it starts left of
// or above the area. No area: the place itself.
QPoint ganzAufBildschirm(const QRect &fenster, const QList<QRect> &flaechen);

// Writes the five keys; a minimised window (state 1) writes nothing. Each
// failing write is skipped.
void speichern(const QString &name, const Werte &werte);

// A number as stored: "." as decimal point, a leading blank when it is not
// negative (" 6450", "-120", " 12.5").
QString zahlText(double wert);

// The key of a window name and suffix ("DelvorEin" + "Form_Höhe").
QString schluessel(const QString &name, int feld); // 0 Höhe, 1 Weite, 2 Links, 3 Oben, 4 State

} // namespace Fensterplatz
