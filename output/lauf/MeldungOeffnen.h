// MeldungOeffnen – a message that begins with "@" opens a file or starts a
// program instead of being shown.
//
//   "@" command                 the command is followed at once
//   "@" question "@" command    the question is asked first (Yes/No); an
//                               empty question asks "Soll die Datei »…«
//                               geöffnet werden?"
// Only the first line counts (cut at CR LF, then at "°°"). The command's first
// word (a path in double quotes may hold blanks) is the program: it is started
// with the rest of the command as its arguments (double quotes group) when it
// names an executable file by an absolute path (or "~/…"), exactly that file
// (".exe" is never dropped), or is the name "x.exe" of one of our own or the
// family programs (FamilienProgrammDatei). Anything else, other "x.exe"
// names and bare names included, is never looked up on the search path: the
// whole command goes to the desktop's opener (ShellOpen), which opens no file
// that could start a program. The program's folder is the new process's working folder;
// nothing goes through a shell and the current folder of this process never
// changes. While Caps Lock is on or Shift is held nothing is started. Failures
// start nothing and say nothing, but for ShellOpen's box about a file that
// could start a program.
#pragma once

#include <QString>

namespace Ausgabe {

// A text that does not begin with "@" comes back unchanged; otherwise the
// link is followed and the result is "".
QString MeldungOeffnen(const QString &text);

} // namespace Ausgabe
