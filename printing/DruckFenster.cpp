// DruckFenster – the helpers shared by the print windows.
#include "DruckFenster.h"

#include "DialogQt.h"
#include "Fehler.h"
#include "FensterplatzQt.h"
#include "Ini.h"
#include "Schritt.h"
#include "Zahlformat.h"

#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

#include <cmath>

// The frame's caption in dark blue; its controls keep their own text colour.
void RahmenTitelBlau(QGroupBox *rahmen)
{
    const QColor normal = rahmen->palette().color(QPalette::WindowText);
    QPalette pal = rahmen->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 0xC0));
    rahmen->setPalette(pal);
    for (QWidget *w : rahmen->findChildren<QWidget *>()) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, normal);
        w->setPalette(p);
    }
}

namespace DruckFenster {

void einrichten(QDialog *fenster, const QString &name, const QString &titel)
{
    fenster->setObjectName(name);
    fenster->setWindowTitle(titel);
    fenster->setWindowFlags(DialogQt::festerRahmen());
}

QString einstellung(const char *schluessel, const QString &vorgabe)
{
    return IniRead(QString(), QString(), QString::fromUtf8(schluessel), vorgabe);
}

void unzulaessig(const char *schluessel, const QString &wert, const QString &zulaessig, const QString &control)
{
    FehlerAusloesen(FehlerNr::UnzulaessigerEigenschaftswert,
                    FehlerText(FehlerNr::UnzulaessigerEigenschaftswert) + QStringLiteral(": ")
                        + QString::fromUtf8(schluessel) + u'=' + wert + QStringLiteral(" (zulässig ") + zulaessig
                        + u')',
                    control);
}

int ganzzahlIn(const char *schluessel, const QString &vorgabe, int min, int max, const QString &control)
{
    const QString wert = einstellung(schluessel, vorgabe);
    const double zahl = std::nearbyint(Val(wert));
    if (!(zahl >= min && zahl <= max))
        unzulaessig(schluessel, wert, QString::number(min) + QStringLiteral(" bis ") + QString::number(max), control);
    return int(zahl);
}

QDate datumAus(const QString &text)
{
    QDateTime wert;
    return Schritt::textAlsDatum(text, &wert) ? wert.date() : QDate();
}

QLabel *datumsFeld(QWidget *eltern, const QString &name)
{
    auto *l = new QLabel(eltern);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAutoFillBackground(true);
    l->setBackgroundRole(QPalette::Base);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QAction *sichernMenue(QDialog *fenster, QVBoxLayout *spalte, const QString &menueName, const QString &aktionName)
{
    auto *menue = new QMenuBar(fenster);
    QMenu *einstellungen = menue->addMenu(QStringLiteral("&Einstellungen"));
    einstellungen->setObjectName(menueName);
    QAction *sichern = einstellungen->addAction(QStringLiteral("Jetzt &sichern"));
    sichern->setObjectName(aktionName);
    sichern->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    fenster->addAction(sichern);
    spalte->setMenuBar(menue);
    return sichern;
}

void symbolVomHauptfenster(QWidget *fenster)
{
    if (QWidget *eltern = fenster->parentWidget())
        fenster->setWindowIcon(eltern->window()->windowIcon());
}

void zentrieren(QWidget *fenster)
{
    // Sized in the style and fonts it is shown with, and held at that size.
    fenster->ensurePolished();
    fenster->adjustSize();
    fenster->setFixedSize(fenster->size());
    FensterplatzQt::platzieren(fenster, FensterplatzQt::Regel::Hauptfenster);
}

} // namespace DruckFenster
