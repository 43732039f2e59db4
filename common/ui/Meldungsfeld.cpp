// Meldungsfeld – the message panel of a status bar.
#include "Meldungsfeld.h"

#include <QHelpEvent>
#include <QLayout>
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

QString Meldungsfeld::angezeigterText() const
{
    const QFontMetrics fm = fontMetrics();
    const int raum = textRaum().width();
    const QString t = text();
    if (fm.horizontalAdvance(t) <= raum)
        return t;
    // "Ausdruck gespeichert als /home/…/Termin 2026-03-01 (2).pdf"
    const qsizetype strich = t.lastIndexOf(u'/');
    if (strich > 0) {
        const QString name = t.mid(strich + 1);
        const int vorne = raum - fm.horizontalAdvance(name);
        if (!name.isEmpty() && vorne > fm.horizontalAdvance(QStringLiteral("…/")))
            return fm.elidedText(t.left(strich + 1), Qt::ElideMiddle, vorne) + name;
    }
    return fm.elidedText(t, Qt::ElideRight, raum);
}

void Meldungsfeld::setNachgebend(QLabel *panel)
{
    m_nachgebend = panel;
    // The room is shared out here, not by the layout from the text's width.
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    raumGeben();
}

void Meldungsfeld::raumGeben()
{
    if (!m_nachgebend || !isVisible() || !m_nachgebend->isVisible())
        return;
    // The two panels share what the others leave; this one takes what its
    // text needs, the other one the rest, never less than its "…".
    const int zusammen = width() + m_nachgebend->width();
    const int rest = zusammen - QLabel::sizeHint().width();
    const int grenze =
        rest >= m_nachgebend->sizeHint().width() ? QWIDGETSIZE_MAX : std::max(rest, m_nachgebend->minimumSizeHint().width());
    if (m_nachgebend->maximumWidth() == grenze)
        return;
    m_nachgebend->setMaximumWidth(grenze);
    if (parentWidget() && parentWidget()->layout())
        parentWidget()->layout()->activate();
}

bool Meldungsfeld::eventFilter(QObject *o, QEvent *e)
{
    // The layout has placed the panels when the bar sees these events.
    if (o == parentWidget() && (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest))
        raumGeben();
    return QLabel::eventFilter(o, e);
}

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
    const QString t = angezeigterText();
    style()->drawItemText(&p, r, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(), isEnabled(),
                          t, foregroundRole());
}
