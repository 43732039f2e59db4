// Dialogende – a program ended by a signal with a dialog open.
#include "Dialogende.h"

#include "DateiSperre.h"
#include "ImKind.h"
#include "TestSitzung.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

#include <csignal>
#include <functional>
#include <memory>

namespace Dialogende {

int signalNummer(const QString &name)
{
    if (name == u"SIGHUP")
        return SIGHUP;
    if (name == u"SIGINT")
        return SIGINT;
    return SIGTERM;
}

namespace {

// The ids of the program's visible windows of that caption ("Titel*": one
// beginning so); xdotool's own search matches more.
QStringList fensterIds(const TestXServer &x, const ProgrammLauf &lauf, const QString &titel)
{
    const bool anfang = titel.endsWith(u'*');
    const QString text = anfang ? titel.chopped(1) : titel;
    QString ids;
    x.xdotool(
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
            QString::number(lauf.prozess.processId()), QStringLiteral("--name"), QRegularExpression::escape(text)},
        &ids);
    QStringList gleich;
    for (const QString &id : ids.split(u'\n', Qt::SkipEmptyParts)) {
        QString name;
        if (x.xdotool({QStringLiteral("getwindowname"), id}, &name) && (anfang ? name.startsWith(text) : name == text))
            gleich.append(id);
    }
    return gleich;
}

// Goes the way from the window with the id *fensterId, which then names the
// window the keys went to last. False, with why in *warum, where a step did
// not come about.
bool wegGehen(const TestXServer &x, ProgrammLauf &lauf, QString *fensterId, const QStringList &weg, QString *warum)
{
    QString &ziel = *fensterId;
    bool fokussiert = false;
    for (const QString &schritt : weg) {
        if (schritt.startsWith(u'?')) {
            // Another window than the one the keys went to: a box of the
            // same caption over its dialog, a dialog after its hint.
            const QString titel = schritt.mid(1);
            QString neu;
            const auto da = [&] {
                for (const QString &id : fensterIds(x, lauf, titel))
                    if (id != ziel)
                        neu = id;
                return !neu.isEmpty();
            };
            if (!lauf.warteBis(da)) {
                *warum = QStringLiteral("kein Fenster »%1«\n").arg(titel) + lauf.fehlerausgabe();
                return false;
            }
            ziel = neu;
            fokussiert = false;
            continue;
        }
        if (!fokussiert) {
            if (!x.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), ziel})) {
                *warum = QStringLiteral("Fenster %1 nicht fokussiert").arg(ziel);
                return false;
            }
            QTest::qWait(200);
            fokussiert = true;
        }
        const bool text = schritt.startsWith(u'"');
        if (!x.xdotool(text
                    ? QStringList{QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                        schritt.mid(1)}
                    : QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"), schritt})) {
            *warum = QStringLiteral("Taste %1 nicht gesendet").arg(schritt);
            return false;
        }
        QTest::qWait(100);
    }
    return true;
}

// Sends the end (ende: false where it could not be sent, why in *warum)
// and waits at most ms for the program to end, as beenden() tells.
QString endeAbwarten(ProgrammLauf &lauf, int ms, const std::function<bool(QString *warum)> &ende)
{
    const QString vorher = lauf.fehlerausgabe();
    QElapsedTimer uhr;
    uhr.start();
    QString warum;
    if (!ende(&warum))
        return warum;
    if (!lauf.beendet(qMax<qint64>(0, ms - uhr.elapsed())))
        return QStringLiteral("läuft nach %1 ms noch").arg(uhr.elapsed());
    qInfo("Ende nach %lld ms", uhr.elapsed());
    if (lauf.prozess.exitStatus() != QProcess::NormalExit || lauf.prozess.exitCode() != 0)
        return QStringLiteral("Ende mit Status %1 (%2)\n")
                   .arg(lauf.prozess.exitCode())
                   .arg(lauf.prozess.exitStatus() == QProcess::NormalExit ? QStringLiteral("normal")
                                                                          : QStringLiteral("abgebrochen"))
            + lauf.fehlerausgabe();
    const QString fehler = vorher + lauf.fehlerausgabe();
    static const QRegularExpression box(
        QStringLiteral("^(MsgBox|InputBox|Kennwort|OpenFile|SaveFile|Folder|Font|Colour) \\["),
        QRegularExpression::MultilineOption);
    if (fehler.contains(box))
        return QStringLiteral("Box am Ende verlangt:\n") + fehler;
    return QString();
}

} // namespace

QString beenden(ProgrammLauf &lauf, int signal, int ms)
{
    return endeAbwarten(lauf, ms, [&](QString *warum) {
        if (::kill(pid_t(lauf.prozess.processId()), signal) == 0)
            return true;
        *warum = QStringLiteral("Signal nicht gesendet");
        return false;
    });
}

QString beenden(ProgrammLauf &lauf, TestSitzung &sitzung, int ms)
{
    return endeAbwarten(lauf, ms, [&](QString *warum) {
        bool gespeichert = false;
        if (!sitzung.speichernLassen(false, &gespeichert, nullptr, ms)) {
            *warum = QStringLiteral("keine Antwort auf die Bitte um Speichern\n") + lauf.fehlerausgabe();
            return false;
        }
        // The manager serves the program until it has ended.
        sitzung.beendenUndAbwarten(lauf.prozess, ms);
        return true;
    });
}

QString beenden(const TestXServer &x, ProgrammLauf &lauf, const QString &hauptfenster, const Weg &weg, int ms)
{
    QString fenster = hauptfenster;
    QString warum;
    if (!wegGehen(x, lauf, &fenster, weg.schritte, &warum))
        return warum;
    std::unique_ptr<KindProzess> sperre;
    if (weg.gesperrt) {
        sperre = riegelHalter(lauf.zuvrig(), &warum);
        if (!sperre || !wegGehen(x, lauf, &fenster, weg.schritteGesperrt, &warum))
            return warum;
    }
    return weg.sitzung ? beenden(lauf, *weg.sitzung, ms) : beenden(lauf, signalNummer(weg.signal), ms);
}

QString endeImLog(const ProgrammLauf &lauf)
{
    const QString log = lauf.log();
    const qsizetype ende = log.indexOf(QStringLiteral("Programm-Ende"));
    if (ende < 0 || log.count(QStringLiteral("Programm-Ende")) != 1)
        return QStringLiteral("»Programm-Ende« nicht einmal im Protokoll:\n") + log;
    const QString nachEnde = log.mid(ende);
    if (nachEnde.contains(QStringLiteral("IniWrite:")))
        return QStringLiteral("Einstellungen nach dem Ende geschrieben:\n") + nachEnde;
    return QString();
}

} // namespace Dialogende
