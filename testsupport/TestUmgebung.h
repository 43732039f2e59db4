// TestUmgebung – a private home for a test: HOME, XDG folders, Windows folder
// stand-in and temporary folder inside one temporary directory; the program
// file, the folders, the dialog script and the clock reset.
#pragma once

#include "TestTeil.h"

#include "ImKind.h"
#include "TestWache.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class TestUmgebung
{
public:
    // programName: the program file the code believes it runs as.
    explicit TestUmgebung(const QString &programName = QStringLiteral("Delvor_Eingabe"));
    ~TestUmgebung();

    QString root() const;        // the temporary directory
    QString programFolder() const;
    QString configFolder() const; // $XDG_CONFIG_HOME
    QString settingsFolder() const; // …/Zuvrigs-Zovaderov
    QString windowsFolder() const;

    // Writes a file (Windows-1252, lines joined by CR LF) and returns its path.
    static QString writeFile(const QString &path, const QStringList &lines);
    // Writes exactly these bytes (as another program may have left them).
    static void writeBytes(const QString &path, const QByteArray &bytes);

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // The variables pointed into the fixture, with their values before it.
    struct Variable
    {
        const char *name;
        bool gesetzt;
        QByteArray wert;
    };
    QList<Variable> m_vorher;
};

// What a fixture sets in its own process besides the environment (the
// program file, the command line, the folders, the dialog script, the clock),
// for a step's child (ImKind.h) that works in the test's fixture: its
// environment is the test's, its memory is not. programmDatei: the test's
// SpezialOrdner::programFile().
void TestUmgebungImKind(const QString &programmDatei);

// The system's temporary folder as the first fixture found it.
QString TestTemporaerBasis();

// Runs before QTest: German locale for the process, offscreen platform, a
// home of its own (TestProzessGrundlagen: all of it but the home).
void TestProzessVorbereiten();
void TestProzessGrundlagen();

// A program started for one step of a test (ImKind.h) runs only that step.
#define DELVOR_TEST_MAIN(TestObject)                                                                                \
    int main(int argc, char *argv[])                                                                                \
    {                                                                                                              \
        if (const int status = KindSchrittAusfuehren(argc, argv); status >= 0)                                     \
            return status;                                                                                         \
        TestProzessVorbereiten();                                                                                  \
        QCoreApplication app(argc, argv);                                                                          \
        TestObject tc;                                                                                             \
        return TestTeilAusfuehren(&tc, argc, argv);                                                                \
    }

#define DELVOR_TEST_GUI_MAIN(TestObject)                                                                            \
    int main(int argc, char *argv[])                                                                                \
    {                                                                                                              \
        if (const int status = KindSchrittAusfuehren(argc, argv); status >= 0)                                     \
            return status;                                                                                         \
        TestProzessVorbereiten();                                                                                  \
        QApplication app(argc, argv);                                                                              \
        ModalWache wache;                                                                                          \
        TestObject tc;                                                                                             \
        return TestTeilAusfuehren(&tc, argc, argv);                                                                \
    }
