// EndeLauf – what the tests of the editor's end share: its start on a test's
// X server, the keys of a new appointment, who holds its data reservation,
// another program holding the settings while the end runs.
#pragma once

#include "EditorLauf.h"
#include "ImKind.h"

#include <QRegularExpression>

// Who holds the data reservation in NetWatch.ini; "" when it is free.
inline QString inhaber(const ProgrammLauf &lauf)
{
    const QRegularExpression zeile(QStringLiteral("^User=(.*)$"), QRegularExpression::MultilineOption);
    return zeile.match(lesen(lauf.daten + QStringLiteral("/NetWatch.ini"))).captured(1).trimmed();
}

// Keys one by one, as typed: the keys given, then the text's characters.
inline QStringList einzeln(QStringList tasten, const QString &text)
{
    for (const QChar c : text)
        tasten << (c == u'.' ? QStringLiteral("period") : QString(c));
    return tasten;
}

// A new appointment whose date is typed key by key, the field not left.
inline QStringList neuesDatum()
{
    return einzeln({QStringLiteral("ctrl+n"), QStringLiteral("ctrl+a")}, QStringLiteral("20.04.2030"));
}

// Starts the editor on x, without the calendar sheet at its start: the id of
// its main window once it has loaded; "" otherwise, with why in *warum.
inline QString editorStarten(Lauf &lauf, const TestXServer &x, QString *warum)
{
    keinKalenderblatt(lauf);
    lauf.aufAnzeige(x);
    if (!lauf.starten({})) {
        *warum = QStringLiteral("nicht gestartet");
        return QString();
    }
    if (!lauf.warteAufLog(QStringLiteral("Main geladen"))) {
        *warum = lauf.log();
        return QString();
    }
    const QString haupt = x.fensterId(QStringLiteral("Delvor Eingabe"));
    if (haupt.isEmpty())
        *warum = QStringLiteral("kein Hauptfenster");
    return haupt;
}

// A program that holds the settings file's lock until the object goes: the
// editor's end then waits in its first settings write, once the data file
// is written.
struct Einstellungssperre
{
    explicit Einstellungssperre(const ProgrammLauf &lauf)
        : halter(riegelHalter(lauf.zuvrig(), &warum))
    {
    }
    QString warum; // why it was not had
    std::unique_ptr<KindProzess> halter;
    bool gehalten() const { return halter != nullptr; }
};
