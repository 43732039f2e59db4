// EinstellungenSichern – settings the user asked to save.
#include "EinstellungenSichern.h"

#include "Dialog.h"
#include "Ini.h"
#include "Texte.h"

#include <utility>

EinstellungenSichern::EinstellungenSichern(QString titel)
    : m_titel(std::move(titel))
{
}

void EinstellungenSichern::schreiben(const QString &datei, const QString &abschnitt, const QString &schluessel,
                                     const QString &wert)
{
    if (!gespeichert())
        return;
    bool ok = false;
    QString grund;
    IniWrite(datei, abschnitt, schluessel, wert, &ok, &grund);
    if (ok)
        return;
    m_datei = datei.isNull() ? QStringLiteral("") : datei;
    m_grund = grund;
}

bool EinstellungenSichern::melden() const
{
    if (gespeichert())
        return true;
    Dialog::msgBox(PrepareMsgText(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden.~~")
                                  + (m_grund.isEmpty() ? QStringLiteral("Bitte prüfen Sie, ob die Datei »")
                                                             + IniFileName(m_datei)
                                                             + QStringLiteral("« beschrieben werden kann "
                                                                              "(Schreibschutz, Datenträger voll).")
                                                       : m_grund)),
                   Dialog::Exclamation, m_titel);
    return false;
}
