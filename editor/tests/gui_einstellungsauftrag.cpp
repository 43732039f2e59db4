// The settings handed over: a start with "/Einstellungen" (what the output
// program's "Einstellungen..." starts and waits for) while the editor runs
// hands them to that editor and waits until the user has closed them there,
// whatever was open when it came: the settings themselves, or another
// dialog, over which no settings open until it has closed. A signal that
// came before the start waits ends it all the same. (A signal during the
// wait: gui_programmende.)
#include "Dialogende.h"
#include "EndeLauf.h"

#include <csignal>

namespace {

const QString kEinstellungen = QStringLiteral("Delvor - Einstellungen");

// The second start, in the running editor's home and on its display.
void zweitenVorbereiten(ProgrammLauf &zweite, const Lauf &lauf)
{
    zweite.daten = lauf.daten;
    zweite.prozess.setProcessEnvironment(lauf.prozess.processEnvironment());
    zweite.prozess.setWorkingDirectory(lauf.prozess.workingDirectory());
    endsignaleAlsStandard(zweite.prozess);
}

// Keys into the window with the id *fenster; a step "?Titel" waits for the
// window of that caption ("?Titel*": of a caption beginning so), and the keys
// after it go there (*fenster then names it). False where a step did not come
// about.
bool weg(const TestXServer &x, QString *fenster, const QStringList &schritte)
{
    QStringList tasten;
    const auto senden = [&] { return tasten.isEmpty() || ::tasten(x, *fenster, std::exchange(tasten, {})); };
    for (const QString &s : schritte) {
        if (!s.startsWith(u'?')) {
            tasten.append(s);
            continue;
        }
        if (!senden())
            return false;
        const QString titel = s.endsWith(u'*') ? x.warteAufFenster(s.mid(1).chopped(1)) : s.mid(1);
        *fenster = titel.isEmpty() ? QString() : x.fensterId(titel);
        if (fenster->isEmpty())
            return false;
    }
    return senden();
}

// "" when the second start ends within seconds, normally with status 0;
// else what came.
QString endetNormal(ProgrammLauf &zweite)
{
    if (!zweite.beendet(10000))
        return QStringLiteral("Der zweite Start läuft noch.\n") + zweite.fehlerausgabe();
    if (zweite.prozess.exitStatus() != QProcess::NormalExit || zweite.prozess.exitCode() != 0)
        return QStringLiteral("Der zweite Start endet mit Status %1.\n").arg(zweite.prozess.exitCode())
               + zweite.fehlerausgabe();
    return QString();
}

// "" when the running editor still runs and then ends by SIGTERM as it should.
QString laeuftNoch(ProgrammLauf &lauf)
{
    if (lauf.prozess.state() != QProcess::Running)
        return QStringLiteral("Die laufende Eingabe ist beendet.\n") + lauf.fehlerausgabe();
    return Dialogende::beenden(lauf, SIGTERM);
}

} // namespace

class GuiEinstellungsauftrag : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The hand-over finds a dialog open in the running editor. Settings open
    // already (opened from its menu, perhaps with a dialog of their own over
    // them) are the ones it waits for: no second settings open. Another
    // dialog stays in front; the settings open once it has closed, and the
    // start waits for them. It ends within seconds of their OK, with status
    // 0; the running editor runs on with nothing of the request left open.
    void wartetAufEinstellungen_data()
    {
        // The keys from the main window to the dialog open at the hand-over.
        QTest::addColumn<QStringList>("oeffnen");
        // The keys that close that dialog; none: it is the settings.
        QTest::addColumn<QStringList>("schliessen");
        const QStringList einstellungen{QStringLiteral("alt+w"), QStringLiteral("e"), u'?' + kEinstellungen};
        QTest::newRow("Einstellungen") << einstellungen << QStringList();
        // Their font dialog, on their page "Sonstiges".
        QTest::newRow("Schriftart der Einstellungen")
            << einstellungen + QStringList(4, QStringLiteral("ctrl+Tab"))
                   + QStringList{QStringLiteral("alt+s"), QStringLiteral("?Schriftart")}
            << QStringList{QStringLiteral("Escape")};
        QTest::newRow("Terminsuche") << QStringList{QStringLiteral("ctrl+f"), QStringLiteral("?Terminsuche")}
                                     << QStringList{QStringLiteral("Escape")};
        QTest::newRow("Info")
            << QStringList{QStringLiteral("alt+h"), QStringLiteral("i"), QStringLiteral("?Infos über*")}
            << QStringList{QStringLiteral("Escape")};
    }
    void wartetAufEinstellungen()
    {
        QFETCH(QStringList, oeffnen);
        QFETCH(QStringList, schliessen);
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        Lauf lauf;
        endsignaleAlsStandard(lauf.prozess);
        QString warum;
        QString dialog = editorStarten(lauf, x, &warum);
        QVERIFY2(!dialog.isEmpty(), qPrintable(warum));
        QVERIFY2(weg(x, &dialog, oeffnen), qPrintable(lauf.fehlerausgabe()));
        const bool einstellungenOffen = oeffnen.contains(u'?' + kEinstellungen);
        ProgrammLauf zweite(QStringLiteral("Delvor_Eingabe"));
        zweitenVorbereiten(zweite, lauf);
        QVERIFY(zweite.starten({QStringLiteral("/Einstellungen")}));
        // It waits on, and no settings open over the dialog.
        QVERIFY2(!zweite.beendet(3000), qPrintable(zweite.fehlerausgabe() + lauf.log()));
        QCOMPARE(x.fensterNamen(kEinstellungen).size(), einstellungenOffen ? 1 : 0);
        if (!schliessen.isEmpty()) {
            QVERIFY(tasten(x, dialog, schliessen));
            // The settings it asked for, once the dialog has closed.
            QVERIFY2(!x.fensterId(kEinstellungen).isEmpty(), qPrintable(lauf.fehlerausgabe() + lauf.log()));
            QVERIFY2(!zweite.beendet(2000), qPrintable(zweite.fehlerausgabe()));
            QCOMPARE(x.fensterNamen(kEinstellungen).size(), 1);
        }
        // Their OK (the default button) closes them.
        QVERIFY(tasten(x, x.sichtbaresFenster(kEinstellungen), {QStringLiteral("Return")}));
        const QString zweitesEnde = endetNormal(zweite);
        QVERIFY2(zweitesEnde.isEmpty(), qPrintable(zweitesEnde));
        QVERIFY(!x.fensterId(kEinstellungen, true).isEmpty());
        QTest::qWait(1000);
        QVERIFY(x.fensterNamen(kEinstellungen).isEmpty());
        const QString ende = laeuftNoch(lauf);
        QVERIFY2(ende.isEmpty(), qPrintable(ende));
    }

    // A running editor with read rights only opens no settings: a box there
    // says why, and the start waits until it is answered.
    void nurLeserechte()
    {
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        Lauf lauf;
        endsignaleAlsStandard(lauf.prozess);
        keinKalenderblatt(lauf);
        lauf.aufAnzeige(x);
        QVERIFY(lauf.starten({QStringLiteral("/readonly")}));
        QVERIFY2(!x.fensterId(QStringLiteral("Delvor Eingabe - nur Leserechte")).isEmpty(),
                 qPrintable(lauf.fehlerausgabe()));
        ProgrammLauf zweite(QStringLiteral("Delvor_Eingabe"));
        zweitenVorbereiten(zweite, lauf);
        QVERIFY(zweite.starten({QStringLiteral("/Einstellungen")}));
        const QString box = x.fensterId(QStringLiteral("Einstellungen"));
        QVERIFY2(!box.isEmpty(), qPrintable(zweite.fehlerausgabe() + lauf.fehlerausgabe()));
        QVERIFY2(!zweite.beendet(2000), qPrintable(zweite.fehlerausgabe()));
        QVERIFY(x.fensterNamen(kEinstellungen).isEmpty());
        QVERIFY(tasten(x, box, {QStringLiteral("Return")}));
        const QString zweitesEnde = endetNormal(zweite);
        QVERIFY2(zweitesEnde.isEmpty(), qPrintable(zweitesEnde));
        const QString ende = laeuftNoch(lauf);
        QVERIFY2(ende.isEmpty(), qPrintable(ende));
    }

    // A signal that comes while the start still shows a box of its own
    // (here the regional check's, under C's number format), before it hands
    // the settings over and waits for them: it ends within seconds with
    // status 0 and waits for nothing.
    void signalVorDemWarten()
    {
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        Lauf lauf;
        endsignaleAlsStandard(lauf.prozess);
        QString warum;
        QVERIFY2(!editorStarten(lauf, x, &warum).isEmpty(), qPrintable(warum));
        ProgrammLauf zweite(QStringLiteral("Delvor_Eingabe"));
        zweitenVorbereiten(zweite, lauf);
        QProcessEnvironment env = zweite.prozess.processEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        zweite.prozess.setProcessEnvironment(env);
        QVERIFY(zweite.starten({QStringLiteral("/Einstellungen")}));
        QVERIFY2(!x.warteAufFenster(QStringLiteral(" - bitte L")).isEmpty(),
                 qPrintable(zweite.fehlerausgabe()));
        const QString fehler = Dialogende::beenden(zweite, SIGTERM, 10000);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        const QString ende = laeuftNoch(lauf);
        QVERIFY2(ende.isEmpty(), qPrintable(ende));
    }
};

DELVOR_TEST_MAIN(GuiEinstellungsauftrag)
#include "gui_einstellungsauftrag.moc"
