// Werkzeugbilder – the tool bar's pictures, drawn on a 16 × 16 grid.
#include "Werkzeugbilder.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor kTinte(0x30, 0x30, 0x30);

void blatt(QPainter &p, const QRectF &r, const QColor &grund = Qt::white)
{
    QPainterPath pfad;
    pfad.moveTo(r.left(), r.top());
    pfad.lineTo(r.right() - 3, r.top());
    pfad.lineTo(r.right(), r.top() + 3);
    pfad.lineTo(r.right(), r.bottom());
    pfad.lineTo(r.left(), r.bottom());
    pfad.closeSubpath();
    p.setBrush(grund);
    p.setPen(QPen(kTinte, 1));
    p.drawPath(pfad);
}

void zeilen(QPainter &p, const QRectF &r, int anzahl)
{
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    for (int i = 0; i < anzahl; ++i) {
        const double y = r.top() + 4 + i * 2.5;
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

void kalender(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(kTinte, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setBrush(QColor(0xC0, 0x30, 0x30));
    p.drawRect(QRectF(r.left(), r.top(), r.width(), 3));
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    for (double x = r.left() + 2.5; x < r.right() - 1; x += 3)
        for (double y = r.top() + 5.5; y < r.bottom() - 1; y += 3)
            p.drawPoint(QPointF(x, y));
}

void zeichnen(QPainter &p, const QString &key)
{
    p.setRenderHint(QPainter::Antialiasing);
    if (key == u"btnEnde") {
        // A door with an arrow out of it.
        p.setPen(QPen(kTinte, 1));
        p.setBrush(QColor(0xB0, 0x80, 0x50));
        p.drawRect(QRectF(2.5, 1.5, 7, 13));
        p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 2));
        p.drawLine(QPointF(7, 8), QPointF(14, 8));
        p.drawLine(QPointF(11, 5), QPointF(14, 8));
        p.drawLine(QPointF(11, 11), QPointF(14, 8));
    } else if (key == u"btnDelvorAus") {
        // A page with a green start mark.
        blatt(p, QRectF(1.5, 1.5, 10, 13));
        zeilen(p, QRectF(1.5, 1.5, 10, 13), 4);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0xA0, 0x30));
        p.drawPolygon(QPolygonF({QPointF(8, 6), QPointF(15, 10.5), QPointF(8, 15)}));
    } else if (key == u"btnSave") {
        p.setPen(QPen(kTinte, 1));
        p.setBrush(QColor(0x30, 0x60, 0xB0));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(0xD0, 0xD0, 0xD0));
        p.drawRect(QRectF(3.5, 9.5, 9, 5));
    } else if (key == u"btnPrint") {
        p.setPen(QPen(kTinte, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(0xA0, 0xA0, 0xA0));
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
    } else if (key == u"btnSortChrono" || key == u"btnSortABC") {
        if (key == u"btnSortChrono") {
            kalender(p, QRectF(1.5, 2.5, 9, 10));
        } else {
            QFont f = p.font();
            f.setPixelSize(7);
            f.setBold(true);
            p.setFont(f);
            p.setPen(kTinte);
            p.drawText(QRectF(0, 0, 11, 8), Qt::AlignCenter, QStringLiteral("A"));
            p.drawText(QRectF(0, 8, 11, 8), Qt::AlignCenter, QStringLiteral("Z"));
        }
        p.setPen(QPen(QColor(0x20, 0x50, 0xB0), 1.5));
        p.drawLine(QPointF(13, 2), QPointF(13, 14));
        p.drawLine(QPointF(10.5, 11.5), QPointF(13, 14));
        p.drawLine(QPointF(15.5, 11.5), QPointF(13, 14));
    } else if (key == u"btnSearch") {
        p.setPen(QPen(kTinte, 1.5));
        p.setBrush(QColor(0xD8, 0xE8, 0xFF));
        p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
        p.setPen(QPen(kTinte, 2.5));
        p.drawLine(QPointF(9.5, 9.5), QPointF(14.5, 14.5));
    } else if (key == u"btnFreeTime") {
        kalender(p, QRectF(1.5, 1.5, 11, 11));
        p.setPen(QPen(kTinte, 1));
        p.setBrush(QColor(0xFF, 0xF0, 0x90));
        p.drawEllipse(QRectF(7.5, 7.5, 8, 8));
        p.drawLine(QPointF(11.5, 11.5), QPointF(11.5, 9));
        p.drawLine(QPointF(11.5, 11.5), QPointF(13.5, 11.5));
    } else if (key == u"btnNote") {
        blatt(p, QRectF(2.5, 1.5, 11, 13), QColor(0xFF, 0xF0, 0x80));
        zeilen(p, QRectF(2.5, 1.5, 11, 13), 4);
    } else if (key == u"btnTerminAdd" || key == u"btnTerminDel") {
        blatt(p, QRectF(1.5, 1.5, 10, 13));
        zeilen(p, QRectF(1.5, 1.5, 10, 13), 3);
        const bool neu = key == u"btnTerminAdd";
        p.setPen(QPen(neu ? QColor(0x20, 0xA0, 0x30) : QColor(0xC0, 0x20, 0x20), 2.2));
        if (neu) {
            p.drawLine(QPointF(11.5, 7.5), QPointF(11.5, 14.5));
            p.drawLine(QPointF(8, 11), QPointF(15, 11));
        } else {
            p.drawLine(QPointF(8.5, 8.5), QPointF(14.5, 14.5));
            p.drawLine(QPointF(14.5, 8.5), QPointF(8.5, 14.5));
        }
    } else if (key == u"btnTerminCpy") {
        blatt(p, QRectF(1.5, 1.5, 9, 11));
        blatt(p, QRectF(5.5, 4.5, 9, 11));
        zeilen(p, QRectF(5.5, 4.5, 9, 11), 3);
    }
}

} // namespace

QIcon Werkzeugbild(const QString &key)
{
    QIcon bild;
    for (int groesse : {16, 32}) {
        QPixmap pixmap(groesse, groesse);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.scale(groesse / 16.0, groesse / 16.0);
        zeichnen(p, key);
        p.end();
        bild.addPixmap(pixmap);
    }
    return bild;
}
