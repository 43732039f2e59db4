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

// The largest repeat count of a key ("{x 998}"). Key strings are the
// program's own or come from a setting, whose value holds at most 998
// characters: written out, no key string could type one key more often, so
// a larger count is a slip, refused before any key is built.
constexpr int kHoechsteWiederholung = 998;

// The key strokes of a key string; false with a German message in *fehler
// for an unknown key name, an unclosed brace or parenthesis, a modifier with
// nothing after it or a repeat count above kHoechsteWiederholung. The
// message names the setting einstellung the string was read from, when
// given. An empty string gives no keys; *ergebnis changes only on success.
bool TastenLesen(const QString &tasten, QList<Taste> *ergebnis, QString *fehler,
                 const QString &einstellung = QString());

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
    // to it, waiting until they are processed. Returns how many keys went
    // out, from the first: all of them, or fewer with the reason in *fehler
    // (a German sentence) when a key cannot be typed on this keyboard or the
    // window does not get or loses the focus; the keys from there on are not
    // sent.
    virtual qsizetype senden(const QList<Taste> &tasten, quint64 fenster, QString *fehler) = 0;
};

void setKeySender(KeySender *sender); // not owned; nullptr: none (every send fails)
KeySender *keySender();

// The key string of key strokes, as TastenLesen reads it back ("^{ENTER}").
QString TastenText(const QList<Taste> &tasten);

// What became of a send; as a truth value, true only when every key went out
// (for callers that ask no more).
struct Versand {
    enum Art {
        Gesendet,    // every key went out (an empty string: there were none)
        KeinSender,  // keys cannot be sent here (no key sender, no X11 display): none typed anywhere
        OhneFenster, // the program shows no window (yet): none typed anywhere
        Gescheitert, // a bad key string, or the send broke off (perhaps after some keys)
    };
    Art art = Gescheitert;
    explicit operator bool() const { return art == Gesendet; }
};

// Reads the key string (read from the setting einstellung, when given) and
// sends it to a window of the program pid; an empty string sends nothing and
// succeeds. Otherwise a German message in *fehler: a string that cannot be
// read names its setting, a send that broke off says how many keys went out
// and which did not.
Versand TastenSenden(const QString &tasten, qint64 pid, QString *fehler, const QString &einstellung = QString());

} // namespace Tastensender

Q_DECLARE_METATYPE(Tastensender::Taste)
