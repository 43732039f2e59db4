// Bilder – the program's own pictures (SVG in the resources) and the drawing
// of the product name shared by the title screen and the about box.
#pragma once

#include <QPixmap>
#include <QString>

class QPainter;
class QWidget;

// The picture of that name ("emblem", "vollmond", "feier0" … "feier10") drawn
// at the size in device-independent pixels, sharp on the widget's screen; a
// null pixmap for an unknown name.
QPixmap SvgBild(const QString &name, const QSize &groesse, const QWidget *fuer = nullptr);

// Designed sizes in twips to pixels of the widget's screen (15 twips a pixel
// at 96 dpi).
int Twips(const QWidget *w, int twips);

// Draws "Zuvrigs-Delvor" centred in a band of the given height at the top of
// a surface of that width: grey (102, 102, 102) as a shadow, then orange
// (255, 153, 51) 2 pixels further left and up. The size fills the width less
// 60 pixels (900 twips), at most 36 points.
void ProduktnameZeichnen(QPainter &p, const QWidget *w, int breite, int bandHoehe);
