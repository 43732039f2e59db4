// MeldungOeffnen – "@" messages open files or start programs.
#include "MeldungOeffnen.h"

#include "Dialog.h"
#include "Fehler.h"
#include "Geschwister.h"
#include "Klang.h"
#include "Pfad.h"
#include "Protokoll.h"
#include "Prozess.h"
#include "Tasten.h"
#include "Verweise.h"

#include <QFileInfo>
#include <QProcess>

namespace Ausgabe {

namespace {

// The first word of the command: up to the first blank, or a path in double
// quotes. *rest gets what follows it.
QString ersterTeil(const QString &befehl, QString *rest)
{
    if (befehl.startsWith(u'"')) {
        const qsizetype ende = befehl.indexOf(u'"', 1);
        if (ende > 0) {
            *rest = befehl.mid(ende + 1).trimmed();
            return befehl.mid(1, ende - 1);
        }
    }
    const qsizetype blank = befehl.indexOf(u' ');
    if (blank < 0) {
        rest->clear();
        return befehl;
    }
    *rest = befehl.mid(blank + 1).trimmed();
    return befehl.left(blank).trimmed();
}

// The program file the first word names: exactly the executable file an
// absolute path (or "~/…") names, or the program of our own or a family
// program's name "x.exe"; "" for anything else, which goes to the desktop's
// opener. A bare name is never looked up on the search path.
QString programmDatei(const QString &datei)
{
    if (datei.startsWith(u'/'))
        return Prozess::ausfuehrbareDatei(datei);
    return FamilienProgrammDatei(datei);
}

void folgen(QString text)
{
    text = text.mid(1).trimmed();
    qsizetype ende = text.indexOf(QLatin1String("\r\n"));
    if (ende >= 0)
        text = text.left(ende);
    ende = text.indexOf(QStringLiteral("\u00B0\u00B0"));
    if (ende >= 0)
        text = text.left(ende);

    QString befehl = text;
    const qsizetype at = text.indexOf(u'@');
    if (at >= 0) {
        QString frage = text.left(at);
        befehl = text.mid(at + 1);
        if (frage.isEmpty())
            frage = QStringLiteral("Soll die Datei »") + befehl + QStringLiteral("« geöffnet werden?");
        SoundPlay(QStringLiteral("#SystemQuestion"));
        if (Dialog::msgBox(frage, Dialog::YesNo | Dialog::Question, QStringLiteral("Delvor Programmstart"))
            != Dialog::Yes)
            return;
    }

    befehl = befehl.trimmed();
    QString rest;
    const QString datei = Pfad::ohneTilde(ersterTeil(befehl, &rest).trimmed());
    if (Tasten::capsLock() || Tasten::shift()) {
        DebugLog(QStringLiteral("MeldungOeffnen: Umschalttaste, nichts gestartet: ") + befehl);
        return;
    }
    if (datei.isEmpty())
        return;
    const QString programm = programmDatei(datei);
    if (!programm.isEmpty()) {
        // The program's folder is the working folder.
        const QStringList argumente = rest.isEmpty() ? QStringList() : QProcess::splitCommand(rest);
        Prozess::startDetached(programm, argumente, QFileInfo(programm).path());
    } else {
        ShellOpen(Pfad::ohneTilde(befehl));
    }
}

} // namespace

QString MeldungOeffnen(const QString &text)
{
    if (!text.startsWith(u'@'))
        return text;
    Ueberspringen([&] { folgen(text); });
    return QString();
}

} // namespace Ausgabe
