// Drucken – the appointment list printout window.
#include "Drucken.h"

#include "Druckbefehle.h"
#include "DruckFenster.h"
#include "Drucker.h"
#include "EinstellungenSichern.h"
#include "Fehler.h"
#include "Ini.h"
#include "Monatsblatt.h"
#include "PrinterSet.h"
#include "Sanduhr.h"
#include "Schritt.h"
#include "SchrittCodeFeld.h"
#include "Terminliste.h"
#include "Uhr.h"
#include "Zahlformat.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kFehlerText = QStringLiteral("Es ist ein Fehler aufgetreten.");

using DruckFenster::datumAus;
using DruckFenster::einstellung;

} // namespace

Drucken::Drucken(const QStringList &listeTermine, const QFont &listenSchrift, const QColor &listenFarbe,
                 QWidget *parent)
    : QDialog(parent)
    , m_termine(listeTermine)
    , m_schrift(listenSchrift)
    , m_farbe(listenFarbe)
{
    DruckFenster::einrichten(this, QStringLiteral("Drucken"), QStringLiteral("Termin-Liste drucken"));
    aufbauen();
    laden();
}

void Drucken::aufbauen()
{
    auto *spalte = new QVBoxLayout(this);
    mnuSetupSave = DruckFenster::sichernMenue(this, spalte, QStringLiteral("mnuSetup"), QStringLiteral("mnuSetupSave"));
    connect(mnuSetupSave, &QAction::triggered, this, [this] { mnuSetupSave_Click(); });

    auto *reihe = new QHBoxLayout;
    spalte->addLayout(reihe);
    auto *links = new QVBoxLayout;
    reihe->addLayout(links);

    Rahmen2 = new QGroupBox(QStringLiteral("Druckbereich"), this);
    Rahmen2->setObjectName(QStringLiteral("Rahmen2"));
    auto *g2 = new QGridLayout(Rahmen2);
    auto kopf = [&](const QString &name, const QString &text, int sp) {
        auto *l = new QLabel(text, Rahmen2);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignCenter);
        g2->addWidget(l, 0, sp);
        return l;
    };
    kopf(QStringLiteral("Bezeichnung5"), QStringLiteral("Drucken ab dem"), 0);
    kopf(QStringLiteral("Bezeichnung1"), QStringLiteral("Drucken bis zum"), 1);
    BezDruckenMaxSeiten = kopf(QStringLiteral("BezDruckenMaxSeiten"), QStringLiteral("oder max. 1 Seite"), 2);
    TDruckenAb = DruckFenster::datumsFeld(Rahmen2, QStringLiteral("TDruckenAb"));
    BDruckenBis = DruckFenster::datumsFeld(Rahmen2, QStringLiteral("BDruckenBis"));
    TDruckenAb->installEventFilter(this);
    BDruckenBis->installEventFilter(this);
    g2->addWidget(TDruckenAb, 1, 0);
    g2->addWidget(BDruckenBis, 1, 1);
    TDruckenMaxSeiten = new QScrollBar(Qt::Horizontal, Rahmen2);
    TDruckenMaxSeiten->setObjectName(QStringLiteral("TDruckenMaxSeiten"));
    TDruckenMaxSeiten->setRange(1, 99);
    TDruckenMaxSeiten->setValue(1);
    g2->addWidget(TDruckenMaxSeiten, 1, 2);
    KDruckenBis = new QComboBox(Rahmen2);
    KDruckenBis->setObjectName(QStringLiteral("KDruckenBis"));
    KDruckenBis->setEditable(true);
    KDruckenBis->setInsertPolicy(QComboBox::NoInsert);
    KDruckenBis->setCompleter(nullptr);
    KDruckenBis->addItems({QStringLiteral("1W"), QStringLiteral("2W"), QStringLiteral("3W"), QStringLiteral("4W"),
                           QStringLiteral("1M")});
    KDruckenBis->setEditText(QStringLiteral("1W"));
    KDruckenBis->installEventFilter(this);
    g2->addWidget(KDruckenBis, 2, 1);
    links->addWidget(Rahmen2);

    Rahmen1 = new QGroupBox(QStringLiteral("Druckoptionen"), this);
    Rahmen1->setObjectName(QStringLiteral("Rahmen1"));
    auto *g1 = new QGridLayout(Rahmen1);
    ODruckenAlleTage = new QCheckBox(QStringLiteral("auch Tage &ohne Termin drucken"), Rahmen1);
    ODruckenAlleTage->setObjectName(QStringLiteral("ODruckenAlleTage"));
    ODruckenAlleTage->setChecked(true);
    g1->addWidget(ODruckenAlleTage, 0, 0, 1, 2);
    TDruckenLeerzeilen = new QScrollBar(Qt::Horizontal, Rahmen1);
    TDruckenLeerzeilen->setObjectName(QStringLiteral("TDruckenLeerzeilen"));
    TDruckenLeerzeilen->setRange(0, 5);
    TDruckenLeerzeilen->setValue(1);
    TDruckenLeerzeilen->setMinimumWidth(50);
    g1->addWidget(TDruckenLeerzeilen, 1, 0);
    BezDruckenLeerzeilen = new QLabel(QStringLiteral("1 Leerzeile für Notizen pro Tag"), Rahmen1);
    BezDruckenLeerzeilen->setObjectName(QStringLiteral("BezDruckenLeerzeilen"));
    // Room for the longest texts the labels take.
    BezDruckenLeerzeilen->setMinimumWidth(
        BezDruckenLeerzeilen->fontMetrics().horizontalAdvance(TerminlisteLeerzeilenText(0)) + 4);
    BezDruckenMaxSeiten->setMinimumWidth(
        BezDruckenMaxSeiten->fontMetrics().horizontalAdvance(TerminlisteSeitenText(99)) + 4);
    g1->addWidget(BezDruckenLeerzeilen, 1, 1);
    g1->setColumnStretch(1, 1);
    links->addWidget(Rahmen1);

    BefOk = new QPushButton(QStringLiteral("&Drucken"), this);
    BefOk->setObjectName(QStringLiteral("BefOk"));
    BefOk->setDefault(true);
    links->addWidget(BefOk);
    auto *knoepfe = new QHBoxLayout;
    BefVorschau = new QPushButton(QStringLiteral("&Vorschau"), this);
    BefVorschau->setObjectName(QStringLiteral("BefVorschau"));
    BefVorschau->setAutoDefault(false);
    BefAbbruch = new QPushButton(QStringLiteral("&Zurück"), this);
    BefAbbruch->setObjectName(QStringLiteral("BefAbbruch"));
    BefAbbruch->setAutoDefault(false);
    knoepfe->addWidget(BefVorschau);
    knoepfe->addWidget(BefAbbruch);
    links->addLayout(knoepfe);
    links->addStretch(1);

    Text = new QPlainTextEdit(this);
    Text->setObjectName(QStringLiteral("Text"));
    Text->setReadOnly(true);
    Text->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text->setFocusPolicy(Qt::NoFocus);
    Text->setVisible(false);
    reihe->addWidget(Text, 1);

    Zeit = new QTimer(this);
    Zeit->setObjectName(QStringLiteral("Zeit"));
    Zeit->setInterval(10000);
    connect(Zeit, &QTimer::timeout, this, [this] { UpdateLastDay(); });
    Zeit->start();

    connect(BefOk, &QPushButton::clicked, this, [this] { BefOk_Click(); });
    connect(BefVorschau, &QPushButton::clicked, this, [this] { BefVorschau_Click(); });
    connect(BefAbbruch, &QPushButton::clicked, this, [this] { hide(); });
    connect(KDruckenBis, &QComboBox::editTextChanged, this, [this] {
        UpdateLastDay();
        anzeigeLeeren();
    });
    connect(ODruckenAlleTage, &QCheckBox::clicked, this, [this] {
        listeLeeren(false);
        UpdateLastDay();
        anzeigeLeeren();
    });
    connect(TDruckenLeerzeilen, &QScrollBar::valueChanged, this, [this](int n) {
        listeLeeren(true);
        BezDruckenLeerzeilen->setText(TerminlisteLeerzeilenText(n));
    });
    connect(TDruckenMaxSeiten, &QScrollBar::valueChanged, this,
            [this](int n) { BezDruckenMaxSeiten->setText(TerminlisteSeitenText(n)); });

    RahmenTitelBlau(Rahmen2);
    RahmenTitelBlau(Rahmen1);

    const double pixelJeTwip = logicalDpiX() / 1440.0;
    setFixedWidth(std::max(int(4185 * pixelJeTwip), sizeHint().width()));
}

void Drucken::laden()
{
    Versuch v(kFehlerText);
    v([&] { DruckFenster::zentrieren(this); });
    v([&] { DruckFenster::symbolVomHauptfenster(this); });
    v([&] { TDruckenAb->setText(Schritt::datumText(Uhr::today())); });
    // A stored value outside a scroll bar's range is reported; the bar keeps
    // its design value.
    v([&] {
        TDruckenMaxSeiten->setValue(DruckFenster::ganzzahlIn("DruckenMaxSeiten", QStringLiteral("1"), 1, 99,
                                                             TDruckenMaxSeiten->objectName()));
    });
    v([&] { ODruckenAlleTage->setChecked(Val(einstellung("DruckenAlleTage", QStringLiteral("1"))) != 0); });
    v([&] {
        TDruckenLeerzeilen->setValue(DruckFenster::ganzzahlIn("DruckenLeerzeilen", QStringLiteral("1"), 0, 5,
                                                              TDruckenLeerzeilen->objectName()));
    });
    v([&] {
        m_codeGeladen = einstellung("DruckenBis", QStringLiteral("3W"));
        KDruckenBis->setEditText(m_codeGeladen);
    });
    v([&] { UpdateLastDay(); });
    Liste.clear();
}

void Drucken::listeLeeren(bool vorschauLeeren)
{
    Liste.clear();
    if (vorschauLeeren)
        anzeigeLeeren();
}

void Drucken::anzeigeLeeren() { Text->clear(); }

namespace {

// The list may reach further than a record's four characters ("1000T").
const SchrittCodeFeld::Art kDruckenBis{QStringLiteral("Drucken bis zum"), false, false};

} // namespace

bool Drucken::codeAbgelehnt() const { return !SchrittCodeFeld::nimmt(KDruckenBis, kDruckenBis, m_codeGeladen); }

bool Drucken::codePruefen() { return SchrittCodeFeld::pruefen(KDruckenBis, kDruckenBis, m_codeGeladen, windowTitle()); }

void Drucken::UpdateLastDay()
{
    QString bis = TDruckenAb->text();
    if (codeAbgelehnt())
        bis.clear();
    else
        Ueberspringen([&] { bis = DatumPlusSchritt(KDruckenBis->currentText(), TDruckenAb->text()); });
    if (BDruckenBis->text() != bis) {
        BDruckenBis->setText(bis);
        Liste.clear();
    }
    const bool alle = ODruckenAlleTage->isChecked();
    TDruckenLeerzeilen->setEnabled(alle);
    QPalette pal = BezDruckenLeerzeilen->palette();
    pal.setColor(QPalette::WindowText, alle ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80));
    BezDruckenLeerzeilen->setPalette(pal);
}

void Drucken::BuildPrintList()
{
    UpdateLastDay();
    const bool alle = ODruckenAlleTage->isChecked();
    const int notizen = alle ? TDruckenLeerzeilen->value() : 0;
    Liste = TerminlisteBauen(m_termine, datumAus(TDruckenAb->text()), datumAus(BDruckenBis->text()), alle, notizen);
}

void Drucken::BefVorschau_Click()
{
    if (!codePruefen())
        return;
    Versuch v(kFehlerText);
    v([&] {
        QFont f = m_schrift;
        if (f.pointSizeF() > 9)
            f.setPointSizeF(9);
        Text->setFont(f);
        QPalette pal = Text->palette();
        pal.setColor(QPalette::Text, m_farbe);
        pal.setColor(QPalette::Base, Qt::white);
        Text->setPalette(pal);
    });
    v([&] {
        if (!Text->isVisible()) {
            const int breite = width();
            setFixedWidth(2 * breite);
            Text->setVisible(true);
            DruckFenster::zentrieren(this);
        }
    });
    QCoreApplication::processEvents();
    v([&] {
        BuildPrintList();
        QString inhalt;
        for (const QString &z : Liste)
            inhalt += z + u'\n';
        Text->setPlainText(inhalt.left(30000));
    });
}

DruckErgebnis Drucken::BefOk_Click()
{
    if (!codePruefen())
        return DruckErgebnis::Abgebrochen;
    QCoreApplication::processEvents();
    const PrinterSet &dlg = DruckdialogZeigen(this, QStringLiteral("Delvor_Terminliste"),
                                              QStringLiteral("Drucken - ") + kDruckProgrammTitel + QStringLiteral(", ")
                                                  + windowTitle());
    const DruckEinstellungen e = dlg.ergebnis();
    if (e.Abbruch) {
        DruckdialogEntladen();
        return DruckErgebnis::Abgebrochen;
    }
    const QString befText = BefOk->text();
    Versuch v(kFehlerText);
    bool abgelehnt = false; // the printer refused (no folder for its PDF file) and said why
    {
        Sanduhr sanduhr;
        BefOk->setText(QStringLiteral("Moment..."));
        BefOk->repaint();
        std::unique_ptr<Drucker> p;
        v([&] {
            p = DruckerFuerAusdruck(QStringLiteral("Terminliste"), dlg.windowTitle());
            abgelehnt = !p;
        });
        for (int kopie = 1; p && kopie <= e.Kopien && !v.verlassen(); ++kopie) {
            v([&] { BuildPrintList(); });
            QCoreApplication::processEvents();
            const bool ok = TerminlisteDrucken(*p, Liste, TDruckenAb->text(), BDruckenBis->text(),
                                               TDruckenMaxSeiten->value(), e.RandLinks, e.RandOben, m_schrift, v,
                                               [&](int seite) {
                                                   const QString fortschritt = QStringLiteral("Kopie: ")
                                                                               + QString::number(kopie)
                                                                               + QStringLiteral(", Seite: ")
                                                                               + QString::number(seite);
                                                   if (BefOk->text() != fortschritt) {
                                                       BefOk->setText(fortschritt);
                                                       BefOk->repaint();
                                                   }
                                               });
            if (!ok)
                p->killDoc();
            Liste.clear();
        }
    }
    BefOk->setText(befText);
    // A failure reported on the way (a PDF not written, a refused job)
    // leaves the printout not whole, whatever the answer to its box; a
    // refused printer leaves the window open, as a failure left there does.
    const DruckErgebnis lauf =
        v.antwort() < 0 && !abgelehnt ? DruckErgebnis::Gedruckt : DruckErgebnis::Fehlgeschlagen;
    m_ergebnis = std::max(m_ergebnis, lauf);
    if (!v.verlassen() && !abgelehnt)
        hide();
    return lauf;
}

void Drucken::TDruckenAb_Click()
{
    const MonatsblattErgebnis e = MonatsblattZeigen(this, QStringLiteral("Drucken ab dem"), TDruckenAb->text(), m_termine);
    // A picker left as it opened leaves the first day as it stood (a year
    // the picker brought into its span, no date) and the last day with it.
    const std::optional<QDate> tag = e.gewaehlt();
    if (!tag)
        return;
    const QString neu = Schritt::datumText(*tag);
    if (neu != TDruckenAb->text()) {
        TDruckenAb->setText(neu);
        listeLeeren(true);
    }
    UpdateLastDay();
}

void Drucken::BDruckenBis_Click()
{
    const MonatsblattErgebnis e = MonatsblattZeigen(this, QStringLiteral("Drucken bis zum"), BDruckenBis->text(), m_termine);
    // Left as it opened, the period code stays as typed, not rewritten as
    // days to whatever day the picker showed.
    const std::optional<QDate> tag = e.gewaehlt();
    if (!tag)
        return;
    const QDate ab = datumAus(TDruckenAb->text());
    if (ab.isValid())
        KDruckenBis->setEditText(QString::number(ab.daysTo(*tag)) + u'T');
    UpdateLastDay();
}

void Drucken::mnuSetupSave_Click()
{
    if (!codePruefen())
        return;
    EinstellungenSichern sichern(windowTitle());
    const auto schreiben = [&sichern](const char *schluessel, const QString &wert) {
        sichern.schreiben(QString(), QString(), QString::fromLatin1(schluessel), wert);
    };
    Versuch v(kFehlerText);
    v([&] {
        schreiben("DruckenMaxSeiten", QString::number(TDruckenMaxSeiten->value()));
        schreiben("DruckenAlleTage", ODruckenAlleTage->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        schreiben("DruckenLeerzeilen", QString::number(TDruckenLeerzeilen->value()));
        schreiben("DruckenBis", KDruckenBis->currentText());
    });
    sichern.melden();
}

bool Drucken::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == KDruckenBis && ev->type() == QEvent::FocusOut) {
        const Qt::FocusReason grund = static_cast<QFocusEvent *>(ev)->reason();
        if ((grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason) && !codePruefen())
            return true;
    }
    if (ev->type() == QEvent::MouseButtonRelease) {
        if (obj == TDruckenAb) {
            TDruckenAb_Click();
            return true;
        }
        if (obj == BDruckenBis) {
            BDruckenBis_Click();
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

void Drucken::closeEvent(QCloseEvent *ev)
{
    ev->ignore();
    hide();
}

void Drucken::reject() { hide(); }
