// Main – the start, the switches and the ways to quit; the tool bar, the
// menus and the commands behind them; the quick search, the preview and the
// aids on the message.
#include "Main.h"

#include "Abmeldung.h"
#include "Austauschladen.h"
#include "Befehlsarten.h"
#include "Behandelt.h"
#include "Benutzer.h"
#include "Datendatei.h"
#include "DatenOrdner.h"
#include "Datumlesen.h"
#include "Dialog.h"
#include "Druckbefehle.h"
#include "FormelAssistent.h"
#include "Formel.h"
#include "Freizeit.h"
#include "Geschwister.h"
#include "Ini.h"
#include "Klang.h"
#include "Kommandozeile.h"
#include "Mailer.h"
#include "Muster.h"
#include "Ordner.h"
#include "Programmende.h"
#include "Prozess.h"
#include "Protokoll.h"
#include "Sanduhr.h"
#include "Schritt.h"
#include "Schrift.h"
#include "Setup.h"
#include "Sonderzeichen.h"
#include "Sortierung.h"
#include "Startschritte.h"
#include "Suchen.h"
#include "Statistik.h"
#include "TageZaehlen.h"
#include "Tagestermine.h"
#include "Tastenzustand.h"
#include "Termin.h"
#include "Terminbefehle.h"
#include "TerminModell.h"
#include "TextBox.h"
#include "Tips.h"
#include "Texte.h"
#include "Uhr.h"
#include "Werkzeugbilder.h"
#include "Z_Alles.h"
#include "Zahlformat.h"
#include "ZoomText.h"
#include "Zustand.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSessionManager>
#include <QTimer>
#include <QToolBar>

#include <utility>

namespace Eingabe {

namespace {

const QString kGeheZu = QStringLiteral("/GeheZu:");
const QString kAutoprint = QStringLiteral("/autoprint");
const QString kEinstellungen = QStringLiteral("/Einstellungen");
// The switches as Kommandozeile::hatSchalter names them.
const QString kSchalterAutoprint = QStringLiteral("autoprint");
const QString kSchalterEinstellungen = QStringLiteral("einstellungen");

// Light red of a quick search that found nothing (&H8080FF&).
const QColor kNichtGefunden(0xFF, 0x80, 0x80);

QString einstellung(const QString &schluessel, const QString &vorgabe)
{
    return IniRead(QString(), QString(), schluessel, vorgabe);
}

bool kalenderblattBevorzugt() { return Val(einstellung(QStringLiteral("Lieblingsausdruck"), QStringLiteral("1"))) != 0; }

class Sanduhr
{
public:
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
    Sanduhr(const Sanduhr &) = delete;
    Sanduhr &operator=(const Sanduhr &) = delete;
};

void alleAbschalten(QMenu *menue)
{
    for (QAction *a : menue->actions()) {
        if (a->menu())
            alleAbschalten(a->menu());
        else if (!a->isSeparator())
            a->setEnabled(false);
    }
}

} // namespace

// ---------------------------------------------------------------- commands, menus, tool bar

QAction *Main::befehl(const QString &name, const QString &text, const QKeySequence &taste,
                      std::function<void()> handler)
{
    auto *a = new QAction(text, this);
    a->setObjectName(name);
    a->setShortcut(taste);
    if (handler)
        connect(a, &QAction::triggered, this, [this, handler, name] {
            behandelt([this, &handler, &name] {
                if (befehlErlaubt(name))
                    handler();
            });
            undoAuffrischen();
        });
    else
        a->setEnabled(false); // its dialog is not there yet
    addAction(a);
    return a;
}

QAction *Main::aktion(const QString &name) const { return findChild<QAction *>(name); }

void Main::fensterBefehle()
{
    menuesAufbauen();
    werkzeugleisteAufbauen();
}

void Main::menuesAufbauen()
{
    auto menue = [this](QWidget *eltern, const QString &name, const QString &text) {
        auto *m = new QMenu(text, eltern);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        if (auto *leiste = qobject_cast<QMenuBar *>(eltern))
            leiste->addMenu(m);
        else
            static_cast<QMenu *>(eltern)->addMenu(m);
        return m;
    };
    auto eintrag = [this](QMenu *m, const QString &name, const QString &text, const QKeySequence &taste = {},
                          std::function<void()> handler = {}) {
        QAction *a = befehl(name, text, taste, std::move(handler));
        m->addAction(a);
        return a;
    };
    const auto K = [](int taste) { return QKeySequence(taste); };
    const int C = int(Qt::CTRL), S = int(Qt::SHIFT);

    QMenuBar *leiste = menuBar();
    leiste->setObjectName(QStringLiteral("MenuBar"));

    QMenu *datei = menue(leiste, QStringLiteral("PulDatei"), QStringLiteral("&Datei"));
    eintrag(datei, QStringLiteral("PulSpeichern"), QStringLiteral("&Speichern"), K(C | Qt::Key_S),
            [this] { PulSpeichern_Click(); });
    QMenu *drucke = menue(datei, QStringLiteral("mnuDrucke"), QStringLiteral("&Drucken"));
    // The printouts connect to these entries and enable them.
    eintrag(drucke, QStringLiteral("mnuDruckenBlatt"), QStringLiteral("Termin-Kalender&blatt..."), K(C | Qt::Key_P));
    eintrag(drucke, QStringLiteral("PulDruckenListe"), QStringLiteral("Termin-&Liste..."), K(C | Qt::Key_B));
    drucke->addSeparator();
    eintrag(drucke, QStringLiteral("mnuDruckenListeKomplett"), QStringLiteral("Termine &komplett als Liste"));
    eintrag(drucke, QStringLiteral("mnuDruckenEinen"), QStringLiteral("Termin (&einzelnen)"), K(Qt::Key_F2));
    datei->addSeparator();
    eintrag(datei, QStringLiteral("PulBeenden"), QStringLiteral("&Beenden"), {}, [this] { beendenNachFrage(); });
    eintrag(datei, QStringLiteral("PulBeendenUndSpeichern"), QStringLiteral("Speichern und Be&enden"),
            K(Qt::Key_F12), [this] { PulBeendenUndSpeichern_Click(); });

    m_pulTermin = menue(leiste, QStringLiteral("PulTermin"), QStringLiteral("&Bearbeiten"));
    connect(m_pulTermin, &QMenu::aboutToShow, this, [this] { behandelt([this] { PulTermin_Click(); }); });
    QMenu *t = m_pulTermin;
    m_undo = eintrag(t, QStringLiteral("mnuUndo"), QStringLiteral("&Rückgängig"), K(C | Qt::Key_Z),
                     [this] { mnuUndo_Click(); });
    t->addSeparator();
    eintrag(t, QStringLiteral("PulEingeben"), QStringLiteral("Termin &neu erstellen"), K(C | Qt::Key_N),
            [this] { PulEingeben_Click(); });
    eintrag(t, QStringLiteral("PulKopieren"), QStringLiteral("Termin &kopieren"), K(C | Qt::Key_K),
            [this] { PulKopieren_Click(); });
    eintrag(t, QStringLiteral("PulAusschneiden"), QStringLiteral("Termin &löschen"), K(C | Qt::Key_Y),
            [this] { PulAusschneiden_Click(); });
    eintrag(t, QStringLiteral("mnuTerminVorschauen"), QStringLiteral("Termin-&Vorschau..."), K(C | Qt::Key_I),
            [this] { mnuTerminVorschauen_Click(); });
    t->addSeparator();
    QMenu *einfuegen = menue(t, QStringLiteral("PulEinfügen"), QStringLiteral("&Einfügen"));
    eintrag(einfuegen, QStringLiteral("mnuTerminZA"), QStringLiteral("Termin aus &Zwischenablage"), K(C | Qt::Key_W));
    eintrag(einfuegen, QStringLiteral("mnuFormelAssistent"), QStringLiteral("&Formel-Assistent"), K(C | Qt::Key_L),
            [this] { mnuFormelAssistent_Click(); });
    QMenu *vorgaben = menue(einfuegen, QStringLiteral("mnuWizard"), QStringLiteral("&Vorgaben"));
    eintrag(vorgaben, QStringLiteral("mnuWizardGeb"), QStringLiteral("&Geburtstag mit Altersangabe"), {},
            [this] { mnuWizardGeb_Click(); });
    eintrag(vorgaben, QStringLiteral("mnuWizardUrlaub"), QStringLiteral("&Urlaub, noch ... Tage"), {},
            [this] { mnuWizardUrlaub_Click(); });
    einfuegen->addSeparator();
    eintrag(einfuegen, QStringLiteral("PulNotizEinfg"), QStringLiteral("&Notiz..."), K(C | Qt::Key_F3),
            [this] { PulNotizEinfg_Click(); });
    eintrag(einfuegen, QStringLiteral("PulSonderzeichenEinfg"), QStringLiteral("&Sonderzeichen..."), {},
            [this] { PulSonderzeichenEinfg_Click(); });
    einfuegen->addSeparator();
    eintrag(einfuegen, QStringLiteral("mnuEinfDateiname"), QStringLiteral("Dateiname als &Link..."), {},
            [this] { mnuEinfDateiname_Click(); });
    eintrag(einfuegen, QStringLiteral("PulPrgStartEinfg"), QStringLiteral("Meldung öffnet &Datei..."), {},
            [this] { PulPrgStartEinfg_Click(); });
    QMenu *exportieren = menue(t, QStringLiteral("mnuExport"), QStringLiteral("&Exportieren"));
    eintrag(exportieren, QStringLiteral("mnuExportOstrunek"),
            QStringLiteral("Termin ins Zuvrigs-&Ostrunek übertragen..."), K(S | Qt::Key_F4));
    eintrag(exportieren, QStringLiteral("mnuExportS25Explor"),
            QStringLiteral("Termin für S25/35 Explorer 1.0 (Organizer)..."));
    eintrag(exportieren, QStringLiteral("mnuExportN6210TBE"),
            QStringLiteral("Termin für Nokia 7110/6x10 Telefonbucheditor (Kalender)..."), K(C | S | Qt::Key_F2));
    eintrag(exportieren, QStringLiteral("mnuExpVcal"), QStringLiteral("&vCalendar..."), K(S | Qt::Key_F3));
    exportieren->addSeparator();
    eintrag(exportieren, QStringLiteral("mnuExportN6210TBEAlle"),
            QStringLiteral("Alle Termine für Nokia 7110/6x10 Telefonbucheditor (Kalender)..."), K(C | Qt::Key_F2));
    eintrag(exportieren, QStringLiteral("mnuExportOutlookKalender"),
            QStringLiteral("Outlook-Kalender neu schreiben..."));
    QMenu *importieren = menue(t, QStringLiteral("mnuImport"), QStringLiteral("&Importieren"));
    eintrag(importieren, QStringLiteral("mnuImpGeb"), QStringLiteral("&Geburtstage von Belmarix..."), {},
            [this] { mnuImpGeb_Click(); });
    eintrag(importieren, QStringLiteral("mnuImpEbayAuktion"), QStringLiteral("&eBay Auktion"), K(C | S | Qt::Key_F9));
    eintrag(importieren, QStringLiteral("mnuImpTVgenial"), QStringLiteral("&TVgenial"), K(C | S | Qt::Key_F7));
    QMenu *austausch = menue(t, QStringLiteral("mnuTaustausch"), QStringLiteral("Terminaus&tausch"));
    eintrag(austausch, QStringLiteral("mnuTaustauschSave"), QStringLiteral("Termin speichern..."));
    eintrag(austausch, QStringLiteral("mnuTaustauschLoad"), QStringLiteral("Termin(e) laden..."));

    QMenu *suchen = menue(leiste, QStringLiteral("PulSuchenUndBearbeiten"), QStringLiteral("&Suchen"));
    eintrag(suchen, QStringLiteral("mnuSuchenQuick"), QStringLiteral("Schne&ll-Suche"), K(Qt::Key_F3),
            [this] { mnuSuchenQuick_Click(); });
    suchen->addSeparator();
    eintrag(suchen, QStringLiteral("PulSuchen"), QStringLiteral("&Text suchen..."), K(C | Qt::Key_F),
            [this] { PulSuchen_Click(); });
    eintrag(suchen, QStringLiteral("PulSuchenWdhg"), QStringLiteral("Suche &wiederholen"), K(C | S | Qt::Key_F3),
            [this] { PulSuchenWdhg_Click(); });
    suchen->addSeparator();
    eintrag(suchen, QStringLiteral("mnuFreizeit"), QStringLiteral("Termin&suche..."), K(Qt::Key_F4),
            [this] { mnuFreizeit_Click(); });

    QMenu *weiteres = menue(leiste, QStringLiteral("mnuWeiteres"), QStringLiteral("&Weiteres"));
    connect(weiteres, &QMenu::aboutToShow, this, [this] { behandelt([this] { mnuWeiteres_Click(); }); });
    eintrag(weiteres, QStringLiteral("PulSetup"), QStringLiteral("&Einstellungen..."), {}, [this] { PulSetup_Click(); });
    eintrag(weiteres, QStringLiteral("mnuDatenOrdner"), QStringLiteral("&Daten-Ordner..."), {},
            [this] { mnuDatenOrdner_Click(); });
    QMenu *ordne = menue(weiteres, QStringLiteral("PulOrdne"), QStringLiteral("&Ordnen nach"));
    eintrag(ordne, QStringLiteral("PulOrdneDatum"), QStringLiteral("&Datum"), K(C | Qt::Key_F4),
            [this] { PulOrdneDatum_Click(m_liste); });
    eintrag(ordne, QStringLiteral("PulOrdneMeldung"), QStringLiteral("&Meldung"), {},
            [this] { PulOrdneMeldung_Click(m_liste); });
    weiteres->addSeparator();
    eintrag(weiteres, QStringLiteral("PulAbgelaufeneZeigen"), QStringLiteral("Abge&laufene Termine..."),
            K(C | Qt::Key_J), [this] { PulAbgelaufeneZeigen_Click(); });
    eintrag(weiteres, QStringLiteral("mnuTageZaehlen"), QStringLiteral("Tage zä&hlen..."), {},
            [this] { mnuTageZaehlen_Click(); });
    weiteres->addSeparator();
    eintrag(weiteres, QStringLiteral("PulGoDelvor"), QStringLiteral("&Terminausgabe starten...."), {},
            [this] { PulGoDelvor_Click(); });
    QMenu *zovaderov = menue(weiteres, QStringLiteral("mnuZovaderov"), QStringLiteral("&Zusätzliche Zovaderov"));
    const char *const programme[] = {"&Belmarix...", "&Fennikt...", "&Delvor...", "&Ostrunek..."};
    for (int n = 0; n < 4; ++n)
        eintrag(zovaderov, QStringLiteral("mnuPrg(%1)").arg(n), QString::fromUtf8(programme[n]), {},
                [n] { ZuvrigProgrammStarten(qint16(n)); });
    weiteres->addSeparator();
    eintrag(weiteres, QStringLiteral("mnuDatensicherung"), QStringLiteral("&Datensicherung..."), {},
            Startschritte::vorhanden(Startschritte::Dienst::Datensicherung)
                ? std::function<void()>([this] { Startschritte::DatensicherungZeigen(this); })
                : std::function<void()>());

    QMenu *hilfe = menue(leiste, QStringLiteral("PulHilfe"), QStringLiteral("&Hilfe"));
    eintrag(hilfe, QStringLiteral("PulAnleitung"), QStringLiteral("&Anleitung..."), {},
            [this] { HelpShow(m_hilfeDatei, 0); });
    eintrag(hilfe, QStringLiteral("mnuTips"), QStringLiteral("&Tipps..."), {},
            Startschritte::vorhanden(Startschritte::Dienst::Tipps)
                ? std::function<void()>([this] { Startschritte::TippsZeigen(this); })
                : std::function<void()>());
    eintrag(hilfe, QStringLiteral("mnuAGB"), QStringLiteral("Allgemeine &Geschäftsbedingungen..."), {},
            [] { ShowTerms(); });
    hilfe->addSeparator();
    eintrag(hilfe, QStringLiteral("mnuHlpWeb"), QStringLiteral("Zuvrigs-Delvor im Inter&net / Updates..."), {},
            Startschritte::vorhanden(Startschritte::Dienst::Aktualisierung)
                ? std::function<void()>([this] {
                      if (Startschritte::AktualisierungZeigen(this))
                          PulBeendenUndSpeichern_Click();
                  })
                : std::function<void()>());
    eintrag(hilfe, QStringLiteral("PulInfo"), QStringLiteral("&Info..."), {}, [this] { PulInfo_Click(); });
}

void Main::werkzeugleisteAufbauen()
{
    m_coolbar = new QToolBar(this);
    m_coolbar->setObjectName(QStringLiteral("Coolbar"));
    m_coolbar->setMovable(false);
    m_coolbar->setFloatable(false);
    m_coolbar->setIconSize(QSize(16, 16));
    m_coolbar->toggleViewAction()->setEnabled(false);
    addToolBar(Qt::TopToolBarArea, m_coolbar);
    setContextMenuPolicy(Qt::NoContextMenu);

    struct Knopf
    {
        const char *key;
        const char *tipp;
    };
    const Knopf knoepfe[] = {
        {"btnEnde", "Speichern und Programm beenden"},
        {"btnDelvorAus", "Termin-Ausgabe starten"},
        {nullptr, nullptr},
        {"btnSave", "Termine speichern"},
        {"btnPrint", ""},
        {nullptr, nullptr},
        {"btnSortChrono", "Chronologisch ordnen"},
        {"btnSortABC", "Alphabetisch ordnen"},
        {nullptr, nullptr},
        {"btnSearch", "Termin suchen"},
        {"txtSuche", nullptr},
        {nullptr, nullptr},
        {"btnFreeTime", "Terminsuche (Freie Zeit)"},
        {"btnNote", "Notiz einfügen oder bearbeiten"},
        {nullptr, nullptr},
        {"btnTerminAdd", "Neuen Termin anlegen"},
        {"btnTerminCpy", "Gewählten Termin kopieren"},
        {"btnTerminDel", "Gewählten Termin löschen"},
        {nullptr, nullptr},
    };
    for (const Knopf &k : knoepfe) {
        if (!k.key) {
            m_coolbar->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(k.key);
        if (key == u"txtSuche") {
            m_txtSuche = new QLineEdit(m_coolbar);
            m_txtSuche->setObjectName(key);
            m_txtSuche->setToolTip(QStringLiteral("Schnellsuche nach..."));
            // 1335 twips wide at the screen's scale.
            m_txtSuche->setFixedWidth(std::max(60, int(1335 * logicalDpiX() / 1440.0)));
            m_txtSuche->installEventFilter(this);
            connect(m_txtSuche, &QLineEdit::textChanged, this, [this] { behandelt([this] { mnuSuchenQuick_Click(); }); });
            m_coolbar->addWidget(m_txtSuche);
            continue;
        }
        auto *a = new QAction(Werkzeugbild(key), QString(), m_coolbar);
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf8(k.tipp));
        connect(a, &QAction::triggered, this, [this, key] { behandelt([this, key] { Coolbar_ButtonClick(key); }); });
        m_coolbar->addAction(a);
    }
    // Buttons whose commands are not there yet stay disabled with them.
    aktion(QStringLiteral("btnSearch"))->setEnabled(aktion(QStringLiteral("PulSuchen"))->isEnabled());
    aktion(QStringLiteral("btnFreeTime"))->setEnabled(aktion(QStringLiteral("mnuFreizeit"))->isEnabled());
    aktion(QStringLiteral("btnNote"))->setEnabled(aktion(QStringLiteral("PulNotizEinfg"))->isEnabled());
    for (const char *name : {"mnuDruckenBlatt", "PulDruckenListe"})
        connect(aktion(QString::fromLatin1(name)), &QAction::changed, this, [this] { druckknopfTipp(); });
    druckknopfTipp();
}

void Main::druckknopfTipp()
{
    QAction *knopf = aktion(QStringLiteral("btnPrint"));
    if (!knopf)
        return;
    const bool blatt = kalenderblattBevorzugt();
    knopf->setToolTip(blatt ? QStringLiteral("Termin-Kalenderblatt drucken") : QStringLiteral("Termin-Liste drucken"));
    knopf->setEnabled(aktion(blatt ? QStringLiteral("mnuDruckenBlatt") : QStringLiteral("PulDruckenListe"))->isEnabled());
}

void Main::Coolbar_ButtonClick(const QString &key)
{
    // A button that is disabled (read-only mode, a running exchange load)
    // does nothing; nor does one that needs the fields while a step-code
    // field holds a text the record cannot take.
    if (const QAction *knopf = aktion(key); knopf && !knopf->isEnabled())
        return;
    if (!befehlErlaubt(key))
        return;
    auto ausloesen = [this](const QString &name) {
        if (QAction *a = aktion(name); a && a->isEnabled())
            a->trigger();
    };
    if (key == u"btnEnde") {
        m_coolbar->hide();
        // A failed save the user did not repeat keeps the window, bar and all.
        if (!PulBeendenUndSpeichern_Click())
            m_coolbar->show();
    } else if (key == u"btnDelvorAus") {
        PulGoDelvor_Click();
    } else if (key == u"btnSave") {
        PulSpeichern_Click();
    } else if (key == u"btnPrint") {
        ausloesen(kalenderblattBevorzugt() ? QStringLiteral("mnuDruckenBlatt") : QStringLiteral("PulDruckenListe"));
    } else if (key == u"btnSortChrono") {
        PulOrdneDatum_Click(m_liste);
    } else if (key == u"btnSortABC") {
        PulOrdneMeldung_Click(m_liste);
    } else if (key == u"btnSearch") {
        ausloesen(QStringLiteral("PulSuchen"));
    } else if (key == u"btnFreeTime") {
        ausloesen(QStringLiteral("mnuFreizeit"));
    } else if (key == u"btnNote") {
        ausloesen(QStringLiteral("PulNotizEinfg"));
    } else if (key == u"btnTerminAdd") {
        PulEingeben_Click();
    } else if (key == u"btnTerminCpy") {
        PulKopieren_Click();
    } else if (key == u"btnTerminDel") {
        PulAusschneiden_Click();
    }
}

void Main::nurLesenAnzeigen()
{
    setWindowTitle(windowTitle() + QStringLiteral(" - nur Leserechte"));
    for (const char *name : {"PulSpeichern", "PulSetup", "PulBeendenUndSpeichern", "mnuFormelAssistent", "mnuHlpWeb"})
        aktion(QString::fromLatin1(name))->setEnabled(false);
    // The whole menu "&Bearbeiten" goes, its short-cuts with it.
    m_pulTermin->menuAction()->setVisible(false);
    alleAbschalten(m_pulTermin);
    aktion(QStringLiteral("btnEnde"))->setToolTip(QStringLiteral("Beendet das Programm"));
    aktion(QStringLiteral("btnSave"))->setVisible(false);
    for (const char *name : {"btnNote", "btnTerminAdd", "btnTerminCpy", "btnTerminDel"})
        aktion(QString::fromLatin1(name))->setEnabled(false);
    // The fields show that they take no input: the texts read-only, the
    // boxes and the report days (whose click would pick a code) disabled.
    eingabeFreigeben();
}

void Main::befehleBeimLaden(bool laeuft)
{
    if (laeuft) {
        m_ladenGesperrt.clear();
        for (const Befehlsart &b : befehlsarten()) {
            if (!(b.regeln & GesperrtBeimLaden))
                continue;
            QAction *a = aktion(QString::fromLatin1(b.name));
            if (a && a->isEnabled()) {
                a->setEnabled(false);
                m_ladenGesperrt.append(a);
            }
        }
    } else {
        for (QAction *a : std::exchange(m_ladenGesperrt, {}))
            a->setEnabled(true);
        undoAuffrischen();
    }
    // What the quick search finds it selects.
    m_txtSuche->setEnabled(!laeuft);
}

// ---------------------------------------------------------------- start

bool Main::Form_Load()
{
    Ueberspringen([] { OrdnerInit(); });
    Ueberspringen([] { RegionalCheck(1); });
    if (!Startschritte::EinzigeInstanz())
        return false;
    Sanduhr sanduhr;
    // The mode is decided before the debug log is touched: a read-only run
    // leaves the log as it was. The check looks at the data file a save
    // would write, so the paths come first; its own lines follow the header.
    Ueberspringen([] { DateiPfadeSetzen(); });
    QStringList pruefung;
    Ueberspringen([&] { pruefung = Startschritte::SchreibzugriffPruefen(); });
    Ueberspringen([] { DebugLog(QStringLiteral("inf")); });
    for (const QString &zeile : pruefung)
        Ueberspringen([&] { DebugLog(zeile); });
    Ueberspringen([this] { m_liste.DummyRecordKey = DummyRecordKeyFuer(Uhr::today()); });
    Ueberspringen([] { SignaturSetzen(); });
    bool weiter = true;
    Ueberspringen([&] { weiter = Startschritte::DatenReservieren(); });
    if (!weiter)
        return false;
    if (!Readonly)
        Ueberspringen([] { Startschritte::AlteTempDateienEntfernen(); });
    Ueberspringen([] { StatStart(); });
    m_hilfeDatei = ordnerPrg + QStringLiteral("/Delvor.chm");
    if (Readonly)
        Ueberspringen([this] { nurLesenAnzeigen(); });
    Ueberspringen([this] { UseSettings(); });
    Ueberspringen([this] { kombilistenLaden(); });
    m_liste.CurrentIndex = -1;
    behandelt([&] { weiter = Startschritte::TermineBeimStartLaden(m_liste); });
    if (!weiter || m_liste.beendet())
        return false;
    // The first record is shown as the file has it.
    behandelt([this] { ListeAnzeige_Click(TerminListe::Zeigen::NurZeigen); });
    m_stand.merken();
    // What a logout could not save, and where it is kept.
    Ueberspringen([] { Abmeldung::meldenBeimStart(); });
    Form_Resize();
    m_listeAnzeige->setFocus(Qt::OtherFocusReason);
    Ueberspringen([] { DebugLog(QStringLiteral("Main geladen, unload Title")); });
    Ueberspringen([] { Startschritte::TitelSchliessen(); });
    m_timerAutoMakros->start();
    m_geladen = true;
    return true;
}

void Main::Form_Paint()
{
    Zeit_Timer();
    if (m_tippsErledigt)
        return;
    m_tippsErledigt = true;
    if (Kommandozeile::hatSchalter(kSchalterAutoprint) || !Kommandozeile::schalterWert(kGeheZu).isNull())
        return;
    if (TippsBeimStart(Kommandozeile::text()))
        behandelt([this] { Startschritte::TippsZeigen(this); });
}

void Main::TimerAutoMakros_Timer()
{
    m_timerAutoMakros->stop();
    if (m_timerAutoMakros->property("erledigt").toBool())
        return;
    m_timerAutoMakros->setProperty("erledigt", true);

    const QString text = Kommandozeile::schalterWert(kGeheZu);
    if (!text.isEmpty()) {
        LastSearchText = text;
        m_txtSuche->setText(text);
        Ueberspringen([&] {
            DebugLog(kGeheZu + text + QStringLiteral(": Termin ") + QString::number(m_liste.ListIndex + 1));
        });
    }
    if (Kommandozeile::hatSchalter(kSchalterAutoprint)) {
        m_zeit->stop();
        WaitSeconds(5);
        const bool blatt = kalenderblattBevorzugt();
        if (autoprint) {
            // The output program stamped today before it started us. While
            // the printout runs the day stays open, so a crash half-way is
            // tried again at the next output run; the print window's result
            // then writes the day's stamp (AusdruckVermerken): printed or
            // cancelled by the user the day is done, failed it stays open.
            Ueberspringen([] { AutoPrintOffenSchreiben(); });
            behandelt([&] { autoprint(blatt); });
        } else {
            Ueberspringen([&] {
                DebugLog(kAutoprint + QStringLiteral(": ")
                         + (blatt ? QStringLiteral("Das Termin-Kalenderblatt") : QStringLiteral("Die Termin-Liste"))
                         + QStringLiteral(" kann noch nicht gedruckt werden; es wird nichts gedruckt."));
            });
        }
        PulBeenden_Click();
        return;
    }
    if (Kommandozeile::hatSchalter(kSchalterEinstellungen)) {
        Ueberspringen([] { Startschritte::TippsSchliessen(); });
        Ueberspringen([] { DebugLog(kEinstellungen + QStringLiteral(": Einstellungen geöffnet")); });
        behandelt([this] { PulSetup_Click(); });
        WaitSeconds(1);
        PulBeenden_Click();
    }
}

// ---------------------------------------------------------------- quit and the output program

void Main::PulBeenden_Click()
{
    // Nothing of a running exchange load comes after the end's steps.
    m_laden->anhalten();
    m_beenden = true;
    endeSchritte();
    if (Kommandozeile::hatSchalter(kSchalterAutoprint)) {
        ProzessBeenden(0);
        return;
    }
    ProgramEnd();
}

void Main::endeSchritte()
{
    if (m_endeErledigt)
        return;
    m_endeErledigt = true;
    Ueberspringen([this] { SaveSettings(); });
    Ueberspringen([this] { HelpShow(m_hilfeDatei, -1); });
    Ueberspringen([] { Startschritte::DatenFreigeben(); });
    Ueberspringen([] { StatEnd(); });
    m_zeit->stop();
    if (!Kommandozeile::hatSchalter(kSchalterAutoprint))
        Ueberspringen([] { DebugLog(QStringLiteral("Programm-Ende")); });
}

bool Main::PulBeendenUndSpeichern_Click()
{
    // A running exchange load stops first; the window goes, so a box names its count.
    m_laden->anhalten(Austauschladen::Halt::MitBox);
    // Nothing is lost by ending after a failed save when nothing changed.
    if (!Readonly && !PulSpeichern_Click() && m_stand.ungespeichert())
        return false;
    PulBeenden_Click();
    return true;
}

void Main::beendenNachFrage()
{
    m_laden->anhalten(Austauschladen::Halt::MitBox);
    // A date typed but not yet left counts as a change, as at every quit;
    // so does a step code the record cannot take, which goes unsaved.
    datumUebernehmen();
    if (!Readonly && (m_stand.ungespeichert() || abgelehnterCode())
        && Dialog::msgBox(QStringLiteral("Die Änderungen an den Terminen sind nicht gespeichert – möchten Sie das "
                                         "Programm wirklich ohne Speichern beenden?"),
                          Dialog::YesNo | Dialog::Question | Dialog::DefaultButton2, QStringLiteral("Beenden"))
               != Dialog::Yes)
        return;
    PulBeenden_Click();
}

void Main::closeEvent(QCloseEvent *event)
{
    // The user's close waits for a step code the record can take, as F12
    // does; the session's end asks nobody and takes no refusal.
    if (!m_beenden && !ProgrammEndeLaeuft() && !m_anwendungEndet && !codesPruefen()) {
        event->ignore();
        return;
    }
    // A close from the program's own end (a second copy, a refused
    // reservation, a restart) runs none of the user's quit; a running
    // exchange load stops then, so nothing works on behind a closed window.
    if (m_beenden || ProgrammEndeLaeuft()) {
        m_laden->anhalten(Austauschladen::Halt::Still);
    } else if (m_anwendungEndet) {
        // The application quits, as at the session's end: nobody may be
        // asked now and nothing may keep the window. It saves as a logout
        // that may not ask does, then the run ends.
        Sitzungsende({});
        PulBeenden_Click();
    } else {
        // The window box, the system menu or the desktop: a running exchange
        // load stops first, its count in a box; then quit as the menu does; a
        // date typed but not yet left is checked and stored first. A failed
        // save the user did not repeat refuses the close: the window stays,
        // with the edits.
        m_laden->anhalten(Austauschladen::Halt::MitBox);
        datumUebernehmen();
        if (Readonly) {
            PulBeenden_Click();
        } else if (!PulBeendenUndSpeichern_Click()) {
            event->ignore();
            return;
        }
    }
    m_zeit->stop();
    event->accept();
}

void Main::sitzungsEnde(QSessionManager &manager)
{
    Sitzungsende({[&manager] { return manager.allowsInteraction(); }, [&manager] { manager.release(); },
                  [&manager] { manager.cancel(); }});
}

void Main::Sitzungsende(const Sitzung &sitzung)
{
    if (m_beenden)
        return;
    // What a running load took stays, and is saved with the rest. Its end
    // shows no box, whoever may be asked; the status panel names its count
    // after the save as after every other stop.
    const QString geladen = m_laden->anhalten(Austauschladen::Halt::OhneFrage);
    const auto zaehlen = qScopeGuard([this, &geladen] {
        if (!geladen.isEmpty())
            status(geladen);
    });
    if (Readonly)
        return;
    const bool fragen = sitzung.fragenErlaubt && sitzung.fragenErlaubt();
    // The leave to ask may be waited for in an event loop of its own, for
    // ever where the manager died meanwhile: the user may have quit then,
    // with a save or without, and what that quit left is not saved now.
    if (m_beenden || ProgrammEndeLaeuft())
        return;
    if (fragen) {
        // As at closing: a step code the record cannot take is refused in
        // its box, a date typed is checked, a failed save asks whether to
        // try again, and a window the user keeps, with its edits, keeps the
        // session.
        const bool gespeichert = codesPruefen() && (PulSpeichern_Click() || !m_stand.ungespeichert());
        if (sitzung.fragenBeendet)
            sitzung.fragenBeendet();
        if (!gespeichert && sitzung.abmeldenAbbrechen)
            sitzung.abmeldenAbbrechen();
        return;
    }
    ohneFrageSpeichern();
}

void Main::nachAnzeigeEnde()
{
    if (!m_geladen || m_beenden || ProgrammEndeLaeuft() || Readonly)
        return;
    // Nothing may reach a window now: neither what shows the list's state,
    // nor the busy pointer, nor a box (unattended, it takes its default), nor
    // the pointer reset of the error handling.
    m_liste.rueckrufe = {};
    m_laden->rueckrufe = {};
    Dialog::setBackend(nullptr);
    ::Sanduhr::setAnzeige(nullptr);
    FehlerZeigerHookSetzen(nullptr);
    eingabeNehmen();
    if (m_stand.ungespeichert())
        unbeaufsichtigtSpeichern({Abmeldung::Anlass::Anzeigeende});
    Ueberspringen([] { Startschritte::DatenFreigeben(); });
}

void Main::PulGoDelvor_Click()
{
    // A save that fails says why in the save box; the output then shows the
    // file as it stands.
    PulSpeichern_Click();
    Sanduhr sanduhr;
    // The output program beside the editor, by its full path: neither the
    // current folder nor the search path decides what runs.
    const QString programm = ordnerPrg + QStringLiteral("/Delvor");
    const QFileInfo datei(programm);
    if (!datei.isFile() || !datei.isExecutable()) {
        Dialog::msgBox(PrepareMsgText(QStringLiteral("Das Ausgabeprogramm wurde nicht gefunden:~") + programm),
                       Dialog::OKOnly | Dialog::Exclamation, QStringLiteral("Terminausgabe starten"));
        return;
    }
    // It works on this editor's data folder, in its mode.
    if (!Prozess::startDetached(programm, QStringList{QStringLiteral("/n")} + Kommandozeile::ordnerSchalter())
        && !Prozess::endeGekommen())
        Dialog::msgBox(PrepareMsgText(QStringLiteral("Das Ausgabeprogramm konnte nicht gestartet werden:~") + programm),
                       Dialog::OKOnly | Dialog::Exclamation, QStringLiteral("Terminausgabe starten"));
}

// ---------------------------------------------------------------- current appointment and dialogs

void Main::ListeAnzeige_Click(TerminListe::Zeigen art)
{
    m_liste.ListeAnzeige_Click(art);
    m_letzteZeile = -2;
    listeAbgleichen();
}

void Main::undoAuffrischen()
{
    if (m_undo && !Readonly)
        m_undo->setEnabled(!m_laden->laeuft() && Terminbefehle::undoMoeglich(m_liste));
}

void Main::PulTermin_Click() { undoAuffrischen(); }

void Main::PulSetup_Click()
{
    if (!m_setup) {
        m_setup = new Setup(SetupAnbindung{m_skVon, m_skAdresse, m_listeAnzeige}, this);
        // The addressee box is a sorted list.
        connect(m_setup, &Setup::adressenGeaendert, this, [this](const QStringList &adressen) {
            QStringList sortiert = adressen;
            adressenSortieren(sortiert);
            const QString text = m_skAdresse->currentText();
            m_skAdresse->clear();
            m_skAdresse->addItems(sortiert);
            m_skAdresse->setEditText(text);
        });
    }
    // Closed by the program's end, whose own save came first.
    if (!m_setup->zeigen())
        return;
    SaveSettings();
    UseSettings();
    Form_Resize();
}

void Main::PulSuchen_Click()
{
    if (!m_suchen)
        m_suchen = new Suchen(m_liste, m_datumswahl, this);
    // Cleared only by a preset search: a repeat with no text yet stays asked
    // for, and the next search with a text searches at once.
    if (RepeatSearch && !LastSearchText.isEmpty()) {
        m_suchen->KomSuche->setEditText(LastSearchText);
        m_suchen->Rueckgabe = QStringLiteral("auto");
        RepeatSearch = 0;
    }
    if (!Programmende::ausfuehren(*m_suchen))
        return;
    LastSearchText = m_suchen->KomSuche->currentText();
    if (m_suchen->Rueckgabe != u"-1")
        auswahlGeaendert(m_suchen->Rueckgabe.toInt());
}

void Main::PulSuchenWdhg_Click()
{
    RepeatSearch = 1;
    PulSuchen_Click();
}

void Main::mnuFreizeit_Click()
{
    QString uebergabe;
    {
        Freizeit freizeit(m_liste.ListeTermine, m_listeAnzeige->font(), m_datumswahl, this);
        if (Readonly)
            freizeit.mnuTerminNeu->setEnabled(false); // no new appointment in read-only mode
        if (Programmende::ausfuehren(freizeit))
            uebergabe = freizeit.BezUebergabe;
    }
    if (uebergabe.isEmpty())
        return;
    NeuTerminText = uebergabe;
    PulEingeben_Click();
}

void Main::mnuDatenOrdner_Click()
{
    QCoreApplication::processEvents();
    PulSpeichern_Click();
    DatenOrdner dialog(this);
    dialog.vorNeustart = [this] { return vorNeustartSichern(); };
    Programmende::ausfuehren(dialog);
}

bool Main::vorNeustartSichern()
{
    if (Readonly || !m_stand.ungespeichert())
        return true;
    QString grund;
    if (speichernMitGrund(&grund) && !m_liste.Unsaved) {
        m_stand.merken();
        return true;
    }
    // The reason stands as it is: a path may hold a "~".
    QString text = PrepareMsgText(QStringLiteral("Die Termine konnten nicht gespeichert werden.~"));
    if (!grund.isEmpty())
        text += grund + QStringLiteral("\r\n");
    text += PrepareMsgText(QStringLiteral("Beim Neustart gehen die Änderungen verloren.~~Trotzdem neu starten?"));
    return Dialog::msgBox(text, Dialog::YesNo | Dialog::Exclamation | Dialog::DefaultButton2,
                          QStringLiteral("Daten-Ordner-Zeiger verlegen"))
           == Dialog::Yes;
}

void Main::bezZoomMeldung_Click()
{
    bool abbruch = true;
    QString text;
    {
        ZoomText zoom(this);
        const QTextCursor c = m_stMeldung->textCursor();
        zoom.setMeldung(m_stMeldung->toPlainText(), kMeldungMax, c.selectionStart(),
                        c.selectionEnd() - c.selectionStart());
        QFont f = zoom.Text->font();
        const QFont eigen = m_stMeldung->font();
        f.setFamily(eigen.family());
        f.setPointSizeF(eigen.pointSizeF());
        f.setBold(eigen.bold());
        f.setItalic(eigen.italic());
        zoom.Text->setFont(f);
        zoom.Text->setReadOnly(m_stMeldung->isReadOnly());
        zoom.setWindowTitle(QStringLiteral("Zoom (Delvor-Meldung für den ") + m_stDatum->text() + u')');
        abbruch = !Programmende::ausfuehren(zoom) || zoom.Abbruch->isChecked();
        text = zoom.Text->toPlainText();
    }
    if (abbruch || m_stMeldung->isReadOnly() || text == m_stMeldung->toPlainText())
        return;
    m_stMeldung->setPlainText(text);
    speichern(0);
}

void Main::PulSonderzeichenEinfg_Click()
{
    QString text;
    {
        Sonderzeichen dialog(this);
        FontFromString(dialog.Liste, FontToString(m_listeAnzeige), QStringLiteral("Alles"));
        if (Programmende::ausfuehren(dialog))
            text = dialog.Text->text();
    }
    if (text.isEmpty() || m_stMeldung->isReadOnly())
        return;
    InsertAtCaret(m_stMeldung, text);
    speichern(0);
}

void Main::mnuTageZaehlen_Click()
{
    TageZaehlen dialog(m_listeAnzeige->font(), this);
    Programmende::ausfuehren(dialog);
}

void Main::mnuWeiteres_Click()
{
    ZuvrigProgrammMenue([this](int n) {
        if (QAction *a = aktion(QStringLiteral("mnuPrg(%1)").arg(n)))
            a->setVisible(false);
    });
}

void Main::PulInfo_Click()
{
    // The path as it stands, as the output program shows it: Linux paths
    // differ by letter case.
    InfoZeigen({QStringLiteral("Akt. Datei:\t") + DateiTermine});
}

// ---------------------------------------------------------------- quick search, preview, aids

void Main::suchfarbe(bool gefunden)
{
    const QColor farbe = gefunden ? QApplication::palette().color(QPalette::Text) : kNichtGefunden;
    QPalette pal = m_txtSuche->palette();
    if (pal.color(QPalette::Text) == farbe)
        return;
    pal.setColor(QPalette::Text, farbe);
    m_txtSuche->setPalette(pal);
}

void Main::mnuSuchenQuick_Click()
{
    const QString s = m_txtSuche->text().trimmed().toLower();
    if (s.isEmpty()) {
        m_txtSuche->setFocus(Qt::OtherFocusReason);
        return;
    }
    const Muster muster(u'*' + s + u'*');
    Sanduhr sanduhr;
    // The lines in lower case, made again only when the list changed: while
    // this copy shares the list's data, any change of the list detaches it.
    if (m_suchQuelle.constData() != m_liste.ListeAnzeige.constData()
        || m_suchQuelle.size() != m_liste.ListeAnzeige.size()) {
        m_suchQuelle = m_liste.ListeAnzeige;
        m_suchZeilen.clear();
        m_suchZeilen.reserve(m_suchQuelle.size());
        for (const QString &z : std::as_const(m_suchQuelle))
            m_suchZeilen.append(z.toLower());
    }
    const QStringList &zeilen = m_suchZeilen;
    const int anzahl = int(zeilen.size());
    int i = m_liste.ListIndex;
    int n = anzahl;
    bool gefunden = false;
    while (anzahl > 0) {
        if (++i > anzahl - 1)
            i = 0;
        if (muster.passt(zeilen[i])) {
            gefunden = true;
            break;
        }
        if (--n < 0)
            break;
    }
    if (gefunden && i != m_liste.ListIndex)
        auswahlGeaendert(i);
    suchfarbe(gefunden);
}

QString Main::VorschauText(const QString &meldung, const QString &datumText, const QDate &heute)
{
    const QString a = FormelnAuswerten(meldung, heute, datumText);
    const std::optional<QDate> datum = DatumLesen(datumText);
    if (!datum)
        return a; // no date of its own: the text for today alone
    const QString b = FormelnAuswerten(meldung, *datum, datumText);
    if (b == a)
        return a;
    return QStringLiteral("Meldung bezogen auf den ") + Schritt::datumText(heute) + QStringLiteral(" (heute)~~") + a
         + QStringLiteral("~~~und bezogen auf den ") + Schritt::datumText(*datum) + QStringLiteral(" (Termindatum)~~")
         + b;
}

void Main::mnuTerminVorschauen_Click()
{
    QString text;
    {
        Sanduhr sanduhr;
        text = VorschauText(m_stMeldung->toPlainText().replace(u'\n', QStringLiteral("\r\n")), m_stDatum->text(),
                            Uhr::today());
    }
    Dialog::msgBox(PrepareMsgText(text), Dialog::OKOnly | Dialog::Information,
                   QStringLiteral("Delvor-Terminvorschau ") + m_stDatum->text());
}

void Main::mnuWizardGeb_Click()
{
    InsertAtCaret(m_stMeldung, QStringLiteral("wird {DiffJa:") + m_stDatum->text() + QStringLiteral("} alt"));
    m_skZyklus->lineEdit()->setText(QStringLiteral("1J"));
    speichern(0);
}

void Main::mnuWizardUrlaub_Click()
{
    InsertAtCaret(m_stMeldung, QStringLiteral("Urlaub in {Diff:} / {DiffAt:}"));
    m_skZyklus->lineEdit()->setText(QStringLiteral("1J"));
    speichern(0);
}

void Main::mnuFormelAssistent_Click()
{
    QString formel;
    {
        FormelAssistent dialog(m_datumswahl, m_stDatum->text(), this);
        if (Programmende::ausfuehren(dialog))
            formel = dialog.formel();
    }
    if (formel.isEmpty())
        return;
    InsertAtCaret(m_stMeldung, formel);
    speichern(0);
}

void Main::mnuEinfDateiname_Click()
{
    QString pfad = Dialog::openFile(QStringLiteral("Dateiname als Link einfügen"), ordnerPrg,
                                    QStringLiteral("Alles|*.*|Dokumente|*.txt;*.doc;*.xls|Grafiken|*.bmp;*.gif;*.jpg|"
                                                   "Musik|*.mp3;*.wav"));
    if (pfad.isEmpty())
        return;
    if (pfad.contains(u' '))
        pfad = u'"' + pfad + u'"';
    m_stMeldung->setFocus(Qt::OtherFocusReason);
    InsertAtCaret(m_stMeldung, u' ' + pfad + u' ');
    speichern(0);
}

void Main::PulPrgStartEinfg_Click()
{
    const QString pfad = Dialog::openFile(QStringLiteral("Welche Datei soll geöffnet werden?"), QString(),
                                          QStringLiteral("Zovaderov|*.exe;*.com;*.bat;*.pif|Alles|*.*|Daten|*.xls;"
                                                         "*.dat;*.mdb|Text|*.doc;*.txt|Multi-Media|*.wav;*.bmp;*.jpg;"
                                                         "*.gif"));
    if (pfad.isEmpty())
        return;
    m_stMeldung->setPlainText(u'@' + pfad);
    m_stMeldung->setFocus(Qt::OtherFocusReason);
    speichern(0);
}

void Main::Bezeichnung_DblClick(const QString &name)
{
    if (!eingabeMoeglich())
        return;
    QComboBox *feld = nullptr;
    QString text;
    if (name == u"BezAdresse") {
        feld = m_skAdresse;
        text = QStringLiteral("Alle");
    } else if (name == u"BezZyklus") {
        feld = m_skZyklus;
        text = QStringLiteral("-");
    } else if (name == u"BezFilter") {
        feld = m_skFilter;
        text = QStringLiteral("-");
    }
    if (!feld)
        return;
    feld->lineEdit()->setText(text);
    speichern(1);
}

} // namespace Eingabe
