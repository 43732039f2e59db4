// Meldungsfeld – the message panel of a status bar.
#include "Meldungsfeld.h"

#include <QHelpEvent>
#include <QLayout>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace {

const QString kPunkte = QStringLiteral("…");

bool wortAnfang(const QString &t, qsizetype i) { return i == 0 || t.at(i - 1).isSpace(); }

// Where the path at the end of the text begins: a "/" or "~/" that begins a
// word and is followed by a character that is no blank; -1 when none.
qsizetype pfadAnfang(const QString &t)
{
    for (qsizetype i = t.indexOf(u'/'); i >= 0; i = t.indexOf(u'/', i + 1)) {
        const bool tilde = i > 0 && t.at(i - 1) == u'~' && wortAnfang(t, i - 1);
        if ((wortAnfang(t, i) || tilde) && i + 1 < t.size() && !t.at(i + 1).isSpace())
            return tilde ? i - 1 : i;
    }
    return -1;
}

// The longest start of t that ends before a blank, followed by "…", within
// raum; the signs left before the cut (blanks, ",", ";", ":", "/", "-")
// dropped. "" when not even the first word fits.
QString vorneWortweise(const QString &t, const QFontMetrics &fm, int raum)
{
    for (qsizetype i = t.lastIndexOf(u' '); i > 0; i = t.lastIndexOf(u' ', i - 1)) {
        QString vorne = t.left(i);
        while (!vorne.isEmpty() && QStringLiteral(" ,;:/-–").contains(vorne.back()))
            vorne.chop(1);
        if (vorne.isEmpty())
            break;
        if (fm.horizontalAdvance(vorne + kPunkte) <= raum)
            return vorne + kPunkte;
    }
    return QString();
}

// A text ending in the path from anfang on: the words before it and the
// file's name whole, folders dropped from the middle ("/home/…/Dokumente/"),
// then the words before it too ("…/Termin.pdf"). "" when nothing of that fits.
QString pfadKuerzen(const QString &text, qsizetype anfang, const QFontMetrics &fm, int raum)
{
    const QString vorne = text.left(anfang);
    const QString pfad = text.mid(anfang);
    const qsizetype wurzelEnde = pfad.indexOf(u'/') + 1;
    const QString wurzel = pfad.left(wurzelEnde);
    // A path ending in "/" names a folder: its last folder counts as the name.
    const qsizetype namensAnfang = pfad.lastIndexOf(u'/', pfad.size() - 2) + 1;
    if (namensAnfang < wurzelEnde)
        return QString();
    const QString name = pfad.mid(namensAnfang);
    const QStringList ordner = pfad.mid(wurzelEnde, namensAnfang - wurzelEnde).split(u'/', Qt::SkipEmptyParts);
    const qsizetype n = ordner.size();
    const auto passt = [&](const QString &t) { return fm.horizontalAdvance(t) <= raum; };
    // Keeps the last hinten folders, the first one before the "…" while one
    // more lies between.
    for (qsizetype hinten = n - 1; hinten >= 0; --hinten) {
        const QString ende = QStringList(ordner.mid(n - hinten)).join(u'/') + (hinten > 0 ? QStringLiteral("/") : QString());
        if (n - hinten >= 2) {
            const QString t = vorne + wurzel + ordner.first() + u'/' + kPunkte + u'/' + ende + name;
            if (passt(t))
                return t;
        }
        const QString t = vorne + wurzel + kPunkte + u'/' + ende + name;
        if (passt(t))
            return t;
    }
    const QString t = kPunkte + u'/' + name;
    return passt(t) ? t : QString();
}

} // namespace

QString MeldungKuerzen(const QString &text, const QFontMetrics &fm, int raum)
{
    if (fm.horizontalAdvance(text) <= raum)
        return text;
    // "Ausdruck gespeichert als /home/…/Termin 2026-03-01 (2).pdf"
    if (const qsizetype anfang = pfadAnfang(text); anfang >= 0) {
        const QString t = pfadKuerzen(text, anfang, fm, raum);
        if (!t.isEmpty())
            return t;
    }
    const QString t = vorneWortweise(text, fm, raum);
    return t.isEmpty() ? fm.elidedText(text, Qt::ElideRight, raum) : t;
}

Meldungsfeld::Meldungsfeld(QWidget *parent)
    : QLabel(parent)
{
}

QSize Meldungsfeld::minimumSizeHint() const
{
    // The height of a line; the width is the layout's to give, never less
    // than the frame, the indent and "…" (or the least text) need.
    const int rand = width() - textRaum().width();
    const QString mindestens = m_mindestText.isEmpty() ? kPunkte : m_mindestText;
    return {rand + fontMetrics().horizontalAdvance(mindestens), QLabel::minimumSizeHint().height()};
}

void Meldungsfeld::setMindestText(const QString &text)
{
    m_mindestText = text;
    updateGeometry();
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

QString Meldungsfeld::angezeigterText() const { return MeldungKuerzen(text(), fontMetrics(), textRaum().width()); }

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
