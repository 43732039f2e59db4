// Meldungsfeld – the message panel of a status bar.
#pragma once

#include <QLabel>
#include <QPointer>

class QFontMetrics;

// A text shortened with "…" to fit raum pixels in the font, cut only between
// words (inside a word only when not even its first word fits): a text that
// ends in a path (a "/" that begins a word and is followed by more than a
// blank, up to the end) keeps the words before it and its file's name whole
// and drops whole folders from the middle of the path first; any other text,
// a "/" in it or not, loses words at its end. Whole when it fits.
QString MeldungKuerzen(const QString &text, const QFontMetrics &fm, int raum);

// A status panel for messages of any length. It never widens the window: a
// text longer than the panel is drawn shortened by MeldungKuerzen, and the
// panel's tooltip then shows the whole text; a text that fits keeps the
// panel's own tooltip. text() always holds the whole text.
class Meldungsfeld : public QLabel
{
public:
    explicit Meldungsfeld(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    // True when the text is wider than the room the panel gives it.
    bool gekuerzt() const;
    // The text as drawn: MeldungKuerzen for the panel's room.
    QString angezeigterText() const;

    // The panel never gets less room than this text needs ("" none): a panel
    // that gives up its room to another (setNachgebend) keeps so much of its
    // own text readable.
    void setMindestText(const QString &text);

    // The panel beside this one in the same status bar that gives up its
    // room while this panel's text needs it (drawn cut with "…" then, best a
    // Meldungsfeld, whose tooltip shows the whole) and widens again for a
    // shorter text. The bar's resizes and new layouts are followed; after a
    // new text, raumGeben() takes the room at once.
    void setNachgebend(QLabel *panel);
    void raumGeben();

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QRect textRaum() const;

    QPointer<QLabel> m_nachgebend;
    QString m_mindestText;
};
