// test_hilfethemen – every help context the programs open has its section in
// the shipped help page.
#include "TestUmgebung.h"

#include <QFile>
#include <QTest>

class TestHilfethemen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anker_data()
    {
        QTest::addColumn<int>("thema");
        // The output's guide, the settings tabs, the scheduler, the online
        // program, the reservation boxes, the printer choice, the export
        // boxes, the clipboard imports, the data folder and the terms.
        for (int t : {0, 291, 292, 293, 294, 295, 296, 300, 400, 3004, 3005, 4005, 4006, 4007, 4008, 4009, 4010, 6001})
            QTest::addRow("%d", t) << t;
    }
    void anker()
    {
        QFETCH(int, thema);
        QFile f(qEnvironmentVariable("DELVOR_BIN_DIR") + QStringLiteral("/Delvor.html"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString seite = QString::fromUtf8(f.readAll());
        const QString anker = QStringLiteral("id=\"k%1\"").arg(thema);
        const qsizetype pos = seite.indexOf(anker);
        QVERIFY2(pos >= 0, qPrintable(anker));
        // A section, not an empty anchor: a heading with text after it.
        const qsizetype ende = seite.indexOf(QStringLiteral("</h"), pos);
        QVERIFY(ende > pos);
        QVERIFY(seite.indexOf(QStringLiteral("<p>"), ende) > ende);
    }
};

DELVOR_TEST_MAIN(TestHilfethemen)
#include "test_hilfethemen.moc"
