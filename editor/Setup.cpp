// Setup – the settings dialog of the editor.
#include "Setup.h"

#include "Benutzer.h"
#include "Codepage.h"
#include "Dateien.h"
#include "Dialog.h"
#include "EinstellungenSichern.h"
#include "Farbwert.h"
#include "FensterplatzQt.h"
#include "Ini.h"
#include "Klang.h"
#include "Ordner.h"
#include "Programmende.h"
#include "Protokoll.h"
#include "Pfad.h"
#include "Schritt.h"
#include "SchrittCodeFeld.h"
#include "Standort.h"
#include "Starter.h"
#include "TerminListe.h"
#include "TextDatei.h"
#include "Texte.h"
#include "Z_Alles.h"
#include "Z_String.h"
#include "Zahlformat.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Eingabe {

namespace {

const QString kAllgemein = QStringLiteral("Allgemein");
const QString kBenutzername = QStringLiteral("Benutzername");
const QString kDciVorgabe = QStringLiteral("Feiertag.dci*astro.dci");
constexpr int kTwipsBreite = 7890;   // designed size
constexpr int kTwipsHoehe = 5910;
constexpr int kUserLaenge = 99;

// Help context of each tab, in tab order.
constexpr int kHilfeKontext[] = {291, 292, 295, 294, 293, 296};

const QList<QString> kAutoPrintEintraege = {
    QStringLiteral("-"),          QStringLiteral("1, 7, 14, 21, 28"), QStringLiteral("Montag"),
    QStringLiteral("Montag, Donnerstag"), QStringLiteral("Samstag"), QStringLiteral("1"),
    QStringLiteral("1, 15, 30, Montag"), QStringLiteral("1, Sonntag"),
};

// German order without regard to case: "Köln" before "Krefeld".
bool vorSortiert(const QString &a, const QString &b)
{
    static const QCollator deutsch = [] {
        QCollator c{QLocale(QLocale::German, QLocale::Germany)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return deutsch.compare(a, b) < 0;
}

// Adds the item at its place in a combo sorted as German text.
void sortiertEinfuegen(QComboBox *combo, const QString &text, const QVariant &daten = QVariant())
{
    int i = 0;
    while (i < combo->count() && !vorSortiert(text, combo->itemText(i)))
        ++i;
    combo->insertItem(i, text, daten);
}

void sortiertEinfuegen(QListWidget *liste, QListWidgetItem *eintrag)
{
    int i = 0;
    while (i < liste->count() && !vorSortiert(eintrag->text(), liste->item(i)->text()))
        ++i;
    liste->insertItem(i, eintrag);
}

QComboBox *neueCombo(QWidget *eltern, const char *name, bool editierbar)
{
    auto *c = new QComboBox(eltern);
    c->setObjectName(QString::fromUtf8(name));
    c->setEditable(editierbar);
    // Enter in the text belongs to the dialog's OK button, not to the list.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QCheckBox *neuerHaken(QWidget *eltern, const char *name, const QString &text)
{
    auto *b = new QCheckBox(text, eltern);
    b->setObjectName(QString::fromUtf8(name));
    return b;
}

const char *const kGrenze = "grenze";

// A text box that takes at most laenge typed characters. A longer text the
// program puts in (textSetzen) stays whole; the limit then follows it down as
// the user shortens it, so a key never adds beyond it.
QLineEdit *neueBox(QWidget *eltern, const char *name, int laenge)
{
    auto *e = new QLineEdit(eltern);
    e->setObjectName(QString::fromUtf8(name));
    e->setProperty(kGrenze, laenge);
    e->setMaxLength(laenge);
    QObject::connect(e, &QLineEdit::textEdited, e,
                     [e, laenge](const QString &text) { e->setMaxLength(std::max(laenge, int(text.size()))); });
    return e;
}

// Puts a stored or chosen text into a box of neueBox whole, whatever its limit.
void textSetzen(QLineEdit *box, const QString &text)
{
    box->setMaxLength(std::max(box->property(kGrenze).toInt(), int(text.size())));
    box->setText(text);
}

// The label beside a field. The field takes its text as its accessible name,
// the name the dialog's boxes call the field by.
QLabel *beschriftung(QWidget *eltern, const QString &text, QWidget *feld)
{
    auto *l = new QLabel(text, eltern);
    l->setBuddy(feld);
    feld->setAccessibleName(text);
    return l;
}

QPushButton *neuerKnopf(QWidget *eltern, const char *name, const QString &text)
{
    auto *k = new QPushButton(text, eltern);
    k->setObjectName(QString::fromUtf8(name));
    k->setAutoDefault(false);
    return k;
}

// A tab page with its bold heading across the top; the caller fills the layout.
QVBoxLayout *neueSeite(QWidget *seite, const QString &ueberschrift)
{
    auto *layout = new QVBoxLayout(seite);
    auto *kopf = new QLabel(ueberschrift, seite);
    kopf->setObjectName(QStringLiteral("lblUeberschrift"));
    QFont f = kopf->font();
    f.setBold(true);
    kopf->setFont(f);
    layout->addWidget(kopf);
    return layout;
}

// A text box with its "Suche" button beside it, indented under its check box.
QHBoxLayout *dateiZeile(QLineEdit *box, QPushButton *knopf)
{
    auto *zeile = new QHBoxLayout;
    zeile->addSpacing(20);
    zeile->addWidget(box, 1);
    zeile->addWidget(knopf);
    return zeile;
}

} // namespace

// ---------------------------------------------------------------------------
// Rules

namespace SetupRegeln {

QList<Stadt> OrteLesen(const QString &datei)
{
    QList<Stadt> staedte;
    if (!FileExists(datei))
        return staedte;
    for (const QString &zeile : TextDatei::readLines(Pfad::findNoCase(datei))) {
        if (ParamSplit(zeile, QStringLiteral(";")) < 4)
            continue;
        staedte.append(Stadt{ParamList[1], ParamList[2], ParamList[3], ParamList[4]});
    }
    return staedte;
}

QString ZahlText(const QString &text)
{
    const double wert = Val(text);
    if (!std::isfinite(wert))
        return QStringLiteral("0");
    return QString::number(wert, 'g', 12);
}

QString AdressName(const QString &text)
{
    QString name = TrimBlanks(text.left(7).toLower());
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

QString DciOut(const QStringList &angehakt)
{
    QString wert;
    for (const QString &name : angehakt)
        wert += name + u'*';
    return wert;
}

QString FremdeZeichen(const QString &wert)
{
    // The settings file has the data file's code page.
    QStringList zeichen;
    for (const char32_t c : Codepage::unencodable(wert).toUcs4())
        zeichen << QString::fromUcs4(&c, 1);
    return zeichen.join(u' ');
}

QString Haltbar(const QString &wert)
{
    return TrimBlanks(Codepage::decode(Codepage::encode(TrimBlanks(wert))).left(kIniWertLaenge));
}

QString HaltbarFrage(const QString &feld, const QString &wert)
{
    const QString zeichen = FremdeZeichen(wert);
    // Counted as the file counts: a character of no code page is one "?".
    const qsizetype laenge = Codepage::encode(TrimBlanks(wert)).size();
    const bool zuLang = laenge > kIniWertLaenge;
    if (zeichen.isEmpty() && !zuLang)
        return QString();
    const QString laengeSatz = Zahlformat(double(laenge), QStringLiteral("#,##0"))
                               + QStringLiteral(" Zeichen lang; die Einstellungsdatei kann davon nur ")
                               + QString::number(kIniWertLaenge) + QStringLiteral(" speichern, der Rest würde abgeschnitten.");
    QString frage = QStringLiteral("Das Feld »") + feld + u'«';
    if (!zeichen.isEmpty()) {
        frage += QStringLiteral(" enthält Zeichen, die die Einstellungsdatei nicht speichern kann: ") + zeichen
                 + QStringLiteral("~Sie würden als »?« gespeichert.");
        if (zuLang)
            frage += QStringLiteral("~Außerdem ist der Text ") + laengeSatz;
    } else {
        frage += QStringLiteral(" ist ") + laengeSatz;
    }
    return frage + QStringLiteral("~~Trotzdem so speichern?~Mit »Nein« wird nichts gespeichert, und Sie können das Feld "
                                  "ändern.");
}

} // namespace SetupRegeln

// ---------------------------------------------------------------------------
// Keys and controls

// How a key is shown in its control.
struct Setup::Feld {
    enum Art {
        Haken,          // check box: 0 or 1, anything else the default
        HakenNichtNull, // check box: ticked for any number but 0
        Text,           // text box or editable combo: the text as stored
        Zahl,           // text box: the number the text begins with
        Index,          // drop-down list: the item index, out of range the default
        Regler,         // slider: its position, out of range the default
    };
    QString abschnitt; // "" the program section
    QString schluessel;
    QString vorgabe;
    Art art;
    QWidget *control;
};

QList<Setup::Feld> Setup::felder() const
{
    using F = Feld;
    return {
        {{}, QStringLiteral("AusgabeNurEinmal"), QStringLiteral("1"), F::Haken, m_einmal},
        {{}, QStringLiteral("DelvorAusBeiNix"), QStringLiteral("1"), F::Haken, m_ausNull},
        {{}, QStringLiteral("UseMeldenAn4Out"), QStringLiteral("1"), F::HakenNichtNull, m_meldenAn},
        {{}, QStringLiteral("Sound"), QStringLiteral("0"), F::Haken, m_sound},
        {{}, QStringLiteral("SoundFile"), QString(), F::Text, m_soundDatei},
        {{}, QStringLiteral("ZufallsTermine"), QStringLiteral("0"), F::Haken, m_zufall},
        {{}, QStringLiteral("ZufallsTermineFile"), QStringLiteral("Delvor.Daz"), F::Text, m_zufallsDatei},
        {{}, QStringLiteral("MsgHeader1"), QStringLiteral("Meldungen für {User}."), F::Text, m_kopf},
        {{}, QStringLiteral("Lieblingsausdruck"), QStringLiteral("1"), F::Index, m_lieblings},
        {{}, QStringLiteral("TerminAutoPrint2"), QStringLiteral("-"), F::Text, m_autoPrint},
        {{}, QStringLiteral("Ostrunekvorschau"), QStringLiteral("0"), F::Index, m_ostrunek},
        {{}, QStringLiteral("SpeicherAlleGelöschten"), QStringLiteral("0"), F::Haken, m_geloeschte},
        {{}, QStringLiteral("SpeicherZyk"), QStringLiteral("0"), F::Haken, m_zyklen},
        {{}, QStringLiteral("BestätigeLöschen"), QStringLiteral("1"), F::Haken, m_bestaetigen},
        {{}, QStringLiteral("Neu2MonBlatt"), QStringLiteral("1"), F::Haken, m_neuMonBlatt},
        {{}, QStringLiteral("MonBlattInf"), QStringLiteral("1"), F::Haken, m_monBlattInf},
        {{}, QStringLiteral("TxtEingabeGr"), QStringLiteral("15"), F::Regler, m_meldGroesse},
        {{}, QStringLiteral("Tagefrüher"), QStringLiteral("1T"), F::Text, m_von},
        {{}, QStringLiteral("Tagespäter"), QStringLiteral("-"), F::Text, m_bis},
        {{}, QStringLiteral("Ostlänge"), Standort::OstlaengeVorgabe, F::Text, m_laenge},
        {{}, QStringLiteral("NordBreite"), Standort::NordBreiteVorgabe, F::Text, m_breite},
        {kAllgemein, QStringLiteral("UT"), Standort::ZoneVorgabe, F::Zahl, m_ut},
        {kAllgemein, QStringLiteral("Ortsname"), QString(), F::Text, m_ort},
        {{}, QStringLiteral("Mondphase"), QStringLiteral("1"), F::Haken, m_mond},
        {{}, QStringLiteral("Sonnenzeit"), QStringLiteral("1"), F::Haken, m_sonne},
        {{}, QStringLiteral("MESZ"), QStringLiteral("1"), F::Haken, m_mesz},
    };
}

namespace {

// Keys in the order the dialog reads them when it loads.
const QStringList kLeseFolge = {
    QStringLiteral("AusgabeNurEinmal"), QStringLiteral("SpeicherAlleGelöschten"), QStringLiteral("SpeicherZyk"),
    QStringLiteral("BestätigeLöschen"), QStringLiteral("Tagefrüher"), QStringLiteral("Tagespäter"),
    QStringLiteral("Ostlänge"), QStringLiteral("Ortsname"), QStringLiteral("UT"), QStringLiteral("NordBreite"),
    QStringLiteral("Mondphase"), QStringLiteral("Sonnenzeit"), QStringLiteral("MESZ"),
    QStringLiteral("Neu2MonBlatt"), QStringLiteral("MonBlattInf"), QStringLiteral("DelvorAusBeiNix"),
    QStringLiteral("TxtEingabeGr"), QStringLiteral("UseMeldenAn4Out"), QStringLiteral("MsgHeader1"),
    QStringLiteral("TerminAutoPrint2"), QStringLiteral("Lieblingsausdruck"), QStringLiteral("Ostrunekvorschau"),
    QStringLiteral("Sound"), QStringLiteral("SoundFile"), QStringLiteral("ZufallsTermine"),
    QStringLiteral("ZufallsTermineFile"),
};

// Keys in the order the OK action writes them; the three without a control of
// their own are written by the OK action itself.
const QString kSonneSize = QStringLiteral("SonneSize");
const QString kInfoAstro = QStringLiteral("InfoAstro");
const QString kDciOut = QStringLiteral("DCIout");
const QStringList kSchreibFolge = {
    QStringLiteral("AusgabeNurEinmal"), QStringLiteral("Tagefrüher"), QStringLiteral("Tagespäter"),
    QStringLiteral("Sound"), QStringLiteral("SoundFile"), QStringLiteral("ZufallsTermine"),
    QStringLiteral("ZufallsTermineFile"), QStringLiteral("TerminAutoPrint2"), QStringLiteral("Lieblingsausdruck"),
    QStringLiteral("Ostrunekvorschau"), QStringLiteral("DelvorAusBeiNix"), QStringLiteral("SpeicherAlleGelöschten"),
    QStringLiteral("SpeicherZyk"), QStringLiteral("BestätigeLöschen"), QStringLiteral("Ostlänge"),
    QStringLiteral("NordBreite"), QStringLiteral("UT"), kSonneSize, QStringLiteral("Ortsname"),
    QStringLiteral("Mondphase"), kInfoAstro, QStringLiteral("Sonnenzeit"), QStringLiteral("MESZ"),
    QStringLiteral("Neu2MonBlatt"), QStringLiteral("MonBlattInf"), QStringLiteral("TxtEingabeGr"),
    QStringLiteral("MsgHeader1"), QStringLiteral("UseMeldenAn4Out"), kDciOut,
};

std::function<void()> &spezialEingabe()
{
    static std::function<void()> eingabe;
    return eingabe;
}

// The whole number a stored text stands for, or -1 when it is none.
int ganzeZahl(const QString &text)
{
    const double wert = Val(text);
    if (!std::isfinite(wert) || wert != std::floor(wert) || std::abs(wert) > 1e6)
        return -1;
    return int(wert);
}

} // namespace

// ---------------------------------------------------------------------------
// Building

Setup::Setup(const SetupAnbindung &anbindung, QWidget *hauptfenster)
    : QDialog(hauptfenster, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_anbindung(anbindung)
{
    setObjectName(QStringLiteral("Setup"));
    setWindowTitle(QStringLiteral("Delvor - Einstellungen"));
    setModal(true);
    aufbauen();
}

void Setup::setSpezialEingabe(std::function<void()> eingabe) { spezialEingabe() = std::move(eingabe); }

void Setup::aufbauen()
{
    m_nachbessern = new QTimer(this);
    m_nachbessern->setObjectName(QStringLiteral("TimerNachbessern"));
    m_nachbessern->setSingleShot(true);
    m_nachbessern->setInterval(500);
    connect(m_nachbessern, &QTimer::timeout, this, &Setup::nachbessern);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab"));
    // Every tab caption visible at once; the window grows to fit them.
    m_tabs->tabBar()->setUsesScrollButtons(false);
    m_tabs->addTab(seiteTerminausgabe(), QStringLiteral("Terminausgabe"));
    m_tabs->addTab(seiteTermineingabe(), QStringLiteral("Termineingabe"));
    m_tabs->addTab(seiteVorgaben(), QStringLiteral("Vorgaben"));
    m_tabs->addTab(seiteAstro(), QStringLiteral("Sonne, Mond und..."));
    m_tabs->addTab(seiteSonstiges(), QStringLiteral("Sonstiges"));
    m_tabs->addTab(seiteEinzug(), QStringLiteral("Einzugs-Dateien"));

    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("BefOk"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &Setup::accept);

    auto *haupt = new QVBoxLayout(this);
    haupt->addWidget(m_tabs, 1);
    haupt->addWidget(m_ok);

    // A stored text its control could not show is written back until the
    // control changes, by the user or by a button of the dialog.
    for (const Feld &f : felder()) {
        const auto vergessen = [this, schluessel = f.schluessel] { m_unzeigbareWerte.remove(schluessel); };
        if (f.art == Feld::Haken)
            connect(static_cast<QCheckBox *>(f.control), &QCheckBox::toggled, this, vergessen);
        else if (f.art == Feld::Index)
            connect(static_cast<QComboBox *>(f.control), &QComboBox::currentIndexChanged, this, vergessen);
        else if (f.art == Feld::Regler)
            connect(static_cast<QSlider *>(f.control), &QSlider::valueChanged, this, vergessen);
    }

    // Key preview: the dialog sees every key before its controls.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    // The designed size, scaled to the screen; never smaller than the controls need.
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
    const QSize entworfen(qRound(kTwipsBreite / 1440.0 * dpi), qRound(kTwipsHoehe / 1440.0 * dpi));
    setFixedSize(entworfen.expandedTo(minimumSizeHint()));
}

QWidget *Setup::seiteTerminausgabe()
{
    auto *seite = new QWidget;
    QVBoxLayout *layout = neueSeite(seite, QStringLiteral("Grundsätzliche Einstellungen zur Termin-Ausgabe"));
    m_einmal = neuerHaken(seite, "OSetEinmal", QStringLiteral("Termine nur einmal täglich ausgeben "));
    m_ausNull = neuerHaken(seite, "OSetAusNull", QStringLiteral("Sofort beenden, wenn keine Termine"));
    m_meldenAn = neuerHaken(seite, "OSetUseMeldenAn4Out", QStringLiteral("\"Melden an\" berücksichtigen"));
    m_sound = neuerHaken(seite, "OSetSound", QStringLiteral("Erkennungsmelodie bei Ausgabe"));
    m_soundDatei = neueBox(seite, "OtxtSound", 255);
    m_sucheSound = neuerKnopf(seite, "befSuchSnd", QStringLiteral("Suche"));
    m_zufall = neuerHaken(seite, "OSetRndDat", QStringLiteral("Zufallsmeldung ausgeben"));
    m_zufallsDatei = neueBox(seite, "OTxtRndDat", 255);
    m_sucheZufall = neuerKnopf(seite, "befSuchRnd", QStringLiteral("Suche"));
    // The file boxes are named by their check boxes above them.
    m_soundDatei->setAccessibleName(m_sound->text());
    m_zufallsDatei->setAccessibleName(m_zufall->text());
    m_kopf = neueCombo(seite, "oKombiMsgHead1", true);
    m_lieblings = neueCombo(seite, "oKombiPrintLieblings", false);
    m_autoPrint = neueCombo(seite, "oKombiListeAutoPrint", true);
    m_ostrunek = neueCombo(seite, "oKombiListeOstrunek", false);

    for (QWidget *w : {static_cast<QWidget *>(m_einmal), static_cast<QWidget *>(m_ausNull),
                       static_cast<QWidget *>(m_meldenAn), static_cast<QWidget *>(m_sound)})
        layout->addWidget(w);
    layout->addLayout(dateiZeile(m_soundDatei, m_sucheSound));
    layout->addWidget(m_zufall);
    layout->addLayout(dateiZeile(m_zufallsDatei, m_sucheZufall));
    auto *form = new QFormLayout;
    form->addRow(beschriftung(seite, QStringLiteral("Hinweis-Text für Terminausgaben"), m_kopf), m_kopf);
    form->addRow(beschriftung(seite, QStringLiteral("Bevorzugter Terminausdruck als"), m_lieblings), m_lieblings);
    form->addRow(beschriftung(seite, QStringLiteral("Automatischer Ausdruck wenn"), m_autoPrint), m_autoPrint);
    form->addRow(beschriftung(seite, QStringLiteral("Einträge aus dem Zuvrigs-Ostrunek"), m_ostrunek), m_ostrunek);
    layout->addLayout(form);
    layout->addStretch(1);

    connect(m_sound, &QCheckBox::toggled, m_soundDatei, &QWidget::setEnabled);
    connect(m_zufall, &QCheckBox::toggled, m_zufallsDatei, &QWidget::setEnabled);
    connect(m_sucheSound, &QPushButton::clicked, this, &Setup::sucheTondatei);
    connect(m_sucheZufall, &QPushButton::clicked, this, &Setup::sucheZufallsdatei);
    return seite;
}

QWidget *Setup::seiteTermineingabe()
{
    auto *seite = new QWidget;
    QVBoxLayout *layout = neueSeite(seite, QStringLiteral("Grundsätzliche Einstellungen zur Termin-Eingabe"));
    m_geloeschte = neuerHaken(seite, "OSetSpeicherAlleGelöschten",
                              QStringLiteral("&Manuell Gelöschtes in die Liste der abgelaufenen Termine übernehmen"));
    m_zyklen = neuerHaken(seite, "OSetSpeicherZyklen",
                          QStringLiteral("&Abgelaufene Zyklen in die Liste der abgelaufenen Termine übernehmen"));
    m_bestaetigen = neuerHaken(seite, "OSetBestätigeLöschen", QStringLiteral("&Bestätigung bei manuellem Löschen"));
    m_neuMonBlatt = neuerHaken(seite, "OSetNeu2MonBlatt", QStringLiteral("Termin &neu erstellen startet das Monatsblatt"));
    m_monBlattInf = neuerHaken(seite, "OSetMonBlattInf", QStringLiteral("Termine im Monatsblatt kennzeichnen"));
    m_meldGroesse = new QSlider(Qt::Horizontal, seite);
    m_meldGroesse->setObjectName(QStringLiteral("oSliderMeldSize"));
    m_meldGroesse->setRange(10, 50);
    m_meldGroesse->setTickPosition(QSlider::TicksBelow);
    m_meldGroesse->setTickInterval(5);
    m_meldGroesse->setPageStep(5);

    for (QWidget *w : {static_cast<QWidget *>(m_geloeschte), static_cast<QWidget *>(m_zyklen),
                       static_cast<QWidget *>(m_bestaetigen), static_cast<QWidget *>(m_neuMonBlatt),
                       static_cast<QWidget *>(m_monBlattInf)})
        layout->addWidget(w);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("Größe des Meldungs-Eingabefeldes"), seite));
    auto *reglerZeile = new QHBoxLayout;
    auto *wert = new QLabel(seite);
    wert->setMinimumWidth(wert->fontMetrics().horizontalAdvance(QStringLiteral("50 %")) + 4);
    wert->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(m_meldGroesse, &QSlider::valueChanged, wert,
            [wert](int n) { wert->setText(QString::number(n) + QStringLiteral(" %")); });
    reglerZeile->addWidget(m_meldGroesse, 1);
    reglerZeile->addWidget(wert);
    layout->addLayout(reglerZeile);
    layout->addStretch(1);
    return seite;
}

QWidget *Setup::seiteVorgaben()
{
    auto *seite = new QWidget;
    QVBoxLayout *layout = neueSeite(seite, QStringLiteral("Für einige Eingaben können Sie die Vorschläge fest vorgeben"));
    m_von = neueCombo(seite, "KSetVon", true);
    m_bis = neueCombo(seite, "KSetBis", true);
    m_adresse = neueCombo(seite, "KSetAdresse", true);
    auto *hinzu = neuerKnopf(seite, "BefAdrEdit(1)", QStringLiteral("&hinzufügen"));
    auto *weg = neuerKnopf(seite, "BefAdrEdit(0)", QStringLiteral("&entfernen"));
    auto *user = neuerKnopf(seite, "befUserName", QStringLiteral("Benutzer&name..."));

    auto *form = new QFormLayout;
    form->addRow(beschriftung(seite, QStringLiteral("Termin früher melden"), m_von), m_von);
    form->addRow(beschriftung(seite, QStringLiteral("Termin später melden"), m_bis), m_bis);
    form->addRow(beschriftung(seite, QStringLiteral("Netzadressen Auswahl"), m_adresse), m_adresse);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(hinzu);
    knoepfe->addWidget(weg);
    knoepfe->addStretch(1);
    form->addRow(QString(), knoepfe);
    layout->addLayout(form);
    layout->addSpacing(8);
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(user);
    zeile->addStretch(1);
    layout->addLayout(zeile);
    layout->addStretch(1);

    connect(hinzu, &QPushButton::clicked, this, [this] { adresseBearbeiten(true); });
    connect(weg, &QPushButton::clicked, this, [this] { adresseBearbeiten(false); });
    connect(user, &QPushButton::clicked, this, &Setup::benutzerName);
    return seite;
}

QWidget *Setup::seiteAstro()
{
    auto *seite = new QWidget;
    QVBoxLayout *layout = neueSeite(seite, QStringLiteral("Astronomische Hinweise"));
    m_mond = neuerHaken(seite, "OSetMond", QStringLiteral("Mondphasen anzeigen"));
    m_sonne = neuerHaken(seite, "OSetSonne", QStringLiteral("Sonnen Auf- und Untergangszeiten anzeigen"));
    m_mesz = neuerHaken(seite, "oMESZauto", QStringLiteral("Sommerzeit automatisch berücksichtigen"));
    m_laenge = neueBox(seite, "TSetLänge", 20);
    m_breite = neueBox(seite, "TSetBreite", 20);
    m_ut = neueBox(seite, "TSetUT", 20);
    m_ort = neueBox(seite, "TSetOrt", 20);
    m_stadt = neueCombo(seite, "KSetStadt", false);
    m_sonneGroesse = neueCombo(seite, "KSetSonneSize", true);
    auto *keine = neuerKnopf(seite, "befNoAstro", QStringLiteral("Keine Astro-Hinweise mehr"));
    keine->setToolTip(QStringLiteral("Alle astronomischen Hinweise abschalten"));

    for (QWidget *w : {static_cast<QWidget *>(m_mond), static_cast<QWidget *>(m_sonne), static_cast<QWidget *>(m_mesz)})
        layout->addWidget(w);
    auto *raster = new QGridLayout;
    raster->addWidget(beschriftung(seite, QStringLiteral("Grad östliche Länge"), m_laenge), 0, 0);
    raster->addWidget(m_laenge, 0, 1);
    raster->addWidget(beschriftung(seite, QStringLiteral("Grad nördliche Breite"), m_breite), 1, 0);
    raster->addWidget(m_breite, 1, 1);
    raster->addWidget(beschriftung(seite, QStringLiteral("Zeitzone (GMT ±)"), m_ut), 2, 0);
    raster->addWidget(m_ut, 2, 1);
    raster->addWidget(beschriftung(seite, QStringLiteral("Ort"), m_ort), 0, 2);
    raster->addWidget(m_ort, 0, 3);
    raster->addWidget(beschriftung(seite, QStringLiteral("Einige Städte..."), m_stadt), 1, 2);
    raster->addWidget(m_stadt, 1, 3);
    raster->addWidget(beschriftung(seite, QStringLiteral("Größe der Grafik..."), m_sonneGroesse), 2, 2);
    raster->addWidget(m_sonneGroesse, 2, 3);
    raster->setColumnStretch(1, 1);
    raster->setColumnStretch(3, 2);
    raster->setColumnMinimumWidth(2, 20);
    layout->addLayout(raster);
    auto *zeile = new QHBoxLayout;
    zeile->addStretch(1);
    zeile->addWidget(keine);
    layout->addLayout(zeile);
    layout->addStretch(1);

    connect(m_stadt, &QComboBox::activated, this, &Setup::stadtGewaehlt);
    connect(m_sonne, &QCheckBox::clicked, m_nachbessern, qOverload<>(&QTimer::start));
    connect(keine, &QPushButton::clicked, this, &Setup::keineAstroHinweise);
    return seite;
}

QWidget *Setup::seiteSonstiges()
{
    auto *seite = new QWidget;
    QVBoxLayout *layout = neueSeite(seite, QStringLiteral("Sonstige Einstellungen"));
    auto *schrift = neuerKnopf(seite, "BefSchrift", QStringLiteral("&Schrift und Farbe..."));
    auto *hinter = neuerKnopf(seite, "befHintergrund", QStringLiteral("&Hintergrundfarbe..."));
    auto *hinweis = new QLabel(QStringLiteral("Schrift und Farben der Terminliste; sie gelten auch für die Terminausgabe."), seite);
    hinweis->setWordWrap(true);
    layout->addWidget(hinweis);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(schrift);
    knoepfe->addWidget(hinter);
    knoepfe->addStretch(1);
    layout->addLayout(knoepfe);
    m_muster = new QLabel(QStringLiteral("So sehen die Termine in der Liste aus: 24.12.2027 Fr: Weihnachtsfeier"), seite);
    m_muster->setObjectName(QStringLiteral("lblMuster"));
    m_muster->setWordWrap(true);
    m_muster->setFrameShape(QFrame::StyledPanel);
    m_muster->setAutoFillBackground(true);
    m_muster->setMargin(6);
    layout->addWidget(m_muster);
    layout->addStretch(1);
    connect(schrift, &QPushButton::clicked, this, &Setup::schriftWaehlen);
    connect(hinter, &QPushButton::clicked, this, &Setup::hintergrundWaehlen);
    return seite;
}

QWidget *Setup::seiteEinzug()
{
    auto *seite = new QWidget;
    QVBoxLayout *layout = neueSeite(seite, QStringLiteral("Auswahl der Einzugs-Dateien für die Terminausgabe"));
    m_dci = new QListWidget(seite);
    m_dci->setObjectName(QStringLiteral("ListDCI"));
    m_dci->setAccessibleName(QStringLiteral("Einzugs-Dateien")); // named by its tab
    // Empty until a file is clicked: a placeholder text would stand there alone.
    m_dciInfo = new QLabel(seite);
    m_dciInfo->setObjectName(QStringLiteral("bezDCIInfo"));
    m_dciInfo->setWordWrap(true);
    m_dciInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *bearbeiten = neuerKnopf(seite, "befDCIedit", QStringLiteral("Einzugs-Datei bearbeiten..."));

    auto *zeile = new QHBoxLayout;
    zeile->addWidget(m_dci, 3);
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(m_dciInfo, 1);
    rechts->addWidget(bearbeiten);
    zeile->addLayout(rechts, 2);
    layout->addLayout(zeile, 1);

    connect(m_dci, &QListWidget::itemClicked, this, &Setup::dciGeklickt);
    // A double click edits the file and leaves the check mark as it was before
    // it (taken at each press, see eventFilter): every toggle of that entry
    // until the next press or key is undone, whatever order the clicks'
    // toggles arrive in.
    connect(m_dci, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *e) {
        m_dci->setCurrentItem(e);
        if (!dciBearbeiten())
            return;
        m_dciDoppel = e;
        e->setCheckState(m_dciVorKlick);
    });
    connect(m_dci, &QListWidget::itemChanged, this, [this](QListWidgetItem *e) {
        if (e == m_dciDoppel && e->checkState() != m_dciVorKlick)
            e->setCheckState(m_dciVorKlick);
    });
    connect(bearbeiten, &QPushButton::clicked, this, [this] { dciBearbeiten(); });
    return seite;
}

// ---------------------------------------------------------------------------
// Loading

bool Setup::zeigen()
{
    if (!m_geladen)
        laden();
    m_schliessbox = false;
    // Written from the dialog's own event loop: the dialog is open.
    QTimer::singleShot(0, this, [] { DebugLog(QStringLiteral("Einstellungen angezeigt")); });
    const bool beantwortet = Programmende::ausfuehren(*this);
    // Unloaded by the close box: the next opening loads afresh. What could not
    // be saved stays in the controls instead.
    if (m_schliessbox && m_gespeichert)
        m_geladen = false;
    m_schliessbox = false;
    return beantwortet;
}

void Setup::laden()
{
    if (parentWidget())
        setWindowIcon(parentWidget()->windowIcon());
    m_tabs->setCurrentIndex(0);
    FensterplatzQt::platzieren(this, FensterplatzQt::Regel::Bildschirm);

    // Fixed items; the sorted controls keep them in alphabetical order.
    m_von->clear();
    if (m_anbindung.skVon)
        for (int i = 0; i < m_anbindung.skVon->count(); ++i)
            m_von->addItem(m_anbindung.skVon->itemText(i));
    m_autoPrint->clear();
    for (const QString &t : kAutoPrintEintraege)
        sortiertEinfuegen(m_autoPrint, t);
    m_kopf->clear();
    for (const QString &t : {QString(), QStringLiteral("Meldungen für {User}."),
                             QStringLiteral("Meldungen für ") + UserName() + u'.'})
        sortiertEinfuegen(m_kopf, t);
    m_sonneGroesse->clear();
    m_sonneGroesse->addItem(QStringLiteral("--- aus ---"));
    for (int n = 50; n <= 300; n += 5)
        m_sonneGroesse->addItem(QString::number(n) + QStringLiteral(" %"));
    m_sonneGroesse->setCurrentText(IniReadDefault(QString(), QString(), kSonneSize, QStringLiteral("100")));
    m_lieblings->clear();
    m_lieblings->addItems({QStringLiteral("Liste"), QStringLiteral("Kalenderblatt")});
    m_lieblings->setCurrentIndex(0);

    // Cities: the list shows the names; each item carries its four fields.
    m_stadt->clear();
    for (const SetupRegeln::Stadt &s : SetupRegeln::OrteLesen(Pfad::join(ordnerPrg, QStringLiteral("Orte.Lst"))))
        sortiertEinfuegen(m_stadt, s.name, QStringList{s.name, s.breite, s.laenge, s.zone});
    m_stadt->setCurrentIndex(-1);

    m_bis->clear();
    for (int i = 0; i < m_von->count(); ++i)
        m_bis->addItem(m_von->itemText(i));
    m_ostrunek->clear();
    m_ostrunek->addItems({QStringLiteral("nicht Ausgeben"), QStringLiteral("nur für heute ausgeben"),
                          QStringLiteral("bis morgen ausgeben")});
    for (int n = 3; n <= 9; ++n)
        m_ostrunek->addItem(QStringLiteral("die nächsten ") + QString::number(n) + QStringLiteral(" Tage ausgeben"));
    m_ostrunek->setCurrentIndex(0);
    m_adresse->clear();
    if (m_anbindung.skAdresse)
        for (int i = 0; i < m_anbindung.skAdresse->count(); ++i)
            sortiertEinfuegen(m_adresse, m_anbindung.skAdresse->itemText(i));
    m_adresse->setCurrentIndex(-1);
    m_adresse->setEditText(QString());

    // Calendar files of the data folder, as the file system spells them.
    m_dciDoppel = nullptr;
    m_dci->clear();
    const QStringList dateien = QDir(ordnerDat).entryList({QStringLiteral("*.dci")}, QDir::Files | QDir::Hidden);
    ParamSplit(IniRead(QString(), QString(), kDciOut, kDciVorgabe), QStringLiteral("*"));
    QStringList angehakt;
    for (int i = 1; i <= ParamCount; ++i)
        angehakt << ParamList[i];
    for (const QString &name : dateien) {
        auto *eintrag = new QListWidgetItem(name);
        eintrag->setFlags(eintrag->flags() | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(angehakt.contains(name, Qt::CaseInsensitive) ? Qt::Checked : Qt::Unchecked);
        sortiertEinfuegen(m_dci, eintrag);
    }
    m_dci->setCurrentRow(-1);
    m_dciInfo->clear();

    schluesselLesen();
    musterZeigen();
    m_soundDatei->setEnabled(m_sound->isChecked());
    m_zufallsDatei->setEnabled(m_zufall->isChecked());
    m_nachbessern->start();
    m_geladen = true;
}

void Setup::schluesselLesen()
{
    m_unzeigbareWerte.clear();
    const QList<Feld> alle = felder();
    for (const QString &schluessel : kLeseFolge) {
        const auto f = std::find_if(alle.begin(), alle.end(), [&](const Feld &x) { return x.schluessel == schluessel; });
        if (f == alle.end())
            continue;
        const QString wert = IniRead(QString(), f->abschnitt, f->schluessel, f->vorgabe);
        bool unzeigbar = false; // a value the control cannot show
        switch (f->art) {
        case Feld::Haken: {
            int n = wert.isEmpty() ? 0 : ganzeZahl(wert);
            unzeigbar = n != 0 && n != 1;
            if (unzeigbar)
                n = ganzeZahl(f->vorgabe);
            static_cast<QCheckBox *>(f->control)->setChecked(n == 1);
            break;
        }
        case Feld::HakenNichtNull:
            static_cast<QCheckBox *>(f->control)->setChecked(Val(wert) != 0);
            break;
        case Feld::Text:
            if (auto *box = qobject_cast<QLineEdit *>(f->control))
                textSetzen(box, wert);
            else
                static_cast<QComboBox *>(f->control)->setEditText(wert);
            break;
        case Feld::Zahl:
            textSetzen(static_cast<QLineEdit *>(f->control), wert.isEmpty() ? QString() : SetupRegeln::ZahlText(wert));
            break;
        case Feld::Index: {
            auto *combo = static_cast<QComboBox *>(f->control);
            int n = ganzeZahl(wert);
            unzeigbar = n < 0 || n >= combo->count();
            if (unzeigbar)
                n = ganzeZahl(f->vorgabe);
            combo->setCurrentIndex(n);
            break;
        }
        case Feld::Regler: {
            auto *regler = static_cast<QSlider *>(f->control);
            int n = ganzeZahl(wert);
            unzeigbar = n < regler->minimum() || n > regler->maximum();
            if (unzeigbar)
                n = ganzeZahl(f->vorgabe);
            regler->setValue(n);
            break;
        }
        }
        if (unzeigbar)
            m_unzeigbareWerte.insert(f->schluessel, wert);
    }
}

// ---------------------------------------------------------------------------
// Closing

void Setup::accept()
{
    if (!codesPruefen()) {
        m_schliessbox = false; // the dialog stays open, so the close box did not close it
        return;
    }
    QList<Schreibwert> werte = schreibwerte();
    if (!haltbarMachen(werte)) {
        m_schliessbox = false; // the dialog stays open, so the close box did not close it
        return;
    }
    m_gespeichert = okAktion(werte);
    QDialog::done(QDialog::Accepted);
}

void Setup::reject() { accept(); }

void Setup::closeEvent(QCloseEvent *event)
{
    m_schliessbox = true;
    QDialog::closeEvent(event); // runs reject(), which is the OK action
}

QString Setup::controlWert(const Feld &f) const
{
    switch (f.art) {
    case Feld::Haken:
    case Feld::HakenNichtNull:
        return static_cast<QCheckBox *>(f.control)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    case Feld::Text:
    case Feld::Zahl:
        if (auto *box = qobject_cast<QLineEdit *>(f.control))
            return box->text();
        return static_cast<QComboBox *>(f.control)->currentText();
    case Feld::Index:
        return QString::number(static_cast<QComboBox *>(f.control)->currentIndex());
    case Feld::Regler:
        return QString::number(static_cast<QSlider *>(f.control)->value());
    }
    return QString();
}

QString Setup::schreibWert(const Feld &f) const { return m_unzeigbareWerte.value(f.schluessel, controlWert(f)); }

QList<Setup::Schreibwert> Setup::schreibwerte() const
{
    QList<Schreibwert> werte;
    const QList<Feld> alle = felder();
    for (const QString &schluessel : kSchreibFolge) {
        if (schluessel == kSonneSize) {
            werte.append({QString(), kSonneSize, m_sonneGroesse->currentText(), m_sonneGroesse});
        } else if (schluessel == kInfoAstro) {
            const auto mond = std::find_if(alle.begin(), alle.end(), [&](const Feld &x) { return x.control == m_mond; });
            werte.append({QString(), kInfoAstro, schreibWert(*mond)});
        } else if (schluessel == kDciOut) {
            QStringList angehakt;
            for (int i = 0; i < m_dci->count(); ++i)
                if (m_dci->item(i)->checkState() == Qt::Checked)
                    angehakt << m_dci->item(i)->text();
            werte.append({QString(), kDciOut, SetupRegeln::DciOut(angehakt), m_dci});
        } else {
            const auto f = std::find_if(alle.begin(), alle.end(), [&](const Feld &x) { return x.schluessel == schluessel; });
            if (f == alle.end())
                continue;
            const bool getippt = f->art == Feld::Text || f->art == Feld::Zahl;
            werte.append({f->abschnitt, f->schluessel, schreibWert(*f), getippt ? f->control : nullptr});
        }
    }
    return werte;
}

bool Setup::haltbarMachen(QList<Schreibwert> &werte)
{
    for (Schreibwert &w : werte) {
        if (!w.control)
            continue;
        const QString frage = SetupRegeln::HaltbarFrage(w.control->accessibleName(), w.wert);
        if (frage.isEmpty())
            continue;
        if (!trotzdemSpeichern(frage)) {
            feldZeigen(w.control);
            return false;
        }
        w.wert = SetupRegeln::Haltbar(w.wert);
        // The field shows what is stored; a calendar file keeps its name.
        if (auto *box = qobject_cast<QLineEdit *>(w.control))
            textSetzen(box, w.wert);
        else if (auto *combo = qobject_cast<QComboBox *>(w.control))
            combo->setEditText(w.wert);
    }
    return true;
}

bool Setup::codesPruefen()
{
    const struct
    {
        QComboBox *feld;
        QString name;
        bool abgezogen;
    } codes[] = {
        {m_von, QStringLiteral("Termin früher melden"), true},
        {m_bis, QStringLiteral("Termin später melden"), false},
    };
    const QList<Feld> alle = felder();
    QList<QComboBox *> geaendert;
    for (const auto &c : codes) {
        // Key and default of the field, as the dialog loaded it.
        const auto f = std::find_if(alle.begin(), alle.end(), [&](const Feld &x) { return x.control == c.feld; });
        const QString text = c.feld->currentText();
        const QString gespeichert = IniRead(QString(), f->abschnitt, f->schluessel, f->vorgabe);
        if (text != gespeichert)
            geaendert.append(c.feld);
        // Refused as every step-code field refuses, its page shown.
        if (!SchrittCodeFeld::pruefen(c.feld, {c.name, c.abgezogen}, gespeichert, windowTitle(),
                                      [this, feld = c.feld] { feldZeigen(feld); }))
            return false;
    }
    // A code typed is stored as a new record's column takes it ("2w" and
    // "+2t" as "2W" and "+2T"), and shown so; one left as stored stays as
    // it is, as every stored value the user did not change.
    for (QComboBox *feld : std::as_const(geaendert))
        feld->setEditText(SchrittCodeSpalte(feld->currentText()));
    return true;
}

bool Setup::trotzdemSpeichern(const QString &frage)
{
    return Dialog::msgBox(PrepareMsgText(frage), Dialog::YesNo | Dialog::Exclamation | Dialog::DefaultButton2,
                          windowTitle())
           == Dialog::Yes;
}

void Setup::feldZeigen(QWidget *control)
{
    for (int i = 0; i < m_tabs->count(); ++i)
        if (m_tabs->widget(i)->isAncestorOf(control))
            m_tabs->setCurrentIndex(i);
    control->setFocus();
}

bool Setup::okAktion(const QList<Schreibwert> &werte)
{
    // Each write is checked: a settings file that cannot be written is
    // reported instead of passing for saved, after its first refused write.
    // A value in quotes, which the file gives back without them, is no
    // failure.
    EinstellungenSichern sichern(windowTitle());
    for (const Schreibwert &w : werte)
        sichern.schreiben(QString(), w.abschnitt, w.schluessel, w.wert);
    // An obsolete key is marked, never created.
    if (!IniRead(QString(), QString(), QStringLiteral("Zeitzone"), QString()).isEmpty())
        sichern.schreiben(QString(), QString(), QStringLiteral("Zeitzone"),
                          QStringLiteral("Eintrag kann gelöscht werden!"));
    const bool gespeichert = sichern.melden();

    if (QComboBox *sk = m_anbindung.skAdresse) {
        const QString text = sk->currentText();
        sk->clear();
        for (int i = 0; i < m_adresse->count(); ++i)
            sk->addItem(m_adresse->itemText(i));
        if (sk->isEditable())
            sk->setEditText(text);
        else
            sk->setCurrentIndex(sk->findText(text));
    }
    Q_EMIT adressenGeaendert(adressen());
    return gespeichert;
}

QStringList Setup::adressen() const
{
    QStringList liste;
    for (int i = 0; i < m_adresse->count(); ++i)
        liste << m_adresse->itemText(i);
    return liste;
}

// ---------------------------------------------------------------------------
// Handlers

void Setup::adresseBearbeiten(bool hinzufuegen)
{
    const QString name = SetupRegeln::AdressName(m_adresse->currentText());
    if (name.isEmpty())
        return; // an empty addressee is no addressee
    int gefunden = -1;
    for (int i = 0; i < m_adresse->count(); ++i)
        if (m_adresse->itemText(i).compare(name, Qt::CaseInsensitive) == 0)
            gefunden = i; // the last equal one
    if (hinzufuegen) {
        if (gefunden >= 0)
            return;
        // The stored list joins the addressees with "|".
        if (name.contains(u'|')) {
            Dialog::msgBox(QStringLiteral("Der Adressat »") + name
                               + QStringLiteral("« enthält das Zeichen »|«, das die Adressaten in den Einstellungen "
                                                "trennt. Er wird nicht hinzugefügt."),
                           Dialog::OKOnly | Dialog::Exclamation, windowTitle());
            return;
        }
        if (const QString zeichen = SetupRegeln::FremdeZeichen(name); !zeichen.isEmpty()) {
            Dialog::msgBox(QStringLiteral("Der Adressat »") + name
                               + QStringLiteral("« enthält Zeichen, die die Einstellungsdatei nicht speichern kann: ")
                               + zeichen + QStringLiteral(". Er wird nicht hinzugefügt."),
                           Dialog::OKOnly | Dialog::Exclamation, windowTitle());
            return;
        }
        sortiertEinfuegen(m_adresse, name);
    } else {
        if (gefunden < 0)
            return;
        m_adresse->removeItem(gefunden);
    }
    m_adresse->setCurrentIndex(-1);
    m_adresse->setEditText(QString());
}

void Setup::stadtGewaehlt(int index)
{
    const QStringList felder = m_stadt->itemData(index).toStringList();
    if (felder.size() < 4)
        return;
    textSetzen(m_ort, TrimBlanks(felder[0]));
    textSetzen(m_breite, TrimBlanks(felder[1]));
    textSetzen(m_laenge, TrimBlanks(felder[2]));
    textSetzen(m_ut, SetupRegeln::ZahlText(felder[3]));
}

void Setup::dciGeklickt(QListWidgetItem *eintrag)
{
    if (!eintrag)
        return;
    m_dciInfo->setText(IniRead(Pfad::join(ordnerDat, eintrag->text()), kAllgemein, QStringLiteral("Beschreibung"), QString()));
}

bool Setup::dciBearbeiten()
{
    QListWidgetItem *eintrag = m_dci->currentItem();
    if (!eintrag) {
        Dialog::msgBox(PrepareMsgText(QStringLiteral("Bitte eine Einzugsdatei wählen, die bearbeitet werden soll.")),
                       Dialog::OKOnly | Dialog::Information, QStringLiteral("Einzugs-Datei bearbeiten"));
        return false;
    }
    TextEditieren(Pfad::join(ordnerDat, eintrag->text()), 0);
    return true;
}

void Setup::keineAstroHinweise()
{
    m_mond->setChecked(false);
    m_sonne->setChecked(false);
    m_mesz->setChecked(false);
    for (int i = 0; i < m_dci->count(); ++i)
        if (m_dci->item(i)->text().contains(QLatin1String("astro"), Qt::CaseInsensitive))
            m_dci->item(i)->setCheckState(Qt::Unchecked);
    m_nachbessern->start();
}

void Setup::nachbessern()
{
    m_nachbessern->stop();
    m_sonneGroesse->setEnabled(m_sonne->isChecked());
}

void Setup::sucheZufallsdatei()
{
    if (!m_zufallsDatei->isEnabled())
        return;
    m_zufallsDatei->setFocus();
    const QString jetzt = m_zufallsDatei->text();
    const QString start = FileExists(jetzt) ? Pfad::join(ordnerDat, PathPart(jetzt, 3)) : QString();
    const QString datei = Dialog::openFile(QStringLiteral("Wählen Sie eine Zufalls-Termin-Datei"), start,
                                           QStringLiteral("Zufallstermine (*.daz);;Spruchsammlungen (*.bib);;Alles (*)"));
    if (!datei.isEmpty())
        textSetzen(m_zufallsDatei, datei);
}

void Setup::sucheTondatei()
{
    if (!m_soundDatei->isEnabled())
        return;
    m_soundDatei->setFocus();
    const QString jetzt = m_soundDatei->text();
    const QString start = FileExists(jetzt) ? Pfad::normal(jetzt) : QString();
    const QString datei = Dialog::openFile(QStringLiteral("Wählen Sie eine Tondatei"), start, QStringLiteral("Ton (*.wav)"));
    if (datei.isEmpty())
        return;
    textSetzen(m_soundDatei, datei);
    SoundPlay(datei);
}

void Setup::schriftWaehlen()
{
    QWidget *liste = m_anbindung.listeAnzeige;
    if (!liste)
        return;
    QFont font = liste->font();
    Dialog::Schriftwahl wahl;
    wahl.name = font.family();
    wahl.groesse = font.pointSizeF();
    wahl.fett = font.bold();
    wahl.kursiv = font.italic();
    wahl.unterstrichen = font.underline();
    wahl.durchgestrichen = font.strikeOut();
    wahl.farbe = FarbWert(liste->palette().color(liste->foregroundRole()));
    Dialog::font(QStringLiteral("Schriftart"), &wahl, 4, 25); // a cancel keeps the start values
    font.setFamily(wahl.name);
    if (wahl.groesse > 0)
        font.setPointSizeF(wahl.groesse);
    font.setBold(wahl.fett);
    font.setItalic(wahl.kursiv);
    font.setUnderline(wahl.unterstrichen);
    font.setStrikeOut(wahl.durchgestrichen);
    liste->setFont(font);
    QPalette pal = liste->palette();
    const QColor farbe = FarbeAusWert(wahl.farbe);
    pal.setColor(liste->foregroundRole(), farbe);
    pal.setColor(QPalette::Text, farbe);
    pal.setColor(QPalette::WindowText, farbe);
    liste->setPalette(pal);
    musterZeigen();
}

void Setup::musterZeigen()
{
    const QWidget *liste = m_anbindung.listeAnzeige;
    m_muster->setVisible(liste != nullptr);
    if (!liste)
        return;
    m_muster->setFont(liste->font());
    QPalette pal = m_muster->palette();
    pal.setColor(QPalette::Window, liste->palette().color(QPalette::Base));
    pal.setColor(QPalette::WindowText, liste->palette().color(liste->foregroundRole()));
    m_muster->setPalette(pal);
}

void Setup::hintergrundWaehlen()
{
    QWidget *liste = m_anbindung.listeAnzeige;
    if (!liste)
        return;
    qint32 farbe = FarbWert(liste->palette().color(QPalette::Base));
    if (!Dialog::colour(QStringLiteral("Farbe"), &farbe))
        return;
    QPalette pal = liste->palette();
    pal.setColor(QPalette::Base, FarbeAusWert(farbe));
    liste->setPalette(pal);
    musterZeigen();
}

void Setup::benutzerName()
{
    QString name = UserName().left(kUserLaenge);
    for (;;) {
        if (!Dialog::inputBox(QStringLiteral("Wählen Sie bitte einen Benutzernamen aus."), kBenutzername, &name))
            return;
        name = TrimBlanks(name.left(kUserLaenge));
        if (name.isEmpty())
            return;
        const QString frage = SetupRegeln::HaltbarFrage(kBenutzername, name);
        if (frage.isEmpty())
            break;
        if (trotzdemSpeichern(frage)) {
            name = SetupRegeln::Haltbar(name);
            break;
        }
        // "Nein": back to the input, with the name as typed.
    }
    IniWrite(QString(), kAllgemein, QStringLiteral("User"), name);
}

void Setup::hilfeZeigen()
{
    const int tab = m_tabs->currentIndex();
    if (tab >= 0 && tab < int(std::size(kHilfeKontext)))
        HelpShow(HelpFile(), kHilfeKontext[tab]);
}

bool Setup::eventFilter(QObject *objekt, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        m_dciDoppel = nullptr; // a key may toggle a check mark again
    if (event->type() == QEvent::MouseButtonPress && objekt == m_dci->viewport()) {
        m_dciDoppel = nullptr;
        if (const QListWidgetItem *e = m_dci->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint()))
            m_dciVorKlick = e->checkState();
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto *taste = static_cast<QKeyEvent *>(event);
        if (taste->key() == Qt::Key_F1 && !taste->isAutoRepeat()) {
            const Qt::KeyboardModifiers mod = taste->modifiers() & ~Qt::KeypadModifier;
            if (event->type() == QEvent::KeyPress && mod == Qt::NoModifier) {
                hilfeZeigen();
                return true;
            }
            if (event->type() == QEvent::KeyRelease && mod == Qt::ControlModifier) {
                if (spezialEingabe())
                    spezialEingabe()();
                return true;
            }
        }
    }
    return QDialog::eventFilter(objekt, event);
}

} // namespace Eingabe
