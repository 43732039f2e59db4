// FensterplatzQt – the one way windows are placed: Fenster_PosLoad and
// Fenster_PosSave for a widget (the window places of Fensterplatz on the
// window's screen, where twips are pixels × 1440 / the screen's logical dpi,
// and a restored title bar always on one of the screens), and the places of
// windows that do not store theirs, centred on the screen or over the main
// window. Each places the window's frame.
#pragma once

#include "Fensterplatz.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Restores the window's size, place and state from the keys under name (call
// before the window is first shown). A sizable window (no fixed size) takes
// the stored size; the buttons of its flags decide whether a stored
// minimised or maximised state is taken. A place whose title bar would lie
// off every screen's free area (a panel's room, a screen gone) is moved onto
// the nearest one (Fensterplatz::aufBildschirm). A window not yet shown is
// polished and laid out first; as it is first shown, its place is worked out
// again for the size it shows with then (grown since: rows, an info line its
// caller showed), with the frame it is expected to get, and once more when
// the window manager has framed it, for its real outer size: centred, or
// brought back whole within the place limits, its frame's corner at the
// place. Never throws.
void Fenster_PosLoad(QWidget *fenster, const QString &name);

// Stores the window's outer size, place and state under name; a minimised
// window stores nothing, and a normal one whose title bar lies off every
// screen's free area stores the place the next load gives it, on the nearest
// one. Never throws.
void Fenster_PosSave(QWidget *fenster, const QString &name);

namespace FensterplatzQt {

// A screen of a chosen size in pixels and logical dpi, and the free areas of
// the desktop's screens (desktop pixels, the primary first; none: this one
// screen whole at 0,0).
struct Anzeige
{
    QSize pixel;
    double dpiX = 96;
    double dpiY = 96;
    QList<QRect> flaechen;
};

// The screen of the window in twips: the injected one when set, else the
// window's QScreen (the primary screen for a window without one).
Fensterplatz::Bildschirm bildschirm(const QWidget *fenster);

// The free areas of the screens windows may stand on: the injected ones
// when set, else every screen's available geometry, the primary first.
QList<QRect> flaechen();

// The window's outer size and place in twips and its state (0, 1, 2).
Fensterplatz::Werte werte(const QWidget *fenster);

// What the window allows: sizable unless its size is fixed, the minimise and
// maximise buttons as its flags give them.
Fensterplatz::Art art(const QWidget *fenster);

// Places a normal window as Fenster_PosLoad places one with no stored place
// and no switch: its current (designed) size as its outer size, its frame
// centred on the screen. Never throws.
void mittig(QWidget *fenster);

// Where a window stands that has no window place of Fenster_PosLoad: its
// frame centred on the screen, or over the main window (the frame of its
// parent's window; one without a parent: on the screen), or with its frame's
// corner where the window stands when it is placed (a place of its own the
// caller gave it); each then brought whole onto the free area of the screen
// it overlaps most (Fensterplatz::ganzAufBildschirm).
enum class Regel { Bildschirm, Hauptfenster, Ort };

// Places the window by the rule at the size it has (a window not yet shown:
// the size it is polished and laid out to). As with Fenster_PosLoad, the
// place is worked out again as it is first shown, for the size and the frame
// it shows with, and once more when the window manager has framed it (a
// window minimised or maximised meanwhile: when it first stands normal); a
// shown window is placed at once when framed. Never throws.
void platzieren(QWidget *fenster, Regel regel);

// Whether the window's place is still being worked out: it is waiting to be
// shown or framed.
bool platzOffen(const QWidget *fenster);
// Whether it is placed for its frame and only a late move of the window
// manager is still undone.
bool platzGesetzt(const QWidget *fenster);

// Test seam: every window is on this screen, the desktop has these free
// areas; nothing: their real screens.
void setAnzeige(std::optional<Anzeige> anzeige);

// Test seam: the frame's share of a window's outer size (what the window
// manager adds; zero before it has framed the shown window); empty function:
// the real frame.
void setRahmen(std::function<QSize(const QWidget *)> rahmen);

// Test seam: while held, a placed window's watch keeps undoing late moves
// of the window manager (Fenster_PosLoad, platzieren) without its time
// running; let go, the time of each such watch begins, and it ends as
// usual. So a test that moves a window late is not raced by the watch's
// end, however slow the machine.
void nachwacheHalten(bool halten);

} // namespace FensterplatzQt
