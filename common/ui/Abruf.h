// Abruf – one fetch of an address over the network, awaited: the whole body
// or a failure. Only addresses AdresseErlaubt accepts are fetched; a
// redirect never leads from https to plain http.
#pragma once

#include <QByteArray>
#include <QString>

struct AbrufErgebnis
{
    bool ok = false;
    QByteArray daten;
    QString fehler; // for the debug log
};

// Fetches the address (blanks at both ends removed); window events go on
// meanwhile. A transfer that has not ended after grenzeMs milliseconds is
// stopped and counts as failed; so is a reply that announces or brings more
// than hoechstens bytes: reading stops there, nothing of it is kept.
AbrufErgebnis Abrufen(const QString &adresse, qint64 hoechstens, int grenzeMs = 60000);
