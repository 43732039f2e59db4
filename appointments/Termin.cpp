// Termin – the appointment record.
#include "Termin.h"
#include "Z_String.h"

#include "Namen.h"
#include "Schritt.h"

namespace {

QString spalte(const TerminRecord &r, TerminSpalte::Spalte s)
{
    return s.breite < 0 ? r.mid(s.start) : r.mid(s.start, s.breite);
}


// A fixed column holds one line: a stray line break would split the record.
QString einzeilig(QString s)
{
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}

QString breite(const QString &s, int b)
{
    return s.leftJustified(b, u' ', true);
}

QString schluessel(const QString &datum)
{
    QDateTime wert;
    if (Schritt::textAlsDatum(datum, &wert))
        return DatumZuSchluessel(Schritt::datumText(wert.date()));
    return breite(einzeilig(DatumZuSchluessel(datum)), 8);
}

// The filter before its comment, which begins at the first "'".
QString ohneKommentar(const QString &feld)
{
    const qsizetype kommentar = feld.indexOf(u'\'');
    return kommentar < 0 ? feld : feld.left(kommentar);
}

QString filter(const QString &feld)
{
    const QString f = einzeilig(ohneKommentar(feld)).trimmed();
    return f.isEmpty() ? QStringLiteral("-") : f;
}

QString adresse(const QString &feld)
{
    QString a = einzeilig(feld).trimmed().toLower();
    if (a.isEmpty())
        return QStringLiteral("Alle");
    a[0] = a[0].toUpper();
    return a;
}

// Pairs and blanks are cut from the end until neither is left there: a
// blank that hid a pair does not keep it, so the stored form stores as
// itself ("a°° " as "a", which shown as "a" and a line break stores as "a").
QString meldung(QString m)
{
    m.replace(QLatin1String("\r\n"), kZeilenumbruchImTermin);
    m.replace(u'\r', kZeilenumbruchImTermin);
    m.replace(u'\n', kZeilenumbruchImTermin);
    for (qsizetype laenge = -1; laenge != m.size();) {
        laenge = m.size();
        while (m.endsWith(kZeilenumbruchImTermin))
            m.chop(kZeilenumbruchImTermin.size());
        m = TrimBlanksRight(m);
    }
    return m.isEmpty() ? QStringLiteral("?") : m;
}

// A code column: a code its width cuts to "0T" or to blanks stores as "-",
// as that cut code would.
QString codeSpalte(const QString &code)
{
    return breite(SchrittCodeSpalte(SchrittCodeSpalte(code).left(4)), 4);
}

// A field's text without what storing cuts away around it.
QString ohneRand(QString TerminFelder::*feld, const QString &text)
{
    if (feld == &TerminFelder::meldung) {
        qsizetype n = text.size();
        while (n > 0 && (text[n - 1] == u' ' || text[n - 1] == u'\r' || text[n - 1] == u'\n'))
            --n;
        return text.left(n);
    }
    return (feld == &TerminFelder::filter ? ohneKommentar(text) : text).trimmed();
}

} // namespace

QString SchrittCodeSpalte(const QString &code)
{
    const QString c = einzeilig(code).trimmed().toUpper();
    return c.isEmpty() || c == QLatin1String("0T") ? QStringLiteral("-") : c;
}

QString TRDatum(const TerminRecord &r) { return spalte(r, TerminSpalte::Datum); }
QString TRMeldenAb(const TerminRecord &r) { return spalte(r, TerminSpalte::MeldenAb); }
QString TRMeldenBis(const TerminRecord &r) { return spalte(r, TerminSpalte::MeldenBis); }
QString TRFilter(const TerminRecord &r) { return spalte(r, TerminSpalte::Filter); }
QString TRZyklus(const TerminRecord &r) { return spalte(r, TerminSpalte::Zyklus); }
QString TRMeldenAn(const TerminRecord &r) { return spalte(r, TerminSpalte::MeldenAn); }
QString TRMeldung(const TerminRecord &r) { return spalte(r, TerminSpalte::Meldung); }

TerminRecord TerminAusFeldern(const TerminFelder &f)
{
    return schluessel(f.datum) + codeSpalte(f.von) + codeSpalte(f.bis) + breite(filter(f.filter), 10)
           + codeSpalte(f.zyklus) + breite(adresse(f.adresse), 7) + meldung(f.meldung);
}

TerminFelder FelderAusTermin(const TerminRecord &record)
{
    TerminRecord r = record;
    r.replace(kZeilenumbruchImTermin, QStringLiteral("\r\n"));
    TerminFelder f;
    f.datum = SchluesselZuDatum(TRDatum(r));
    f.von = TrimBlanksRight(TRMeldenAb(r));
    f.bis = TrimBlanksRight(TRMeldenBis(r));
    f.filter = TrimBlanksRight(TRFilter(r));
    f.zyklus = TrimBlanksRight(TRZyklus(r));
    f.adresse = TrimBlanksRight(TRMeldenAn(r));
    f.meldung = TrimBlanksRight(TRMeldung(r));
    return f;
}

bool NurAbgeschnittenes(const TerminFelder &f, QString TerminFelder::*feld, const QString &getippt)
{
    TerminFelder mit = f;
    mit.*feld = getippt;
    const QString kern = ohneRand(feld, getippt);
    return (kern.isEmpty() || kern == ohneRand(feld, f.*feld)) && TerminAusFeldern(mit) == TerminAusFeldern(f);
}

QString DisplayLine(const TerminRecord &r)
{
    const QDate d = QDate::fromString(TRDatum(r), QStringLiteral("yyyyMMdd"));
    const QString tag = d.isValid() ? Namen::wochentagKurz(d.dayOfWeek()) : QStringLiteral("??");
    return SchluesselZuDatum(r) + u' ' + tag + QStringLiteral(": ") + TRMeldung(r);
}

QString AtEntschaerfen(const QString &text)
{
    const QString mark = QStringLiteral("???");
    QString aus;
    qsizetype ab = 0;
    for (qsizetype at = text.indexOf(u'@'); at >= 0; at = text.indexOf(u'@', at + 1)) {
        const bool inWort = at > 0 && text.at(at - 1).isLetterOrNumber();
        if (inWort || QStringView(text).left(at).endsWith(mark))
            continue;
        aus.append(QStringView(text).mid(ab, at - ab)).append(mark);
        ab = at;
    }
    if (aus.isEmpty())
        return text;
    return aus.append(QStringView(text).mid(ab));
}

QString AtAmAnfangEntschaerfen(const QString &meldung)
{
    return meldung.startsWith(u'@') ? QStringLiteral("???") + meldung : meldung;
}

QString DummyRecordKeyFuer(const QDate &startTag)
{
    return DatumZuSchluessel(Schritt::datumText(QDate(startTag.year() + 1, 12, 31)));
}
