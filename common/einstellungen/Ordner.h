// Ordner – the folders of a program: program, settings, data and temporary
// folder, worked out by OrdnerInit, plus the special-folder helpers.
#pragma once

#include <QString>

// Set by OrdnerInit, without trailing separator.
extern QString ordnerPrg;          // program folder
extern QString ordnerSub;          // settings folder (Zuvrig.ini, Zuvr_Prn.ini)
extern QString ordnerDat;          // data folder
extern QString ordnerTmp;          // temporary folder
extern QString ordnerCfg;          // equal to ordnerDat
extern QString ordnerDatParam;     // data folder from "/OrdnerDat="; kept for the process
extern QString ordnerDatHerkunft;  // how the data folder was chosen, for the user
extern QString ordnerUpdateLog;    // log of the one-time data move
extern QString DebugFile;          // full path of Debug.txt

// Works out every folder (see the steps in Ordner.cpp). Failures up to the
// data-move log are skipped; from the creation of the data folder on a failure
// is thrown as Fehler and DebugFile stays as it was.
void OrdnerInit();

// Runs OrdnerInit when the settings folder is not known yet; a failure of the
// set-up is skipped (what it got done stands). For the first settings access.
void OrdnerSicherstellen();

// Test seam: forget every folder, the switch folder and its origin included.
void OrdnerZuruecksetzen();

// A shell special folder by its number: 0 desktop, 5 documents, 26 application
// data, 28 local application data, 36 Windows folder, 37 System folder; "" for
// any other number, and for a folder below a home that is not known.
QString GetSpecialFolder(int csidl);

QString WindowsFolder();
QString SystemFolder();

// The program folder (kind "Prg") or data folder (kind beginning with "dat")
// of the program whose section of Zuvrig.ini is given; "" when none is stored.
QString GetProgramFolder(const QString &section, const QString &kind);

// Makes the program folder the current folder; a failure is skipped.
void ChangeToProgramFolder();

// Hooks the services install at start (Schichten.h). The copy of a settings
// file into a new settings folder (throws Fehler on failure) and the one-time
// data move, both inside OrdnerInit; without one that step is left out.
using OrdnerKopierHook = void (*)(const QString &from, const QString &to);
void OrdnerKopierHookSetzen(OrdnerKopierHook hook);
using OrdnerUmzugHook = void (*)();
void OrdnerUmzugHookSetzen(OrdnerUmzugHook hook);
