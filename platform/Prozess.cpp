// Prozess – program starts with argument lists, the desktop's "Open" and the
// recorder for tests.
#include "Prozess.h"

#include <QElapsedTimer>
#include <QProcess>

namespace {

struct Zustand
{
    bool aufzeichnen = false;
    bool antwort = true;
    QList<Prozess::Aufruf> aufrufe;
    Prozess::Oeffner oeffner = nullptr;
};

Zustand &zustand()
{
    static Zustand z;
    return z;
}

} // namespace

namespace Prozess {

bool startDetached(const QString &programm, const QStringList &argumente, const QString &ordner)
{
    Zustand &z = zustand();
    if (z.aufzeichnen) {
        z.aufrufe.append({QStringLiteral("start"), programm, argumente, ordner});
        return z.antwort;
    }
    if (programm.isEmpty())
        return false;
    return QProcess::startDetached(programm, argumente, ordner);
}

int startUndWarten(const QString &programm, const QStringList &argumente, const QString &ordner, int grenzeMs)
{
    Zustand &z = zustand();
    if (z.aufzeichnen) {
        z.aufrufe.append({QStringLiteral("warten"), programm, argumente, ordner});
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

bool oeffnen(const QUrl &adresse)
{
    Zustand &z = zustand();
    if (z.aufzeichnen || !z.oeffner) {
        z.aufrufe.append({QStringLiteral("oeffnen"), adresse.toString(), {}, {}});
        return z.aufzeichnen ? z.antwort : false;
    }
    return z.oeffner(adresse);
}

void setOeffner(Oeffner oeffner) { zustand().oeffner = oeffner; }
void aufzeichnen(bool an) { zustand().aufzeichnen = an; }
void setAntwort(bool gelingt) { zustand().antwort = gelingt; }
QList<Aufruf> aufgezeichnet() { return zustand().aufrufe; }
void aufzeichnungLoeschen() { zustand().aufrufe.clear(); }

} // namespace Prozess
