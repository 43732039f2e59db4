// Textdruck – PrintWrappedText.
#include "Textdruck.h"

#include "Drucker.h"
#include "Fehler.h"

namespace {

bool istTrenner(QChar c)
{
    return c == u'\r' || QStringLiteral(" -:=/&!?").contains(c);
}

} // namespace

QString NaechstesWort(QString *text)
{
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
    return wort;
}

QString PrintWrappedText(Drucker &printer, QString *text, double left, double top, double right, double bottom,
                         double einzug, bool *verlassen)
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
        const QString wort = NaechstesWort(text);
        v([&] {
            if (printer.currentX() + printer.textWidth(wort + QStringLiteral("  ")) >= right) {
                printer.zeilenende();
                if (einzug >= 0)
                    printer.setCurrentX(einzug);
                else if (left >= 0)
                    printer.setCurrentX(left);
            }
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
