// EditorLauf – the editor run as a program by the start tests: its home
// and data, keys typed into its windows, a data folder of its own medium.
#pragma once

#include "Codepage.h"
#include "Datendatei.h"
#include "TestStart.h"
#include "TestXServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

inline QString lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? Codepage::decode(f.readAll()) : QString();
}

// The editor in a private home whose data folder's path holds "/p" and "/n",
// with three appointments and the debug log on.
struct Lauf : ProgrammLauf
{
    Lauf()
        : ProgrammLauf(QStringLiteral("Delvor_Eingabe"), QStringLiteral("/p/n/Daten"))
    {
        einstellungenSchreiben(QStringLiteral("1"));
        const QString rest = QStringLiteral("-   -   -         -   Alle   ");
        termineSchreiben({TerminDateiKopf(), QStringLiteral("20270101") + rest + QStringLiteral("Beginn"),
                          QStringLiteral("20270102") + rest + QStringLiteral("zwei Worte hier"),
                          QStringLiteral("20270103") + rest + QStringLiteral("Wort allein")});
    }
};

// A new appointment opens no date picker.
inline void keinKalenderblatt(Lauf &lauf)
{
    lauf.einstellungenSchreiben(QStringLiteral("1"), {QStringLiteral("Neu2MonBlatt=0")});
}

// Runs a command to its end; true when it succeeded.
inline bool ausfuehren(const QString &programm, const QStringList &argumente)
{
    QProcess p;
    p.start(programm, argumente);
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A small file system of its own at the folder, unmounted with the object.
struct EigenerDatentraeger
{
    explicit EigenerDatentraeger(const QString &ordner)
        : ordner(ordner)
    {
        eingehaengt = QDir().mkpath(ordner)
                      && ausfuehren(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                              QStringLiteral("-o"), QStringLiteral("size=4m"),
                                                              QStringLiteral("tmpfs"), ordner});
    }
    ~EigenerDatentraeger()
    {
        if (eingehaengt)
            ausfuehren(QStringLiteral("umount"), {QStringLiteral("-l"), ordner});
    }
    bool nurLesbarMachen() const
    {
        return ausfuehren(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), ordner});
    }
    bool beschreibbarMachen() const
    {
        return ausfuehren(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,rw"), ordner});
    }

    QString ordner;
    bool eingehaengt = false;
};

// Keys typed into the window as the user types them; a text begins with '"'.
inline bool tasten(const TestXServer &x, const QString &id, const QStringList &tasten)
{
    if (!x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id}))
        return false;
    QTest::qWait(200);
    for (const QString &t : tasten) {
        const bool text = t.startsWith(u'"');
        if (!x.xdotool(text ? QStringList{QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                                          t.mid(1)}
                            : QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"), t}))
            return false;
        QTest::qWait(100);
    }
    return true;
}

// A new appointment with a message of its own, typed in the main window:
// Ctrl+N, on to the message with Tab, the text typed over the default.
inline const QString kNeueMeldung = QStringLiteral("Zahnarzt verlegt");
inline bool neuerTermin(const TestXServer &x, const QString &hauptfenster, const QString &meldung = kNeueMeldung)
{
    QStringList k{QStringLiteral("ctrl+n")};
    for (int i = 0; i < 6; ++i)
        k << QStringLiteral("Tab");
    k << QStringLiteral("ctrl+a") << u'"' + meldung;
    return tasten(x, hauptfenster, k);
}
