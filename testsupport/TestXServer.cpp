// TestXServer – Xvfb and xdotool for tests.
#include "TestXServer.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

TestXServer::TestXServer()
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return;
    // The server picks a free display and writes its number to standard output.
    m_xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                          QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_xvfb.waitForStarted(10000))
        return;
    QElapsedTimer uhr;
    uhr.start();
    QByteArray zeile;
    while (!zeile.endsWith('\n') && uhr.elapsed() < 10000 && m_xvfb.state() == QProcess::Running) {
        m_xvfb.waitForReadyRead(100);
        zeile += m_xvfb.readAllStandardOutput();
    }
    bool ok = false;
    const int nummer = zeile.trimmed().toInt(&ok);
    if (ok)
        m_display = u':' + QString::number(nummer);
}

TestXServer::~TestXServer()
{
    if (m_xvfb.state() != QProcess::NotRunning) {
        m_xvfb.terminate();
        if (!m_xvfb.waitForFinished(5000)) {
            m_xvfb.kill();
            m_xvfb.waitForFinished(5000);
        }
    }
}

QProcessEnvironment TestXServer::umgebung(QProcessEnvironment basis) const
{
    basis.insert(QStringLiteral("DISPLAY"), m_display);
    basis.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    basis.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return basis;
}

bool TestXServer::xdotool(const QStringList &argumente, QString *ausgabe) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), argumente);
    const bool ok = p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (ausgabe)
        *ausgabe = ok ? QString::fromUtf8(p.readAllStandardOutput()).trimmed() : QString();
    return ok;
}

QStringList TestXServer::fensterNamen(const QString &teil) const
{
    QStringList namen;
    QString ids;
    xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
             QRegularExpression::escape(teil)},
            &ids);
    for (const QString &id : ids.split(u'\n', Qt::SkipEmptyParts)) {
        QString name;
        if (xdotool({QStringLiteral("getwindowname"), id}, &name) && name.contains(teil))
            namen.append(name);
    }
    return namen;
}

QString TestXServer::warteAufFenster(const QString &teil, int ms) const
{
    QElapsedTimer uhr;
    uhr.start();
    do {
        const QStringList namen = fensterNamen(teil);
        if (!namen.isEmpty())
            return namen.first();
        QTest::qWait(100);
    } while (uhr.elapsed() < ms);
    return QString();
}
