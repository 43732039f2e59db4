// Adressliste – the address lists of Belmarix.
#include "Adressliste.h"

#include "Datumlesen.h"
#include "Muster.h"
#include "Ordner.h"
#include "Schritt.h"
#include "Termin.h"
#include "TextDatei.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <vector>

namespace Adressliste {

namespace {

const QString kEndung = QStringLiteral(".dat");

// Day and month without a year: "17.05.", "17.05", "17.05.????" (also with
// "-" or "/"); the day in group 1, the month in group 2.
const QRegularExpression &ohneJahrForm()
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})[./-](\\d{1,2})(?:[./-]\\?{0,4})?$"));
    return re;
}

// Day and month of a birthday without year, checked against a leap year so
// that 29.02. counts.
std::optional<QDate> tagOhneJahr(const QString &feld)
{
    if (const QRegularExpressionMatch m = ohneJahrForm().match(feld); m.hasMatch()) {
        const QDate d(2000, m.captured(2).toInt(), m.captured(1).toInt());
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    // The first six characters with a year, as "17.05.xxxx" is written.
    return DatumLesen(feld.left(6) + QStringLiteral("2000"));
}

QString nameAus(const QStringList &felder)
{
    return (felder.value(2) + u' ' + felder.value(1)).trimmed();
}

// A name as a wildcard pattern that matches only itself.
QString musterEscape(const QString &text)
{
    QString aus;
    aus.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == u'[' || c == u'#' || c == u'?' || c == u'*')
            aus += u'[' + QString(c) + u']';
        else
            aus += c;
    }
    return aus;
}

bool ziffer(QChar c) { return c >= u'0' && c <= u'9'; }

// True when the text begins with a day and month "dd.mm.".
bool tagForm(QStringView t)
{
    return t.size() >= 6 && ziffer(t[0]) && ziffer(t[1]) && t[2] == u'.' && ziffer(t[3]) && ziffer(t[4])
        && t[5] == u'.';
}

// True for a date part "dd.mm.yyyy" or "dd.mm.????".
bool datumsForm(QStringView d)
{
    if (d.size() != 10 || !tagForm(d))
        return false;
    return d.mid(6) == u"????" || (ziffer(d[6]) && ziffer(d[7]) && ziffer(d[8]) && ziffer(d[9]));
}

int zahl(QStringView t) { return (t[0].unicode() - u'0') * 10 + (t[1].unicode() - u'0'); }

// The display lines by the dates they hold: for every "dd.mm." with at least
// four characters after it, the line under "dd.mm." and, when those four are
// digits, under the ten characters. So the lines of a key are just those that
// match the pattern "*dd.mm.????*" or "*dd.mm.yyyy*".
class DatumsIndex
{
public:
    struct Zeilen
    {
        QList<qsizetype> nummern;
        QString text; // the lines, each followed by LF
    };

    explicit DatumsIndex(const QStringList &zeilen)
        : m_tage(100 * 100)
    {
        for (qsizetype i = 0; i < zeilen.size(); ++i) {
            const QStringView z(zeilen.at(i));
            for (qsizetype p = 0; p + 10 <= z.size(); ++p) {
                if (!tagForm(z.mid(p, 6)))
                    continue;
                const int tag = zahl(z.mid(p)) * 100 + zahl(z.mid(p + 3));
                eintragen(m_tage[tag].nummern, i);
                if (ziffer(z[p + 6]) && ziffer(z[p + 7]) && ziffer(z[p + 8]) && ziffer(z[p + 9]))
                    eintragen(m_daten[tag * 10000 + zahl(z.mid(p + 6)) * 100 + zahl(z.mid(p + 8))].nummern, i);
            }
        }
        for (Zeilen &t : m_tage)
            verbinden(t, zeilen);
        for (Zeilen &t : m_daten)
            verbinden(t, zeilen);
    }

    // The lines that hold the date part d as its pattern reads it; null when d
    // has another form (then every line is to be tried).
    const Zeilen *kandidaten(QStringView d) const
    {
        static const Zeilen keine;
        if (!datumsForm(d))
            return nullptr;
        const int tag = zahl(d) * 100 + zahl(d.mid(3));
        if (d.mid(6) == u"????")
            return &m_tage[tag];
        const auto it = m_daten.constFind(tag * 10000 + zahl(d.mid(6)) * 100 + zahl(d.mid(8)));
        return it == m_daten.cend() ? &keine : &*it;
    }

private:
    static void eintragen(QList<qsizetype> &nummern, qsizetype zeile)
    {
        if (nummern.isEmpty() || nummern.last() != zeile)
            nummern.append(zeile);
    }

    static void verbinden(Zeilen &t, const QStringList &zeilen)
    {
        qsizetype laenge = 0;
        for (const qsizetype i : t.nummern)
            laenge += zeilen.at(i).size() + 1;
        t.text.reserve(laenge);
        for (const qsizetype i : t.nummern)
            t.text.append(zeilen.at(i)).append(u'\n');
    }

    std::vector<Zeilen> m_tage;  // by day * 100 + month
    QHash<int, Zeilen> m_daten; // by (day * 100 + month) * 10000 + year
};

// Drops every entry equal to an earlier one; the order stays.
QStringList ohneDoppelte(const QStringList &liste)
{
    QStringList aus;
    QSet<QString> gesehen;
    for (const QString &s : liste)
        if (!gesehen.contains(s)) {
            gesehen.insert(s);
            aus.append(s);
        }
    return aus;
}

} // namespace

QString Ordner() { return GetProgramFolder(QStringLiteral("Belmarix"), QStringLiteral("Daten")); }

QStringList Namen(const QString &ordner)
{
    if (ordner.isEmpty())
        return {};
    QStringList namen;
    const QFileInfoList dateien = QDir(ordner).entryInfoList(QDir::Files | QDir::Hidden | QDir::Readable);
    for (const QFileInfo &f : dateien)
        if (f.fileName().endsWith(kEndung, Qt::CaseInsensitive) && f.fileName().size() > kEndung.size())
            namen.append(f.fileName().chopped(kEndung.size()));
    std::sort(namen.begin(), namen.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return namen;
}

QString Pfad(const QString &ordner, const QString &name)
{
    const QString gesucht = name + kEndung;
    const QDir dir(ordner);
    if (dir.exists(gesucht))
        return dir.filePath(gesucht);
    for (const QString &f : dir.entryList(QDir::Files | QDir::Hidden))
        if (f.compare(gesucht, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return dir.filePath(gesucht);
}

QStringList Felder(const QString &zeile, int anzahl)
{
    QStringList felder;
    felder.reserve(anzahl);
    qsizetype von = 0;
    for (int i = 0; i < anzahl; ++i) {
        if (von > zeile.size()) {
            felder.append(QString());
            continue;
        }
        qsizetype bis = zeile.indexOf(u'\t', von);
        if (bis < 0)
            bis = zeile.size();
        felder.append(zeile.mid(von, bis - von).trimmed());
        von = bis + 1;
    }
    return felder;
}

QList<QStringList> Lesen(const QString &pfad, int anzahl, bool *ok)
{
    bool gelesen = false;
    const QStringList zeilen = TextDatei::readLines(pfad, &gelesen);
    if (ok)
        *ok = gelesen;
    QList<QStringList> aus;
    if (!gelesen)
        return aus;
    aus.reserve(zeilen.size());
    for (const QString &z : zeilen)
        aus.append(Felder(z, anzahl));
    return aus;
}

std::optional<QString> GeburtstagsEintrag(const QStringList &felder)
{
    const QString feld = felder.value(20);
    if (feld.isEmpty())
        return std::nullopt;
    const QString name = nameAus(felder);
    // A bare day and month reads as a date of this year, but is a birthday
    // without year.
    if (!ohneJahrForm().match(feld).hasMatch())
        if (const std::optional<QDate> d = DatumLesen(feld))
            return Schritt::datumText(*d) + u' ' + name;
    if (const std::optional<QDate> d = tagOhneJahr(feld))
        return d->toString(QStringLiteral("dd.MM.")) + QStringLiteral("???? ") + name;
    return std::nullopt;
}

QStringList GeburtstagsEintraege(const QString &pfad)
{
    QStringList eintraege;
    for (const QStringList &felder : Lesen(pfad, kFelderGeburtstag))
        if (const std::optional<QString> e = GeburtstagsEintrag(felder))
            eintraege.append(*e);
    return ohneDoppelte(eintraege);
}

GeburtstagsTermin TerminAusEintrag(const QString &eintrag, int jahr)
{
    const QString e = eintrag + QStringLiteral("  ");
    const QString name = AtEntschaerfen(e.mid(11).trimmed());
    GeburtstagsTermin t;
    if (const std::optional<QDate> d = DatumLesen(e.left(10)); d && !e.left(10).contains(u'?')) {
        t.datum = e.left(10);
        t.meldung = QStringLiteral("Geburtstag: ") + name + QStringLiteral(" wird {DiffJa:") + t.datum
                  + QStringLiteral("} alt");
        return t;
    }
    const int tag = e.left(2).toInt(), monat = e.mid(3, 2).toInt();
    QDate datum(jahr, monat, tag);
    if (!datum.isValid() && tag == 29 && monat == 2)
        datum = QDate(jahr, 2, 28);
    t.datum = datum.isValid() ? Schritt::datumText(datum)
                              : e.left(6) + QStringLiteral("%1").arg(jahr, 4, 10, QLatin1Char('0'));
    t.meldung = QStringLiteral("Geburtstag: ") + name;
    return t;
}

QList<bool> SchonImKalender(const QStringList &eintraege, const QStringList &anzeigeZeilen)
{
    const DatumsIndex index(anzeigeZeilen);
    QList<bool> drin;
    drin.reserve(eintraege.size());
    for (const QString &eintrag : eintraege) {
        const QString e = eintrag.toLower();
        const QString datum = e.left(10).trimmed();
        // As the import writes it into the message.
        const QString name = AtEntschaerfen(e.mid(11).trimmed());
        const Muster namensMuster(u'*' + musterEscape(name) + u'*', Qt::CaseInsensitive);
        // A plain name is searched in all lines of a key at once: without a
        // LF of its own it cannot match across the LF between two lines.
        const bool schlicht = !name.isEmpty() && musterEscape(name) == name && !name.contains(u'\n');
        QStringList daten{datum};
        if (datum == u"29.02.????")
            daten << QStringLiteral("28.02.????");
        bool gefunden = false;
        for (const QString &d : daten) {
            if (const DatumsIndex::Zeilen *kandidaten = index.kandidaten(d)) {
                // Every line of the key holds the date part.
                gefunden = schlicht ? kandidaten->text.contains(name, Qt::CaseInsensitive)
                                    : std::any_of(kandidaten->nummern.cbegin(), kandidaten->nummern.cend(),
                                                  [&](qsizetype i) { return namensMuster.passt(anzeigeZeilen.at(i)); });
            } else {
                const Muster datumMuster(u'*' + d + u'*', Qt::CaseInsensitive);
                gefunden = std::any_of(anzeigeZeilen.cbegin(), anzeigeZeilen.cend(), [&](const QString &z) {
                    return datumMuster.passt(z) && namensMuster.passt(z);
                });
            }
            if (gefunden)
                break;
        }
        drin.append(gefunden);
    }
    return drin;
}

QString ImportMeldung(int anzahl)
{
    const bool eins = anzahl == 1;
    return QStringLiteral("Es wurde") + (eins ? QString() : QStringLiteral("n")) + u' ' + QString::number(anzahl)
         + QStringLiteral(" Geburtstag") + (eins ? QString() : QStringLiteral("e"))
         + QStringLiteral(" am Ende der Termin-Liste eingefügt.\n"
                          "Wenn Sie Ihre Daten speichern, werden die neuen Termine automatisch einsortiert.");
}

QString TelefonZeile(const QStringList &felder)
{
    const QString eins = felder.value(7), zwei = felder.value(12);
    QString telefon;
    if (!eins.isEmpty() && !zwei.isEmpty())
        telefon = eins + QStringLiteral(" oder ") + zwei;
    else
        telefon = eins.isEmpty() ? zwei : eins;
    if (telefon.isEmpty())
        return {};
    QString zeile = felder.value(1);
    if (!felder.value(2).isEmpty())
        zeile += QStringLiteral(", ") + felder.value(2);
    return AtEntschaerfen(zeile + QStringLiteral(" - ") + telefon);
}

QStringList TelefonZeilen(const QString &pfad)
{
    QStringList zeilen;
    for (const QStringList &felder : Lesen(pfad, kFelderTelefon))
        if (const QString z = TelefonZeile(felder); !z.isEmpty())
            zeilen.append(z);
    return zeilen;
}

} // namespace Adressliste
