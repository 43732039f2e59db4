// FensterplatzQt – window places applied to widgets.
#include "FensterplatzQt.h"

#include "Fehler.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <functional>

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
    return fenster->frameGeometry().size() - fenster->geometry().size();
}

// Gives a window its outer size and place once its frame is known: before
// the first show the frame is 0, and the inner size would grow by the frame
// at every start; and a window manager that took the place given for the
// frame's corner as the inner corner's has put the title bar higher by the
// frame (off the screen at the top edge). Watches the window until the frame
// appears, then sizes and places it once and goes.
class AussenGroesse : public QObject
{
public:
    static constexpr const char *kName = "FensterplatzAussenGroesse";

    AussenGroesse(QWidget *fenster, QSize aussen, QPoint platz)
        : QObject(fenster), m_fenster(fenster), m_aussen(aussen), m_platz(platz)
    {
        setObjectName(kName);
        fenster->installEventFilter(this);
    }

    // True when the frame was known and the size and place given.
    bool anwenden()
    {
        const QSize rahmen = rahmenVon(m_fenster);
        if (rahmen == QSize(0, 0))
            return false;
        if (m_fenster->windowState() == Qt::WindowNoState) {
            m_fenster->resize(m_aussen - rahmen);
            if (m_fenster->pos() != m_platz)
                m_fenster->move(m_platz);
        }
        deleteLater();
        m_fenster->removeEventFilter(this);
        return true;
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Show:
            // The window manager frames the window a moment after it is shown.
            for (int ms : {0, 100, 400, 1500})
                QTimer::singleShot(ms, this, [this] { anwenden(); });
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (m_fenster->isVisible())
                anwenden();
            break;
        case QEvent::Hide:
        case QEvent::Close:
            m_fenster->removeEventFilter(this);
            deleteLater();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget *m_fenster;
    QSize m_aussen;
    QPoint m_platz;
};

// A window is polished and laid out only as it is first shown, and its
// layout's minimum may then still make it larger (or a window never sized
// takes its size hint). Done before its place is worked out, the size that
// is centred and given is the size it shows with, and the show resizes
// nothing: a window resized while it is first shown is placed by its inner
// corner (under X11), its title bar higher by the frame.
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

// The helper a window is being watched by, if any.
QObject *beobachter(QWidget *fenster)
{
    return fenster->findChild<QObject *>(QLatin1String(AussenGroesse::kName), Qt::FindDirectChildrenOnly);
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

} // namespace FensterplatzQt

void Fenster_PosLoad(QWidget *fenster, const QString &name)
{
    if (!fenster)
        return;
    Ueberspringen([&] {
        aufbauen(fenster);
        const Fensterplatz::Bildschirm b = FensterplatzQt::bildschirm(fenster);
        const Fensterplatz::Werte w = Fensterplatz::laden(name, FensterplatzQt::werte(fenster),
                                                          FensterplatzQt::art(fenster), b);
        if (w.zustand == 1 || w.zustand == 2) {
            fenster->setWindowState(w.zustand == 1 ? Qt::WindowMinimized : Qt::WindowMaximized);
            return;
        }
        // Outer size in twips; the frame's share is taken off, at once when
        // it is known, else as soon as the window manager has framed it.
        const QSize aussen(pixel(w.breite, b.twipsProPixelX), pixel(w.hoehe, b.twipsProPixelY));
        fenster->setWindowState(Qt::WindowNoState);
        const QRect platz(QPoint(pixel(w.links, b.twipsProPixelX), pixel(w.oben, b.twipsProPixelY)), aussen);
        const QPoint ort = Fensterplatz::aufBildschirm(platz, FensterplatzQt::flaechen());
        fenster->move(ort);
        delete beobachter(fenster);
        fenster->resize(aussen);
        auto *neu = new AussenGroesse(fenster, aussen, ort);
        if (fenster->isVisible())
            neu->anwenden();
    });
}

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
