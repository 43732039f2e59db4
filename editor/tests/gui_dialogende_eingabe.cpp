// The editor ended by a signal while one of the dialogs or boxes of its main
// window is open (the settings and the printouts have their own table): it
// saves the new appointment, ends within seconds, and the window the end
// closes runs none of the user's actions (no place, no font size, no pick
// taken) and asks nothing.
#include "EditorDialogende.h"

#include "Statistik.h"

class GuiDialogendeEingabe : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void offenesFenster_data()
    {
        EditorDialogende::spalten();
        using EditorDialogende::zeile;
        // Bearbeiten → Einfügen.
        const QStringList einfuegen{QStringLiteral("alt+b"), QStringLiteral("e")};
        zeile("Text suchen", "SIGTERM",
            {QStringLiteral("ctrl+f"), QStringLiteral("?Terminsuche"), QStringLiteral("\"Zahn")});
        zeile("Datum wählen in der Suche", "SIGHUP",
            {QStringLiteral("ctrl+f"), QStringLiteral("?Terminsuche"), QStringLiteral("alt+d"),
                QStringLiteral("?Nach welchem Datum soll gesucht werden?"), QStringLiteral("h")},
            QStringLiteral("DelvorForm_Weite="));
        zeile("Terminsuche", "SIGINT", {QStringLiteral("F4"), QStringLiteral("?Terminsuche")},
            QStringLiteral("FreizeitForm_Weite="));
        zeile("Daten-Ordner", "SIGTERM",
            {QStringLiteral("alt+w"), QStringLiteral("d"), QStringLiteral("Return"),
                QStringLiteral("?Zuvrigs-Delvor - Ordner")});
        zeile("Zoom", "SIGHUP", {QStringLiteral("ctrl+F2"), QStringLiteral("?Zoom (Delvor-Meldung für den *")},
            QStringLiteral("ZoomFntSize="));
        zeile("Sonderzeichen", "SIGINT",
            einfuegen + QStringList{QStringLiteral("s"), QStringLiteral("?Sonderzeichen einfügen")});
        zeile("Dateiname als Link", "SIGTERM",
            einfuegen + QStringList{QStringLiteral("l"), QStringLiteral("?Dateiname als Link einfügen")});
        zeile("Tage zählen", "SIGHUP",
            {QStringLiteral("alt+w"), QStringLiteral("h"), QStringLiteral("?Tage zählen")});
        zeile("Formel-Assistent", "SIGINT", {QStringLiteral("ctrl+l"), QStringLiteral("?Formel-Assistent")});
        // Its first formula taken with a date: a day picked ("h": today), not confirmed.
        zeile("Datum wählen im Formel-Assistenten", "SIGTERM",
            {QStringLiteral("ctrl+l"), QStringLiteral("?Formel-Assistent"), QStringLiteral("alt+m"),
                QStringLiteral("?Wählen Sie ein Datum für den Termin"), QStringLiteral("h")},
            QStringLiteral("Wiz_Formel_Last="));
        zeile("Notizen", "SIGTERM", {QStringLiteral("ctrl+F3"), QStringLiteral("?Notizen")});
        zeile("Abgelaufene Termine", "SIGHUP", {QStringLiteral("ctrl+j"), QStringLiteral("?Abgelaufene Termine")},
            QStringLiteral("AltesForm_Weite="));
        zeile("Geburtstage importieren", "SIGINT",
            {QStringLiteral("alt+b"), QStringLiteral("i"), QStringLiteral("g"),
                QStringLiteral("?Import von Geburtstagen aus Belmarix")});
        zeile("Terminvorschau", "SIGTERM", {QStringLiteral("ctrl+i"), QStringLiteral("?Delvor-Terminvorschau *")});
        zeile("Info", "SIGHUP", {QStringLiteral("alt+h"), QStringLiteral("i"), QStringLiteral("?Infos über *")});
        zeile("Tipps", "SIGINT",
            {QStringLiteral("alt+h"), QStringLiteral("t"),
                QStringLiteral("?Zuvrigs-Delvor %1*").arg(DELVOR_VERSION_MAJOR)});
        zeile("Im Internet", "SIGTERM",
            {QStringLiteral("alt+h"), QStringLiteral("n"), QStringLiteral("?Zuvrigs-Delvor im Internet / Updates")});
    }
    void offenesFenster() { EditorDialogende::pruefen(); }
};

DELVOR_TEST_MAIN(GuiDialogendeEingabe)
#include "gui_dialogende_eingabe.moc"
