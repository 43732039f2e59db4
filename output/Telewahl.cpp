// Telewahl – the dialling dialog.
#include "Telewahl.h"

#include "Bilder.h"
#include "Dateien.h"
#include "Dialog.h"
#include "DialogQt.h"
#include "Fehler.h"
#include "FensterplatzQt.h"
#include "Ini.h"
#include "KeySender.h"
#include "Klang.h"
#include "Logbuch.h"
#include "ModemPort.h"
#include "Ordner.h"
#include "Programmende.h"
#include "Protokoll.h"
#include "Prozess.h"
#include "TastenQt.h"
#include "Tastenzustand.h"
#include "Uhr.h"
#include "Waehlen.h"
#include "Z_Alles.h"
#include "Zahlformat.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

using namespace Waehlen;

namespace Ausgabe {

namespace {

const QString kEigen = QStringLiteral("Delvor");
const QString kAllgemein = QStringLiteral("Allgemein");
const QString kVerknuepfung = QStringLiteral("Verknüpfung");
const QString kTitel = QStringLiteral("Telewahl");

} // namespace

Telewahl::Telewahl(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Telewahl"));
    setWindowTitle(QStringLiteral("Telefonnummer wählen"));
    setWindowIcon(parent ? parent->window()->windowIcon() : QApplication::windowIcon());
    aufbauen();
    laden();
    groesseSetzen();
}

Telewahl::~Telewahl()
{
    if (m_lauf)
        m_lauf->abbrechen();
}

void Telewahl::aufbauen()
{
    auto *haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(8, 8, 8, 8);
    haupt->setSpacing(4);
    auto feld = [&](const QString &labelName, const QString &text, const QString &name) {
        auto *l = new QLabel(text, this);
        l->setObjectName(labelName);
        haupt->addWidget(l);
        auto *c = new QComboBox(this);
        c->setObjectName(name);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        haupt->addWidget(c);
        haupt->addSpacing(6);
        return c;
    };
    m_txtNummer = feld(QStringLiteral("Label1"), QStringLiteral("Diese Nummer wählen"), QStringLiteral("txtNummer"));
    m_kombiModem = feld(QStringLiteral("Label2"), QStringLiteral("über das Modem / Schnittstelle"),
                        QStringLiteral("kombiModem"));
    m_kombiString = feld(QStringLiteral("Label3"), QStringLiteral("Befehls-String"), QStringLiteral("kombiString"));
    m_label4 = new QLabel(QStringLiteral("Bitte den Hörer erst bei entsprechendem Hinweis abnehmen!"), this);
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_label4->setAlignment(Qt::AlignCenter);
    m_label4->setWordWrap(true);
    m_label4->setMinimumHeight(2 * fontMetrics().height() + 4);
    // The hint's place stays when it hides, so nothing else moves.
    QSizePolicy platz = m_label4->sizePolicy();
    platz.setRetainSizeWhenHidden(true);
    m_label4->setSizePolicy(platz);
    haupt->addWidget(m_label4);
    auto *knoepfe = new QHBoxLayout;
    m_befWaehlen = new QPushButton(QStringLiteral("&Wählen"), this);
    m_befWaehlen->setObjectName(QStringLiteral("befWählen"));
    m_befWaehlen->setDefault(true);
    m_befAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    m_befAbbrechen->setObjectName(QStringLiteral("befAbbrechen"));
    knoepfe->addWidget(m_befWaehlen);
    knoepfe->addStretch(1);
    knoepfe->addWidget(m_befAbbrechen);
    haupt->addLayout(knoepfe);

    auto *leiste = new QMenuBar(this);
    haupt->setMenuBar(leiste);
    QMenu *datei = leiste->addMenu(QStringLiteral("&Datei"));
    datei->menuAction()->setObjectName(QStringLiteral("mnuDateiX"));
    auto *logbuch = datei->addAction(QStringLiteral("&Logbuch..."));
    logbuch->setObjectName(QStringLiteral("mnuLogbuch"));
    logbuch->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(logbuch, &QAction::triggered, this, &Telewahl::mnuLogbuch_Click);
    auto *zurueck = datei->addAction(QStringLiteral("&Zurück"));
    zurueck->setObjectName(QStringLiteral("mnuZurück"));
    zurueck->setShortcut(QKeySequence(Qt::Key_F12));
    connect(zurueck, &QAction::triggered, this, &Telewahl::befAbbrechen_Click);
    addAction(logbuch);
    addAction(zurueck);

    connect(m_befWaehlen, &QPushButton::clicked, this, &Telewahl::befWaehlen_Click);
    connect(m_befAbbrechen, &QPushButton::clicked, this, &Telewahl::befAbbrechen_Click);
    connect(m_kombiModem, &QComboBox::editTextChanged, this, &Telewahl::kombiModem_Change);
    connect(m_kombiModem, &QComboBox::activated, this, &Telewahl::kombiModem_Change);
    // The window's keys come before its controls'.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

void Telewahl::groesseSetzen()
{
    int breite = std::max({Twips(this, 3675), DialogQt::titelBreite(windowTitle()), sizeHint().width()});
    const QScreen *s = screen();
    if (s)
        breite = std::min(breite, s->availableGeometry().width());
    setFixedSize(breite, sizeHint().height());
    FensterplatzQt::platzieren(this, FensterplatzQt::Regel::Bildschirm);
}

void Telewahl::laden()
{
    m_kombiString->clear();
    m_kombiString->addItems({QStringLiteral("AT DT ; Tonwahl"), QStringLiteral("AT DP ; Pulswahl"), QString(),
                             QStringLiteral("AT X3 DT0, ; Tonwahl mit einer 0 fürs Amt"),
                             QStringLiteral("AT X3 DP0, ; Pulswahl mit einer 0 fürs Amt"), QString(),
                             QStringLiteral("AT&F1 AT DT ; Tonwahl US-Robotics 56K Prof Message")});
    m_kombiModem->clear();
    m_kombiModem->addItems({QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                            QStringLiteral("COM4")});
    if (!IniRead(QString(), kVerknuepfung, QStringLiteral("TipKom195")).isEmpty())
        m_kombiModem->addItem(QStringLiteral("TipKom 195 (Tiptel 195)"));
    const QString hilfe = IniRead(QString(), kEigen, QStringLiteral("WählhilfeCode0"));
    m_kombiModem->addItem(QStringLiteral("Externe Telfonwählhilfe (") + HilfeName(hilfe)
                          + QStringLiteral(")"));
    m_kombiString->setEditText(IniRead(QString(), kAllgemein, QStringLiteral("DialString")));
    QString port = IniRead(QString(), kAllgemein, QStringLiteral("COM2Dial"), QStringLiteral("COM2"));
    if (port.size() < 2)
        port = QStringLiteral("COM2");
    m_kombiModem->setEditText(port);
    kombiModem_Change();
}

void Telewahl::setNummer(const QString &nummer)
{
    m_txtNummer->setEditText(nummer);
}

void Telewahl::setModemPort(ModemPort *port)
{
    m_port = port;
}

void Telewahl::kombiModem_Change()
{
    const bool aktiv = BefehlAktiv(m_kombiModem->currentText());
    m_kombiString->setEnabled(aktiv);
    m_label4->setVisible(aktiv);
}

void Telewahl::status(const QString &text)
{
    if (statusAusgabe)
        statusAusgabe(text);
}

bool Telewahl::warten(float sekunden)
{
    WaitSeconds(sekunden);
    return !m_schliessenAngefordert;
}

void Telewahl::fehlschlag(const QString &meldung)
{
    m_befWaehlen->setEnabled(true);
    m_befAbbrechen->setEnabled(true);
    // A start the program's end refused is told to nobody.
    if (Prozess::endeGekommen())
        return;
    ErrorHandler(Fehler{FehlerNr::UngueltigerAufruf, meldung, QStringLiteral("Telewahl")}, kWahlFehler);
}

void Telewahl::befWaehlen_Click()
{
    // One run at a time: the waits of a run process events, Ctrl+W included.
    if (m_laeuft)
        return;
    DebugLog(QStringLiteral("Telewahl.Start"));
    DebugLog(QStringLiteral("Telewahl.Nr:") + m_txtNummer->currentText());
    DebugLog(QStringLiteral("Telewahl.Schnittstelle:") + m_kombiModem->currentText());
    DebugLog(QStringLiteral("Telewahl.Strg:") + m_kombiString->currentText());
    const Anfrage a = Pruefen(m_txtNummer->currentText(), m_kombiModem->currentText(), m_kombiString->currentText(),
                              [] {
                                  const QString f = IniReadDefault(QString(), kEigen, QStringLiteral("TeleNoFilter"),
                                                                   kFilterVorgabe);
                                  DebugLog(QStringLiteral("Telewahl.Nr.Filter:") + f);
                                  return f;
                              });
    const QString filter = a.filter;
    if (!a.filter.isEmpty())
        DebugLog(QStringLiteral("Telewahl.Nr:") + a.nummer);
    if (!a.warnung.isEmpty()) {
        Dialog::msgBox(a.warnung, Dialog::Exclamation, kTitel);
        return;
    }
    m_befWaehlen->setEnabled(false);
    m_befAbbrechen->setEnabled(false);
    m_laeuft = true;
    m_schliessenAngefordert = false;
    m_pid = 0;
    // A call the log book will not show is told before the dialling goes on.
    QString grund;
    if (!UseLog(AnruflogText(m_txtNummer->currentText(), m_kombiModem->currentText()),
                ordnerDat + QStringLiteral("/Log_TeleWahl.txt"), &grund))
        Dialog::msgBox(QStringLiteral("Der Anruf wird nicht im Logbuch vermerkt.\n\n") + grund, Dialog::Exclamation,
                       kTitel);
    bool fertig = false;
    switch (MethodeFuer(a.port)) {
    case Methode::Windows: fertig = dialer(a.nummer, filter); break;
    case Methode::TipKom: fertig = tipKom(a.nummer, filter); break;
    case Methode::Extern: fertig = extern_(a.nummer, filter); break;
    case Methode::Modem: fertig = modem(a.port, a.befehl, a.nummer); break;
    }
    m_laeuft = false;
    if (fertig || m_schliessenAngefordert)
        schliessen();
}

bool Telewahl::modem(const QString &port, const QString &befehl, const QString &nummer)
{
    SeriellerPort eigener;
    ModemLauf lauf(m_port ? *m_port : static_cast<ModemPort &>(eigener));
    m_lauf = &lauf;
    QString fehler;
    const bool ok = lauf.ausfuehren(PortGeraet(PortNummer(port)), befehl, nummer, [] {
        SoundPlay(QStringLiteral("Telefon.Wav"));
        Dialog::msgBox(QStringLiteral("Bitte jetzt den Telefonhörer abnehmen und ENTER drücken."),
                       Dialog::Information, QStringLiteral("Telewahl"));
    }, &fehler);
    m_lauf = nullptr;
    if (!ok && !m_schliessenAngefordert)
        fehlschlag(fehler);
    return ok;
}

bool Telewahl::tasten(const QString &t, const QString &einstellung)
{
    QString fehler;
    if (Tastensender::TastenSenden(t, m_pid, &fehler, einstellung))
        return true;
    fehlschlag(fehler);
    return false;
}

bool Telewahl::dialer(const QString &nummer, const QString &filter)
{
    const QString tastenText = ZweiteFilterung(m_kombiString->currentText() + nummer, filter);
    const QString programm = IniRead(QString(), kVerknuepfung, QStringLiteral("Dialer"));
    if (programm.isEmpty()) {
        // No dialler here: the desktop's handler for phone numbers gets the number.
        QString adresse = QStringLiteral("tel:") + nummer;
        adresse.replace(u'#', QStringLiteral("%23"));
        if (!Prozess::oeffnenAdresse(adresse)) {
            fehlschlag(QStringLiteral("Für die Adresse ") + adresse + QStringLiteral(" ist kein Programm eingerichtet."));
            return false;
        }
        return true;
    }
    const Aufruf aufruf = AufrufAus(programm, nummer);
    if (!Prozess::startDetached(aufruf.programm, aufruf.argumente, QString(), &m_pid)) {
        fehlschlag(QStringLiteral("Das Programm ") + Prozess::befehlsText(aufruf.programm, aufruf.argumente)
                   + QStringLiteral(" kann nicht gestartet werden."));
        return false;
    }
    if (!warten(1))
        return false;
    const QString maskiert = SendKeysMaskieren(tastenText);
    DebugLog(QStringLiteral("Telewahl.Dialer.Nr:") + maskiert);
    return tasten(maskiert);
}

bool Telewahl::tipKom(const QString &nummer, const QString &filter)
{
    const QString n = ZweiteFilterung(nummer, filter);
    const Aufruf aufruf = AufrufAus(IniRead(QString(), kVerknuepfung, QStringLiteral("TipKom195")), n);
    if (aufruf.programm.isEmpty() || !Prozess::startDetached(aufruf.programm, aufruf.argumente, QString(), &m_pid)) {
        fehlschlag(QStringLiteral("Das Programm für TipKom 195 kann nicht gestartet werden."));
        return false;
    }
    if (!warten(0.9f))
        return false;
    DebugLog(QStringLiteral("Telewahl.TipKom.Nr:") + SendKeysMaskieren(n));
    for (const QChar c : n) {
        if (!tasten(SendKeysMaskieren(QString(c))) || !warten(0.01f))
            return false;
    }
    return tasten(QStringLiteral("%{F4}")) && warten(0.3f) && tasten(QStringLiteral("~")) && warten(0.3f);
}

bool Telewahl::extern_(const QString &nummer, const QString &filter)
{
    const QString n = ZweiteFilterung(nummer, filter);
    DebugLog(QStringLiteral("Telewahl.Extern.Nr:") + n);
    const QString code = IniRead(QString(), kEigen, QStringLiteral("WählhilfeCode0"));
    DebugLog(QStringLiteral("Telewahl.Extern.Code:") + code);
    const Aufruf aufruf = AufrufAus(code, n);
    const QString zeile = Prozess::befehlsText(aufruf.programm, aufruf.argumente);
    const double startWarten = Val(IniRead(QString(), kEigen, QStringLiteral("WählhilfeZeit0"), QStringLiteral("500"))) / 1000.0;
    status(QStringLiteral("Externe Telfonwählhilfe ") + zeile + QStringLiteral(" ... starte"));
    if (aufruf.programm.isEmpty() || !Prozess::startDetached(aufruf.programm, aufruf.argumente, QString(), &m_pid)) {
        fehlschlag(QStringLiteral("Das Programm ") + zeile + QStringLiteral(" kann nicht gestartet werden."));
        return false;
    }
    status(QStringLiteral("Externe Telfonwählhilfe ") + zeile + QStringLiteral(" ... warte auf ")
           + Zahlformat(startWarten, QStringLiteral("0.00")) + QStringLiteral(" Sek. Leerlauf"));
    if (!warten(float(startWarten)))
        return false;
    for (int schritt = 1; schritt <= 3; ++schritt) {
        const QString einstellung = QStringLiteral("WählhilfeCode%1").arg(schritt);
        const QString keys =
            ReplaceNoCase(IniRead(QString(), kEigen, einstellung), QStringLiteral("{Nummer}"), SendKeysMaskieren(n));
        const double pause = Val(IniRead(QString(), kEigen, QStringLiteral("WählhilfeZeit%1").arg(schritt),
                                         QStringLiteral("100")));
        status(QStringLiteral("Externe Telfonwählhilfe, Tasten %1.) ").arg(schritt)
               + Zahlformat(pause / 1000.0, QStringLiteral("0.0")) + QStringLiteral(" Sec - ") + keys);
        DebugLog(QStringLiteral("Telewahl.Extern.SendKey:") + keys);
        if (!tasten(keys, einstellung) || !warten(float(pause / 1000.0)))
            return false;
    }
    status(QStringLiteral("Bereit"));
    return true;
}

void Telewahl::befAbbrechen_Click()
{
    if (m_laeuft) {
        // Closing during a run ends the run first; the run closes the dialog when it returns.
        m_schliessenAngefordert = true;
        if (m_lauf)
            m_lauf->abbrechen();
        return;
    }
    schliessen();
}

void Telewahl::schliessen()
{
    Ueberspringen([&] { IniWrite(QString(), kAllgemein, QStringLiteral("COM2Dial"), m_kombiModem->currentText()); });
    Ueberspringen([&] { IniWrite(QString(), kAllgemein, QStringLiteral("DialString"), m_kombiString->currentText()); });
    hide();
    done(QDialog::Accepted);
}

void Telewahl::mnuLogbuch_Click()
{
    if (m_laeuft)
        return;
    Logbuch logbuch(this);
    logbuch.setWindowTitle(QStringLiteral("Logbuch - ") + windowTitle());
    logbuch.setDateien(ordnerDat, QStringLiteral("Log_TeleWahl*.txt"));
    logbuch.suchEintragHinzufuegen(QString::number(Uhr::today().year()));
    for (int i = 0; i < m_kombiModem->count(); ++i)
        logbuch.suchEintragHinzufuegen(m_kombiModem->itemText(i));
    if (logbuchZeigen)
        logbuchZeigen(logbuch);
    else
        Programmende::ausfuehren(logbuch);
    QCoreApplication::processEvents();
}

void Telewahl::closeEvent(QCloseEvent *event)
{
    event->ignore();
    befAbbrechen_Click();
}

void Telewahl::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        befAbbrechen_Click();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (m_befWaehlen->isEnabled())
            befWaehlen_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool Telewahl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Ctrl+W dials from anywhere in the dialog, then the key goes on
        // unchanged to where it was sent; the parents it passes through
        // while it goes on do not dial again.
        if (k->key() == Qt::Key_W && k->modifiers() == Qt::ControlModifier) {
            if (m_tasteWeiter)
                return false;
            QPointer<QObject> ziel(watched);
            befWaehlen_Click();
            if (ziel) {
                m_tasteWeiter = true;
                QCoreApplication::sendEvent(ziel, k);
                m_tasteWeiter = false;
            }
            k->accept();
            return true;
        }
        // Return and Esc sent to an open list or menu are theirs, even when
        // the list has shut on the key already.
        if ((k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            && TastenQt::fuerFenster(this, watched)) {
            keyPressEvent(k);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace Ausgabe
