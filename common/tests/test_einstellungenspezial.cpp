// The special settings input: the command words, the general form writing
// into the right file and section, the rejected form, the printout offer and
// the owner's write permission.
#include "Dialog.h"
#include "EinstellungenSpezial.h"
#include "Ini.h"
#include <cerrno>
#include "Ordner.h"
#include "TestUmgebung.h"
#include "TestWarten.h"
#include "TextDatei.h"
#include "Uhr.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

class TestEinstellungenSpezial : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;
    std::unique_ptr<TestWarten> m_warten;
    QStringList m_gedruckt;

    // Runs the input with the answer; the explaining box takes its default.
    bool eingeben(const QString &antwort, int frage = Dialog::No)
    {
        Dialog::clearShown();
        Dialog::queueAnswer(Dialog::OK);
        Dialog::queueText(antwort);
        Dialog::queueAnswer(frage);
        const bool r = EinstellungenSpezial([this](const QString &bericht) { m_gedruckt << bericht; });
        Dialog::clearScript();
        return r;
    }
    QString letzteBox() const { return Dialog::shown().isEmpty() ? QString() : Dialog::shown().last().text; }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        TestUmgebung::writeFile(m_env->settingsFolder() + QStringLiteral("/Zuvrig.ini"), {"[Delvor]", "Farbe=rot"});
        OrdnerInit();
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(8, 30, 15)));
        m_warten = std::make_unique<TestWarten>();
        m_gedruckt.clear();
    }
    void cleanup()
    {
        m_warten.reset();
        m_env.reset();
    }

    void erklaerungUndFrage()
    {
        QVERIFY(!eingeben(QString()));
        QCOMPARE(Dialog::shown().size(), 2);
        QCOMPARE(Dialog::shown().at(0).title, QStringLiteral("Einstellungen spezial"));
        QVERIFY(Dialog::shown().at(0).text.startsWith(QStringLiteral("Sie möchten spezialle Einstellungen vornehmen?")));
        QCOMPARE(Dialog::shown().at(1).kind, QStringLiteral("InputBox"));
        QCOMPARE(Dialog::shown().at(1).text,
                 QStringLiteral("Geben Sie jetzt die Einstellungen ein. Achten Sie bitte auf das Semikolon."));
    }

    void debug_data()
    {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("box");
        QTest::newRow("+debug") << "+debug" << "1" << "Der Debug-Modus wurde aktiviert.";
        QTest::newRow(" +DEBUG ") << " +DEBUG " << "1" << "Der Debug-Modus wurde aktiviert.";
        QTest::newRow(" -DEBUG ") << " -DEBUG " << "0" << "Der Debug-Modus wurde deaktiviert.";
    }
    void debug()
    {
        QFETCH(QString, antwort);
        QFETCH(QString, wert);
        QFETCH(QString, box);
        QVERIFY(!eingeben(antwort));
        QCOMPARE(IniRead(QString(), QStringLiteral("Allgemein"), QStringLiteral("DebugMode")), wert);
        QCOMPARE(letzteBox(), box);
        QCOMPARE(Dialog::shown().size(), 3);
    }

    void schreibtest()
    {
        QVERIFY(!eingeben(QStringLiteral("SchreibTest")));
        QCOMPARE(IniRead(QString(), QStringLiteral("Allgemein"), QStringLiteral("Schreibtest")),
                 QString::number(8 * 3600 + 30 * 60 + 15));
        QCOMPARE(letzteBox(), QStringLiteral("Der Schreib-/Lesetest für Einstellungen in\r\n ") + ordnerSub +
                                  QStringLiteral("/Zuvrig.ini\r\nist in Ordnung."));
    }

    void schreibtestFehlerhaft()
    {
        // A settings file that cannot be written, for any user.
        const QString ordner = m_env->settingsFolder();
        TextDatei::setStoerung([ordner](TextDatei::Schritt s, const QString &pfad) {
            return s == TextDatei::Schritt::Oeffnen && QFileInfo(pfad).absolutePath() == ordner ? EACCES : 0;
        });
        const bool ergebnis = eingeben(QStringLiteral("schreibtest"));
        TextDatei::setStoerung({});
        QVERIFY(!ergebnis);
        QVERIFY(letzteBox().endsWith(QStringLiteral("ist fehlerhaft!!!")));
    }

    void allgemeineForm_data()
    {
        QTest::addColumn<QString>("antwort");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("abschnitt");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("alt");
        QTest::newRow("file;section;key;value") << "Zuvrig.ini;Allgemein;DebugMode;1" << "Zuvrig.ini" << "Allgemein"
                                                << "DebugMode" << "1" << "";
        QTest::newRow("empty file and section: program section")
            << ";;DebugMode;1" << "" << "Delvor" << "DebugMode" << "1" << "";
        QTest::newRow("old value reported") << ";Delvor;Farbe;blau" << "" << "Delvor" << "Farbe" << "blau" << "rot";
        QTest::newRow("bare file name gets .ini") << "Zuvr_Prn;Vorlage;Rand; 2 " << "Zuvr_Prn.ini" << "Vorlage"
                                                  << "Rand" << "2" << "";
        QTest::newRow("three fields: empty value") << ";Delvor;Leer" << "" << "Delvor" << "Leer" << "" << "";
        QTest::newRow("fifth field ignored") << ";Delvor;Fuenf;x;y;z" << "" << "Delvor" << "Fuenf" << "x" << "";
    }
    void allgemeineForm()
    {
        QFETCH(QString, antwort);
        QFETCH(QString, datei);
        QFETCH(QString, abschnitt);
        QFETCH(QString, schluessel);
        QFETCH(QString, wert);
        QFETCH(QString, alt);
        QVERIFY(eingeben(antwort));
        QCOMPARE(IniRead(datei, abschnitt, schluessel, QStringLiteral("(fehlt)")), wert);
        const QString pfad = m_env->settingsFolder() + u'/' + (datei.isEmpty() ? QStringLiteral("Zuvrig.ini") : datei);
        QVERIFY(TextDatei::readAll(pfad).contains(QStringLiteral("[") + abschnitt + QStringLiteral("]")));
        const Dialog::Shown frage = Dialog::shown().last();
        QCOMPARE(frage.style, int(Dialog::YesNo | Dialog::DefaultButton2 | Dialog::Information));
        QVERIFY(frage.text.startsWith(QStringLiteral("Entsprechend Ihrer Eingabe\r\n\r\n»") + antwort.trimmed() +
                                      QStringLiteral("«\r\n\r\nwurde der Wert von\r\n\r\n»") + alt +
                                      QStringLiteral("«\r\n\r\nin\r\n\r\n»") + wert + QStringLiteral("«")));
        QVERIFY(frage.text.endsWith(QStringLiteral("Wünschen Sie einen Ausdruck?")));
        QVERIFY(m_gedruckt.isEmpty());
    }

    void programmabschnittNichtAllgemein()
    {
        QVERIFY(eingeben(QStringLiteral(";;DebugMode;1")));
        QCOMPARE(IniRead(QString(), QStringLiteral("Allgemein"), QStringLiteral("DebugMode")), QString());
    }

    void ausdruckAufJa()
    {
        QVERIFY(eingeben(QStringLiteral(";Delvor;Farbe;gelb"), Dialog::Yes));
        QCOMPARE(m_gedruckt.size(), 1);
        QVERIFY(m_gedruckt.first().contains(QStringLiteral("»rot«")));
        QVERIFY(m_gedruckt.first().contains(QStringLiteral("»gelb«")));
        QVERIFY(!m_gedruckt.first().contains(QStringLiteral("Wünschen")));
    }

    void ohneSemikolon()
    {
        QVERIFY(!eingeben(QStringLiteral("irgendwas")));
        QCOMPARE(letzteBox(), QStringLiteral("Überprüfen Sie bitte noch einmal Ihre Eingabe »irgendwas«."));
        QCOMPARE(Dialog::shown().last().style, int(Dialog::Critical));
    }

    void schreibschutz()
    {
        const QString prg = ordnerPrg;
        TestUmgebung::writeFile(prg + QStringLiteral("/Unter/Tief/a.txt"), {"a"});
        TestUmgebung::writeFile(ordnerDat + QStringLiteral("/Delvor.vrd"), {"x"});
        TestUmgebung::writeFile(ordnerSub + QStringLiteral("/Unter/zuvr_alt.INI"), {"[x]"});
        TestUmgebung::writeFile(ordnerSub + QStringLiteral("/fremd.ini"), {"[x]"});
        const QStringList dateien{prg + QStringLiteral("/Unter/Tief/a.txt"), ordnerDat + QStringLiteral("/Delvor.vrd"),
                                  ordnerSub + QStringLiteral("/Unter/zuvr_alt.INI"),
                                  ordnerSub + QStringLiteral("/Zuvrig.ini"), ordnerSub + QStringLiteral("/fremd.ini")};
        for (const QString &d : dateien)
            QVERIFY(QFile::setPermissions(d, QFile::ReadOwner));
        QVERIFY(QFile::setPermissions(prg + QStringLiteral("/Unter/Tief"), QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(!eingeben(QStringLiteral(" -R ")));
        for (int i = 0; i < 4; ++i)
            QVERIFY2(QFile::permissions(dateien.at(i)) & QFile::WriteOwner, qPrintable(dateien.at(i)));
        QVERIFY(!(QFile::permissions(dateien.at(4)) & QFile::WriteOwner));
        QVERIFY(QFile::permissions(prg + QStringLiteral("/Unter/Tief")) & QFile::WriteOwner);
        QCOMPARE(TestWarten::waits(), (QList<float>{0.5f, 0.5f, 0.5f, 0.5f}));
        QCOMPARE(letzteBox(), QStringLiteral("Es wurde versucht den Schreibschutz zu entfernen.\r\n\r\nBitte beenden "
                                             "Sie jetzt das Programm und starten Sie es neu."));
    }
};

DELVOR_TEST_MAIN(TestEinstellungenSpezial)
#include "test_einstellungenspezial.moc"
