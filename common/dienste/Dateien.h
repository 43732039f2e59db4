// Dateien – files and paths: PathPart, FileFind, FilesCount, FileCopy2,
// File_Bak and the private temporary folder they use.
//
// Paths take "/" and "\" alike. Existing files are found without regard to
// letter case; new files keep the spelling given.
#pragma once

#include <QString>

// One part of a path, on the text alone:
//  -2 drive ("C:") or network root ("\\server\share"), "" when none;
//  -1 root and folder without the trailing separator ("/" stays "/");
//   0 root and folder with it; 1 file name without its last extension;
//   2 last extension without the dot; 3 file name; any other code "".
// A switch behind a blank (" /x") is cut off, the blank staying on the name;
// a "/" anywhere else is a folder separator.
QString PathPart(const QString &path, int code);

// The full path of the first folder that holds the file (data folder, program
// folder, current folder, Windows folder, System folder), spelt as on disk;
// "" when none does. Never throws.
QString FileFind(const QString &name);

// With an empty separator the number (as text) of files in folder matching the
// masks (";"-separated, "" = every file; hidden files too; case ignored);
// otherwise their names each followed by the separator. A file that matches
// two masks counts twice. Throws Fehler when the folder cannot be listed.
QString FilesCount(const QString &folder, const QString &masks, const QString &separator);

// Copies (move: and then deletes) each ordinary file of source matching mask
// ("" = all) into target, replacing a file of the same name, and logs it to
// logFile through UseLog when given. Returns how many copies exist in target.
// A file is never copied onto itself; a copy counts only when its size is the
// source's, and a source is deleted only after its copy was compared byte for
// byte. A copy, comparison or delete that fails throws Fehler (the message
// names the file and, on a full disk, says so); the failed copy is removed
// and its source kept.
int FileCopy2(const QString &source, const QString &target, const QString &mask, bool move,
              const QString &logFile = QString());

// Copies from to to through the checked write: to is replaced only by a whole
// copy (else it stays as it was), the modification time kept. Throws Fehler
// with the German message of the failure.
void DateiKopieren(const QString &from, const QString &to);

// Gives the file nach the modification time of the file von; nothing where
// either cannot be reached. Opens neither.
void ZeitUebernehmen(const QString &von, const QString &nach);

// Before a file is rewritten: mode 1 copies it to "<name>.bak" in the private
// temporary folder, the whole copy then replacing the last backup; other modes
// only delete that backup. A file under 150 bytes, or a missing one, leaves the backup alone,
// and so does a temporary folder that is not known (the debug log says so).
// Never throws.
void File_Bak(const QString &path, int mode);

// The folder for the programs' temporary files: ordnerTmp when it is a folder
// of this user that no one else may write to, else the private per-user
// folder. Never a folder shared with other users; "" when there is none.
QString TempOrdner();
