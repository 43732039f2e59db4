// datenordner_helfer – child process of the data folder test: a process
// started with the editor's switches that moves the data folder pointer to
// $DELVOR_NEUER_ORDNER through the dialog (its boxes answered OK) and so
// restarts the editor beside it in the program folder, as the editor does.
#include "DatenOrdner.h"
#include "Dialog.h"
#include "Ordner.h"
#include "Schichten.h"
#include "SpezialOrdner.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>

int main(int argc, char *argv[])
{
    SchichtenVerbinden();
    QApplication app(argc, argv);
    // The restart starts the real editor, which stands in the program folder.
    SpezialOrdner::setProgramFile(QDir(qEnvironmentVariable("DELVOR_BIN_DIR")).filePath(QStringLiteral("Delvor_Eingabe")));
    OrdnerInit();
    Dialog::queueAnswer(Dialog::OK);
    Dialog::queueText(qEnvironmentVariable("DELVOR_NEUER_ORDNER"));
    Dialog::queueAnswer(Dialog::OK);
    Eingabe::DatenOrdner dialog;
    dialog.befDatenOrdnerVerlegen->click();
    return 2; // only when the restart did not end the process
}
