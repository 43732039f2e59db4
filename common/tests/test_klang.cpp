// Sound files reach the player as file names, never as options.
#include "Klang.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QTest>

class TestKlang : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { Klang::zuruecksetzen(); }

    void spielerArgumente_data()
    {
        QTest::addColumn<QString>("spieler");
        QTest::addColumn<QStringList>("optionen");
        QTest::newRow("aplay") << "/usr/bin/aplay" << QStringList{"-q"};
        QTest::newRow("paplay") << "/usr/bin/paplay" << QStringList{};
    }
    // Regression: a file named "-…" was read by the player as an option.
    void spielerArgumente()
    {
        QFETCH(QString, spieler);
        QFETCH(QStringList, optionen);
        TestUmgebung env;
        const QString alt = QDir::currentPath();
        QDir::setCurrent(env.root());
        const QStringList a = Klang::spielerArgumente(spieler, QStringLiteral("-D null.wav"));
        QDir::setCurrent(alt);
        QCOMPARE(a, optionen + QStringList({QStringLiteral("--"), env.root() + QStringLiteral("/-D null.wav")}));
    }

    void soundPlayGibtDenPfad()
    {
        TestUmgebung env;
        const QString datei = TestUmgebung::writeFile(env.root() + QStringLiteral("/-q.wav"), {"RIFF"});
        QStringList gespielt;
        Klang::setAbspieler([&gespielt](const QString &d) {
            gespielt << d;
            return true;
        });
        SoundPlay(datei);
        QCOMPARE(gespielt, QStringList{datei});
    }
};

DELVOR_TEST_MAIN(TestKlang)
#include "test_klang.moc"
