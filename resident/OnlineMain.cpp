// OnlineMain – the main window of Delvor_Online.
#include "OnlineMain.h"

#include "Benutzer.h"
#include "DatumText.h"
#include "Dialog.h"
#include "Fehler.h"
#include "FensterplatzQt.h"
#include "InfoFenster.h"
#include "Ini.h"
#include "Kalender.h"
#include "Klang.h"
#include "Mailer.h"
#include "MeldungOeffnen.h"
#include "Meldungsfeld.h"
#include "Ordner.h"
#include "Prozess.h"
#include "Sanduhr.h"
#include "Schritt.h"
#include "Statistik.h"
#include "Tagestermine.h"
#include "Tastenzustand.h"
#include "TextBox.h"
#include "TextDatei.h"
#include "Tray.h"
#include "Uhr.h"
#include "Verweise.h"
#include "Zahlformat.h"
#include "Zustand.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Online {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Design size and place of the window, in twips.
constexpr int kBreiteTwips = 6030;
constexpr int kHoeheTwips = 2985;
constexpr int kLinksTwips = 1125;
constexpr int kObenTwips = 1785;

constexpr int kErsterTickMs = 666;
constexpr int kTickMs = 9001;

MeldungsOeffner &installiert()
{
    static MeldungsOeffner o;
    return o;
}

// The installed routine, else the output program's own.
void meldungOeffnen(const QString &meldung)
{
    if (installiert())
        installiert()(meldung);
    else
        Ausgabe::MeldungOeffnen(meldung);
}

QString einstellung(const QString &schluessel, const QString &vorgabe)
{
    return IniRead(QString(), QString(), schluessel, vorgabe);
}

// Text boxes show line breaks as "\n".
QString anzeige(const QString &text)
{
    return QString(text).replace(kCrLf, QStringLiteral("\n"));
}

} // namespace

void setMeldungOeffnen(MeldungsOeffner o)
{
    installiert() = std::move(o);
}

Main::Main(QWidget *parent)
    : Hauptfenster(QStringLiteral("Delvor Onlineausgabe"), QStringLiteral(":/resident/delvor-online.svg"), parent)
{
    aufbauen();
    menuesAufbauen();

    connect(zeitAnlegen(kErsterTickMs), &QTimer::timeout, this, &Main::zeitTick);
    const int panele = m_status->minimumWidth() + m_datum->minimumWidth() + m_zeitPanel->minimumWidth() + 32;
    entwurfSetzen(QSize(kBreiteTwips, kHoeheTwips), QPoint(kLinksTwips, kObenTwips), QSize(panele, 0));
}

QLabel *Main::panel(const QString &key, const QString &tip)
{
    QLabel *l = key == QLatin1String("Status") ? new Meldungsfeld(this) : new QLabel(this);
    l->setObjectName(key);
    l->setToolTip(tip);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

void Main::aufbauen()
{
    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("SSTab1"));
    setCentralWidget(m_tab);

    auto textBox = [this](const QString &name) {
        auto *t = new QPlainTextEdit(m_tab);
        t->setObjectName(name);
        t->setReadOnly(true);
        t->setLineWrapMode(QPlainTextEdit::NoWrap);
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        t->viewport()->installEventFilter(this);
        return t;
    };
    m_txtAktuell = textBox(QStringLiteral("txtAktuell"));
    m_tab->addTab(m_txtAktuell, QStringLiteral("Aktuelle Termine"));

    m_txtAusstand = textBox(QStringLiteral("txtAusstand"));
    QPalette pal = m_txtAusstand->palette();
    pal.setColor(QPalette::Base, QColor(0xC0, 0xFF, 0xC0));
    pal.setColor(QPalette::Text, Qt::black);
    m_txtAusstand->setPalette(pal);
    m_tab->addTab(m_txtAusstand, QStringLiteral("&Ausstehende Termine"));

    auto *einst = new QWidget(m_tab);
    auto *gitter = new QGridLayout(einst);
    gitter->setContentsMargins(8, 6, 8, 6);
    gitter->setVerticalSpacing(2);
    auto *bez2 = new QLabel(QStringLiteral("Ausgabezeitraum:"), einst);
    bez2->setObjectName(QStringLiteral("bez2"));
    gitter->addWidget(bez2, 0, 0, 1, 2);
    const int minimum[2] = {1, 0};
    const QString design[2] = {QStringLiteral(" 888 Min früher"), QStringLiteral("  Min. später")};
    for (int i = 0; i < 2; ++i) {
        m_laufWarn[i] = new QScrollBar(Qt::Horizontal, einst);
        m_laufWarn[i]->setObjectName(QStringLiteral("laufWarn(%1)").arg(i));
        m_laufWarn[i]->setRange(minimum[i], 300);
        m_laufWarn[i]->setPageStep(15);
        m_laufWarn[i]->setSingleStep(1);
        m_laufWarn[i]->setValue(300);
        m_laufWarn[i]->setMinimumWidth(150);
        m_bezWarn[i] = new QLabel(design[i], einst);
        m_bezWarn[i]->setObjectName(QStringLiteral("bezWarn(%1)").arg(i));
        m_bezWarn[i]->setMinimumWidth(m_bezWarn[i]->fontMetrics().horizontalAdvance(QStringLiteral("  300 Min später")));
        gitter->addWidget(m_laufWarn[i], 1 + i, 0);
        gitter->addWidget(m_bezWarn[i], 1 + i, 1);
        connect(m_laufWarn[i], &QScrollBar::valueChanged, this, [this, i] { warnTextSetzen(i); });
    }
    m_strgNoBereich = new QCheckBox(QStringLiteral("Ausgabe nur am Tag des Termins (kein Meldebereich)"), einst);
    m_strgNoBereich->setObjectName(QStringLiteral("strgNoBereich"));
    m_strgPrgExec = new QCheckBox(QStringLiteral("Meldungen mit '@' ausführen"), einst);
    m_strgPrgExec->setObjectName(QStringLiteral("strgPrgExec"));
    m_strgIcon2Tray = new QCheckBox(QStringLiteral("Symbol im Systembereich"), einst);
    m_strgIcon2Tray->setObjectName(QStringLiteral("strgIcon2Tray"));
    m_strgIcon2Tray->setToolTip(QStringLiteral("Icon ins System-Tray, wenn minimiert"));
    m_strgIcon2Tray->setChecked(true);
    gitter->addWidget(m_strgNoBereich, 3, 0, 1, 2);
    gitter->addWidget(m_strgPrgExec, 4, 0, 1, 2);
    gitter->addWidget(m_strgIcon2Tray, 5, 0, 1, 2);
    gitter->setRowStretch(6, 1);
    gitter->setColumnStretch(0, 1);
    // The rule for the outstanding list changed: rebuilt at the next tick.
    connect(m_strgNoBereich, &QCheckBox::toggled, this, [this] { mnuReset(); });
    m_tab->addTab(einst, QStringLiteral("Einstellungen"));

    m_status = panel(QStringLiteral("Status"), QStringLiteral("Allgemeiner Hinweis"));
    m_status->setText(QStringLiteral("Status"));
    m_datum = panel(QStringLiteral("Datum"), QStringLiteral("Aktuelles Datum"));
    m_zeitPanel = panel(QStringLiteral("Zeit"), QStringLiteral("Aktuelle Uhrzeit"));
    // Wide enough for the longest date, the time and a tip.
    const QFontMetrics fm(m_datum->font());
    m_datum->setMinimumWidth(fm.horizontalAdvance(QStringLiteral(" Donnerstag, 30. September 2027, 39. Woche ")) + 8);
    m_zeitPanel->setMinimumWidth(fm.horizontalAdvance(QStringLiteral(" 00:00 ")) + 8);
    m_status->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("In 10,5 Std nächster Termin")) + 8);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(m_status, 1);
    statusBar()->addPermanentWidget(m_datum);
    statusBar()->addPermanentWidget(m_zeitPanel);
}

void Main::menuesAufbauen()
{
    auto eintrag = [this](QMenu *menu, const QString &name, const QString &text, const QKeySequence &taste,
                          void (Main::*handler)()) {
        QAction *a = menueEintrag(menu, name, text, taste);
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };
    QMenu *datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("mnuDatei"));
    eintrag(datei, QStringLiteral("mnuEnde"), QStringLiteral("&Ende"), QKeySequence(Qt::Key_F12), &Main::mnuEnde);

    QMenu *weiteres = menuBar()->addMenu(QStringLiteral("&Weiteres"));
    weiteres->setObjectName(QStringLiteral("mnuWeiteres"));
    eintrag(weiteres, QStringLiteral("mnuListeClear"), QStringLiteral("Aktuelle Termine gesehen"),
            QKeySequence(Qt::Key_F4), &Main::mnuListeClear);
    eintrag(weiteres, QStringLiteral("mnuReset"), QStringLiteral("Termine &neu einlesen"), QKeySequence(Qt::Key_F5),
            &Main::mnuReset);
    weiteres->addSeparator();
    eintrag(weiteres, QStringLiteral("mnuPrgDelvorin"), QStringLiteral("Termineingabe starten..."),
            QKeySequence(Qt::CTRL | Qt::Key_E), &Main::mnuPrgDelvorin);

    QMenu *hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    hilfe->setObjectName(QStringLiteral("mnuHilfe"));
    QAction *anleitung = menueEintrag(hilfe, QStringLiteral("mnuAnleitung"), QStringLiteral("&Anleitung..."),
                                      QKeySequence(Qt::Key_F1));
    connect(anleitung, &QAction::triggered, this, [] { HelpShow(HelpFile(), 400); });
    hilfe->addSeparator();
    auto *info = hilfe->addAction(QStringLiteral("&Info..."));
    info->setObjectName(QStringLiteral("mnuInfo"));
    connect(info, &QAction::triggered, this, [] { InfoZeigen(); });
    InfoFenster::install();
}

void Main::warnTextSetzen(int i)
{
    m_bezWarn[i]->setText(QStringLiteral("  %1 Min ").arg(m_laufWarn[i]->value())
                          + (i == 0 ? QStringLiteral("früher") : QStringLiteral("später")));
}

Einstellungen Main::einstellungen() const
{
    Einstellungen e;
    e.vor = m_laufWarn[0]->value();
    e.nach = m_laufWarn[1]->value();
    e.noBereich = m_strgNoBereich->isChecked();
    e.prgExec = m_strgPrgExec->isChecked();
    e.icon2Tray = m_strgIcon2Tray->isChecked();
    return e;
}

void Main::laden()
{
    Ueberspringen([] { OrdnerSicherstellen(); });
    Ueberspringen([] { RegionalCheck(1); });
    // A trial of another day only reads the data: expired appointments leave
    // the lists without reaching the archive.
    if (Probelauf())
        Readonly = true;
    Ueberspringen([] { DateiPfadeSetzen(); });
    Ueberspringen([this] { OnlineSettingsLoad(); });
    m_tab->setCurrentIndex(1);
    Ueberspringen([] { SignaturSetzen(); });
    // Keep the window's frame on the screen, on the one it stands on most,
    // also once the window manager has framed it.
    FensterplatzQt::platzieren(this, FensterplatzQt::Regel::Ort);
    m_zeit->setInterval(kErsterTickMs);
    m_zeit->start();
}

void Main::OnlineSettingsLoad()
{
    const double twipJePixel = 1440.0 / logicalDpiX();
    const double pixelJeTwip = 1.0 / twipJePixel;
    const double links = Val(einstellung(QStringLiteral("OLleft"), QString::number(qRound(x() * twipJePixel))));
    const double oben = Val(einstellung(QStringLiteral("OLTop"), QString::number(qRound(y() * twipJePixel))));
    if (std::isfinite(links) && std::isfinite(oben) && std::abs(links) < 1e7 && std::abs(oben) < 1e7)
        move(int(links * pixelJeTwip), int(oben * pixelJeTwip));
    const Einstellungen e = EinstellungenLesen();
    m_laufWarn[0]->setValue(e.vor);
    m_laufWarn[1]->setValue(e.nach);
    warnTextSetzen(0);
    warnTextSetzen(1);
    m_strgNoBereich->setChecked(e.noBereich);
    m_strgPrgExec->setChecked(e.prgExec);
    m_strgIcon2Tray->setChecked(e.icon2Tray);
}

void Main::OnlineSettingsSave()
{
    if (!isMinimized() && !m_tray->aktiv()) {
        const double twipJePixel = 1440.0 / logicalDpiX();
        IniWrite(QString(), QString(), QStringLiteral("OLleft"), QString::number(qRound(x() * twipJePixel)));
        IniWrite(QString(), QString(), QStringLiteral("OLTop"), QString::number(qRound(y() * twipJePixel)));
    }
    EinstellungenSchreiben(einstellungen());
}

void Main::zeitTick()
{
    m_zeit->setInterval(kTickMs);
    m_zeit->stop();

    Ueberspringen([this] {
        const QDate heute = Uhr::today();
        const QString text = DateFormatDE(QStringLiteral(" dddd, d. mmmm yyyy"), heute) + QStringLiteral(", ")
                             + QString::number(KalenderWoche(heute)) + QStringLiteral(". Woche ");
        if (m_datum->text() != text)
            m_datum->setText(text);
    });
    Ueberspringen([this] { m_zeitPanel->setText(Uhr::time().toString(QStringLiteral(" hh:mm "))); });
    Ueberspringen([this] {
        // A save shows in the data file's stand (one stat a tick), also one
        // whose signal another program's lock on the settings kept out.
        bool neu = TextDatei::stand(DateiTermine) != m_gelesenerStand || m_neuAngefordert;
        m_neuAngefordert = false;
        // Under a trial the signal stays "1": nothing is written back.
        if (!Probelauf() && Val(einstellung(QStringLiteral("OLneu"), QStringLiteral("0"))) != 0) {
            bool zurueck = false;
            IniWrite(QString(), QString(), QStringLiteral("OLneu"), QStringLiteral("0"), &zurueck);
            // A signal whose reset was refused has been taken up: it reads
            // "1" again until the reset is written, and then once more, so a
            // save that set it again meanwhile is taken up too.
            neu = neu || !m_signalOffen || zurueck;
            m_signalOffen = !zurueck;
        } else {
            m_signalOffen = false;
        }
        if (neu)
            m_bezDatum.clear();
    });
    Ueberspringen([this] {
        const QString heute = Schritt::datumText(Uhr::today());
        if (heute != m_bezDatum) {
            QStringList alt = m_listeAusstand;
            const QDate altTag = m_listenTag;
            const bool tagVorbei = altTag.isValid() && altTag < Uhr::today();
            m_bezDatum = heute;
            OnlineTermineLesen();
            if (m_selbstBeendet)
                return;
            OnlineAusstandErmitteln();
            // The rebuild drops times already past: what was due or overdue
            // in the old list pops now, and only once.
            faelligeAuftauchen(alt, altTag, tagVorbei);
            m_listeAusstand.removeIf([this](const QString &e) { return m_gezeigt.enthaelt(m_listenTag, e); });
            TermineAusstandAnzeigen();
        }
    });
    if (m_selbstBeendet)
        return;

    Ueberspringen([this] {
        if (m_listeAusstand.isEmpty())
            m_status->setText(kKeineTermine);
        faelligeAuftauchen(m_listeAusstand, m_listenTag, false);
    });

    // The tip names the first entry of the outstanding list, as its tab
    // shows it: an entry popped has left it.
    Ueberspringen([this] {
        const Tipp t = TippVon(m_listeAusstand, Uhr::time(), Uhr::today(), m_strgPrgExec->isChecked());
        m_status->setText(t.status);
        m_status->setToolTip(t.tipp);
        const QString tipp = t.tipp.trimmed();
        if (tipp == m_letzterTipp)
            return;
        m_letzterTipp = tipp;
        // The caption is also the icon's tool tip: one line.
        setWindowTitle(TitelZeile(tipp));
        if (m_strgIcon2Tray->isChecked() && (isMinimized() || m_tray->aktiv()))
            m_tray->TrayStart();
    });

    m_zeit->start();
}

void Main::faelligeAuftauchen(QStringList &liste, const QDate &tag, bool tagVorbei)
{
    const Einstellungen e = einstellungen();
    for (qsizetype i = 0; i < liste.size(); ++i) {
        const QString eintrag = liste.at(i);
        const Faellig f = tagVorbei ? Faellig::Verpasst : FaelligkeitVon(EintragZeit(eintrag), Uhr::time(), e.vor, e.nach);
        if (f == Faellig::Nein)
            continue;
        m_gezeigt.merken(tag, eintrag);
        auftauchen(EintragText(eintrag), f == Faellig::Verpasst);
        liste.removeAt(i);
        --i;
        Ueberspringen([this] { TermineAusstandAnzeigen(); });
    }
}

void Main::auftauchen(const QString &text, bool verpasst)
{
    QString meldung;
    Ueberspringen([&] { meldung = MeldungsText(text, Uhr::today()); });
    if (verpasst)
        meldung = kUeberfaellig + meldung;
    Ueberspringen([&] {
        m_txtAktuell->moveCursor(QTextCursor::End);
        m_txtAktuell->insertPlainText(anzeige(meldung + kCrLf + kCrLf));
    });
    Ueberspringen([&] {
        const qsizetype befehl = BefehlsAnfang(meldung);
        if (m_strgPrgExec->isChecked() && befehl >= 0)
            meldungOeffnen(meldung.mid(befehl));
    });
    Ueberspringen([this] {
        if (isMinimized())
            showNormal();
    });
    m_tab->setCurrentIndex(0);
    Ueberspringen([this] {
        if (m_strgIcon2Tray->isChecked())
            m_tray->TrayStopp();
    });
    Ueberspringen([this] {
        raise();
        activateWindow();
    });
    Ueberspringen([] { SoundPlay(ordnerPrg + QStringLiteral("/Delvor_Online.wav")); });
    Ueberspringen([] { WaitSeconds(1); });
}

void Main::OnlineTermineLesen()
{
    Sanduhr sanduhr;
    m_status->setText(QStringLiteral("Lese Termine..."));
    m_status->repaint();
    m_txtAktuell->clear();
    // Taken before the reading: a save while it reads is seen at the next tick.
    m_gelesenerStand = TextDatei::stand(DateiTermine);
    Versuch v(QStringLiteral("Es ist ein Fehler beim Laden der Termine aufgetreten."));
    Lesen ergebnis = Lesen::Gelesen;
    QStringList gelesen;
    // A data file that cannot be read just now loses none of the day's
    // appointments, whatever the answer to the error box: those read before
    // stay until a reread succeeds. A file that stands and cannot be read
    // (no permission, a folder, FIFO, socket or device in its place) is no
    // fault of the program: it is named with its reason in a box of its own.
    QString ungelesen;
    if (!v.durchlaufen([&] {
            try {
                ergebnis = TermineLesen(DateiTermine, &gelesen);
            } catch (const Fehler &f) {
                if (f.nummer != FehlerNr::PfadDateiZugriff)
                    throw;
                ungelesen = f.beschreibung;
            }
        }))
        return;
    if (!ungelesen.isEmpty()) {
        SoundPlay(QStringLiteral("#SystemExclamation"));
        Dialog::msgBox(ungelesen, Dialog::OKOnly | Dialog::Exclamation, QStringLiteral("Termine laden"));
        return;
    }
    m_listeTermine = std::move(gelesen);
    if (ergebnis == Lesen::AlteVersion) {
        SoundPlay(QStringLiteral("#SystemExclamation"));
        Dialog::msgBox(QStringLiteral("Die Termine stammen von einer älteren Version. Bitte zuerst das Programm "
                                      "Delvorin starten."),
                       Dialog::Exclamation, QStringLiteral("Alte Termine"));
        // Ends at once: nothing saved, nothing else runs.
        m_selbstBeendet = true;
        ProgramEnd();
        return;
    }
    v([&] { ZyklenFortschreiben(m_listeTermine, Uhr::today()); });
}

void Main::OnlineAusstandErmitteln()
{
    QDateTime wert;
    if (!Schritt::textAlsDatum(m_bezDatum, &wert)) {
        SoundPlay(QStringLiteral("#SystemExclamation"));
        Dialog::msgBox(QStringLiteral("»") + m_bezDatum + QStringLiteral("« ist kein gültiges Datum."),
                       Dialog::Exclamation, QStringLiteral("Terminsuche"));
        return;
    }
    Sanduhr sanduhr;
    m_listenTag = wert.date();
    AusstandErmitteln(m_listeTermine, m_listenTag, Uhr::time(), m_strgNoBereich->isChecked(), &m_listeAusstand,
                      m_gezeigt);
    TermineAusstandAnzeigen();
}

void Main::TermineAusstandAnzeigen()
{
    m_txtAusstand->clear();
    const QString zusatz = IniReadDefault(QString(), QString(), QStringLiteral("OnlineZT"), QStringLiteral("~"));
    m_txtAusstand->setPlainText(anzeige(AusstandText(m_listeAusstand, zusatz, Uhr::today())));
}

void Main::mnuEnde()
{
    Ueberspringen([this] { OnlineSettingsSave(); });
    Ueberspringen([] { HelpShow(HelpFile(), -1); });
    Ueberspringen([this] {
        if (m_strgIcon2Tray->isChecked())
            m_tray->TrayStopp();
    });
    m_selbstBeendet = true;
    m_zeit->stop();
    ProgramEnd();
}

void Main::mnuListeClear()
{
    m_txtAktuell->clear();
    m_tab->setCurrentIndex(1);
}

void Main::mnuReset()
{
    IniWrite(QString(), QString(), QStringLiteral("OLneu"), QStringLiteral("1"));
    // Read at the next tick, also when the signal could not be written.
    m_neuAngefordert = true;
}

void Main::mnuPrgDelvorin()
{
    Sanduhr sanduhr;
    // A failure to start is skipped without a message.
    Ueberspringen([] {
        Prozess::startDetached(Prozess::ausfuehrbar(ordnerPrg + QStringLiteral("/Delvor_Eingabe.exe")), {},
                               ordnerPrg);
    });
}

bool Main::symbolImSystembereich() const
{
    return m_strgIcon2Tray->isChecked();
}

void Main::changeEvent(QEvent *event)
{
    Hauptfenster::changeEvent(event);
    // The window is never kept maximised.
    if (event->type() == QEvent::WindowStateChange && !isMinimized() && isMaximized())
        QTimer::singleShot(0, this, [this] { showNormal(); });
}

void Main::closeEvent(QCloseEvent *event)
{
    // A close from the program's own end runs none of the user's quit.
    if (!m_selbstBeendet && !ProgrammEndeLaeuft())
        mnuEnde();
    event->accept();
}

bool Main::eventFilter(QObject *objekt, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (QPlainTextEdit *box : {m_txtAktuell, m_txtAusstand})
            if (objekt == box->viewport()) {
                // After the box has placed its caret.
                QTimer::singleShot(0, this, [this, box] { doppelklick(box); });
                break;
            }
    }
    return QMainWindow::eventFilter(objekt, event);
}

void Main::doppelklick(QPlainTextEdit *box)
{
    // The word around the caret runs from blank to blank, so an address stays whole.
    SelectBlankDelimitedAtCaret(box);
    SelectQuotedAtCaret(box);
    const QString auswahl = box->textCursor().selectedText().trimmed();
    Ueberspringen([&] { LinkOpen(auswahl); });
}

} // namespace Online
