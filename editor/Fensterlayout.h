// Fensterlayout – the resize rule of the editor's main window as arithmetic
// on twips: the widths of the list, the input frame and the message box follow
// the window's width, the frame's height a percentage of the inner height,
// and the list takes what is left above the frame.
#pragma once

#include <QRect>
#include <QString>

// Measures in twips (1440 to the inch, 15 to the pixel at 96 dpi).
struct LayoutMasse
{
    int listeBreite = 9015;   // ListeAnzeige
    int listeHoehe = 2220;
    int rahmenBreite = 9015;  // Rahmen
    int rahmenHoehe = 2415;
    int rahmenOben = 3600;
    int meldungBreite = 8775; // STMeldung inside Rahmen
    int meldungHoehe = 975;

    bool operator==(const LayoutMasse &) const = default;
};

namespace Fensterlayout {

// Fixed places of the design.
constexpr int kListeLinks = 120;
constexpr int kListeOben = 600;
constexpr int kRahmenLinks = 120;
constexpr int kMeldungLinks = 120;  // in the frame
constexpr int kMeldungOben = 1320;  // in the frame
constexpr int kRahmenMax = 3000;
constexpr int kFensterBreite = 11880; // design size of the window
constexpr int kFensterHoehe = 8340;

// The input frame's share of the inner height in percent: TxtEingabeGr read
// as a number and rounded; "" means 15; below 10, above 50 or no number 20.
int eingabeProzent(const QString &txtEingabeGr);

// The measures after a resize to the outer width and height and the inner
// height (ScaleHeight): a width above 8000 sets the three widths, a height
// above 5500 the heights and the frame's top; otherwise the previous values
// stay.
LayoutMasse masse(const LayoutMasse &bisher, int breite, int hoehe, int scaleHoehe, const QString &txtEingabeGr);

// A window that is not maximised pulled onto the screen: a left or top edge
// below 0 becomes 0, a height or width above the screen's becomes the
// screen's. The screen rectangle's origin counts as 0.
QRect aufBildschirm(const QRect &fenster, const QSize &bildschirm);

} // namespace Fensterlayout
