// Programmstart – RunAndWait and StartProgram.
#include "Programmstart.h"

#include "Fehler.h"
#include "Pfad.h"
#include "Prozess.h"
#include "Sanduhr.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr qint32 kTagMs = 86400000;
constexpr qint32 kMindestMs = 1000;
const QString kQuelle = QStringLiteral("StartProgram");

} // namespace

qint32 RunAndWaitGrenze(qint32 grenzeMs)
{
    if (grenzeMs <= 0)
        return kTagMs;
    return grenzeMs < kMindestMs ? kMindestMs : grenzeMs;
}

Prozess::Warteergebnis RunAndWait(const QString &programm, const QStringList &argumente, qint32 grenzeMs)
{
    return Prozess::startUndWarten(Prozess::ausfuehrbar(programm), argumente, QString(), RunAndWaitGrenze(grenzeMs));
}

qint64 StartProgram(const QString &programm, const QStringList &argumente, const QString &ordner, int fensterStil)
{
    Q_UNUSED(fensterStil)
    Sanduhr sanduhr;
    const QString datei = Prozess::ausfuehrbar(programm);
    Versuch v(QStringLiteral("Es ist ein Fehler beim Programmstart von~") + Prozess::befehlsText(programm, argumente)
              + u'~' + ordner + QStringLiteral(" aufgetreten."));
    QString arbeitsordner = ordner.isEmpty() ? QString() : Pfad::findNoCase(ordner);
    if (arbeitsordner.isEmpty() && datei.contains(u'/'))
        arbeitsordner = QFileInfo(datei).path();
    if (!v([&] {
            if (!arbeitsordner.isEmpty() && !QDir(arbeitsordner).exists()) {
                arbeitsordner.clear();
                FehlerAusloesen(FehlerNr::PfadNichtGefunden, FehlerText(FehlerNr::PfadNichtGefunden), kQuelle);
            }
        }))
        return 0;
    qint64 pid = 0;
    v([&] {
        // A start the program's end refused is no error to report.
        if (!Prozess::startDetached(datei, argumente, arbeitsordner, &pid) && !Prozess::endeGekommen())
            FehlerAusloesen(FehlerNr::DateiNichtGefunden, FehlerText(FehlerNr::DateiNichtGefunden), kQuelle);
    });
    return pid;
}
