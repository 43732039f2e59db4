// LogbuchDaten – the log book's work without a window: the log files of a
// folder, the search over their lines, the texts of the status panels, the
// range of marked entries, the entry box text and the delete of marked lines.
//
// Entries are log lines as written by UseLog: "dd.mm.yyyy hh:nn:ss", two
// blanks, the text. Times are compared as plain calendar seconds (no time
// zone, no daylight saving), as the logs write them.
#pragma once

#include "Protokoll.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Logbuch {

// The list never holds more entries than this; older ones give way to "...".
constexpr int kListenGrenze = 32000;
inline const QString kAuslassung = QStringLiteral("...");

// Calendar seconds of a date and time (day number × 86400 + seconds of day).
qint64 kalenderSekunden(const QDateTime &zeit);

// The time of a text that reads as a date (Datumlesen rules), in calendar
// seconds; nothing otherwise. The common stamp "dd.mm.yyyy hh:nn[:ss]" is read
// without the general reader.
std::optional<qint64> zeitAus(QStringView text);

// The files of folder whose names match one of the ";"-separated wildcard
// patterns, compared without regard to case, sorted by name (case ignored).
// Full paths; an unreadable or missing folder gives none.
QStringList logDateien(const QString &ordner, const QString &muster);

// The lower-case patterns "*word*" of a search text: trimmed, cut at the first
// "|" (trimmed again), split at blanks with ParamSplit. None for an empty text.
QStringList suchMuster(const QString &suchtext);

struct Suchergebnis {
    QStringList eintraege;          // at most kListenGrenze, "..." first when lines were dropped
    qint64 zeilenGesamt = 0;        // every line read, empty ones included
    QStringList uebersprungen;      // paths of log files that could not be read
};

// Reads every file in order and keeps the trimmed, non-empty lines that match
// all patterns of the search text. status (when given) gets the path of each
// file before it is read. A file that cannot be read is skipped and named in
// uebersprungen; the search goes on with the next file.
Suchergebnis suchen(const QStringList &dateien, const QString &suchtext,
                    const std::function<void(const QString &pfad)> &status = {});

// The texts and tooltips of the status panels after a change of the current
// entry or of the marks.
struct Panels {
    QString eintrag1;        // " Pos: n "
    QString auswahl;         // " Markiert: n "
    QString auswahlTipp;     // "" when the list is empty (tooltip stays)
    QString alter;           // " Alter: … " or " "
    QString bereich;         // " Spanne: … " or " "
    QString bereichTipp;
};
Panels panelTexte(const QStringList &eintraege, const QList<int> &markiert, int aktuell, qint64 zeilenGesamt,
                  const QDateTime &jetzt);
// The same for a list that hands out entry i on request (only the current,
// the first, the last and the outermost marked entries are asked for).
Panels panelTexte(const std::function<QString(int i)> &eintrag, int anzahl, const QList<int> &markiert, int aktuell,
                  qint64 zeilenGesamt, const QDateTime &jetzt);

// " Liste: n ", its tooltip ("" when zeilenGesamt is 0) and " Log: n ".
QString listePanel(int eintraege);
QString listeTipp(int eintraege, qint64 zeilenGesamt);
QString logPanel(qint64 zeilenGesamt);

// The text of the marked range box (line breaks as CR LF), or nothing when
// fewer than two marked entries begin with a valid date and time.
std::optional<QString> bereichText(const QStringList &markierteEintraege);

// The text of the entry box: an entry over 80 characters broken at tabs, "=",
// ", ", ". " and " / "; a shorter one unchanged.
QString eintragText(const QString &eintrag);

// "0" to "100" percent of index i among n for the lower-case progress.
QString kleinschriftStatus(int i, int n);

// The question before deleting n marked entries.
QString loeschFrage(int n);

struct Loeschergebnis {
    QStringList meldungen; // one German text per file that was left as it was
};

// Removes from each file every line that, trimmed of blanks, equals one of the
// marked entries exactly, and every line empty after trimming; every other
// line stays byte for byte, each ended by CR LF. Lines split at CR LF, lone CR
// and lone LF, as the search splits them. Before a file is rewritten it is
// copied under its own name into tempOrdner (replacing an earlier copy); with
// tempOrdner empty (not known) every file stays as it is, named in the
// messages. A file that cannot be read or copied is left untouched; a failed write leaves
// the old file whole. status gets each path before its rewrite; schritt runs
// after every line (the window processes its events there), while the file's
// lock is not yet held. The last read, the copy and the rewrite hold the
// lock UseLog appends under; a file whose lock is not had within warteMs is
// left untouched and named in the messages.
Loeschergebnis loeschen(const QStringList &dateien, const QStringList &markierteEintraege, const QString &tempOrdner,
                        const std::function<void(const QString &pfad)> &status = {},
                        const std::function<void()> &schritt = {}, int warteMs = kLogSperrWarteMs);

} // namespace Logbuch
