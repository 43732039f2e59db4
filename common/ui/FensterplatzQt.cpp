// FensterplatzQt – window places applied to widgets.
#include "FensterplatzQt.h"

#include "Fehler.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <functional>
#include <utility>
#include <variant>

namespace {

std::optional<FensterplatzQt::Anzeige> &angesetzt()
{
    static std::optional<FensterplatzQt::Anzeige> a;
    return a;
}

FensterplatzQt::Anzeige anzeigeVon(const QWidget *fenster)
{
    if (angesetzt())
        return *angesetzt();
    QScreen *s = fenster ? fenster->screen() : nullptr;
    if (!s)
        s = QGuiApplication::primaryScreen();
    if (!s)
        return {QSize(1024, 768), 96, 96, {}};
    return {s->geometry().size(), s->logicalDotsPerInchX(), s->logicalDotsPerInchY(), {}};
}

int pixel(double twips, double twipsProPixel) { return int(std::lround(twips / twipsProPixel)); }

std::function<QSize(const QWidget *)> &rahmenSeam()
{
    static std::function<QSize(const QWidget *)> r;
    return r;
}

// The frame's share of the outer size: width of both sides, height of title
// bar and bottom. Zero until the window manager has framed the shown window.
QSize rahmenVon(const QWidget *fenster)
{
    if (rahmenSeam())
        return rahmenSeam()(fenster);
    const QSize rahmen = fenster->frameGeometry().size() - fenster->geometry().size();
    // Before the window manager has framed it, X11 may answer with less than none.
    return rahmen.width() < 0 || rahmen.height() < 0 ? QSize(0, 0) : rahmen;
}

// The frame a window is about to get: its own once it has one, else that of
// another shown window of the program that is framed (the window manager
// frames them alike), else none.
QSize rahmenErwartet(const QWidget *fenster)
{
    const QSize eigen = rahmenVon(fenster);
    if (!eigen.isNull() || fenster->windowFlags().testFlag(Qt::FramelessWindowHint))
        return eigen;
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w == fenster || !w->isVisible() || w->windowState() != Qt::WindowNoState
            || w->windowFlags().testFlag(Qt::FramelessWindowHint)
            || (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog))
            continue;
        const QSize r = rahmenVon(w);
        if (!r.isNull())
            return r;
    }
    return QSize(0, 0);
}

// How a window's place is worked out. A window place sets its size, place
// and state: from the keys under a name (Gespeichert), or as for a window
// with no stored place and no switch (Entwurf). A rule keeps its size: its
// frame centred on the screen or over the main window (Zentriert), or its
// frame's corner where the caller put it (AmOrt).
struct Gespeichert
{
    QString name;
};
struct Entwurf
{
};
struct Zentriert
{
    bool ueberHauptfenster;
};
struct AmOrt
{
    QPoint ecke;
};
using Platzregel = std::variant<Gespeichert, Entwurf, Zentriert, AmOrt>;

// Whether the place sets the window's size too: a window place does.
bool setztGroesse(const Platzregel &regel)
{
    return std::holds_alternative<Gespeichert>(regel) || std::holds_alternative<Entwurf>(regel);
}

// The values Fenster_PosLoad applies for a window place: from the keys under
// its name and the switch, or as for a window with no stored place and no
// switch.
Fensterplatz::Werte werteLaden(const Platzregel &regel, const Fensterplatz::Werte &jetzt,
                               const Fensterplatz::Art &art, const Fensterplatz::Bildschirm &b)
{
    if (const auto *g = std::get_if<Gespeichert>(&regel))
        return Fensterplatz::laden(g->name, jetzt, art, b);
    const QString keine[5];
    return Fensterplatz::berechnen(keine, QString(), jetzt, art, b);
}

// The screen of the window in pixels: the injected one at 0,0 when set.
QRect schirmVon(const QWidget *fenster)
{
    if (angesetzt())
        return QRect(QPoint(0, 0), angesetzt()->pixel);
    QScreen *s = fenster->screen();
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

// Puts a shown window's frame corner at ecke at the inner size innen in one
// request. QWidget::move alone sends the place with the size the window
// system last reported, and a report still under way when the window was
// resized (its first show's, before its frame was known) gives it the old
// size again: the window would grow by its frame.
void setzen(QWidget *fenster, QPoint ecke, QSize innen)
{
    QWindow *w = fenster->windowHandle();
    if (w && fenster->isVisible())
        w->setGeometry(QRect(ecke + (fenster->geometry().topLeft() - fenster->pos()), innen));
    if (fenster->size() != innen)
        fenster->resize(innen);
    if (fenster->pos() != ecke)
        fenster->move(ecke);
}

// The outer rectangle of a window: its frame's corner and outer size.
QRect aussenVon(const QWidget *fenster)
{
    return QRect(fenster->pos(), fenster->size() + rahmenVon(fenster));
}

// The place (the frame's corner, pixels) of a window of this outer size as
// its rule gives it. A window place: as Fenster_PosLoad works it out, the
// place limits taken with this size. A rule: the frame at the corner it was
// given, or centred on the screen or over the main window (the parent's
// window; none: the screen), then brought whole onto the screen's free area.
QPoint platzFuer(const QWidget *fenster, const Platzregel &regel, QSize aussen)
{
    if (const auto *o = std::get_if<AmOrt>(&regel))
        return Fensterplatz::ganzAufBildschirm(QRect(o->ecke, aussen), FensterplatzQt::flaechen());
    if (const auto *z = std::get_if<Zentriert>(&regel)) {
        const QWidget *haupt = fenster->parentWidget() ? fenster->parentWidget()->window() : nullptr;
        const QRect bezug = z->ueberHauptfenster && haupt ? aussenVon(haupt) : schirmVon(fenster);
        const QPoint ecke(bezug.left() + (bezug.width() - aussen.width()) / 2,
                          bezug.top() + (bezug.height() - aussen.height()) / 2);
        return Fensterplatz::ganzAufBildschirm(QRect(ecke, aussen), FensterplatzQt::flaechen());
    }
    const Fensterplatz::Bildschirm b = FensterplatzQt::bildschirm(fenster);
    Fensterplatz::Werte jetzt = FensterplatzQt::werte(fenster);
    jetzt.breite = aussen.width() * b.twipsProPixelX;
    jetzt.hoehe = aussen.height() * b.twipsProPixelY;
    Fensterplatz::Art art = FensterplatzQt::art(fenster);
    art.groesseVeraenderbar = false; // the size is the one it shows with
    const Fensterplatz::Werte w = werteLaden(regel, jetzt, art, b);
    const QRect platz(QPoint(pixel(w.links, b.twipsProPixelX), pixel(w.oben, b.twipsProPixelY)), aussen);
    return Fensterplatz::aufBildschirm(platz, FensterplatzQt::flaechen());
}

// Keeps a placed window at its place (a window place: at its outer size too)
// until its frame is known. Before the first show the frame is 0, and the
// inner size would grow by the frame at every start; a window that grew after
// it was placed (rows, an info line shown by its caller) would stand low, its
// bottom maybe off the screen; a fixed window's frame adds to its outer size;
// and a window manager that took the place given for the frame's corner as
// the inner corner's has put the title bar higher by the frame. So the place
// is worked out again for the size the window shows with as it is first shown
// (with the frame it is expected to get), and once more for its real outer
// size when the window manager has framed it; then the watch ends, once it
// has undone a late move of the window manager's (see verschoben()).
class Platzwache : public QObject
{
public:
    static constexpr const char *kName = "FensterplatzWache";
    // How long a placed window's late move by the window manager is undone.
    static constexpr int kNachwacheMs = 1500;

    Platzwache(QWidget *fenster, Platzregel regel, QSize aussen, QPoint platz)
        : QObject(fenster), m_fenster(fenster), m_regel(std::move(regel)), m_aussen(aussen), m_platz(platz),
          m_platzFuer(aussen), m_gegeben{platz}
    {
        setObjectName(kName);
        fenster->installEventFilter(this);
    }

    // True when the frame was known (a frameless window's at once) and the
    // size and place given. A window minimised or maximised meanwhile is
    // placed when it first stands normal and framed (restored after a start
    // minimised, or out of the notification area).
    bool anwenden()
    {
        if (m_gesetzt)
            return true;
        const QSize rahmen = rahmenVon(m_fenster);
        if (rahmen.isNull() && !m_fenster->windowFlags().testFlag(Qt::FramelessWindowHint))
            return false;
        if (m_fenster->windowState() != Qt::WindowNoState)
            return false;
        m_innen = groesseSetzen() ? (m_aussen - rahmen)
                                        .expandedTo(m_fenster->minimumSize())
                                        .boundedTo(m_fenster->maximumSize())
                                  : m_fenster->size();
        setzen(m_fenster, ort(m_innen + rahmen), m_innen);
        m_gesetzt = true;
        if (nachwacheGehalten())
            gehalten() << this;
        else
            nachwacheBeginnen();
        return true;
    }

    bool gesetzt() const { return m_gesetzt; }

    // The late moves are undone for kNachwacheMs from now on.
    void nachwacheBeginnen() { QTimer::singleShot(kNachwacheMs, this, [this] { gehen(); }); }

    // Test seam (FensterplatzQt::nachwacheHalten): while held, the time of
    // the watches placed meanwhile does not run; it begins once let go.
    static bool &nachwacheGehalten()
    {
        static bool b = false;
        return b;
    }
    static QList<QPointer<Platzwache>> &gehalten()
    {
        static QList<QPointer<Platzwache>> liste;
        return liste;
    }

    // Placed while shown: at once when framed, else (its show may be under
    // way) as at its first show, until the window manager has framed it.
    void gezeigt()
    {
        if (anwenden())
            return;
        m_gezeigt = true;
        beimZeigen();
        nachfassen();
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Show:
            if (!m_gezeigt) {
                m_gezeigt = true;
                beimZeigen();
            }
            nachfassen();
            break;
        case QEvent::WindowStateChange:
            if (m_fenster->isVisible() && m_fenster->windowState() == Qt::WindowNoState)
                nachfassen();
            break;
        case QEvent::Move:
            if (m_gesetzt)
                verschoben();
            else if (m_fenster->isVisible())
                anwenden();
            break;
        case QEvent::Resize:
            if (!m_gesetzt && m_fenster->isVisible())
                anwenden();
            break;
        case QEvent::Close:
            gehen();
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool groesseSetzen() const { return setztGroesse(m_regel); }

    // Tries again a few times: the window manager frames a shown window a
    // moment later, and may not move it as it does.
    void nachfassen()
    {
        for (int ms : {0, 100, 400, 1500})
            QTimer::singleShot(ms, this, [this] { anwenden(); });
    }

    // Placed and framed, the window manager may still carry out moves late:
    // one given before (its place as first shown), or the last one taking the
    // frame's corner given for the inner one's, so that the frame stands off
    // by its left border and title bar. Such a move is undone; any other (the
    // user's drag) ends the watch.
    void verschoben()
    {
        const QPoint jetzt = m_fenster->pos();
        if (jetzt == m_platz)
            return;
        const QPoint rand = m_fenster->geometry().topLeft() - m_fenster->frameGeometry().topLeft();
        const bool umDenRand = !rand.isNull() && (jetzt == m_platz - rand || jetzt == m_platz + rand);
        // The size it was placed at goes along: the late report may carry
        // an older one too.
        if (umDenRand || m_gegeben.contains(jetzt))
            setzen(m_fenster, m_platz, m_innen);
        else
            gehen();
    }

    // The place for this outer size: the one given while the size is the
    // one it was worked out for.
    QPoint ort(QSize aussen)
    {
        if (aussen != m_platzFuer) {
            m_platz = platzFuer(m_fenster, m_regel, aussen);
            m_platzFuer = aussen;
            m_gegeben << m_platz;
        }
        return m_platz;
    }

    // Shown (laid out, not yet on the screen): placed for the outer size it
    // will have once framed, with the frame it is expected to get; a window
    // place takes the inner size that leaves it its outer size. So it comes
    // up where it stays, the correction once framed has nothing left to do.
    // Its frame's corner is set, not its inner one: a window resized since
    // it was made is otherwise placed by its inner corner.
    void beimZeigen()
    {
        if (m_fenster->windowState() != Qt::WindowNoState || !rahmenVon(m_fenster).isNull())
            return;
        const QSize rahmen = rahmenErwartet(m_fenster);
        const QSize innen = groesseSetzen() ? (m_aussen - rahmen)
                                                  .expandedTo(m_fenster->minimumSize())
                                                  .boundedTo(m_fenster->maximumSize())
                                            : m_fenster->size();
        const QPoint platz = ort(innen + rahmen);
        if (groesseSetzen())
            m_fenster->resize(innen);
        m_fenster->move(platz);
        if (QWindow *w = m_fenster->windowHandle())
            w->setFramePosition(platz);
    }

    void gehen()
    {
        m_fenster->removeEventFilter(this);
        // No longer found as the window's watch, though deleted later.
        setObjectName(QString());
        deleteLater();
    }

    QWidget *m_fenster;
    Platzregel m_regel;
    QSize m_aussen;     // the outer size asked for (a window place)
    QPoint m_platz;     // the frame's corner
    QSize m_platzFuer;  // the outer size m_platz was worked out for
    QSize m_innen;      // the inner size it was placed at
    QList<QPoint> m_gegeben; // every place given so far
    bool m_gezeigt = false;
    bool m_gesetzt = false; // framed and placed: only a late move is undone
};

// A window is polished and laid out only as it is first shown, and its
// layout's minimum may then still make it larger (or a window never sized
// takes its size hint). Done before its place is worked out, the size that
// is centred and given is the size it shows with, and the show resizes
// nothing but by the frame it is expected to get.
void aufbauen(QWidget *fenster)
{
    if (fenster->isVisible())
        return;
    fenster->ensurePolished();
    if (QLayout *l = fenster->layout())
        l->activate();
    if (!fenster->testAttribute(Qt::WA_Resized))
        fenster->adjustSize();
}

// The watch a window's place is kept by, if any.
QObject *wache(const QWidget *fenster)
{
    return fenster->findChild<QObject *>(QLatin1String(Platzwache::kName), Qt::FindDirectChildrenOnly);
}

} // namespace

namespace FensterplatzQt {

Fensterplatz::Bildschirm bildschirm(const QWidget *fenster)
{
    const Anzeige a = anzeigeVon(fenster);
    Fensterplatz::Bildschirm b;
    b.twipsProPixelX = 1440.0 / (a.dpiX > 0 ? a.dpiX : 96);
    b.twipsProPixelY = 1440.0 / (a.dpiY > 0 ? a.dpiY : 96);
    b.breite = a.pixel.width() * b.twipsProPixelX;
    b.hoehe = a.pixel.height() * b.twipsProPixelY;
    return b;
}

QList<QRect> flaechen()
{
    if (angesetzt()) {
        if (!angesetzt()->flaechen.isEmpty())
            return angesetzt()->flaechen;
        return {QRect(QPoint(0, 0), angesetzt()->pixel)};
    }
    QList<QRect> liste;
    QScreen *primaer = QGuiApplication::primaryScreen();
    if (primaer)
        liste << primaer->availableGeometry();
    for (QScreen *s : QGuiApplication::screens())
        if (s != primaer)
            liste << s->availableGeometry();
    return liste;
}

Fensterplatz::Werte werte(const QWidget *fenster)
{
    const Fensterplatz::Bildschirm b = bildschirm(fenster);
    // pos() of a window is its frame's top left corner.
    const QSize aussen = fenster->size() + rahmenVon(fenster);
    Fensterplatz::Werte w;
    w.hoehe = aussen.height() * b.twipsProPixelY;
    w.breite = aussen.width() * b.twipsProPixelX;
    w.links = fenster->pos().x() * b.twipsProPixelX;
    w.oben = fenster->pos().y() * b.twipsProPixelY;
    w.zustand = fenster->isMinimized() ? 1 : (fenster->isMaximized() ? 2 : 0);
    return w;
}

Fensterplatz::Art art(const QWidget *fenster)
{
    const Qt::WindowFlags f = fenster->windowFlags();
    Fensterplatz::Art a;
    a.groesseVeraenderbar = fenster->minimumSize() != fenster->maximumSize()
                            && !f.testFlag(Qt::MSWindowsFixedSizeDialogHint);
    // Without explicit button hints a main window has both buttons, a dialog none.
    const bool ausdruecklich = f.testFlag(Qt::CustomizeWindowHint) || f.testFlag(Qt::WindowMinimizeButtonHint)
                               || f.testFlag(Qt::WindowMaximizeButtonHint);
    const bool hauptfenster = fenster->windowType() == Qt::Window;
    a.minimieren = ausdruecklich ? f.testFlag(Qt::WindowMinimizeButtonHint) : hauptfenster;
    a.maximieren = ausdruecklich ? f.testFlag(Qt::WindowMaximizeButtonHint) : hauptfenster;
    return a;
}

void setAnzeige(std::optional<Anzeige> anzeige) { angesetzt() = anzeige; }

void setRahmen(std::function<QSize(const QWidget *)> rahmen) { rahmenSeam() = std::move(rahmen); }

void nachwacheHalten(bool halten)
{
    Platzwache::nachwacheGehalten() = halten;
    if (halten)
        return;
    for (const QPointer<Platzwache> &wache : std::exchange(Platzwache::gehalten(), {}))
        if (wache)
            wache->nachwacheBeginnen();
}

} // namespace FensterplatzQt

namespace {

// Places the window by its rule: a window place sets size, place and state,
// a rule only the place; either is kept until the frame is known.
void platzLaden(QWidget *fenster, const Platzregel &regel)
{
    aufbauen(fenster);
    QSize aussen = fenster->size() + rahmenVon(fenster);
    QPoint ort;
    if (!setztGroesse(regel)) {
        ort = platzFuer(fenster, regel, aussen);
    } else {
        const Fensterplatz::Bildschirm b = FensterplatzQt::bildschirm(fenster);
        const Fensterplatz::Werte w =
            werteLaden(regel, FensterplatzQt::werte(fenster), FensterplatzQt::art(fenster), b);
        if (w.zustand == 1 || w.zustand == 2) {
            fenster->setWindowState(w.zustand == 1 ? Qt::WindowMinimized : Qt::WindowMaximized);
            return;
        }
        // Outer size in twips; the frame's share is taken off, at once when it
        // is known, else as soon as the window manager has framed it.
        aussen = QSize(pixel(w.breite, b.twipsProPixelX), pixel(w.hoehe, b.twipsProPixelY));
        fenster->setWindowState(Qt::WindowNoState);
        const QRect platz(QPoint(pixel(w.links, b.twipsProPixelX), pixel(w.oben, b.twipsProPixelY)), aussen);
        ort = Fensterplatz::aufBildschirm(platz, FensterplatzQt::flaechen());
    }
    fenster->move(ort);
    delete wache(fenster);
    if (setztGroesse(regel))
        fenster->resize(aussen - rahmenVon(fenster));
    auto *neu = new Platzwache(fenster, regel, aussen, ort);
    if (fenster->isVisible())
        neu->gezeigt();
}

} // namespace

void Fenster_PosLoad(QWidget *fenster, const QString &name)
{
    if (!fenster)
        return;
    Ueberspringen([&] { platzLaden(fenster, Gespeichert{name}); });
}

namespace FensterplatzQt {

void mittig(QWidget *fenster)
{
    if (!fenster)
        return;
    Ueberspringen([&] { platzLaden(fenster, Entwurf{}); });
}

void platzieren(QWidget *fenster, Regel regel)
{
    if (!fenster)
        return;
    Ueberspringen([&] {
        if (regel == Regel::Ort)
            platzLaden(fenster, AmOrt{fenster->pos()});
        else
            platzLaden(fenster, Zentriert{regel == Regel::Hauptfenster});
    });
}

bool platzOffen(const QWidget *fenster) { return fenster && wache(fenster); }

bool platzGesetzt(const QWidget *fenster)
{
    const auto *w = fenster ? static_cast<const Platzwache *>(wache(fenster)) : nullptr;
    return w && w->gesetzt();
}

} // namespace FensterplatzQt

void Fenster_PosSave(QWidget *fenster, const QString &name)
{
    if (!fenster || fenster->isMinimized())
        return;
    Ueberspringen([&] {
        Fensterplatz::Werte w = FensterplatzQt::werte(fenster);
        if (w.zustand == 0) {
            // A title bar off the screens (dragged there, or put there by a
            // window manager) is stored where the next load brings it: on one.
            const QRect rahmen(fenster->pos(), fenster->size() + rahmenVon(fenster));
            const QPoint ort = Fensterplatz::aufBildschirm(rahmen, FensterplatzQt::flaechen());
            if (ort != rahmen.topLeft()) {
                const Fensterplatz::Bildschirm b = FensterplatzQt::bildschirm(fenster);
                w.links = ort.x() * b.twipsProPixelX;
                w.oben = ort.y() * b.twipsProPixelY;
            }
        }
        Fensterplatz::speichern(name, w);
    });
}
