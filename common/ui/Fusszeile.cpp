// Fusszeile – the print footer.
#include "Fusszeile.h"

#include "Druckflaeche.h"
#include "Fehler.h"
#include "Ini.h"
#include "Uhr.h"

void PrintFooter(Druckflaeche &printer, double left, bool suppress)
{
    Ueberspringen([&] {
        QFont f = printer.font();
        f.setFamily(QStringLiteral("Arial"));
        f.setPointSizeF(6);
        f.setBold(false);
        f.setItalic(true);
        printer.setFont(f);
        printer.setForeColor(0);
    });
    QString text;
    Ueberspringen([&] {
        text = QStringLiteral("Zuvrigs-Delvor ") + QString::number(DELVOR_VERSION_MAJOR)
               + QStringLiteral(" · Ausdruck vom ") + Uhr::today().toString(QStringLiteral("dd.MM.yyyy"));
    });
    Ueberspringen([&] {
        if (IniRead(QString(), QString(), QStringLiteral("Fusszeile"), QStringLiteral("0")) == QLatin1String("0"))
            suppress = true;
    });
    Ueberspringen([&] {
        printer.setCurrentX(left);
        double y = printer.scaleHeight() - 2.5 * printer.textHeight(text + QStringLiteral("Ay")) - printer.scaleTop();
        if (y > 27.4)
            y = 27.4;
        printer.setCurrentY(y);
    });
    Ueberspringen([&] {
        if (!suppress)
            printer.print(text);
    });
    Ueberspringen([&] {
        QFont f = printer.font();
        f.setItalic(false);
        printer.setFont(f);
    });
}
