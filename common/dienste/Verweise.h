// Verweise – a text the user points at turned into an action (a mail, web
// pages, a file, a program call), the maker's web pages, and the desktop's
// "Open" for a document or address.
//
// Nothing here goes through a shell. Web addresses open only with the schemes
// http, https and ftp (an address without scheme gets http); a program call
// starts exactly the program file its absolute path (or "~/…") names (never
// a file of the current folder or a search of the PATH) with its arguments as
// a list, only after the user's Yes, never a command interpreter, and never
// with an argument that begins with "-". A file the desktop might run (an
// executable file, or what the desktop's type database takes for a desktop
// entry, an executable or script, an installer, a Java or Windows program) is
// never opened: a box says so.
#pragma once

#include <QString>

// Kinds of a text, bit flags; 2, 4 and 8 may come together, 16 and 32 alone.
namespace LinkArt {
constexpr qint32 Keine = 0;
constexpr qint32 Datum = 2;    // at least 6 characters and a date
constexpr qint32 EMail = 4;    // EMailCheck accepts it
constexpr qint32 Web = 8;      // "https://" and > 16, "http://" or "ftp://" and > 15, "www." and > 7 characters
constexpr qint32 Datei = 16;   // none of the above, and an existing file
constexpr qint32 Programm = 32; // none of the above, ".exe " after the first character, the part before the
                                // first blank ("~/" the home folder) an existing file
} // namespace LinkArt

// The kind flags of the text (trimmed and in lower case for the tests).
// Touches nothing but the file tests.
qint32 LinkKind(const QString &text);

// Acts on the text as its kind says, after trimming and dropping one final "."
// and then one final ",": a new mail to it (4); each web address, pieces
// between "|" one by one with a wait of 3.1 s after the first and 0.9 s after
// each further one (8); the file opened by the desktop (16); the program
// started with its arguments after a Yes/No box with the whole command line,
// default No (32; a program not named by its absolute path is refused
// unasked). True when at least one action was begun (a program call
// answered No included); false for "", texts of up to two characters, a date
// alone or nothing known. A refused address or program call counts as not
// begun; failures of begun actions are skipped (a debug line each).
bool LinkOpen(const QString &text);

// The page of the maker's web host for a keyword (any case): "home"
// (/index.htm), "email" (/mail.php), "download" (/download.htm); any other
// keyword the home page.
QString WebSeite(const QString &keyword);

// Opens the page WebSeite gives for the keyword. True when the desktop
// opened it.
bool WebOpen(const QString &keyword);

// Hands a target to the desktop's "Open": an existing file or folder (not one
// that could start a program: a box says so), an address with the scheme
// http, https or ftp, a mailto address built anew by MailToNeuBauen, or a web
// address without scheme that begins "www." (http). "" and a bare word do
// nothing. False (and a debug line) when it could not be opened or the target
// is refused.
bool ShellOpen(const QString &target);

// True, after a box saying so, when the file could start a program (an
// executable file, or what the desktop's type database takes for a desktop
// entry, an executable or script, an installer, a Java or Windows program;
// JSON, which the database files under JavaScript, is data): such a file is
// never handed to the desktop's opener.
bool StartendeDateiAbgelehnt(const QString &pfad);

// ShellOpen for a command of the user: when nothing opens, a box with the
// title says which file, folder or address could not be opened. Returns
// what ShellOpen returned.
bool ShellOpenMitMeldung(const QString &target, const QString &titel);
