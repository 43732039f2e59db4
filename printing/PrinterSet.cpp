// PrinterSet – the print dialog and its presets.
#include "PrinterSet.h"

#include "Benutzer.h"
#include "Dialog.h"
#include "DialogQt.h"
#include "Drucker.h"
#include "EinstellungenSichern.h"
#include "Fehler.h"
#include "FensterplatzQt.h"
#include "Ini.h"
#include "Programmende.h"
#include "Sanduhr.h"
#include "Schrift.h"
#include "SpezialOrdner.h"
#include "Tastenzustand.h"
#include "Texte.h"
#include "Uhr.h"
#include "Zahlformat.h"
#include "Zustand.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kDatei = QStringLiteral("Zuvr_Prn.ini");
const QString kAllgemein = QStringLiteral("Allgemein");
constexpr int kHilfeDruckerwahl = 3005; // the help topic of the printer choice

QString standardDrucker() { return QString::fromUtf8(PrinterSet::kStandardDrucker); }

// A stored number as a list or option index: leading number, halves to even.
int indexAus(const QString &wert)
{
    const double v = RundenGerade(Val(wert));
    if (!std::isfinite(v) || v > 1e9)
        return 1000000000;
    if (v < -1e9)
        return -1000000000;
    return int(v);
}

// Our own small pictures: a sheet upright or across, a stack of sheets.
QPixmap blatt(bool quer, int kopien = 1)
{
    QPixmap pm(40, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = quer ? QRectF(4, 10, 28, 20) : QRectF(9, 3, 20, 28);
    for (int k = kopien - 1; k >= 0; --k) {
        const QRectF s = r.translated(3 * k, 3 * k);
        p.setPen(QPen(QColor(60, 60, 60), 1.2));
        p.setBrush(Qt::white);
        p.drawRect(s);
        p.setPen(QPen(QColor(120, 140, 200), 1.5));
        for (double y = s.top() + 5; y < s.bottom() - 3; y += 4)
            p.drawLine(QPointF(s.left() + 3, y), QPointF(s.right() - 3, y));
    }
    return pm;
}

} // namespace

void DruckEinstellungen::anwenden(Drucker &printer, bool mitAusrichtung) const
{
    if (mitAusrichtung)
        printer.setOrientation(Ausrichtung);
    printer.setScaleModeCm();
    printer.setScaleLeft(-RandLinks);
    printer.setScaleTop(-RandOben);
    printer.setCurrentX(0);
    printer.setCurrentY(0);
}

PrinterSet::PrinterSet(const QString &presetName, QWidget *parent)
    : QDialog(parent)
    , m_presetName(presetName)
{
    setObjectName(QStringLiteral("PrinterSet"));
    setWindowFlags(DialogQt::festerRahmen());
    aufbauen();

    // Load; a failing step is skipped.
    Ueberspringen([&] {
        if (parent && parent->window())
            setWindowIcon(parent->window()->windowIcon());
        setWindowTitle(QStringLiteral("Drucken - ") + Dialog::programmTitel());
    });
    Ueberspringen([&] { listenFuellen(); });
    Ueberspringen([&] {
        m_druckerwahl = Val(IniRead(kDatei, kAllgemein, QStringLiteral("DruckerEnabled"), QStringLiteral("1"))) != 0;
    });
    Ueberspringen([&] {
        ComboDrucker->clear();
        if (m_druckerwahl) {
            ComboDrucker->addItem(standardDrucker());
            for (const DruckerAngaben &d : InstallierteDrucker())
                ComboDrucker->addItem(d.name);
            ComboDrucker->setCurrentIndex(0);
            druckerInfo();
        } else {
            ComboDrucker->setEnabled(false);
            QPalette pal = bezDrucker->palette();
            pal.setColor(QPalette::WindowText, pal.color(QPalette::Disabled, QPalette::WindowText));
            bezDrucker->setPalette(pal);
            bezDrucker->setText(QStringLiteral("Drucker-Auswahl deaktiviert.\n\nHier Doppelklick für Aktivierung."));
        }
    });
    Ueberspringen([&] { mnuEinstellungenSave->setEnabled(!Readonly); });
    PresetLoad();
    adjustSize();
    setFixedSize(sizeHint());
    FensterplatzQt::platzieren(this, FensterplatzQt::Regel::Bildschirm);
    TimerInit->start();
}

PrinterSet::~PrinterSet()
{
    Ueberspringen([&] {
        SelectPrinter(IniRead(kDatei, kAllgemein, QStringLiteral("DruckerLastDefault"), CurrentPrinter()));
    });
}

void PrinterSet::aufbauen()
{
    auto *bar = new QMenuBar(this);
    QMenu *menu = bar->addMenu(QStringLiteral("&Einstellungen"));
    menu->setObjectName(QStringLiteral("mnuEinstellungenX"));
    mnuEinstellungenSave = menu->addAction(QStringLiteral("Einstellungen jetzt &sichern"));
    mnuEinstellungenSave->setObjectName(QStringLiteral("mnuEinstellungenSave"));
    mnuEinstellungenSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(mnuEinstellungenSave, &QAction::triggered, this, &PrinterSet::jetztSichern);
    mnuEinstellungenAutoPrint = menu->addAction(QStringLiteral("Diesen &Dialog künftig übergehen"));
    mnuEinstellungenAutoPrint->setObjectName(QStringLiteral("mnuEinstellungenAutoPrint"));
    mnuEinstellungenAutoPrint->setCheckable(true);
    connect(mnuEinstellungenAutoPrint, &QAction::triggered, this, &PrinterSet::autoPrintUmschalten);

    // Left column: range, orientation, copies.
    frmBereich = new QGroupBox(QStringLiteral("Bereich"), this);
    frmBereich->setObjectName(QStringLiteral("frmBereich"));
    auto *lb = new QVBoxLayout(frmBereich);
    optBereich[0] = new QRadioButton(QStringLiteral("&Alles"), frmBereich);
    optBereich[1] = new QRadioButton(QStringLiteral("&Markierung"), frmBereich);
    for (int i = 0; i < 2; ++i) {
        optBereich[i]->setObjectName(QStringLiteral("optBereich_%1").arg(i));
        lb->addWidget(optBereich[i]);
    }
    optBereich[0]->setChecked(true);
    frmBereich->setEnabled(false);

    frmAusrichtung = new QGroupBox(QStringLiteral("Ausrichtung"), this);
    frmAusrichtung->setObjectName(QStringLiteral("frmAusrichtung"));
    auto *la = new QGridLayout(frmAusrichtung);
    optAusrichtung[0] = new QRadioButton(QStringLiteral("H&ochformat"), frmAusrichtung);
    optAusrichtung[1] = new QRadioButton(QStringLiteral("&Querformat"), frmAusrichtung);
    for (int i = 0; i < 2; ++i) {
        optAusrichtung[i]->setObjectName(QStringLiteral("optAusrichtung_%1").arg(i));
        imgAusrichtung[i] = new QLabel(frmAusrichtung);
        imgAusrichtung[i]->setObjectName(QStringLiteral("imgAusrichtung_%1").arg(i));
        imgAusrichtung[i]->setPixmap(blatt(i == 1));
        la->addWidget(optAusrichtung[i], i, 0);
        connect(optAusrichtung[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an) {
                imgAusrichtung[i]->setVisible(true);
                imgAusrichtung[1 - i]->setVisible(false);
            }
        });
    }
    la->addWidget(imgAusrichtung[0], 0, 1, 2, 1, Qt::AlignCenter);
    la->addWidget(imgAusrichtung[1], 0, 1, 2, 1, Qt::AlignCenter);
    optAusrichtung[0]->setChecked(true);
    imgAusrichtung[1]->setVisible(false);
    frmAusrichtung->setEnabled(false);

    frmAnzahl = new QGroupBox(QStringLiteral("Exemplare"), this);
    frmAnzahl->setObjectName(QStringLiteral("frmAnzahl"));
    auto *lz = new QHBoxLayout(frmAnzahl);
    auto *labelAnzahl = new QLabel(QStringLiteral("An&zahl"), frmAnzahl);
    ComboAnzahl = new QComboBox(frmAnzahl);
    ComboAnzahl->setObjectName(QStringLiteral("ComboAnzahl"));
    labelAnzahl->setBuddy(ComboAnzahl);
    ImageAnzahl = new QLabel(frmAnzahl);
    ImageAnzahl->setObjectName(QStringLiteral("ImageAnzahl"));
    ImageAnzahl->setPixmap(blatt(false, 3));
    lz->addWidget(labelAnzahl);
    lz->addWidget(ComboAnzahl, 1);
    lz->addWidget(ImageAnzahl);

    // Middle column: margins (and the hidden width and height).
    frmRaender = new QGroupBox(QStringLiteral("Ränder"), this);
    frmRaender->setObjectName(QStringLiteral("frmRänder"));
    auto *lr = new QFormLayout(frmRaender);
    ComboRandX = new QComboBox(frmRaender);
    ComboRandX->setObjectName(QStringLiteral("ComboRandX"));
    ComboRandX->setToolTip(QStringLiteral("Einstellen des linken Randes des Ausdrucks"));
    ComboRandY = new QComboBox(frmRaender);
    ComboRandY->setObjectName(QStringLiteral("ComboRandY"));
    ComboRandY->setToolTip(QStringLiteral("Einstellen des oberen Randes des Ausdrucks"));
    m_labelRandX = new QLabel(QStringLiteral("&Links"), frmRaender);
    m_labelRandY = new QLabel(QStringLiteral("&Oben"), frmRaender);
    m_labelRandX->setBuddy(ComboRandX);
    m_labelRandY->setBuddy(ComboRandY);
    lr->addRow(m_labelRandX, ComboRandX);
    lr->addRow(m_labelRandY, ComboRandY);
    frmWeiten = new QWidget(frmRaender);
    frmWeiten->setObjectName(QStringLiteral("frmWeiten"));
    auto *lw = new QFormLayout(frmWeiten);
    lw->setContentsMargins(0, 0, 0, 0);
    ComboRandW = new QComboBox(frmWeiten);
    ComboRandW->setObjectName(QStringLiteral("ComboRandW"));
    ComboRandH = new QComboBox(frmWeiten);
    ComboRandH->setObjectName(QStringLiteral("ComboRandH"));
    lw->addRow(QStringLiteral("Breite"), ComboRandW);
    lw->addRow(QStringLiteral("Höhe"), ComboRandH);
    lr->addRow(frmWeiten);
    frmWeiten->setEnabled(false);
    frmWeiten->setVisible(false);

    // Right column: printer choice, print buttons.
    auto *frmDrucker = new QGroupBox(QStringLiteral("Drucker-Auswahl"), this);
    frmDrucker->setObjectName(QStringLiteral("frmDrucker"));
    auto *ld = new QVBoxLayout(frmDrucker);
    ComboDrucker = new QComboBox(frmDrucker);
    ComboDrucker->setObjectName(QStringLiteral("ComboDrucker"));
    ComboDrucker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboDrucker->setMinimumContentsLength(22);
    connect(ComboDrucker, &QComboBox::currentIndexChanged, this, [this] { druckerInfo(); });
    bezDrucker = new QLabel(frmDrucker);
    bezDrucker->setObjectName(QStringLiteral("bezDrucker"));
    bezDrucker->setWordWrap(true);
    bezDrucker->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bezDrucker->setMinimumHeight(bezDrucker->fontMetrics().lineSpacing() * 9);
    bezDrucker->setCursor(Qt::PointingHandCursor);
    bezDrucker->installEventFilter(this);
    ld->addWidget(ComboDrucker);
    ld->addWidget(bezDrucker, 1);

    auto *frmAusdruck = new QGroupBox(QStringLiteral("Ausdruck"), this);
    frmAusdruck->setObjectName(QStringLiteral("frmAusdruck"));
    auto *lk = new QHBoxLayout(frmAusdruck);
    befOk = new QPushButton(QStringLiteral("&Drucken"), frmAusdruck);
    befOk->setObjectName(QStringLiteral("befOk"));
    befOk->setDefault(true);
    befAbbrechen = new QPushButton(QStringLiteral("Abbr&echen"), frmAusdruck);
    befAbbrechen->setObjectName(QStringLiteral("befAbbrechen"));
    lk->addWidget(befOk);
    lk->addWidget(befAbbrechen);
    connect(befOk, &QPushButton::clicked, this, &PrinterSet::bestaetigen);
    connect(befAbbrechen, &QPushButton::clicked, this, &PrinterSet::abbrechen);

    auto *links = new QVBoxLayout;
    links->addWidget(frmBereich);
    links->addWidget(frmAusrichtung);
    links->addWidget(frmAnzahl);
    links->addStretch(1);
    auto *mitte = new QVBoxLayout;
    mitte->addWidget(frmRaender);
    mitte->addStretch(1);
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(frmDrucker, 1);
    rechts->addWidget(frmAusdruck);
    auto *spalten = new QHBoxLayout(this);
    spalten->setMenuBar(bar);
    spalten->addLayout(links);
    spalten->addLayout(mitte);
    spalten->addLayout(rechts, 1);

    TimerInit = new QTimer(this);
    TimerInit->setObjectName(QStringLiteral("TimerInit"));
    TimerInit->setSingleShot(true);
    TimerInit->setInterval(33);
    connect(TimerInit, &QTimer::timeout, this, &PrinterSet::timerInit);
    TimerAutoPrint = new QTimer(this);
    TimerAutoPrint->setObjectName(QStringLiteral("TimerAutoPrint"));
    TimerAutoPrint->setSingleShot(true);
    TimerAutoPrint->setInterval(750);
    connect(TimerAutoPrint, &QTimer::timeout, this, &PrinterSet::timerAutoPrint);
}

void PrinterSet::listenFuellen()
{
    ComboRandX->clear();
    ComboRandY->clear();
    ComboRandW->clear();
    ComboRandH->clear();
    ComboRandW->addItem(QStringLiteral("---"));
    ComboRandH->addItem(QStringLiteral("---"));
    const QSizeF bereich = DruckbereichAktuell();
    auto fuellen = [](double groesse, QComboBox *rand, QComboBox *weite) {
        float grenze = float(groesse - 3);
        if (grenze < 5)
            grenze = 5;
        // Repeated addition, as the margins always were: the last value is
        // 49.9, and 17.3 lies just above a limit of 17.3 in single precision.
        for (double v = 0; v <= 50; v += 0.1) {
            const QString text = Zahlformat(v, QStringLiteral("0.0")) + QStringLiteral(" cm");
            if (v < double(grenze))
                rand->addItem(text);
            if (v > 0)
                weite->addItem(text);
        }
    };
    fuellen(bereich.width(), ComboRandX, ComboRandW);
    fuellen(bereich.height(), ComboRandY, ComboRandH);
    for (QComboBox *c : {ComboRandX, ComboRandY, ComboRandW, ComboRandH})
        c->setCurrentIndex(0);
    ComboAnzahl->clear();
    for (int i = 1; i <= 9; ++i)
        ComboAnzahl->addItem(QString::number(i));
    ComboAnzahl->setCurrentIndex(-1);
}

void PrinterSet::druckerInfo()
{
    if (!m_druckerwahl || ComboDrucker->count() == 0)
        return;
    Ueberspringen([&] {
        auto block = [](const DruckerAngaben &d) {
            return QStringLiteral("Drucker-Name:~") + d.name + QStringLiteral("~~Drucker-Port:~") + d.port
                   + QStringLiteral("~~Drucker-Treiber:~") + d.treiber + QStringLiteral("~~");
        };
        QString text;
        if (ComboDrucker->currentIndex() <= 0) {
            const QString aktuell = CurrentPrinter();
            // Without a printer the printout goes to a PDF file in the
            // documents folder; where none is known DruckerFuerAusdruck refuses it.
            if (aktuell.isEmpty() && SpezialOrdner::documentsFolder().isEmpty())
                text = QStringLiteral("Kein Drucker eingerichtet.~~Der Ausdruck kann nicht als PDF-Datei gespeichert "
                                      "werden: Ohne bekannten Benutzerordner ist der Ordner der Dokumente "
                                      "unbekannt.");
            else if (aktuell.isEmpty())
                text = QStringLiteral("Kein Drucker eingerichtet.~~Der Ausdruck wird als PDF-Datei im Ordner "
                                      "der Dokumente gespeichert.");
            else
                text = block(DruckerAngabenVon(aktuell)) + QStringLiteral("~~(derzeitiger Standard-Drucker)");
        } else {
            for (const DruckerAngaben &d : InstallierteDrucker())
                if (d.name == ComboDrucker->currentText())
                    text = block(d);
        }
        bezDrucker->setText(PrepareMsgText(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    });
}

void PrinterSet::PresetLoad()
{
    if (m_presetName.trimmed().isEmpty())
        return;
    auto lesen = [&](const char *schluessel, const QString &vorgabe) {
        return IniRead(kDatei, m_presetName, QString::fromLatin1(schluessel), vorgabe);
    };
    Ueberspringen([&] { optBereich[indexAus(lesen("Bereich", QStringLiteral("0"))) == 0 ? 0 : 1]->setChecked(true); });
    Ueberspringen([&] {
        optAusrichtung[indexAus(lesen("Ausrichtung", QStringLiteral("0"))) == 0 ? 0 : 1]->setChecked(true);
    });
    const struct { const char *schluessel; QComboBox *liste; } listen[] = {
        {"RandX", ComboRandX}, {"RandY", ComboRandY}, {"RandW", ComboRandW}, {"RandH", ComboRandH},
        {"Anzahl", ComboAnzahl}};
    for (const auto &l : listen) {
        Ueberspringen([&] {
            const int index = indexAus(lesen(l.schluessel, QStringLiteral("0")));
            // Beyond the end: the first entry. Below 0 also the first entry, so
            // that a stored −1 can never leave the copies at none.
            l.liste->setCurrentIndex(index > l.liste->count() - 1 || index < 0 ? 0 : index);
        });
    }
    if (m_druckerwahl) {
        Ueberspringen([&] {
            const QString zuletzt = lesen("DruckerZuletzt", CurrentPrinter());
            int gewaehlt = -1;
            for (int i = 0; i < ComboDrucker->count(); ++i)
                if (ComboDrucker->itemText(i).compare(zuletzt, Qt::CaseInsensitive) == 0)
                    gewaehlt = i;
            ComboDrucker->setCurrentIndex(gewaehlt < 0 ? 0 : gewaehlt);
            druckerInfo();
        });
    }
    Ueberspringen([&] {
        if (std::abs(indexAus(lesen("Automatisch", QStringLiteral("0")))) == 1) {
            mnuEinstellungenAutoPrint->setChecked(true);
            TimerAutoPrint->start();
        } else {
            mnuEinstellungenAutoPrint->setChecked(false);
        }
    });
}

void PrinterSet::PresetSave()
{
    if (m_presetName.trimmed().isEmpty())
        return;
    EinstellungenSichern sichern(windowTitle());
    auto schreiben = [&](const char *schluessel, const QString &wert) {
        Ueberspringen([&] { sichern.schreiben(kDatei, m_presetName, QString::fromLatin1(schluessel), wert); });
    };
    schreiben("DruckerZuletzt", ComboDrucker->currentText());
    schreiben("Ausrichtung", optAusrichtung[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    schreiben("RandX", QString::number(ComboRandX->currentIndex()));
    schreiben("RandY", QString::number(ComboRandY->currentIndex()));
    schreiben("RandW", QString::number(ComboRandW->currentIndex()));
    schreiben("RandH", QString::number(ComboRandH->currentIndex()));
    schreiben("Anzahl", QString::number(ComboAnzahl->currentIndex()));
    schreiben("LastSave", Uhr::today().toString(QStringLiteral("dd.MM.yyyy")));
    schreiben("LastUser", UserName());
    sichern.melden();
}

void PrinterSet::zeigen()
{
    // Closed by the program's end, the dialog chose nothing to print.
    if (!Programmende::ausfuehren(*this))
        m_abbruch = true;
}

bool PrinterSet::Abbruch() const { return m_abbruch; }

DruckEinstellungen PrinterSet::ergebnis() const
{
    DruckEinstellungen e;
    e.Abbruch = Abbruch();
    e.RandLinks = qMax(0, ComboRandX->currentIndex()) / 10.0;
    e.RandOben = qMax(0, ComboRandY->currentIndex()) / 10.0;
    e.Kopien = qMax(0, ComboAnzahl->currentIndex()) + 1;
    e.Ausrichtung = optAusrichtung[0]->isChecked() ? 1 : 2;
    e.NurMarkierung = optBereich[1]->isChecked();
    return e;
}

void PrinterSet::timerInit()
{
    TimerInit->stop();
    Ueberspringen([&] {
        if (!frmBereich->isEnabled() || !optBereich[1]->isEnabled()) {
            frmBereich->setEnabled(false);
            optBereich[1]->setEnabled(false);
        }
    });
    Ueberspringen([&] {
        if (!frmAusrichtung->isEnabled() || !optAusrichtung[1]->isEnabled()) {
            frmAusrichtung->setEnabled(false);
            optAusrichtung[1]->setEnabled(false);
        }
    });
    Ueberspringen([&] {
        const bool an = frmRaender->isEnabled();
        for (QWidget *w : {static_cast<QWidget *>(ComboRandX), static_cast<QWidget *>(ComboRandY),
                           static_cast<QWidget *>(m_labelRandX), static_cast<QWidget *>(m_labelRandY)})
            w->setEnabled(an);
    });
    Ueberspringen([&] { frmWeiten->setVisible(frmWeiten->isEnabled()); });
    Ueberspringen([&] {
        ComboAnzahl->setEnabled(frmAnzahl->isEnabled());
        ImageAnzahl->setEnabled(frmAnzahl->isEnabled());
    });
}

void PrinterSet::timerAutoPrint()
{
    TimerAutoPrint->stop();
    if (IsShiftDown())
        return;
    bestaetigen();
}

void PrinterSet::bestaetigen()
{
    TimerAutoPrint->stop();
    Ueberspringen([&] {
        const QString gewaehlt = ComboDrucker->currentText();
        const QString aktuell = CurrentPrinter();
        if (m_druckerwahl && ComboDrucker->currentIndex() > 0 && gewaehlt != aktuell) {
            IniWrite(kDatei, kAllgemein, QStringLiteral("DruckerLastDefault"), aktuell);
            SelectPrinter(gewaehlt);
        }
    });
    QCoreApplication::processEvents();
    Ueberspringen([&] { QDialog::done(QDialog::Accepted); });
}

void PrinterSet::abbrechen()
{
    TimerAutoPrint->stop();
    m_abbruch = true;
    Ueberspringen([&] { QDialog::done(QDialog::Rejected); });
}

void PrinterSet::reject() { abbrechen(); }

void PrinterSet::closeEvent(QCloseEvent *ev)
{
    // The close box cancels and hides; the caller unloads.
    ev->ignore();
    abbrechen();
}

bool PrinterSet::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == bezDrucker && ev->type() == QEvent::MouseButtonDblClick) {
        druckerwahlUmschalten();
        return true;
    }
    return QDialog::eventFilter(obj, ev);
}

void PrinterSet::druckerwahlUmschalten()
{
    // Both boxes offer the help topic of the printer choice.
    const Dialog::HilfeThema hilfe(kHilfeDruckerwahl);
    if (Val(IniRead(kDatei, kAllgemein, QStringLiteral("DruckerEnabled"), QStringLiteral("0"))) != 0) {
        Dialog::msgBox(PrepareMsgText(QStringLiteral("Die Druckerauswahl wird beim nächsten Aufruf deaktiviert.")),
                       Dialog::Information | Dialog::MsgBoxHelpButton, QStringLiteral("Drucker-Auswahl deaktiviert"));
        IniWrite(kDatei, kAllgemein, QStringLiteral("DruckerEnabled"), QStringLiteral("0"));
    } else {
        Dialog::msgBox(PrepareMsgText(QStringLiteral("Die Druckerauswahl wird beim nächsten Aufruf aktiviert.~~"
                                                     "Beachten Sie bitte auch die Hinweise in der Hilfe.")),
                       Dialog::Information | Dialog::MsgBoxHelpButton, QStringLiteral("Drucker-Auswahl aktiviert"));
        IniWrite(kDatei, kAllgemein, QStringLiteral("DruckerEnabled"), QStringLiteral("1"));
    }
}

void PrinterSet::jetztSichern()
{
    Sanduhr sanduhr;
    PresetSave();
    WaitSeconds(0.5f);
}

void PrinterSet::autoPrintUmschalten()
{
    // The action has flipped its check mark already.
    if (mnuEinstellungenAutoPrint->isChecked()) {
        Dialog::msgBox(QStringLiteral("Dieser Dialog wird künftig nicht mehr angezeigt.\r\n\r\n"
                                      "Möchten Sie dennoch einmal Änderungen vornehmen,\r\n"
                                      "so halten Sie beim Aufrufen der Druck-Funktion die Shift-Taste gedrückt."),
                       Dialog::Information, QStringLiteral("Druck-Optionen übergehen"));
    }
    if (m_presetName.trimmed().isEmpty())
        return;
    Ueberspringen([&] {
        IniWrite(kDatei, m_presetName, QStringLiteral("Automatisch"),
                 mnuEinstellungenAutoPrint->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
}
