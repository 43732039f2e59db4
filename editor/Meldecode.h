// Meldecode – the report-from and report-until codes picked in the date
// picker: a distance in days as the shortest step code of at most three
// digits, and the check that the picked day lies on the right side of the
// appointment; the date picker as the editor and its dialogs call it.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// n days (sign ignored) as "nT"; while the number is above 999, the next unit:
// weeks (n / 7), months (n / 30.4375), years (n / 365.25), each rounded with
// halves to even; "999J" beyond.
QString MeldeCodeAusTagen(qint64 tage);

// The code for a picked report day: for the report-until code (bis) the day
// must lie on or after the appointment, for the report-from code on or
// before it; nothing when it lies on the wrong side.
std::optional<QString> MeldeCodeGewaehlt(const QDate &termin, const QDate &gewaehlt, bool bis);

// A day the date picker hands back, and whether the user moved to it (a
// key, a click on a day); a picker left as it opened hands back the day it
// showed then, which may not be the start it was given (today for none, a
// year brought into its span). No conversion to or from a bare date: each
// caller says what a picker left as it opened does to its field.
struct Tagwahl
{
    explicit Tagwahl(const QDate &tag, bool zug) : datum(tag), bewegt(zug) {}

    QDate datum;
    bool bewegt;
};

// The date picker as the editor calls it: caption and start date (invalid: the
// picker starts at today) in, the day out; nothing when no picker is there.
using Datumswahl = std::function<std::optional<Tagwahl>(const QString &caption, const QDate &start)>;

// The date picker Monatsblatt over eltern, its bold days and info from the
// records termine() gives when it opens.
Datumswahl MonatsblattWahl(QWidget *eltern, std::function<QStringList()> termine);
