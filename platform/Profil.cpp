// Profil – INI engine with the semantics of the profile functions.
#include "Profil.h"

#include "DateiSperre.h"
#include "TextDatei.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>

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

// The holders a whole wait of a file's lock ran out at in this run, by file.
struct Abgewiesen {
    QMutex mutex;
    QHash<QString, DateiRiegel::Abweisung> halter;
};
Abgewiesen &abgewiesen()
{
    static Abgewiesen a;
    return a;
}

// The holder a whole wait of the file's lock ran out at, while no later write had it.
std::optional<DateiRiegel::Abweisung> abgewiesenVon(const QString &file)
{
    Abgewiesen &a = abgewiesen();
    const QMutexLocker sperre(&a.mutex);
    const auto it = a.halter.constFind(file);
    return it == a.halter.cend() ? std::nullopt : std::optional(*it);
}

// Notes the holder a whole wait ran out at, and forgets it once the lock is
// had. A short wait notes none: a holder it gave up on may well let go
// within a normal one.
void riegelVermerken(const QString &file, const DateiRiegel &riegel, Profil::Warten warten)
{
    Abgewiesen &a = abgewiesen();
    const QMutexLocker sperre(&a.mutex);
    if (const std::optional<DateiRiegel::Abweisung> halter = riegel.abweisung()) {
        if (warten == Profil::Warten::Normal)
            a.halter.insert(file, *halter);
    }
    else if (riegel.stand() == DateiRiegel::Stand::Gehalten && !a.halter.isEmpty())
        a.halter.remove(file);
}

// Runs change on the file's lines under the file's lock and writes them back.
// *gesperrt (when given): whether a failure was the lock's.
template<typename F>
bool modify(const QString &file, QString *meldung, F change, const std::function<bool(const QStringList &)> &writer = {},
            Profil::Warten warten = Profil::Warten::Normal, bool *gesperrt = nullptr)
{
    if (gesperrt)
        *gesperrt = false;
    if (file.isEmpty())
        return false;
    // The lock on the file itself, for one read-change-write; a waiter that
    // gets it after the holder's rename locks the new file. A missing file
    // is made empty to be locked, and goes again when nothing filled it.
    // A holder a whole wait ran out at that still holds the same lock is
    // not waited for again, so a run's writes wait for one hold once.
    const std::optional<DateiRiegel::Abweisung> vorher = abgewiesenVon(file);
    const bool kurz = warten == Profil::Warten::Kurz;
    const DateiRiegel riegel(file, kurz ? Profil::kKurzWarteMs : Profil::kEinstellungenWarteMs,
                             DateiRiegel::Fehlt::Anlegen, vorher ? &*vorher : nullptr,
                             kurz ? DateiRiegel::Geduld::Kurz : DateiRiegel::Geduld::Arbeit);
    riegelVermerken(file, riegel, warten);
    // A holder that does not let go may be writing the file right now: a
    // write beside it would lose its change or have this one lost, so none
    // is made, and the caller learns why. So too where other programs
    // replace the file without pause.
    if (riegel.stand() == DateiRiegel::Stand::Belegt) {
        // A change the file already holds has nothing to write.
        bool gelesen = false;
        QStringList lines = TextDatei::readLines(file, &gelesen);
        if (gelesen && !change(lines))
            return true;
        if (gesperrt)
            *gesperrt = true;
        if (meldung) {
            QString grund = riegel.grund();
            grund[0] = grund.at(0).toUpper();
            *meldung = grund + u'.';
        } else {
            riegel.belegtMelden();
        }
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
    if (!change(lines))
        return true; // nothing to change
    const bool ok = writer ? writer(lines) : TextDatei::writeLines(file, lines, nullptr, meldung);
    if (ok)
        riegel.ohneMelden();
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
        QString alt;
        bool found = false;
        const Range r = findSection(lines, section);
        if (r.header >= 0) {
            const qsizetype i = findKey(lines, r, key.trimmed());
            if (i >= 0) {
                alt = valueOf(lines[i]);
                found = true;
            }
        }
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
