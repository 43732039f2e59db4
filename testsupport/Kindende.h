// Kindende – the end of a child process a test started itself, waited for
// with a bound: a child that hangs fails the test instead of stopping it.
#pragma once

#include <csignal>
#include <sys/types.h>

// Waits at most ms for the child to end and reaps it; true when it ended
// (*stand, when given: its wait status).
bool kindAbwarten(pid_t pid, int ms, int *stand = nullptr);

// Sends the child the signal and waits at most ms for its end; a child that
// outlives that gets SIGKILL and as long again. True when it ended; a child
// that outlives both is named on standard error.
bool kindBeenden(pid_t pid, int ms, int signal = SIGTERM);
