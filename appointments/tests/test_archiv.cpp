// The archive of expired appointments: many entries in one write, the same
// bytes as one entry at a time, texts inside longer ones, and a full disk.
#include "Groessengrenze.h"
#include "Ini.h"
#include "Ordner.h"
#include "Profil.h"
#include "Schritt.h"
#include "Termin.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Zyklus.h"

#include <QFile>
#include <QTest>

namespace {

void vorbereiten()
{
    OrdnerInit();
    DateiPfadeSetzen();
    Uhr::setFixed(QDateTime(QDate(2026, 6, 15), QTime(9, 0)));
}

QByteArray inhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

TerminRecord termin(const QString &datum, const QString &meldung)
{
    return TerminAusFeldern({datum, QStringLiteral("1T"), QStringLiteral("-"), QString(), QStringLiteral("-"), QString(), meldung});
}

const QList<ArchivEintrag> kEintraege{
    {QStringLiteral("01.06.2026"), QStringLiteral("Zahnarzt Dr. Müller")},
    {QStringLiteral("01.06.2026"), QStringLiteral("Zahnarzt")},
    {QStringLiteral("1.6.2026"), QStringLiteral("zahnarzt")},
    {QStringLiteral("02.06.2026"), QStringLiteral("Bank°°Konto")},
    {QStringLiteral("kein Datum"), QStringLiteral("bleibt")},
    {QStringLiteral("03.06.2026"), QStringLiteral("Tilde ~ innen")},
    {QStringLiteral("03.06.2026"), QStringLiteral("Tilde ~ innen")},
    {QStringLiteral("02.06.2026"), QStringLiteral("Bank")},
    {QStringLiteral("04.06.2026"), QStringLiteral("Zeile\r\nzwei")},
};

// An archive that already holds entries, before and after the section.
void altesArchiv()
{
    TextDatei::writeLines(DateiAbgelaufen, {QStringLiteral("[Allgemein]"), QStringLiteral("Info1=x"), QString(),
                                            QStringLiteral("[Einmalig]"), QStringLiteral("02.06.2026=Post"),
                                            QStringLiteral("31.05.2026=\"zitiert\""), QString(), QStringLiteral("[Zyklisch]"),
                                            QStringLiteral("24.12=Heiligabend")});
    TextDatei::writeLines(DateiAlteTermine, {QStringLiteral("31.05.2026 zitiert")});
}

} // namespace

class TestArchiv : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // All entries in one write give byte for byte the files of one call each.
    void wieEinzeln_data()
    {
        QTest::addColumn<bool>("vorhanden");
        QTest::newRow("neue Dateien") << false;
        QTest::newRow("bestehende Dateien") << true;
    }
    void wieEinzeln()
    {
        QFETCH(bool, vorhanden);
        QByteArray einzeln[2], zusammen[2];
        QList<bool> ergebnisEinzeln, ergebnisZusammen;
        for (int seite = 0; seite < 2; ++seite) {
            TestUmgebung env;
            vorbereiten();
            if (vorhanden)
                altesArchiv();
            if (seite == 0) {
                for (const ArchivEintrag &e : kEintraege)
                    ergebnisEinzeln << AbgelaufenesSpeichern(e.datum, e.text);
            } else {
                ergebnisZusammen = AbgelaufenesSpeichern(kEintraege);
            }
            (seite == 0 ? einzeln : zusammen)[0] = inhalt(DateiAlteTermine);
            (seite == 0 ? einzeln : zusammen)[1] = inhalt(DateiAbgelaufen);
        }
        QCOMPARE(ergebnisZusammen, ergebnisEinzeln);
        QCOMPARE(zusammen[0], einzeln[0]);
        QCOMPARE(zusammen[1], einzeln[1]);
        QCOMPARE(ergebnisZusammen, (QList<bool>{true, true, true, true, false, true, true, true, true}));
    }

    // A text inside a longer one of the same day is archived: only a whole
    // "~"-separated item counts as already there.
    void kuerzererTextImLaengeren()
    {
        TestUmgebung env;
        vorbereiten();
        QStringList liste{termin(QStringLiteral("01.06.2026"), QStringLiteral("Zahnarzt Dr. Müller")),
                          termin(QStringLiteral("01.06.2026"), QStringLiteral("Zahnarzt"))};
        TermineUpdateZyk(liste, -1);
        QVERIFY(liste.isEmpty());
        QCOMPARE(Profil::read(DateiAbgelaufen, QStringLiteral("Einmalig"), QStringLiteral("01.06.2026"), QString()),
                 QStringLiteral("Zahnarzt Dr. Müller~Zahnarzt"));
        QCOMPARE(TextDatei::readLines(DateiAlteTermine),
                 (QStringList{QStringLiteral("01.06.2026 Zahnarzt Dr. Müller"), QStringLiteral("01.06.2026 Zahnarzt")}));
        // The same appointment once more is already there.
        QVERIFY(AbgelaufenesSpeichern(QStringLiteral("01.06.2026"), QStringLiteral(" zahnarzt ")));
        QCOMPARE(TextDatei::readLines(DateiAlteTermine).size(), 2);
    }

    // An archive whose last line another program left without its end gets
    // the new lines below it, not glued onto it.
    void letzteZeileOhneEnde()
    {
        TestUmgebung env;
        vorbereiten();
        TestUmgebung::writeBytes(DateiAlteTermine, "31.05.2026 Post");
        QVERIFY(AbgelaufenesSpeichern(QStringLiteral("01.06.2026"), QStringLiteral("Zahnarzt")));
        QCOMPARE(inhalt(DateiAlteTermine), QByteArray("31.05.2026 Post\r\n01.06.2026 Zahnarzt\r\n"));
    }

    // A full disk: the failure reaches the caller, the appointments stay in
    // the list and both archive files keep every byte.
    void datentraegerVoll_data()
    {
        QTest::addColumn<bool>("altPasst");
        // Room for the grown Delvor.old but not the calendar file, and for neither.
        QTest::newRow("Kalenderdatei voll") << true;
        QTest::newRow("beide voll") << false;
    }
    void datentraegerVoll()
    {
        QFETCH(bool, altPasst);
        TestUmgebung env;
        vorbereiten();
        altesArchiv();
        // The calendar file is the larger one.
        const QByteArray dciVorher = inhalt(DateiAbgelaufen);
        const QByteArray altVorher = inhalt(DateiAlteTermine);
        const QStringList liste0{termin(QStringLiteral("01.06.2026"), QStringLiteral("Zahnarzt")),
                                 termin(QStringLiteral("02.06.2026"), QStringLiteral("Bank"))};
        QStringList liste = liste0;
        {
            QVERIFY(dciVorher.size() > altVorher.size() + 60);
            Groessengrenze grenze(rlim_t(altPasst ? dciVorher.size() : altVorher.size() + 5));
            QVERIFY(!AbgelaufenesSpeichern(QStringLiteral("01.06.2026"), QStringLiteral("Zahnarzt")));
            TermineUpdateZyk(liste, -1);
        }
        QCOMPARE(liste, liste0);
        QCOMPARE(inhalt(DateiAbgelaufen), dciVorher);
        QCOMPARE(inhalt(DateiAlteTermine), altVorher);
        // With room again both go to the archive and leave the list.
        TermineUpdateZyk(liste, -1);
        QVERIFY(liste.isEmpty());
        QCOMPARE(TextDatei::readLines(DateiAlteTermine).size(), 3);
    }
};

DELVOR_TEST_MAIN(TestArchiv)
#include "test_archiv.moc"
