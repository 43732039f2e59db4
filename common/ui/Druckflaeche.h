// Druckflaeche – the page a printout draws on, in the model of the old printer
// object: a scale (the callers work in centimetres from the top left corner of
// the printable area), a current position, a font and a text colour.
#pragma once

#include <QFont>
#include <QString>

class QPainter;

class Druckflaeche
{
public:
    virtual ~Druckflaeche() = default;

    virtual QFont font() const = 0;
    virtual void setFont(const QFont &font) = 0;
    // Colour value red + 256 × green + 65536 × blue.
    virtual qint32 foreColor() const = 0;
    virtual void setForeColor(qint32 farbe) = 0;

    virtual double scaleTop() const = 0;
    virtual double scaleHeight() const = 0;
    // Height of one line of the text in the current font, in scale units.
    virtual double textHeight(const QString &text) const = 0;

    virtual double currentX() const = 0;
    virtual double currentY() const = 0;
    virtual void setCurrentX(double x) = 0;
    virtual void setCurrentY(double y) = 0;

    // Prints one line at the current position; afterwards x is 0 and y one
    // line further down.
    virtual void print(const QString &zeile) = 0;
};

// A Druckflaeche that draws with a painter on its device (a printer, a PDF
// file, an image); scale in centimetres. The painter must stay active.
class PainterDruckflaeche : public Druckflaeche
{
public:
    explicit PainterDruckflaeche(QPainter &painter);

    QFont font() const override;
    void setFont(const QFont &font) override;
    qint32 foreColor() const override;
    void setForeColor(qint32 farbe) override;
    double scaleTop() const override;
    double scaleHeight() const override;
    double textHeight(const QString &text) const override;
    double currentX() const override;
    double currentY() const override;
    void setCurrentX(double x) override;
    void setCurrentY(double y) override;
    void print(const QString &zeile) override;

private:
    double cmProPixelY() const;
    double pixelProCmX() const;

    QPainter &m_painter;
    QFont m_font;
    qint32 m_farbe = 0;
    double m_x = 0;
    double m_y = 0;
};
