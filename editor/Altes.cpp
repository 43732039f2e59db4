// Altes – the window of the expired appointments.
#include "Altes.h"

#include "AlteTermine.h"
#include "Dialog.h"
#include "Druckbefehle.h"
#include "Drucker.h"
#include "DruckFenster.h"
#include "Fehler.h"
#include "FensterplatzQt.h"
#include "Formel.h"
#include "Geschwister.h"
#include "ListJobs.h"
#include "PrinterSet.h"
#include "Sanduhr.h"
#include "Schritt.h"
#include "Uhr.h"
#include "Z_Alles.h"
#include "Zustand.h"
#include "Zwischenablage.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace Eingabe {

namespace {

const QString kName = QStringLiteral("Altes");

// The rows of the list: the line of the font, and above and below it what
// capital letters with dots or accents ("Ö", "Å") reach above its ascent, so
// the row, which shows its line in the middle, does not cut them off.
class Zeilen : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        const QFontMetrics fm(option.font);
        const int darueber = std::max(0, -fm.boundingRect(QStringLiteral("ÄÖÜÅÉ")).top() - fm.ascent());
        s.setHeight(std::max(s.height(), fm.height() + 2 * darueber));
        return s;
    }
};

QGroupBox *rahmen(const QString &name, const QString &titel, QWidget *eltern)
{
    auto *r = new QGroupBox(titel, eltern);
    r->setObjectName(name);
    return r;
}

} // namespace

Altes::Altes(const QFont &listenSchrift, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , m_listenSchrift(listenSchrift)
{
    Sanduhr sanduhr;
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Abgelaufene Termine"));
    setSizeGripEnabled(true);
    DruckFenster::symbolVomHauptfenster(this);

    auto knopf = [this](const char *name, const QString &text, QWidget *eltern) {
        auto *b = new QPushButton(text, eltern);
        b->setObjectName(QString::fromUtf8(name));
        b->setAutoDefault(false);
        return b;
    };

    QGroupBox *meldung = rahmen(QStringLiteral("FrameMeldung"), QStringLiteral("Meldung"), this);
    auto *spalteM = new QVBoxLayout(meldung);
    m_befEinfuegen = knopf("befEinfügen", QStringLiteral("&Wieder einfügen"), meldung);
    m_befLoeschen = knopf("befLöschen", QStringLiteral("&Löschen"), meldung);
    m_befKopieren = knopf("befKopieren", QStringLiteral("&Kopieren"), meldung);
    m_befExportOstrunek = knopf("befExportOstrunek", QStringLiteral("Ins &Ostrunek..."), meldung);
    m_befExportOstrunek->setToolTip(QStringLiteral("Termin ins Zuvrigs-Ostrunek übertragen"));
    for (QPushButton *b : {m_befEinfuegen, m_befLoeschen, m_befKopieren, m_befExportOstrunek})
        spalteM->addWidget(b);

    QGroupBox *liste = rahmen(QStringLiteral("FrameListe"), QStringLiteral("Liste"), this);
    auto *spalteL = new QVBoxLayout(liste);
    auto *bez1 = new QLabel(QStringLiteral("&Textfilter"), liste);
    bez1->setObjectName(QStringLiteral("Bezeichnung1"));
    m_txtFilter = new QComboBox(liste);
    m_txtFilter->setObjectName(QStringLiteral("txtFilter"));
    m_txtFilter->setEditable(true);
    m_txtFilter->setInsertPolicy(QComboBox::NoInsert);
    bez1->setBuddy(m_txtFilter);
    m_befListeLesen = knopf("befListeLesen", QStringLiteral("&Neu lesen"), liste);
    m_befListeDrucken = knopf("befListeDrucken", QStringLiteral("&Drucken"), liste);
    m_befListeKopieren = knopf("befListeKopieren", QStringLiteral("K&opieren"), liste);
    m_befListeKopieren->setToolTip(QStringLiteral("Liste in die Zwischenablage kopieren"));
    spalteL->addWidget(bez1);
    spalteL->addWidget(m_txtFilter);
    for (QPushButton *b : {m_befListeLesen, m_befListeDrucken, m_befListeKopieren})
        spalteL->addWidget(b);

    m_befZurueck = knopf("BefZurück", QStringLiteral("&Zurück"), this);

    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("Liste"));
    m_liste->setUniformItemSizes(true);
    m_liste->setItemDelegate(new Zeilen(m_liste));

    auto *links = new QVBoxLayout;
    links->addWidget(meldung);
    links->addWidget(liste);
    links->addStretch(1);
    links->addWidget(m_befZurueck);
    auto *oben = new QHBoxLayout;
    oben->addLayout(links);
    oben->addWidget(m_liste, 1);

    auto *leiste = new QStatusBar(this);
    leiste->setObjectName(QStringLiteral("StatusBar"));
    leiste->setSizeGripEnabled(false);
    struct Panel
    {
        const char *key;
        const char *tipp;
        int stretch;
    };
    const Panel panels[] = {
        {"Status", "Wie weit liegt der Termin zurück?", 1},
        {"Date", "", 0},
        {"DateWT", "Wochentag", 0},
        {"DateKW", "Kalenderwoche", 0},
        {"Position", "Position innerhalb der Oldie-Liste", 0},
    };
    for (const Panel &p : panels) {
        auto *l = new QLabel(leiste);
        l->setObjectName(QString::fromLatin1(p.key));
        l->setToolTip(QString::fromUtf8(p.tipp));
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        if (p.stretch)
            leiste->addWidget(l, 1);
        else
            leiste->addPermanentWidget(l);
    }

    auto *ganz = new QVBoxLayout(this);
    ganz->addLayout(oben, 1);
    ganz->addWidget(leiste);

    connect(m_befEinfuegen, &QPushButton::clicked, this, [this] { Ueberspringen([this] { ExpiredReinsert(); }); });
    connect(m_befLoeschen, &QPushButton::clicked, this, [this] { Ueberspringen([this] { ExpiredDelete(); }); });
    connect(m_befKopieren, &QPushButton::clicked, this, [this] { Ueberspringen([this] { befKopieren_Click(); }); });
    connect(m_befExportOstrunek, &QPushButton::clicked, this,
            [this] { Ueberspringen([this] { befExportOstrunek_Click(); }); });
    connect(m_befListeLesen, &QPushButton::clicked, this, [this] { ExpiredRead(); });
    connect(m_befListeDrucken, &QPushButton::clicked, this,
            [this] { Ueberspringen([this] { befListeDrucken_Click(); }); });
    connect(m_befListeKopieren, &QPushButton::clicked, this,
            [this] { Ueberspringen([this] { befListeKopieren_Click(); }); });
    connect(m_befZurueck, &QPushButton::clicked, this, [this] { BefZurueck_Click(); });
    connect(m_txtFilter->lineEdit(), &QLineEdit::returnPressed, this, [this] { ExpiredRead(); });
    connect(m_txtFilter, &QComboBox::activated, this, [this] { ExpiredRead(); });
    connect(m_liste, &QListWidget::currentRowChanged, this, [this] { Liste_Click(); });
    connect(m_liste, &QListWidget::itemDoubleClicked, this, [this] { Ueberspringen([this] { Liste_DblClick(); }); });
    auto *ostrunek = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F4), this);
    ostrunek->setContext(Qt::WindowShortcut);
    connect(ostrunek, &QShortcut::activated, this, [this] { Ueberspringen([this] { befExportOstrunek_Click(); }); });

    // Load: the panels, the designed size and the stored place, the filter words.
    status(QStringLiteral("Status"), QStringLiteral("Bereit"));
    const double pixelJeTwip = logicalDpiX() / 1440.0;
    ensurePolished();
    resize(QSize(int(9465 * pixelJeTwip), int(6420 * pixelJeTwip)).expandedTo(minimumSizeHint()));
    Fenster_PosLoad(this, kName);
    m_txtFilter->clear();
    m_txtFilter->addItems(AlteTermine::FilterWoerter(DateiTexte));
    m_txtFilter->setCurrentIndex(-1);
    m_txtFilter->setEditText(QString());

    m_timerInit = new QTimer(this);
    m_timerInit->setObjectName(QStringLiteral("TimerInit"));
    m_timerInit->setInterval(500);
    m_timerInit->setSingleShot(true);
    connect(m_timerInit, &QTimer::timeout, this, [this] { TimerInit_Timer(); });
    m_timerInit->start();
}

void Altes::status(const QString &key, const QString &text)
{
    if (auto *l = findChild<QLabel *>(key))
        l->setText(text);
}

QString Altes::gewaehlt() const
{
    const QListWidgetItem *item = m_liste->currentRow() >= 0 ? m_liste->currentItem() : nullptr;
    return item ? item->text() : QString();
}

QStringList Altes::eintraege() const
{
    QStringList aus;
    aus.reserve(m_liste->count());
    for (int i = 0; i < m_liste->count(); ++i)
        aus.append(m_liste->item(i)->text());
    return aus;
}

void Altes::TimerInit_Timer()
{
    m_timerInit->stop();
    ExpiredRead();
}

void Altes::ExpiredRead()
{
    Sanduhr sanduhr;
    status(QStringLiteral("Position"), QString());
    status(QStringLiteral("Status"), QStringLiteral("Lade abgelaufene Termine ..."));
    if (auto *leiste = findChild<QStatusBar *>(QStringLiteral("StatusBar")))
        leiste->repaint();
    bool ok = true;
    const QStringList eintraege = AlteTermine::ExpiredRead(DateiAlteTermine, m_txtFilter->currentText(), &ok);
    if (!ok && ErrorHandler(FehlerNr::PfadDateiZugriff,
                            QStringLiteral("Es ist ein Fehler beim Lesen der alten Termine aufgetreten."))
                   != FehlerAntwort::Weiter) {
        m_liste->show();
        return;
    }
    for (QPushButton *b : {m_befEinfuegen, m_befLoeschen, m_befKopieren})
        b->setEnabled(!Readonly);
    m_befListeDrucken->setEnabled(true);
    m_liste->hide();
    m_liste->clear();
    m_liste->addItems(eintraege);
    if (eintraege.isEmpty()) {
        status(QStringLiteral("Status"), QStringLiteral("Keine abgelaufenen Termine gefunden!"));
        for (QPushButton *b : {m_befEinfuegen, m_befLoeschen, m_befKopieren, m_befListeDrucken})
            b->setEnabled(false);
    } else {
        m_liste->setCurrentRow(m_liste->count() - 1);
    }
    m_liste->show();
    m_liste->setFocus();
}

void Altes::Liste_Click()
{
    const int zeile = m_liste->currentRow();
    if (zeile < 0)
        return;
    const AlteTermine::Status s = AlteTermine::StatusTexte(gewaehlt(), zeile, m_liste->count(), Uhr::today());
    status(QStringLiteral("Date"), s.datum);
    status(QStringLiteral("DateWT"), s.wochentag);
    status(QStringLiteral("DateKW"), s.woche);
    status(QStringLiteral("Status"), s.abstand);
    status(QStringLiteral("Position"), s.position);
}

void Altes::Liste_DblClick()
{
    const QString e = gewaehlt();
    if (e.isEmpty())
        return;
    QString text;
    {
        Sanduhr sanduhr;
        text = AlteTermine::Vorschau(e, Uhr::today());
    }
    Dialog::msgBox(text, Dialog::OKOnly | Dialog::Information, QStringLiteral("Delvor-Terminvorschau ") + e.left(10));
}

void Altes::befKopieren_Click()
{
    if (Readonly || m_liste->currentRow() < 0)
        return;
    Zwischenablage::leeren();
    Zwischenablage::setText(gewaehlt());
    m_liste->setFocus();
    Dialog::msgBox(QStringLiteral("Meldung wurde in die Zwischenablage kopiert."), Dialog::OKOnly | Dialog::Information);
}

void Altes::befListeKopieren_Click()
{
    QString text;
    {
        Sanduhr sanduhr;
        text = AlteTermine::ListenText(eintraege());
        Zwischenablage::leeren();
        Zwischenablage::setText(text);
        m_liste->setFocus();
    }
    Dialog::msgBox(QStringLiteral("Liste der Meldungen wurde in die Zwischenablage kopiert."),
                   Dialog::OKOnly | Dialog::Information);
}

void Altes::befListeDrucken_Click()
{
    status(QStringLiteral("Status"), QStringLiteral("Drucke Liste..."));
    PrinterSet &dialog = DruckdialogZeigen(this, QStringLiteral("Delvor_Abgelaufenes"),
                                           QStringLiteral("Drucken - ") + kDruckProgrammTitel + QStringLiteral(", ")
                                               + windowTitle());
    const DruckEinstellungen wahl = dialog.ergebnis();
    if (wahl.Abbruch) {
        DruckdialogEntladen();
        status(QStringLiteral("Status"), QStringLiteral("Bereit"));
        return;
    }
    const QStringList liste = eintraege();
    for (int kopie = 0; kopie < wahl.Kopien; ++kopie) {
        std::unique_ptr<Drucker> drucker =
            DruckerFuerAusdruck(QStringLiteral("Delvor, abgelaufene Termine"), dialog.windowTitle());
        if (!drucker)
            break;
        Ueberspringen([&] {
            drucker->setScaleModeCm();
            drucker->setScaleTop(-wahl.RandOben);
            drucker->print(QStringLiteral(" "));
            drucker->setCurrentY(0);
        });
        ListPrint(*drucker, liste, QStringLiteral("Delvor, abgelaufene Termine, Seite &[Seite]"),
                  m_listenSchrift.family(), m_listenSchrift.pointSizeF(), wahl.RandLinks);
        if (kopie == wahl.Kopien - 1)
            PdfAusdruckMelden(*drucker, windowTitle());
    }
    DruckdialogEntladen();
    Liste_Click();
    m_liste->setFocus();
    status(QStringLiteral("Status"), QStringLiteral("Bereit"));
}

void Altes::ExpiredDelete()
{
    if (Readonly || m_liste->currentRow() < 0)
        return;
    int i = m_liste->currentRow();
    const QString e = gewaehlt();
    QString meldung;
    bool geschrieben = true;
    {
        Sanduhr sanduhr;
        status(QStringLiteral("Status"), QStringLiteral("Lösche abgelaufenen Termin ..."));
        if (auto *leiste = findChild<QStatusBar *>(QStringLiteral("StatusBar")))
            leiste->repaint();
        geschrieben = AlteTermine::ExpiredDelete(DateiAlteTermine, e, &meldung);
    }
    if (!geschrieben)
        Dialog::msgBox(meldung + QStringLiteral(" Der Termin bleibt in der Liste der abgelaufenen Termine."),
                       Dialog::OKOnly | Dialog::Exclamation, windowTitle());
    ExpiredRead();
    if (m_liste->count() == 0)
        return;
    i = std::min(i, m_liste->count() - 1);
    m_liste->setCurrentRow(i);
    Liste_Click();
    m_liste->setFocus();
}

void Altes::ExpiredReinsert()
{
    if (Readonly || m_liste->currentRow() < 0)
        return;
    m_bezUebergabe = gewaehlt();
    Fenster_PosSave(this, kName);
    m_liste->clear();
    accept();
}

void Altes::befExportOstrunek_Click()
{
    const QString e = gewaehlt();
    if (e.isEmpty())
        return;
    const QString text = ReplaceNoCase(FormelnAuswerten(e.mid(10).trimmed(), Uhr::today(), e.left(10)),
                                       QStringLiteral("°°"), QStringLiteral("\r\n"));
    m_liste->setFocus();
    OstrunekUebergabe(e.left(10), text);
}

void Altes::BefZurueck_Click()
{
    Fenster_PosSave(this, kName);
    m_liste->clear();
    QDialog::reject();
}

void Altes::reject() { BefZurueck_Click(); }

} // namespace Eingabe
