// Textdruck – PrintWrappedText.
#include "Textdruck.h"

#include "Drucker.h"
#include "Fehler.h"

#include <algorithm>

namespace {

bool istTrenner(QChar c)
{
    return c == u'\r' || QStringLiteral(" -:=/&!?").contains(c);
}

// The length of the first character of the word (a surrogate pair counts as one).
qsizetype zeichenLaenge(const QString &wort)
{
    if (wort.size() >= 2 && wort.at(0).isHighSurrogate() && wort.at(1).isLowSurrogate())
        return 2;
    return std::min<qsizetype>(1, wort.size());
}

// The longest beginning of the word that passt takes, never ending inside a
// surrogate pair; 0 when not even its first character fits.
template <class F>
qsizetype teilLaenge(const QString &wort, F passt)
{
    qsizetype n = 0;
    for (qsizetype i = 1; i < wort.size(); ++i) {
        if (wort.at(i).isLowSurrogate() && wort.at(i - 1).isHighSurrogate())
            continue;
        if (!passt(wort.left(i)))
            break;
        n = i;
    }
    return n;
}

} // namespace

QString PrintWrappedText(Drucker &printer, QString *text, double left, double top, double right, double bottom,
                         double einzug, bool *verlassen, bool woerterTeilen)
{
    Versuch v(QStringLiteral("Fehler beim Textausdruck #1"));
    if (verlassen)
        *verlassen = false;
    const auto aufgeben = [&] {
        if (verlassen)
            *verlassen = true;
        return QString();
    };
    v([&] {
        if (left >= 0)
            printer.setCurrentX(left);
    });
    v([&] {
        if (top >= 0)
            printer.setCurrentY(top);
    });
    v([&] {
        if (right <= left || right < 0)
            right = printer.scaleLeft() + printer.scaleWidth() - 1;
    });
    v([&] {
        if (bottom <= top || bottom < 0)
            bottom = printer.scaleTop() + printer.scaleHeight() - 2 * printer.textHeight(QStringLiteral("Ay"));
    });
    if (v.verlassen())
        return aufgeben();

    for (;;) {
        QString wort;
        while (!text->isEmpty()) {
            const QChar c = text->at(0);
            text->remove(0, 1);
            if (c == u'\n')
                continue;
            wort += c;
            if (istTrenner(c))
                break;
        }
        const auto passt = [&](const QString &stueck, double x) {
            return x + printer.textWidth(stueck + QStringLiteral("  ")) < right;
        };
        const auto neueZeile = [&] {
            printer.zeilenende();
            if (einzug >= 0)
                printer.setCurrentX(einzug);
            else if (left >= 0)
                printer.setCurrentX(left);
        };
        bool geteilt = false;
        if (woerterTeilen) {
            v([&] {
                const double anfang = einzug >= 0 ? einzug : left >= 0 ? left : printer.scaleLeft();
                if (passt(wort, anfang))
                    return;
                // Too wide for any line: the line it starts on takes what
                // fits, a fresh line at least one character.
                const auto hierPasst = [&](const QString &stueck) { return passt(stueck, printer.currentX()); };
                qsizetype n = teilLaenge(wort, hierPasst);
                if (n == 0) {
                    if (printer.currentX() > anfang + 1e-9)
                        neueZeile();
                    n = std::max(teilLaenge(wort, hierPasst), zeichenLaenge(wort));
                }
                text->prepend(wort.mid(n));
                wort.truncate(n);
                geteilt = true;
            });
        }
        v([&] {
            if (!geteilt && !passt(wort, printer.currentX()))
                neueZeile();
        });
        bool voll = false;
        v([&] { voll = printer.currentY() + 1.5 * printer.textHeight(QStringLiteral("ABCxyz")) >= bottom; });
        if (v.verlassen())
            return aufgeben();
        if (voll)
            return wort + *text;
        v([&] { printer.printText(wort); });
        v([&] {
            if (printer.currentX() < left)
                printer.setCurrentX(left);
        });
        if (v.verlassen())
            return aufgeben();
        if (text->isEmpty())
            return QString();
    }
}
