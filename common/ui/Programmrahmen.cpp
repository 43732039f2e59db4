// Programmrahmen – program set-up shared by the four programs.
#include "Programmrahmen.h"

#include "Anzeige.h"
#include "DiagnoseQt.h"
#include "EinzelinstanzQt.h"
#include "Klang.h"
#include "Dialog.h"
#include "DialogQt.h"
#include "ProzessQt.h"
#include "SanduhrQt.h"
#include "Schichten.h"
#include "Statistik.h"
#include "SystemdiensteQt.h"
#include "TastenQt.h"
#include "ZwischenablageQt.h"

#include <QApplication>
#include <QLocale>
#include <QString>

void ProgrammrahmenEinrichten(QApplication &app, const QString &displayName)
{
    // The layers of the common library joined before anything reads a setting.
    SchichtenVerbinden();
    Anzeige::verbunden();
    // A restarted program begins once the one that restarted it has ended.
    NeustartAbwarten(app.arguments());
    app.setApplicationDisplayName(displayName);
    app.setOrganizationName(QStringLiteral("Zuvrigs-Zovaderov"));
    app.setQuitOnLastWindowClosed(true);
    // Texts and number formats shown by Qt itself are German.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    DialogQt::install();
    TastenQt::install();
    SanduhrQt::install();
    SystemdiensteQt::install();
    ProzessQt::install();
    ZwischenablageQt::install();
    DiagnoseQt::install();
    EinzelinstanzQt::install();
    Dialog::setHilfeOeffner([](int thema) { HelpShow(HelpFile(), thema); });
}
