// Registry – file-backed registry values.
#include "Registry.h"

#include "DateiSperre.h"
#include "Pfad.h"
#include "SpezialOrdner.h"
#include "TextDatei.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <vector>

namespace {

struct Eintrag {
    QString name;
    Registry::Wert wert;
};

struct Schluessel {
    QString pfad; // root and path, "\"-joined, as first written
    std::vector<Eintrag> werte;
};

using Baum = std::vector<Schluessel>;

QString &dateiOverride()
{
    static QString s;
    return s;
}

// "HKEY_CURRENT_USER" + "\" + the path's names; empty names dropped.
QString vollerPfad(const QString &root, const QString &path)
{
    QStringList teile{root.trimmed()};
    for (const QString &t : Pfad::normal(path).split(u'/', Qt::SkipEmptyParts))
        teile << t;
    return teile.join(u'\\');
}

bool gleich(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString escape(const QString &s)
{
    QString out;
    out.reserve(s.size() + 2);
    for (const QChar c : s) {
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'"')
            out += QLatin1String("\\\"");
        else if (c == u'\r')
            out += QLatin1String("\\r");
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else
            out += c;
    }
    return out;
}

// Reads a quoted text starting at s[i] == '"'; i ends behind the closing quote.
bool unescape(const QString &s, qsizetype &i, QString *out)
{
    if (i >= s.size() || s[i] != u'"')
        return false;
    ++i;
    out->clear();
    while (i < s.size()) {
        const QChar c = s[i++];
        if (c == u'"')
            return true;
        if (c == u'\\' && i < s.size()) {
            const QChar e = s[i++];
            *out += e == u'r' ? QChar(u'\r') : e == u'n' ? QChar(u'\n') : e;
        } else {
            *out += c;
        }
    }
    return false;
}

Baum lesen(const QString &file, bool *ok = nullptr, int *fehler = nullptr)
{
    Baum baum;
    bool gelesen = false;
    const QStringList lines = TextDatei::readLines(file, &gelesen, fehler);
    if (ok)
        *ok = gelesen || !QFileInfo::exists(file);
    for (const QString &line : lines) {
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            baum.push_back({line.mid(1, line.size() - 2), {}});
            continue;
        }
        if (baum.empty())
            continue;
        Eintrag e;
        qsizetype i = 0;
        if (line.startsWith(u'@')) {
            i = 1;
        } else if (!unescape(line, i, &e.name)) {
            continue;
        }
        if (i >= line.size() || line[i] != u'=')
            continue;
        const QString rest = line.mid(i + 1);
        if (rest.startsWith(u'"')) {
            qsizetype j = 0;
            if (!unescape(rest, j, &e.wert.text))
                continue;
            e.wert.typ = Registry::Typ::Text;
        } else if (rest.startsWith(QLatin1String("dword:"))) {
            bool zahlOk = false;
            e.wert.zahl = qint32(rest.mid(6).toUInt(&zahlOk, 16));
            if (!zahlOk)
                continue;
            e.wert.typ = Registry::Typ::Zahl32;
        } else if (rest.startsWith(QLatin1String("hex:"))) {
            e.wert.typ = Registry::Typ::Bytes;
            e.wert.bytes = QByteArray::fromHex(rest.mid(4).remove(u',').toLatin1());
        } else {
            continue;
        }
        baum.back().werte.push_back(e);
    }
    return baum;
}

QStringList zeilen(const Baum &baum)
{
    QStringList out{QStringLiteral("REGEDIT4")};
    for (const Schluessel &k : baum) {
        out << QString() << u'[' + k.pfad + u']';
        for (const Eintrag &e : k.werte) {
            QString line = e.name.isEmpty() ? QStringLiteral("@=") : u'"' + escape(e.name) + QStringLiteral("\"=");
            switch (e.wert.typ) {
            case Registry::Typ::Text:
                line += u'"' + escape(e.wert.text) + u'"';
                break;
            case Registry::Typ::Zahl32:
                line += QStringLiteral("dword:%1").arg(quint32(e.wert.zahl), 8, 16, QLatin1Char('0'));
                break;
            case Registry::Typ::Bytes: {
                QStringList hex;
                for (const char b : e.wert.bytes)
                    hex << QStringLiteral("%1").arg(quint8(b), 2, 16, QLatin1Char('0'));
                line += QStringLiteral("hex:") + hex.join(u',');
                break;
            }
            }
            out << line;
        }
    }
    return out;
}

Schluessel *finden(Baum &baum, const QString &pfad)
{
    for (Schluessel &k : baum)
        if (gleich(k.pfad, pfad))
            return &k;
    return nullptr;
}

// Runs change on the store under its lock and writes it back when it says
// so. A refusal, and a change that says no, leaves *grund (when given) why.
template<typename F>
bool aendern(QString *grund, F change)
{
    QString warum;
    const auto abgelehnt = [&](const QString &text) {
        warum = text;
        return false;
    };
    const auto zurueck = qScopeGuard([&] {
        if (grund)
            *grund = warum;
    });
    const QString file = Registry::datei();
    // Never in a folder that is not known: not at the file system's root.
    if (file.isEmpty())
        return abgelehnt(QStringLiteral("Der Ordner der Registrierungsdatei ist unbekannt."));
    QDir().mkpath(QFileInfo(file).absolutePath());
    // A lock that reads nothing of its lock file: a FIFO in its place holds
    // up no write, and the lock of a killed writer goes with it.
    const DateiSperre sperre(DateiSperre::fuer(file), 5000);
    if (!sperre.gehalten())
        return abgelehnt(QStringLiteral("Die Registrierungsdatei '") + file + QStringLiteral("' bleibt unverändert, denn ")
                         + sperre.grund() + u'.');
    bool ok = false;
    int fehler = 0;
    Baum baum = lesen(file, &ok, &fehler);
    if (!ok) // never overwrite a store that could not be read
        return abgelehnt(TextDatei::leseMeldung(file, fehler).chopped(1) + QStringLiteral("; sie bleibt unverändert."));
    bool schreiben = false;
    if (!change(baum, schreiben, warum))
        return false;
    return !schreiben || TextDatei::writeLines(file, zeilen(baum), nullptr, &warum);
}

} // namespace

namespace Registry {

QString datei()
{
    if (!dateiOverride().isEmpty())
        return dateiOverride();
    const QString ordner = SpezialOrdner::appDataFolder();
    return ordner.isEmpty() ? ordner : ordner + QStringLiteral("/Zuvrigs-Zovaderov/Registry.reg");
}

void setDatei(const QString &path) { dateiOverride() = Pfad::normal(path); }

bool keyExists(const QString &root, const QString &path)
{
    Baum baum = lesen(datei());
    return finden(baum, vollerPfad(root, path)) != nullptr;
}

QString schluesselFehlt(const QString &root, const QString &path)
{
    return QStringLiteral("Der Schlüssel '") + vollerPfad(root, path)
           + QStringLiteral("' steht nicht in der Registrierungsdatei.");
}

bool createKey(const QString &root, const QString &path, bool *created, QString *grund)
{
    if (created)
        *created = false;
    const QString voll = vollerPfad(root, path);
    return aendern(grund, [&](Baum &baum, bool &schreiben, QString &) {
        const QStringList teile = voll.split(u'\\');
        QString pfad;
        for (const QString &t : teile) {
            pfad = pfad.isEmpty() ? t : pfad + u'\\' + t;
            if (!finden(baum, pfad)) {
                baum.push_back({pfad, {}});
                schreiben = true;
                if (created && pfad.size() == voll.size())
                    *created = true;
            }
        }
        return true;
    });
}

bool readValue(const QString &root, const QString &path, const QString &name, Wert *wert)
{
    Baum baum = lesen(datei());
    const Schluessel *k = finden(baum, vollerPfad(root, path));
    if (!k)
        return false;
    for (const Eintrag &e : k->werte)
        if (gleich(e.name, name)) {
            if (wert)
                *wert = e.wert;
            return true;
        }
    return false;
}

bool writeValue(const QString &root, const QString &path, const QString &name, const Wert &wert, QString *grund)
{
    const QString voll = vollerPfad(root, path);
    return aendern(grund, [&](Baum &baum, bool &schreiben, QString &warum) {
        Schluessel *k = finden(baum, voll);
        if (!k) {
            warum = schluesselFehlt(root, path);
            return false;
        }
        schreiben = true;
        for (Eintrag &e : k->werte)
            if (gleich(e.name, name)) {
                e.wert = wert;
                return true;
            }
        k->werte.push_back({name, wert});
        return true;
    });
}

bool deleteValue(const QString &root, const QString &path, const QString &name, QString *grund)
{
    const QString voll = vollerPfad(root, path);
    return aendern(grund, [&](Baum &baum, bool &schreiben, QString &warum) {
        Schluessel *k = finden(baum, voll);
        if (!k) {
            warum = schluesselFehlt(root, path);
            return false;
        }
        for (auto it = k->werte.begin(); it != k->werte.end(); ++it)
            if (gleich(it->name, name)) {
                k->werte.erase(it);
                schreiben = true;
                return true;
            }
        warum = QStringLiteral("Der Wert '") + name + QStringLiteral("' steht nicht im Schlüssel '") + voll
                + QStringLiteral("'.");
        return false;
    });
}

} // namespace Registry
