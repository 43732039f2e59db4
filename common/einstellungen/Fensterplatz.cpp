// Fensterplatz – the arithmetic of window places.
#include "Fensterplatz.h"

#include "Fehler.h"
#include "Ini.h"
#include "Kommandozeile.h"
#include "Zahlformat.h"

#include <algorithm>
#include <cmath>

namespace Fensterplatz {

namespace {

const char *const kSuffix[5] = {"Form_Höhe", "Form_Weite", "Form_Links", "Form_Oben", "Form_State"};

constexpr double kMindestens = 2000;
constexpr double kTaskleiste = 451;

// The switch's four pixel fields (width, height, left, top); false when the
// command line holds no "fenster=".
bool schalterLesen(const QString &kommandozeile, double pixel[4])
{
    const qsizetype stelle = kommandozeile.toLower().indexOf(QLatin1String("fenster="));
    if (stelle < 0)
        return false;
    QString rest = kommandozeile.mid(stelle + 8);
    const qsizetype blank = rest.indexOf(u' ');
    if (blank >= 0)
        rest.truncate(blank);
    rest.remove(u'"'); // the quotes the joined command line puts around "1,2"
    rest = rest.trimmed() + QStringLiteral(",,,,");
    const QStringList felder = rest.split(u',');
    for (int i = 0; i < 4; ++i)
        pixel[i] = Val(felder.value(i));
    return true;
}

} // namespace

QString schluessel(const QString &name, int feld)
{
    return name + QString::fromUtf8(kSuffix[feld]);
}

QString zahlText(double wert)
{
    QString text = QString::number(wert, 'g', 15);
    if (text.contains(u'e'))
        text = QString::number(wert, 'f', 0);
    return wert < 0 ? text : u' ' + text;
}

Werte berechnen(const QString texte[5], const QString &kommandozeile, const Werte &aktuell, const Art &art,
                const Bildschirm &b)
{
    auto wert = [&](int i, double vorgabe) {
        const double v = texte[i].isNull() ? vorgabe : Val(texte[i]);
        return std::isfinite(v) ? v : 0.0;
    };
    Werte w;
    w.hoehe = wert(0, aktuell.hoehe);
    w.breite = wert(1, aktuell.breite);
    w.links = wert(2, (b.breite - aktuell.breite) / 2);
    w.oben = wert(3, (b.hoehe - aktuell.hoehe) / 2);
    w.zustand = int(std::clamp(wert(4, 0), -1e9, 1e9));

    double pixel[4];
    if (schalterLesen(kommandozeile, pixel)) {
        w.breite = pixel[0] * b.twipsProPixelX;
        w.hoehe = pixel[1] * b.twipsProPixelY;
        w.links = pixel[2] * b.twipsProPixelX;
        w.oben = pixel[3] * b.twipsProPixelY;
        if (w.breite < -1)
            w.breite = b.breite * std::abs(pixel[0]) / 100;
        if (w.hoehe < -1)
            w.hoehe = b.hoehe * std::abs(pixel[1]) / 100;
        if (w.links < 0)
            w.links = (b.breite - w.breite) / 2;
        if (w.oben < 0)
            w.oben = (b.hoehe - w.hoehe) / 2;
    }

    if (w.hoehe < kMindestens)
        w.hoehe = kMindestens;
    if (w.hoehe > b.hoehe)
        w.hoehe = b.hoehe;
    if (w.breite < kMindestens)
        w.breite = kMindestens;
    if (w.breite > b.breite)
        w.breite = b.breite;

    if (!art.groesseVeraenderbar) {
        w.hoehe = aktuell.hoehe;
        w.breite = aktuell.breite;
    }

    if (w.links < 0)
        w.links = 0;
    if (w.links + w.breite > b.breite)
        w.links = b.breite - w.breite;
    if (w.oben < 0)
        w.oben = 0;
    if (w.oben + w.hoehe > b.hoehe - kTaskleiste)
        w.oben = b.hoehe - kTaskleiste - w.hoehe;
    if (w.oben < 0)
        w.oben = 0;

    if ((w.zustand == 1 && !art.minimieren) || (w.zustand == 2 && !art.maximieren))
        w.zustand = 0;
    return w;
}

namespace {

// The free area the window overlaps most; with none overlapped, the nearest.
const QRect *besteFlaeche(const QRect &fenster, const QList<QRect> &flaechen)
{
    const QRect *ziel = nullptr;
    double bester = 0;
    for (const QRect &f : flaechen) {
        if (f.isEmpty())
            continue;
        // Overlap counts first (positive), then nearness (negative distance²).
        const QRect ueber = f & fenster;
        double wert;
        if (!ueber.isEmpty()) {
            wert = double(ueber.width()) * ueber.height();
        } else {
            const double dx = std::max({double(f.left()) - fenster.right(), double(fenster.left()) - f.right(), 0.0});
            const double dy = std::max({double(f.top()) - fenster.bottom(), double(fenster.top()) - f.bottom(), 0.0});
            wert = -(dx * dx + dy * dy) - 1;
        }
        if (!ziel || wert > bester) {
            ziel = &f;
            bester = wert;
        }
    }
    return ziel;
}

// The window moved into the area as far as its size allows: right and bottom
// edges first, then the left and top edges win.
QPoint hinein(const QRect &fenster, const QRect &f)
{
    const int x = std::clamp(fenster.left(), f.left(), std::max(f.left(), f.right() + 1 - fenster.width()));
    const int y = std::clamp(fenster.top(), f.top(), std::max(f.top(), f.bottom() + 1 - fenster.height()));
    return {x, y};
}

} // namespace

QPoint aufBildschirm(const QRect &fenster, const QList<QRect> &flaechen)
{
    const QRect titel(fenster.topLeft(), QSize(fenster.width(), std::min(fenster.height(), kTitelHoehe)));
    const int sichtbar = std::min(fenster.width(), kTitelSichtbar);
    for (const QRect &f : flaechen) {
        const QRect teil = f & titel;
        if (!f.isEmpty() && teil.top() == titel.top() && teil.height() == titel.height() && teil.width() >= sichtbar)
            return fenster.topLeft();
    }
    const QRect *ziel = besteFlaeche(fenster, flaechen);
    return ziel ? hinein(fenster, *ziel) : fenster.topLeft();
}

QPoint ganzAufBildschirm(const QRect &fenster, const QList<QRect> &flaechen)
{
    const QRect *ziel = besteFlaeche(fenster, flaechen);
    return ziel ? hinein(fenster, *ziel) : fenster.topLeft();
}

Werte laden(const QString &name, const Werte &aktuell, const Art &art, const Bildschirm &bildschirm)
{
    const double vorgaben[5] = {aktuell.hoehe, aktuell.breite, (bildschirm.breite - aktuell.breite) / 2,
                                (bildschirm.hoehe - aktuell.hoehe) / 2, 0};
    QString texte[5];
    for (int i = 0; i < 5; ++i) {
        texte[i] = QStringLiteral("0"); // a failing read counts as 0
        Ueberspringen([&] { texte[i] = IniRead(QString(), QString(), schluessel(name, i), zahlText(vorgaben[i])); });
    }
    QString zeile;
    Ueberspringen([&] { zeile = Kommandozeile::text(); });
    return berechnen(texte, zeile, aktuell, art, bildschirm);
}

void speichern(const QString &name, const Werte &werte)
{
    if (werte.zustand == 1)
        return;
    const double zahlen[5] = {werte.hoehe, werte.breite, werte.links, werte.oben, double(werte.zustand)};
    for (int i = 0; i < 5; ++i)
        Ueberspringen([&] { IniWrite(QString(), QString(), schluessel(name, i), zahlText(std::round(zahlen[i]))); });
}

} // namespace Fensterplatz
