// XTestKeySender – key strokes to a window of a started program on an X11
// desktop through the XTest extension: its windows are found by the process
// id their toolkit records (_NET_WM_PID); the one holding the focus, else the
// top-most (a minimised one included) is brought to the front, and each key
// goes out only while it holds the focus. Characters are typed with the level
// (Shift, AltGr) the layout needs; one the layout lacks, such as "^" behind a
// dead key, is typed through a free key mapped to it for that stroke.
// Elsewhere (Wayland, offscreen) every send is refused with a German message.
#pragma once

#include "KeySender.h"

namespace Tastensender {

class XTestKeySender : public KeySender
{
public:
    quint64 programmFenster(qint64 pid, QString *fehler) override;
    qsizetype senden(const QList<Taste> &tasten, quint64 fenster, QString *fehler) override;
};

// Installs one XTestKeySender, living as long as the program, as the key
// sender of setKeySender.
void installXTest();

} // namespace Tastensender
