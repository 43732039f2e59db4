// The calendar export of the editor's main window through its menu entry:
// the warning, the identifier, the items the iCalendar file then holds, the
// limit, the programs started afterwards, and the old calendar whole after a
// failure midway.
#include "EditorTest.h"

#include "Benutzer.h"
#include "CalendarStore.h"
#include "Prozess.h"

#include <QDir>
#include <QFile>

extern "C" {
#include <libical/ical.h>
}

namespace {

QString rec3(const QString &key, const QString &adresse, const QString &meldung)
{
    return key + QStringLiteral("-   -   -         -   ") + adresse.leftJustified(7) + meldung;
}

// The summaries of the calendar file, in file order.
QStringList summaries(const QString &pfad)
{
    QStringList liste;
    const QByteArray text = lesen(pfad);
    icalcomponent *k = icalparser_parse_string(text.constData());
    if (!k)
        return liste;
    for (icalcomponent *e = icalcomponent_get_first_component(k, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(k, ICAL_VEVENT_COMPONENT))
        liste << QString::fromUtf8(icalcomponent_get_summary(e));
    icalcomponent_free(k);
    return liste;
}

QString ini() { return ordnerDat + QStringLiteral("/Export_Outlook.ini"); }

// How many error boxes of the calendar export were shown.
qsizetype fehlerboxen()
{
    return boxen(QStringLiteral("Es ist ein Fehler beim Outlook Kalender neu schreiben aufgetreten. Outlook "
                                "Kalender neu schreiben"))
        .size();
}

// The file store, failing at the add of item number scheitern.
class BrechenderStore : public ICalDateiStore
{
public:
    BrechenderStore(const QString &pfad, int scheitern) : ICalDateiStore(pfad), m_scheitern(scheitern) {}
    bool add(const KalenderEintrag &e, QString *meldung) override
    {
        if (++m_anzahl == m_scheitern) {
            *meldung = QStringLiteral("Eingespeister Fehler");
            return false;
        }
        return ICalDateiStore::add(e, meldung);
    }

private:
    int m_scheitern;
    int m_anzahl = 0;
};

const QStringList kRecords = {rec3("20260310", "Alle", "an alle"), rec3("20260311", "Anna", "an Anna"),
                              rec3("20260312", "Max", "10:30 an Max"), rec3("20260313", "Maxi", "an Maxi"),
                              rec3("20260314", "Bert", "an Bert")};

} // namespace

class GuiKalenderExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        Prozess::aufzeichnen(true);
        Prozess::aufzeichnungLoeschen();
    }
    void cleanup()
    {
        Prozess::aufzeichnen(false);
        Dialog::clearScript();
        Dialog::clearShown();
    }

    void kennungen_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("*") << "*" << QStringList{"an alle", "an Anna", "an Max", "an Maxi", "an Bert"};
        QTest::newRow("**") << "**" << QStringList{"an alle", "an Anna", "an Max", "an Maxi", "an Bert"};
        QTest::newRow("!") << "!" << QStringList{"an alle", "an Anna", "an Max", "an Maxi", "an Bert"};
        QTest::newRow("!max") << "!max" << QStringList{"an Max", "an Maxi"};
        QTest::newRow("max") << "max" << QStringList{"an alle", "an Max", "an Maxi"};
    }
    void kennungen()
    {
        QFETCH(QString, eingabe);
        QFETCH(QStringList, items);
        Editor e(kRecords);
        const QString datei = ordnerDat + QStringLiteral("/Delvor.ics");
        TestUmgebung::writeFile(datei, {"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//x//y//DE", "BEGIN:VEVENT",
                                        "UID:alt", "DTSTAMP:20260101T000000Z", "DTSTART:20260101T100000",
                                        "SUMMARY:Altes Ereignis", "END:VEVENT", "END:VCALENDAR"});
        e.waehlen(1);
        Dialog::queueAnswer(Dialog::OK);
        Dialog::queueText(eingabe);
        e.befehl(QStringLiteral("mnuExportOutlookKalender"));
        const QList<Dialog::Shown> s = Dialog::shown();
        QCOMPARE(s.size(), 2);
        QCOMPARE(s[0].title, QStringLiteral("Outlook Kalender neu schreiben"));
        QVERIFY(s[0].text.startsWith(QStringLiteral("Achtung!!!\r\n\r\nDiese Funktion überschreibt alle Einträge")));
        QCOMPARE(s[0].style, Dialog::OKCancel | Dialog::Exclamation | Dialog::DefaultButton2 | Dialog::MsgBoxHelpButton);
        QCOMPARE(s[1].kind, QStringLiteral("InputBox"));
        QCOMPARE(summaries(datei), items);
        // Stored as typed ("**" is the settings' stand-in for a line break).
        QCOMPARE(IniRead(ini(), QStringLiteral("Allgemein"), QStringLiteral("Kennung")),
                 QString(eingabe).replace(QStringLiteral("**"), QStringLiteral("\r\n")));
        QCOMPARE(IniRead(ini(), QStringLiteral("Allgemein"), QStringLiteral("Last")), QStringLiteral("01.03.2026 09:00:00"));
        QCOMPARE(e.panel(QStringLiteral("Status")), QStringLiteral("Outlook Kalender neu schreiben / %1 Termine exportiert...")
                                                        .arg(items.size()));
        QCOMPARE(e.model().CurrentIndex, 1);
    }

    // Without the warning; the programs Exe, 1Exe … 9Exe in that order,
    // existing program files by their full path only, exactly the file named
    // (a name without it is refused with a box, also when the current folder
    // holds it; an ".exe" that is not there starts nothing); the time since
    // the last export in the prompt.
    void ohneWarnungUndProgramme()
    {
        Editor e(kRecords);
        IniWrite(ini(), QStringLiteral("Allgemein"), QStringLiteral("Sicherheitsabfrage_ignorieren"), QStringLiteral("1"));
        IniWrite(ini(), QStringLiteral("Allgemein"), QStringLiteral("Last"), QStringLiteral("01.03.2026 08:59:15"));
        QStringList programme;
        for (const char *name : {"erst.sh", "zwei.sh", "neun.sh"}) {
            const QString p = e.env.root() + u'/' + QString::fromLatin1(name);
            TestUmgebung::writeFile(p, {"#!/bin/sh"});
            QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            programme << p;
        }
        IniWrite(ini(), QStringLiteral("Allgemein"), QStringLiteral("9Exe"), programme[2]);
        IniWrite(ini(), QStringLiteral("Allgemein"), QStringLiteral("Exe"), programme[0]);
        IniWrite(ini(), QStringLiteral("Allgemein"), QStringLiteral("2Exe"), programme[1]);
        IniWrite(ini(), QStringLiteral("Allgemein"), QStringLiteral("3Exe"), programme[1] + QStringLiteral(" -x"));
        IniWrite(ini(), QStringLiteral("Allgemein"), QStringLiteral("1Exe"), QStringLiteral("zwei.sh"));
        IniWrite(ini(), QStringLiteral("Allgemein"), QStringLiteral("4Exe"), programme[0] + QStringLiteral(".exe"));
        const QString vorher = QDir::currentPath();
        QDir::setCurrent(e.env.root());
        Dialog::queueText(QStringLiteral("*"));
        e.befehl(QStringLiteral("mnuExportOutlookKalender"));
        QDir::setCurrent(vorher);
        QCOMPARE(Dialog::shown().size(), 2);
        QVERIFY(Dialog::shown()[0].text.endsWith(QStringLiteral("\r\n\r\nLetzter Export vor 45 Sekunden.")));
        QCOMPARE(Dialog::shown()[1].text, QStringLiteral("Das Programm »zwei.sh« wird nicht gestartet, weil es nicht "
                                                         "mit vollständigem Pfad angegeben ist."));
        QStringList gestartet;
        for (const Prozess::Aufruf &a : Prozess::aufgezeichnet()) {
            QVERIFY(a.argumente.isEmpty());
            gestartet << a.programm;
        }
        QCOMPARE(gestartet, programme);
    }

    // The 30,001st item is refused with the limit box; 30,000 are written.
    void grenze()
    {
        Editor e({rec3("20260310", "Alle", "erster")});
        TerminListe &l = e.model();
        while (l.ListeTermine.size() < 30001)
            l.ListeTermine.append(rec3("20260311", "Alle", "Termin"));
        l.RebuildDisplayList();
        IniWrite(ini(), QStringLiteral("Allgemein"), QStringLiteral("Sicherheitsabfrage_ignorieren"), QStringLiteral("1"));
        Dialog::queueText(QStringLiteral("*"));
        e.befehl(QStringLiteral("mnuExportOutlookKalender"));
        const QList<Dialog::Shown> b =
            boxen(QStringLiteral("Der Export ist auf max. 30000 Termine begrenzt. Bitte reduzieren Sie die mit »« "
                                 "gekennzeichneten Termine."));
        QCOMPARE(b.size(), 1);
        QCOMPARE(summaries(ordnerDat + QStringLiteral("/Delvor.ics")).size(), 30000);
        QCOMPARE(e.panel(QStringLiteral("Status")),
                 QStringLiteral("Outlook Kalender neu schreiben / 30000 Termine exportiert..."));
    }

    // A failure midway, left at the error box: the former calendar stays whole.
    // A calendar file that is none: one error box, even when its answer
    // goes on, and the file, the programs and "Last" stay as they were.
    void keinKalender()
    {
        Editor e(kRecords);
        const QString datei = TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Delvor.ics"), {"kein Kalender"});
        const QByteArray vorher = lesen(datei);
        IniWrite(ini(), QStringLiteral("Allgemein"), QStringLiteral("Sicherheitsabfrage_ignorieren"), QStringLiteral("1"));
        IniWrite(ini(), QStringLiteral("Allgemein"), QStringLiteral("Exe"), QStringLiteral("/bin/true"));
        Dialog::queueText(QStringLiteral("*"));
        Dialog::queueAnswer(Dialog::No); // the error box: go on
        e.befehl(QStringLiteral("mnuExportOutlookKalender"));
        QCOMPARE(fehlerboxen(), 1);
        QCOMPARE(lesen(datei), vorher);
        QVERIFY(IniRead(ini(), QStringLiteral("Allgemein"), QStringLiteral("Last")).isEmpty());
        QVERIFY(Prozess::aufgezeichnet().isEmpty());
    }

    void fehlerMittendrin()
    {
        Editor e(kRecords);
        const QString datei = ordnerDat + QStringLiteral("/Delvor.ics");
        IniWrite(ini(), QStringLiteral("Allgemein"), QStringLiteral("Sicherheitsabfrage_ignorieren"), QStringLiteral("1"));
        Dialog::queueText(QStringLiteral("*"));
        e.befehl(QStringLiteral("mnuExportOutlookKalender"));
        QCOMPARE(summaries(datei).size(), 5);
        const QByteArray vorher = lesen(datei);
        const QString last = IniRead(ini(), QStringLiteral("Allgemein"), QStringLiteral("Last"));

        IniWrite(ini(), QStringLiteral("Allgemein"), QStringLiteral("Exe"), QStringLiteral("/bin/true"));
        e.w->kalenderSpeicher = [](const QString &pfad) { return std::make_unique<BrechenderStore>(pfad, 3); };
        Uhr::setFixed(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
        Dialog::clearShown();
        Dialog::queueText(QStringLiteral("*"));
        Dialog::queueAnswer(Dialog::Cancel);
        e.befehl(QStringLiteral("mnuExportOutlookKalender"));
        QCOMPARE(fehlerboxen(), 1);
        QCOMPARE(lesen(datei), vorher);
        QCOMPARE(IniRead(ini(), QStringLiteral("Allgemein"), QStringLiteral("Last")), last);
        QVERIFY(Prozess::aufgezeichnet().isEmpty());
    }
};

DELVOR_TEST_GUI_MAIN(GuiKalenderExport)
#include "gui_kalenderexport.moc"
