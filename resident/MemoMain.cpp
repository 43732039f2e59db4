// MemoMain – the main window of Delvor_Memo.
#include "MemoMain.h"

#include "Benutzer.h"
#include "Fehler.h"
#include "FensterplatzQt.h"
#include "Ini.h"
#include "Klang.h"
#include "Mailer.h"
#include "Ordner.h"
#include "Programmstart.h"
#include "Protokoll.h"
#include "Prozess.h"
#include "Statistik.h"
#include "Tray.h"
#include "Uhr.h"
#include "Zustand.h"
#include "Zahlformat.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTimer>

namespace Memo {

namespace {

constexpr int kBreiteTwips = 4920;
constexpr int kHoeheTwips = 1200;
constexpr int kLinksTwips = 4800;
constexpr int kObenTwips = 3870;
constexpr int kTickMs = 5000;

QString einstellung(const QString &schluessel, const QString &vorgabe)
{
    return IniRead(QString(), QString(), schluessel, vorgabe);
}

void schreiben(const QString &schluessel, const QString &wert)
{
    IniWrite(QString(), QString(), schluessel, wert);
}

} // namespace

Main::Main(QWidget *parent)
    : Hauptfenster(QStringLiteral("Delvor Memo"), QStringLiteral(":/resident/delvor-memo.svg"), parent)
{
    QFont schrift = font();
    schrift.setBold(true);
    setFont(schrift);
    aufbauen();
    menuesAufbauen();

    connect(zeitAnlegen(kTickMs), &QTimer::timeout, this, &Main::startPruefung);
    entwurfSetzen(QSize(kBreiteTwips, kHoeheTwips), QPoint(kLinksTwips, kObenTwips));
}

void Main::aufbauen()
{
    auto *zentral = new QWidget(this);
    auto *zeile = new QHBoxLayout(zentral);
    zeile->setContentsMargins(6, 4, 6, 6);
    const QString blau = QStringLiteral("QGroupBox::title { color: #0000C0; }");

    auto *rahmen2 = new QGroupBox(QStringLiteral("Letzte Terminausgabe"), zentral);
    rahmen2->setObjectName(QStringLiteral("Rahmen2"));
    rahmen2->setStyleSheet(blau);
    auto *r2 = new QVBoxLayout(rahmen2);
    m_bezLastTime = new QLabel(QStringLiteral("?"), rahmen2);
    m_bezLastTime->setObjectName(QStringLiteral("bezLastTime"));
    m_bezLastTime->setAlignment(Qt::AlignCenter);
    m_bezLastTime->setMinimumWidth(m_bezLastTime->fontMetrics().horizontalAdvance(QStringLiteral("vor 10,5 Minuten.")));
    r2->addWidget(m_bezLastTime);
    zeile->addWidget(rahmen2, 1);

    auto *rahmen1 = new QGroupBox(QStringLiteral("Nächste Terminausgabe"), zentral);
    rahmen1->setObjectName(QStringLiteral("Rahmen1"));
    rahmen1->setStyleSheet(blau);
    auto *g = new QGridLayout(rahmen1);
    g->setVerticalSpacing(2);
    auto label = [&](const QString &name, const QString &text, int z, int s) {
        auto *l = new QLabel(text, rahmen1);
        l->setObjectName(name);
        g->addWidget(l, z, s);
    };
    const int breite = fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 12;
    label(QStringLiteral("Bezeichnung1"), QStringLiteral("um"), 0, 0);
    m_txtOutAbs = new QLineEdit(rahmen1);
    m_txtOutAbs->setObjectName(QStringLiteral("txtOutAbs"));
    m_txtOutAbs->setFixedWidth(breite);
    m_txtOutAbs->installEventFilter(this);
    g->addWidget(m_txtOutAbs, 0, 1);
    label(QStringLiteral("Bezeichnung4"), QStringLiteral("Uhr oder"), 0, 2);
    label(QStringLiteral("Bezeichnung2"), QStringLiteral("alle"), 1, 0);
    m_txtOutRel = new QLineEdit(rahmen1);
    m_txtOutRel->setObjectName(QStringLiteral("txtOutRel"));
    m_txtOutRel->setMaxLength(12);
    m_txtOutRel->setFixedWidth(breite);
    m_txtOutRel->installEventFilter(this);
    g->addWidget(m_txtOutRel, 1, 1);
    label(QStringLiteral("Bezeichnung3"), QStringLiteral("Stunden"), 1, 2);
    zeile->addWidget(rahmen1);
    setCentralWidget(zentral);
}

void Main::menuesAufbauen()
{
    QMenu *datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("mnuDatei"));
    connect(menueEintrag(datei, QStringLiteral("mnuDelvor"), QStringLiteral("Termin&ausgabe...")), &QAction::triggered,
            this, &Main::mnuDelvor);
    connect(menueEintrag(datei, QStringLiteral("mnuDelvorin"), QStringLiteral("Termin&eingabe...")),
            &QAction::triggered, this, &Main::mnuDelvorin);
    datei->addSeparator();
    connect(menueEintrag(datei, QStringLiteral("mnuEnde"), QStringLiteral("&Ende"), QKeySequence(Qt::Key_F12)),
            &QAction::triggered, this, &Main::mnuEnde);

    QMenu *setup = menuBar()->addMenu(QStringLiteral("&Einstellungen"));
    setup->setObjectName(QStringLiteral("mnuSetup"));
    m_mnuStartAsSym = menueEintrag(setup, QStringLiteral("mnuStartAsSym"), QStringLiteral("Starten als &Symbol"));
    m_mnuStartAsSym->setCheckable(true);
    m_mnuSym2Tray = menueEintrag(setup, QStringLiteral("mnuSym2Tray"), QStringLiteral("Symbol nur im Systembereich"));
    m_mnuSym2Tray->setCheckable(true);

    QMenu *hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    hilfe->setObjectName(QStringLiteral("mnuHilfe"));
    connect(menueEintrag(hilfe, QStringLiteral("mnuAnleitung"), QStringLiteral("&Anleitung..."),
                         QKeySequence(Qt::Key_F1)),
            &QAction::triggered, this, [] { HelpShow(HelpFile(), 300); });
}

void Main::laden()
{
    Ueberspringen([] { OrdnerSicherstellen(); });
    Ueberspringen([] { RegionalCheck(1); });
    Ueberspringen([] { SignaturSetzen(); });
    Ueberspringen([this] { MemoSettingsLoad(); });
    // The start state is the window's before it is first shown, so it comes
    // up in it. Asked for once the window is on the screen, a minimise
    // reaches the window manager while it still frames the window as a
    // normal one, and the window's place set meanwhile brings it back.
    Ueberspringen([this] {
        setWindowState(m_mnuStartAsSym->isChecked() ? Qt::WindowMinimized : Qt::WindowNoState);
    });
}

void Main::MemoSettingsLoad()
{
    Fenster_PosLoad(this, Fensterplatz::kMemo);
    m_mnuSym2Tray->setChecked(Val(einstellung(QStringLiteral("MemoSym2Tray"), QStringLiteral("1"))) != 0);
    m_mnuStartAsSym->setChecked(Val(einstellung(QStringLiteral("MemoStartAsSym"), QStringLiteral("1"))) != 0);
    m_txtOutAbs->setText(einstellung(QStringLiteral("MemoNextAbs"), QStringLiteral("01:00:00")));
    m_txtOutRel->setText(einstellung(QStringLiteral("MemoNextRel"), QStringLiteral("12")));
}

void Main::MemoSettingsSave()
{
    if (Readonly)
        return;
    schreiben(QStringLiteral("MemoStartAsSym"), m_mnuStartAsSym->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    schreiben(QStringLiteral("MemoSym2Tray"), m_mnuSym2Tray->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    Fenster_PosSave(this, Fensterplatz::kMemo);
    schreiben(QStringLiteral("MemoNextAbs"), m_txtOutAbs->text().trimmed());
    schreiben(QStringLiteral("MemoNextRel"), m_txtOutRel->text().trimmed());
}

void Main::startPruefung()
{
    Ueberspringen([this] {
        const Pruefung p = MemoStartPruefung(einstellung(QStringLiteral("letzte_Ausgabe"), QStringLiteral("???")),
                                             Uhr::now(), m_txtOutAbs->text(), m_txtOutRel->text(), &m_versuche);
        m_bezLastTime->setText(p.bezLastTime);
        if (!p.protokoll.isEmpty())
            DebugLog(p.protokoll);
        if (p.start)
            mnuDelvor();
    });
}

void Main::starten(const QString &programm, const QStringList &argumente)
{
    m_versuche.letzter = Uhr::now();
    const QString ordner = GetProgramFolder(QStringLiteral("Delvor"), QStringLiteral("Prg"));
    const QString pfad = ordner + u'/' + programm;
    if (ordner.isEmpty() || !QFileInfo(Prozess::ausfuehrbar(pfad)).isFile()) {
        ErrorHandler(Fehler{FehlerNr::DateiNichtGefunden,
                            FehlerText(FehlerNr::DateiNichtGefunden) + QStringLiteral(": ") + pfad,
                            QStringLiteral("Delvor_Memo"), 0},
                     QStringLiteral("Es ist ein Fehler aufgetreten."));
        return;
    }
    StartProgram(pfad, argumente, ordner);
}

void Main::mnuDelvor()
{
    starten(QStringLiteral("Delvor.exe"), {QStringLiteral("/n")});
}

void Main::mnuDelvorin()
{
    starten(QStringLiteral("Delvor_Eingabe.exe"), {});
}

void Main::mnuEnde()
{
    Ueberspringen([this] { MemoSettingsSave(); });
    m_selbstBeendet = true;
    m_zeit->stop();
    ProgramEnd();
}

void Main::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    // The check runs after the first show, never from a paint.
    QTimer::singleShot(0, this, &Main::erstesZeigen);
}

void Main::erstesZeigen()
{
    startPruefung();
    m_zeit->start();
}

bool Main::symbolImSystembereich() const
{
    return m_mnuSym2Tray->isChecked();
}

void Main::closeEvent(QCloseEvent *event)
{
    if (ProgrammEndeLaeuft() && !m_selbstBeendet) {
        event->accept(); // the program's own end: nothing of the user's quit
        return;
    }
    if (!m_selbstBeendet)
        mnuEnde();
    else
        Ueberspringen([this] { MemoSettingsSave(); });
    event->accept();
}

bool Main::eventFilter(QObject *objekt, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (objekt == m_txtOutAbs || objekt == m_txtOutRel)) {
        auto *taste = static_cast<QKeyEvent *>(event);
        if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if (objekt == m_txtOutRel && taste->text() == QLatin1String(",")) {
            m_txtOutRel->insert(QStringLiteral("."));
            return true;
        }
    }
    return QMainWindow::eventFilter(objekt, event);
}

} // namespace Memo
