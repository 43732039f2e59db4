// TestSitzung – a desktop session manager for a test: it speaks the X session
// protocol (XSMP over ICE, through libSM) on a local socket only, takes one
// program as its client and asks it what a desktop asks at a logout: save
// (with or without leave to ask the user), then either the logout cancelled
// or the session's end. The program finds it through SESSION_MANAGER.
#pragma once

#include <QString>

#include <memory>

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
    // Asks the client to save for a logout (a shutdown), with leave to ask
    // the user (fragen) or without; true when it answered within ms, and
    // *gespeichert then tells whether it reported success. A client that
    // asks to interact is let at once; *abgebrochen (when given) is true
    // when it then cancelled the logout.
    bool speichernLassen(bool fragen, bool *gespeichert, bool *abgebrochen = nullptr, int ms = 30000);
    // The logout is cancelled: the client goes on.
    void abmeldenAbbrechen();
    // The session ends: the client is told to die.
    void beenden();
    // Lets the manager answer the client for ms (registration, properties,
    // interaction), so a client is never kept waiting between the steps.
    void bedienen(int ms);

    // The manager's state, which libSM's callbacks reach.
    struct Zustand;

private:
    std::unique_ptr<Zustand> d;
};
