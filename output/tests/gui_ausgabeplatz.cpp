// The output program started as a program with garbage window places, on a
// desktop whose one screen does not begin at 0,0 (the screen on the left is
// gone): its window comes up on that screen, as the place it stores at its
// end says.
#include "Datendatei.h"
#include "Ini.h"
#include "TestStart.h"
#include "Zahlformat.h"

#include <QProcess>
#include <QTest>

class GuiAusgabeplatz : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unsinnigerPlatz_data()
    {
        QTest::addColumn<QString>("links");
        QTest::addColumn<QString>("oben");
        QTest::newRow("far negative") << "-999999" << "-999999";
        QTest::newRow("far positive") << "999999" << "999999";
        QTest::newRow("no numbers") << "links" << "oben";
    }
    void unsinnigerPlatz()
    {
        QFETCH(QString, links);
        QFETCH(QString, oben);
        ProgrammLauf lauf(QStringLiteral("Delvor"));
        // The program ends itself after its run (its end time is past) and
        // stores its place then.
        lauf.einstellungenSchreiben(QStringLiteral("0"),
                                    {QStringLiteral("DelvorAusBeiNix=0"), QStringLiteral("LogOutTimer=-60"),
                                     QStringLiteral("DelvorAusForm_Links=") + links,
                                     QStringLiteral("DelvorAusForm_Oben=") + oben});
        lauf.termineSchreiben({TerminDateiKopf()});
        // One screen of 1024 × 768 at 96 dpi whose top left corner is 1280, 200.
        const QRect schirm(1280, 200, 1024, 768);
        const QString anzeige = TestUmgebung::writeFile(
            lauf.umgebung.root() + QStringLiteral("/anzeige.json"),
            {QStringLiteral(R"({"screens": [{"name": "rechts", "x": %1, "y": %2, "width": %3, "height": %4,)")
                 .arg(schirm.x())
                 .arg(schirm.y())
                 .arg(schirm.width())
                 .arg(schirm.height()),
             QStringLiteral(R"("logicalDpi": 96}]})")});
        QProcessEnvironment env = lauf.prozess.processEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + anzeige);
        lauf.prozess.setProcessEnvironment(env);
        QVERIFY(lauf.starten());
        QVERIFY2(lauf.beendet(), "the output program did not end by itself");
        // Twips at 96 dpi: 15 to the pixel.
        const double x = Val(IniRead(QString(), QString(), QStringLiteral("DelvorAusForm_Links"))) / 15;
        const double y = Val(IniRead(QString(), QString(), QStringLiteral("DelvorAusForm_Oben"))) / 15;
        QVERIFY2(x >= schirm.left() && x + 100 <= schirm.right() + 1 && y >= schirm.top() && y + 24 <= schirm.bottom() + 1,
                 qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }
};

DELVOR_TEST_GUI_MAIN(GuiAusgabeplatz)
#include "gui_ausgabeplatz.moc"
