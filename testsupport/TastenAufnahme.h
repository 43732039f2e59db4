// TastenAufnahme – a key sender for tests that records what it is given
// instead of typing it. The started programs' windows are a table of
// process ids (none: the program shows no window); every send is recorded
// and all its keys go out unless fokusBis is set, when the window loses the
// focus after that many keys (0: before the first, as a window that never
// gets it).
#pragma once

#include "KeySender.h"

#include <QHash>
#include <QList>
#include <QStringList>

class TastenAufnahme : public Tastensender::KeySender
{
public:
    quint64 programmFenster(qint64 pid, QString *) override { return fenster.value(pid); }
    qsizetype senden(const QList<Tastensender::Taste> &tasten, quint64 ziel, QString *fehler) override
    {
        // A named key as "{key:modifiers}" in hexadecimal, a character as itself.
        QString t;
        for (const auto &k : tasten)
            t += k.taste ? QStringLiteral("{%1:%2}").arg(k.taste, 0, 16).arg(int(k.modifikatoren), 0, 16)
                         : QString(k.zeichen);
        gesendet << t;
        ziele << ziel;
        anzahl += int(tasten.size());
        if (fokusBis < 0 || fokusBis >= tasten.size())
            return tasten.size();
        if (fehler)
            *fehler = fokusBis == 0 ? QStringLiteral("Das Fenster des gestarteten Programms hat den Fokus nicht.")
                                    : QStringLiteral("Das Fenster des gestarteten Programms hat den Fokus verloren.");
        return fokusBis;
    }

    QHash<qint64, quint64> fenster; // the window of each started program
    qsizetype fokusBis = -1;        // keys that go out before the focus is lost; -1: all
    QStringList gesendet; // the keys of each send
    QList<quint64> ziele; // the window of each send
    int anzahl = 0;       // keys in all sends
};
