// The editor ended by a signal while its settings, their font and colour
// dialogs, the backup's questions or a printout window is open, also while
// another program holds the settings file's lock (the settings' refusal
// box among them): it saves the new appointment, ends within seconds, and
// the window the end closes runs none of the user's actions (no OK of the
// settings, no backup) and asks nothing.
#include "EditorDialogende.h"

#include <QDate>

#include <csignal>

class GuiDialogendeEinstellungen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void offenesFenster_data()
    {
        EditorDialogende::spalten();
        using EditorDialogende::gesperrteZeile;
        using EditorDialogende::zeile;
        // What the settings' OK writes, whatever the dialog holds.
        const QString ok = QStringLiteral("AusgabeNurEinmal=");
        const QStringList einstellungen{
            QStringLiteral("alt+w"), QStringLiteral("e"), QStringLiteral("?Delvor - Einstellungen")};
        // Its page "Sonstiges".
        const QStringList sonstiges = einstellungen + QStringList(4, QStringLiteral("ctrl+Tab"));
        zeile("Einstellungen", "SIGTERM", einstellungen + QStringList{QStringLiteral("space")}, ok);
        // The desktop's session ends as a signal does.
        zeile("Einstellungen, Sitzungsende", "Sitzung", einstellungen + QStringList{QStringLiteral("space")}, ok);
        gesperrteZeile("Einstellungen nicht gespeichert, Sitzungsende", "Sitzung", einstellungen,
            {QStringLiteral("Return"), QStringLiteral("?Delvor - Einstellungen")});
        gesperrteZeile(
            "Einstellungen, gesperrt", "SIGHUP", einstellungen + QStringList{QStringLiteral("space")}, {}, ok);
        // The OK waits for the lock, then its box says that nothing was saved.
        gesperrteZeile("Einstellungen nicht gespeichert", "SIGTERM", einstellungen,
            {QStringLiteral("Return"), QStringLiteral("?Delvor - Einstellungen")});
        // The user name typed into its box, not confirmed.
        gesperrteZeile("Benutzername, gesperrt", "SIGHUP",
            einstellungen
                + QStringList{QStringLiteral("ctrl+Tab"), QStringLiteral("ctrl+Tab"), QStringLiteral("alt+n"),
                    QStringLiteral("?Benutzername"), QStringLiteral("ctrl+a"), QStringLiteral("\"Berta")},
            {}, QStringLiteral("User=Berta"));
        zeile("Schriftart", "SIGINT", sonstiges + QStringList{QStringLiteral("alt+s"), QStringLiteral("?Schriftart")},
            ok);
        gesperrteZeile("Hintergrundfarbe, gesperrt", "SIGINT",
            sonstiges + QStringList{QStringLiteral("alt+h"), QStringLiteral("?Farbe")}, {}, ok);
        const QStringList sicherung{QStringLiteral("alt+w"), QStringLiteral("d"), QStringLiteral("d"),
            QStringLiteral("Return"), QStringLiteral("?Datensicherung - Zuvrigs-Delvor")};
        zeile("Datensicherung, Ordner", "SIGHUP", sicherung, QStringLiteral("DSOrdner="));
        // Its question whether to go on, the folder taken.
        zeile("Datensicherung, Frage", "SIGTERM",
            sicherung + QStringList{QStringLiteral("Return"), QStringLiteral("?Datensicherung - Zuvrigs-Delvor")}, {},
            {QStringLiteral("DSOrdner=Sicherung")});
        zeile("Kalenderblatt drucken", "SIGINT", {QStringLiteral("ctrl+p"), QStringLiteral("?Kalenderblatt drucken")});
        zeile("Termin-Liste drucken", "SIGHUP", {QStringLiteral("ctrl+b"), QStringLiteral("?Termin-Liste drucken")});
        gesperrteZeile("Drucker wählen, gesperrt", "SIGTERM",
            {QStringLiteral("ctrl+b"), QStringLiteral("?Termin-Liste drucken"), QStringLiteral("alt+d"),
                QStringLiteral("?Drucken - Delvor_Eingabe, Termin-Liste drucken")});
    }
    void offenesFenster() { EditorDialogende::pruefen(); }

    // The printout of "/autoprint" (the list waits for its user) closed by
    // the end is no cancel: the day stays open for the next output run.
    void automatischerAusdruck()
    {
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        Lauf lauf;
        endsignaleAlsStandard(lauf.prozess);
        lauf.einstellungenSchreiben(QStringLiteral("1"), {QStringLiteral("Lieblingsausdruck=0")});
        lauf.aufAnzeige(x);
        QVERIFY(lauf.starten({QStringLiteral("/autoprint")}));
        QVERIFY2(lauf.fensterGezeigt(x, 60000, QStringLiteral("Termin-Liste drucken")), qPrintable(lauf.log()));
        const QString fehler = Dialogende::beenden(lauf, SIGTERM);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler + lauf.log()));
        const QString zuvrig = lesen(lauf.zuvrig());
        QVERIFY2(zuvrig.contains(QStringLiteral("AutoPrintZuletzt=")), qPrintable(zuvrig));
        QVERIFY2(!zuvrig.contains(
                     QStringLiteral("AutoPrintZuletzt=") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))),
            qPrintable(zuvrig));
    }
};

DELVOR_TEST_MAIN(GuiDialogendeEinstellungen)
#include "gui_dialogende_einstellungen.moc"
