// Many keys of one section in one write give byte for byte the file that one
// write per key gives, on random files and keys.
#include "Profil.h"
#include "TestUmgebung.h"
#include "TextDatei.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray inhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// A settings file with the section missing, empty, at the end or in the
// middle, blank lines, comments, quoted values and keys in other cases.
QStringList zufallsDatei(QRandomGenerator &z)
{
    QStringList zeilen;
    if (z.bounded(5) == 0)
        return zeilen;
    zeilen << QStringLiteral("; Kommentar") << QStringLiteral("[Allgemein]") << QStringLiteral("A=1");
    const int art = z.bounded(4);
    if (art > 0) {
        zeilen << QString() << QStringLiteral(" [ einmalig ] ");
        if (art > 1)
            for (int i = 0; i < z.bounded(6); ++i)
                zeilen << QStringLiteral("%1.01.2026=%2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(z.bounded(2) ? QStringLiteral("\"zit\"") : QStringLiteral("Text %1").arg(i));
        if (z.bounded(2))
            zeilen << QStringLiteral("ohne Gleich") << QString() << QString();
        if (art > 2)
            zeilen << QStringLiteral("[Zyklisch]") << QStringLiteral("24.12=Heiligabend") << QStringLiteral("[Einmalig]")
                   << QStringLiteral("01.01.2026=zweite Abteilung");
    }
    return zeilen;
}

} // namespace

class TestProfilMehrere : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wieEinzeln()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QRandomGenerator z(31);
        for (int runde = 0; runde < 150; ++runde) {
            const QStringList datei = zufallsDatei(z);
            QStringList schluessel;
            QStringList werte;
            for (int i = 0; i < 1 + z.bounded(8); ++i) {
                schluessel << QStringLiteral("%1.01.2026").arg(1 + z.bounded(9), 2, 10, QLatin1Char('0'));
                const int w = z.bounded(5);
                werte << (w == 0 ? QString() : w == 1 ? QStringLiteral("") : QStringLiteral("neu %1").arg(i));
            }
            const QString a = dir.filePath(QStringLiteral("a%1.dci").arg(runde));
            const QString b = dir.filePath(QStringLiteral("b%1.dci").arg(runde));
            if (!datei.isEmpty()) {
                QVERIFY(TextDatei::writeLines(a, datei));
                QVERIFY(TextDatei::writeLines(b, datei));
            }
            // One write per key: the value read before, then appended to.
            QStringList gelesenEinzeln;
            for (qsizetype i = 0; i < schluessel.size(); ++i) {
                const QString alt = Profil::read(a, QStringLiteral("Einmalig"), schluessel[i], QString());
                gelesenEinzeln << alt;
                if (!werte[i].isNull())
                    QVERIFY(Profil::write(a, QStringLiteral("Einmalig"), schluessel[i], alt + werte[i]));
            }
            QStringList gelesen;
            QVERIFY(Profil::writeEach(b, QStringLiteral("Einmalig"), schluessel, [&](qsizetype i, const QString &alt) {
                gelesen << alt;
                return werte[i].isNull() ? QString() : alt + werte[i];
            }));
            QCOMPARE(gelesen, gelesenEinzeln);
            QCOMPARE(inhalt(b), inhalt(a));
        }
    }

    // A writer that fails leaves the file as it was and reports it.
    void schreiberScheitert()
    {
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("x.dci"));
        QVERIFY(TextDatei::writeLines(pfad, {QStringLiteral("[Einmalig]"), QStringLiteral("01.01.2026=a")}));
        const QByteArray vorher = inhalt(pfad);
        QVERIFY(!Profil::writeEach(
            pfad, QStringLiteral("Einmalig"), {QStringLiteral("01.01.2026")},
            [](qsizetype, const QString &alt) { return alt + QStringLiteral("~b"); },
            [](const QStringList &) { return false; }));
        QCOMPARE(inhalt(pfad), vorher);
    }
};

DELVOR_TEST_MAIN(TestProfilMehrere)
#include "test_profil_mehrere.moc"
