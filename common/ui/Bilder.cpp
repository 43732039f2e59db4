// Bilder – our pictures and the drawn product name.
#include "Bilder.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QWidget>

QPixmap SvgBild(const QString &name, const QSize &groesse, const QWidget *fuer)
{
    QSvgRenderer svg(QStringLiteral(":/bilder/%1.svg").arg(name));
    if (!svg.isValid() || groesse.isEmpty())
        return QPixmap();
    const qreal faktor = fuer ? fuer->devicePixelRatioF() : qGuiApp->devicePixelRatio();
    QPixmap bild(groesse * faktor);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p);
    p.end();
    bild.setDevicePixelRatio(faktor);
    return bild;
}

int Twips(const QWidget *w, int twips)
{
    const double dpi = w ? w->logicalDpiX() : 96.0;
    return qRound(twips / 15.0 * dpi / 96.0);
}

void ProduktnameZeichnen(QPainter &p, const QWidget *w, int breite, int bandHoehe)
{
    const QString name = QStringLiteral("Zuvrigs-Delvor");
    QFont schrift(QStringLiteral("Liberation Sans"));
    schrift.setStyleHint(QFont::SansSerif);
    schrift.setBold(true);
    schrift.setPointSizeF(39.75);
    const double textBreite = QFontMetricsF(schrift, p.device()).horizontalAdvance(name);
    if (textBreite > 0)
        schrift.setPointSizeF(qMin(36.0, (breite - Twips(w, 900)) * schrift.pointSizeF() / textBreite));
    p.setFont(schrift);
    const QFontMetricsF m(schrift, p.device());
    const double x = (breite - m.horizontalAdvance(name)) / 2;
    const double y = (bandHoehe - m.height()) / 2 + m.ascent();
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor(102, 102, 102));
    p.drawText(QPointF(x, y), name);
    p.setPen(QColor(255, 153, 51));
    p.drawText(QPointF(x - 2, y - 2), name);
}
