// Namen – German weekday and month names.
#include "Namen.h"

#include <string>

namespace {

const char16_t *const kTage[7] = {u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag", u"Samstag", u"Sonntag"};
const char16_t *const kTageKurz[7] = {u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa", u"So"};
const char16_t *const kMonate[12] = {u"Januar", u"Februar", u"März", u"April", u"Mai", u"Juni",
                                     u"Juli", u"August", u"September", u"Oktober", u"November", u"Dezember"};
const char16_t *const kMonateKurz[12] = {u"Jan", u"Feb", u"Mär", u"Apr", u"Mai", u"Jun",
                                         u"Jul", u"Aug", u"Sep", u"Okt", u"Nov", u"Dez"};
const char16_t *const kMonatePunkt[12] = {u"Jan.", u"Feb.", u"März", u"April", u"Mai", u"Juni",
                                          u"Juli", u"Aug.", u"Sep.", u"Okt.", u"Nov.", u"Dez."};

// The name itself, not a copy: the tables live as long as the program.
QString pick(const char16_t *const *table, int count, int i)
{
    if (i < 1 || i > count)
        return QString();
    const char16_t *name = table[i - 1];
    return QString::fromRawData(reinterpret_cast<const QChar *>(name), qsizetype(std::char_traits<char16_t>::length(name)));
}

} // namespace

namespace Namen {

QString wochentag(int day) { return pick(kTage, 7, day); }
QString wochentagKurz(int day) { return pick(kTageKurz, 7, day); }
QString monat(int month) { return pick(kMonate, 12, month); }
QString monatKurz(int month) { return pick(kMonateKurz, 12, month); }
QString monatPunkt(int month) { return pick(kMonatePunkt, 12, month); }

} // namespace Namen
