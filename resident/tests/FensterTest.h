// FensterTest – what the window tests of both resident programs share: a
// test home for the program, the stand-in notification area, and the program
// ends counted.
#pragma once

#include "FakeTray.h"
#include "Statistik.h"
#include "TestUmgebung.h"

#include <QObject>

#include <memory>

class FensterTest : public QObject
{
protected:
    // Before each test: a test home for programm, a notification area or none
    // (systembereich), ends counted from zero.
    void fensterTestBeginnen(const QString &programm, bool systembereich)
    {
        m_umgebung = std::make_unique<TestUmgebung>(programm);
        systembereichInstallieren(systembereich);
        m_enden = 0;
        Statistik::setProzessEnde([this](int) { ++m_enden; });
    }
    // After each test: the hooks reset, the test home removed.
    void fensterTestBeenden()
    {
        Statistik::zuruecksetzen();
        m_tray.reset();
        m_umgebung.reset();
    }
    // The windows made from now on see a notification area or none.
    void systembereichInstallieren(bool vorhanden)
    {
        m_tray.reset();
        m_tray = std::make_unique<FakeTrayInstallieren>(vorhanden);
    }

    std::unique_ptr<TestUmgebung> m_umgebung;
    std::unique_ptr<FakeTrayInstallieren> m_tray;
    int m_enden = 0;
};
