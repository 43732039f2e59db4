// Main – the output program's main window.
#include "Main.h"

#include "AusgabeTor.h"
#include "AutoDruck.h"
#include "Benutzer.h"
#include "DatumText.h"
#include "Dialog.h"
#include "Drucker.h"
#include "EinstellungenSichern.h"
#include "Fehler.h"
#include "FensterplatzQt.h"
#include "Fusszeile.h"
#include "Geschwister.h"
#include "Ini.h"
#include "Kalender.h"
#include "Klang.h"
#include "Kommandozeile.h"
#include "Mailer.h"
#include "Meldungsfeld.h"
#include "Mond.h"
#include "Ordner.h"
#include "PrinterSet.h"
#include "Programmaufrufe.h"
#include "Programmende.h"
#include "Protokoll.h"
#include "Prozess.h"
#include "Regional.h"
#include "Schrift.h"
#include "Schritt.h"
#include "Sonne.h"
#include "Reservierung.h"
#include "SonnenTabelle.h"
#include "Statistik.h"
#include "Tagebuch.h"
#include "Tagestermine.h"
#include "Tastenzustand.h"
#include "Telewahl.h"
#include "Textdruck.h"
#include "TextDatei.h"
#include "TextBox.h"
#include "Texte.h"
#include "Tips.h"
#include "Titel.h"
#include "Uhr.h"
#include "Verweise.h"
#include "VorlagenExport.h"
#include "Weitergabe.h"
#include "Z_Alles.h"
#include "Z_String.h"
#include "Zahlformat.h"
#include "ZahlText.h"
#include "Zufallszeile.h"
#include "Zustand.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace Ausgabe {

namespace {

const QString kDelvor = QStringLiteral("Delvor");

QString einstellung(const QString &schluessel, const QString &vorgabe)
{
    return IniRead(QString(), kDelvor, schluessel, vorgabe);
}

// The window's hourglass for as long as it lives.
struct Sanduhr
{
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

// A printer drawn for desktops whose icon theme has none: a sheet going in
// at the top, the body, a printed sheet coming out at the front.
QIcon druckerSymbol()
{
    QPixmap bild(32, 32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9.5, 3.5, 13, 10));
    p.setBrush(QColor(120, 130, 145));
    p.drawRoundedRect(QRectF(3.5, 11.5, 25, 11), 2, 2);
    p.setBrush(QColor(90, 200, 90));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(24.5, 15), 1.5, 1.5);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8.5, 18.5, 15, 10));
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.drawLine(QPointF(11, 22), QPointF(21, 22));
    p.drawLine(QPointF(11, 25), QPointF(19, 25));
    return QIcon(bild);
}

// The output's rule of 80 "_" fits between the left margin and the right
// edge that PrintWrappedText keeps (it never splits a word): otherwise the
// printer's font shrinks until it does.
void regelEinpassen(Drucker &printer, double randLinks)
{
    const double platz = printer.scaleLeft() + printer.scaleWidth() - 1 - randLinks;
    const double breite = printer.textWidth(QString(80, u'_') + QStringLiteral("  "));
    const double punkte = printer.font().pointSizeF();
    if (platz <= 0 || breite <= platz || punkte <= 0)
        return;
    printer.setFontSize(punkte * platz / breite * 0.99);
}

} // namespace

Main::Main(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Delvor Ausgabe"));
    aufbauen();
    menues();
    // 11880 × 8340 twips.
    resize(792, 556);

    // The run's phases only set the status text; it is drawn with the text,
    // not once per phase.
    m_lauf.rueckrufe.phase = [this](const QString &t) { statusSetzen(t); };
    m_lauf.rueckrufe.text = [this](const QString &t) {
        zeigen(t);
        m_text->repaint();
        if (auto *l = findChild<QLabel *>(QStringLiteral("Status")))
            l->repaint();
    };
    m_lauf.rueckrufe.exportieren = [this] {
        QStringList teile;
        for (const QString &t : std::as_const(m_lauf.Ausgabeteile))
            teile.append(t);
        const QImage mond = m_bildMond->pixmap().toImage();
        return TerminAusgabe_Export(teile, m_sonnenBild.bild, mond) ? 1.0 : 0.0;
    };
    m_lauf.rueckrufe.tagebuch = [this] { return TagebuchVorschau(Ausgabedatum.date()); };
    m_lauf.rueckrufe.sanduhr = [](bool an) {
        if (an)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            while (QApplication::overrideCursor())
                QApplication::restoreOverrideCursor();
    };
}

Main::~Main() = default;

void Main::aufbauen()
{
    auto *mitte = new QWidget(this);
    auto *spalte = new QVBoxLayout(mitte);
    spalte->setContentsMargins(8, 6, 8, 4);

    auto *oben = new QHBoxLayout;
    m_bildMond = new QLabel(mitte);
    m_bildMond->setObjectName(QStringLiteral("BildMond"));
    m_bildMond->setFixedSize(SonneMond::MondBildGroesse, SonneMond::MondBildGroesse);
    m_bildMond->setVisible(false);
    m_bildMond->installEventFilter(this);
    m_bezMond = new QLabel(mitte);
    m_bezMond->setObjectName(QStringLiteral("BezMond"));
    m_bildSonne = new QLabel(mitte);
    m_bildSonne->setObjectName(QStringLiteral("BildSonne"));
    m_bildSonne->setToolTip(QStringLiteral("Tages- und Nachtstunden"));
    m_bildSonne->setVisible(false);
    m_bildSonne->installEventFilter(this);
    m_bezSonne = new QLabel(mitte);
    m_bezSonne->setObjectName(QStringLiteral("BezSonne"));
    m_bezSonne->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    oben->addWidget(m_bildMond);
    oben->addWidget(m_bezMond);
    oben->addStretch(1);
    oben->addWidget(m_bezSonne);
    oben->addWidget(m_bildSonne);
    spalte->addLayout(oben);

    m_text = new QPlainTextEdit(mitte);
    m_text->setObjectName(QStringLiteral("Text"));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSizeF(12);
    m_text->setFont(f);
    m_text->setPlainText(QStringLiteral("Bitte einen Moment Geduld..."));
    m_text->viewport()->installEventFilter(this);
    spalte->addWidget(m_text, 1);
    setCentralWidget(mitte);

    // The message panel takes the room its text needs from the date, so a
    // printout's file shows whole.
    auto *meldung = static_cast<Meldungsfeld *>(panel(QStringLiteral("Status"), QStringLiteral("Allgemeiner Hinweis")));
    QLabel *datum = panel(QStringLiteral("Datum"), QStringLiteral("Aktuelles Datum"));
    panel(QStringLiteral("Zeit"), QStringLiteral("Aktuelle Uhrzeit"));
    meldung->setNachgebend(datum);

    m_zeit = new QTimer(this);
    m_zeit->setObjectName(QStringLiteral("Zeit"));
    m_zeit->setInterval(1000);
    connect(m_zeit, &QTimer::timeout, this, &Main::Zeit_Timer);
    m_zeitUhr = new QTimer(this);
    m_zeitUhr->setObjectName(QStringLiteral("ZeitUhr"));
    m_zeitUhr->setInterval(2000);
    connect(m_zeitUhr, &QTimer::timeout, this, &Main::ZeitUhr_Timer);
    m_zeitUhr->start();
    m_zeitBringOnTop = new QTimer(this);
    m_zeitBringOnTop->setObjectName(QStringLiteral("ZeitBringOnTop"));
    m_zeitBringOnTop->setInterval(999);
    connect(m_zeitBringOnTop, &QTimer::timeout, this, &Main::ZeitBringOnTop_Timer);
}

QLabel *Main::panel(const QString &key, const QString &tip)
{
    // The message panel and the date that gives it room are cut with "…".
    QLabel *l = key == QLatin1String("Status") || key == QLatin1String("Datum") ? new Meldungsfeld(this) : new QLabel(this);
    l->setObjectName(key);
    l->setToolTip(tip);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar()->addWidget(l, key == QLatin1String("Status") ? 1 : 0);
    return l;
}

QAction *Main::aktion(const QString &name, const QString &text, const QKeySequence &taste, void (Main::*handler)())
{
    auto *a = new QAction(text, this);
    a->setObjectName(name);
    if (!taste.isEmpty())
        a->setShortcut(taste);
    if (handler)
        connect(a, &QAction::triggered, this, handler);
    return a;
}

void Main::menues()
{
    QMenu *meldungen = menuBar()->addMenu(QStringLiteral("&Meldungen"));
    QAction *speichern = aktion(QStringLiteral("PulSpeichern"), QStringLiteral("&Speichern..."),
                                QKeySequence(Qt::CTRL | Qt::Key_S), &Main::PulSpeichern_Click);
    QAction *drucken = aktion(QStringLiteral("PulDrucken"), QStringLiteral("&Drucken"),
                              QKeySequence(Qt::CTRL | Qt::Key_P), &Main::PulDrucken_Click);
    meldungen->addAction(speichern);
    meldungen->addAction(drucken);
    meldungen->addAction(aktion(QStringLiteral("mnuDelvorRestart"), QStringLiteral("&Erneute Ausgabe..."),
                                QKeySequence(Qt::CTRL | Qt::Key_N), &Main::mnuDelvorRestart_Click));
    QMenu *fuer = meldungen->addMenu(QStringLiteral("&Für"));
    fuer->menuAction()->setObjectName(QStringLiteral("mnuAusDatumX"));
    const struct
    {
        int index;
        const char *text;
        QKeySequence taste;
    } tage[] = {
        {0, "&Heute", QKeySequence(Qt::CTRL | Qt::Key_H)},
        {1, nullptr, {}},
        {2, "&Tag zurück", QKeySequence(Qt::Key_F7)},
        {3, "T&ag vor", QKeySequence(Qt::Key_F8)},
        {4, nullptr, {}},
        {5, "&Woche zurück", QKeySequence(Qt::CTRL | Qt::Key_F7)},
        {6, "W&oche vor", QKeySequence(Qt::CTRL | Qt::Key_F8)},
    };
    for (const auto &t : tage) {
        if (!t.text) {
            fuer->addSeparator();
            continue;
        }
        QAction *a = aktion(QStringLiteral("mnuAusDatum") + QString::number(t.index), QString::fromUtf8(t.text),
                            t.taste, nullptr);
        const int index = t.index;
        connect(a, &QAction::triggered, this, [this, index] { mnuAusDatum_Click(index); });
        fuer->addAction(a);
    }
    meldungen->addSeparator();
    QAction *ende = aktion(QStringLiteral("PulEnde"), QStringLiteral("Be&enden"), QKeySequence(Qt::Key_F12),
                           &Main::PulEnde_Click);
    meldungen->addAction(ende);

    QMenu *weiteres = menuBar()->addMenu(QStringLiteral("&Weiteres"));
    weiteres->addAction(aktion(QStringLiteral("mnuEinstellungen"), QStringLiteral("&Einstellungen..."), {},
                               &Main::mnuEinstellungen_Click));
    weiteres->addSeparator();
    QAction *wahl = aktion(QStringLiteral("mnuTeleWählen"), QStringLiteral("Telefonnummer per Modem &wählen..."),
                           QKeySequence(Qt::CTRL | Qt::Key_W), &Main::mnuTeleWaehlen_Click);
    weiteres->addAction(wahl);
    QAction *editor = aktion(QStringLiteral("mnuPrgDelvorin"), QStringLiteral("&Termineingabe starten...."),
                             QKeySequence(Qt::CTRL | Qt::Key_E), &Main::mnuPrgDelvorin_Click);
    weiteres->addAction(editor);
    weiteres->addAction(aktion(QStringLiteral("mnuPrgDelvorOl"), QStringLiteral("&Online-Terminausgabe starten...."),
                               QKeySequence(Qt::CTRL | Qt::Key_O), &Main::mnuPrgDelvorOl_Click));
    QAction *heuteNicht = aktion(QStringLiteral("mnuAusgabeHeuteNichtMehr"),
                                 QStringLiteral("Heute &keine Terminausgabe mehr"), {},
                                 &Main::mnuAusgabeHeuteNichtMehr_Click);
    heuteNicht->setCheckable(true);
    weiteres->addAction(heuteNicht);
    weiteres->addSeparator();
    // The sun table: an entry of this menu with its key, hidden from the start
    // and shown by no code, so neither the menu nor Ctrl+T reaches it (a
    // hidden action's key is off); its handler stays callable.
    QAction *sonnenTabelle = aktion(QStringLiteral("mnuSunTable"), QStringLiteral("Sonnentabelle"),
                                    QKeySequence(Qt::CTRL | Qt::Key_T), &Main::mnuSunTable_Click);
    sonnenTabelle->setVisible(false);
    weiteres->addAction(sonnenTabelle);
    QMenu *familie = weiteres->addMenu(QStringLiteral("&Zusätzliche Zovaderov"));
    familie->menuAction()->setObjectName(QStringLiteral("mnuZovaderov"));
    const char *const programme[] = {"&Belmarix...", "&Fennikt...", "&Delvor...", "&Ostrunek..."};
    for (int n = 0; n < 4; ++n) {
        QAction *a = aktion(QStringLiteral("mnuPrg") + QString::number(n), QString::fromUtf8(programme[n]), {}, nullptr);
        connect(a, &QAction::triggered, this, [n] { ZuvrigProgrammStarten(qint16(n)); });
        familie->addAction(a);
    }
    // Opening the menu hides the entry of the running program.
    connect(weiteres, &QMenu::aboutToShow, this, [this] {
        ZuvrigProgrammMenue([this](int n) {
            if (auto *a = findChild<QAction *>(QStringLiteral("mnuPrg") + QString::number(n)))
                a->setVisible(false);
        });
    });

    QMenu *hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    QAction *anleitung = aktion(QStringLiteral("PulAnleitung"), QStringLiteral("&Anleitung..."), {}, nullptr);
    connect(anleitung, &QAction::triggered, this, [] { HelpShow(HelpFile(), 0); });
    hilfe->addAction(anleitung);
    QAction *tipps = aktion(QStringLiteral("mnuTips"), QStringLiteral("&Tipps..."), {}, nullptr);
    connect(tipps, &QAction::triggered, this, [this] { TippsZeigen(this); });
    hilfe->addAction(tipps);
    QAction *agb = aktion(QStringLiteral("mnuAGB"), QStringLiteral("Allgemeine &Geschäftsbedingungen..."), {}, nullptr);
    connect(agb, &QAction::triggered, this, [] { ShowTerms(); });
    hilfe->addAction(agb);
    hilfe->addSeparator();
    QAction *web = aktion(QStringLiteral("mnuHlpWeb"), QStringLiteral("Zuvrigs-Zovaderov im Inter&net..."), {}, nullptr);
    connect(web, &QAction::triggered, this, [] { WebOpen(QStringLiteral("Home")); });
    hilfe->addAction(web);
    hilfe->addAction(aktion(QStringLiteral("PulInfo"), QStringLiteral("&Info..."), {}, &Main::PulInfo_Click));

    // The tool bar: the same commands.
    m_coolbar = addToolBar(QStringLiteral("Coolbar"));
    m_coolbar->setObjectName(QStringLiteral("Coolbar"));
    m_coolbar->setMovable(false);
    // Icons of the desktop's theme where it has them, else the style's.
    const auto knopf = [this](const QString &name, const QString &tipp, const QIcon &ersatz,
                              const std::function<void()> &handler, const QString &themaName = QString()) {
        auto *a = new QAction(QIcon::fromTheme(themaName, ersatz), tipp, this);
        a->setObjectName(name);
        a->setToolTip(tipp);
        connect(a, &QAction::triggered, this, handler);
        m_coolbar->addAction(a);
        return a;
    };
    knopf(
        QStringLiteral("btnEnde"), QStringLiteral("Programm beenden"), style()->standardIcon(QStyle::SP_DialogCloseButton),
        [this] {
            m_coolbar->hide();
            PulEnde_Click();
        },
        QStringLiteral("application-exit"));
    QAction *btnEin = knopf(QStringLiteral("btnDelvorEin"), QStringLiteral("Termin-Eingabe starten"),
                            style()->standardIcon(QStyle::SP_FileDialogDetailedView), [this] { mnuPrgDelvorin_Click(); },
                            QStringLiteral("x-office-calendar"));
    m_coolbar->addSeparator();
    QAction *btnSave = knopf(QStringLiteral("btnSave"), QStringLiteral("Meldungen speichern"),
                             style()->standardIcon(QStyle::SP_DialogSaveButton), [this] { PulSpeichern_Click(); },
                             QStringLiteral("document-save"));
    knopf(QStringLiteral("btnPrint"), QStringLiteral("Meldungen drucken"), druckerSymbol(),
          [this] { PulDrucken_Click(); }, QStringLiteral("document-print"));
    Q_UNUSED(btnEin);
    Q_UNUSED(btnSave);
}

void Main::statusSetzen(const QString &text)
{
    if (auto *l = findChild<Meldungsfeld *>(QStringLiteral("Status"))) {
        l->setText(text);
        l->raumGeben();
    }
}

void Main::status(const QString &text)
{
    if (auto *l = findChild<Meldungsfeld *>(QStringLiteral("Status"))) {
        l->setText(text);
        l->raumGeben();
        l->repaint();
    }
}

bool Main::Form_Load()
{
    Versuch v(QStringLiteral("Es ist ein Fehler im Modul Main aufgetreten."));
    if (!v([] { OrdnerSicherstellen(); }))
        return true;
    // One copy, unless "/i" (a switch of its own, never part of a path).
    if (!Kommandozeile::hatSchalter(QStringLiteral("i")) && !InstanceWatch())
        return false;
    if (!v([] { RegionalCheck(1); }))
        return true;
    status(QStringLiteral("Bitte einen Moment Geduld"));
    Ueberspringen([this] { DatumPruefen(); });
    Ausgabedatum = Uhr::now();
    // The mode is decided before the debug log is touched, and "clr" empties
    // the log only of a run that may write: a read-only run leaves it as it
    // was. The check looks at the data file a save would write, so the paths
    // come first; its own lines follow the log's new start.
    if (!v([] { DateiPfadeSetzen(); }))
        return true;
    QStringList pruefung;
    Ueberspringen([&] { pruefung = CheckWriteAccessVorDemLog(DateiTermine); });
    Ueberspringen([] { TitelDebugLogLoeschen(); });
    Ueberspringen([] { DebugLog(QStringLiteral("clr")); });
    for (const QString &zeile : pruefung)
        Ueberspringen([&] { DebugLog(zeile); });
    Befehlszeile = Kommandozeile::text().trimmed().toLower();
    if (!v([] {
            StatStart();
            SignaturSetzen();
        }))
        return true;
    if (Readonly) {
        for (const char *name : {"PulSpeichern", "mnuPrgDelvorin", "btnSave", "btnDelvorEin"})
            if (auto *a = findChild<QAction *>(QString::fromLatin1(name)))
                a->setEnabled(false);
    }

    // The once-a-day gate.
    bool weiter = true;
    Ueberspringen([&] { weiter = AusgabeHeuteErlaubt(TorWerteLesen(Befehlszeile)); });
    if (!weiter)
        return false;

    if (!v([&] {
            // A trial of another day is no output run the scheduler may count.
            if (!Probelauf())
                IniWeitergeben(IniWeitergaben::LetzteAusgabe, AusgabeStempel(Uhr::now()));
            EndeZeit = Uhr::now().addSecs(qint64(Val(einstellung(QStringLiteral("LogOutTimer"), QStringLiteral("86000")))));
            const double s = Val(IniReadDefault(QString(), kDelvor, QStringLiteral("SonneSize"), QStringLiteral("100")));
            m_sonnenBild = SonneMond::SonnenBildNeu(s, palette().color(QPalette::Window));
            m_bildSonne->setFixedSize(m_sonnenBild.bild.size());
            SpeicherName = QStringLiteral("Delvor-") + Uhr::today().toString(QStringLiteral("yyyyMMdd"))
                           + QStringLiteral(".txt");
            m_bezSonne->clear();
            m_bezMond->clear();
            DebugLog(QStringLiteral("Main geladen, unload Title"));
            TitelSchliessen();
        }))
        return true;
    Ueberspringen([this] { AnsichtLaden(); });
    ZeitUhr_Timer();
    m_zeit->start();
    return true;
}

void Main::AnsichtSpeichern()
{
    if (!Readonly)
        Fenster_PosSave(this, Fensterplatz::kAusgabe);
}

void Main::DatumPruefen()
{
    const QString text = DatumPruefenText(Regional::datumZeitText(Uhr::now()));
    if (text.isEmpty())
        return;
    SoundPlay(QStringLiteral("#SystemExclamation"));
    Dialog::msgBox(PrepareMsgText(text), Dialog::OKOnly | Dialog::Exclamation, kDatumPruefenTitel);
}

void Main::AnsichtLaden()
{
    Fenster_PosLoad(this, Fensterplatz::kAusgabe);
    QFont f = m_text->font();
    const QString name = einstellung(QStringLiteral("SchriftName"), QString());
    if (!name.isEmpty())
        f.setFamily(name);
    const double groesse = Val(einstellung(QStringLiteral("SchriftGröße"), QStringLiteral("12")));
    const double punkte = groesse < 30 ? groesse : 12.75;
    if (punkte > 0)
        f.setPointSizeF(punkte);
    f.setBold(TextAlsWahr(einstellung(QStringLiteral("SchriftFett"), QString())).toBool());
    f.setItalic(TextAlsWahr(einstellung(QStringLiteral("SchriftKursiv"), QString())).toBool());
    m_text->setFont(f);
    QPalette p = m_text->palette();
    const auto farbe = [](const QString &wert) {
        const qint64 n = qint64(Val(wert));
        return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
    };
    const QString vorne = einstellung(QStringLiteral("SchriftVordergrundFarbe"), QString());
    if (!vorne.isEmpty())
        p.setColor(QPalette::Text, farbe(vorne));
    const QString hinten = einstellung(QStringLiteral("SchriftHintergrundFarbe"), QString());
    if (!hinten.isEmpty())
        p.setColor(QPalette::Base, farbe(hinten));
    m_text->setPalette(p);
}

void Main::Zeit_Timer()
{
    m_zeit->stop();
    const bool ersterLauf = !m_laufFertig;
    if (!m_laufFertig) {
        const auto phase = [this](const QString &t) {
            status(t);
            DebugLog(t);
        };
        phase(PhasenText(QStringLiteral("LogInTimer")));
        int warten = 0;
        Ueberspringen([&] { warten = int(qMin(99.0, IniAdd(QString(), kDelvor, QStringLiteral("LogInTimer"), 0))); });
        for (; warten > 0; --warten) {
            m_text->setPlainText(QStringLiteral("Warte noch ") + DurationText(warten, 2)
                                 + QStringLiteral(" bevor Terminausgabe gestartet wird..."));
            WaitSeconds(1);
        }
        m_text->setPlainText(QStringLiteral("Bitte einen Moment Geduld ..."));
        m_text->repaint();
        status(PhasenText(QStringLiteral("Mond 1")));
        MondAnzeigen(Ausgabedatum);
        SonneAnzeigen(Ausgabedatum);
        phase(QStringLiteral("Terminausgabe läuft ... Start"));
        DebugLog(QStringLiteral("Sub TerminAusgabe"));
        m_lauf.mondText = m_mondZeitText;
        m_lauf.sonneText = m_bezSonne->text();
        const LaufEnde ende = m_lauf.TerminAusgabe();
        if (ende == LaufEnde::KeineDatei || ende == LaufEnde::AlteVersion || ende == LaufEnde::KeineMeldungen
            || ende == LaufEnde::Export) {
            beendenSofort();
            return;
        }
        DebugLog(QStringLiteral("Sub TerminAusgabeRnd"));
        Ueberspringen([this] { zeigen(TerminAusgabeRnd(textMitCrLf(false))); });
        zeigen(MitEndeZeile(textMitCrLf(false)));
        m_laufFertig = true;
        m_zeitBringOnTop->start();
        Ueberspringen([this] { AutoDruckPruefen([this](const QString &t) { status(t); }); });
        // "/p" is a switch of its own, never part of a path.
        if (Kommandozeile::hatSchalter(Befehlszeile, QStringLiteral("/p")))
            PulDrucken_Click();
    }
    status(PhasenText(QStringLiteral("Mond 2")));
    DebugLog(PhasenText(QStringLiteral("Mond 2")));
    // Right after the first run the moon is the one just computed.
    if (!ersterLauf)
        MondAnzeigen(Ausgabedatum);
    if (Uhr::now().secsTo(EndeZeit) < 0) {
        status(QStringLiteral("Beende Programm..."));
        DebugLog(QStringLiteral("Beende Programm..."));
        PulEnde_Click();
        return;
    }
    // During a trial of another day the panel says that the data are only read.
    const QString probe = ProbelaufHinweis();
    const QString bereit = probe.isEmpty() ? QStringLiteral("Bereit") : probe;
    if (auto *l = findChild<QLabel *>(QStringLiteral("Status")); l && l->text() != bereit) {
        status(bereit);
        DebugLog(bereit);
    }
    m_zeit->start(55000);
}

void Main::ZeitUhr_Timer()
{
    const QDate heute = Uhr::today();
    if (auto *l = findChild<QLabel *>(QStringLiteral("Datum")))
        l->setText(u' ' + DateFormatDE(QStringLiteral("dddd, d. mmmm yyyy"), heute) + QStringLiteral(", ")
                   + QString::number(KalenderWoche(heute)) + QStringLiteral(". Woche "));
    if (auto *l = findChild<QLabel *>(QStringLiteral("Zeit")))
        l->setText(Uhr::time().toString(QStringLiteral(" hh:mm ")));
}

void Main::MondAnzeigen(const QDateTime &datum)
{
    DebugLog(QStringLiteral("Terminausgabe ... Mond / Date:") + datum.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    Versuch v(QStringLiteral("Es ist ein Fehler bei der Berechnung der Mondphase aufgetreten."));
    v([&] {
        const Mond::Einstellungen e = Mond::MondEinstellungenLesen();
        if (!e.an)
            return;
        const Mond::Anzeige a = Mond::MondAnzeigeBerechnen(datum, e);
        m_bildMond->setPixmap(QPixmap::fromImage(
            SonneMond::MondBild(a.phase.prozent, palette().color(QPalette::Window), SonneMond::MondBildGroesse)));
        m_bildMond->setVisible(true);
        m_mondInfo = a.infoText;
        m_mondZeitText = a.zeitText;
        // Only the label loses the final line break; the output keeps it.
        m_bezMond->setText(TrimCrLf(a.zeitText));
    });
}

void Main::SonneAnzeigen(const QDateTime &datum)
{
    Ueberspringen([&] {
        const std::optional<Sonne::Anzeige> a = Sonne::SonneAnzeigen(datum.date(), [this](const QString &t) { statusSetzen(t); });
        if (!a)
            return;
        m_bezSonne->setText(TrimCrLf(a->text));
        m_bildSonne->setToolTip(a->tipp);
        float auf = a->rechnung.aufgang;
        float unter = a->rechnung.untergang;
        SonneMond::SonneGrafik(auf, unter, a->rechnung.lage, m_sonnenBild, SonneMond::SonnenGrafikWerteLesen());
        m_bildSonne->setPixmap(QPixmap::fromImage(m_sonnenBild.bild));
        m_bildSonne->setVisible(m_sonnenBild.sichtbar && !m_sonnenBild.aus);
    });
}

void Main::BildSonne_DblClick()
{
    // Hidden until the next drawing shows it again.
    m_sonnenBild.sichtbar = false;
    m_bildSonne->setVisible(false);
}

void Main::mnuSunTable_Click()
{
    QStringList zeilen;
    const int jahr = Uhr::today().year();
    Ueberspringen([&] {
        Sanduhr sanduhr;
        zeilen = Sonne::SonnenTabelle(jahr, Sonne::SonnenEinstellungenLesen(QStringLiteral("SunTimeForm"),
                                                                              QStringLiteral("HH:M0")));
    });
    SonnenTabelle tabelle(jahr, zeilen, this);
    Programmende::ausfuehren(tabelle);
    // The dial shows again, for the day of the window.
    SonneAnzeigen(Ausgabedatum);
    status(QStringLiteral("Bereit"));
}

void Main::ZeitBringOnTop_Timer()
{
    m_zeitBringOnTop->stop();
    // Only our own window is brought to the front.
    raise();
    activateWindow();
}

void Main::Text_DblClick()
{
    const QTextCursor wort = m_text->textCursor();
    const auto gleich = [](const QTextCursor &a, const QTextCursor &b) {
        return a.selectionStart() == b.selectionStart() && a.selectionEnd() == b.selectionEnd();
    };
    SelectQuotedAtCaret(m_text);
    if (gleich(m_text->textCursor(), wort)) {
        // Not quoted: an address is taken whole, from blank to blank; any
        // other word goes to the editor as the double-click selected it.
        SelectBlankDelimitedAtCaret(m_text);
        if (!gleich(m_text->textCursor(), wort)) {
            if (LinkOpen(auswahl().trimmed()))
                return;
            m_text->setTextCursor(wort);
        }
    }
    if (!LinkOpen(auswahl().trimmed()))
        mnuPrgDelvorin_Click();
}

bool Main::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The text box selects the word first, then the link or the editor.
        QTimer::singleShot(0, this, &Main::Text_DblClick);
        return false;
    }
    if (watched == m_bildSonne && event->type() == QEvent::MouseButtonDblClick) {
        BildSonne_DblClick();
        return true;
    }
    if (watched == m_bildMond && event->type() == QEvent::MouseButtonDblClick) {
        Dialog::msgBox(PrepareMsgText(m_mondInfo), Dialog::OKOnly, Mond::MondInfoTitel(Ausgabedatum.date()));
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- end ------------------------------------------------------------------

void Main::beendenSofort()
{
    m_beendet = true;
    m_zeit->stop();
    if (sofortEnde)
        sofortEnde();
    else
        ProgramEnd();
}

void Main::PulEnde_Click()
{
    if (m_beendet)
        return;
    Ueberspringen([this] { AnsichtSpeichern(); });
    Ueberspringen([] { HelpShow(HelpFile(), -1); });
    Ueberspringen([] { StatEnd(); });
    Ueberspringen([] { DebugLog(QStringLiteral("Programm-Ende")); });
    beendenSofort();
}

void Main::closeEvent(QCloseEvent *event)
{
    // A close from the program's own end runs none of the user's quit.
    if (!m_beendet && !ProgrammEndeLaeuft())
        PulEnde_Click();
    event->accept();
}

void Main::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        PulEnde_Click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Main::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
}

// ---- another day, info --------------------------------------------------------

void Main::mnuAusDatum_Click(int index)
{
    switch (index) {
    case 0: Ausgabedatum = Uhr::now(); break;
    case 2: Ausgabedatum = Ausgabedatum.addDays(-1); break;
    case 3: Ausgabedatum = Ausgabedatum.addDays(1); break;
    case 5: Ausgabedatum = Ausgabedatum.addDays(-7); break;
    case 6: Ausgabedatum = Ausgabedatum.addDays(7); break;
    default: return;
    }
    m_text->setPlainText(QStringLiteral("Bitte einen Moment Geduld ...."));
    status(QStringLiteral("Terminausgabe für den ") + Ausgabedatum.toString(QStringLiteral("dd.MM.yyyy"))
           + QStringLiteral("  läuft..."));
    m_text->repaint();
    MondAnzeigen(Ausgabedatum);
    SonneAnzeigen(Ausgabedatum);
    zeigen(AndererTagText(Ausgabedatum.date()));
    status(QStringLiteral("Bereit"));
    QCoreApplication::processEvents();
}

void Main::PulInfo_Click()
{
    // The path as it stands: Linux paths differ by letter case.
    InfoZeigen({QStringLiteral("Akt. Datei:\t") + DateiTermine});
    MondAnzeigen(Ausgabedatum);
}

// ---- printing and saving --------------------------------------------------------

void Main::zeigen(const QString &text)
{
    m_text->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void Main::mnuTeleWaehlen_Click()
{
    const QString nummer = KeepChars(auswahl(), QStringLiteral("0123456789"));
    if (nummer.isEmpty())
        Dialog::msgBox(QStringLiteral("Wenn Sie eine Telefonnummer innerhalb der Terminausgabe markieren, wir diese "
                                      "automatisch zum Wählen vorgeschlagen."),
                       Dialog::Information, QStringLiteral("Telefonnummer wählen"));
    Telewahl dialog(this);
    dialog.setNummer(nummer);
    dialog.statusAusgabe = [this](const QString &text) { status(text); };
    if (telewahlZeigen)
        telewahlZeigen(dialog);
    else
        Programmende::ausfuehren(dialog);
}

QString Main::auswahl() const
{
    return m_text->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

QString Main::textMitCrLf(bool nurAuswahl) const
{
    QString t = nurAuswahl ? auswahl() : m_text->toPlainText();
    return t.replace(u'\n', QStringLiteral("\r\n"));
}

void Main::PulDrucken_Click()
{
    Versuch v(QStringLiteral("Es ist ein Fehler beim Drucken aufgetreten."));
    PrinterSet dlg(QStringLiteral("Delvor_Ausgabe"), this);
    dlg.setWindowTitle(QStringLiteral("Drucken - Delvor, ") + windowTitle());
    dlg.frmBereich->setEnabled(auswahl().size() > 3);
    dlg.zeigen();
    QCoreApplication::processEvents();
    const DruckEinstellungen e = dlg.ergebnis();
    if (e.Abbruch)
        return;
    Sanduhr sanduhr;
    std::unique_ptr<Drucker> printer;
    if (!v([&] { printer = DruckerFuerAusdruck(QStringLiteral("Meldungen"), dlg.windowTitle()); }) || !printer)
        return;
    const QStringList zeilen = textMitCrLf(e.NurMarkierung).split(QStringLiteral("\r\n"));
    for (int kopie = 0; kopie < e.Kopien; ++kopie) {
        // Every page is printed: what does not fit goes on the next one. A
        // line broken at the right edge goes on under its text.
        bool weiter = v([&] {
            printer->setScaleModeCm();
            auto seite = [&] {
                FontToPrinter(m_text, *printer);
                regelEinpassen(*printer, e.RandLinks);
            };
            seite();
            double oben = e.RandOben;
            // A Cancel in a printing error box ends the text, not only its line.
            bool verlassen = false;
            for (qsizetype i = 0; i < zeilen.size() && !verlassen; ++i) {
                const QString &zeile = zeilen.at(i);
                QString rest = i + 1 < zeilen.size() ? zeile + QStringLiteral("\r\n") : zeile;
                if (rest.isEmpty())
                    continue;
                const qsizetype ganz = rest.size();
                const double einzug = e.RandLinks + printer->textWidth(zeile.left(MeldungsTextSpalte(zeile)));
                double links = e.RandLinks;
                for (;;) {
                    const QString uebrig = PrintWrappedText(*printer, &rest, links, oben, -1, -1, einzug, &verlassen);
                    oben = -1;
                    if (uebrig.isEmpty())
                        break;
                    PrintFooter(*printer, e.RandLinks);
                    printer->newPage();
                    seite();
                    oben = e.RandOben;
                    // The rest of a line begun on the page before stands under its text.
                    links = uebrig.size() < ganz ? einzug : e.RandLinks;
                    rest = uebrig;
                }
            }
            PrintFooter(*printer, e.RandLinks);
            printer->endDoc();
        });
        if (!weiter)
            return;
    }
    if (!printer->statusText().isEmpty())
        status(printer->statusText());
}

void Main::PulSpeichern_Click()
{
    QString name = SpeicherName;
    if (!Dialog::inputBox(QStringLiteral("Unter welchem Namen sollen die Meldungen gespeichert werden?"),
                          QStringLiteral("Meldungen speichern"), &name)
        || name.isEmpty())
        return;
    SpeicherName = name;
    Versuch v(QStringLiteral("Datei »") + name + QStringLiteral("« konnte leider nicht angelegt werden."));
    v([&] {
        if (!TextDatei::writeAll(name, textMitCrLf(false) + QStringLiteral("\r\n")))
            FehlerAusloesen(FehlerNr::PfadDateiZugriff, FehlerText(FehlerNr::PfadDateiZugriff), name);
    });
}

// ---- launches -----------------------------------------------------------------------

void Main::mnuPrgDelvorin_Click()
{
    {
        Sanduhr sanduhr;
        Ueberspringen([&] { Starten(EditorAufruf(auswahl())); });
    }
    PulEnde_Click();
}

void Main::mnuEinstellungen_Click()
{
    Prozess::Warteende ende = Prozess::Warteende::NichtGestartet;
    {
        Sanduhr sanduhr;
        // The window's own timers wait with it: no run, no end of the day
        // and no window to the front while the settings are open.
        m_zeit->stop();
        m_zeitBringOnTop->stop();
        showMinimized();
        Ueberspringen([&ende] {
            const Programmaufruf a = EinstellungenAufruf();
            ende = Prozess::startUndWarten(a.programm, a.argumente, a.ordner, 86400000).ende;
        });
        if (ende == Prozess::Warteende::Programmende)
            return;
        showNormal();
    }
    mnuDelvorRestart_Click();
}

void Main::mnuDelvorRestart_Click()
{
    Ueberspringen([] { Starten(NeustartAufruf()); });
    PulEnde_Click();
}

void Main::mnuPrgDelvorOl_Click()
{
    Sanduhr sanduhr;
    Ueberspringen([] { Starten(OnlineAufruf()); });
}

void Main::mnuAusgabeHeuteNichtMehr_Click()
{
    // The user asked for it: a write the settings' lock refuses is told with
    // its reason, and the entry stays unticked, for the next start would
    // still show the output.
    bool geschrieben = true;
    if (!Probelauf()) {
        EinstellungenSichern sichern(QStringLiteral("Heute keine Terminausgabe mehr"));
        sichern.schreiben(QString(), kDelvor, QStringLiteral("AusgabeHeuteNichtMehr"),
                          Schritt::datumText(Uhr::today()));
        geschrieben = sichern.melden();
    }
    if (auto *a = findChild<QAction *>(QStringLiteral("mnuAusgabeHeuteNichtMehr")))
        a->setChecked(geschrieben);
}

// ---- start ----------------------------------------------------------------------

Titel *MainStarten(std::unique_ptr<Main> &fenster, std::function<void()> ende)
{
    return TitelStarten([&fenster, ende = std::move(ende)]() -> QWidget * {
        fenster = std::make_unique<Main>();
        if (!fenster->Form_Load()) {
            TitelSchliessen();
            if (ende)
                ende();
            else
                QCoreApplication::exit(0);
            return nullptr;
        }
        return fenster.get();
    });
}

} // namespace Ausgabe
