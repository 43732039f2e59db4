// Klang – sounds and help: SoundPlay, HelpShow, ShowTerms and the seams through
// which the windows give the beep and open the help page.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace Klang {

// The system beeps of the named system sounds.
enum class Piep { Warnung, Frage, Fehler, Info };

// Gives a beep; the windows install the real one. Without one nothing sounds.
void setPiepQuelle(std::function<void(Piep)> quelle);

// Plays a sound file without waiting; false when it could not be started.
// Default: the first WAV player found on the path, started without a shell.
void setAbspieler(std::function<bool(const QString &datei)> abspieler);

// Opens a help page; false when it could not be opened. The windows install
// the desktop's opener; without one nothing opens.
void setOeffner(std::function<bool(const QUrl &adresse)> oeffner);

// Back to the defaults (no beep, the WAV player on the path, no opener).
void zuruecksetzen();

// The arguments for the player: its options, "--" and the file's absolute
// path, so a name beginning with "-" is never taken for an option.
QStringList spielerArgumente(const QString &spieler, const QString &datei);

// The WAV player found on the path ("pw-play", "paplay" or "aplay"), or "".
QString wavSpieler();

} // namespace Klang

// Plays a system sound by name ("#SystemHand", "#SystemQuestion",
// "#SystemExclamation", "#SystemAsterisk", "#RingIn", "#RingOut"; exact case) as
// a beep; any other "#" name through section "Sounds" of Win.ini (the part of
// its value before the first comma); anything else as a sound file. A missing
// file, an empty text or an unknown name plays nothing and says nothing.
void SoundPlay(const QString &sound);

// The program's help page: Delvor.html in the program folder.
QString HelpFile();

// Opens the help page file at a context number: -1 closes the help (nothing to
// do for a browser page), 0 the first page, above 0 the topic of that number;
// below -1 nothing. ".chm" names mean our HTML page of the same name. Only help
// files (".chm", ".htm", ".html", ".hlp") are opened; a missing one gives the
// box "Kann die Hilfe »…« nicht finden.".
void HelpShow(const QString &helpFile, qint32 id);

// The help page at the general terms (context 6001).
void ShowTerms();
