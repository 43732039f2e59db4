// Typing on after a save, in the real editor with real keys: the save shows
// the record it stored again, and the field being typed in keeps its caret,
// so what comes next goes where the caret stood: after a blank the record
// cut away, or at the place a code shown in upper case keeps. Ctrl+Z there
// is the record's undo alone, which a save leaves with nothing to undo.
#include "EndeLauf.h"
#include "Termin.h"

namespace {

// The captions of the windows beside the editor's main window (a box that
// stops the save, which may bear the program's name too); none while it
// works alone.
QStringList darueber(const TestXServer &x)
{
    QStringList namen = x.fensterNamen(QString());
    namen.removeAll(QString());
    namen.removeOne(QStringLiteral("Delvor Eingabe"));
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
    // The record of the one appointment the data file holds beyond the
    // three the run began with; "" while there is none.
    QString neuerRecord() const
    {
        QStringList neu;
        for (const QString &zeile : lesen(lauf.daten + QStringLiteral("/Delvor.vrd")).split(QStringLiteral("\r\n")))
            if (!zeile.isEmpty() && !vorher.contains(zeile))
                neu << zeile;
        return neu.size() == 1 ? neu.first() : QString();
    }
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
};

DELVOR_TEST_MAIN(GuiTippenNachSpeichern)
#include "gui_tippenNachSpeichern.moc"
