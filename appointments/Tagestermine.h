// Tagestermine – the appointments of one day as text lines, the day
// information of the month sheet and the about box.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

// The appointments of the list (records of ListeTermine, in list order) for
// the day: mode 0 those reported on it (report-from <= day <= report-until),
// mode 1 those dated on it; any other mode gives "". Each taken record gives
// "dd.mm.yyyy", a blank, its message trimmed of blanks ("°°" kept) and CR LF.
// Command messages ("@…") and separator lines (holding "-------") are never
// taken. A day that is no date gives "---<day> ist kein gültiges Datum.". The
// busy pointer shows meanwhile. A record whose date key is no date throws
// Fehler 13 to the caller.
QString TermineDesTages(const QStringList &listeTermine, const QString &tag, int modus);
QString TermineDesTages(const QStringList &listeTermine, const QDate &tag, int modus);

// The month sheet's day information for the day "dd.mm.yyyy": the
// appointments dated that day, expanded as one block for the day, stored line
// breaks made real, each line's date replaced by "* ", prepared as a message
// text, without line breaks at either end. "" when the setting MonBlattInf of
// section Delvor is 0.
QString MonatsblattInfo(const QStringList &listeTermine, const QString &tag);

// Shows the about box modally; extra lines are appended to its system list.
// The window programs install the box; without it nothing is shown.
void InfoZeigen(const QStringList &zusatzZeilen = {});
using InfoAnzeige = std::function<void(const QStringList &zusatzZeilen)>;
void setInfoFenster(InfoAnzeige fenster);
