// SchrittCodeFeld – the check and refusal of a typed step code.
#include "SchrittCodeFeld.h"

#include "Dialog.h"
#include "Schritt.h"

#include <QComboBox>
#include <QLineEdit>

namespace SchrittCodeFeld {

bool nimmt(const QComboBox *feld, const Art &art, const QString &bisher)
{
    return SchrittCodeEingabeGueltig(feld->currentText(), art.abgezogen, bisher, art.vierZeichen);
}

void abweisen(QComboBox *feld, const Art &art, const QString &titel, const std::function<void()> &fokus)
{
    const auto zurueck = [&] {
        if (fokus)
            fokus();
        else
            feld->setFocus(Qt::OtherFocusReason);
    };
    // Back into the field before the box: the field the focus was going to
    // never gets it.
    zurueck();
    Dialog::msgBox(SchrittCodeAbgelehnt(art.beschriftung, feld->currentText(), art.vierZeichen),
                   Dialog::OKOnly | Dialog::Exclamation, titel);
    zurueck();
    feld->lineEdit()->selectAll();
}

bool pruefen(QComboBox *feld, const Art &art, const QString &bisher, const QString &titel,
             const std::function<void()> &fokus)
{
    if (nimmt(feld, art, bisher))
        return true;
    abweisen(feld, art, titel, fokus);
    return false;
}

} // namespace SchrittCodeFeld
