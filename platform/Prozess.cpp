// Prozess – program starts with argument lists, the desktop's "Open" and the
// recorder for tests.
#include "Prozess.h"

#include "Pfad.h"

#include <QFileInfo>
#include <QProcess>

namespace {

struct Zustand
{
    bool aufzeichnen = false;
    bool antwort = true;
    QList<Prozess::Aufruf> aufrufe;
    Prozess::Oeffner oeffner = nullptr;
    Prozess::Oeffner pruefung = nullptr;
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

int startUndWarten(const QString &programm, const QStringList &argumente, const QString &ordner, int grenzeMs)
{
    Zustand &z = zustand();
    if (z.aufzeichnen) {
        z.aufrufe.append({QStringLiteral("warten"), programm, argumente, ordner, grenzeMs});
        return z.antwort ? 0 : -1;
    }
    if (programm.isEmpty())
        return -1;
    auto *p = new QProcess;
    p->setProgram(programm);
    p->setArguments(argumente);
    if (!ordner.isEmpty())
        p->setWorkingDirectory(ordner);
    p->start();
    if (!p->waitForStarted()) {
        delete p;
        return -1;
    }
    if (p->waitForFinished(grenzeMs < 0 ? -1 : grenzeMs)) {
        const int code = p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
        delete p;
        return code;
    }
    // Still running at the limit: released, not killed; the object goes when
    // the program ends.
    QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
    return -1;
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
    Zustand &z = zustand();
    if (z.aufzeichnen || !z.oeffner) {
        z.aufrufe.append({QStringLiteral("oeffnen"), adresse.toString(), {}, {}, 0});
        return z.aufzeichnen ? z.antwort : false;
    }
    return z.oeffner(adresse);
}

bool oeffnenAdresse(const QString &adresse)
{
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
void aufzeichnen(bool an) { zustand().aufzeichnen = an; }
void setAntwort(bool gelingt) { zustand().antwort = gelingt; }
QList<Aufruf> aufgezeichnet() { return zustand().aufrufe; }
void aufzeichnungLoeschen() { zustand().aufrufe.clear(); }

} // namespace Prozess
