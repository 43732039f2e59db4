// KeySender – key strings of the runtime's key sending ("+" Shift, "^" Ctrl,
// "%" Alt, "~" Enter, "{F4}" a named key, "{+}" a character itself, "( … )"
// a group under one modifier, "{x 3}" a key three times) read into key
// strokes, and the seam that sends them to the active window.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace Waehlen {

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

// Sends key strokes to the active window and waits until they are processed.
class KeySender
{
public:
    virtual ~KeySender() = default;
    // False with a German message when the keys cannot be sent here.
    virtual bool senden(const QList<Taste> &tasten, QString *fehler) = 0;
};

void setKeySender(KeySender *sender); // not owned; nullptr: none (every send fails)
KeySender *keySender();

// Reads the key string and sends it; an empty string sends nothing and
// succeeds. False with a German message on a bad string or a failed send.
bool TastenSenden(const QString &tasten, QString *fehler);

} // namespace Waehlen

Q_DECLARE_METATYPE(Waehlen::Taste)
