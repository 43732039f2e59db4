// neustart_helfer – child process of the restart tests: an output window
// started with the switches it was given, whose "Erneute Ausgabe" (with
// NEUSTART_AKTION=einstellungen: "Einstellungen...", which first waits for the
// real editor's settings) starts the real output program beside it in the
// program folder and ends this process.
#include "Main.h"

#include "Schichten.h"
#include "SpezialOrdner.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    SchichtenVerbinden();
    QApplication app(argc, argv);
    // The fresh copy is the real output program in the program folder.
    SpezialOrdner::setProgramFile(QDir(qEnvironmentVariable("DELVOR_BIN_DIR")).filePath(QStringLiteral("Delvor")));
    Ausgabe::Main w;
    if (!w.Form_Load())
        return 3;
    if (qEnvironmentVariable("NEUSTART_AKTION") == QLatin1String("einstellungen"))
        w.mnuEinstellungen_Click();
    else
        w.mnuDelvorRestart_Click();
    return 2; // only when the end procedure did not end the process
}
