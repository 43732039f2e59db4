// Starter – OrdnerZeigen and TextEditieren.
#include "Starter.h"

#include "Dialog.h"
#include "Ini.h"
#include "Ordner.h"
#include "Pfad.h"
#include "Programmstart.h"
#include "Prozess.h"
#include "SpezialOrdner.h"
#include "Texte.h"
#include "Verweise.h"
#include "Z_String.h"

#include <QDir>
#include <QProcess>
#include <QUrl>

namespace {

const QString kAbschnitt = QStringLiteral("Verknüpfung");
constexpr int kWartegrenzeMs = 1800000; // 30 minutes

// The program's title as "{Caption}" gives it.
QString programmTitel()
{
    return SpezialOrdner::programName();
}

// The Windows defaults of the settings have no program behind them here; they
// mean "the desktop's program", as a missing setting does.
bool istWindowsVorgabe(const QString &programm)
{
    QString name = Pfad::normal(programm).section(u'/', -1).toLower();
    if (name.endsWith(QLatin1String(".exe")))
        name.chop(4);
    return name == QLatin1String("explorer") || name == QLatin1String("notepad");
}

// Every "{Ordner}" and "{Caption}" (any case) filled in one pass, so an
// inserted folder name is never searched again.
QString vorlageFuellen(const QString &argument, const QString &ordner)
{
    return VorlageFuellen(argument, {{QStringLiteral("{Ordner}"), ordner}, {QStringLiteral("{Caption}"), programmTitel()}});
}

// A start the program's end refused is told to nobody.
void nichtGestartet(const QString &befehl)
{
    if (Prozess::endeGekommen())
        return;
    Dialog::msgBox(PrepareMsgText(QStringLiteral("Das Programm konnte nicht gestartet werden:~") + befehl),
                   Dialog::Exclamation, Dialog::boxTitel());
}

} // namespace

void OrdnerZeigen(const QString &ordner)
{
    QStringList teile = QProcess::splitCommand(IniRead(QString(), kAbschnitt, QStringLiteral("DateiManager")));
    if (teile.isEmpty() || istWindowsVorgabe(teile.first())) {
        if (!Prozess::oeffnen(QUrl::fromLocalFile(Pfad::normal(ordner))))
            nichtGestartet(ordner);
        return;
    }
    const QString programm = teile.takeFirst();
    for (QString &a : teile)
        a = vorlageFuellen(a, ordner);
    if (!Prozess::startDetached(programm, teile))
        nichtGestartet(Prozess::befehlsText(programm, teile));
}

void TextEditieren(const QString &datei, int wait)
{
    QStringList teile = QProcess::splitCommand(IniRead(QString(), kAbschnitt, QStringLiteral("PrgTxtEdit")));
    if (teile.isEmpty() || istWindowsVorgabe(teile.first())) {
        // The desktop's program shows the file; one that it would run instead
        // (a calendar file that is a desktop entry) is not handed over.
        if (StartendeDateiAbgelehnt(Pfad::normal(datei)))
            return;
        if (!Prozess::oeffnen(QUrl::fromLocalFile(Pfad::normal(datei))))
            nichtGestartet(datei);
        return;
    }
    const QString programm = teile.takeFirst();
    teile << datei;
    if (wait != 0) {
        // Nothing follows the wait, however it ended: after the program's
        // end no step comes.
        [[maybe_unused]] const Prozess::Warteergebnis gewartet = RunAndWait(programm, teile, kWartegrenzeMs);
        return;
    }
    // The Windows folder stand-in as working folder, when it exists.
    QString ordner = WindowsFolder();
    if (!QDir(ordner).exists())
        ordner = QDir::currentPath();
    StartProgram(programm, teile, ordner, 1);
}
