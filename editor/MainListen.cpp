// MainListen – the main window's commands on the user's own lists: birthdays
// taken over from Belmarix, the snippets and the phone list, the archive of
// expired appointments.
#include "Main.h"

#include "Adressliste.h"
#include "Altes.h"
#include "Dialog.h"
#include "ImpGeb.h"
#include "Notizen.h"
#include "Programmende.h"
#include "Sanduhr.h"
#include "TextBox.h"
#include "Uhr.h"

#include <QApplication>
#include <QListView>
#include <QPlainTextEdit>

namespace Eingabe {

void Main::mnuImpGeb_Click()
{
    QStringList gewaehlt;
    {
        ImpGeb dialog([this] { return m_liste.ListeAnzeige; }, this);
        if (!Programmende::ausfuehren(dialog) || dialog.result() != QDialog::Accepted)
            return;
        gewaehlt = dialog.gewaehlt();
    }
    QCoreApplication::processEvents();
    int anzahl = 0;
    {
        Sanduhr sanduhr;
        const int jahr = Uhr::today().year();
        for (const QString &eintrag : gewaehlt) {
            const Adressliste::GeburtstagsTermin t = Adressliste::TerminAusEintrag(eintrag, jahr);
            // A full list refuses the birthday; the next one is tried all the same.
            if (TerminAnfuegen(t.datum, QString(), QString(), QString(), QString(), QStringLiteral("1J"), t.meldung))
                ++anzahl;
        }
    }
    if (anzahl > 0)
        Dialog::msgBox(Adressliste::ImportMeldung(anzahl), Dialog::OKOnly | Dialog::Information,
                       QStringLiteral("Termine importieren"));
}

void Main::PulNotizEinfg_Click()
{
    QString text;
    {
        Notizen dialog(m_listeAnzeige, this);
        if (Programmende::ausfuehren(dialog))
            text = dialog.BezUebergabe();
    }
    if (text.isEmpty())
        return;
    m_stMeldung->setFocus(Qt::OtherFocusReason);
    InsertAtCaret(m_stMeldung, text);
    speichern(0);
}

void Main::PulAbgelaufeneZeigen_Click()
{
    QString eintrag;
    {
        Altes dialog(m_listeAnzeige->font(), this);
        if (Programmende::ausfuehren(dialog))
            eintrag = dialog.BezUebergabe();
    }
    if (eintrag.isEmpty())
        return;
    NeuTerminText = eintrag;
    PulEingeben_Click();
}

} // namespace Eingabe
