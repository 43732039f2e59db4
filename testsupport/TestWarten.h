// TestWarten – waits of the programs without waiting: while an instance
// lives, every WaitSeconds is recorded and moves the test clock on by its
// length instead of passing real time.
#pragma once

#include <QList>

class TestWarten
{
public:
    TestWarten();
    ~TestWarten();
    TestWarten(const TestWarten &) = delete;
    TestWarten &operator=(const TestWarten &) = delete;

    // The waits asked for, in seconds, oldest first.
    static QList<float> waits();
    static void clear();
};
