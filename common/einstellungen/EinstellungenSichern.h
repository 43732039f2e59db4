// EinstellungenSichern – settings that the user asked to save ("Jetzt
// sichern", a dialog's OK), written one after another through IniWrite. The
// first write refused ends the row: the others would be refused alike, each
// after its own wait for a lock that is not let go, so the user waits once.
// A refusal is told in a box with its reason.
#pragma once

#include <QString>

class EinstellungenSichern
{
public:
    // titel: the box's title (the dialog's).
    explicit EinstellungenSichern(QString titel);

    // Writes the value as IniWrite does, unless a write before was refused.
    void schreiben(const QString &datei, const QString &abschnitt, const QString &schluessel, const QString &wert);

    // True while no write was refused.
    bool gespeichert() const { return m_datei.isNull(); }

    // After a refused write, a box: "Die Einstellungen konnten nicht
    // gespeichert werden." and the reason (where there is none, which file to
    // check). Returns gespeichert().
    bool melden() const;

private:
    QString m_titel;
    QString m_datei; // the file of the refused write; null while none was
    QString m_grund;
};
