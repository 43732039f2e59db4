// DruckenBlatt – the calendar sheet dialog and its print run.
#include "DruckenBlatt.h"

#include "Druckbefehle.h"
#include "DruckFenster.h"
#include "Drucker.h"
#include "EinstellungenSichern.h"
#include "Fehler.h"
#include "Ini.h"
#include "Kalenderblatt.h"
#include "ListJobs.h"
#include "Monatsblatt.h"
#include "PrinterSet.h"
#include "Sanduhr.h"
#include "Schritt.h"
#include "Uhr.h"
#include "Zahlformat.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using DruckFenster::datumAus;
using DruckFenster::einstellung;

int gerundet(const QString &text) { return int(std::nearbyint(std::clamp(Val(text), -1e9, 1e9))); }

QString monatsErster(const QDate &d) { return Schritt::datumText(QDate(d.year(), d.month(), 1)); }

// A font-size list as designed: the sizes 3 to 12, showing 5.
void groessenListe(QComboBox *k)
{
    k->clear();
    for (int n = 3; n <= 12; ++n)
        k->addItem(QString::number(n));
    k->setCurrentIndex(2);
}

} // namespace

DruckenBlatt::DruckenBlatt(const QStringList &listeTermine, const QFont &listenSchrift, const QStringList &adressen,
                           QWidget *parent)
    : QDialog(parent)
    , m_termine(listeTermine)
    , m_schrift(listenSchrift)
{
    DruckFenster::einrichten(this, QStringLiteral("DruckenBlatt"), QStringLiteral("Kalenderblatt drucken"));
    aufbauen();
    laden(adressen);
}

void DruckenBlatt::aufbauen()
{
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(8, 4, 8, 0);
    mnuEinstellungenSichern = DruckFenster::sichernMenue(this, spalte, QStringLiteral("mnuEinstellungen"),
                                                         QStringLiteral("mnuEinstellungenSichern"));
    connect(mnuEinstellungenSichern, &QAction::triggered, this, [this] { mnuEinstellungenSichern_Click(); });

    auto *oben = new QHBoxLayout;
    spalte->addLayout(oben);
    auto *links = new QVBoxLayout;
    auto *rechts = new QVBoxLayout;
    oben->addLayout(links, 3);
    oben->addLayout(rechts, 2);

    // Druck-Bereich.
    Rahmen2 = new QGroupBox(QStringLiteral("Druck-Bereich"), this);
    Rahmen2->setObjectName(QStringLiteral("Rahmen2"));
    auto *g2 = new QGridLayout(Rahmen2);
    auto *bez5 = new QLabel(QStringLiteral("Drucken ab dem"), Rahmen2);
    bez5->setObjectName(QStringLiteral("Bezeichnung5"));
    bez5->setAlignment(Qt::AlignCenter);
    g2->addWidget(bez5, 0, 0, 1, 2);
    BezAnzMon = new QLabel(QStringLiteral("1 Monat"), Rahmen2);
    BezAnzMon->setObjectName(QStringLiteral("BezAnzMon"));
    BezAnzMon->setAlignment(Qt::AlignCenter);
    g2->addWidget(BezAnzMon, 0, 2);
    TDruckenAb = DruckFenster::datumsFeld(Rahmen2, QStringLiteral("TDruckenAb"));
    TDruckenAb->installEventFilter(this);
    g2->addWidget(TDruckenAb, 1, 0, 1, 2);
    LaufAnzMon = new QScrollBar(Qt::Horizontal, Rahmen2);
    LaufAnzMon->setObjectName(QStringLiteral("LaufAnzMon"));
    LaufAnzMon->setRange(1, 60);
    LaufAnzMon->setPageStep(12);
    LaufAnzMon->setValue(1);
    LaufAnzMon->setMinimumWidth(90);
    g2->addWidget(LaufAnzMon, 1, 2);
    const char *tipps[2] = {"Monat zurück", "Monat weiter"};
    const Qt::ArrowType pfeile[2] = {Qt::LeftArrow, Qt::RightArrow};
    for (int i = 0; i < 2; ++i) {
        BefSwitch[i] = new QToolButton(Rahmen2);
        BefSwitch[i]->setObjectName(QStringLiteral("BefSwitch(%1)").arg(i));
        BefSwitch[i]->setToolTip(QString::fromUtf8(tipps[i]));
        BefSwitch[i]->setArrowType(pfeile[i]);
        BefSwitch[i]->setFixedSize(25, 25);
        connect(BefSwitch[i], &QToolButton::clicked, this, [this, i] { BefSwitch_Click(i); });
        g2->addWidget(BefSwitch[i], 2, i, Qt::AlignCenter);
    }
    auto *grenz = new QVBoxLayout;
    strgPrnGrenzMon = new QCheckBox(QStringLiteral("Angrenzende Monate"), Rahmen2);
    strgPrnGrenzMon->setObjectName(QStringLiteral("strgPrnGrenzMon"));
    strgPrnGrenzMon->setToolTip(
        QStringLiteral("Sollen auch die angrenzenden Tage des vorherigen/nächsten Monats gedruckt werden?"));
    strgPrnGrenzMonColOff = new QCheckBox(QStringLiteral("-\"- in Grau"), Rahmen2);
    strgPrnGrenzMonColOff->setObjectName(QStringLiteral("strgPrnGrenzMonColOff"));
    strgPrnGrenzMonColOff->setToolTip(QStringLiteral("Angrenzende Tage in grauer Schrift?"));
    strgPrnGrenzMonColOff->setEnabled(false);
    grenz->addWidget(strgPrnGrenzMon);
    grenz->addWidget(strgPrnGrenzMonColOff);
    g2->addLayout(grenz, 2, 2);
    connect(strgPrnGrenzMon, &QCheckBox::toggled, this,
            [this](bool an) { strgPrnGrenzMonColOff->setEnabled(an); });
    connect(LaufAnzMon, &QScrollBar::valueChanged, this, [this](int n) {
        BezAnzMon->setText(QString::number(n) + QStringLiteral(" Monat") + (n != 1 ? QStringLiteral("e") : QString()));
    });
    links->addWidget(Rahmen2);

    // Druck-Optionen.
    Rahmen1 = new QGroupBox(QStringLiteral("Druck-Optionen"), this);
    Rahmen1->setObjectName(QStringLiteral("Rahmen1"));
    auto *g1 = new QGridLayout(Rahmen1);
    strgPrnSW = new QCheckBox(QStringLiteral("Drucken in &Schwarz/Weiß"), Rahmen1);
    strgPrnSW->setObjectName(QStringLiteral("strgPrnSW"));
    g1->addWidget(strgPrnSW, 0, 0, 1, 2);
    auto *label2 = new QLabel(QStringLiteral("Abgelaufene Tage..."), Rahmen1);
    label2->setObjectName(QStringLiteral("Label2"));
    g1->addWidget(label2, 1, 0, 1, 2);
    kombiOldDate = new QComboBox(Rahmen1);
    kombiOldDate->setObjectName(QStringLiteral("kombiOldDate"));
    g1->addWidget(kombiOldDate, 2, 0, 1, 2);
    const char *groessenTexte[2] = {"Schriftgröße &Datum", "Schriftgröße &Text"};
    for (int i = 0; i < 2; ++i) {
        kombiFontSize[i] = new QComboBox(Rahmen1);
        kombiFontSize[i]->setObjectName(QStringLiteral("kombiFontSize(%1)").arg(i));
        // Filled at design, so a load left early still prints in a size.
        groessenListe(kombiFontSize[i]);
        auto *bez = new QLabel(QString::fromUtf8(groessenTexte[i]), Rahmen1);
        bez->setObjectName(QStringLiteral("Bezeichnung%1").arg(i + 1));
        bez->setBuddy(kombiFontSize[i]);
        g1->addWidget(kombiFontSize[i], 3 + i, 0);
        g1->addWidget(bez, 3 + i, 1);
    }
    g1->setColumnStretch(1, 1);
    links->addWidget(Rahmen1);

    // Druck von...
    Frame1 = new QGroupBox(QStringLiteral("Druck von..."), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *f1 = new QVBoxLayout(Frame1);
    auto *bez3 = new QLabel(QStringLiteral("&Meldungen für..."), Frame1);
    bez3->setObjectName(QStringLiteral("Bezeichnung(3)"));
    f1->addWidget(bez3);
    kombiAdresse = new QComboBox(Frame1);
    kombiAdresse->setObjectName(QStringLiteral("kombiAdresse"));
    kombiAdresse->setEditable(true);
    kombiAdresse->setInsertPolicy(QComboBox::NoInsert);
    bez3->setBuddy(kombiAdresse);
    f1->addWidget(kombiAdresse);
    f1->addSpacing(10);
    strgNoData = new QCheckBox(QStringLiteral("&Keine Termine drucken"), Frame1);
    strgNoData->setObjectName(QStringLiteral("strgNoData"));
    f1->addWidget(strgNoData);
    f1->addSpacing(10);
    auto *label1 = new QLabel(QStringLiteral("&Verstrichene / verbleibende...."), Frame1);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setWordWrap(true);
    f1->addWidget(label1);
    kombiMonBltNochRestTg = new QComboBox(Frame1);
    kombiMonBltNochRestTg->setObjectName(QStringLiteral("kombiMonBltNochRestTg"));
    label1->setBuddy(kombiMonBltNochRestTg);
    f1->addWidget(kombiMonBltNochRestTg);
    f1->addStretch(1);
    rechts->addWidget(Frame1);

    BefOk = new QPushButton(QStringLiteral("&Drucken"), this);
    BefOk->setObjectName(QStringLiteral("BefOk"));
    BefOk->setDefault(true);
    BefOk->setMinimumHeight(30);
    BefAbbruch = new QPushButton(QStringLiteral("&Zurück"), this);
    BefAbbruch->setObjectName(QStringLiteral("BefAbbruch"));
    BefAbbruch->setAutoDefault(false);
    BefAbbruch->setMinimumHeight(30);
    rechts->addWidget(BefOk);
    rechts->addWidget(BefAbbruch);
    connect(BefOk, &QPushButton::clicked, this, [this] { BefOk_Click(); });
    connect(BefAbbruch, &QPushButton::clicked, this, [this] { hide(); });

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);
    ProgressBar->setFixedHeight(9);
    // Its room along the bottom edge stays while it is hidden: the frames and
    // buttons keep a margin there, and a printout does not grow the window.
    QSizePolicy sp = ProgressBar->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    ProgressBar->setSizePolicy(sp);
    spalte->addWidget(ProgressBar);
    ProgressBar->setVisible(false);
    for (QGroupBox *r : {Rahmen2, Rahmen1, Frame1})
        RahmenTitelBlau(r);
}

void DruckenBlatt::laden(const QStringList &adressen)
{
    Versuch v(QStringLiteral("Es ist ein Fehler aufgetreten."));
    // Centred over the main window when it is shown, at the size its
    // filled lists give it (setVisible).
    v([&] { DruckFenster::symbolVomHauptfenster(this); });
    v([&] { TDruckenAb->setText(monatsErster(Uhr::today())); });
    v([&] {
        QStringList liste;
        ListSplit(&liste, ListJoin(adressen, QStringLiteral(";")), QStringLiteral(";"));
        std::stable_sort(liste.begin(), liste.end(),
                         [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        kombiAdresse->clear();
        kombiAdresse->addItems(liste);
        kombiAdresse->setEditText(einstellung("KalenderBlattFuer", QStringLiteral("Alle")));
    });
    // The stored number modulo the entries, its sign kept: -1 selects no
    // entry; a smaller index is reported and leaves no entry selected.
    auto index = [](QComboBox *k, const char *schluessel, const QString &wert, int anzahl) {
        const int i = gerundet(wert) % anzahl;
        k->setCurrentIndex(i >= 0 ? i : -1);
        if (i < -1)
            DruckFenster::unzulaessig(schluessel, wert, QStringLiteral("0 bis %1").arg(anzahl - 1), k->objectName());
    };
    v([&] {
        kombiMonBltNochRestTg->clear();
        kombiMonBltNochRestTg->addItems({QStringLiteral("[---]"), QStringLiteral("Tage pro Monat"),
                                         QStringLiteral("Tage pro Jahr"), QStringLiteral("Arbeitstage pro Monat"),
                                         QStringLiteral("Arbeitstage pro Jahr"), QStringLiteral("Sonnenauf-/untergang")});
        index(kombiMonBltNochRestTg, "KalenderBltNochRestTg", einstellung("KalenderBltNochRestTg", QStringLiteral("0")),
              6);
    });
    v([&] {
        kombiOldDate->clear();
        kombiOldDate->addItems(
            {QStringLiteral("Normal ausgeben"), QStringLiteral("Tag durchstreichen"), QStringLiteral("Tag durchkreuzen")});
        index(kombiOldDate, "KalenderBltOldDate", einstellung("KalenderBltOldDate", QStringLiteral("0")), 3);
    });
    v([&] {
        // 0 clear, 1 ticked, 2 grey; any other value is reported and leaves
        // the box clear.
        const QString wert = einstellung("KalenderBlattSW", QStringLiteral("0"));
        const int sw = gerundet(wert);
        if (sw < 0 || sw > 2)
            DruckFenster::unzulaessig("KalenderBlattSW", wert, QStringLiteral("0, 1 oder 2"), strgPrnSW->objectName());
        if (sw == 2) {
            strgPrnSW->setTristate(true);
            strgPrnSW->setCheckState(Qt::PartiallyChecked);
        } else {
            strgPrnSW->setChecked(sw == 1);
        }
    });
    v([&] {
        strgPrnGrenzMon->setChecked(Val(einstellung("KalenderBltGrenzMon", QStringLiteral("1"))) != 0);
        strgPrnGrenzMonColOff->setEnabled(strgPrnGrenzMon->isChecked());
    });
    v([&] { strgPrnGrenzMonColOff->setChecked(Val(einstellung("KalenderBltGrenzGry", QStringLiteral("1"))) != 0); });
    const char *groessenSchluessel[2] = {"DruckenMonFntSz1", "DruckenMonFntSz2"};
    QString groessenWert[2] = {QStringLiteral("9"), QStringLiteral("7")};
    v([&] {
        for (int i = 0; i < 2; ++i)
            groessenWert[i] = einstellung(groessenSchluessel[i], groessenWert[i]);
        MonFntSz1 = gerundet(groessenWert[0]);
        MonFntSz2 = gerundet(groessenWert[1]);
    });
    // A list shows 5 first; a stored size outside 3 to 12 is reported and
    // leaves it there.
    for (int i = 0; i < 2; ++i) {
        v([&] {
            groessenListe(kombiFontSize[i]);
            int &groesse = i == 0 ? MonFntSz1 : MonFntSz2;
            if (groesse < 3 || groesse > 12) {
                groesse = 5;
                DruckFenster::unzulaessig(groessenSchluessel[i], groessenWert[i], QStringLiteral("3 bis 12"),
                                          kombiFontSize[i]->objectName());
            }
            kombiFontSize[i]->setCurrentIndex(groesse - 3);
        });
    }
}

void DruckenBlatt::BefSwitch_Click(int index)
{
    const QDate d = datumAus(TDruckenAb->text());
    if (d.isValid())
        TDruckenAb->setText(Schritt::datumText(d.addMonths(index == 0 ? -1 : 1)));
}

void DruckenBlatt::TDruckenAb_DblClick()
{
    const MonatsblattErgebnis e =
        MonatsblattZeigen(this, QStringLiteral("Drucken ab Monat/Jahr"), TDruckenAb->text(), m_termine);
    // A picker left as it opened leaves the first month as it stood.
    if (const std::optional<QDate> tag = e.gewaehlt())
        TDruckenAb->setText(monatsErster(*tag));
}

void DruckenBlatt::mnuEinstellungenSichern_Click()
{
    EinstellungenSichern sichern(windowTitle());
    const auto schreiben = [&sichern](const char *schluessel, const QString &wert) {
        sichern.schreiben(QString(), QString(), QString::fromLatin1(schluessel), wert);
    };
    Ueberspringen([&] {
        schreiben("KalenderBlattSW", QString::number(int(strgPrnSW->checkState()) == 1 ? 2
                                                     : strgPrnSW->isChecked()           ? 1
                                                                                        : 0));
    });
    Ueberspringen([&] { schreiben("KalenderBlattFuer", kombiAdresse->currentText().trimmed()); });
    Ueberspringen([&] { schreiben("KalenderBltNochRestTg", QString::number(kombiMonBltNochRestTg->currentIndex())); });
    Ueberspringen([&] { schreiben("KalenderBltGrenzMon", strgPrnGrenzMon->isChecked() ? QStringLiteral("1") : QStringLiteral("0")); });
    Ueberspringen([&] {
        schreiben("KalenderBltGrenzGry", strgPrnGrenzMonColOff->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
    Ueberspringen([&] { schreiben("KalenderBltOldDate", QString::number(kombiOldDate->currentIndex())); });
    Ueberspringen([&] { schreiben("DruckenMonFntSz1", kombiFontSize[0]->currentText()); });
    Ueberspringen([&] { schreiben("DruckenMonFntSz2", kombiFontSize[1]->currentText()); });
    sichern.melden();
}

DruckErgebnis DruckenBlatt::BefOk_Click()
{
    const bool autoPrint = AutoPrintSchalter();
    const PrinterSet &dlg = DruckdialogZeigen(this, QStringLiteral("Delvor_Terminblatt"),
                                              QStringLiteral("Drucken - ") + kDruckProgrammTitel + QStringLiteral(", ")
                                                  + windowTitle(),
                                              true, autoPrint);
    const DruckEinstellungen e = dlg.ergebnis();
    if (e.Abbruch) {
        DruckdialogEntladen();
        return DruckErgebnis::Abgebrochen;
    }

    Versuch v(QStringLiteral("Es ist ein Fehler beim Drucken #2 aufgetreten."));
    bool fertig = false;
    QStringList ziele; // where the sheets went
    {
        Sanduhr sanduhr;
        ProgressBar->setValue(0);
        ProgressBar->setVisible(true);
        QCoreApplication::processEvents();

        KalenderblattOptionen o;
        v([&] {
            MonFntSz1 = kombiFontSize[0]->currentText().toInt();
            MonFntSz2 = kombiFontSize[1]->currentText().toInt();
            o.fontDatum = MonFntSz1;
            o.fontText = MonFntSz2;
            o.listeTermine = m_termine;
            o.adresse = kombiAdresse->currentText();
            o.keineTermine = strgNoData->isChecked();
            o.grenzMonate = strgPrnGrenzMon->isChecked();
            o.grenzGrau = strgPrnGrenzMonColOff->isChecked();
            o.schwarzWeiss = strgPrnSW->checkState() != Qt::Unchecked;
            o.alteTage = kombiOldDate->currentIndex();
            o.zaehler = kombiMonBltNochRestTg->currentIndex();
            o.listenSchrift = m_schrift.family();
            o.listenGroesse = m_schrift.pointSizeF() > 0 ? m_schrift.pointSizeF() : 10;
            o.heute = Uhr::today();
        });
        const int monate = LaufAnzMon->value();
        const qint64 gesamt = qint64(monate) * e.Kopien * 42;
        qint64 zellen = 0;
        auto zelleFertig = [&] {
            ++zellen;
            ProgressBar->setValue(int(zellen * 100 / std::max<qint64>(1, gesamt)));
        };
        bool abgebrochen = v.verlassen();
        for (int rest = monate; rest > 0 && !abgebrochen; --rest) {
            o.monat = datumAus(TDruckenAb->text());
            for (int kopie = 1; kopie <= e.Kopien && !abgebrochen; ++kopie) {
                std::unique_ptr<Drucker> p;
                // A refused printer (no folder for its PDF file) has said why.
                if (!v([&] {
                        p = DruckerFuerAusdruck(QStringLiteral("Kalenderblatt ") + KalenderblattTitel(o.monat),
                                                dlg.windowTitle());
                    })
                    || !p || !KalenderblattDrucken(*p, o, e, v, zelleFertig)) {
                    // The sheet begun is thrown away (a partial PDF file deleted).
                    if (p)
                        p->killDoc();
                    abgebrochen = true;
                }
                if (p)
                    ziele << p->ziele();
            }
            if (!abgebrochen)
                TDruckenAb->setText(Schritt::datumText(o.monat.addMonths(1)));
        }
        if (!abgebrochen) {
            LaufAnzMon->setValue(1);
            fertig = true;
        }
        ProgressBar->setVisible(false);
    }
    // A failure reported on the way (a PDF not written, a refused job)
    // leaves the printout not whole, whatever the answer to its box.
    const DruckErgebnis lauf =
        fertig && v.antwort() < 0 ? DruckErgebnis::Gedruckt : DruckErgebnis::Fehlgeschlagen;
    m_ergebnis = std::max(m_ergebnis, lauf);
    if (fertig && autoPrint) {
        hide();
        return lauf;
    }
    // The dialog stays open: it says where sheets saved as PDF files went
    // (unattended under "/autoprint", where the main window's status says it).
    if (!autoPrint)
        PdfAusdruckMelden(ziele, windowTitle());
    return lauf;
}

void DruckenBlatt::setVisible(bool visible)
{
    // The load's lists and texts decide the size; the window is made at it,
    // since one resized as it is shown would be placed by its inner corner.
    if (visible && !testAttribute(Qt::WA_WState_Created))
        Ueberspringen([&] { DruckFenster::zentrieren(this); });
    QDialog::setVisible(visible);
}

void DruckenBlatt::showEvent(QShowEvent *ev)
{
    QDialog::showEvent(ev);
    // Under "/autoprint" the printout starts once, after the dialog is up.
    if (!AutoPrintDone && AutoPrintSchalter()) {
        AutoPrintDone = true;
        QTimer::singleShot(0, this, [this] { BefOk_Click(); });
    }
}

bool DruckenBlatt::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == TDruckenAb && ev->type() == QEvent::MouseButtonDblClick) {
        TDruckenAb_DblClick();
        return true;
    }
    return QDialog::eventFilter(obj, ev);
}
