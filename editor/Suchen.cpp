// Suchen – the text search dialog and its search.
#include "Suchen.h"

#include "Dialog.h"
#include "DruckFenster.h"
#include "Ini.h"
#include "ListJobs.h"
#include "Muster.h"
#include "Sanduhr.h"
#include "Schritt.h"
#include "TerminListe.h"
#include "Uhr.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace Eingabe {

namespace {

const QString kSchluessel = QStringLiteral("Suche");
const QString kAuto = QStringLiteral("auto");
const QString kKein = QStringLiteral("-1");

} // namespace

int TextSuche(const QStringList &zeilen, int aktuell, int schritt, const QString &text)
{
    const int anzahl = int(zeilen.size());
    if (anzahl == 0 || schritt == 0)
        return -1;
    const QString klein = text.toLower();
    const Muster muster(u'*' + klein + u'*', Qt::CaseInsensitive);
    // An unclosed "[" is no pattern: the text is then looked for as it stands.
    const auto passt = [&](const QString &zeile) {
        return muster.gueltig() ? muster.passt(zeile) : zeile.contains(klein, Qt::CaseInsensitive);
    };
    int i = aktuell < 0 || aktuell >= anzahl ? -1 : aktuell;
    if (i < 0 && schritt < 0)
        i = anzahl; // the first step lands on the last line
    for (int n = 0; n < anzahl; ++n) {
        i += schritt;
        if (i > anzahl - 1)
            i = 0;
        else if (i < 0)
            i = anzahl - 1;
        if (passt(zeilen.at(i)))
            return i;
    }
    return -1;
}

QStringList SuchverlaufNeu(const QStringList &verlauf, const QString &text)
{
    QStringList neu{text};
    for (const QString &e : verlauf) {
        if (neu.size() >= kSuchverlaufMax)
            break;
        if (!e.isEmpty() && e.compare(text, Qt::CaseInsensitive) != 0)
            neu.append(e);
    }
    return neu;
}

Suchen::Suchen(const TerminListe &liste, Datumswahl datumswahl, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_liste(liste)
    , m_datumswahl(std::move(datumswahl))
{
    setObjectName(QStringLiteral("Suchen"));
    setWindowTitle(QStringLiteral("Terminsuche"));
    DruckFenster::symbolVomHauptfenster(this);

    auto *rahmen2 = new QGroupBox(QStringLiteral("Suche nach"), this);
    rahmen2->setObjectName(QStringLiteral("Rahmen2"));
    KomSuche = new QComboBox(rahmen2);
    KomSuche->setObjectName(QStringLiteral("KomSuche"));
    KomSuche->setEditable(true);
    KomSuche->setInsertPolicy(QComboBox::NoInsert);
    KomSuche->setMinimumContentsLength(28);
    // The text keeps the case it was typed in; a history entry differing in
    // case only does not replace it.
    if (QCompleter *c = KomSuche->completer())
        c->setCaseSensitivity(Qt::CaseSensitive);
    BefSucheDatum = new QPushButton(QStringLiteral("Suche nach &Datum"), rahmen2);
    BefSucheDatum->setObjectName(QStringLiteral("BefSucheDatum"));
    BefSucheDatum->setAutoDefault(false);
    auto *z2 = new QHBoxLayout(rahmen2);
    z2->addWidget(KomSuche, 1);
    z2->addWidget(BefSucheDatum);

    auto *rahmen1 = new QGroupBox(QStringLiteral("Suchrichtung"), this);
    rahmen1->setObjectName(QStringLiteral("Rahmen1"));
    auto *z1 = new QHBoxLayout(rahmen1);
    const QString richtungen[2] = {QStringLiteral("abwärts"), QStringLiteral("aufwärts")};
    for (int k = 0; k < 2; ++k) {
        OptRichtung[k] = new QRadioButton(richtungen[k], rahmen1);
        OptRichtung[k]->setObjectName(QStringLiteral("OptRichtung(%1)").arg(k));
        z1->addWidget(OptRichtung[k]);
    }
    OptRichtung[0]->setChecked(true);
    z1->addStretch(1);

    BefSuche = new QPushButton(QStringLiteral("&Suchen"), this);
    BefSuche->setObjectName(QStringLiteral("BefSuche"));
    BefSuche->setDefault(true);
    BefSuche->setEnabled(false);
    BefAbbruch = new QPushButton(QStringLiteral("&Abbrechen"), this);
    BefAbbruch->setObjectName(QStringLiteral("BefAbbruch"));
    BefAbbruch->setAutoDefault(false);

    auto *knoepfe = new QVBoxLayout;
    knoepfe->addWidget(BefSuche);
    knoepfe->addWidget(BefAbbruch);
    knoepfe->addStretch(1);
    auto *links = new QVBoxLayout;
    links->addWidget(rahmen2);
    links->addWidget(rahmen1);
    auto *haupt = new QHBoxLayout(this);
    haupt->addLayout(links, 1);
    haupt->addLayout(knoepfe);
    // A fixed dialog frame: the size its contents need, not resizable.
    haupt->setSizeConstraint(QLayout::SetFixedSize);

    Zeit = new QTimer(this);
    Zeit->setObjectName(QStringLiteral("Zeit"));
    Zeit->setInterval(200);
    connect(Zeit, &QTimer::timeout, this, &Suchen::Zeit_Timer);
    Zeit->start();
    connect(BefSuche, &QPushButton::clicked, this, &Suchen::BefSuche_Click);
    connect(BefAbbruch, &QPushButton::clicked, this, &Suchen::BefAbbruch_Click);
    connect(BefSucheDatum, &QPushButton::clicked, this, &Suchen::BefSucheDatum_Click);

    ListSplit(KomSuche, IniRead(QString(), QString(), kSchluessel), QStringLiteral(";"));
    KomSuche->setEditText(QString());
    platzieren();
}

void Suchen::platzieren() { DruckFenster::zentrieren(this); }

void Suchen::Zeit_Timer() { BefSuche->setEnabled(!KomSuche->currentText().isEmpty()); }

void Suchen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (Rueckgabe == kAuto)
        QTimer::singleShot(0, this, [this] {
            if (Rueckgabe == kAuto)
                BefSuche_Click();
        });
    else
        Rueckgabe = kKein;
}

void Suchen::BefSuche_Click()
{
    const QString text = KomSuche->currentText();
    if (text.isEmpty())
        return;
    int gefunden = -1;
    {
        Sanduhr sanduhr;
        KomSuche->setFocus(Qt::OtherFocusReason);
        QStringList verlauf;
        for (int i = 0; i < KomSuche->count(); ++i)
            verlauf << KomSuche->itemText(i);
        verlauf = SuchverlaufNeu(verlauf, text);
        KomSuche->clear();
        KomSuche->addItems(verlauf);
        KomSuche->setCurrentIndex(0);
        KomSuche->setEditText(text);
        KomSuche->lineEdit()->selectAll();
        IniWrite(QString(), QString(), kSchluessel, ListJoin(verlauf, QStringLiteral(";")));
        const int schritt = OptRichtung[1]->isChecked() ? -1 : 1;
        gefunden = TextSuche(m_liste.ListeAnzeige, m_liste.ListIndex, schritt, text);
    }
    if (gefunden >= 0) {
        Rueckgabe = QString::number(gefunden);
        hide();
        done(Accepted);
        return;
    }
    Dialog::msgBox(QStringLiteral("Suche nach »") + text + QStringLiteral("« war erfolglos."),
                   Dialog::OKOnly | Dialog::Exclamation, Dialog::boxTitel());
    Rueckgabe = kKein;
}

void Suchen::BefSucheDatum_Click()
{
    if (!m_datumswahl)
        return;
    const std::optional<Tagwahl> datum =
        m_datumswahl(QStringLiteral("Nach welchem Datum soll gesucht werden?"), Uhr::today());
    if (!datum)
        return;
    // A picker left as it opened leaves the search text as it was.
    if (datum->bewegt)
        KomSuche->setEditText(Schritt::datumText(datum->datum));
    KomSuche->setFocus(Qt::OtherFocusReason);
}

void Suchen::BefAbbruch_Click()
{
    KomSuche->setFocus(Qt::OtherFocusReason);
    Rueckgabe = kKein;
    hide();
    done(Rejected);
}

void Suchen::reject() { BefAbbruch_Click(); }

void Suchen::closeEvent(QCloseEvent *event)
{
    event->ignore();
    BefAbbruch_Click();
}

} // namespace Eingabe
