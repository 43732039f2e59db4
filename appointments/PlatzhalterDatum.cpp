// PlatzhalterDatum – the date and time placeholders: today in many spellings,
// time, year, months before today, quarters, week numbers, tick count, working
// days ahead, the weekday of a date and the age of a date.
#include "PlatzhalterSchritte.h"

#include "DatumText.h"
#include "Datumlesen.h"
#include "Kalender.h"
#include "Namen.h"
#include "Platzhalter.h"
#include "Uhr.h"
#include "ZahlText.h"
#include "Zahlformat.h"

#include <cmath>

namespace PlatzhalterSchritte {

namespace {

QDate heute() { return Uhr::now().date(); }
QTime jetztZeit() { return Uhr::now().time(); }

// Seconds from a moment to now on the calendar (days of 86,400 seconds, a
// change of summer time not counted), like the date serials.
double sekundenBisJetzt(const QDateTime &moment)
{
    const QDateTime n = Uhr::now();
    return double(moment.date().daysTo(n.date())) * 86400.0
        + (n.time().msecsSinceStartOfDay() - moment.time().msecsSinceStartOfDay()) / 1000.0;
}

QString zwei(int n) { return zahlMuster(n, 2); }

int jahr() { return heute().year(); }
QString jahr4() { return zahlMuster(jahr(), 4); }
QString jahr2() { return zwei(jahr() % 100); }

// The ISO 8601 week number of today.
int woche() { return KalenderWoche(heute()); }

// The week number, except that in December the days already in week 1 of the
// next year count as week 52.
int wocheImJahr()
{
    const int w = woche();
    return (heute().month() == 12 && w < 10) ? 52 : w;
}

QString wocheGerundet(int n) { return zahlMuster(n * std::floor(double(wocheImJahr()) / n + 0.5), 2); }
QString wocheGeteilt(int n) { return zahlMuster(double(woche()) / n, 2); }

int quartal(int monat) { return (monat - 1) / 3 + 1; }

QString roemisch(int q)
{
    static const char *const k[] = {"I", "II", "III", "IV"};
    return QString::fromLatin1(k[q - 1]);
}

QString datumText(const QDate &d) // "dd.mm.yyyy"
{
    return zwei(d.day()) + u'.' + zwei(d.month()) + u'.' + zahlMuster(d.year(), 4);
}

QString jahrMonat(const QDate &d) { return zahlMuster(d.year(), 4) + u'-' + zwei(d.month()); }

// The number of the month n before the current one, December before January.
QString monatDavor(int n) { return zwei((heute().month() - 1 - n + 120) % 12 + 1); }

QString zeit(const char16_t *trenner, bool sekunden)
{
    const QTime z = jetztZeit();
    QString s = zwei(z.hour()) + QString::fromUtf16(trenner) + zwei(z.minute());
    if (sekunden)
        s += QString::fromUtf16(trenner) + zwei(z.second());
    return s;
}

// The age steps: the first "{alter:" / "{alterd:" token gets wert(date) or,
// when its text is no date, that text followed by "???".
void alterErsetzen(QString &t, const QString &name, QString (*wert)(const QDateTime &))
{
    const qsizetype at = t.indexOf(name, 0, Qt::CaseInsensitive);
    if (at < 0)
        return;
    const qsizetype von = at + name.size();
    if (t.indexOf(u'}', von) < 0)
        t += u'}';
    const qsizetype zu = t.indexOf(u'}', von);
    const QString datumstext = t.mid(von, zu - von);
    const std::optional<QDateTime> d = DatumZeitLesen(datumstext);
    const QString ergebnis = d ? wert(*d) : datumstext + QStringLiteral("???");
    VarioTextErsetzen(t, name + datumstext + u'}', ergebnis.trimmed());
}

} // namespace

void schrittTageszaehler(QString &t)
{
    festeErsetzen(t, {
        {u"{K07}", [] { return zahlMuster((heute().dayOfYear() - 1) / 7.0, 2); }},
        {u"{K10}", [] { return zahlMuster((heute().dayOfYear() - 1) / 10.0, 2); }},
    });
}

void schrittDatum(QString &t)
{
    festeErsetzen(t, {
        {u"{datum}", [] {
             const QDate d = heute();
             return QString::number(d.day()) + u'.' + QString::number(d.month()) + u'.' + zahlMuster(d.year(), 4);
         }},
        {u"{datum0}", [] { return datumText(heute()); }},
    });
}

void schrittWoche(QString &t)
{
    festeErsetzen(t, {
        {u"{kw}", [] { return zwei(woche()); }},
        {u"{versionakt0}", [] { return DateStamp(0); }},
    });
}

void schrittWochenzaehler(QString &t)
{
    festeErsetzen(t, {
        {u"{kwj}", [] { return zwei(wocheImJahr()); }},
        {u"{kwj2}", [] { return wocheGerundet(2); }},
        {u"{kwj3}", [] { return wocheGerundet(3); }},
        {u"{kwj4}", [] { return wocheGerundet(4); }},
        {u"{kwj5}", [] { return wocheGerundet(5); }},
        {u"{kw2}", [] { return wocheGeteilt(2); }},
        {u"{kw3}", [] { return wocheGeteilt(3); }},
        {u"{kw4}", [] { return wocheGeteilt(4); }},
        {u"{kw5}", [] { return wocheGeteilt(5); }},
    });
}

void schrittQuartal(QString &t)
{
    festeErsetzen(t, {
        {u"{q}", [] { return QString::number(quartal(heute().month())); }},
        {u"{qr}", [] { return roemisch(quartal(heute().month())); }},
        {u"{jjjjq-1m}", [] {
             const QDate vormonat = heute().addMonths(-1);
             return zahlMuster(vormonat.year(), 4) + u'-' + QString::number(quartal(vormonat.month()));
         }},
        {u"{jjqr}", [] { return jahr2() + u'-' + roemisch(quartal(heute().month())); }},
        {u"{jjjjqr}", [] { return jahr4() + u'-' + roemisch(quartal(heute().month())); }},
    });
}

void schrittUhrzeit(QString &t)
{
    festeErsetzen(t, {
        {u"{hh}", [] { return zwei(jetztZeit().hour()); }},
        {u"{hh-mm}", [] { return zeit(u"-", false); }},
        {u"{hh-mm-ss}", [] { return zeit(u"-", true); }},
        {u"{hh:mm}", [] { return zeit(u":", false); }},
        {u"{hh:mm:ss}", [] { return zeit(u":", true); }},
        // The tick count as the signed 32-bit number of the system.
        {u"{SysTime}", [] { return QString::number(qint32(Uhr::tickCount())); }},
    });
}

void schrittJahr(QString &t)
{
    festeErsetzen(t, {
        {u"{jahr1}", [] { return QString::number(jahr() % 10); }},
        {u"{jahr2}", jahr2},
        {u"{jahr4}", jahr4},
        {u"{jahrzent}", [] { return jahr4().mid(2, 1); }},
        {u"{jahrzent0}", [] { return jahr4().mid(2, 1) + u'0'; }},
        {u"{jahrhundert}", [] { return jahr4().left(2); }},
        {u"{jahrhundert+1}", [] { return QString::number(jahr4().left(2).toInt() + 1); }},
        {u"{jahrtausend}", [] { return jahr4().left(1); }},
        {u"{jahrtausend+1}", [] { return QString::number(jahr4().left(1).toInt() + 1); }},
        {u"{j}", [] { return QString::number(jahr() % 10); }},
        {u"{jj}", jahr2},
        {u"{yy}", jahr2},
        {u"{jj-1}", [] { return zwei((jahr() + 99) % 100); }},
        {u"{jj-2}", [] { return zwei((jahr() + 98) % 100); }},
        {u"{jj+1}", [] { return zwei((jahr() + 1) % 100); }},
        {u"{jjjj}", jahr4},
        {u"{yyyy}", jahr4},
        {u"{jjjj-1}", [] { return zahlMuster(jahr() - 1, 4); }},
        {u"{jjjj-2}", [] { return zahlMuster(jahr() - 2, 4); }},
        {u"{jjjj+1}", [] { return zahlMuster(jahr() + 1, 4); }},
    });
}

void schrittDatumsformen(QString &t)
{
    festeErsetzen(t, {
        {u"{jj-mm-tt}", [] { const QDate d = heute(); return jahr2() + u'-' + zwei(d.month()) + u'-' + zwei(d.day()); }},
        {u"{jjjj-mm-tt}", [] { const QDate d = heute(); return jahrMonat(d) + u'-' + zwei(d.day()); }},
        {u"{jjjj-mm}", [] { return jahrMonat(heute()); }},
        {u"{jjjj-mm-1}", [] { return jahrMonat(heute().addMonths(-1)); }},
        {u"{jjjj-mm-2}", [] { return jahrMonat(heute().addMonths(-2)); }},
        {u"{jjmmtt}", [] { const QDate d = heute(); return jahr2() + zwei(d.month()) + zwei(d.day()); }},
        {u"{jjjjmmtt}", [] { const QDate d = heute(); return jahr4() + zwei(d.month()) + zwei(d.day()); }},
        {u"{jetzt}", [] {
             const QDateTime n = Uhr::now();
             return DateFormatDE(QStringLiteral("dddd, d. mmmm yyyy"), n.date()) + QStringLiteral(" um ") + zwei(n.time().hour()) + u':'
                 + zwei(n.time().minute()) + QStringLiteral(" Uhr");
         }},
    });
}

void schrittMonat(QString &t)
{
    festeErsetzen(t, {
        {u"{minute}", [] { return QString::number(jetztZeit().minute()); }},
        {u"{minute0}", [] { return zwei(jetztZeit().minute()); }},
        {u"{mm}", [] { return zwei(heute().month()); }},
        {u"{mm-1}", [] { return monatDavor(1); }},
        {u"{mm-2}", [] { return monatDavor(2); }},
        {u"{monat}", [] { return Namen::monat(heute().month()); }},
        {u"{m}", [] { return QString::number(heute().month()); }},
        {u"{monat0}", [] { return zwei(heute().month()); }},
        {u"{monatsname}", [] { return Namen::monat(heute().month()); }},
        {u"{monatsname3}", [] { return Namen::monatKurz(heute().month()); }},
        {u"{mmmm}", [] { return Namen::monat(heute().month()); }},
        {u"{mmm}", [] { return Namen::monatKurz(heute().month()); }},
    });
}

void schrittTagUndZeit(QString &t)
{
    festeErsetzen(t, {
        {u"{s}", [] { return QString::number(jetztZeit().second()); }},
        {u"{ss}", [] { return zwei(jetztZeit().second()); }},
        {u"{sekunde}", [] { return QString::number(jetztZeit().second()); }},
        {u"{sekunde0}", [] { return zwei(jetztZeit().second()); }},
        {u"{stunde}", [] { return QString::number(jetztZeit().hour()); }},
        {u"{stunde0}", [] { return zwei(jetztZeit().hour()); }},
        {u"{h}", [] { return QString::number(jetztZeit().hour()); }},
        {u"{tag}", [] { return QString::number(heute().day()); }},
        {u"{tag0}", [] { return zwei(heute().day()); }},
        {u"{t}", [] { return QString::number(heute().day()); }},
        {u"{tt}", [] { return zwei(heute().day()); }},
        {u"{dd}", [] { return zwei(heute().day()); }},
        {u"{tt-mm-jj}", [] { const QDate d = heute(); return zwei(d.day()) + u'-' + zwei(d.month()) + u'-' + jahr2(); }},
        {u"{tt-mm-jjjj}", [] { const QDate d = heute(); return zwei(d.day()) + u'-' + zwei(d.month()) + u'-' + jahr4(); }},
        {u"{tt.mm.jj}", [] { const QDate d = heute(); return zwei(d.day()) + u'.' + zwei(d.month()) + u'.' + jahr2(); }},
        {u"{tt.mm.jjjj}", [] { return datumText(heute()); }},
        {u"{uhrzeit}", [] { const QTime z = jetztZeit(); return QString::number(z.hour()) + u':' + QString::number(z.minute()); }},
        {u"{uhrzeit0}", [] { return zeit(u":", false); }},
        {u"{wochentag}", [] { return Namen::wochentag(heute().dayOfWeek()); }},
        {u"{wochentag2}", [] { return Namen::wochentag(heute().dayOfWeek()).left(2); }},
        {u"{wwww}", [] { return Namen::wochentag(heute().dayOfWeek()); }},
        {u"{ww}", [] { return Namen::wochentag(heute().dayOfWeek()).left(2); }},
    });
}

// "{wt+N}": the day N working days (Monday to Saturday) ahead. The token is the
// six characters from the brace on, so only one digit fits; holidays are not
// looked at.
void schrittWerktage(QString &t)
{
    const qsizetype at = t.indexOf(QLatin1String("{wt+"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return;
    const QString token = t.mid(at, 6);
    int anzahl = token.size() > 4 && token[4].isDigit() ? token[4].digitValue() : 0;
    if (anzahl < 0)
        anzahl = 0;
    QDate tag = heute();
    while (anzahl > 0) {
        tag = tag.addDays(1);
        if (tag.dayOfWeek() != Qt::Sunday)
            --anzahl;
    }
    VarioTextErsetzen(t, token, datumText(tag));
}

// "{wochentagDATUM}": the German weekday name of a date of at most ten
// characters; nothing is replaced when the text is no date.
void schrittWochentagVon(QString &t)
{
    static const QString name = QStringLiteral("{wochentag");
    const qsizetype at = t.indexOf(name, 0, Qt::CaseInsensitive);
    if (at < 0)
        return;
    const QString danach = t.mid(at + name.size(), 11);
    const qsizetype zu = danach.indexOf(u'}');
    const QString datumstext = zu < 0 ? QString() : danach.left(zu);
    const std::optional<QDate> d = DatumLesen(datumstext);
    if (datumstext.isEmpty() || !d)
        return;
    // DateName counts 1 = Sonntag … 7 = Samstag.
    VarioTextErsetzen(t, name + datumstext + u'}', DateName(d->dayOfWeek() % 7 + 1, QStringLiteral("WT")));
}

// "{alter:DATUM}": the time between now and the date, without sign, as a short
// duration text ("30,0 J", "3,0 Tg").
void schrittAlter(QString &t)
{
    alterErsetzen(t, QStringLiteral("{alter:"), [](const QDateTime &d) {
        return DurationText(sekundenBisJetzt(d), 1);
    });
}

// "{alterd:DATUM}": the days from the date to now with one decimal, negative
// for a date ahead.
void schrittAlterTage(QString &t)
{
    alterErsetzen(t, QStringLiteral("{alterd:"), [](const QDateTime &d) {
        return Zahlformat(sekundenBisJetzt(d) / 86400.0, QStringLiteral("0.0"));
    });
}

} // namespace PlatzhalterSchritte
