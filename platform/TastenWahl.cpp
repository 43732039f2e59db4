// TastenWahl – choosing key and modifiers for a keysym.
#include "TastenWahl.h"

#include <bit>

namespace Tastensender {

int TastenEbene(const TastenTyp &typ, unsigned mods)
{
    const unsigned wirksam = mods & typ.maske;
    for (const auto &[kombination, ebene] : typ.ebenen)
        if (kombination == wirksam)
            return ebene;
    return 0;
}

std::optional<TastenWahl> TasteWaehlen(const QList<TastenBelegung> &tastatur, unsigned druckbar, unsigned gesperrt,
                                       quint32 keysym)
{
    std::optional<TastenWahl> beste;
    for (const TastenBelegung &t : tastatur) {
        if (!t.zeichen.contains(keysym))
            continue;
        // Every combination of the pressable modifiers this key's type looks at.
        const unsigned moeglich = t.typ.maske & druckbar;
        for (unsigned mods = 0;; mods = (mods - moeglich) & moeglich) {
            const int ebene = TastenEbene(t.typ, mods | gesperrt);
            if (ebene < t.zeichen.size() && t.zeichen[ebene] == keysym) {
                const bool besser = !beste || std::popcount(mods) < std::popcount(beste->mods)
                                    || (std::popcount(mods) == std::popcount(beste->mods) && t.code < beste->code);
                if (besser)
                    beste = TastenWahl{t.code, mods};
            }
            if (mods == moeglich)
                break;
        }
    }
    return beste;
}

unsigned FreieTaste(const QList<TastenBelegung> &tastatur, unsigned erster, unsigned letzter)
{
    for (unsigned code = letzter; code >= erster && code > 0; --code) {
        bool belegt = false;
        for (const TastenBelegung &t : tastatur)
            if (t.code == code)
                for (const quint32 z : t.zeichen)
                    belegt = belegt || z != 0;
        if (!belegt)
            return code;
    }
    return 0;
}

} // namespace Tastensender
