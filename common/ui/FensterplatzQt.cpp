// FensterplatzQt – window places applied to widgets.
#include "FensterplatzQt.h"

#include "Fehler.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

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
        return {QSize(1024, 768), 96, 96};
    return {s->geometry().size(), s->logicalDotsPerInchX(), s->logicalDotsPerInchY()};
}

int pixel(double twips, double twipsProPixel) { return int(std::lround(twips / twipsProPixel)); }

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

Fensterplatz::Werte werte(const QWidget *fenster)
{
    const Fensterplatz::Bildschirm b = bildschirm(fenster);
    const QRect r = fenster->frameGeometry();
    Fensterplatz::Werte w;
    w.hoehe = r.height() * b.twipsProPixelY;
    w.breite = r.width() * b.twipsProPixelX;
    w.links = r.x() * b.twipsProPixelX;
    w.oben = r.y() * b.twipsProPixelY;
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

} // namespace FensterplatzQt

void Fenster_PosLoad(QWidget *fenster, const QString &name)
{
    if (!fenster)
        return;
    Ueberspringen([&] {
        const Fensterplatz::Bildschirm b = FensterplatzQt::bildschirm(fenster);
        const Fensterplatz::Werte w = Fensterplatz::laden(name, FensterplatzQt::werte(fenster),
                                                          FensterplatzQt::art(fenster), b);
        if (w.zustand == 1 || w.zustand == 2) {
            fenster->setWindowState(w.zustand == 1 ? Qt::WindowMinimized : Qt::WindowMaximized);
            return;
        }
        // Outer size in twips; the frame's share (known once shown) is taken off.
        const QSize rahmen = fenster->frameGeometry().size() - fenster->geometry().size();
        fenster->setWindowState(Qt::WindowNoState);
        fenster->move(pixel(w.links, b.twipsProPixelX), pixel(w.oben, b.twipsProPixelY));
        fenster->resize(pixel(w.breite, b.twipsProPixelX) - rahmen.width(),
                        pixel(w.hoehe, b.twipsProPixelY) - rahmen.height());
    });
}

void Fenster_PosSave(QWidget *fenster, const QString &name)
{
    if (!fenster || fenster->isMinimized())
        return;
    Ueberspringen([&] { Fensterplatz::speichern(name, FensterplatzQt::werte(fenster)); });
}
