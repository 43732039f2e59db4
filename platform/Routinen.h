// Routinen – our own routines in place of the closed routine library: key
// states, blank removal, counting and searching, bracket matching, integer
// limits, factorial, date serials and volume labels.
#pragma once

#include <QString>

// Code of the first character of text; -1 for an empty text.
int ASCII(const QString &text);

// The text with every blank, tab, CR and LF removed.
QString Compact(const QString &text);

// Number of non-overlapping occurrences of find in text; 0 for an empty find.
int InCount(const QString &text, const QString &find);

// Position (1-based, counted from that "(" as 1) of the ")" that closes the
// "(" at the first character of text; 0 when text does not begin with "(" or
// the bracket is never closed.
int PMatch(const QString &text);

// Last 1-based position at or before start where find begins in text; 0 when
// there is none or start is below 1. A start past the end searches the whole text.
int QInstrB(int start, const QString &text, const QString &find);

qint16 MaxInt(qint16 a, qint16 b);
qint16 MinInt(qint16 a, qint16 b);

// n! as a double for n from 0 to 170; 0 for any other n.
double Factorial(int n);

// Day number of a date written "mm-dd-yyyy" (one-digit month and day are read
// too): days since 30.12.1899, the common date serial (31.12.1899 is 1,
// 01.01.1900 is 2). 0 for a text that is no valid date.
qint32 Date2Num(const QString &datum);

// Volume label of the file system that holds path (a Windows drive such as
// "C:" is no path here); "" when there is none or the path does not exist.
QString GetVol(const QString &path);

// Key states from the key seam; Caps Lock counts as off where the platform
// cannot tell (Wayland, offscreen).
bool CapsLock();
bool ShiftKey();
bool CtrlKey();
