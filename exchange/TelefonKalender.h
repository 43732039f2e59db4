// TelefonKalender – the calendar file of the phone-book editor for Nokia
// 7110/6x10 phones: a header line, then one record a line ("n;1;…" with a time
// of day, "n;4;…" without), numbered on from the greatest leading number; and
// the filters of the export of all appointments from Export_Nokia-TBE.ini.
#pragma once

#include "Termin.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace TelefonKalender {

inline const QString kKopf = QStringLiteral("[TBE7110-Calendar2]");
inline const QString kIniName = QStringLiteral("Export_Nokia-TBE.ini");
inline const QString kDateiName = QStringLiteral("Zuvrigs-Delvor.caf");

// The number of the next record: 1 more than the greatest leading number of
// the lines (the header counts 0); 1 for no lines. A leading number whose
// next one would not fit an int counts 0, as a line without one.
int naechsteNummer(const QStringList &zeilen);

// The repeat interval in hours of a cycle: "1t" 24, "1w" 168, "2w" 336, "1j"
// 65535 (any case), anything else 0.
int intervall(const QString &zyklus);

// The time at the start of a message: of its first five characters the
// digits and ":" kept; "hh:mm" (five, the colon third) or "hhmm" (four
// digits) with hours 00–23 and minutes 00–59. *lauf gets the kept run.
// False when there is none.
bool zeit(const QString &meldung, QString *hh, QString *mm, QString *lauf = nullptr);

// The record line (without line end) of number nummer for the fields (the
// message as typed, its line breaks CR LF; the cycle) on datum.
QString satz(int nummer, const TerminFelder &felder, const QDate &datum);

// The filters of the export of all appointments.
struct Filter
{
    QStringList ignorieren; // a message containing one of them (any case) stays out
    QString meldenAn;       // addressees that go, "Alle;Name"
    int untergrenze = -14;  // days from today, never above 0
    int obergrenze = 99;    // days from today, never below 2
};

// The user's section of the settings file (key "Abschnitt_" + user name of
// section User, written "Allgemein" when missing or empty).
QString abschnitt(const QString &iniDatei);

// Reads the filters from the settings file and writes what a new file needs:
// the hint of the section of ignore texts, the closing section, MeldenAn,
// MeldenTageVorher and MeldenTageNachher with their defaults when empty. A
// day count beyond the int range counts as its default (14, 99).
Filter filterLesen(const QString &iniDatei, const QString &abschnitt, const QString &benutzer);

// True when the appointment passes the filters on the day heute; false for a
// date that is no date.
bool geht(const TerminFelder &felder, const Filter &filter, const QDate &heute);

} // namespace TelefonKalender
