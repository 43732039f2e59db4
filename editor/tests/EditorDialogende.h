// EditorDialogende – the editor ended by a signal (or the desktop session's
// end) while one of its dialogs or boxes is open, as a table of rows: the keys from the main window to the
// window, whether another program holds the settings file's lock at the
// signal, a settings line that only the user's close of the window writes.
// Every row: a new appointment typed first is saved, "Programm-Ende" is
// logged once, the process ends within seconds with status 0, and no box
// is asked for at the end.
#pragma once

#include "Dialogende.h"
#include "EditorLauf.h"
#include "TestSitzung.h"

#include <QDirIterator>
#include <QTest>

#include <optional>

namespace EditorDialogende {

inline void spalten()
{
    QTest::addColumn<QString>("signal");
    // More lines in [Delvor] of the settings file the run starts with.
    QTest::addColumn<QStringList>("einstellungen");
    // The keys from the main window, after the new appointment.
    QTest::addColumn<QStringList>("weg");
    // Keys sent once another program holds the settings lock (none: no lock).
    QTest::addColumn<QStringList>("wegGesperrt");
    QTest::addColumn<bool>("gesperrt");
    // What only the user's close of the window writes into the settings.
    QTest::addColumn<QString>("nurVomNutzer");
}

// A row without the lock.
inline void zeile(const char *name, const char *signal, const QStringList &weg, const QString &nurVomNutzer = {},
    const QStringList &einstellungen = {})
{
    QTest::newRow(name) << QString::fromLatin1(signal) << einstellungen << weg << QStringList() << false
                        << nurVomNutzer;
}

// A row whose window is open while another program holds the lock; the keys
// of wegGesperrt come once it holds it.
inline void gesperrteZeile(const char *name, const char *signal, const QStringList &weg,
    const QStringList &wegGesperrt = {}, const QString &nurVomNutzer = {})
{
    QTest::newRow(name) << QString::fromLatin1(signal) << QStringList() << weg << wegGesperrt << true << nurVomNutzer;
}

inline void pruefen()
{
    QFETCH(QString, signal);
    QFETCH(QStringList, einstellungen);
    QFETCH(QStringList, weg);
    QFETCH(QStringList, wegGesperrt);
    QFETCH(bool, gesperrt);
    QFETCH(QString, nurVomNutzer);
    TestXServer x;
    DELVOR_X_SERVER_NOETIG(x);
    // "Sitzung": the desktop's session ends, instead of a signal.
    std::optional<TestSitzung> sitzung;
    if (signal == u"Sitzung") {
        sitzung.emplace();
        QVERIFY2(sitzung->laeuft(), qPrintable(sitzung->adresse()));
    }
    Lauf lauf;
    endsignaleAlsStandard(lauf.prozess);
    // No date picker for the new appointment, and an update server that
    // refuses at once.
    lauf.einstellungenSchreiben(QStringLiteral("1"),
        QStringList{QStringLiteral("Neu2MonBlatt=0")} + einstellungen
            + QStringList{QStringLiteral("[Verknüpfung]"), QStringLiteral("UpdateServer=https://127.0.0.1:9/")});
    if (sitzung) {
        QVERIFY(sitzung->starten(lauf, x));
    } else {
        lauf.aufAnzeige(x);
        QVERIFY(lauf.starten({}));
    }
    QVERIFY2(lauf.warteAufLog(QStringLiteral("Main geladen")), qPrintable(lauf.fehlerausgabe() + lauf.log()));
    const QString fenster = x.fensterId(QStringLiteral("Delvor Eingabe"));
    QVERIFY(!fenster.isEmpty());
    QVERIFY(neuerTermin(x, fenster));
    const QString fehler =
        Dialogende::beenden(x, lauf, fenster, {weg, gesperrt, wegGesperrt, signal, sitzung ? &*sitzung : nullptr});
    QVERIFY2(fehler.isEmpty(), qPrintable(fehler + lauf.log()));
    const QString log = Dialogende::endeImLog(lauf);
    QVERIFY2(log.isEmpty(), qPrintable(log));
    const QString daten = lesen(lauf.daten + QStringLiteral("/Delvor.vrd"));
    QVERIFY2(daten.contains(QStringLiteral("Alle   ") + kNeueMeldung), qPrintable(daten));
    // Nothing was backed up (into the folder a row names, below the run's),
    // nothing printed (into a PDF file, without a printer).
    QVERIFY(!QDir(lauf.umgebung.root() + QStringLiteral("/Sicherung")).exists());
    QDirIterator pdf(lauf.umgebung.root(), {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
    QVERIFY2(!pdf.hasNext(), qPrintable(pdf.hasNext() ? pdf.next() : QString()));
    if (!nurVomNutzer.isEmpty()) {
        const QString zuvrig = lesen(lauf.zuvrig());
        QVERIFY2(!zuvrig.contains(nurVomNutzer), qPrintable(zuvrig));
    }
}

} // namespace EditorDialogende
