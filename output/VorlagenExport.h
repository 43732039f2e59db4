// VorlagenExport – the output written into a page of the user's own template
// after each output run, with the sun and moon pictures beside it.
//
// Switched on and set up in TerminAusgabe_Export.txt in the data folder (an
// INI file the program never writes). Paths there may use "\" or "/".
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The settings file of the export.
QString VorlagenExportDatei();

// A section as the page shows it: fifteen passes, each turning every CR LF
// into the line-break format and then every blank into the blank format.
QString VorlagenExportAbschnitt(const QString &abschnitt, const QString &zeilenFormat, const QString &leerFormat);

// Writes the export when it is switched on for this user: the template with
// its placeholders replaced by the ten sections (missing ones count empty)
// and the general placeholders expanded, the result file, the pictures as BMP
// where their keys name a path, and opens the result when asked. Returns false
// when the output program is to end afterwards (ZeigeDelvor 0). A file that
// cannot be written throws a Fehler; the later steps then do not run.
bool TerminAusgabe_Export(const QStringList &ausgabeteile, const QImage &bildSonne, const QImage &bildMond);
