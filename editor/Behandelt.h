// Behandelt – the editor window's guard around an event handler: a failure
// that reaches it is reported through the central error handler, and the
// program goes on.
#pragma once

#include "Fehler.h"

#include <exception>

namespace Eingabe {

template<class F>
void behandelt(F &&f)
{
    try {
        f();
    } catch (...) {
        ErrorHandler(FehlerAus(std::current_exception()),
                     QStringLiteral("Es ist ein Fehler beim Bearbeiten der Termine aufgetreten."));
    }
}

} // namespace Eingabe
