// SpezialOrdner – the folders the platform gives a program: program file and
// folder, the user's application data folder, the Windows and System folder
// stand-ins and a private temporary folder.
#pragma once

#include <QString>

namespace SpezialOrdner {

// Full path of the running program file; tests may set another one.
QString programFile();
// Folder of the running program file, without trailing separator.
QString programFolder();
// File name of the running program without extension ("Delvor_Eingabe").
QString programName();
void setProgramFile(const QString &path); // empty: back to the real one

// The home is $HOME, else the user database's; a folder below it is "" when
// the home is the file system's root, no folder that exists, or there is
// none: a home is never made.
QString homeFolder();

// The user's application data folder: $XDG_CONFIG_HOME, else ~/.config.
QString appDataFolder();

// The programs' folder in the user's own data: "Zuvrigs-Zovaderov" under
// $XDG_DATA_HOME (~/.local/share). Nothing is created here.
QString userDataFolder();

// The user's documents folder (the desktop's, which Qt reads from $HOME,
// else the home itself). Nothing is created here.
QString documentsFolder();

// Stand-ins for the Windows folder and the System folder: $DELVOR_WINDIR when
// set, else "Windows" in userDataFolder(); the System folder is its subfolder
// "System". Nothing is created here.
QString windowsFolder();
QString systemFolder();

// A per-user temporary folder with mode 0700, created when missing:
// "delvor-<uid>" in the system's temporary folder ($TMPDIR, else /tmp), else
// in the user's cache folder ($XDG_CACHE_HOME, else ~/.cache). A folder of
// that name owned by someone else or open to others is never used; "" when
// there is none to be had.
QString privateTempFolder();
// The file of that name in privateTempFolder(); "" when there is none.
QString privateTempFile(const QString &name);

} // namespace SpezialOrdner
