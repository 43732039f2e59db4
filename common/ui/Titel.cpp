// Titel – the title screen.
#include "Titel.h"

#include "Bilder.h"
#include "Fehler.h"
#include "Feierbild.h"
#include "FensterplatzQt.h"
#include "Hersteller.h"
#include "Ini.h"
#include "Ordner.h"
#include "Prozess.h"
#include "Statistik.h"
#include "Tastenzustand.h"
#include "Uhr.h"
#include "Z_Alles.h"
#include "Zahlformat.h"
#include "Zufall.h"
#include "Zustand.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace {

Titel *g_aktiv = nullptr;
// Ctrl+Shift asked for a fresh debug log; the old one goes once the run is
// known to be writable.
bool g_debugLoeschen = false;

QLabel *beschriftung(QWidget *eltern, const QString &name)
{
    auto *l = new QLabel(eltern);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setWordWrap(true);
    return l;
}

QLabel *bild(QWidget *eltern, const QString &name, const QString &svg, QSize groesse)
{
    auto *l = new QLabel(eltern);
    l->setObjectName(name);
    l->setPixmap(SvgBild(svg, groesse, eltern));
    l->resize(groesse);
    l->hide();
    return l;
}

// The state the start handed over, for a program started maximised or
// minimised by a program of ours.
Qt::WindowStates uebergebenerZustand()
{
    switch (Prozess::fensterstilBeimStart()) {
    case Prozess::Fensterstil::Maximiert:
        return Qt::WindowMaximized;
    case Prozess::Fensterstil::MinimiertOhneFokus:
        return Qt::WindowMinimized;
    case Prozess::Fensterstil::Normal:
        break;
    }
    return Qt::WindowNoState;
}

// Gives the main window the start-up state. Its load restored the stored
// state: a maximised or minimised one gives way to a normal start too, and
// the window then shows and keeps its designed size as its outer size (that
// restore sized nothing) and is centred, as a window with no stored place is.
void startZustandSetzen(QWidget *fenster, Qt::WindowStates zustand)
{
    const bool vorherNormal =
        !(fenster->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    fenster->setWindowState(zustand);
    if (zustand != Qt::WindowNoState || vorherNormal)
        return;
    FensterplatzQt::mittig(fenster);
}

} // namespace

Titel::Titel(Starter starter)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_starter(std::move(starter))
{
    g_aktiv = this;
    setObjectName(QStringLiteral("Titel"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setFixedSize(Twips(this, 5610), Twips(this, 3435));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    m_zeit = new QTimer(this);
    m_zeit->setObjectName(QStringLiteral("Zeit"));
    m_zeit->setInterval(200);
    connect(m_zeit, &QTimer::timeout, this, &Titel::Zeit_Timer);

    m_bezInfoDo = beschriftung(this, QStringLiteral("bezInfoDo"));
    m_bezInfoDo->setGeometry(Twips(this, 1560), Twips(this, 3000), Twips(this, 3975), Twips(this, 495));
    m_bezAutor = beschriftung(this, QStringLiteral("BezAutor"));
    m_bezAutor->setGeometry(Twips(this, 120), Twips(this, 1320), Twips(this, 5415), Twips(this, 255));
    m_bezInfoGross = beschriftung(this, QStringLiteral("bezInfoGroß"));
    m_bezInfoGross->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_bezInfoGross->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_bezInfoGross->hide();
    m_emblem = bild(this, QStringLiteral("Emblem"), QStringLiteral("emblem"), QSize(Twips(this, 1470), Twips(this, 1635)));
    for (int i = 0; i < 11; ++i)
        m_feier[i] = bild(this, QStringLiteral("ImageFeier_%1").arg(i), QStringLiteral("feier%1").arg(i),
                          QSize(Twips(this, 480), Twips(this, 480)));
    m_anzeige = bild(this, QStringLiteral("Anzeige"), QStringLiteral("vollmond"), QSize(Twips(this, 480), Twips(this, 480)));
    // A long load line (a debug path) runs over the holiday picture, not under it.
    m_bezInfoDo->raise();
    laden();
    Ueberspringen([&] { m_startZustand = uebergebenerZustand(); });
    m_zeit->start();
}

Titel::~Titel()
{
    if (g_aktiv == this)
        g_aktiv = nullptr;
}

Titel *Titel::aktiv() { return g_aktiv; }

void Titel::laden()
{
    FensterplatzQt::platzieren(this, FensterplatzQt::Regel::Bildschirm);
    Ueberspringen([&] { VersionInit(); });
    m_emblem->move(Twips(this, 180), height() - m_emblem->height() - Twips(this, 100));
    m_emblem->show();
    m_bezAutor->setText(CopyrightYears(HerstellerCopyright()));
    m_bezInfoDo->setText(QStringLiteral("Lade Programm Version ") + VerTextDotted);
    const int nr = FeierBild(Uhr::today());
    if (nr >= 0) {
        QLabel *f = m_feier[nr];
        // The lower right corner.
        f->move(width() - f->width() - Twips(this, 100), height() - f->height() - Twips(this, 120));
        f->show();
    }
    Ueberspringen([&] {
        if (Val(IniRead(QString(), QString(), QStringLiteral("TitelAus"), QStringLiteral("0"))) == 1 && !IsCtrlDown())
            m_sichtbar = false;
    });
}

void Titel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    ProduktnameZeichnen(p, this, width(), Twips(this, 1200));
    // Engraved rule over the width of the copyright line.
    const QRect a = m_bezAutor->geometry();
    const int y = a.top() - Twips(this, 120);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(a.left(), y, a.right(), y);
    p.setPen(Qt::white);
    p.drawLine(a.left(), y + 1, a.right(), y + 1);
    // A raised edge, as the window has no frame of its own.
    p.setPen(Qt::white);
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
}

void Titel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_ersteGroesse)
        return;
    m_ersteGroesse = true;
    Ueberspringen([&] {
        const Qt::WindowStates eigen =
            windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
        if (eigen != Qt::WindowNoState)
            m_startZustand = eigen;
        setWindowState(Qt::WindowNoState);
    });
}

void Titel::Zeit_Timer()
{
    ++m_zaehler;
    Versuch v(QStringLiteral("Es ist ein Fehler beim Aufbau des Titelbildes aufgetreten #") +
              QString::number(m_zaehler));
    const bool ctrl = IsCtrlDown();
    const bool shift = IsShiftDown();
    const bool alt = IsAltDown();
    if (!v([&] {
            QFont f = m_bezInfoDo->font();
            f.setBold(false);
            m_bezInfoDo->setFont(f);
            m_bezInfoDo->setStyleSheet(QStringLiteral("color: black"));
        }))
        return;
    if (ctrl && !shift && !alt && m_zaehler <= 1) {
        if (!v([&] {
                m_bezInfoDo->setText(StatText(2));
                m_zaehler = 0;
            }))
            return;
    }
    if (ctrl && alt && m_zaehler <= 1) {
        if (!v([&] {
                OrdnerSicherstellen();
                m_emblem->hide();
                // Opaque over the copyright line: the translucent label of
                // the start also carries "no system background", which
                // would keep the fill from being drawn.
                m_bezInfoGross->setAttribute(Qt::WA_TranslucentBackground, false);
                m_bezInfoGross->setAttribute(Qt::WA_NoSystemBackground, false);
                m_bezInfoGross->setAutoFillBackground(true);
                QFont f = m_bezInfoGross->font();
                f.setPointSizeF(9.75);
                m_bezInfoGross->setFont(f);
                m_bezInfoGross->setGeometry(Twips(this, 120), m_bezAutor->y(), width() - Twips(this, 240), height());
                const QString nl = QStringLiteral("\r\n");
                m_bezInfoGross->setText(QStringLiteral("Im welchem Ordner wird was erwartet:") + nl + nl +
                                        QStringLiteral("- Programm:") + nl + QStringLiteral("   ") + ordnerPrg + nl +
                                        nl + QStringLiteral("- Daten:") + nl + QStringLiteral("   ") + ordnerDat + nl);
                m_bezInfoGross->show();
                m_bezInfoGross->raise();
                m_zaehler = 0;
            }))
            return;
    }
    if (ctrl && shift) {
        if (!v([&] {
                OrdnerSicherstellen();
                DebugLevel = 1;
                QFont f = m_bezInfoDo->font();
                f.setBold(true);
                m_bezInfoDo->setFont(f);
                m_bezInfoDo->setStyleSheet(QStringLiteral("color: rgb(255, 64, 64)"));
                m_bezInfoDo->setText(QStringLiteral("Das Debug-Logbuch ist aktiviert:\n") + DebugFile);
                // Whether the run may write is not known yet: the main
                // window's load deletes the old log (TitelDebugLogLoeschen).
                g_debugLoeschen = true;
            }))
            return;
    }
    if (m_zaehler == 1) {
        if (!v([&] {
                QThread::msleep(100);
                const int breite = qMax(1, width() - Twips(this, 600));
                const int hoehe = qMax(1, m_bezAutor->y() - Twips(this, 600));
                m_anzeige->move(Twips(this, 300) + Zufall::between(0, breite - 1),
                                Twips(this, 300) + Zufall::between(0, hoehe - 1));
                m_anzeige->show();
                m_anzeige->repaint();
            }))
            return;
        if (!v([&] {
                const bool ohneZustand =
                    IniRead(QString(), QString(), QStringLiteral("NoWinStateSet"), QStringLiteral("0")) ==
                    QLatin1String("1");
                const Qt::WindowStates zustand = m_startZustand;
                QPointer<Titel> selbst(this);
                if (QWidget *fenster = m_starter ? m_starter() : nullptr) {
                    if (!ohneZustand)
                        startZustandSetzen(fenster, zustand);
                    fenster->show();
                }
                if (selbst)
                    m_anzeige->show();
            }))
            return;
    }
    if (m_zaehler >= 2)
        beenden();
}

void Titel::beenden()
{
    m_zeit->stop();
    if (g_aktiv == this)
        g_aktiv = nullptr;
    hide();
    deleteLater();
}

Titel *TitelStarten(Titel::Starter starter)
{
    auto *t = new Titel(std::move(starter));
    if (t->sollSichtbar())
        t->show();
    return t;
}

void TitelSchliessen()
{
    if (Titel *t = Titel::aktiv())
        t->beenden();
}

void TitelDebugLogLoeschen()
{
    if (!g_debugLoeschen)
        return;
    g_debugLoeschen = false;
    if (!Readonly && FileExists(DebugFile))
        QFile::remove(DebugFile);
}
