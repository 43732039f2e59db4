// Tray – the icon in the notification area of both resident programs:
// TrayStart and TrayStopp of one window.
//
// The icon goes through a small service (TrayDienst): the desktop's
// notification area where it has one, a recording stand-in in tests. Where
// the desktop has none (and offscreen) TrayStart leaves the window as it is,
// an ordinary minimised window with its task-bar button, so it can never be
// hidden out of reach.
#pragma once

#include <QIcon>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

// One icon in the notification area.
class TrayDienst
{
public:
    virtual ~TrayDienst() = default;
    // True when the desktop has a notification area to show the icon in.
    virtual bool verfuegbar() const = 0;
    virtual void zeigen(const QIcon &icon, const QString &tipp) = 0;
    virtual void entfernen() = 0;
    virtual bool sichtbar() const = 0;
    // Called when the user clicks the icon; set by the owner.
    std::function<void()> geklickt;
};

// The icon service new windows get: by default the desktop's notification
// area (QSystemTrayIcon); tests install a stand-in. An empty factory puts the
// default back.
using TrayFabrik = std::function<std::unique_ptr<TrayDienst>()>;
void setTrayFabrik(TrayFabrik fabrik);
std::unique_ptr<TrayDienst> neuerTrayDienst();

// TrayStart and TrayStopp for one window.
class Tray
{
public:
    explicit Tray(QWidget *fenster);
    ~Tray();
    Tray(const Tray &) = delete;
    Tray &operator=(const Tray &) = delete;

    // Shows the icon with the window's icon and caption as its tip and takes
    // the window off the task bar; false (and the window left as it is) when
    // the desktop has no notification area.
    bool TrayStart();
    // Brings the window back in its former state (maximised when
    // FensterMaximiert) with its task-bar button, removes the icon and
    // activates the window. Works also when no icon is shown.
    void TrayStopp();

    // Whether the window was maximised before it was minimised; the windows'
    // resize handlers keep it.
    bool FensterMaximiert = false;

    TrayDienst *dienst() const { return m_dienst.get(); }
    // True while the icon stands for the window.
    bool aktiv() const;

private:
    QWidget *m_fenster;
    std::unique_ptr<TrayDienst> m_dienst;
};
