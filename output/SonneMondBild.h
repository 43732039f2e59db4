// SonneMondBild – the pictures of the output window's sun and moon display,
// drawn on images without any window: the moon of a phase (our own full moon
// with its dark part painted over it in lines) and the 24-hour sun dial with
// day, twilight and night rays.
#pragma once

#include "Sonne.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QTime>

namespace SonneMond {

// Background of both pictures when the window gives none: a light button face.
QColor StandardHintergrund();

// Side of the moon picture in pixels (720 twips).
constexpr int MondBildGroesse = 48;

// Our full moon, a square picture of that side on the background: a grey
// disk with its seas, centred where the dark lines of MondBild expect it.
QImage VollmondBild(int seite, const QColor &hintergrund);

// The moon of a phase percentage 0 … 100: the full moon with its dark part
// painted over it in 158 horizontal lines of the background colour, from the
// left edge to the terminator while waxing (p ≤ 50) and from the terminator
// to the right edge while waning: p 0 and 100 all dark, 25 the left half, 50
// nothing, 75 the right half.
QImage MondBild(int prozent, const QColor &hintergrund, int seite = MondBildGroesse);

// The sun dial's picture and what it keeps from one drawing to the next.
struct SonnenBild
{
    QImage bild;              // the picture; its size is the dial's
    QColor hintergrund = StandardHintergrund();
    QColor textFarbe = Qt::black; // colour of the hour numbers; the words leave it dark blue
    bool aus = false;         // "off": drawn but kept hidden (SonneSize below 50)
    bool sichtbar = false;    // false until the first drawing, and after a double click
};

// The side of the dial in pixels for a SonneSize value (1575 twips × the
// value clamped to 50 … 300 ÷ 100, 15 twips a pixel), and whether it is off.
int SonnenBildSeite(double sonneSize);
bool SonnenBildAus(double sonneSize);
// An empty dial of that size, ready for SonneGrafik.
SonnenBild SonnenBildNeu(double sonneSize, const QColor &hintergrund = StandardHintergrund());

// The dial's font: a sans font close to "MS Sans Serif" 8.25 point.
QFont SonnenBildSchrift();

// What the dial reads besides the times: SonneSize (above 100 the rays are
// thirty times closer), SunNowCol (colour name of the present-time ray, empty
// for none) and the present time of day for that ray.
struct SonnenGrafikWerte
{
    double sonneSize = 100;
    QString sunNowCol;
    QTime jetzt;
};
// SonneSize (written back as "100" when empty) and SunNowCol of the settings
// file and the program clock's time of day.
SonnenGrafikWerte SonnenGrafikWerteLesen();

// Draws the dial into bild.bild: hour ticks, the numbers 24, 6, 12, 18, the
// day rays from rise to set, an hour of twilight before and after, night in
// between, the present-time ray and, on a dial of 1500 twips or more, the
// words "Nacht" and "Tag". Times of 24 or more come back reduced by 24; a set
// that then lies before the rise (after midnight) is drawn on the next turn,
// so the day runs from rise to set + 24 h. A day
// without sunrise or sunset (lage) gets a dial all day or all night. Makes the
// picture visible unless it is off. Progress texts go to fortschritt and the
// debug log.
void SonneGrafik(float &aufgang, float &untergang, Sonne::Lage lage, SonnenBild &bild,
                 const SonnenGrafikWerte &werte, const Sonne::Fortschritt &fortschritt = {});

} // namespace SonneMond
