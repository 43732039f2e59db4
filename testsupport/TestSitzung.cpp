// TestSitzung – a session manager for one test client, over libSM and libICE.
#include "TestSitzung.h"

#include "TestProzess.h"
#include "TestStart.h"
#include "TestXServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include <poll.h>

// libICE's own switch for its transports (xtrans), exported but in no
// header: the manager listens on no network port.
extern "C" int _IceTransNoListen(const char *protocol);

struct TestSitzung::Zustand
{
    int anzahl = 0;
    IceListenObj *lauscher = nullptr;
    QString adresse;
    std::vector<IceConn> verbindungen;
    SmsConn client = nullptr;
    bool angemeldet = false;
    bool geantwortet = false; // SaveYourselfDone came
    bool gespeichert = false;
    bool abgebrochen = false; // the client cancelled the logout
    QStringList neustart;     // its SmRestartCommand
    void (*sigpipe)(int) = nullptr;

    // Accepts new connections and lets the connections' messages run, for
    // at most ms or until fertig() holds; the test's own events go on.
    bool pumpen(int ms, const std::function<bool()> &fertig);
};

namespace {

Bool alleErlauben(char *) { return True; }
void keinAbbruch(IceConn) {}
void iceFehler(IceConn, Bool, int, unsigned long, int, int, IcePointer) {}
void smsFehler(SmsConn, Bool, int, unsigned long, int, int, SmPointer) {}

TestSitzung::Zustand *zustand(SmPointer p) { return static_cast<TestSitzung::Zustand *>(p); }

Status anmelden(SmsConn verbindung, SmPointer daten, char *vorige)
{
    std::free(vorige);
    char *id = SmsGenerateClientID(verbindung);
    const Status ok = SmsRegisterClientReply(verbindung, id ? id : const_cast<char *>("1TestSitzung"));
    std::free(id);
    zustand(daten)->angemeldet = ok != 0;
    return ok;
}

void fragenWollen(SmsConn verbindung, SmPointer, int) { SmsInteract(verbindung); }
void fragenFertig(SmsConn, SmPointer daten, Bool abbrechen) { zustand(daten)->abgebrochen = abbrechen != 0; }
void speichernWunsch(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void zweitePhase(SmsConn verbindung, SmPointer) { SmsSaveYourselfPhase2(verbindung); }

void gespeichert(SmsConn, SmPointer daten, Bool erfolg)
{
    zustand(daten)->geantwortet = true;
    zustand(daten)->gespeichert = erfolg != 0;
}

void getrennt(SmsConn verbindung, SmPointer daten, int anzahl, char **gruende)
{
    SmFreeReasons(anzahl, gruende);
    SmsCleanUp(verbindung);
    if (zustand(daten)->client == verbindung)
        zustand(daten)->client = nullptr;
}

void eigenschaften(SmsConn, SmPointer daten, int anzahl, SmProp **werte)
{
    for (int i = 0; i < anzahl; ++i) {
        if (std::strcmp(werte[i]->name, SmRestartCommand) == 0) {
            QStringList befehl;
            for (int w = 0; w < werte[i]->num_vals; ++w)
                befehl << QString::fromLocal8Bit(static_cast<const char *>(werte[i]->vals[w].value),
                                                 werte[i]->vals[w].length);
            zustand(daten)->neustart = befehl;
        }
        SmFreeProperty(werte[i]);
    }
    std::free(werte);
}

void eigenschaftenWeg(SmsConn, SmPointer, int anzahl, char **namen)
{
    for (int i = 0; i < anzahl; ++i)
        std::free(namen[i]);
    std::free(namen);
}

void eigenschaftenLesen(SmsConn verbindung, SmPointer) { SmsReturnProperties(verbindung, 0, nullptr); }

Status neuerClient(SmsConn verbindung, SmPointer daten, unsigned long *maske, SmsCallbacks *r, char **)
{
    zustand(daten)->client = verbindung;
    *maske = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask
             | SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask
             | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask
             | SmsGetPropertiesProcMask;
    r->register_client = {anmelden, daten};
    r->interact_request = {fragenWollen, daten};
    r->interact_done = {fragenFertig, daten};
    r->save_yourself_request = {speichernWunsch, daten};
    r->save_yourself_phase2_request = {zweitePhase, daten};
    r->save_yourself_done = {gespeichert, daten};
    r->close_connection = {getrennt, daten};
    r->set_properties = {eigenschaften, daten};
    r->delete_properties = {eigenschaftenWeg, daten};
    r->get_properties = {eigenschaftenLesen, daten};
    return 1;
}

} // namespace

bool TestSitzung::Zustand::pumpen(int ms, const std::function<bool()> &fertig)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!(fertig && fertig())) {
        const qint64 rest = ms - uhr.elapsed();
        if (rest <= 0)
            return false;
        std::vector<pollfd> fds;
        for (int i = 0; i < anzahl; ++i)
            fds.push_back({IceGetListenConnectionNumber(lauscher[i]), POLLIN, 0});
        for (IceConn c : verbindungen)
            fds.push_back({IceConnectionNumber(c), POLLIN, 0});
        if (::poll(fds.data(), nfds_t(fds.size()), int(std::min<qint64>(rest, 50))) > 0) {
            for (int i = 0; i < anzahl; ++i) {
                if (!(fds[size_t(i)].revents & POLLIN))
                    continue;
                IceAcceptStatus status{};
                if (IceConn c = IceAcceptConnection(lauscher[i], &status))
                    verbindungen.push_back(c);
            }
            std::vector<IceConn> weg;
            for (size_t i = 0; i < verbindungen.size(); ++i) {
                if (!(fds[size_t(anzahl) + i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                IceConn c = verbindungen[i];
                const IceProcessMessagesStatus s = IceProcessMessages(c, nullptr, nullptr);
                if (s == IceProcessMessagesIOError || IceConnectionStatus(c) == IceConnectRejected) {
                    IceSetShutdownNegotiation(c, False);
                    IceCloseConnection(c);
                    weg.push_back(c);
                } else if (s == IceProcessMessagesConnectionClosed) {
                    weg.push_back(c);
                }
            }
            for (IceConn c : weg)
                verbindungen.erase(std::find(verbindungen.begin(), verbindungen.end(), c));
        }
        // The test's own events (a process's output) are not held up.
        QCoreApplication::processEvents();
    }
    return true;
}

TestSitzung::TestSitzung()
    : d(std::make_unique<Zustand>())
{
    d->sigpipe = std::signal(SIGPIPE, SIG_IGN);
    IceSetIOErrorHandler(keinAbbruch);
    IceSetErrorHandler(iceFehler);
    SmsSetErrorHandler(smsFehler);
    char fehler[256] = {};
    if (!SmsInitialize("Delvor-Test", "1.0", neuerClient, d.get(), alleErlauben, sizeof fehler, fehler))
        return;
    _IceTransNoListen("tcp");
    if (!IceListenForConnections(&d->anzahl, &d->lauscher, sizeof fehler, fehler) || d->anzahl == 0)
        return;
    for (int i = 0; i < d->anzahl; ++i)
        IceSetHostBasedAuthProc(d->lauscher[i], alleErlauben);
    if (char *ids = IceComposeNetworkIdList(d->anzahl, d->lauscher)) {
        d->adresse = QString::fromLocal8Bit(ids);
        std::free(ids);
    }
}

TestSitzung::~TestSitzung()
{
    for (IceConn c : d->verbindungen) {
        IceSetShutdownNegotiation(c, False);
        IceCloseConnection(c);
    }
    if (d->lauscher)
        IceFreeListenObjs(d->anzahl, d->lauscher);
    std::signal(SIGPIPE, d->sigpipe);
}

bool TestSitzung::laeuft() const
{
    // Local sockets only: no network port was opened.
    return !d->adresse.isEmpty() && !d->adresse.contains(QStringLiteral("tcp/"));
}

QString TestSitzung::adresse() const { return d->adresse; }

bool TestSitzung::warteAufAnmeldung(int ms)
{
    return d->pumpen(ms, [this] { return d->client && d->angemeldet; });
}

bool TestSitzung::speichernLassen(bool fragen, bool *gespeichert, bool *abgebrochen, int ms)
{
    if (!d->client)
        return false;
    speichernVerlangen(fragen);
    const bool ok = d->pumpen(ms, [this] { return d->geantwortet; });
    if (gespeichert)
        *gespeichert = d->gespeichert;
    if (abgebrochen)
        *abgebrochen = d->abgebrochen;
    return ok;
}

void TestSitzung::speichernVerlangen(bool fragen)
{
    if (!d->client)
        return;
    d->geantwortet = d->gespeichert = d->abgebrochen = false;
    SmsSaveYourself(d->client, SmSaveBoth, True, fragen ? SmInteractStyleAny : SmInteractStyleNone, False);
}

void TestSitzung::abmeldenAbbrechen()
{
    if (d->client)
        SmsShutdownCancelled(d->client);
}

void TestSitzung::beenden()
{
    if (d->client)
        SmsDie(d->client);
}

bool TestSitzung::beendenUndAbwarten(const QProcess &programm, int ms)
{
    beenden();
    QElapsedTimer uhr;
    uhr.start();
    while (programm.state() != QProcess::NotRunning && uhr.elapsed() < ms)
        bedienen(100);
    return programm.state() == QProcess::NotRunning;
}

void TestSitzung::bedienen(int ms) { d->pumpen(ms, {}); }

QStringList TestSitzung::neustartBefehl() const { return d->neustart; }

namespace {

// How long the manager's process may take to give its address, and a
// program to register with it: a start on a busy machine.
constexpr int kAnmeldungMs = 30000;

// The program's environment: the server's display and the manager's address.
void sitzungsUmgebung(ProgrammLauf &lauf, const TestXServer &x, const QString &adresse)
{
    QProcessEnvironment env = x.umgebung(lauf.prozess.processEnvironment());
    env.insert(QStringLiteral("SESSION_MANAGER"), adresse);
    lauf.prozess.setProcessEnvironment(env);
}

} // namespace

bool TestSitzung::starten(ProgrammLauf &lauf, const TestXServer &x, const QStringList &schalter)
{
    sitzungsUmgebung(lauf, x, adresse());
    return lauf.starten(schalter) && warteAufAnmeldung();
}

FremdeSitzung::FremdeSitzung()
{
    m_prozess.setProgram(QStringLiteral(SITZUNGSMANAGER));
    m_prozess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_prozess.start();
    if (!m_prozess.waitForStarted(kAnmeldungMs))
        return;
    // The address may come in more than one piece.
    QElapsedTimer uhr;
    uhr.start();
    while (!m_prozess.canReadLine()) {
        const qint64 rest = kAnmeldungMs - uhr.elapsed();
        if (rest <= 0 || !m_prozess.waitForReadyRead(int(rest)))
            return;
    }
    m_adresse = QString::fromLocal8Bit(m_prozess.readLine()).trimmed();
}

FremdeSitzung::~FremdeSitzung() { toeten(); }

bool FremdeSitzung::starten(ProgrammLauf &lauf, const TestXServer &x, const QStringList &schalter)
{
    sitzungsUmgebung(lauf, x, m_adresse);
    lauf.prozess.setChildProcessModifier([] { ::signal(SIGPIPE, SIG_DFL); });
    if (!lauf.starten(schalter))
        return false;
    QElapsedTimer uhr;
    uhr.start();
    while (!m_prozess.canReadLine()) {
        const qint64 rest = kAnmeldungMs - uhr.elapsed();
        if (rest <= 0 || !m_prozess.waitForReadyRead(int(rest)))
            return false;
    }
    return m_prozess.readLine().trimmed() == "angemeldet";
}

bool FremdeSitzung::toeten()
{
    if (m_prozess.state() != QProcess::NotRunning) {
        m_prozess.kill();
        if (!m_prozess.waitForFinished(10000))
            return false;
    }
    // "local/rechner:@/tmp/.ICE-unix/123,unix/rechner:/tmp/.ICE-unix/123":
    // a socket in the abstract name space goes with its process, a file stays.
    for (const QString &eintrag : m_adresse.split(u',')) {
        const QString pfad = eintrag.section(u':', 1);
        if (pfad.startsWith(u'/'))
            QFile::remove(pfad);
    }
    return true;
}

QString FremdeSitzung::toetenUnter(const QProcess &programm, Bitte bitte)
{
    if (bitte != Bitte::Keine) {
        const pid_t pid = pid_t(programm.processId());
        if (::kill(pid, SIGSTOP) != 0)
            return QStringLiteral("Das Programm lässt sich nicht anhalten.");
        bool gesendet = m_prozess.write(bitte == Bitte::MitFrage ? "speichern fragen\n" : "speichern\n") > 0;
        while (gesendet && !m_prozess.canReadLine())
            gesendet = m_prozess.waitForReadyRead(10000);
        gesendet = gesendet && m_prozess.readLine().trimmed() == "gesendet";
        const bool getoetet = toeten();
        ::kill(pid, SIGCONT);
        if (!gesendet)
            return QStringLiteral("Der Sitzungsmanager hat die Bitte um Speichern nicht gesendet.");
        if (!getoetet)
            return QStringLiteral("Der Sitzungsmanager endet nicht.");
    } else if (!toeten()) {
        return QStringLiteral("Der Sitzungsmanager endet nicht.");
    }
    QTest::qWait(1000);
    const qint64 vorher = rechenzeitMs(programm.processId());
    QTest::qWait(2000);
    if (programm.state() != QProcess::Running)
        return QStringLiteral("Das Programm ist mit dem Sitzungsmanager geendet.");
    const qint64 nachher = rechenzeitMs(programm.processId());
    if (vorher < 0 || nachher < 0)
        return QStringLiteral("Die Rechenzeit des Programms ist nicht zu lesen.");
    if (nachher - vorher >= 500)
        return QStringLiteral("Das Programm rechnete %1 ms in 2 s.").arg(nachher - vorher);
    return QString();
}
