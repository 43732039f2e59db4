// TestProzess – program starts in tests: the process recorder for the life of
// an object, small executable files, the bytes of a file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// While it lives, starts and opens are recorded (answer: success) and nothing
// is started; the record begins empty.
class TestAufzeichnung
{
public:
    TestAufzeichnung();
    ~TestAufzeichnung();
    TestAufzeichnung(const TestAufzeichnung &) = delete;
    TestAufzeichnung &operator=(const TestAufzeichnung &) = delete;
};

// An executable file of that name in the folder (created with its parents);
// returns its path.
QString testProgramm(const QString &ordner, const QString &name);

// One of our programs (name: "Delvor", "Delvor_Eingabe", …) of the build's
// program folder in a folder of its own (created with its parents), linked or
// copied there, so a test can put files beside it; its path, empty when it
// cannot be made.
QString programmKopie(const QString &ordner, const QString &name);

// The processor time a running process has taken so far, user and system,
// in milliseconds; -1 when it cannot be read.
qint64 rechenzeitMs(qint64 pid);

// The bytes of a file; empty when it cannot be read.
QByteArray testDateiBytes(const QString &pfad);

// A process of this test (one with its home) whose command line holds the
// argument, as the processes run now (no wait); 0 when none does.
qint64 laufenderProzess(const QString &argument);

// The process of this test (one with its home) whose command line holds the
// argument (and auch, when given), with that command line, found within 30 s,
// as a start on a busy machine may take (pid 0 when none); ended when the
// object goes.
struct NeuerProzess
{
    explicit NeuerProzess(const QString &argument, const QString &auch = QString());
    ~NeuerProzess();
    NeuerProzess(const NeuerProzess &) = delete;
    NeuerProzess &operator=(const NeuerProzess &) = delete;

    qint64 pid = 0;
    QStringList argumente;
};
