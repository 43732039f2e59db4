// AutoDruck – the automatic printing days: on a chosen day of the month or
// weekday the output program has the editor print the user's favourite
// printout, once a day.
#pragma once

#include <QDate>
#include <QString>

#include <functional>

// The day text of a date: the day as two digits, a blank and the German
// weekday name ("05 Montag").
QString AutoDruckTagesText(const QDate &tag);

// True when an item of the comma-separated list matches the day text: an item
// whose leading number is above 0 becomes that number as two digits; any
// other non-empty item matches when the day text holds it, ignoring case.
bool AutoDruckTagPasst(const QString &liste, const QDate &tag);

// Checks today (the clock's, not the output date) against TerminAutoPrint2
// and, unless AutoPrintZuletzt holds today already, stamps today, sets the
// status text and starts the program-folder editor with "/autoprint". A failed
// start still counts as today's printing (written to the debug log). True when
// the editor was asked to start.
bool AutoDruckPruefen(const std::function<void(const QString &)> &status = {});
