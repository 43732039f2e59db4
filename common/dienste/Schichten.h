// Schichten – joins the layers of the common library: installs the hooks
// through which the lower layers reach the ones above them.
//
//   Fehler (grund): records into section "Fehler" of Zuvrig.ini, plays the
//                   error sound, carries out the offer of the error report.
//   Ini (einstellungen): sets up and finds the settings folder, reports a
//                   refused write to the debug log.
//   Ordner (einstellungen): copies settings files, moves old data.
//
// Every program start and every test process calls it once, before any
// settings access.
#pragma once

void SchichtenVerbinden();
