// Sanduhr – the busy mouse pointer while a library routine works.
//
// Logic code holds a Sanduhr for the time it works; the pointer that was shown
// before comes back when the last one ends, on every way out. A window program
// installs the real pointer (SanduhrQt); without it nothing is shown.
#pragma once

class Sanduhr
{
public:
    Sanduhr();
    ~Sanduhr();
    Sanduhr(const Sanduhr &) = delete;
    Sanduhr &operator=(const Sanduhr &) = delete;

    // How many are active right now (0 when the normal pointer shows).
    static int tiefe();

    // Called with true when an hourglass is pushed, false when it is popped.
    using Anzeige = void (*)(bool an);
    static void setAnzeige(Anzeige anzeige);
};
