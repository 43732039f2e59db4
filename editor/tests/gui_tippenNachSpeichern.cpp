// Typing on after a save, in the real editor with real keys: the save shows
// the record it stored again, and the field being typed in keeps its caret,
// so what comes next goes where the caret stood: after a blank the record
// cut away, or at the place a code shown in upper case keeps. Ctrl+Z there
// is the record's undo alone, which a save leaves with nothing to undo.
#include "EndeLauf.h"
#include "Termin.h"
#include "TestFenstermanager.h"
#include "TestSitzung.h"

namespace {

// The record of the one appointment the data file holds beyond the ones
// the run began with; "" while there is none.
QString neuerRecord(const Lauf &lauf, const QStringList &vorher)
{
    QStringList neu;
    for (const QString &zeile : lesen(lauf.daten + QStringLiteral("/Delvor.vrd")).split(QStringLiteral("\r\n")))
        if (!zeile.isEmpty() && !vorher.contains(zeile))
            neu << zeile;
    return neu.size() == 1 ? neu.first() : QString();
}

// The captions of the windows beside the editor's main window (a box that
// stops the save, which may bear the program's name too); none while it
// works alone.
QStringList darueber(const TestXServer &x)
{
    QStringList namen = x.fensterNamen(QString());
    namen.removeAll(QString());
    namen.removeOne(QStringLiteral("Delvor Eingabe"));
    namen.removeAll(QStringLiteral("Openbox")); // the window manager's own
    return namen;
}

// The editor on a test X server of its own with its three appointments.
struct Editorlauf
{
    TestXServer x;
    Lauf lauf;
    const QStringList vorher = lesen(lauf.daten + QStringLiteral("/Delvor.vrd")).split(QStringLiteral("\r\n"));
    QString haupt; // the main window, once started
    QString warum; // why it did not start

    bool starten() { return !(haupt = editorStarten(lauf, x, &warum)).isEmpty(); }
    QString neuerRecord() const { return ::neuerRecord(lauf, vorher); }
    // Why a wait failed: the windows over the editor's and its standard error.
    QString befund() { return QStringLiteral("Fenster darüber: ") + darueber(x).join(u',') + u'\n' + lauf.fehlerausgabe(); }
};

// The keys from the main window to a field of a new appointment: Ctrl+N,
// then Tab from the date field on.
QStringList zumFeld(const QString &feld)
{
    const QStringList reihe{QStringLiteral("STDatum"),  QStringLiteral("SKVon"),    QStringLiteral("SKBis"),
                            QStringLiteral("SKAdresse"), QStringLiteral("SKFilter"), QStringLiteral("SKZyklus"),
                            QStringLiteral("STMeldung")};
    QStringList k{QStringLiteral("ctrl+n")};
    for (qsizetype i = reihe.indexOf(feld); i > 0; --i)
        k << QStringLiteral("Tab");
    return k;
}

// A field's column of the record, blanks around it cut.
QString spalte(const QString &feld, const QString &record)
{
    if (feld == u"SKVon")
        return TRMeldenAb(record).trimmed();
    if (feld == u"SKAdresse")
        return TRMeldenAn(record).trimmed();
    return TRMeldung(record);
}

// A column of a record by its name in the tests' tables, trailing blanks cut.
QString spalteVon(const QString &record, const QString &name)
{
    if (name == u"Filter")
        return TRFilter(record).trimmed();
    if (name == u"MeldenAn")
        return TRMeldenAn(record).trimmed();
    return TRMeldung(record);
}

// The editor under a desktop's window manager and a (test) session
// manager, on its own X server: typed into as the user types.
struct Sitzungslauf
{
    TestXServer x;
    std::optional<TestFenstermanager> wm;
    TestSitzung sitzung;
    Lauf lauf;
    QString haupt;

    // Why it does not run; "" once the editor's main window is there.
    QString starten()
    {
        if (!x.laeuft())
            return x.warum();
        wm.emplace(x.display());
        if (!wm->laeuft())
            return TestFenstermanager::warum();
        if (!sitzung.laeuft())
            return QStringLiteral("kein Sitzungsmanager");
        // A German keyboard, which has "°": a character the keyboard lacks
        // xdotool types through a key it maps for a moment, which the
        // program may read before the mapping.
        QProcess tastatur;
        tastatur.setProcessEnvironment(x.umgebung(QProcessEnvironment::systemEnvironment()));
        tastatur.start(QStringLiteral("setxkbmap"), {QStringLiteral("de")});
        if (!tastatur.waitForFinished(10000) || tastatur.exitCode() != 0)
            return QStringLiteral("setxkbmap de: ") + QString::fromLocal8Bit(tastatur.readAllStandardError());
        keinKalenderblatt(lauf);
        if (!sitzung.starten(lauf, x))
            return QStringLiteral("nicht gestartet: ") + lauf.fehlerausgabe();
        if (!lauf.warteAufLog(QStringLiteral("Main geladen")))
            return lauf.log();
        sitzung.bedienen(300);
        haupt = x.fensterId(QStringLiteral("Delvor Eingabe"));
        return haupt.isEmpty() ? QStringLiteral("kein Hauptfenster") : QString();
    }
};

} // namespace

class GuiTippenNachSpeichern : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A new appointment; into one field the first text, then a key (none:
    // the caret at the end), Ctrl+S, the second text, Ctrl+S: the file holds
    // the column as the caret left it.
    void weiterAmSchreibmarkenort_data()
    {
        QTest::addColumn<QString>("feld"); // STMeldung, or SKVon (report from)
        QTest::addColumn<QString>("erstes");
        QTest::addColumn<QString>("taste");
        QTest::addColumn<QString>("zweites");
        QTest::addColumn<QString>("text"); // the field's column in the file, trailing blanks cut
        QTest::newRow("Meldung mit Blank am Ende") << "STMeldung" << "Einkauf " << "" << "Milch" << "Einkauf Milch";
        QTest::newRow("Uhrzeit vorn, Blank am Ende")
            << "STMeldung" << "10:30 Zahnarzt " << "" << "morgen" << "10:30 Zahnarzt morgen";
        QTest::newRow("Meldung ohne Blank") << "STMeldung" << "abc" << "" << "def" << "abcdef";
        // "3t" is shown as "3T" by the save; the caret stays before it.
        QTest::newRow("melden ab, Schreibmarke vorn") << "SKVon" << "3t" << "Home" << "1" << "13T";
    }
    void weiterAmSchreibmarkenort()
    {
        QFETCH(QString, feld);
        QFETCH(QString, erstes);
        QFETCH(QString, taste);
        QFETCH(QString, zweites);
        QFETCH(QString, text);
        Editorlauf e;
        DELVOR_X_SERVER_NOETIG(e.x);
        QVERIFY2(e.starten(), qPrintable(e.warum));
        QStringList k = zumFeld(feld);
        k << QStringLiteral("ctrl+a") << u'"' + erstes;
        if (!taste.isEmpty())
            k << taste;
        k << QStringLiteral("ctrl+s");
        QVERIFY(tasten(e.x, e.haupt, k));
        // Each save is waited for; a box it opened ends the wait at once.
        const auto gespeichert = [&](const QString &nicht) {
            return e.lauf.warteBis([&] {
                const QString r = e.neuerRecord();
                return (!r.isEmpty() && r != nicht) || !darueber(e.x).isEmpty();
            }) && darueber(e.x).isEmpty();
        };
        QVERIFY2(gespeichert(QString()), qPrintable(e.befund()));
        const QString erster = e.neuerRecord();
        QVERIFY(tasten(e.x, e.haupt, {u'"' + zweites, QStringLiteral("ctrl+s")}));
        QVERIFY2(gespeichert(erster), qPrintable(erster + u'\n' + e.befund()));
        QCOMPARE(spalte(feld, e.neuerRecord()), text);
    }

    // Ctrl+Z is the record's undo and nothing else. A new appointment; into
    // one field, all of it selected, the keys; then F12, whose save the file
    // holds. A save selects the record again, which then differs in nothing
    // from how it was selected: Ctrl+Z changes nothing, and no field takes
    // back what was typed. After a change without a save it swaps the
    // record with the one selected, the second time back again.
    void strgZ_data()
    {
        QTest::addColumn<QString>("feld"); // STMeldung, or SKAdresse (addressee)
        QTest::addColumn<QStringList>("folge"); // a text begins with '"'
        QTest::addColumn<QString>("text"); // the field's column in the file, blanks around it cut
        const QString s = QStringLiteral("ctrl+s"), z = QStringLiteral("ctrl+z");
        QTest::newRow("gespeichert, Strg+Z, gespeichert")
            << "STMeldung" << QStringList{QStringLiteral("\"Test A"), s, z, s} << "Test A";
        QTest::newRow("zweimal weiter und gespeichert, Strg+Z")
            << "STMeldung"
            << QStringList{QStringLiteral("\"Test"), s, QStringLiteral("\" A"), s, QStringLiteral("\" B"), s, z}
            << "Test A B";
        // "bob" is shown "Bob" by the save.
        QTest::newRow("Adresse gespeichert, Strg+Z") << "SKAdresse" << QStringList{QStringLiteral("\"bob"), s, z} << "Bob";
        QTest::newRow("geändert, Strg+Z") << "STMeldung" << QStringList{QStringLiteral("\"Test A"), z} << "?";
        QTest::newRow("geändert, zweimal Strg+Z") << "STMeldung" << QStringList{QStringLiteral("\"Test A"), z, z}
                                                   << "Test A";
    }
    void strgZ()
    {
        QFETCH(QString, feld);
        QFETCH(QStringList, folge);
        QFETCH(QString, text);
        Editorlauf e;
        DELVOR_X_SERVER_NOETIG(e.x);
        QVERIFY2(e.starten(), qPrintable(e.warum));
        QVERIFY(tasten(e.x, e.haupt, zumFeld(feld) << QStringLiteral("ctrl+a") << folge << QStringLiteral("F12")));
        // A box over the window ends the wait for the end at once.
        e.lauf.warteBis([&] { return !darueber(e.x).isEmpty(); });
        QVERIFY2(darueber(e.x).isEmpty() && e.lauf.endet(), qPrintable(e.befund()));
        QCOMPARE(spalte(feld, e.neuerRecord()), text);
    }

    // As long as the fields show one record, nothing the editor does by
    // itself changes a field's text or moves its caret: a save, a key in a
    // box that shows its stored form, a logout's save while another window
    // is active, leaving a field. A new appointment; the steps are keys,
    // texts ('"'), "=speichern" (Ctrl+S, waited for) and "=abmelden" (another
    // program's window active, the session manager asks for a save at a
    // shutdown and cancels it, the editor active again). The file holds the
    // column as typed.
    void felderBleiben_data()
    {
        QTest::addColumn<QStringList>("schritte");
        QTest::addColumn<QString>("spalte"); // Meldung, Filter, MeldenAn
        QTest::addColumn<QString>("erwartet");
        const QStringList zurMeldung{"ctrl+n", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "ctrl+a"};
        const QStringList zurAdresse{"ctrl+n", "Tab", "Tab", "Tab", "ctrl+a"};
        QTest::newRow("Meldung verlassen, gespeichert, zurück")
            << zurMeldung + QStringList{"\"Einkauf ", "shift+Tab", "=speichern", "Tab", "\"Milch", "=speichern"}
            << "Meldung" << "Einkauf Milch";
        QTest::newRow("Meldung verlassen, Taste in melden an")
            << zurMeldung
                   + QStringList{"\"10:30 Zahnarzt ", "shift+Tab", "shift+Tab", "shift+Tab", "\"x", "Tab", "Tab",
                                 "Tab", "\"morgen", "=speichern"}
            << "Meldung" << "10:30 Zahnarzt morgen";
        QTest::newRow("Meldung, Abmeldung bei inaktivem Fenster")
            << zurMeldung + QStringList{"\"Einkauf ", "=abmelden", "\"Milch", "=speichern"} << "Meldung"
            << "Einkauf Milch";
        // "°°" is shown as a line break: the caret stays before "cd".
        QTest::newRow("Meldung, Schreibmarke nach °°")
            << zurMeldung + QStringList{"\"ab°°cd", "Left", "Left", "=speichern", "\"X", "=speichern"} << "Meldung"
            << "ab°°Xcd";
        // "Einkauf°° " stores as "Einkauf", as that shown stores: the blank stays.
        QTest::newRow("Meldung, Blank nach Umbruch")
            << zurMeldung + QStringList{"\"Einkauf", "Return", "space", "=speichern", "\"Milch", "=speichern"}
            << "Meldung" << "Einkauf°° Milch";
        QTest::newRow("Filter mit Kommentar verlassen")
            << QStringList{"ctrl+n", "Tab", "Tab", "Tab", "Tab", "ctrl+a", "\"Mo 'x", "Tab", "shift+Tab", "End",
                           "\"yz", "=speichern"}
            << "Filter" << "Mo";
        // The column is 7 wide and stores a capital first letter only.
        QTest::newRow("melden an mit Blank verlassen")
            << zurAdresse + QStringList{"\"Anna ", "Tab", "shift+Tab", "End", "\"Berg", "=speichern"} << "MeldenAn"
            << "Anna be";
        // A box typed empty keeps nothing, not the default its record holds.
        QTest::newRow("melden an leer getippt")
            << zurAdresse + QStringList{"BackSpace", "\"berg", "=speichern"} << "MeldenAn" << "Berg";
    }
    void felderBleiben()
    {
        QFETCH(QStringList, schritte);
        QFETCH(QString, spalte);
        QFETCH(QString, erwartet);
        Sitzungslauf s;
        if (!TestXServer::vorhanden() || !TestFenstermanager::vorhanden())
            QFAIL("Xvfb, xdotool oder openbox fehlt");
        const QString warum = s.starten();
        QVERIFY2(warum.isEmpty(), qPrintable(warum));
        const QStringList vorher = lesen(s.lauf.daten + QStringLiteral("/Delvor.vrd")).split(QStringLiteral("\r\n"));
        const auto befund = [&] {
            return QStringLiteral("Fenster darüber: ") + darueber(s.x).join(u',') + u'\n' + s.lauf.fehlerausgabe();
        };
        QString zuletzt;
        QStringList tasten;
        const auto tippen = [&] {
            const bool ok = ::tasten(s.x, s.haupt, tasten);
            tasten.clear();
            return ok;
        };
        for (const QString &schritt : std::as_const(schritte)) {
            if (schritt == u"=speichern") {
                tasten << QStringLiteral("ctrl+s");
                QVERIFY(tippen());
                QVERIFY2(s.lauf.warteBis([&] {
                    const QString r = neuerRecord(s.lauf, vorher);
                    return (!r.isEmpty() && r != zuletzt) || !darueber(s.x).isEmpty();
                }) && darueber(s.x).isEmpty(),
                         qPrintable(zuletzt + u'\n' + befund()));
                zuletzt = neuerRecord(s.lauf, vorher);
            } else if (schritt == u"=abmelden") {
                QVERIFY(tippen());
                QProcess anderes;
                anderes.setProcessEnvironment(s.x.umgebung(QProcessEnvironment::systemEnvironment()));
                const QString bereit = s.lauf.umgebung.root() + QStringLiteral("/anderes.bereit");
                anderes.start(QStringLiteral(TASTEN_HELFER),
                              {s.lauf.umgebung.root() + QStringLiteral("/anderes.txt"), bereit, QStringLiteral("aktiv")});
                QVERIFY(s.lauf.warteBis([&] { return QFile::exists(bereit); }));
                QString aktiv;
                QVERIFY(s.x.xdotool({QStringLiteral("getactivewindow")}, &aktiv));
                QVERIFY2(aktiv != s.haupt, qPrintable(aktiv));
                // Qt's X11 platform takes a window's loss of the focus as its
                // deactivation only after 400 ms (a popup may take it back).
                QTest::qWait(800);
                bool gespeichert = false;
                QVERIFY(s.sitzung.speichernLassen(false, &gespeichert));
                QVERIFY2(gespeichert, qPrintable(befund()));
                s.sitzung.abmeldenAbbrechen();
                s.sitzung.bedienen(300);
                zuletzt = neuerRecord(s.lauf, vorher);
                QVERIFY2(!zuletzt.isEmpty(), qPrintable(befund()));
                anderes.kill();
                anderes.waitForFinished();
                QVERIFY(s.x.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), s.haupt}));
            } else {
                tasten << schritt;
            }
        }
        QVERIFY(tasten.isEmpty());
        QCOMPARE(spalteVon(zuletzt, spalte), erwartet);
    }

    // A record the file spells otherwise than the editor builds it ("x  °°"
    // would be built as "x") stays as it is when it is only selected: the
    // save of an edit of another record leaves its line.
    void nurAusgewaehlt()
    {
        Sitzungslauf s;
        if (!TestXServer::vorhanden() || !TestFenstermanager::vorhanden())
            QFAIL("Xvfb, xdotool oder openbox fehlt");
        const QString rest = QStringLiteral("-   -   -         -   Alle   ");
        const QString anders = QStringLiteral("20270104") + rest + QStringLiteral("x  ") + kZeilenumbruchImTermin;
        s.lauf.termineSchreiben({TerminDateiKopf(), QStringLiteral("20270101") + rest + QStringLiteral("Beginn"),
                                 QStringLiteral("20270102") + rest + QStringLiteral("zwei Worte hier"), anders});
        const QString warum = s.starten();
        QVERIFY2(warum.isEmpty(), qPrintable(warum));
        // The list has the focus: the last record selected, then the first,
        // whose message is edited and saved.
        QStringList k{QStringLiteral("End"), QStringLiteral("Home")};
        for (int i = 0; i < 7; ++i)
            k << QStringLiteral("Tab");
        k << QStringLiteral("End") << QStringLiteral("\" neu") << QStringLiteral("ctrl+s");
        QVERIFY(tasten(s.x, s.haupt, k));
        const QString daten = s.lauf.daten + QStringLiteral("/Delvor.vrd");
        QVERIFY2(s.lauf.warteBis([&] { return lesen(daten).contains(QStringLiteral("Beginn neu")); }),
                 qPrintable(lesen(daten) + s.lauf.fehlerausgabe()));
        QVERIFY2(lesen(daten).split(QStringLiteral("\r\n")).contains(anders), qPrintable(lesen(daten)));
    }
};

DELVOR_TEST_MAIN(GuiTippenNachSpeichern)
#include "gui_tippenNachSpeichern.moc"
