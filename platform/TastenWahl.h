// TastenWahl – which key and which modifiers type a keysym on the current
// keyboard layout, worked out on a plain description of the layout (the
// XKB model: each key has a type that maps modifier combinations to levels,
// and one keysym per level), so the choice is tested without an X server.
#pragma once

#include <QList>
#include <QPair>

#include <optional>

namespace Tastensender {

// Real modifier bits as X11 numbers them.
enum ModBit : unsigned {
    ModShift = 1u << 0, ModLock = 1u << 1, ModControl = 1u << 2, ModMod1 = 1u << 3,
    ModMod2 = 1u << 4, ModMod3 = 1u << 5, ModMod4 = 1u << 6, ModMod5 = 1u << 7,
};

// A key type: the modifiers it looks at, and for each combination of them
// that it names, the level it selects (any other combination: level 0).
struct TastenTyp {
    unsigned maske = 0;
    QList<QPair<unsigned, int>> ebenen; // modifier combination, level
};

// One key of the keyboard in the active group: its code, its type and the
// keysym of each level (0 where a level has none).
struct TastenBelegung {
    unsigned code = 0;
    TastenTyp typ;
    QList<quint32> zeichen;
};

// How to type a keysym: press the modifiers mods (real modifier bits) and then
// the key code.
struct TastenWahl {
    unsigned code = 0;
    unsigned mods = 0;
    bool operator==(const TastenWahl &) const = default;
};

// The level a key gives with the modifiers held and locked.
int TastenEbene(const TastenTyp &typ, unsigned mods);

// The key and the fewest modifiers out of druckbar (those we can press) that
// type keysym while the modifiers gesperrt are locked (Caps Lock, Num Lock);
// the lowest key code wins among equals. nullopt when no key of the layout
// gives it: a dead key's character such as "^" on a German keyboard, whose
// key gives dead_circumflex, needs a key mapped for it.
std::optional<TastenWahl> TasteWaehlen(const QList<TastenBelegung> &tastatur, unsigned druckbar, unsigned gesperrt,
                                       quint32 keysym);

// A key code from erster to letzter that the layout leaves without any
// keysym, to map a missing character onto for one stroke; the highest such
// code, 0 when there is none.
unsigned FreieTaste(const QList<TastenBelegung> &tastatur, unsigned erster, unsigned letzter);

} // namespace Tastensender
