// Prozess – program starts with argument lists, the desktop's "Open" and the
// recorder for tests.
#include "Prozess.h"

#include "Pfad.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

namespace {

struct Zustand
{
    bool aufzeichnen = false;
    bool antwort = true;
    QList<Prozess::Aufruf> aufrufe;
    Prozess::Oeffner oeffner = nullptr;
    Prozess::Oeffner pruefung = nullptr;
    Prozess::EndeAbfrage ende = nullptr;
};

Zustand &zustand()
{
    static Zustand z;
    return z;
}

} // namespace

namespace Prozess {

bool startDetached(const QString &programm, const QStringList &argumente, const QString &ordner, qint64 *pid)
{
    Zustand &z = zustand();
    if (pid)
        *pid = 0;
    if (endeGekommen())
        return false;
    if (z.aufzeichnen) {
        z.aufrufe.append({QStringLiteral("start"), programm, argumente, ordner, 0});
        if (pid && z.antwort)
            *pid = 4711;
        return z.antwort;
    }
    if (programm.isEmpty())
        return false;
    const bool gestartet = QProcess::startDetached(programm, argumente, ordner, pid);
    if (!gestartet && pid)
        *pid = 0;
    return gestartet;
}

namespace {
const char *const kFensterstilVariable = "DELVOR_FENSTERSTIL";
}

bool startDetached(const QString &programm, const QStringList &argumente, const QString &ordner, Fensterstil stil)
{
    if (stil == Fensterstil::Normal)
        return startDetached(programm, argumente, ordner);
    if (endeGekommen())
        return false;
    Zustand &z = zustand();
    if (z.aufzeichnen) {
        z.aufrufe.append({QStringLiteral("start"), programm, argumente, ordner, 0, int(stil)});
        return z.antwort;
    }
    if (programm.isEmpty())
        return false;
    QProcess p;
    p.setProgram(programm);
    p.setArguments(argumente);
    if (!ordner.isEmpty())
        p.setWorkingDirectory(ordner);
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QString::fromLatin1(kFensterstilVariable),
                    stil == Fensterstil::Maximiert ? QStringLiteral("maximiert") : QStringLiteral("minimiert"));
    p.setProcessEnvironment(umgebung);
    return p.startDetached();
}

Fensterstil fensterstilBeimStart()
{
    const QByteArray wert = qgetenv(kFensterstilVariable);
    qunsetenv(kFensterstilVariable);
    if (wert == "maximiert")
        return Fensterstil::Maximiert;
    return wert == "minimiert" ? Fensterstil::MinimiertOhneFokus : Fensterstil::Normal;
}

namespace {
// How often a wait asks the end query: an end announced without leaving the
// event loops (a window that stays) still ends the wait within a moment.
constexpr int kEndeFrageMs = 100;
} // namespace

Warteergebnis startUndWarten(const QString &programm, const QStringList &argumente, const QString &ordner,
                             int grenzeMs)
{
    if (endeGekommen())
        return {Warteende::Programmende};
    Zustand &z = zustand();
    if (z.aufzeichnen) {
        z.aufrufe.append({QStringLiteral("warten"), programm, argumente, ordner, grenzeMs});
        return z.antwort ? Warteergebnis{Warteende::Beendet, 0} : Warteergebnis{};
    }
    if (programm.isEmpty())
        return {};
    auto *p = new QProcess;
    p->setProgram(programm);
    p->setArguments(argumente);
    if (!ordner.isEmpty())
        p->setWorkingDirectory(ordner);
    // Nobody reads what it writes; no pipe of ours outlives this program
    // under a program left running.
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    p->start();
    if (!p->waitForStarted()) {
        delete p;
        return {};
    }
    QEventLoop schleife;
    bool grenzeErreicht = false;
    QObject::connect(p, &QProcess::finished, &schleife, &QEventLoop::quit);
    QTimer grenze;
    grenze.setSingleShot(true);
    // Never before the limit (a coarse timer may come 5 % early).
    grenze.setTimerType(Qt::PreciseTimer);
    QObject::connect(&grenze, &QTimer::timeout, &schleife, [&] {
        grenzeErreicht = true;
        schleife.quit();
    });
    QTimer endeFrage;
    QObject::connect(&endeFrage, &QTimer::timeout, &schleife, [&] {
        if (endeGekommen())
            schleife.quit();
    });
    if (grenzeMs >= 0)
        grenze.start(grenzeMs);
    endeFrage.start(kEndeFrageMs);
    // Left at once when the end has left the event loops already.
    if (p->state() != QProcess::NotRunning)
        schleife.exec(QEventLoop::ExcludeUserInputEvents);
    if (p->state() == QProcess::NotRunning) {
        const int code = p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
        delete p;
        return {Warteende::Beendet, code};
    }
    // Still running: released, not killed; the object goes when the program
    // ends. A loop left neither by the program nor by the limit was left by
    // the program's end.
    QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
    return {grenzeErreicht ? Warteende::Grenze : Warteende::Programmende};
}

QString ausfuehrbar(const QString &programm)
{
    const bool exe = programm.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive);
    // A bare name is looked up on the search path by the start itself.
    if (!programm.contains(u'/') && !programm.contains(u'\\'))
        return exe ? programm.chopped(4) : programm;
    const auto datei = [](const QString &name) {
        const QString gefunden = Pfad::findNoCase(name);
        return QFileInfo(gefunden).isFile() ? gefunden : QString();
    };
    if (!exe) {
        const QString gefunden = datei(programm);
        return gefunden.isEmpty() ? programm : gefunden;
    }
    const QString ohne = datei(programm.chopped(4));
    if (!ohne.isEmpty())
        return ohne;
    const QString mit = datei(programm);
    return mit.isEmpty() ? Pfad::normal(programm.chopped(4)) : mit;
}

QString ausfuehrbareDatei(const QString &pfad)
{
    if (!pfad.startsWith(u'/'))
        return {};
    const QFileInfo info(pfad);
    return info.isFile() && info.isExecutable() ? pfad : QString();
}

QString befehlsText(const QString &programm, const QStringList &argumente)
{
    const auto teil = [](const QString &a) { return a.contains(u' ') || a.isEmpty() ? u'"' + a + u'"' : a; };
    QStringList teile{teil(programm)};
    for (const QString &a : argumente)
        teile << teil(a);
    return teile.join(u' ');
}

bool oeffnen(const QUrl &adresse)
{
    if (endeGekommen())
        return false;
    Zustand &z = zustand();
    if (z.aufzeichnen || !z.oeffner) {
        z.aufrufe.append({QStringLiteral("oeffnen"), adresse.toString(), {}, {}, 0});
        return z.aufzeichnen ? z.antwort : false;
    }
    return z.oeffner(adresse);
}

bool oeffnenAdresse(const QString &adresse)
{
    if (endeGekommen())
        return false;
    // A "%" that starts no code stands for itself; coded as "%25", the codes
    // around it stay codes (one lone "%" would make the whole text be taken
    // as uncoded).
    const auto hex = [](QChar c) { return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f'); };
    QString kodiert;
    kodiert.reserve(adresse.size());
    for (qsizetype i = 0; i < adresse.size(); ++i) {
        const bool code = i + 2 < adresse.size() && hex(adresse[i + 1]) && hex(adresse[i + 2]);
        if (adresse[i] == u'%' && !code)
            kodiert += QStringLiteral("%25");
        else
            kodiert += adresse[i];
    }
    const QUrl url(kodiert, QUrl::TolerantMode);
    if (adresse.isEmpty() || !url.isValid() || url.scheme().isEmpty())
        return false;
    Zustand &z = zustand();
    if (z.aufzeichnen || !z.oeffner) {
        z.aufrufe.append({QStringLiteral("oeffnen"), adresse, {}, {}, 0});
        return z.aufzeichnen ? z.antwort : false;
    }
    return z.oeffner(url);
}

bool kannOeffnen(const QUrl &adresse)
{
    const Zustand &z = zustand();
    if (z.aufzeichnen)
        return z.antwort;
    return z.oeffner && z.pruefung && z.pruefung(adresse);
}

void setOeffner(Oeffner oeffner) { zustand().oeffner = oeffner; }
void setOeffnenPruefung(Oeffner pruefung) { zustand().pruefung = pruefung; }
void setEndeAbfrage(EndeAbfrage abfrage) { zustand().ende = abfrage; }
bool endeGekommen() { return zustand().ende && zustand().ende(); }
void aufzeichnen(bool an) { zustand().aufzeichnen = an; }
void setAntwort(bool gelingt) { zustand().antwort = gelingt; }
QList<Aufruf> aufgezeichnet() { return zustand().aufrufe; }
void aufzeichnungLoeschen() { zustand().aufrufe.clear(); }

} // namespace Prozess
