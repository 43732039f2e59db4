// Hauptfenster – the shared part of the resident programs' main windows.
#include "Hauptfenster.h"

#include "Fehler.h"
#include "Tray.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QMenu>
#include <QTimer>

namespace Resident {

Hauptfenster::Hauptfenster(const QString &titel, const QString &symbol, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(titel);
    if (QFile::exists(symbol))
        setWindowIcon(QIcon(symbol));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    m_tray = std::make_unique<Tray>(this);
    m_tray->dienst()->geklickt = [this] { m_tray->TrayStopp(); };
}

Hauptfenster::~Hauptfenster()
{
    if (m_zeit)
        m_zeit->stop();
}

QTimer *Hauptfenster::zeitAnlegen(int intervallMs)
{
    m_zeit = new QTimer(this);
    m_zeit->setObjectName(QStringLiteral("Zeit"));
    m_zeit->setInterval(intervallMs);
    return m_zeit;
}

void Hauptfenster::entwurfSetzen(QSize groesseTwips, QPoint ortTwips, QSize mindest)
{
    const double pixelJeTwip = logicalDpiX() / 1440.0;
    const QSize entwurf(int(groesseTwips.width() * pixelJeTwip), int(groesseTwips.height() * pixelJeTwip));
    setFixedSize(entwurf.expandedTo(sizeHint()).expandedTo(mindest));
    move(int(ortTwips.x() * pixelJeTwip), int(ortTwips.y() * pixelJeTwip));
}

QAction *Hauptfenster::menueEintrag(QMenu *menu, const QString &name, const QString &text, const QKeySequence &taste)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(name);
    if (!taste.isEmpty())
        a->setShortcut(taste);
    return a;
}

void Hauptfenster::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (!isMinimized()) {
        m_tray->FensterMaximiert = isMaximized();
        return;
    }
    if (symbolImSystembereich())
        QTimer::singleShot(0, this, [this] {
            if (isMinimized())
                Ueberspringen([this] { m_tray->TrayStart(); });
        });
}

} // namespace Resident
