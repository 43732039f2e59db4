// Diagnose – the diagnostic report for support (DebugInfos), its helpers
// FileInfoLine, GetFileVersion and WindowsVersion, and the debug log's
// commands "clr" and "inf" with their information header.
//
// The report has five parts: program, version, user and system; the folders;
// the settings files; the checks (numbers, fonts, screen, time, write tests,
// read-only mode, up time, start counters); the Qt libraries the program has
// loaded, with their versions. Lines end with CR LF; the text begins with one.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// What only the windows know; the report's screen and printer lines.
struct DiagnoseFakten
{
    QString titel;             // the program's title; empty: its file name
    int schriftenBildschirm = 0;
    bool druckerDa = false;    // false: no printer could be asked (no font line)
    int schriftenDrucker = 0;
    QString druckerName;
    int breitePixel = 1024;
    int hoehePixel = 768;
    double twipsProPixelX = 15; // 1440 / logical dpi
    double twipsProPixelY = 15;
};

// Installs the source of the facts (the windows install the real one; tests a
// fake). Without one the defaults above count.
void setDiagnoseFakten(std::function<DiagnoseFakten()> quelle);

// The whole report. Every failing step is skipped. Side effects: one small
// test file created and deleted in each of the program, data and temporary
// folders; a new GUID left in Schreibtest of section Allgemein of Zuvrig.ini.
QString DebugInfos();

// "<label> '<path>' | exist=true | <size "#,##0"> Bytes | <dd.mm.yyyy
// hh:nn:ss> | Alter: <age>" or "<label> '<path>' | exist=false !"; an empty
// label is the file name padded to 12 (cut at 12). toLog also writes the
// trimmed label and the line from the quoted path on to the debug log.
QString FileInfoLine(const QString &label, const QString &path, bool toLog);

// The version of a file: for a shared library the numbers behind ".so." of
// its real file name (links followed), a leading "0" and a final "." dropped;
// "?" when the file carries no version.
QString GetFileVersion(const QString &path);

// The version facts Windows reports, and their naming: name by platform
// identifier and major.minor (table), the service-pack text in lower case,
// and "major.minor(00).build(0000)"; on platform 1 only the low 16 bits of
// the build count.
struct WindowsVersionsInfo
{
    int plattform = 2;
    int major = 0;
    int minor = 0;
    qint64 build = 0;
    QString servicePack;
};
QString WindowsVersion(const WindowsVersionsInfo &info);

// The running Windows: "" here, where Windows does not answer.
QString WindowsVersion();

// The running system as QSysInfo names it: product, kernel and architecture.
QString SystemVersion();

// One row of the module table: the library's path, the size it is expected
// to have (0: not compared) and the lowest version known to work.
struct Modul
{
    QString pfad;
    qint64 groesse = 0;
    QString minimum;
};

// The Qt libraries this process has loaded (in load order), each expected at
// the Qt version the program was built with.
QList<Modul> Modultabelle();

// The module line: the file name padded to 15 (cut at 15), TAB, then its
// date, size and version with the deviations from the row, or
// "     ? nicht gefunden !".
QString ModulZeile(const Modul &modul);

// The 17 lines of the debug log's information header, the report's lines in
// place of line 14.
QStringList DebugLogKopf();

// The debug log's commands: "clr" empties the log and goes on as "inf";
// "inf" appends the header; both then leave an empty text to be logged. Any
// other text comes back unchanged. Compared exactly.
QString DebugLogBefehl(const QString &text);

// Puts the report into the error report and the commands into the debug log.
void DiagnoseEinrichten();
