// DatenSichern – the editor's data backup: asks for the backup folder
// (setting DSOrdner, placeholders allowed), confirms what is copied, copies
// on a worker thread behind a progress bar, and opens the backup folder.
#pragma once

#include <QString>

#include <functional>

struct SicherungsErgebnis;

// Expands the placeholders of a folder or item text ("{jjjj-mm-tt}" …).
using Platzhalterersetzung = std::function<QString(const QString &text)>;

// The backup with up to two extra items (file, mask or folder with a final
// "/"; empty: none). Cancel in either box ends it with nothing copied (a
// folder typed in the first stays stored); so does a backup folder inside
// the program or data folder (or around one), with a box saying why; a
// relative folder is taken below the current folder. A file
// that cannot be copied is counted and the copy goes on; the failures are
// reported in a box, each with its German reason. Returns
// true when the copy ran (with or without failures). The program's end (the
// application's quit, or exit() as when the display is gone) halts the copy
// within 3 s in all (the file under way keeps its older copy, and its
// temporary file goes even when the copy does not stop in time) and ends it
// with false: no box, nothing opened. Before it copies, the backup removes
// what a copy killed half-way left beside its targets: files named as the
// checked write names its temporary files, after one of the targets, unchanged
// for a minute and this user's; nothing else there.
bool DatenSichern(const QString &extra1, const QString &extra2, const Platzhalterersetzung &ersetzen,
                  SicherungsErgebnis *ergebnis = nullptr);
