// Suchen – the text search over the editor's display lines: the search as a
// function of the lines, the current line, the direction and the text; the
// search history; the dialog that stays loaded between openings.
#pragma once

#include "Meldecode.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTimer;
class TerminListe;

namespace Eingabe {

// The most entries of the search history.
constexpr int kSuchverlaufMax = 9;

// The index of the first line matching "*" + text + "*" (wildcards "*", "?",
// "#", "[…]", "[!…]"; letter case ignored, umlauts included), looking from
// the line after aktuell in the direction schritt (+1 down, −1 up) with
// wrap-around; the current line itself is tested last. aktuell −1 (none)
// starts down at the first line and up at the last. A text that is no valid
// pattern (an unclosed "[") is looked for literally. −1 when nothing matches
// or the list is empty.
int TextSuche(const QStringList &zeilen, int aktuell, int schritt, const QString &text);

// The history after a search for text: text first, then the former entries
// without those equal to it ignoring case and without empty ones, at most
// kSuchverlaufMax entries.
QStringList SuchverlaufNeu(const QStringList &verlauf, const QString &text);

class Suchen : public QDialog
{
    Q_OBJECT
public:
    // Reads the history from "Suche" once. The list is read at each search.
    Suchen(const TerminListe &liste, Datumswahl datumswahl, QWidget *parent = nullptr);

    // "auto" from the caller: search at once when shown; "-1" no result;
    // else the index of the found display line.
    QString Rueckgabe = QStringLiteral("Rückgabe");

    // Handlers, public so tests can run them directly.
    void BefSuche_Click();
    void BefSucheDatum_Click();
    void BefAbbruch_Click();
    void Zeit_Timer();

    QComboBox *KomSuche = nullptr;
    QPushButton *BefSucheDatum = nullptr;
    QRadioButton *OptRichtung[2] = {nullptr, nullptr};
    QPushButton *BefSuche = nullptr;
    QPushButton *BefAbbruch = nullptr;
    QTimer *Zeit = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void platzieren();

    const TerminListe &m_liste;
    Datumswahl m_datumswahl;
};

} // namespace Eingabe
