// Programmende – the program's end as one state that every dialog and box
// asks: the application's quit announces it before anything else runs, the
// windows' own end steps come after, and a dialog the end closed counts as
// cancelled everywhere.
#pragma once

#include <functional>

class QDialog;
class QObject;

namespace Programmende {

// Puts the one filter of the application's quit first (again on every call)
// and lets the dialog service and the program starts ask the end's state. The program frame calls
// it; beimQuit calls it too.
void einrichten();

// schritt runs at the application's quit, once the end is announced and
// before Qt closes any window (a window's own end: a save that asks
// nobody). Its boxes are shown to nobody and get the end's answer. kontext's
// end removes it.
void beimQuit(QObject *kontext, std::function<void()> schritt);

// Runs a modal dialog (exec()). True when its user ended it, with whatever
// answer its result and fields hold; false when the program's end closed it
// or came while it ran, or had come before (then it is not shown): the
// dialog counts as cancelled, and its caller takes nothing of it.
bool ausfuehren(QDialog &dialog);

} // namespace Programmende
