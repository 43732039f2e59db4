// Zahlformat – the one number formatter for the runtime's format patterns, the
// rounding helpers and the reader of a leading number with a decimal point.
//
// Patterns: "0" is a digit always shown, "#" a digit shown only when needed,
// "." the place of the decimal separator, "," (inside the integer digits) the
// request for thousands grouping, "%" multiplies by 100; any other character,
// a text in double quotes or a character behind "\" stands as written. Up to
// three sections "positive;negative;zero". The integer digits fill the
// integer places from the right, one each, and the first place takes the rest,
// also with text between the places ("00-00" gives "12-34" for 1234, "0 0"
// "0 5" for 5). Examples: "0", "00", "0.0" … "0.0000", "#.0", "#", "#,##0",
// "#,##0.0", "0,000", ".0", "0000000", "0 Tage".
#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>

// The separators a formatted number shows.
struct Trennzeichen
{
    QChar dezimal = u',';
    QChar gruppe = u'.';
};

// The German separators: decimal comma, thousands point.
Trennzeichen TrennzeichenDeutsch();

// The value formatted by the pattern with German separators. Rounding is half
// away from zero on the value's shortest decimal form of 15 significant digits
// (so 0.05 with "0.0" gives "0,1" and 2.675 with "0.00" "2,68"). A result that
// shows no digit other than 0 carries no minus. An empty pattern gives the
// runtime's general text of the number (ZahlAlsText).
QString Zahlformat(double wert, const QString &muster);
QString Zahlformat(double wert, const QString &muster, Trennzeichen trenn);

// The value's 15 significant digits the quick way: |wert| rounded half to
// even on its exact binary value to n * 10^-k with 10^14 <= n <= 10^15 (the
// digits to_chars writes with 14 decimals in scientific form), for |wert|
// from 1E-07 below 1E+15. False where this cannot be sure (near a half, out of
// that range); the caller then writes the digits out.
bool FuenfzehnStellen(double wert, qint64 *n, int *k);
// 10^k as a double, exact for k from 0 to 22.
double ZehnHoch(int k);

// The runtime's general text of a number: at most 15 significant digits, no
// trailing zeros, decimal comma; very large or small values as "1E+20", "1E-07".
QString ZahlAlsText(double wert);

// Rounded to a whole number, halves to the even neighbour (2.5 → 2, 3.5 → 4,
// -2.5 → -2), as the runtime's whole-number conversions do.
double RundenGerade(double wert);

// Rounded to a whole number, halves away from zero (2.5 → 3, -2.5 → -3).
double RundenKaufmaennisch(double wert);

// The leading number of a text, as the runtime's Val reads it: blanks and tabs
// skipped, an optional sign, digits with "." as decimal point, an optional
// exponent ("1.5E3"); reading stops at the first other character. 0 when the
// text does not begin with a number; ±inf beyond the range of a double.
// "&H" and "&O" read hexadecimal and octal whole numbers without sign, every
// digit counted, as a double (rounded past 2^53, +inf past its range), never
// negative: "&HFFFFFFFFFFFFFFFF" gives 1.8446744073709552E19, not -1.
double Val(const QString &text);
// True when Val reads the whole text: every character but the skipped blanks
// belongs to the number ("12", " 1 2", "1.5E3", "&H1F", and a text of blanks
// only or nothing); not "1,5", "01:25", "1x", "-", "." or "&H".
bool ValLiestAlles(const QString &text);

// A number read from a file or a setting as a whole number: wert cut toward
// zero (14.9 gives 14, -14.9 gives -14) when that lies from min to max;
// vorgabe otherwise, also for NaN and ±inf. Never converts out of range.
int GanzImBereich(double wert, int min, int max, int vorgabe);
