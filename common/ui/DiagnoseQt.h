// DiagnoseQt – the facts of the diagnostic report that only the windows know
// (title, fonts, printer, screen), and the report put in its places.
#pragma once

#include "Diagnose.h"

class QScreen;

namespace DiagnoseQt {

// The facts of this screen (the primary one when null) and the default
// printer; druckerDa false when no printer can be asked.
DiagnoseFakten fakten(QScreen *bildschirm = nullptr);

// Installs the facts and DiagnoseEinrichten (error report, debug log commands).
void install();

} // namespace DiagnoseQt
