// Startschritte – the program frame's steps of the editor's start and end.
#include "Startschritte.h"

namespace Startschritte {

bool EinzigeInstanz() { return true; }
void SchreibzugriffPruefen() {}
bool DatenReservieren() { return true; }
void DatenFreigeben() {}
void FreigabeWache() {}

void FensterplatzLaden(QWidget *, const QString &) {}
void FensterplatzSpeichern(QWidget *, const QString &) {}

void TitelZeigen() {}
void TitelSchliessen() {}

bool vorhanden(Dienst) { return false; }
void TippsZeigen(QWidget *) {}
void TippsSchliessen() {}
void DatensicherungZeigen(QWidget *) {}
bool AktualisierungZeigen(QWidget *) { return false; }

} // namespace Startschritte
