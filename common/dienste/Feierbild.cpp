// Feierbild – the holiday picture of a day, from two tables.
#include "Feierbild.h"

namespace {

struct Jahrestag { int monat, tag, bild; };

// Checked in this order; the first that matches wins.
constexpr Jahrestag kJahrestage[] = {
    {1, 1, 7}, {3, 20, 2}, {6, 21, 3}, {12, 6, 1}, {11, 29, 8}, {10, 31, 10},
};

struct Datumstag { int jahr, monat, tag, bild; };

constexpr Datumstag kDatumstage[] = {
    {2012, 9, 22, 4}, {2013, 9, 22, 4}, {2014, 9, 23, 4},
    {2008, 12, 21, 5}, {2012, 12, 21, 5}, {2013, 12, 21, 5}, {2014, 12, 22, 5},
};

// Easter Sunday of 2009 to 2022 and the number of days from it that show the
// picture: Sunday and Monday, in 2017 Sunday to Wednesday.
struct Ostern { int jahr, monat, tag, tage; };
constexpr Ostern kOstern[] = {
    {2009, 4, 12, 2}, {2010, 4, 4, 2},  {2011, 4, 24, 2}, {2012, 4, 8, 2},  {2013, 3, 31, 2},
    {2014, 4, 20, 2}, {2015, 4, 5, 2},  {2016, 3, 27, 2}, {2017, 4, 16, 4}, {2018, 4, 1, 2},
    {2019, 4, 21, 2}, {2020, 4, 12, 2}, {2021, 4, 4, 2},  {2022, 4, 17, 2},
};

} // namespace

int FeierBild(const QDate &tag)
{
    if (!tag.isValid())
        return -1;
    const int m = tag.month();
    const int d = tag.day();
    int bild = -1;
    bool gefunden = false;
    for (const Jahrestag &j : kJahrestage) {
        if (j.monat == m && j.tag == d) {
            bild = j.bild;
            gefunden = true;
            break;
        }
    }
    if (!gefunden && m == 12) {
        if (d <= 23)
            bild = tag.dayOfWeek() == Qt::Sunday ? 6 : -1;
        else if (d <= 26)
            bild = 0;
        else if (d == 31)
            bild = 7;
    }
    for (const Datumstag &t : kDatumstage) {
        if (QDate(t.jahr, t.monat, t.tag) == tag)
            bild = t.bild;
    }
    for (const Ostern &o : kOstern) {
        const QDate sonntag(o.jahr, o.monat, o.tag);
        if (tag >= sonntag && tag < sonntag.addDays(o.tage))
            bild = 9;
    }
    return bild;
}
