// tasten_helfer – a stand-in mail program for the mailer's key test.
//   tasten_helfer <aufnahme> <bereit> fenster|aktiv|ohne-fenster
// "fenster" shows a window that appends each key pressed in it to
// <aufnahme>, one line per key with its modifiers ("Ctrl+Return"); "aktiv"
// does the same and takes the focus first; "ohne-fenster" shows none. Once
// ready it writes its process id to <bereit>. It ends after a minute.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

class Aufnahme : public QWidget
{
public:
    explicit Aufnahme(const QString &datei) : m_datei(datei) {}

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
            f.write(QKeySequence(e->keyCombination()).toString(QKeySequence::PortableText).toUtf8() + '\n');
    }

private:
    QString m_datei;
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
    Aufnahme w(a[1]);
    w.setWindowTitle(art);
    w.resize(200, 100);
    w.show();
    const bool aktiv = art == QLatin1String("aktiv");
    QTimer warten;
    QObject::connect(&warten, &QTimer::timeout, &app, [&] {
        if (!w.windowHandle() || !w.windowHandle()->isExposed())
            return;
        if (aktiv && !w.isActiveWindow()) {
            w.activateWindow();
            return;
        }
        warten.stop();
        bereitMelden(bereit);
    });
    warten.start(20);
    return app.exec();
}
