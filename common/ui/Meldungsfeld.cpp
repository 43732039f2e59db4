// Meldungsfeld – the message panel of a status bar.
#include "Meldungsfeld.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

Meldungsfeld::Meldungsfeld(QWidget *parent)
    : QLabel(parent)
{
}

QSize Meldungsfeld::minimumSizeHint() const
{
    // The height of a line; the width is the layout's to give.
    return {2 * frameWidth() + fontMetrics().horizontalAdvance(QStringLiteral("…")), QLabel::minimumSizeHint().height()};
}

QRect Meldungsfeld::textRaum() const
{
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // As the label indents its text in a frame: half an "x" from the edge.
    const int einzug = indent() >= 0 ? indent() : (frameWidth() > 0 ? fontMetrics().horizontalAdvance(u'x') / 2 : 0);
    const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), alignment());
    if (a & Qt::AlignLeft)
        r.setLeft(r.left() + einzug);
    else if (a & Qt::AlignRight)
        r.setRight(r.right() - einzug);
    return r;
}

bool Meldungsfeld::gekuerzt() const { return fontMetrics().horizontalAdvance(text()) > textRaum().width(); }

bool Meldungsfeld::event(QEvent *e)
{
    if (e->type() == QEvent::ToolTip && gekuerzt()) {
        QToolTip::showText(static_cast<QHelpEvent *>(e)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(e);
}

void Meldungsfeld::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    drawFrame(&p);
    const QRect r = textRaum();
    const QString t = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
    style()->drawItemText(&p, r, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(), isEnabled(),
                          t, foregroundRole());
}
