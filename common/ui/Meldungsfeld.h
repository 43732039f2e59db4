// Meldungsfeld – the message panel of a status bar.
#pragma once

#include <QLabel>

// A status panel for messages of any length. It never widens the window: a
// text longer than the panel is drawn cut with "…", and the panel's tooltip
// then shows the whole text; a text that fits keeps the panel's own tooltip.
// text() always holds the whole text.
class Meldungsfeld : public QLabel
{
public:
    explicit Meldungsfeld(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    // True when the text is wider than the room the panel gives it.
    bool gekuerzt() const;

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QRect textRaum() const;
};
