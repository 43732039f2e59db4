// Profil – INI engine with the semantics of the profile functions.
#include "Profil.h"

#include "DateiSperre.h"
#include "TextDatei.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// "[name]" with blanks allowed around; the name between the brackets, trimmed.
bool headerName(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return false;
    const qsizetype close = t.indexOf(u']');
    if (close < 0)
        return false;
    *name = t.mid(1, close - 1).trimmed();
    return true;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Key part of "key=value", trimmed; false for lines without "=".
bool keyOf(const QString &line, QString *key)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    *key = line.left(eq).trimmed();
    return true;
}

// Blanks only: a tab belongs to the value, as the writer stores it.
QString ohneBlanks(const QString &v)
{
    qsizetype a = 0;
    qsizetype b = v.size();
    while (a < b && v.at(a) == u' ')
        ++a;
    while (b > a && v.at(b - 1) == u' ')
        --b;
    return v.mid(a, b - a);
}

QString unquote(QString v)
{
    v = ohneBlanks(v);
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

// Line range [begin, end) of the first section of that name; begin is the
// header line. -1 when missing.
struct Range {
    qsizetype header = -1;
    qsizetype end = -1;
};

Range findSection(const QStringList &lines, const QString &section)
{
    Range r;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        if (!headerName(lines[i], &name))
            continue;
        if (r.header >= 0) {
            r.end = i;
            return r;
        }
        if (sameName(name, section))
            r.header = i;
    }
    if (r.header >= 0)
        r.end = lines.size();
    return r;
}

qsizetype findKey(const QStringList &lines, const Range &r, const QString &key)
{
    for (qsizetype i = r.header + 1; i < r.end; ++i) {
        QString k;
        if (keyOf(lines[i], &k) && sameName(k, key))
            return i;
    }
    return -1;
}

// The file's lock (or the journal's), waited for as warten says; a holder a
// whole normal wait ran out at that still holds the same lock is not waited
// for again (DateiRiegel), so a run's writes wait for one hold once.
struct Riegel {
    Riegel(const QString &file, Profil::Warten warten, DateiRiegel::Fehlt fehlt)
        : riegel(file,
                 warten == Profil::Warten::Normal ? Profil::kEinstellungenWarteMs
                 : warten == Profil::Warten::Kurz ? Profil::kKurzWarteMs
                                                  : 0,
                 fehlt, warten == Profil::Warten::Normal ? DateiRiegel::Geduld::Arbeit : DateiRiegel::Geduld::Kurz)
    {
    }
    // "Die Datei … lässt sich nicht sperren: …." for a refusal.
    QString meldung() const
    {
        QString grund = riegel.grund();
        grund[0] = grund.at(0).toUpper();
        return grund + u'.';
    }
    const DateiRiegel riegel;
};

// One line of a journal, or nothing for a line that cannot be read.
std::optional<Profil::Nachtrag> nachtragLesen(const QString &zeile)
{
    const qsizetype blank = zeile.indexOf(u' ');
    const qsizetype zu = zeile.indexOf(u']');
    const qsizetype gleich = zeile.indexOf(u'=', zu);
    if (blank < 0 || zeile.mid(blank + 1, 1) != u"[" || zu < 0 || gleich < 0)
        return std::nullopt;
    Profil::Nachtrag n;
    const QStringView art = QStringView(zeile).left(blank);
    n.section = zeile.mid(blank + 2, zu - blank - 2);
    n.key = zeile.mid(zu + 1, gleich - zu - 1);
    const QString wert = zeile.mid(gleich + 1);
    if (n.section.trimmed().isEmpty() || n.key.trimmed().isEmpty())
        return std::nullopt;
    if (art == u"Setzen") {
        n.wert = wert;
    } else if (art == u"Addieren") {
        bool ok = false;
        n.art = Profil::Aenderung::Addieren;
        n.schritt = wert.toDouble(&ok);
        if (!ok || !std::isfinite(n.schritt))
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    return n;
}

QString nachtragZeile(const Profil::Nachtrag &n)
{
    const bool setzen = n.art == Profil::Aenderung::Setzen;
    return (setzen ? QStringLiteral("Setzen [") : QStringLiteral("Addieren [")) + n.section.trimmed() + u']'
           + n.key.trimmed() + u'=' + (setzen ? n.wert : QString::number(n.schritt, 'g', 17));
}

bool selberEintrag(const Profil::Nachtrag &a, const Profil::Nachtrag &b)
{
    return a.art == b.art && sameName(a.section.trimmed(), b.section.trimmed()) && sameName(a.key.trimmed(), b.key.trimmed());
}

QString wertIn(const QStringList &lines, const QString &section, const QString &key, bool *found = nullptr);
bool setzen(QStringList &lines, const QString &section, const QString &key, const QString &value);

// The journal of a file that a write holds the lock of: taken, where there
// is one, from its read until it is emptied after the write, so no change
// kept meanwhile is lost and none is made twice.
class Journal
{
public:
    Journal(const QString &file, Profil::Warten warten) : m_pfad(Profil::nachtragsDatei(file))
    {
        if (!QFileInfo::exists(m_pfad))
            return;
        m_riegel.emplace(m_pfad, warten, DateiRiegel::Fehlt::Ohne);
        if (m_riegel->riegel.stand() == DateiRiegel::Stand::Belegt) {
            m_gesperrt = true;
            m_meldung = m_riegel->meldung();
            return;
        }
        int fehler = 0;
        bool gelesen = false;
        m_zeilen = TextDatei::readLines(m_pfad, &gelesen, &fehler);
        if (!gelesen && QFileInfo::exists(m_pfad))
            m_meldung = TextDatei::leseMeldung(m_pfad, fehler);
    }
    // False where a journal stands that could not be had: the write then
    // makes no change, or it could come before an older kept one.
    bool bereit(QString *meldung, bool *gesperrt) const
    {
        if (m_meldung.isEmpty())
            return true;
        if (meldung)
            *meldung = m_meldung;
        if (gesperrt)
            *gesperrt = m_gesperrt;
        return false;
    }
    // Makes the kept changes in lines, in their order; true when one changed them.
    bool anwenden(QStringList &lines)
    {
        bool geaendert = false;
        for (const QString &zeile : std::as_const(m_zeilen)) {
            const std::optional<Profil::Nachtrag> n = nachtragLesen(zeile);
            if (!n) {
                m_bleiben.append(zeile);
                continue;
            }
            ++m_gemacht;
            const QString wert = n->art == Profil::Aenderung::Setzen
                                     ? n->wert
                                     : Profil::addiert(wertIn(lines, n->section, n->key), n->schritt);
            geaendert = setzen(lines, n->section, n->key, wert) || geaendert;
        }
        return geaendert;
    }
    // After the file took the changes: the journal keeps only the lines
    // that could not be read, or goes.
    void leeren()
    {
        if (m_gemacht == 0)
            return;
        if (m_bleiben.isEmpty() || !TextDatei::writeLines(m_pfad, m_bleiben))
            QFile::remove(m_pfad);
    }

private:
    QString m_pfad;
    std::optional<Riegel> m_riegel;
    QStringList m_zeilen;
    QStringList m_bleiben; // lines that cannot be read
    qsizetype m_gemacht = 0;
    QString m_meldung;
    bool m_gesperrt = false;
};

// Runs change on the file's lines under the file's lock and writes them back,
// after the changes its journal keeps (mitJournal). *gesperrt (when given):
// whether a failure was a lock's.
template<typename F>
bool modify(const QString &file, QString *meldung, F change, const std::function<bool(const QStringList &)> &writer = {},
            Profil::Warten warten = Profil::Warten::Normal, bool *gesperrt = nullptr, bool mitJournal = true)
{
    if (gesperrt)
        *gesperrt = false;
    if (file.isEmpty())
        return false;
    // The lock on the file itself, for one read-change-write; a waiter that
    // gets it after the holder's rename locks the new file. A missing file
    // is made empty to be locked, and goes again when nothing filled it.
    const Riegel riegel(file, warten, DateiRiegel::Fehlt::Anlegen);
    // A holder that does not let go may be writing the file right now: a
    // write beside it would lose its change or have this one lost, so none
    // is made, and the caller learns why. So too where other programs
    // replace the file without pause.
    if (riegel.riegel.stand() == DateiRiegel::Stand::Belegt) {
        // A change the file already holds has nothing to write, unless the
        // journal keeps a change that would come after it.
        bool gelesen = false;
        QStringList lines = TextDatei::readLines(file, &gelesen);
        if (gelesen && !(mitJournal && QFileInfo::exists(Profil::nachtragsDatei(file))) && !change(lines))
            return true;
        if (gesperrt)
            *gesperrt = true;
        if (meldung)
            *meldung = riegel.meldung();
        else
            riegel.riegel.belegtMelden();
        return false;
    }
    std::optional<Journal> journal;
    if (mitJournal) {
        journal.emplace(file, warten);
        if (!journal->bereit(meldung, gesperrt))
            return false;
    }
    // Where no lock can be had at all (a file only read, a file system
    // without locks), the change goes on without it.
    bool gelesen = false;
    int fehler = 0;
    QStringList lines = TextDatei::readLines(file, &gelesen, &fehler);
    // A file that stands but cannot be read (a folder, FIFO, socket or
    // device in its place among them) is never replaced by the few lines
    // this write knows of.
    if (!gelesen && QFileInfo::exists(file)) {
        if (meldung)
            *meldung = TextDatei::leseMeldung(file, fehler).chopped(1) + QStringLiteral("; sie bleibt unverändert.");
        return false;
    }
    const bool nachgetragen = journal && journal->anwenden(lines);
    if (!change(lines) && !nachgetragen) {
        if (journal)
            journal->leeren(); // the file holds them already
        return true;
    }
    const bool ok = writer ? writer(lines) : TextDatei::writeLines(file, lines, nullptr, meldung);
    if (ok) {
        riegel.riegel.ohneMelden();
        if (journal)
            journal->leeren();
    }
    return ok;
}

bool hatZeilenende(const QString &s) { return s.contains(u'\r') || s.contains(u'\n'); }

// A name that would break the file's lines or make a line of another kind.
bool keyErlaubt(const QString &key)
{
    const QString k = key.trimmed();
    return !hatZeilenende(key) && !k.contains(u'=') && !k.startsWith(u'[');
}

bool sectionErlaubt(const QString &section) { return !hatZeilenende(section) && !section.contains(u']'); }

QString valueOf(const QString &line) { return unquote(line.mid(line.indexOf(u'=') + 1)); }

// The key's value as read() gives it ("" and *found false when missing).
QString wertIn(const QStringList &lines, const QString &section, const QString &key, bool *found)
{
    if (found)
        *found = false;
    const Range r = findSection(lines, section);
    if (r.header < 0)
        return QString();
    const qsizetype i = findKey(lines, r, key.trimmed());
    if (i < 0)
        return QString();
    if (found)
        *found = true;
    return valueOf(lines[i]);
}

// Sets key=value in the lines (null value: removes the key); false when
// nothing changes.
bool setzen(QStringList &lines, const QString &section, const QString &key, const QString &value)
{
    const QString newLine = key.trimmed() + u'=' + value;
    const Range r = findSection(lines, section);
    if (r.header < 0) {
        if (value.isNull())
            return false;
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(u'[' + section.trimmed() + u']');
        lines.append(newLine);
        return true;
    }
    const qsizetype i = findKey(lines, r, key.trimmed());
    if (value.isNull()) {
        if (i < 0)
            return false;
        lines.removeAt(i);
        return true;
    }
    if (i >= 0) {
        if (lines[i] == newLine)
            return false;
        lines[i] = newLine;
        return true;
    }
    // Behind the last non-empty line of the section.
    qsizetype at = r.end;
    while (at > r.header + 1 && lines[at - 1].trimmed().isEmpty())
        --at;
    lines.insert(at, newLine);
    return true;
}

bool abgelehnt(const QString &section, const QString &key, const QString &value, QString *meldung)
{
    if (keyErlaubt(key) && sectionErlaubt(section) && !hatZeilenende(value))
        return false;
    if (meldung)
        *meldung = QStringLiteral("Ungültiger Eintrag [") + section + QStringLiteral("] ") + key
                   + QStringLiteral(": Zeilenumbruch, '=' im Schlüssel oder ']' im Abschnitt.");
    return true;
}

} // namespace

namespace Profil {

QString read(const QString &file, const QString &section, const QString &key,
             const QString &defaultValue, bool *found)
{
    if (found)
        *found = false;
    bool ok = false;
    const QStringList lines = TextDatei::readLines(file, &ok);
    if (!ok)
        return defaultValue;
    const Range r = findSection(lines, section);
    if (r.header < 0)
        return defaultValue;
    const qsizetype i = findKey(lines, r, key);
    if (i < 0)
        return defaultValue;
    if (found)
        *found = true;
    return valueOf(lines[i]);
}

bool write(const QString &file, const QString &section, const QString &key, const QString &value, QString *meldung,
           Warten warten, bool *gesperrt)
{
    if (gesperrt)
        *gesperrt = false;
    if (abgelehnt(section, key, value, meldung))
        return false;
    return modify(
        file, meldung, [&](QStringList &lines) { return setzen(lines, section, key, value); }, {}, warten, gesperrt);
}

bool update(const QString &file, const QString &section, const QString &key,
            const std::function<QString(const QString &value, bool found)> &change, QString *meldung, Warten warten,
            bool *gesperrt)
{
    if (gesperrt)
        *gesperrt = false;
    if (abgelehnt(section, key, QString(), meldung))
        return false;
    bool gueltig = true;
    const bool ok = modify(file, meldung, [&](QStringList &lines) {
        bool found = false;
        const QString alt = wertIn(lines, section, key, &found);
        const QString neu = change(alt, found);
        if (neu.isNull())
            return false;
        if (hatZeilenende(neu)) {
            gueltig = false;
            return false;
        }
        return setzen(lines, section, key, neu);
    }, {}, warten, gesperrt);
    if (!gueltig)
        abgelehnt(section, key, QStringLiteral("\n"), meldung);
    return ok && gueltig;
}

QString nachtragsDatei(const QString &file) { return file + QStringLiteral(".nachtrag"); }

bool vormerken(const QString &file, const Nachtrag &nachtrag, Warten warten, QString *meldung, bool *gesperrt)
{
    if (gesperrt)
        *gesperrt = false;
    if (abgelehnt(nachtrag.section, nachtrag.key, nachtrag.wert, meldung))
        return false;
    return modify(nachtragsDatei(file), meldung, [&](QStringList &lines) {
        // A value in place of the one kept for the key, a step added to the
        // one kept; the change goes last, as the latest.
        Nachtrag neu = nachtrag;
        lines.removeIf([&](const QString &zeile) {
            const std::optional<Nachtrag> alt = nachtragLesen(zeile);
            if (!alt || !selberEintrag(*alt, neu))
                return false;
            neu.schritt += alt->schritt;
            return true;
        });
        lines.append(nachtragZeile(neu));
        return true;
    }, {}, warten, gesperrt, false);
}

Nachgetragen nachtragen(const QString &file, Warten warten, QString *meldung)
{
    if (!QFileInfo::exists(nachtragsDatei(file)))
        return Nachgetragen::Nichts;
    bool gesperrt = false;
    if (modify(file, meldung, [](QStringList &) { return false; }, {}, warten, &gesperrt))
        return Nachgetragen::Geschrieben;
    return gesperrt ? Nachgetragen::Gesperrt : Nachgetragen::Fehler;
}

qsizetype nachtraege(const QString &file)
{
    const QStringList lines = TextDatei::readLines(nachtragsDatei(file));
    return std::count_if(lines.cbegin(), lines.cend(), [](const QString &z) { return nachtragLesen(z).has_value(); });
}

QString addiert(const QString &alt, double schritt, double *summe)
{
    bool ok = false;
    double wert = QLocale::system().toDouble(ohneBlanks(alt), &ok);
    if (!ok)
        wert = 0;
    const double s = wert + (std::isfinite(schritt) ? schritt : 0);
    if (summe)
        *summe = s;
    return QString::number(std::round(s), 'f', 0);
}

bool writeEach(const QString &file, const QString &section, const QStringList &keys,
               const std::function<QString(qsizetype index, const QString &value)> &change,
               const std::function<bool(const QStringList &lines)> &writer)
{
    if (!sectionErlaubt(section))
        return false;
    bool gueltig = true;
    const bool ok = modify(file, nullptr, [&](QStringList &lines) {
        Range r = findSection(lines, section);
        // First line of each key of the section; lines added by this call are
        // kept apart and inserted in their order where write() puts them.
        QHash<QString, qsizetype> zeileVon;
        QStringList neu;
        qsizetype einfuegen = -1;
        const auto indexAufbauen = [&] {
            // The first match wins: walk backwards so the earliest line stays.
            zeileVon.clear();
            for (qsizetype i = r.end - 1; i > r.header; --i) {
                QString k;
                if (keyOf(lines[i], &k))
                    zeileVon.insert(k.toCaseFolded(), i);
            }
            einfuegen = r.end;
            while (einfuegen > r.header + 1 && lines[einfuegen - 1].trimmed().isEmpty())
                --einfuegen;
        };
        if (r.header >= 0)
            indexAufbauen();
        bool geaendert = false;
        for (qsizetype n = 0; n < keys.size(); ++n) {
            const QString key = keys[n].trimmed();
            if (!keyErlaubt(keys[n])) {
                gueltig = false; // such a key is never written
                continue;
            }
            const QString kf = key.toCaseFolded();
            const auto it = zeileVon.constFind(kf);
            QString *zeile = nullptr;
            if (it != zeileVon.constEnd())
                zeile = *it >= 0 ? &lines[*it] : &neu[-*it - 1];
            const QString alt = zeile ? valueOf(*zeile) : QString();
            const QString wert = change(n, alt);
            if (wert.isNull())
                continue;
            if (hatZeilenende(wert)) {
                gueltig = false;
                continue;
            }
            const QString newLine = key + u'=' + wert;
            if (zeile) {
                if (*zeile != newLine) {
                    *zeile = newLine;
                    geaendert = true;
                }
                continue;
            }
            if (r.header < 0) {
                if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                    lines.append(QString());
                lines.append(u'[' + section.trimmed() + u']');
                r.header = lines.size() - 1;
                r.end = lines.size();
                indexAufbauen();
            }
            neu.append(newLine);
            zeileVon.insert(kf, -neu.size());
            geaendert = true;
        }
        if (!neu.isEmpty()) {
            QStringList ganz;
            ganz.reserve(lines.size() + neu.size());
            ganz.append(lines.mid(0, einfuegen));
            ganz.append(neu);
            ganz.append(lines.mid(einfuegen));
            lines = std::move(ganz);
        }
        return geaendert;
    }, writer);
    return ok && gueltig;
}

bool removeSection(const QString &file, const QString &section)
{
    if (!QFileInfo::exists(file))
        return true;
    return modify(file, nullptr, [&](QStringList &lines) {
        const Range r = findSection(lines, section);
        if (r.header < 0)
            return false;
        lines.remove(r.header, r.end - r.header);
        return true;
    });
}

QStringList keys(const QString &file, const QString &section)
{
    QStringList out;
    const QStringList lines = TextDatei::readLines(file);
    const Range r = findSection(lines, section);
    if (r.header < 0)
        return out;
    for (qsizetype i = r.header + 1; i < r.end; ++i) {
        QString k;
        if (!keyOf(lines[i], &k) || k.isEmpty())
            continue;
        bool seen = false;
        for (const QString &o : out)
            if (sameName(o, k)) {
                seen = true;
                break;
            }
        if (!seen)
            out.append(k);
    }
    return out;
}

QStringList sections(const QString &file)
{
    QStringList out;
    const QStringList lines = TextDatei::readLines(file);
    for (const QString &l : lines) {
        QString name;
        if (headerName(l, &name))
            out.append(name);
    }
    return out;
}

} // namespace Profil
