// TestTeil – a test program's cases in shares, each run by a ctest entry of
// its own side by side (DELVOR_TEST_TEIL="2/3": the second of three), so a
// long program keeps well within its limit on a busy machine.
#pragma once

class QObject;

// Runs the test object as QTest::qExec does; with DELVOR_TEST_TEIL="k/n" only
// the k-th of every n cases (a function, or a row of a function with a
// table), in the order the program lists them (-datatags). Every case runs
// in exactly one share. A malformed share or a listing that fails is a
// failure (status 1); a share without cases passes.
int TestTeilAusfuehren(QObject *test, int argc, char **argv);
