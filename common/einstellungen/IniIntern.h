// IniIntern – what the settings store shares with the values for other
// programs (Weitergabe): its rules and its writes with a choice of wait.
#pragma once

#include "Profil.h"

#include <QString>

namespace IniIntern {

// The folder set-up before each access (the hook of IniOrdnerHooksSetzen).
void ordnerVorbereiten();
// The key as stored ("NoKey" for an empty one); the value as IniWrite stores it.
QString keyName(const QString &key);
QString gespeichert(const QString &value);
// "IniWrite: " and text to the debug log; eintragMelden puts
// "[<section>] <key> in '<path>'" before the text.
void melden(const QString &text);
void eintragMelden(const QString &path, const QString &section, const QString &key, const QString &text);
void schreibFehlerMelden(const QString &path, const QString &section, const QString &key, const QString &meldung);
// A key of a file as the store tells keys apart.
QString probeSchluessel(const QString &path, const QString &sec, const QString &k);
// IniWrite and IniAdd with the wait of the lock; *gesperrt (when given):
// whether a failure was another program's lock.
QString schreiben(const QString &file, const QString &section, const QString &key, const QString &value,
                  bool *geschrieben, QString *grund, Profil::Warten warten, bool *gesperrt);
double zaehlen(const QString &file, const QString &section, const QString &key, double addend, bool *geschrieben,
               QString *grund, Profil::Warten warten = Profil::Warten::Normal, bool *gesperrt = nullptr);

} // namespace IniIntern
