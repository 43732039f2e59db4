// TestXServer – Xvfb and xdotool for tests.
#include "TestXServer.h"

#include "Kindende.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>


namespace {

bool xdotoolDa() { return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(); }

} // namespace

TestXServer::TestXServer()
{
    if (xdotoolDa())
        m_lauf = XvfbStarten();
    else
        m_lauf.fehler = QStringLiteral("xdotool ist nicht installiert.");
}

bool TestXServer::vorhanden() { return xdotoolDa() && TestXvfb::vorhanden(); }

TestXServer::~TestXServer() { XvfbEnden(m_lauf); }

void TestXServer::toeten()
{
    if (m_lauf.pid <= 0)
        return;
    // Ended as a server that stops: its clients' connections break as at a
    // crash, and it leaves no socket or lock file behind as a killed one would.
    kindBeenden(pid_t(m_lauf.pid), 10000);
    m_lauf = {};
    m_lauf.fehler = QStringLiteral("Der X-Server wurde beendet.");
}

QProcessEnvironment TestXServer::umgebung(QProcessEnvironment basis) const
{
    basis.insert(QStringLiteral("DISPLAY"), m_lauf.display);
    basis.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    basis.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return basis;
}

bool TestXServer::xdotool(const QStringList &argumente, QString *ausgabe) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_lauf.display);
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

QString TestXServer::sichtbaresFenster(const QString &name) const
{
    QString ids;
    xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
             u'^' + QRegularExpression::escape(name) + u'$'},
            &ids);
    return ids.section(u'\n', 0, 0);
}

QString TestXServer::fensterId(const QString &name, bool weg) const
{
    QElapsedTimer uhr;
    uhr.start();
    do {
        const QString id = sichtbaresFenster(name);
        if (weg ? id.isEmpty() : !id.isEmpty())
            return weg ? QStringLiteral("weg") : id;
        QTest::qWait(100);
    } while (uhr.elapsed() < 30000);
    return QString();
}
