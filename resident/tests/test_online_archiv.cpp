// test_online_archiv – the editor and the online program archive the same
// expired appointments at the same time, as two processes: every one lands
// in the archive exactly once.
#include "Ordner.h"
#include "Profil.h"
#include "Schritt.h"
#include "TestUmgebung.h"
#include "TextDatei.h"

#include <QProcess>
#include <QTest>

class TestOnlineArchiv : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editorAndOnlineAtOnce()
    {
        TestUmgebung umgebung(QStringLiteral("Delvor_Online"));
        const QString ordner = umgebung.root() + QStringLiteral("/daten");
        QDir().mkpath(ordner);
        ordnerDat = ordner;
        DateiPfadeSetzen();
        constexpr int kAnzahl = 150;
        QStringList zeilen{QStringLiteral("..Delvorin 4.01.0012")};
        for (int i = 0; i < kAnzahl; ++i)
            zeilen << QStringLiteral("20260201-   -   -         -   Alle   Abgelaufen %1").arg(i, 3, 10, QLatin1Char('0'));
        zeilen << QStringLiteral("20260201-   0T  -         1W  Alle   Wöchentlich");
        TextDatei::writeLines(DateiTermine, zeilen);

        for (int runde = 0; runde < 3; ++runde) {
            QProcess editor, online;
            editor.start(QStringLiteral(ARCHIV_HELFER), {QStringLiteral("editor"), ordner});
            online.start(QStringLiteral(ARCHIV_HELFER), {QStringLiteral("online"), ordner});
            QVERIFY(editor.waitForFinished(60000));
            QVERIFY(online.waitForFinished(60000));
            QCOMPARE(editor.exitCode(), 0);
            QCOMPARE(online.exitCode(), 0);
        }

        const QStringList alt = TextDatei::readLines(DateiAlteTermine);
        QCOMPARE(alt.size(), kAnzahl);
        const QStringList texte =
            Profil::read(DateiAbgelaufen, QStringLiteral("Einmalig"), QStringLiteral("01.02.2026"), QString()).split(u'~');
        QCOMPARE(texte.size(), kAnzahl);
        for (int i = 0; i < kAnzahl; ++i) {
            const QString text = QStringLiteral("Abgelaufen %1").arg(i, 3, 10, QLatin1Char('0'));
            QCOMPARE(alt.count(QStringLiteral("01.02.2026 ") + text), 1);
            QCOMPARE(texte.count(text), 1);
        }
    }
};

DELVOR_TEST_MAIN(TestOnlineArchiv)
#include "test_online_archiv.moc"
