// Tray – the notification-area icon of the resident programs.
#include "Tray.h"

#include "Protokoll.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QWidget>

namespace {

// The desktop's notification area.
class SystemTray : public TrayDienst
{
public:
    bool verfuegbar() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }

    void zeigen(const QIcon &icon, const QString &tipp) override
    {
        if (!m_icon) {
            m_icon = std::make_unique<QSystemTrayIcon>();
            QObject::connect(m_icon.get(), &QSystemTrayIcon::activated, m_icon.get(),
                             [this](QSystemTrayIcon::ActivationReason grund) {
                                 if (grund != QSystemTrayIcon::Context && geklickt)
                                     geklickt();
                             });
        }
        m_icon->setIcon(icon);
        m_icon->setToolTip(tipp);
        m_icon->show();
    }

    void entfernen() override
    {
        if (m_icon)
            m_icon->hide();
    }

    bool sichtbar() const override { return m_icon && m_icon->isVisible(); }

private:
    std::unique_ptr<QSystemTrayIcon> m_icon;
};

TrayFabrik &fabrik()
{
    static TrayFabrik f;
    return f;
}

} // namespace

void setTrayFabrik(TrayFabrik f)
{
    fabrik() = std::move(f);
}

std::unique_ptr<TrayDienst> neuerTrayDienst()
{
    if (fabrik())
        return fabrik()();
    return std::make_unique<SystemTray>();
}

Tray::Tray(QWidget *fenster)
    : m_fenster(fenster)
    , m_dienst(neuerTrayDienst())
{
}

Tray::~Tray() = default;

bool Tray::aktiv() const
{
    return m_dienst->sichtbar();
}

bool Tray::TrayStart()
{
    DebugLog(QStringLiteral("Tray.Start"));
    if (!m_dienst->verfuegbar()) {
        // Without a notification area the task-bar button is the only way back.
        DebugLog(QStringLiteral("Tray.Start: kein Systembereich, das Fenster bleibt in der Taskleiste"));
        return false;
    }
    QIcon icon = m_fenster->windowIcon();
    if (icon.isNull())
        icon = QApplication::windowIcon();
    DebugLog(QStringLiteral("Tray.Start 1/5 Icon"));
    DebugLog(QStringLiteral("Tray.Start 2/5 Style"));
    const QString tipp = m_fenster->windowTitle();
    DebugLog(QStringLiteral("Tray.Start 3/5 Tooltip"));
    m_dienst->zeigen(icon, tipp);
    DebugLog(QStringLiteral("Tray.Start 4/5 Show"));
    // Only with the icon shown may the window leave the task bar.
    if (m_dienst->sichtbar())
        m_fenster->hide();
    DebugLog(QStringLiteral("Tray.Start 5/5 Untaskbar"));
    return true;
}

void Tray::TrayStopp()
{
    DebugLog(QStringLiteral("Tray.Stopp"));
    m_fenster->setWindowState(m_fenster->windowState() & ~Qt::WindowMinimized);
    m_fenster->show();
    QApplication::processEvents();
    m_fenster->update();
    if (FensterMaximiert)
        m_fenster->showMaximized();
    else
        m_fenster->showNormal();
    m_dienst->entfernen();
    QApplication::processEvents();
    QApplication::processEvents();
    m_fenster->raise();
    m_fenster->activateWindow();
}
