// Programmende – the application's quit as the program's end.
#include "Programmende.h"

#include "DateiSperre.h"
#include "Dialog.h"
#include "Prozess.h"
#include "Signalende.h"
#include "Statistik.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace {

// The application's quit is the program's end, announced as it comes: Qt
// sends it at the end of the desktop's session (its manager's "die"), the
// signals send it, and Qt posts it itself only once the last window has
// closed. The announcement comes first; then the windows' own end steps run;
// then Qt closes every window. A dialog closed once the end is announced goes
// as the end takes it away: hidden, which leaves its exec() with "rejected",
// its timers stopped. Neither its own close handling (closeEvent, reject,
// done: they may be its OK) nor its finished or rejected signals run.
class Quitfilter : public QObject
{
public:
    using QObject::QObject;

    struct Schritt {
        QPointer<QObject> kontext;
        std::function<void()> tun;
    };
    QList<Schritt> schritte;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
            ProgrammEndeAnkuendigen();
            // A step may end the program and close its own context.
            const QList<Schritt> jetzt = std::exchange(schritte, {});
            for (const Schritt &s : jetzt)
                if (s.kontext)
                    s.tun();
            return false;
        }
        if (event->type() != QEvent::Close || !ProgrammEndeAngekuendigt())
            return false;
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (!dialog)
            return false;
        dialog->setResult(QDialog::Rejected);
        for (QTimer *uhr : dialog->findChildren<QTimer *>())
            uhr->stop();
        // Taken here and left accepted: Qt hides the dialog as closed.
        return true;
    }
};

Quitfilter *g_filter = nullptr;

} // namespace

namespace Programmende {

void einrichten()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    if (!g_filter) {
        g_filter = new Quitfilter(app);
        QObject::connect(g_filter, &QObject::destroyed, [] { g_filter = nullptr; });
    }
    // Installed again it moves to the front: it sees the quit before every
    // filter installed since.
    app->installEventFilter(g_filter);
    // The platform's boxes and starts ask the one state: no box is shown,
    // no program started and no wait kept once the end is announced.
    Dialog::setEndeAbfrage(ProgrammEndeAngekuendigt);
    Prozess::setEndeAbfrage(ProgrammEndeAngekuendigt);
    // A lock wait asks from any thread, and a signal counts as soon as it
    // came: the wait may hold the thread whose loop would announce it.
    Sperrwarten::setEndeAbfrage([] { return ProgrammEndeAngekuendigt() || Signalende::empfangen() != 0; });
}

void beimQuit(QObject *kontext, std::function<void()> schritt)
{
    einrichten();
    if (!g_filter)
        return;
    // The steps of contexts gone (a backup's, each time it ran) go first.
    g_filter->schritte.removeIf([](const Quitfilter::Schritt &s) { return !s.kontext; });
    g_filter->schritte.append({kontext, std::move(schritt)});
}

bool ausfuehren(QDialog &dialog)
{
    if (ProgrammEndeAngekuendigt())
        return false;
    dialog.exec();
    return !ProgrammEndeAngekuendigt();
}

} // namespace Programmende
