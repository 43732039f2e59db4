// Anzeige – whether a graphical session is there, asked before any window.
#include "Anzeige.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

QString g_programm;
QtMessageHandler g_vorher = nullptr;

bool gesetzt(const char *name)
{
    return !qgetenv(name).isEmpty();
}

// Qt's platform plugin reports a missing or unreachable display as a fatal
// message and then aborts; everything else goes on to the previous handler.
void meldungen(QtMsgType typ, const QMessageLogContext &kontext, const QString &text)
{
    if (typ == QtFatalMsg
        && (text.contains(QLatin1String("could not connect to display"))
            || text.contains(QLatin1String("no Qt platform plugin could be initialized"))
            || text.contains(QLatin1String("Could not load the Qt platform plugin"))
            || text.contains(QLatin1String("Failed to create wl_display")))) {
        const QByteArray aus = (Anzeige::fehltText(g_programm) + QLatin1Char('\n')).toLocal8Bit();
        std::fwrite(aus.constData(), 1, size_t(aus.size()), stderr);
        std::fflush(stderr);
        _exit(1);
    }
    // The plugin's own warnings about the display only repeat what follows.
    if (typ != QtFatalMsg && kontext.category
        && QByteArray(kontext.category).startsWith("qt.qpa."))
        return;
    if (g_vorher)
        g_vorher(typ, kontext, text);
    else if (typ == QtFatalMsg)
        std::abort();
    else {
        const QByteArray aus = (qFormatLogMessage(typ, kontext, text) + QLatin1Char('\n')).toLocal8Bit();
        std::fwrite(aus.constData(), 1, size_t(aus.size()), stderr);
    }
}

} // namespace

namespace Anzeige {

bool vorhanden()
{
    return gesetzt("DISPLAY") || gesetzt("WAYLAND_DISPLAY") || gesetzt("QT_QPA_PLATFORM");
}

QString fehltText(const QString &programm)
{
    return programm
        + QStringLiteral(" braucht eine grafische Sitzung, findet aber keine: Weder DISPLAY "
                         "noch WAYLAND_DISPLAY nennt eine erreichbare Anzeige, und QT_QPA_PLATFORM "
                         "ist nicht gesetzt. Bitte in einer Desktop-Sitzung starten oder mit "
                         "„ssh -X“ anmelden.");
}

bool pruefen(const QString &programm)
{
    g_programm = programm;
    if (!vorhanden()) {
        const QByteArray aus = (fehltText(programm) + QLatin1Char('\n')).toLocal8Bit();
        std::fwrite(aus.constData(), 1, size_t(aus.size()), stderr);
        return false;
    }
    g_vorher = qInstallMessageHandler(meldungen);
    if (g_vorher == meldungen)
        g_vorher = nullptr;
    return true;
}

void verbunden()
{
    qInstallMessageHandler(g_vorher);
    g_vorher = nullptr;
}

} // namespace Anzeige
