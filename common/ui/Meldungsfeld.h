// Meldungsfeld – the message panel of a status bar.
#pragma once

#include <QLabel>
#include <QPointer>

// A status panel for messages of any length. It never widens the window: a
// text longer than the panel is drawn cut with "…" (a file's name whole), and
// the panel's tooltip then shows the whole text; a text that fits keeps the
// panel's own tooltip. text() always holds the whole text.
class Meldungsfeld : public QLabel
{
public:
    explicit Meldungsfeld(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    // True when the text is wider than the room the panel gives it.
    bool gekuerzt() const;
    // The text as drawn: whole when it fits; else, with "…", a text that ends
    // in a path keeps its file's name whole and is shortened before it, any
    // other text is cut at its end.
    QString angezeigterText() const;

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
};
