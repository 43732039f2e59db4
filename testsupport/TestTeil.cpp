// TestTeil – one share of a test program's cases.
#include "TestTeil.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <cstdio>

namespace {

const QString kTeil = QStringLiteral("DELVOR_TEST_TEIL");

// The program's cases as "function" or "function:row", in its order, from
// its own listing (a run of it without the share); empty when that failed,
// *fehler then says why.
QStringList faelle(const QObject *test, QString *fehler)
{
    QProcess liste;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(kTeil);
    liste.setProcessEnvironment(env);
    liste.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    liste.start(QCoreApplication::applicationFilePath(), {QStringLiteral("-datatags")});
    // Only the data functions run: seconds even on a busy machine.
    if (!liste.waitForFinished(60000)) {
        liste.kill();
        liste.waitForFinished(10000);
        *fehler = QStringLiteral("Die Liste der Fälle kam nicht in 60 s.");
        return {};
    }
    if (liste.exitStatus() != QProcess::NormalExit || liste.exitCode() != 0) {
        *fehler = QStringLiteral("Die Liste der Fälle endete mit Status %1.").arg(liste.exitCode());
        return {};
    }
    // "Klasse funktion" or "Klasse funktion zeile" (the row may hold blanks).
    const QString klasse = QString::fromLatin1(test->metaObject()->className()) + u' ';
    QStringList ergebnis;
    for (const QByteArray &roh : liste.readAllStandardOutput().split('\n')) {
        const QString zeile = QString::fromUtf8(roh);
        if (!zeile.startsWith(klasse))
            continue;
        const QString rest = zeile.mid(klasse.size());
        const qsizetype leer = rest.indexOf(u' ');
        ergebnis << (leer < 0 ? rest : rest.left(leer) + u':' + rest.mid(leer + 1));
    }
    if (ergebnis.isEmpty())
        *fehler = QStringLiteral("Die Liste der Fälle ist leer.");
    return ergebnis;
}

} // namespace

int TestTeilAusfuehren(QObject *test, int argc, char **argv)
{
    const QString teil = qEnvironmentVariable("DELVOR_TEST_TEIL");
    if (teil.isEmpty())
        return QTest::qExec(test, argc, argv);
    bool kOk = false;
    bool nOk = false;
    const int k = teil.section(u'/', 0, 0).toInt(&kOk);
    const int n = teil.section(u'/', 1).toInt(&nOk);
    if (!kOk || !nOk || n < 1 || k < 1 || k > n) {
        std::fprintf(stderr, "DELVOR_TEST_TEIL=%s ist kein Teil wie »2/3«.\n", qPrintable(teil));
        return 1;
    }
    QString fehler;
    const QStringList alle = faelle(test, &fehler);
    if (alle.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        return 1;
    }
    QStringList argumente;
    for (int i = 0; i < argc; ++i)
        argumente << QString::fromLocal8Bit(argv[i]);
    QStringList meine;
    for (qsizetype i = k - 1; i < alle.size(); i += n)
        meine << alle[i];
    std::fprintf(stderr, "Teil %d von %d: %lld von %lld Fällen.\n", k, n, qlonglong(meine.size()),
                 qlonglong(alle.size()));
    if (meine.isEmpty())
        return 0;
    return QTest::qExec(test, argumente + meine);
}
