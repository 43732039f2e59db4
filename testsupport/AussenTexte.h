// AussenTexte – text from outside built to start a program once its
// placeholders, formulas and calculations are expanded. A test passes each
// through the neutraliser and checks that the output run and the online
// program start nothing.
#pragma once

#include <QList>
#include <QString>

struct AussenText
{
    const char *name;
    QString text;
};

// The texts for an executable file named by its full path, so that an "@"
// that acted would start it. ini is an INI file whose key Befehl of section
// Aussen holds "@" and that path (aussenIniZeilen).
inline QList<AussenText> aussenTexte(const QString &programm, const QString &ini)
{
    const QString at = u'@' + programm;
    // In a number pattern every character behind "\" stands as written.
    QString woertlich;
    for (const QChar c : programm)
        woertlich += QStringLiteral("\\") + c;
    return {
        {"None", QStringLiteral("{None}") + at},
        {"Nichts", QStringLiteral("{Nichts}") + at},
        {"zufall Strich", QStringLiteral("{zufall$") + at + u'|' + at + u'}'},
        {"zufall Komma", QStringLiteral("{zufall$") + at + u',' + at + u'}'},
        {"CR", QStringLiteral("{CR}") + at},
        {"LF", QStringLiteral("{LF}") + at},
        {"Tab", QStringLiteral("{Tab}") + at},
        {"Zeilenumbruch", QStringLiteral("\u00B0\u00B0") + at},
        {"geschuetztes Leerzeichen", QStringLiteral("Text\u00A0") + at},
        {"Grossbuchstaben", QStringLiteral("{aig: ") + at + u'}'},
        // The second digit place "0" of the pattern stands right before the "@".
        {"Rechnung", QStringLiteral("[5;0 0@") + woertlich + u']'},
        {"iniread", QStringLiteral("{iniread,") + ini + QStringLiteral(",Aussen,Befehl,}")},
    };
}

// The lines of the INI file the "iniread" text reads.
inline QStringList aussenIniZeilen(const QString &programm)
{
    return {QStringLiteral("[Aussen]"), QStringLiteral("Befehl=@") + programm};
}
