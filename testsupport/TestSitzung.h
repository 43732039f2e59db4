// TestSitzung – a desktop session manager for a test: it speaks the X session
// protocol (XSMP over ICE, through libSM) on a local socket only, takes one
// program as its client and asks it what a desktop asks at a logout: save
// (with or without leave to ask the user), then either the logout cancelled
// or the session's end. The program finds it through SESSION_MANAGER.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

class ProgrammLauf;
class TestXServer;

class TestSitzung
{
public:
    // Listens on a local socket; laeuft() is false when that failed.
    TestSitzung();
    ~TestSitzung();
    TestSitzung(const TestSitzung &) = delete;
    TestSitzung &operator=(const TestSitzung &) = delete;

    bool laeuft() const;
    // The value of SESSION_MANAGER for the program.
    QString adresse() const;

    // Waits at most ms until a program has registered as client.
    bool warteAufAnmeldung(int ms = 30000);
    // Starts the program on the server's display with SESSION_MANAGER
    // naming this manager; true when it started and registered within 30 s.
    bool starten(ProgrammLauf &lauf, const TestXServer &x, const QStringList &schalter = {});
    // Asks the client to save for a logout (a shutdown), with leave to ask
    // the user (fragen) or without; true when it answered within ms, and
    // *gespeichert then tells whether it reported success. A client that
    // asks to interact is let at once; *abgebrochen (when given) is true
    // when it then cancelled the logout.
    bool speichernLassen(bool fragen, bool *gespeichert, bool *abgebrochen = nullptr, int ms = 30000);
    // Only sends that request, without waiting for the answer.
    void speichernVerlangen(bool fragen);
    // The logout is cancelled: the client goes on.
    void abmeldenAbbrechen();
    // The session ends: the client is told to die.
    void beenden();
    // The same, then the manager serves the program until it has ended, at
    // most ms; true when it has.
    bool beendenUndAbwarten(const QProcess &programm, int ms = 30000);
    // Lets the manager answer the client for ms (registration, properties,
    // interaction), so a client is never kept waiting between the steps.
    void bedienen(int ms);
    // The restart command (SmRestartCommand) the client set last, word by
    // word; empty while it set none. Qt sets it with its answer to a
    // request to save.
    QStringList neustartBefehl() const;

    // The manager's state, which libSM's callbacks reach.
    struct Zustand;

private:
    std::unique_ptr<Zustand> d;
};

// The same manager in a process of its own, which the test can kill under
// the program as a crash or an out-of-memory kill ends a desktop's manager.
class FremdeSitzung
{
public:
    // Starts it; laeuft() is false when it gave no address within 30 s.
    FremdeSitzung();
    // Kills it (when still running) and removes what it leaves.
    ~FremdeSitzung();
    FremdeSitzung(const FremdeSitzung &) = delete;
    FremdeSitzung &operator=(const FremdeSitzung &) = delete;

    bool laeuft() const { return !m_adresse.isEmpty(); }
    // Starts the program on the server's display under this manager, as a
    // desktop starts it: SESSION_MANAGER added to its environment, SIGPIPE
    // not ignored (a start through QProcess may hand it on ignored). True
    // when it started and registered as the manager's client within 30 s.
    bool starten(ProgrammLauf &lauf, const TestXServer &x, const QStringList &schalter = {});
    // Kills it with SIGKILL and removes the socket files it can no longer
    // remove itself; true when it has ended.
    bool toeten();
    // What the manager sent the program last before its death: nothing, or
    // a logout's request to save, without leave to ask the user or with it.
    enum class Bitte { Keine, OhneFrage, MitFrage };
    // Kills it under the running program, idle or right after it sent the
    // program the request: the program, stopped meanwhile, reads the request
    // only after the manager's death and answers into a closed socket (with
    // leave to ask, it asks for it and waits for an answer that never
    // comes). Then watches the program for 3 s. Empty when it still runs and
    // took less than half a second of processor time in the last 2 s of them
    // (it does not spin on the dead connection); otherwise what went wrong.
    QString toetenUnter(const QProcess &programm, Bitte bitte = Bitte::Keine);

private:
    QProcess m_prozess;
    QString m_adresse;
};
