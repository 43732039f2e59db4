// Profil – INI engine with the semantics of the profile functions.
#include "Profil.h"

#include "DateiSperre.h"
#include "TextDatei.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The lines looked at (zeilenBesucheFuerTests), counted once a search.
thread_local qint64 t_zeilenBesuche = 0;
void besucht(qsizetype zeilen) { t_zeilenBesuche += zeilen; }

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
            besucht(i + 1);
            return r;
        }
        if (sameName(name, section))
            r.header = i;
    }
    besucht(lines.size());
    if (r.header >= 0)
        r.end = lines.size();
    return r;
}

qsizetype findKey(const QStringList &lines, const Range &r, const QString &key)
{
    for (qsizetype i = r.header + 1; i < r.end; ++i) {
        QString k;
        if (keyOf(lines[i], &k) && sameName(k, key)) {
            besucht(i - r.header);
            return i;
        }
    }
    besucht(r.end - r.header);
    return -1;
}

// The file's lock (or the journal's), waited for as warten says; a holder a
// whole normal wait ran out at that still holds the same lock is not waited
// for again (DateiRiegel), so a run's writes wait for one hold once.
struct Riegel {
    Riegel(const QString &file, Profil::Warten warten, DateiRiegel::Fehlt fehlt)
        : riegel(file, warteMs(warten),
                 fehlt, geduld(warten))
    {
    }
    // On a file opened once (DateiRiegel's own constructor for that).
    Riegel(int fd, const QString &file, Profil::Warten warten) : riegel(fd, file, warteMs(warten), geduld(warten)) {}
    static int warteMs(Profil::Warten warten)
    {
        return warten == Profil::Warten::Normal ? Profil::kEinstellungenWarteMs
               : warten == Profil::Warten::Kurz ? Profil::kKurzWarteMs
                                                : 0;
    }
    static DateiRiegel::Geduld geduld(Profil::Warten warten)
    {
        return warten == Profil::Warten::Normal ? DateiRiegel::Geduld::Arbeit : DateiRiegel::Geduld::Kurz;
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
    if (art == u"Setzen" || art.startsWith(u"Setzen@")) {
        n.wert = wert;
        // A value without its call's time (an older program's) is older than any.
        if (art.size() > 6) {
            bool ok = false;
            n.zeit = art.mid(7).toLongLong(&ok);
            if (!ok || n.zeit <= 0)
                return std::nullopt;
        }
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
    const QString art = !setzen ? QStringLiteral("Addieren")
                        : n.zeit > 0 ? QStringLiteral("Setzen@") + QString::number(n.zeit)
                                     : QStringLiteral("Setzen");
    return art + QStringLiteral(" [") + n.section.trimmed() + u']'
           + n.key.trimmed() + u'=' + (setzen ? n.wert : QString::number(n.schritt, 'g', 17));
}

bool selberEintrag(const Profil::Nachtrag &a, const Profil::Nachtrag &b)
{
    return a.art == b.art && sameName(a.section.trimmed(), b.section.trimmed()) && sameName(a.key.trimmed(), b.key.trimmed());
}

QString valueOf(const QString &line);
bool abgelehnt(const QString &section, const QString &key, const QString &value, QString *meldung);

// The key of a value's time in kZeitenAbschnitt, and its entry there: the
// time, a blank, the value it was written with.
QString zeitSchluessel(const Profil::Nachtrag &n) { return n.section.trimmed() + u']' + n.key.trimmed(); }
QString zeitEintrag(const Profil::Nachtrag &n) { return QString::number(n.zeit) + u' ' + n.wert; }

// The time of the key's value (wert) by its entry: 0 where none stands or
// the key holds another value than the one written with it (a write
// without a time changed it since).
qint64 zeitVon(const QString &eintrag, const QString &wert)
{
    const qsizetype blank = eintrag.indexOf(u' ');
    bool ok = false;
    const qint64 zeit = QStringView(eintrag).left(blank < 0 ? eintrag.size() : blank).toLongLong(&ok);
    if (!ok || zeit <= 0)
        return 0;
    return (blank < 0 ? QString() : unquote(eintrag.mid(blank + 1))) == wert ? zeit : 0;
}

// Whether a value of the call at n.zeit comes after the key's value, whose
// time is zeit: where that is unknown (0), as ohneZeit says.
template<typename F>
bool spaeter(const Profil::Nachtrag &n, qint64 zeit, F ohneZeit)
{
    return zeit > 0 ? n.zeit > zeit : ohneZeit();
}

// Keys of many sections set in one pass over the lines, as setzen() would
// set them one after another: a key's first line in the first section of
// that name takes the new value; a missing key goes behind the last
// non-empty line of its section, a missing section to the end, each in the
// order of the calls.
class Sammelsetzen
{
public:
    explicit Sammelsetzen(QStringList &lines) : m_lines(lines)
    {
        besucht(lines.size());
        // The first section of each name, up to the next header of any.
        qsizetype offen = -1;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QString name;
            if (!headerName(lines[i], &name))
                continue;
            if (offen >= 0)
                m_abschnitte[offen].end = i;
            offen = -1;
            const QString f = name.toCaseFolded();
            if (!m_index.contains(f)) {
                Abschnitt a;
                a.header = i;
                a.end = lines.size();
                m_abschnitte.append(a);
                offen = m_abschnitte.size() - 1;
                m_index.insert(f, offen);
            }
        }
    }

    // The key's value as read() gives it then ("" when missing).
    QString wert(const QString &section, const QString &key)
    {
        const QString *zeile = finden(section, key);
        return zeile ? valueOf(*zeile) : QString();
    }

    // key=value (never a null value); true when that changes a line.
    bool setzen(const QString &section, const QString &key, const QString &value)
    {
        const QString newLine = key.trimmed() + u'=' + value;
        if (QString *zeile = finden(section, key)) {
            if (*zeile == newLine)
                return false;
            *zeile = newLine;
            return true;
        }
        qsizetype i = abschnitt(section);
        if (i < 0) {
            Abschnitt a;
            a.name = section.trimmed();
            m_abschnitte.append(a);
            i = m_abschnitte.size() - 1;
            m_index.insert(section.toCaseFolded(), i);
            m_letzterAbschnitt = {section, i};
        }
        Abschnitt &a = m_abschnitte[i];
        a.neu.append(newLine);
        a.zeilen.insert(gefaltet(key), -a.neu.size());
        m_geaendert = true;
        return true;
    }

    // The lines with every key added, in place.
    void fertig()
    {
        if (!m_geaendert)
            return;
        besucht(m_lines.size());
        QStringList ganz;
        ganz.reserve(m_lines.size() + m_abschnitte.size() * 3);
        qsizetype von = 0;
        QList<const Abschnitt *> vorhanden;
        for (const Abschnitt &a : std::as_const(m_abschnitte))
            if (a.header >= 0 && !a.neu.isEmpty())
                vorhanden.append(&a);
        std::sort(vorhanden.begin(), vorhanden.end(),
                  [](const Abschnitt *x, const Abschnitt *y) { return x->einfuegen < y->einfuegen; });
        for (const Abschnitt *a : std::as_const(vorhanden)) {
            ganz.append(m_lines.mid(von, a->einfuegen - von));
            ganz.append(a->neu);
            von = a->einfuegen;
        }
        ganz.append(m_lines.mid(von));
        for (const Abschnitt &a : std::as_const(m_abschnitte)) {
            if (a.header >= 0)
                continue;
            if (!ganz.isEmpty() && !ganz.last().trimmed().isEmpty())
                ganz.append(QString());
            ganz.append(u'[' + a.name + u']');
            ganz.append(a.neu);
        }
        m_lines = std::move(ganz);
        m_geaendert = false;
    }

private:
    struct Abschnitt {
        qsizetype header = -1; // -1: made by this pass
        qsizetype end = -1;
        qsizetype einfuegen = -1;
        QString name;
        QHash<QString, qsizetype> zeilen; // by folded key: a line, or -n: the n-th of neu
        QStringList neu;
    };

    // The index of the section, -1 when missing. A caller names one section
    // key after key: the last one found is kept.
    qsizetype abschnitt(const QString &section)
    {
        if (m_letzterAbschnitt.first == section && !m_letzterAbschnitt.first.isNull())
            return m_letzterAbschnitt.second;
        const auto it = m_index.constFind(section.toCaseFolded());
        const qsizetype i = it == m_index.constEnd() ? -1 : *it;
        if (i < 0)
            return i;
        m_letzterAbschnitt = {section, i};
        Abschnitt &a = m_abschnitte[i];
        if (a.header >= 0 && a.einfuegen < 0) {
            // Its keys, once it is named: backwards, so the first line of a
            // key stands.
            besucht(a.end - a.header);
            for (qsizetype z = a.end - 1; z > a.header; --z) {
                QString k;
                if (keyOf(m_lines[z], &k))
                    a.zeilen.insert(k.toCaseFolded(), z);
            }
            a.einfuegen = a.end;
            while (a.einfuegen > a.header + 1 && m_lines[a.einfuegen - 1].trimmed().isEmpty())
                --a.einfuegen;
        }
        return i;
    }

    // The key as the index keeps it; a key is read and then set: the last
    // one is kept.
    const QString &gefaltet(const QString &key)
    {
        if (m_letzterSchluessel.first != key || m_letzterSchluessel.first.isNull())
            m_letzterSchluessel = {key, key.trimmed().toCaseFolded()};
        return m_letzterSchluessel.second;
    }

    QString *finden(const QString &section, const QString &key)
    {
        const qsizetype i = abschnitt(section);
        if (i < 0)
            return nullptr;
        Abschnitt &a = m_abschnitte[i];
        const auto z = a.zeilen.constFind(gefaltet(key));
        if (z == a.zeilen.constEnd())
            return nullptr;
        return *z >= 0 ? &m_lines[*z] : &a.neu[-*z - 1];
    }

    QStringList &m_lines;
    QList<Abschnitt> m_abschnitte;
    QHash<QString, qsizetype> m_index; // by folded section name
    std::pair<QString, qsizetype> m_letzterAbschnitt;
    std::pair<QString, QString> m_letzterSchluessel;
    bool m_geaendert = false;
};

Profil::Melder &melder()
{
    static Profil::Melder m;
    return m;
}

void melden(const QString &text)
{
    if (melder())
        melder()(text);
}

// The journal at pfad, opened once and never through a link: what is
// checked, locked, read and written is the file that descriptor holds, never
// what the name names later. It is used only as a regular file with this one
// name (a hard link may be another file of the user) and within
// kNachtragHoechstensBytes, which no read goes beyond. Lesen: opened to be
// counted, not locked. Sperren: locked, where one stands. Anlegen: the same,
// and a missing one is made (O_EXCL: nothing is replaced or made through a
// link). Once locked, the name must still name that file: one that another
// writer removed or replaced meanwhile is opened anew.
class JournalDatei
{
public:
    enum class Zugang { Lesen, Sperren, Anlegen };
    JournalDatei(const QString &pfad, Profil::Warten warten, Zugang zugang) : m_pfad(pfad), m_name(QFile::encodeName(pfad))
    {
        // Other writers that remove or replace it without pause end the tries.
        constexpr int kVersucheMax = 1000;
        for (int versuch = 0; versuch < kVersucheMax; ++versuch) {
            schliessen();
            if (!oeffnen(zugang))
                return;
            if (m_fd < 0)
                continue;
            if (const Pruefung p = pruefen(); p != Pruefung::Gut) {
                if (p == Pruefung::Ersetzt)
                    continue;
                return;
            }
            if (zugang == Zugang::Lesen)
                return;
            m_riegel.emplace(m_fd, pfad, warten);
            if (m_riegel->riegel.ersetzt())
                continue;
            if (m_riegel->riegel.stand() == DateiRiegel::Stand::Belegt) {
                m_gesperrt = true;
                m_meldung = m_riegel->meldung();
                schliessen();
                return;
            }
            // Held (or none to be had on its file system): still the file at
            // the name, with that name alone and within the bound.
            if (const Pruefung p = pruefen(); p != Pruefung::Gut) {
                if (p == Pruefung::Ersetzt)
                    continue;
                return;
            }
            return;
        }
        schliessen();
        m_meldung = QStringLiteral("Die Datei '") + m_pfad
                    + QStringLiteral("' lässt sich nicht sperren: andere Programme ersetzen sie in einem fort.");
    }
    ~JournalDatei() { schliessen(); }
    JournalDatei(const JournalDatei &) = delete;
    JournalDatei &operator=(const JournalDatei &) = delete;

    // Open and checked (locked, where the lock was asked for and can be had).
    bool offen() const { return m_fd >= 0; }
    // Made by this open.
    bool neu() const { return m_neu; }
    // Why it cannot be used ("" where it is open or there is none), and
    // whether another program's lock refused it.
    const QString &meldung() const { return m_meldung; }
    bool gesperrt() const { return m_gesperrt; }

    // Its lines, never more than the bound read; false with *meldung.
    bool lesen(QStringList *zeilen, QString *meldung)
    {
        bool mehr = false;
        int fehler = 0;
        if (!TextDatei::readBytes(m_fd, Profil::kNachtragHoechstensBytes, &m_bytes, &mehr, &fehler)) {
            *meldung = TextDatei::leseMeldung(m_pfad, fehler);
            return false;
        }
        if (mehr) {
            struct stat st {};
            *meldung = zuGross(::fstat(m_fd, &st) == 0 ? qint64(st.st_size) : Profil::kNachtragHoechstensBytes + 1);
            return false;
        }
        *zeilen = TextDatei::zeilenAus(m_bytes);
        return true;
    }

    // Rewritten in place through its descriptor; false with *meldung, and
    // *unversehrt whether it then holds what it held before.
    bool schreiben(const QStringList &zeilen, QString *meldung, bool *unversehrt = nullptr)
    {
        const QByteArray bytes = TextDatei::zeilenBytes(zeilen);
        if (!TextDatei::ersetzenIn(m_fd, m_pfad, bytes, m_bytes, meldung, unversehrt))
            return false;
        m_bytes = bytes;
        return true;
    }

    // Gone, where the name still names it; one that cannot go is emptied,
    // so none of its lines is made again.
    void entfernen()
    {
        if (selbe() && ::unlink(m_name.constData()) == 0)
            return;
        schreiben({}, nullptr);
    }

private:
    enum class Pruefung { Gut, Ersetzt, Unbrauchbar };

    // Opened (m_fd), none there (false, m_meldung empty), refused (false,
    // m_meldung), or gone meanwhile (true, m_fd -1: tried again).
    bool oeffnen(Zugang zugang)
    {
        const QString datei = QStringLiteral("Die Datei '") + m_pfad + QStringLiteral("' kann nicht benutzt werden: ");
        // What stands there is looked at first, for a device may act on an
        // open alone; where nothing stands, nothing is opened but to make it.
        struct stat st {};
        if (::lstat(m_name.constData(), &st) != 0) {
            if (errno == ENOENT && zugang != Zugang::Anlegen)
                return false;
        } else if (!S_ISLNK(st.st_mode)) {
            if (const int art = TextDatei::keineDatei(st.st_mode)) {
                m_meldung = TextDatei::leseMeldung(m_pfad, art);
                return false;
            }
        }
        const int flags = (zugang == Zugang::Lesen ? O_RDONLY : O_RDWR) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        m_fd = ::open(m_name.constData(), flags);
        // One this user may only read (another user's) is read and emptied
        // as before, without its lock, which needs a descriptor for writing.
        if (m_fd < 0 && (errno == EACCES || errno == EROFS) && zugang == Zugang::Sperren)
            m_fd = ::open(m_name.constData(), (flags & ~O_RDWR) | O_RDONLY);
        bool anlegen = false;
        if (m_fd < 0 && errno == ENOENT && zugang == Zugang::Anlegen) {
            anlegen = true;
            m_fd = ::open(m_name.constData(), flags | O_CREAT | O_EXCL, 0666);
            if (m_fd < 0 && errno == EEXIST)
                return true;
            m_neu = m_fd >= 0;
        }
        if (m_fd >= 0)
            return true;
        const int fehler = errno;
        if (fehler == EINTR)
            return true;
        if (anlegen) {
            m_meldung = TextDatei::fehlerMeldung(m_pfad, fehler);
            return false;
        }
        if (fehler == ENOENT)
            return false;
        if (fehler == ELOOP) {
            // A link in its place (O_NOFOLLOW), or one that another program
            // has put a file in place of again: opened anew.
            if (::lstat(m_name.constData(), &st) != 0 || S_ISLNK(st.st_mode)) {
                m_meldung = datei + QStringLiteral("an ihrer Stelle steht eine Verknüpfung.");
                return false;
            }
            if (S_ISREG(st.st_mode))
                return true;
        }
        m_meldung = datei + TextDatei::fehlerGrund(fehler) + u'.';
        return false;
    }

    // What the descriptor holds: a regular file, this name's alone, within
    // the bound; Ersetzt where the name names it no longer.
    Pruefung pruefen()
    {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0) {
            m_meldung = TextDatei::leseMeldung(m_pfad, errno);
        } else if (const int art = TextDatei::keineDatei(st.st_mode)) {
            m_meldung = TextDatei::leseMeldung(m_pfad, art);
        } else if (!selbe()) {
            return Pruefung::Ersetzt;
        } else if (st.st_nlink != 1) {
            m_meldung = QStringLiteral("Die Datei '") + m_pfad
                        + QStringLiteral("' kann nicht benutzt werden: sie hat noch einen anderen Namen (eine harte "
                                         "Verknüpfung) und kann die Datei eines anderen sein.");
        } else if (st.st_size > Profil::kNachtragHoechstensBytes) {
            m_meldung = zuGross(st.st_size);
        } else {
            return Pruefung::Gut;
        }
        schliessen();
        return Pruefung::Unbrauchbar;
    }

    QString zuGross(qint64 groesse) const
    {
        const QLocale de(QLocale::German);
        return QStringLiteral("Die Datei '") + m_pfad + QStringLiteral("' kann nicht benutzt werden: sie ist mit ")
               + de.toString(groesse) + QStringLiteral(" Bytes zu groß für vorgemerkte Einstellungen (höchstens ")
               + de.toString(Profil::kNachtragHoechstensBytes) + QStringLiteral(" Bytes).");
    }

    // The name names the open file itself (not a link to it).
    bool selbe() const { return selbeDatei(m_fd, m_name, false); }

    void schliessen()
    {
        m_riegel.reset();
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        m_neu = false;
    }

    QString m_pfad;
    QByteArray m_name;
    int m_fd = -1;
    bool m_neu = false;
    std::optional<Riegel> m_riegel;
    QByteArray m_bytes; // as read or last written
    QString m_meldung;
    bool m_gesperrt = false;
};

// A record a single write would make: one whose section, key or value a
// write refuses is a line that cannot be read, never made.
std::optional<Profil::Nachtrag> nachtragGueltig(const QString &zeile)
{
    std::optional<Profil::Nachtrag> n = nachtragLesen(zeile);
    if (n && abgelehnt(n->section, n->key, n->wert, nullptr))
        return std::nullopt;
    return n;
}

// The journal of a file that a write holds the lock of: taken, where there
// is one, from its read until it is emptied after the write, so no change
// kept meanwhile is lost and none is made twice.
class Journal
{
public:
    Journal(const QString &file, Profil::Warten warten)
        : m_datei(file), m_pfad(Profil::nachtragsDatei(file)), m_journal(m_pfad, warten, JournalDatei::Zugang::Sperren)
    {
        m_meldung = m_journal.meldung();
        m_gesperrt = m_journal.gesperrt();
        m_da = m_journal.offen() && m_journal.lesen(&m_zeilen, &m_meldung);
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
    // Makes the kept changes in lines, as one after another in their order
    // would, in one pass; true when one changed them.
    bool anwenden(QStringList &lines)
    {
        struct Schluss {
            QString section;
            QString key;
            std::optional<QString> wert; // set by the journal
            qint64 zeit = 0;             // of its call
            double schritt = 0;          // added after it
        };
        QList<Schluss> schluesse;
        QHash<QString, qsizetype> index;
        for (const QString &zeile : std::as_const(m_zeilen)) {
            const std::optional<Profil::Nachtrag> n = nachtragGueltig(zeile);
            if (!n) {
                m_bleiben.append(zeile);
                continue;
            }
            ++m_gemacht;
            const QString f = n->section.toCaseFolded() + u']' + n->key.trimmed().toCaseFolded();
            auto it = index.constFind(f);
            if (it == index.constEnd()) {
                schluesse.append(Schluss{n->section, n->key, std::nullopt, 0, 0});
                it = index.insert(f, schluesse.size() - 1);
            }
            Schluss &s = schluesse[*it];
            if (n->art == Profil::Aenderung::Setzen) {
                // A value of an earlier call than the one before it is no change.
                if (s.wert && n->zeit < s.zeit)
                    continue;
                s.wert = n->wert.isNull() ? QStringLiteral("") : n->wert;
                s.zeit = n->zeit;
                s.schritt = 0;
            } else {
                s.schritt += n->schritt;
            }
        }
        if (schluesse.isEmpty())
            return false;
        Sammelsetzen plan(lines);
        bool geaendert = false;
        const QString zeiten = QString::fromLatin1(Profil::kZeitenAbschnitt);
        for (Schluss &s : schluesse) {
            // A value gives way to one of a later call the file holds.
            if (s.wert) {
                const Profil::Nachtrag n{s.section, s.key, Profil::Aenderung::Setzen, *s.wert, 0, s.zeit};
                const qint64 zeit = zeitVon(plan.wert(zeiten, zeitSchluessel(n)), plan.wert(s.section, s.key));
                if (!spaeter(n, zeit, [] { return true; })) {
                    if (s.schritt == 0)
                        continue;
                    s.wert.reset();
                } else if (s.zeit > 0) {
                    geaendert = plan.setzen(zeiten, zeitSchluessel(n), zeitEintrag(n)) || geaendert;
                }
            }
            QString wert;
            if (!s.wert)
                wert = Profil::addiert(plan.wert(s.section, s.key), s.schritt);
            else if (s.schritt != 0)
                wert = Profil::addiert(unquote(*s.wert), s.schritt);
            else
                wert = *s.wert;
            geaendert = plan.setzen(s.section, s.key, wert) || geaendert;
        }
        plan.fertig();
        return geaendert;
    }
    // After the file took the changes: lines that cannot be read go aside
    // once, and the journal goes. Where they cannot go aside, the journal
    // keeps them alone (or stays as it is where it held nothing else); where
    // it cannot be rewritten either, it stays whole, its changes made again
    // by the next write. What became of those lines, for the sink.
    QString leeren()
    {
        // A write that found no journal removes none: one made meanwhile
        // holds another program's change.
        if (!m_da)
            return QString();
        QString bericht;
        if (!m_bleiben.isEmpty() && !beiseitelegen(&bericht)) {
            QString meldung;
            bool unversehrt = true;
            if (m_gemacht == 0 || m_journal.schreiben(m_bleiben, &meldung, &unversehrt))
                return bericht;
            return bericht + QStringLiteral(" Auch die Vormerkungen bleiben dort und werden beim nächsten Schreiben noch "
                                            "einmal gemacht: ")
                   + (unversehrt ? meldung
                                 : meldung.chopped(1) + QStringLiteral("; ihr Inhalt ließ sich nicht wiederherstellen."));
        }
        m_journal.entfernen();
        return bericht;
    }

private:
    // The lines that cannot be read into a new file beside the journal.
    bool beiseitelegen(QString *bericht) const
    {
        const QString zeilen = m_bleiben.size() == 1 ? QStringLiteral("Eine Zeile, die keine Vormerkung ist,")
                                                     : QString::number(m_bleiben.size())
                                                           + QStringLiteral(" Zeilen, die keine Vormerkungen sind,");
        QString meldung;
        const QString ziel = TextDatei::writeNewFrei(
            [this](int n) { return Profil::beiseiteDatei(m_datei) + (n > 1 ? u'-' + QString::number(n) : QString()); }, 100,
            TextDatei::zeilenBytes(m_bleiben), &meldung, m_pfad);
        if (!ziel.isEmpty()) {
            *bericht = zeilen + QStringLiteral(" aus '") + m_pfad + QStringLiteral("' beiseitegelegt in '") + ziel
                       + QStringLiteral("'.");
            return true;
        }
        *bericht = zeilen + (m_bleiben.size() == 1 ? QStringLiteral(" bleibt in '") : QStringLiteral(" bleiben in '")) + m_pfad
                   + QStringLiteral("': ") + meldung;
        return false;
    }

    QString m_datei;
    QString m_pfad;
    JournalDatei m_journal;
    QStringList m_zeilen;
    QStringList m_bleiben; // lines that cannot be read
    qsizetype m_gemacht = 0;
    QString m_meldung;
    bool m_gesperrt = false;
    bool m_da = false;
};

// Runs change on the file's lines under the file's lock and writes them back,
// after the changes its journal keeps (mitJournal). *gesperrt (when given):
// whether a failure was a lock's. *bericht: what the journal did beside,
// for the sink once every lock is let go (it may write settings itself).
template<typename F>
bool unterSperre(const QString &file, QString *meldung, F change, const std::function<bool(const QStringList &)> &writer,
                 Profil::Warten warten, bool *gesperrt, bool mitJournal, QString *bericht)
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
            *bericht = journal->leeren(); // the file holds them already
        return true;
    }
    const bool ok = writer ? writer(lines) : TextDatei::writeLines(file, lines, nullptr, meldung);
    if (ok) {
        riegel.riegel.ohneMelden();
        if (journal)
            *bericht = journal->leeren();
    }
    return ok;
}

// Changes the journal at pfad under its lock, made where missing: change
// gets its lines and says whether it changed them. False (*meldung,
// *gesperrt) where it cannot be used, read or written; a journal this call
// made goes again then.
template<typename F>
bool journalAendern(const QString &pfad, Profil::Warten warten, QString *meldung, bool *gesperrt, F change)
{
    JournalDatei journal(pfad, warten, JournalDatei::Zugang::Anlegen);
    QStringList lines;
    QString grund = journal.meldung();
    if (gesperrt)
        *gesperrt = journal.gesperrt();
    if (journal.offen() && journal.lesen(&lines, &grund)) {
        if (!change(lines) || journal.schreiben(lines, &grund))
            return true;
        if (journal.neu())
            journal.entfernen();
    }
    if (meldung)
        *meldung = grund;
    return false;
}

template<typename F>
bool modify(const QString &file, QString *meldung, F change, const std::function<bool(const QStringList &)> &writer = {},
            Profil::Warten warten = Profil::Warten::Normal, bool *gesperrt = nullptr, bool mitJournal = true)
{
    QString bericht;
    const bool ok = unterSperre(file, meldung, change, writer, warten, gesperrt, mitJournal, &bericht);
    if (!bericht.isEmpty())
        melden(bericht);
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

// Whether the value of the call at n.zeit comes after the key's in lines.
bool spaeterAls(const QStringList &lines, const Profil::Nachtrag &n, const Profil::OhneZeit &ohneZeit)
{
    bool da = false;
    const QString wert = wertIn(lines, n.section, n.key, &da);
    const qint64 zeit = zeitVon(wertIn(lines, QString::fromLatin1(Profil::kZeitenAbschnitt), zeitSchluessel(n), nullptr), wert);
    return spaeter(n, zeit, [&] { return !ohneZeit || ohneZeit(wert, da); });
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

bool weitergeben(const QString &file, const Nachtrag &nachtrag, const OhneZeit &ohneZeit, QString *meldung, Warten warten,
                 bool *gesperrt, bool *gewichen)
{
    if (gesperrt)
        *gesperrt = false;
    if (gewichen)
        *gewichen = false;
    if (abgelehnt(nachtrag.section, nachtrag.key, nachtrag.wert, meldung))
        return false;
    const QString zeiten = QString::fromLatin1(kZeitenAbschnitt);
    bool weichen = false;
    const bool ok = modify(file, meldung, [&](QStringList &lines) {
        weichen = !spaeterAls(lines, nachtrag, ohneZeit);
        if (weichen)
            return false;
        // A value the key holds already writes nothing, its time neither: a
        // start that changes no value leaves the file as it is.
        if (!setzen(lines, nachtrag.section, nachtrag.key, nachtrag.wert))
            return false;
        setzen(lines, zeiten, zeitSchluessel(nachtrag), zeitEintrag(nachtrag));
        return true;
    }, {}, warten, gesperrt);
    if (gewichen)
        *gewichen = ok && weichen;
    return ok;
}

bool neuer(const QString &file, const Nachtrag &nachtrag, const OhneZeit &ohneZeit)
{
    return spaeterAls(TextDatei::readLines(file), nachtrag, ohneZeit);
}

QString nachtragsDatei(const QString &file) { return file + QStringLiteral(".nachtrag"); }

QString beiseiteDatei(const QString &file) { return nachtragsDatei(file) + QStringLiteral(".unlesbar"); }

void setMelder(Melder m) { melder() = std::move(m); }

qint64 zeilenBesucheFuerTests() { return t_zeilenBesuche; }

bool vormerken(const QString &file, const Nachtrag &nachtrag, Warten warten, QString *meldung, bool *gesperrt,
               bool *gewichen)
{
    if (gesperrt)
        *gesperrt = false;
    if (gewichen)
        *gewichen = false;
    if (abgelehnt(nachtrag.section, nachtrag.key, nachtrag.wert, meldung))
        return false;
    // Opened once, never through a link, and locked, read and rewritten
    // through that descriptor.
    return journalAendern(nachtragsDatei(file), warten, meldung, gesperrt, [&](QStringList &lines) {
        // A value in place of the one kept for the key, a step added to the
        // one kept; the change goes last, as the latest. A value gives way
        // to one kept of a later call.
        Nachtrag neu = nachtrag;
        bool weichen = false;
        lines.removeIf([&](const QString &zeile) {
            const std::optional<Nachtrag> alt = nachtragLesen(zeile);
            if (!alt || !selberEintrag(*alt, neu))
                return false;
            if (neu.art == Aenderung::Setzen && alt->zeit > neu.zeit) {
                weichen = true;
                return false;
            }
            neu.schritt += alt->schritt;
            return true;
        });
        if (gewichen)
            *gewichen = weichen;
        if (weichen)
            return false;
        lines.append(nachtragZeile(neu));
        return true;
    });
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
    JournalDatei journal(nachtragsDatei(file), Warten::Nie, JournalDatei::Zugang::Lesen);
    QStringList lines;
    QString grund;
    if (!journal.offen() || !journal.lesen(&lines, &grund))
        return 0;
    return std::count_if(lines.cbegin(), lines.cend(), [](const QString &z) { return nachtragGueltig(z).has_value(); });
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
        Sammelsetzen plan(lines);
        bool geaendert = false;
        for (qsizetype n = 0; n < keys.size(); ++n) {
            if (!keyErlaubt(keys[n])) {
                gueltig = false; // such a key is never written
                continue;
            }
            const QString wert = change(n, plan.wert(section, keys[n]));
            if (wert.isNull())
                continue;
            if (hatZeilenende(wert)) {
                gueltig = false;
                continue;
            }
            geaendert = plan.setzen(section, keys[n], wert) || geaendert;
        }
        plan.fertig();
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
