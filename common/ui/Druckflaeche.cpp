// Druckflaeche – drawing a printout with a painter.
#include "Druckflaeche.h"

#include "Farbwert.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace {

constexpr double kCmProZoll = 2.54;

} // namespace

PainterDruckflaeche::PainterDruckflaeche(QPainter &painter)
    : m_painter(painter)
    , m_font(painter.font())
{
}

QFont PainterDruckflaeche::font() const { return m_font; }
void PainterDruckflaeche::setFont(const QFont &font) { m_font = font; }
qint32 PainterDruckflaeche::foreColor() const { return m_farbe; }
void PainterDruckflaeche::setForeColor(qint32 farbe) { m_farbe = farbe; }
double PainterDruckflaeche::scaleTop() const { return 0; }

double PainterDruckflaeche::scaleHeight() const
{
    const QPaintDevice *d = m_painter.device();
    return d ? d->height() * cmProPixelY() : 0;
}

double PainterDruckflaeche::textHeight(const QString &) const
{
    const QFontMetricsF fm(m_font, m_painter.device());
    return fm.height() * cmProPixelY();
}

double PainterDruckflaeche::currentX() const { return m_x; }
double PainterDruckflaeche::currentY() const { return m_y; }
void PainterDruckflaeche::setCurrentX(double x) { m_x = x; }
void PainterDruckflaeche::setCurrentY(double y) { m_y = y; }

void PainterDruckflaeche::print(const QString &zeile)
{
    const double hoehe = textHeight(zeile);
    const QPaintDevice *d = m_painter.device();
    if (d) {
        const QFontMetricsF fm(m_font, d);
        m_painter.save();
        m_painter.setFont(m_font);
        m_painter.setPen(FarbeAusWert(m_farbe));
        m_painter.drawText(QPointF(m_x * pixelProCmX(), m_y / cmProPixelY() + fm.ascent()), zeile);
        m_painter.restore();
    }
    m_x = 0;
    m_y += hoehe;
}

double PainterDruckflaeche::cmProPixelY() const
{
    const QPaintDevice *d = m_painter.device();
    return d && d->logicalDpiY() > 0 ? kCmProZoll / d->logicalDpiY() : 0;
}

double PainterDruckflaeche::pixelProCmX() const
{
    const QPaintDevice *d = m_painter.device();
    return d ? d->logicalDpiX() / kCmProZoll : 0;
}
