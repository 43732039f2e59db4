// Hauptfenster – what the main windows of the two resident programs share:
// caption, program icon and frame, the icon in the notification area, the
// timer Zeit, the design size and place, and the icon taken to the
// notification area on minimising.
#pragma once

#include <QKeySequence>
#include <QMainWindow>
#include <QPoint>
#include <QSize>

#include <memory>

class QAction;
class QMenu;
class QTimer;
class Tray;

namespace Resident {

class Hauptfenster : public QMainWindow
{
    Q_OBJECT
public:
    ~Hauptfenster() override;

    Tray &tray() { return *m_tray; }
    QTimer *zeit() const { return m_zeit; }

protected:
    // symbol: the program icon's resource, built into the programs (not into
    // the tests); the window takes it where it is there.
    Hauptfenster(const QString &titel, const QString &symbol, QWidget *parent);

    // Creates the timer Zeit, stopped, with its first interval.
    QTimer *zeitAnlegen(int intervallMs);

    // A fixed size of at least the design size (in twips), the contents and
    // mindest; placed at the design place (in twips).
    void entwurfSetzen(QSize groesseTwips, QPoint ortTwips, QSize mindest = QSize());

    // A menu entry with its object name and, where given, its shortcut.
    static QAction *menueEintrag(QMenu *menu, const QString &name, const QString &text,
                                 const QKeySequence &taste = QKeySequence());

    // Whether a minimised window goes to the notification area (each window
    // says so by its own setting).
    virtual bool symbolImSystembereich() const { return false; }

    // Restored: keeps whether the window is maximised. Minimised: the icon
    // goes to the notification area once the minimising has settled.
    void changeEvent(QEvent *event) override;

    std::unique_ptr<Tray> m_tray;
    QTimer *m_zeit = nullptr;
    bool m_selbstBeendet = false;
};

} // namespace Resident
