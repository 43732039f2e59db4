// TestUmgebung – isolated folders for tests.
#include "TestUmgebung.h"

#include "DateiSperre.h"
#include "Dialog.h"
#include "Einzelinstanz.h"
#include "Kommandozeile.h"
#include "Ordner.h"
#include "Protokoll.h"
#include "Schichten.h"
#include "SpezialOrdner.h"
#include "TextDatei.h"
#include "Tasten.h"
#include "Uhr.h"
#include "Zustand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <clocale>
#include <cstdlib>

void TestProzessGrundlagen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("LC_ALL"))
        qputenv("LC_ALL", "de_DE.UTF-8");
    std::setlocale(LC_ALL, "");
    SchichtenVerbinden();
}

void TestProzessVorbereiten()
{
    TestProzessGrundlagen();
    // Nothing a test does may reach the real home, even before a fixture exists.
    static QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/.local/share")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path() + QStringLiteral("/.cache")));
    // Qt makes its runtime folder in the temporary folder where none is named.
    const QString laufzeit = home.path() + QStringLiteral("/run");
    QDir().mkpath(laufzeit);
    QFile::setPermissions(laufzeit, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(laufzeit));
    qunsetenv("DELVOR_NOW");
}

// Every fixture lives in the system's temporary folder as it was when the
// first one was made: each fixture points TMPDIR into itself, and a folder
// that is gone would put the next one at the root of the file system.
QString TestTemporaerBasis()
{
    static const QString basis = QDir::tempPath();
    return basis;
}

namespace {

QString fixtureVorlage()
{
    return TestTemporaerBasis() + u'/' + QCoreApplication::applicationName() + QStringLiteral("-XXXXXX");
}

// What a fixture points into itself; a fixture gives them back when it goes,
// so nothing run after it recreates its folders under the temporary folder.
constexpr const char *kUmgebungsvariablen[] = {"HOME",          "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                               "XDG_CACHE_HOME", "DELVOR_WINDIR",   "TMPDIR",
                                               "XDG_RUNTIME_DIR", "DELVOR_LAUFZEITORDNER"};

} // namespace

TestUmgebung::TestUmgebung(const QString &programName)
    : m_dir(std::make_unique<QTemporaryDir>(fixtureVorlage()))
{
    const QString r = m_dir->path();
    for (const char *name : kUmgebungsvariablen)
        m_vorher.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    QDir().mkpath(r + QStringLiteral("/home"));
    QDir().mkpath(r + QStringLiteral("/prg"));
    QDir().mkpath(r + QStringLiteral("/tmp"));
    qputenv("HOME", QFile::encodeName(r + QStringLiteral("/home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(r + QStringLiteral("/home/.local/share")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(r + QStringLiteral("/home/.cache")));
    qputenv("DELVOR_WINDIR", QFile::encodeName(windowsFolder()));
    qputenv("TMPDIR", QFile::encodeName(r + QStringLiteral("/tmp")));
    // The single-instance socket of a fixture lives in the fixture.
    QDir().mkpath(r + QStringLiteral("/run"));
    QFile::setPermissions(r + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(r + QStringLiteral("/run")));
    qputenv("DELVOR_LAUFZEITORDNER", QFile::encodeName(r + QStringLiteral("/run")));
    Einzelinstanz::freigeben();
    qunsetenv("Tmp");
    qunsetenv("Temp");
    qunsetenv("TMP");
    qunsetenv("TEMP");
    TestUmgebungImKind(programFolder() + u'/' + programName);
}

void TestUmgebungImKind(const QString &programmDatei)
{
    SpezialOrdner::setProgramFile(programmDatei);
    Kommandozeile::setText(QStringLiteral(""));
    OrdnerZuruecksetzen();
    ZustandZuruecksetzen();
    DebugLogZuruecksetzen();
    Dialog::clearScript();
    Dialog::clearShown();
    Uhr::reset();
    Tasten::reset();
    TextDatei::setStoerung({});
    DateiRiegel::setStoerung({});
}

TestUmgebung::~TestUmgebung()
{
    Einzelinstanz::freigeben();
    TextDatei::setStoerung({});
    DateiRiegel::setStoerung({});
    OrdnerZuruecksetzen();
    Kommandozeile::setText(QString());
    SpezialOrdner::setProgramFile(QString());
    Dialog::clearScript();
    Uhr::reset();
    Tasten::reset();
    // Only what still points into this fixture: a fixture made before this
    // one went keeps its own values.
    const QByteArray wurzel = QFile::encodeName(m_dir->path());
    for (const Variable &v : std::as_const(m_vorher)) {
        const QByteArray jetzt = qgetenv(v.name);
        if (jetzt != wurzel && !jetzt.startsWith(wurzel + '/'))
            continue;
        if (v.gesetzt)
            qputenv(v.name, v.wert);
        else
            qunsetenv(v.name);
    }
}

QString TestUmgebung::root() const { return m_dir->path(); }
QString TestUmgebung::programFolder() const { return m_dir->path() + QStringLiteral("/prg"); }
QString TestUmgebung::configFolder() const { return m_dir->path() + QStringLiteral("/home/.config"); }
QString TestUmgebung::settingsFolder() const { return configFolder() + QStringLiteral("/Zuvrigs-Zovaderov"); }
QString TestUmgebung::windowsFolder() const { return m_dir->path() + QStringLiteral("/windows"); }

QString TestUmgebung::writeFile(const QString &path, const QStringList &lines)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    TextDatei::writeLines(path, lines);
    return path;
}

void TestUmgebung::writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush())
        qFatal("TestUmgebung::writeBytes: %s", qPrintable(path));
}
