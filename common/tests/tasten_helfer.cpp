// tasten_helfer – a stand-in mail program for the mailer's key test.
//   tasten_helfer <aufnahme> <bereit> <art>
// "fenster" shows a window that appends each key pressed in it to
// <aufnahme>, one line per key with its modifiers ("Ctrl+Return"); "aktiv"
// does the same and takes the focus first; "ohne-fenster" shows none.
// "verfassen" shows a main window and a compose window on top of it, whose
// lines begin "Hauptfenster " and "Verfassen "; "verfassen-fokus" then gives
// the main window the focus, the compose window staying on top;
// "verfassen-minimiert" minimises the compose window as a window manager
// does (unmapped, WM_STATE Iconic). Once ready it writes its process id to
// <bereit>. It ends after a minute.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

class Aufnahme : public QWidget
{
public:
    Aufnahme(const QString &datei, const QString &vorsatz) : m_datei(datei), m_vorsatz(vorsatz) {}

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        switch (e->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
            return;
        default:
            break;
        }
        QFile f(m_datei);
        if (f.open(QIODevice::Append))
            f.write((m_vorsatz + QKeySequence(e->keyCombination()).toString(QKeySequence::PortableText)).toUtf8()
                    + '\n');
    }

private:
    QString m_datei;
    QString m_vorsatz;
};

// The process id, written whole under the final name.
void bereitMelden(const QString &pfad)
{
    QFile f(pfad + QStringLiteral(".neu"));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QByteArray::number(QCoreApplication::applicationPid()));
        f.close();
        QFile::rename(f.fileName(), pfad);
    }
}

bool gezeigt(const QWidget &w) { return w.windowHandle() && w.windowHandle()->isExposed(); }

// What a window manager does when it minimises a window.
void minimieren(QWidget &w)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Display *d = x11 ? x11->display() : nullptr;
    if (!d)
        return;
    const Window fenster = Window(w.winId());
    const Atom zustand = XInternAtom(d, "WM_STATE", False);
    const unsigned long wert[2] = {IconicState, None};
    XChangeProperty(d, fenster, zustand, zustand, 32, PropModeReplace, reinterpret_cast<const unsigned char *>(wert), 2);
    XUnmapWindow(d, fenster);
    XSync(d, False);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4)
        return 2;
    const QString bereit = a[2];
    const QString art = a[3];
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    if (art == QLatin1String("ohne-fenster")) {
        QTimer::singleShot(0, &app, [bereit] { bereitMelden(bereit); });
        return app.exec();
    }
    const bool zwei = art.startsWith(QLatin1String("verfassen"));
    Aufnahme w(a[1], zwei ? QStringLiteral("Hauptfenster ") : QString());
    w.setWindowTitle(zwei ? QStringLiteral("Hauptfenster") : art);
    w.resize(400, 300);
    w.show();
    // The compose window comes second, so it lies on top.
    Aufnahme verfassen(a[1], QStringLiteral("Verfassen "));
    verfassen.setWindowTitle(QStringLiteral("Verfassen"));
    verfassen.resize(200, 100);
    const bool aktiv = art == QLatin1String("aktiv");
    const bool hauptFokus = art == QLatin1String("verfassen-fokus");
    const bool minimiert = art == QLatin1String("verfassen-minimiert");
    QTimer warten;
    QObject::connect(&warten, &QTimer::timeout, &app, [&] {
        if (!gezeigt(w))
            return;
        if (aktiv && !w.isActiveWindow()) {
            w.activateWindow();
            return;
        }
        if (zwei && !verfassen.isVisible())
            verfassen.show();
        if (zwei && !gezeigt(verfassen))
            return;
        if (hauptFokus && !w.isActiveWindow()) {
            w.activateWindow();
            return;
        }
        warten.stop();
        if (minimiert)
            minimieren(verfassen);
        bereitMelden(bereit);
    });
    warten.start(20);
    return app.exec();
}
