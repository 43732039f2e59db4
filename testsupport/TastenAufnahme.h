// TastenAufnahme – a key sender for tests that records what it is given
// instead of typing it. The started programs' windows are a table of
// process ids (none: the program shows no window); every send is recorded
// and succeeds unless gelingt is false, when it fails as a window without
// the focus does.
#pragma once

#include "KeySender.h"

#include <QHash>
#include <QList>
#include <QStringList>

class TastenAufnahme : public Tastensender::KeySender
{
public:
    quint64 programmFenster(qint64 pid, QString *) override { return fenster.value(pid); }
    bool senden(const QList<Tastensender::Taste> &tasten, quint64 ziel, QString *fehler) override
    {
        // A named key as "{key:modifiers}" in hexadecimal, a character as itself.
        QString t;
        for (const auto &k : tasten)
            t += k.taste ? QStringLiteral("{%1:%2}").arg(k.taste, 0, 16).arg(int(k.modifikatoren), 0, 16)
                         : QString(k.zeichen);
        gesendet << t;
        ziele << ziel;
        anzahl += int(tasten.size());
        if (!gelingt && fehler)
            *fehler = QStringLiteral("Das Fenster des gestarteten Programms hat den Fokus nicht; die Tasten wurden "
                                     "nicht gesendet.");
        return gelingt;
    }

    QHash<qint64, quint64> fenster; // the window of each started program
    bool gelingt = true;
    QStringList gesendet; // the keys of each send
    QList<quint64> ziele; // the window of each send
    int anzahl = 0;       // keys in all sends
};
