// KeySender – key strings of the runtime's key sending ("+" Shift, "^" Ctrl,
// "%" Alt, "~" Enter, "{F4}" a named key, "{+}" a character itself, "( … )"
// a group under one modifier, "{x 3}" a key three times) read into key
// strokes, and the seam that finds the started program's window and sends
// them to it.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace Tastensender {

struct Taste {
    int taste = 0;            // a Qt::Key for a named key; 0 for a character
    QChar zeichen;            // the character typed when taste is 0
    Qt::KeyboardModifiers modifikatoren;
    bool operator==(const Taste &) const = default;
};

// The key strokes of a key string; false with a German message in *fehler
// for an unknown key name, an unclosed brace or parenthesis, or a modifier
// with nothing after it. An empty string gives no keys.
bool TastenLesen(const QString &tasten, QList<Taste> *ergebnis, QString *fehler);

// Sends key strokes to a window of a program we started, never to another
// window (our own included). The window programs install the X11 sender
// (XTestKeySender); without one every send fails.
class KeySender
{
public:
    virtual ~KeySender() = default;
    // The window of the process pid or of a process it started that the keys
    // go to: the one holding the focus, else the top-most, a minimised one
    // included; 0 when there is none (yet), with a German message in *fehler
    // only when windows cannot be looked for here.
    virtual quint64 programmFenster(qint64 pid, QString *fehler) = 0;
    // Brings the window to the front (a minimised one up) and sends the keys
    // to it, waiting until they are processed. False with a German message
    // when a key cannot be typed on this keyboard or the window loses the
    // focus; the keys from there on are not sent.
    virtual bool senden(const QList<Taste> &tasten, quint64 fenster, QString *fehler) = 0;
};

void setKeySender(KeySender *sender); // not owned; nullptr: none (every send fails)
KeySender *keySender();

// Reads the key string and sends it to a window of the program pid; an empty
// string sends nothing and succeeds. False with a German message on a bad
// string, when the program shows no window, or on a failed send.
bool TastenSenden(const QString &tasten, qint64 pid, QString *fehler);

// The same, telling apart why nothing went out: OhneFenster when the program
// shows no window or windows cannot be looked for here (no key was typed
// anywhere); Gescheitert on a bad string or a failed send.
enum class Versand { Gesendet, OhneFenster, Gescheitert };
Versand TastenVersenden(const QString &tasten, qint64 pid, QString *fehler);

} // namespace Tastensender

Q_DECLARE_METATYPE(Tastensender::Taste)
