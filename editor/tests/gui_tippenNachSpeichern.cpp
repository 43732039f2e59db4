// Typing on after a save, in the real editor with real keys: the save shows
// the record it stored again, and the field being typed in keeps its caret,
// so what comes next goes where the caret stood: after a blank the record
// cut away, or at the place a code shown in upper case keeps.
#include "EndeLauf.h"
#include "Termin.h"

namespace {

// The record of the one appointment the data file holds beyond the three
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
    return namen;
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
        QTest::addColumn<QString>("spalte"); // the field's column in the file, trailing blanks cut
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
        QFETCH(QString, spalte);
        TestXServer x;
        DELVOR_X_SERVER_NOETIG(x);
        Lauf lauf;
        const QStringList vorher = lesen(lauf.daten + QStringLiteral("/Delvor.vrd")).split(QStringLiteral("\r\n"));
        QString warum;
        const QString haupt = editorStarten(lauf, x, &warum);
        QVERIFY2(!haupt.isEmpty(), qPrintable(warum));
        const bool meldung = feld == u"STMeldung";
        // From the date field of the new appointment on to the field.
        QStringList k{QStringLiteral("ctrl+n")};
        for (int i = meldung ? 6 : 1; i > 0; --i)
            k << QStringLiteral("Tab");
        k << QStringLiteral("ctrl+a") << u'"' + erstes;
        if (!taste.isEmpty())
            k << taste;
        k << QStringLiteral("ctrl+s");
        QVERIFY(tasten(x, haupt, k));
        // Each save is waited for; a box it opened ends the wait at once.
        const auto gespeichert = [&](const QString &nicht) {
            return lauf.warteBis([&] {
                const QString r = neuerRecord(lauf, vorher);
                return (!r.isEmpty() && r != nicht) || !darueber(x).isEmpty();
            }) && darueber(x).isEmpty();
        };
        const auto befund = [&] {
            return QStringLiteral("Fenster darüber: ") + darueber(x).join(u',') + u'\n' + lauf.fehlerausgabe();
        };
        QVERIFY2(gespeichert(QString()), qPrintable(befund()));
        const QString erster = neuerRecord(lauf, vorher);
        QVERIFY(tasten(x, haupt, {u'"' + zweites, QStringLiteral("ctrl+s")}));
        QVERIFY2(gespeichert(erster), qPrintable(erster + u'\n' + befund()));
        const QString record = neuerRecord(lauf, vorher);
        QCOMPARE(meldung ? TRMeldung(record) : TRMeldenAb(record).trimmed(), spalte);
    }
};

DELVOR_TEST_MAIN(GuiTippenNachSpeichern)
#include "gui_tippenNachSpeichern.moc"
