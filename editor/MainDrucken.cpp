// MainDrucken – the print commands of the editor's main window.
#include "Main.h"

#include "Druckbefehle.h"
#include "Drucken.h"
#include "Drucker.h"
#include "DruckenBlatt.h"
#include "Fehler.h"
#include "Programmende.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>

namespace Eingabe {

void Main::druckbefehleVerbinden()
{
    // The menu and tool bar entries carry these names; an entry that is not
    // there yet is made here, so the short-cuts work.
    const struct
    {
        const char *name;
        const char *text;
        QKeySequence taste;
        void (Main::*handler)();
    } befehle[] = {
        {"mnuDruckenBlatt", "Termin-Kalender&blatt...", QKeySequence(Qt::CTRL | Qt::Key_P), &Main::mnuDruckenBlatt_Click},
        {"PulDruckenListe", "Termin-&Liste...", QKeySequence(Qt::CTRL | Qt::Key_B), &Main::PulDruckenListe_Click},
        {"mnuDruckenListeKomplett", "Termine &komplett als Liste", QKeySequence(),
         &Main::mnuDruckenListeKomplett_Click},
        {"mnuDruckenEinen", "Termin (&einzelnen)", QKeySequence(Qt::Key_F2), &Main::mnuDruckenEinen_Click},
    };
    for (const auto &b : befehle) {
        const QString name = QString::fromLatin1(b.name);
        QList<QAction *> aktionen;
        for (QAction *a : findChildren<QAction *>())
            if (a->objectName() == name)
                aktionen << a;
        if (aktionen.isEmpty()) {
            auto *a = new QAction(QString::fromUtf8(b.text), this);
            a->setObjectName(name);
            a->setShortcut(b.taste);
            addAction(a);
            aktionen << a;
        }
        for (QAction *a : aktionen) {
            a->setEnabled(true);
            connect(a, &QAction::triggered, this, [this, name, h = b.handler] {
                if (!befehlErlaubt(name))
                    return;
                LetztenAusdruckVergessen();
                (this->*h)();
                ausdruckMelden();
            });
        }
    }
}

void Main::mnuDruckenBlatt_Click() { druckfensterZeigen(true); }

void Main::PulDruckenListe_Click() { druckfensterZeigen(false); }

DruckErgebnis Main::druckfensterZeigen(bool kalenderblatt)
{
    DruckErgebnis ergebnis = DruckErgebnis::Abgebrochen;
    if (kalenderblatt) {
        QStringList adressen;
        for (int i = 0; i < m_skAdresse->count(); ++i)
            adressen << m_skAdresse->itemText(i);
        DruckenBlatt blatt(m_liste.ListeTermine, m_listeAnzeige->font(), adressen, this);
        Programmende::ausfuehren(blatt);
        ergebnis = blatt.ergebnis();
    } else {
        Drucken drucken(m_liste.ListeTermine, m_listeAnzeige->font(), m_listeAnzeige->palette().color(QPalette::Text),
                        this);
        Programmende::ausfuehren(drucken);
        ergebnis = drucken.ergebnis();
    }
    // The one place the day's stamp is written, by hand and under "/autoprint".
    Ueberspringen([&] { AusdruckVermerken(ergebnis); });
    return ergebnis;
}

void Main::mnuDruckenListeKomplett_Click()
{
    ::mnuDruckenListeKomplett_Click(this, m_liste.ListeAnzeige, m_listeAnzeige->font(), windowTitle());
}

void Main::mnuDruckenEinen_Click()
{
    EinTerminFelder f;
    f.datum = m_stDatum->text();
    f.meldung = m_stMeldung->toPlainText();
    f.von = m_sbVon->text();
    f.bis = m_sbBis->text();
    f.adresse = m_skAdresse->currentText();
    f.filter = m_skFilter->currentText();
    f.zyklus = m_skZyklus->currentText();
    ::mnuDruckenEinen_Click(this, f, m_listeAnzeige->font());
}

void Main::ausdruckMelden()
{
    // Without a printer the printout is a PDF file: the user learns where.
    befristeterStatus(LetzterAusdruck());
}

DruckErgebnis Main::LieblingsausdruckDrucken() { return druckfensterZeigen(LieblingsausdruckIstBlatt()); }

} // namespace Eingabe
