// XTestKeySender – key strokes to the active window of an X11 desktop through
// the XTest extension. Elsewhere (Wayland, offscreen) every send is refused
// with a German message.
#pragma once

#include "KeySender.h"

namespace Ausgabe {

class XTestKeySender : public Waehlen::KeySender
{
public:
    bool senden(const QList<Waehlen::Taste> &tasten, QString *fehler) override;
};

} // namespace Ausgabe
