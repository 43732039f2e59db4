// FehlerBericht – the two offers behind the Yes of the error box: for an
// outdated version the download page, otherwise a diagnostic report by mail
// to the maker's support, the report itself waiting in the clipboard.
#pragma once

#include <QString>

// The clipboard text of a report: the report head (the box's message and two
// line breaks), the diagnostic report, CR LF and "-".
QString FehlerBerichtText(const QString &berichtKopf);

// Carries out the offer: update = true opens the download page and leaves the
// clipboard alone; false empties the clipboard, puts the report into it and
// opens a mail to the support address with the subject
// "Vertrieb - Probleme (Diagnose-Bericht)" and a body asking to paste it.
// When no browser or mail program opens, a box says so (the page's address;
// the report waiting in the clipboard and the support address). Each failing
// step is skipped; never throws. Called again while an offer
// runs (a failure inside it answered Yes), it does nothing.
void FehlerAngebotAusfuehren(bool update, const QString &berichtKopf);

// The diagnostic report of the program, installed where it is built; without
// one the report holds the head alone.
using DiagnoseBericht = QString (*)();
void FehlerBerichtDiagnoseSetzen(DiagnoseBericht bericht);
