// Starter – the folder and text-file launchers: a folder to the user's file
// manager, a text file to the user's text editor.
//
// Section "Verknüpfung" of Zuvrig.ini may hold the commands: DateiManager
// (a template in which "{Ordner}" stands for the folder and "{Caption}" for
// the program's title) and PrgTxtEdit (the editor; the file is appended).
// A command is split into program and arguments as a command line is (double
// quotes group) before anything is put into it, and the program is started
// without a shell, so a folder or file name reaches it as one argument
// exactly as written, whatever blanks, quotes or ";" it holds. Without a
// setting (or with the Windows default "Explorer …" / "NotePad.exe") the
// desktop's program for the folder or file opens it; a file that could start
// a program is not handed to it (a box says so).
#pragma once

#include <QString>

// Opens the folder in the file manager; does not wait. A command that cannot
// be started is reported in a box that names it.
void OrdnerZeigen(const QString &ordner);

// Opens the file in the text editor. wait = 0 returns at once (a failed start
// goes to the central error handler); any other value waits until the editor
// ends, at most 30 minutes, and no longer than the program's end. The
// desktop's opener never waits.
void TextEditieren(const QString &datei, int wait = 0);
