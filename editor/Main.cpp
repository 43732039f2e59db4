// Main – the editor's main window.
#include "Main.h"

#include "Austauschladen.h"
#include "Befehlsarten.h"
#include "Behandelt.h"

#include "Benutzer.h"
#include "DatumText.h"
#include "Datendatei.h"
#include "Dialog.h"
#include "Fehler.h"
#include "Ini.h"
#include "Kalender.h"
#include "Klang.h"
#include "Meldecode.h"
#include "Meldungsfeld.h"
#include "Namen.h"
#include "Ordner.h"
#include "Programmende.h"
#include "Protokoll.h"
#include "Reservierung.h"
#include "Schrift.h"
#include "Schritt.h"
#include "SchrittCodeFeld.h"
#include "Signalende.h"
#include "Startschritte.h"
#include "Statistik.h"
#include "Terminbefehle.h"
#include "TerminModell.h"
#include "Texte.h"
#include "TextBox.h"
#include "Uhr.h"
#include "Z_Alles.h"
#include "ZahlText.h"
#include "Zahlformat.h"
#include "Zustand.h"
#include "Zyklus.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace Eingabe {

namespace {

const QString kBereit = QStringLiteral("Bereit");

// "Bereit", or during a trial of another day the note that the data are only read.
QString bereitText()
{
    const QString probe = ProbelaufHinweis();
    return probe.isEmpty() ? kBereit : probe;
}

// The status panel's text while a field has the focus.
const struct
{
    const char *name;
    const char *text;
} kHilfen[] = {
    {"STDatum", "Wann ist der Termin? Doppelklick aktiviert das Kalenderblatt."},
    {"SKVon", "Wie früh soll die Meldung ausgegeben werden?"},
    {"SKBis", "Wie lange soll die Meldung ausgegeben werden?"},
    {"SKAdresse", "Auf welchen Stationen soll der Termin ausgegeben werden?"},
    {"SKFilter", "Legen Sie einen Termin-Ausgabe-Filter fest."},
    {"SKZyklus", "Soll der Termin nach Ablauf zyklisch wiederholt werden?"},
    {"STMeldung", "Wie lautet die Meldung?"},
};

// The help text of a field, "" for a field without one.
QString feldHilfe(const QWidget *feld)
{
    for (const auto &h : kHilfen)
        if (feld->objectName() == QLatin1String(h.name))
            return QString::fromUtf8(h.text);
    return QString();
}

// The step-code fields: the name their box gives them, whether the reader
// takes their code with "-" in front, and their column.
const struct CodeFeld
{
    const char *name;
    const char *beschriftung;
    bool abgezogen;
    Codeeingabe::Spalte wert;
} kCodeFelder[] = {
    {"SKVon", "melden ab", true, &TerminFelder::von},
    {"SKBis", "melden bis", false, &TerminFelder::bis},
    {"SKZyklus", "Zyklus", false, &TerminFelder::zyklus},
};

const CodeFeld *codeFeld(const QWidget *feld)
{
    for (const CodeFeld &c : kCodeFelder)
        if (feld->objectName() == QLatin1String(c.name))
            return &c;
    return nullptr;
}

SchrittCodeFeld::Art codeArt(const CodeFeld &c) { return {QString::fromUtf8(c.beschriftung), c.abgezogen}; }

QString einstellung(const QString &schluessel, const QString &vorgabe)
{
    return IniRead(QString(), QString(), schluessel, vorgabe);
}

qint32 farbWert(const QColor &c) { return qint32(c.red()) + 256 * qint32(c.green()) + 65536 * qint32(c.blue()); }

// A colour number of the settings; nothing for a value that is no colour.
std::optional<QColor> farbeAus(const QString &text)
{
    const double wert = Val(text);
    if (wert < 0 || wert > 0xFFFFFF)
        return std::nullopt;
    const auto w = qint32(wert);
    return QColor(w & 0xFF, (w >> 8) & 0xFF, (w >> 16) & 0xFF);
}

QString wahrText(bool b) { return b ? QStringLiteral("Wahr") : QStringLiteral("Falsch"); }

// Line breaks of the message box as the record model has them.
QString crlf(const QString &text) { return QString(text).replace(u'\n', QStringLiteral("\r\n")); }
QString lf(const QString &text) { return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// Where a place of vorher (the caret, a selection's anchor) stands in
// nachher, the same field's text in another form: after the same characters
// it stood after, as far as nachher still holds them, else after the last of
// them it holds. Characters match without regard to case, and "°°" matches
// the line break it is shown as.
int stelleIn(const QString &vorher, const QString &nachher, int stelle)
{
    const auto gleich = [](QChar a, QChar b) { return a == b || a.toCaseFolded() == b.toCaseFolded(); };
    const int n = int(vorher.size());
    const int m = int(nachher.size());
    stelle = std::clamp(stelle, 0, n);
    // What both begin and end with stays where it is; the rest between is
    // aligned character by character.
    int anfang = 0;
    while (anfang < n && anfang < m && gleich(vorher[anfang], nachher[anfang]))
        ++anfang;
    if (stelle <= anfang)
        return stelle;
    int ende = 0;
    while (ende < n - anfang && ende < m - anfang && gleich(vorher[n - 1 - ende], nachher[m - 1 - ende]))
        ++ende;
    if (stelle >= n - ende)
        return m - (n - stelle);
    const QStringView a = QStringView(vorher).mid(anfang, n - anfang - ende);
    const QStringView b = QStringView(nachher).mid(anfang, m - anfang - ende);
    const qsizetype breite = b.size() + 1;
    // A middle too long to align (a message pasted over another): after
    // what stays at the beginning.
    if ((a.size() + 1) * breite > (qsizetype(1) << 20))
        return anfang;
    const auto paar = [&](qsizetype i, qsizetype j) {
        return b[j] == u'\n' && a.mid(i, 2) == kZeilenumbruchImTermin;
    };
    // passend[i, j]: how many characters of a from i on and b from j on
    // match at most.
    std::vector<int> passend((a.size() + 1) * breite, 0);
    const auto p = [&](qsizetype i, qsizetype j) -> int & { return passend[size_t(i * breite + j)]; };
    for (qsizetype i = a.size() - 1; i >= 0; --i)
        for (qsizetype j = b.size() - 1; j >= 0; --j) {
            int best = std::max(p(i + 1, j), p(i, j + 1));
            if (gleich(a[i], b[j]))
                best = std::max(best, 1 + p(i + 1, j + 1));
            if (paar(i, j))
                best = std::max(best, 1 + p(i + 2, j + 1));
            p(i, j) = best;
        }
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < stelle - anfang && j < b.size()) {
        if (gleich(a[i], b[j]) && p(i, j) == 1 + p(i + 1, j + 1)) {
            ++i;
            ++j;
        } else if (paar(i, j) && p(i, j) == 1 + p(i + 2, j + 1)) {
            i += 2;
            ++j;
        } else if (p(i, j) == p(i + 1, j)) {
            ++i;
        } else {
            ++j;
        }
    }
    return anfang + int(j);
}

// The text of a line edit set without moving its caret more than needed:
// for the record it showed (derselbe) its caret and selection stay after
// the same characters; for another the caret keeps its index in the field
// being typed in.
void textSetzen(QLineEdit *feld, const QString &text, bool derselbe = true)
{
    const QString vorher = feld->text();
    if (vorher == text)
        return;
    const int pos = feld->cursorPosition();
    const int anfang = feld->hasSelectedText() ? feld->selectionStart() : pos;
    const int anker = anfang == pos ? anfang + int(feld->selectedText().size()) : anfang;
    feld->setText(text);
    if (derselbe) {
        const int nach = stelleIn(vorher, text, pos);
        const int ankerNach = anker == pos ? nach : stelleIn(vorher, text, anker);
        if (ankerNach == nach)
            feld->setCursorPosition(nach);
        else
            feld->setSelection(ankerNach, nach - ankerNach);
    } else if (feld->hasFocus()) {
        feld->setCursorPosition(std::min<int>(pos, int(text.size())));
    }
}

// The same for the message box, whose view keeps the line it was scrolled
// to, as far as the text allows; another record shown in a box without the
// focus begins at its start.
void textSetzen(QPlainTextEdit *feld, const QString &text, bool derselbe)
{
    const QString vorher = feld->toPlainText();
    if (vorher == text)
        return;
    if (!derselbe && !feld->hasFocus()) {
        feld->setPlainText(text);
        return;
    }
    const int pos = feld->textCursor().position();
    const int anker = feld->textCursor().anchor();
    const int oben = feld->verticalScrollBar()->value();
    feld->setPlainText(text);
    feld->verticalScrollBar()->setValue(oben);
    const int letzte = feld->document()->characterCount() - 1;
    QTextCursor schreibmarke = feld->textCursor();
    if (derselbe) {
        const int nach = stelleIn(vorher, text, pos);
        schreibmarke.setPosition(std::min(anker == pos ? nach : stelleIn(vorher, text, anker), letzte));
        schreibmarke.setPosition(std::min(nach, letzte), QTextCursor::KeepAnchor);
    } else {
        schreibmarke.setPosition(std::min(pos, letzte));
    }
    feld->setTextCursor(schreibmarke);
}

void hintergrund(QWidget *w, const QColor &farbe)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, farbe);
    pal.setColor(QPalette::Window, farbe);
    w->setPalette(pal);
}

// The date of a text, invalid when it is none.
QDate datumAus(const QString &text)
{
    QDateTime wert;
    return Schritt::textAlsDatum(text, &wert) ? wert.date() : QDate();
}

// The report day of the fields: the appointment's date minus (report-from)
// or plus (bis) the code; invalid when there is no date, the code field
// holds a text it refuses (abgelehnt) or the day cannot be worked out.
QDate meldetagVon(const QDate &termin, const QString &code, bool bis, bool abgelehnt)
{
    QDate tag;
    if (termin.isValid() && !abgelehnt)
        Ueberspringen([&] { tag = DatumPlusSchritt(bis ? code : QStringLiteral("-") + code, termin); });
    return tag;
}

// Whether a save where nobody may be asked may take a date typed into the
// record of the fields: only where the save keeps it as typed, its update
// neither archiving it (a report range in the past, which a save that may
// ask warns about first) nor moving it on by its cycle. Any date may be one
// still being typed ("24.12.202"): what a question would have stopped, or
// the user would have seen change, is not done.
bool ohneFrageNehmbar(const TerminFelder &felder, const QDate &datum)
{
    TerminFelder mit = felder;
    mit.datum = Schritt::datumText(datum);
    const QString record = TerminAusFeldern(mit);
    QStringList probe{record};
    bool bleibt = false;
    Ueberspringen([&] {
        TermineUpdateZyk(probe, 0);
        bleibt = probe == QStringList{record};
    });
    return bleibt;
}

// Ctrl+F2 in the message opens its zoom.
bool istZoomTaste(const QKeyEvent *k)
{
    return k->key() == Qt::Key_F2 && (k->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// The keys of a field's own undo and redo (Ctrl+Z, Ctrl+Shift+Z): the
// fields have none, Ctrl+Z is the record's undo alone.
bool istFeldUndo(const QKeyEvent *k) { return k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo); }

// The context menu of a field's line edit as the edit shows it; the entries
// of its own undo and redo stand disabled and run nothing (Qt connects them
// by name or by member, depending on its version).
void zeilenMenue(QLineEdit *zeile, const QPoint &ort)
{
    QMenu *menue = zeile->createStandardContextMenu();
    for (QAction *a : menue->actions()) {
        bool eigenes = false;
        for (const char *slot : {SLOT(undo()), SLOT(redo())})
            eigenes |= QObject::disconnect(a, SIGNAL(triggered()), zeile, slot);
        for (void (QLineEdit::*slot)() : {&QLineEdit::undo, &QLineEdit::redo})
            eigenes |= QObject::disconnect(a, &QAction::triggered, zeile, slot);
        if (eigenes)
            a->setEnabled(false);
    }
    menue->setAttribute(Qt::WA_DeleteOnClose);
    menue->popup(ort);
}

} // namespace

Main::Main(QWidget *parent, int ladePauseMs)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Delvor Eingabe"));
    m_laden = new Austauschladen(m_liste, ladePauseMs, this);
    aufbauen();
    rueckrufeSetzen();
    const double pixelJeTwip = logicalDpiX() / 1440.0;
    resize(int(Fensterlayout::kFensterBreite * pixelJeTwip), int(Fensterlayout::kFensterHoehe * pixelJeTwip));
}

Main::~Main()
{
    // The children die after the list model: nothing of theirs may reach it.
    m_liste.rueckrufe = {};
    m_laden->rueckrufe = {};
    for (QObject *c : findChildren<QObject *>()) {
        c->removeEventFilter(this);
        disconnect(c, nullptr, this, nullptr);
    }
    m_zeit->stop();
}

QLabel *Main::panel(const QString &key, const QString &text, const QString &tip)
{
    // The message panel and the date that gives it room are cut with "…".
    QLabel *l = key == QLatin1String("Status") || key == QLatin1String("Datum") ? new Meldungsfeld(this) : new QLabel(this);
    l->setText(text);
    l->setObjectName(key);
    l->setToolTip(tip);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

void Main::aufbauen()
{
    auto *zentral = new QWidget(this);
    auto *spalte = new QVBoxLayout(zentral);
    spalte->setContentsMargins(8, 10, 8, 6);
    spalte->setSpacing(4);

    m_modell = new TerminModell(m_liste, this);
    m_listeAnzeige = new QListView(zentral);
    m_listeAnzeige->setObjectName(QStringLiteral("ListeAnzeige"));
    m_listeAnzeige->setModel(m_modell);
    m_listeAnzeige->setUniformItemSizes(true);
    m_listeAnzeige->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listeAnzeige->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont listenSchrift(QStringLiteral("Courier New"), 12);
    listenSchrift.setStyleHint(QFont::TypeWriter);
    m_listeAnzeige->setFont(listenSchrift);
    connect(m_listeAnzeige->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &neu) { auswahlGeaendert(neu.isValid() ? neu.row() : -1); });
    m_listeAnzeige->installEventFilter(this);
    m_listeAnzeige->viewport()->installEventFilter(this);
    spalte->addWidget(m_listeAnzeige, 1);

    m_rahmen = new QFrame(zentral);
    m_rahmen->setObjectName(QStringLiteral("Rahmen"));
    m_rahmen->setFrameShape(QFrame::StyledPanel);
    auto *gitter = new QGridLayout(m_rahmen);
    gitter->setContentsMargins(8, 4, 8, 8);
    gitter->setHorizontalSpacing(8);
    gitter->setVerticalSpacing(2);
    spalte->addWidget(m_rahmen);

    auto beschriftung = [&](const QString &name, const QString &text, int spalteNr) {
        auto *l = new QLabel(text, m_rahmen);
        l->setObjectName(name);
        gitter->addWidget(l, 0, spalteNr);
        return l;
    };
    m_bezeichnung[0] = beschriftung(QStringLiteral("Bezeichnung(0)"), QStringLiteral("Datum"), 0);
    m_bezeichnung[1] = beschriftung(QStringLiteral("Bezeichnung(1)"), QStringLiteral("melden ab"), 1);
    m_bezeichnung[2] = beschriftung(QStringLiteral("Bezeichnung(2)"), QStringLiteral("melden bis"), 2);
    beschriftung(QStringLiteral("BezAdresse"), QStringLiteral("melden an"), 3);
    beschriftung(QStringLiteral("BezFilter"), QStringLiteral("Filter"), 4);
    beschriftung(QStringLiteral("BezZyklus"), QStringLiteral("Zyklus"), 5);

    m_stDatum = new QLineEdit(m_rahmen);
    m_stDatum->setObjectName(QStringLiteral("STDatum"));
    m_stDatum->setMaxLength(10);
    gitter->addWidget(m_stDatum, 1, 0);

    auto kombi = [&](const QString &name, int spalteNr) {
        auto *k = new QComboBox(m_rahmen);
        k->setObjectName(name);
        k->setEditable(true);
        k->setInsertPolicy(QComboBox::NoInsert);
        k->setCompleter(nullptr);
        k->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        k->setMinimumContentsLength(6);
        gitter->addWidget(k, 1, spalteNr);
        return k;
    };
    m_skVon = kombi(QStringLiteral("SKVon"), 1);
    m_skBis = kombi(QStringLiteral("SKBis"), 2);
    m_skAdresse = kombi(QStringLiteral("SKAdresse"), 3);
    m_skFilter = kombi(QStringLiteral("SKFilter"), 4);
    m_skZyklus = kombi(QStringLiteral("SKZyklus"), 5);

    auto datumsFeld = [&](const QString &name, int spalteNr) {
        auto *l = new QLabel(QStringLiteral("01.01.2099"), m_rahmen);
        l->setObjectName(name);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAutoFillBackground(true);
        l->setEnabled(false);
        gitter->addWidget(l, 2, spalteNr, Qt::AlignTop);
        return l;
    };
    m_bezIn = new QLabel(QStringLiteral("in 3 Tagen"), m_rahmen);
    m_bezIn->setObjectName(QStringLiteral("BezIn"));
    gitter->addWidget(m_bezIn, 2, 0, Qt::AlignTop);
    m_sbVon = datumsFeld(QStringLiteral("SBVon"), 1);
    m_sbBis = datumsFeld(QStringLiteral("SBBis"), 2);
    // The message in the large editor.
    auto *zoom = new QPushButton(QStringLiteral("zoom"), m_rahmen);
    zoom->setObjectName(QStringLiteral("bezZoomMeldung"));
    zoom->setFlat(true);
    zoom->setFocusPolicy(Qt::NoFocus);
    zoom->setCursor(Qt::PointingHandCursor);
    connect(zoom, &QPushButton::clicked, this, [this] { behandelt([this] { bezZoomMeldung_Click(); }); });
    gitter->addWidget(zoom, 2, 5, Qt::AlignRight | Qt::AlignBottom);

    m_stMeldung = new QPlainTextEdit(m_rahmen);
    m_stMeldung->setObjectName(QStringLiteral("STMeldung"));
    m_stMeldung->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_stMeldung->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_stMeldung->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_stMeldung->setTabChangesFocus(true);
    // Ctrl+Z is the record's undo alone: the box keeps no undo of its own.
    m_stMeldung->setUndoRedoEnabled(false);
    gitter->addWidget(m_stMeldung, 3, 0, 1, 6);
    gitter->setRowStretch(3, 1);
    for (int s = 0; s < 6; ++s)
        gitter->setColumnStretch(s, 1);

    setCentralWidget(zentral);

    // The order Enter and Tab move on in.
    QWidget *reihe[] = {m_stDatum, m_skVon, m_skBis, m_skAdresse, m_skFilter, m_skZyklus, m_stMeldung};
    setTabOrder(m_listeAnzeige, m_stDatum);
    for (size_t i = 0; i + 1 < std::size(reihe); ++i)
        setTabOrder(reihe[i], reihe[i + 1]);
    for (QWidget *w : reihe)
        w->installEventFilter(this);
    for (QComboBox *k : {m_skVon, m_skBis, m_skAdresse, m_skFilter, m_skZyklus}) {
        k->lineEdit()->installEventFilter(this);
        // Choosing from the list stores and shows the stored form; typing
        // stores on every key, some fields showing the stored form at once.
        // A step code the record cannot take is stored neither way; chosen
        // from the list it is refused at once, typed when the field is left.
        // Meanwhile the record holds the code the field had before the
        // typing, not what the typing stored on its way ("1000" of "1000W"),
        // so a save that asks nobody saves that.
        connect(k, &QComboBox::activated, this, [this, k] {
            behandelt([this, k] {
                if (codeAbgelehnt(k)) {
                    codeAbweisen(k);
                } else {
                    speichern(1);
                    m_codes.genommen();
                }
            });
        });
        const bool zeigen = k != m_skVon && k != m_skZyklus;
        connect(k->lineEdit(), &QLineEdit::textEdited, this, [this, k, zeigen] {
            behandelt([this, k, zeigen] {
                const CodeFeld *code = codeFeld(k);
                if (code)
                    m_codes.taste(code->wert);
                if (!codeAbgelehnt(k)) {
                    speichern(zeigen ? 1 : 0);
                    if (code)
                        m_codes.angenommen();
                } else {
                    m_codes.zuruecknehmen(code->wert);
                    Zeit_Timer(); // the report days of a refused text go at once
                }
            });
        });
    }
    m_stMeldung->viewport()->installEventFilter(this);
    m_listeAnzeige->viewport()->installEventFilter(this);
    m_stDatum->installEventFilter(this);
    m_sbVon->installEventFilter(this);
    m_sbBis->installEventFilter(this);
    connect(m_stMeldung, &QPlainTextEdit::textChanged, this, [this] { behandelt([this] { meldungGeaendert(); }); });

    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    // The panels' design font is 8 points. The message panel takes the room
    // its text needs from the date (cut then, whole in its tooltip), so a
    // field's help or a printout's file shows whole; never more, so a longer
    // text cannot run under the others (it is cut and shown whole in the
    // tooltip).
    QFont klein = statusBar()->font();
    if (klein.pointSizeF() > 8)
        klein.setPointSizeF(8);
    statusBar()->setFont(klein);
    statusBar()->setSizeGripEnabled(true);
    auto *statusPanel = static_cast<Meldungsfeld *>(
        panel(QStringLiteral("Status"), QStringLiteral("Status"), QStringLiteral("Allgemeiner Hinweis")));
    statusPanel->setFont(klein);
    statusBar()->addWidget(statusPanel, 1);
    statusBar()->addPermanentWidget(panel(QStringLiteral("Position"), QStringLiteral(" Termin 888 von 888 "),
                                          QStringLiteral("Position innerhalb der Terminliste")));
    QLabel *unsaved = panel(QStringLiteral("Unsaved"), QStringLiteral(" * "), QStringLiteral("* für nicht gespeichert"));
    unsaved->setMinimumWidth(unsaved->sizeHint().width());
    unsaved->setAlignment(Qt::AlignCenter);
    statusBar()->addPermanentWidget(unsaved);
    QLabel *datum = panel(QStringLiteral("Datum"), QString(), QStringLiteral("Aktuelles Datum"));
    statusBar()->addPermanentWidget(datum);
    statusBar()->addPermanentWidget(panel(QStringLiteral("Zeit"), QString(), QStringLiteral("Aktuelle Uhrzeit")));
    // The date gives up room only down to the longest weekday, day and month:
    // a field's help shows whole beside it, and the date is never blank.
    static_cast<Meldungsfeld *>(datum)->setMindestText(QStringLiteral(" Donnerstag, 30. September…"));
    statusPanel->setNachgebend(datum);

    m_zeit = new QTimer(this);
    m_zeit->setObjectName(QStringLiteral("Zeit"));
    m_zeit->setInterval(2000);
    connect(m_zeit, &QTimer::timeout, this, [this] { Zeit_Timer(); });
    m_zeit->start();

    m_timerAutoMakros = new QTimer(this);
    m_timerAutoMakros->setObjectName(QStringLiteral("TimerAutoMakros"));
    m_timerAutoMakros->setInterval(501);
    m_timerAutoMakros->setSingleShot(true);
    connect(m_timerAutoMakros, &QTimer::timeout, this, [this] { behandelt([this] { TimerAutoMakros_Timer(); }); });

    connect(m_listeAnzeige, &QListView::doubleClicked, this,
            [this] { behandelt([this] { mnuTerminVorschauen_Click(); }); });
    for (const char *name : {"BezAdresse", "BezFilter", "BezZyklus"})
        m_rahmen->findChild<QLabel *>(QString::fromLatin1(name))->installEventFilter(this);
    zentral->installEventFilter(this);
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, &Main::sitzungsEnde);
        // The application's quit (the desktop's session ends, a signal: Qt then
        // closes every window and leaves its loop), once the end is announced
        // and before anything is closed: the loaded window closes itself; that
        // close saves without asking anybody and ends the run, also for a
        // window that is hidden. A run ended otherwise (its own end, a
        // restart) is left alone.
        Programmende::beimQuit(this, [this] {
            if (m_geladen && !m_beenden && !ProgrammEndeLaeuft()) {
                m_anwendungEndet = true;
                close();
            }
        });
    }

    fensterBefehle();
    druckbefehleVerbinden();
    exportbefehleVerbinden();
    autoprint = [this](bool) { LieblingsausdruckDrucken(); };
}

void Main::rueckrufeSetzen()
{
    m_liste.rueckrufe.status = [this](const QString &text) { status(text); };
    m_liste.rueckrufe.sanduhr = [](bool an) {
        if (an)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else if (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    };
    m_liste.rueckrufe.anzeigen = [this] { felderAnzeigen(); };
    m_liste.rueckrufe.listeGeaendert = [this] { listeAbgleichen(); };
    m_liste.rueckrufe.beenden = [this] {
        m_beenden = true;
        QTimer::singleShot(0, this, [this] { close(); });
    };
    m_laden->rueckrufe.laeuft = [this](bool laeuft) { ladenAnzeigen(laeuft); };
    m_laden->rueckrufe.status = [this](const QString &text) { status(text); };
}

void Main::setDatumswahl(Datumswahl wahl)
{
    m_datumswahl = std::move(wahl);
    meldetageFreigeben();
}

void Main::meldetageFreigeben()
{
    // Where the fields take no input a picked report day would change the record.
    const bool waehlbar = bool(m_datumswahl) && eingabeMoeglich();
    m_sbVon->setEnabled(waehlbar);
    m_sbBis->setEnabled(waehlbar);
}

bool Main::eingabeMoeglich() const { return !Readonly && !m_laden->laeuft(); }

void Main::eingabeFreigeben()
{
    // The texts keep the focus and scroll; the boxes, whose lists and wheel
    // would change a column, take nothing at all.
    const bool frei = eingabeMoeglich();
    m_stDatum->setReadOnly(!frei);
    m_stMeldung->setReadOnly(!frei);
    for (QComboBox *k : {m_skVon, m_skBis, m_skAdresse, m_skFilter, m_skZyklus})
        k->setEnabled(frei);
    meldetageFreigeben();
    felderFarben();
}

// ---------------------------------------------------------------- start and end

void Main::kombilistenLaden()
{
    struct Liste
    {
        QString schluessel;
        QString vorgabe;
        QList<QComboBox *> felder;
    };
    const Liste listen[] = {
        {QStringLiteral("DefVonBis"), QStringLiteral("-|1T|2T|3T|4T|5T|6T|1W|2W|3W|1M|2M|3M|6M|1J|2J"),
         {m_skVon, m_skBis}},
        {QStringLiteral("DefZyklen"), QStringLiteral("-|1T|2T|3T|1W|2W|3W|4W|1M|1J"), {m_skZyklus}},
        {QStringLiteral("DefFilter"),
         QStringLiteral("-|Mo|Di|Mi|Do|Fr|Sa,So|!Sa;!So|10%|50%|Dyn%|KW|Jan|Feb|Mär|Apr|Mai|Jun|Jul|Aug|Sep|Okt|Nov|"
                        "Dez|1-7"),
         {m_skFilter}},
        {QStringLiteral("DefAdress"), QString(), {m_skAdresse}},
    };
    for (const Liste &l : listen) {
        Ueberspringen([&] {
            const QString vorgabe = l.vorgabe.isNull() ? QStringLiteral("Alle|") + UserName() : l.vorgabe;
            QString wert = einstellung(l.schluessel, vorgabe);
            if (!Readonly)
                IniWrite(QString(), QString(), l.schluessel, wert);
            QStringList eintraege;
            const int n = ParamSplit(wert, QStringLiteral("|"));
            for (int i = 1; i <= n; ++i)
                eintraege.append(ParamList[size_t(i)]);
            if (l.felder.first() == m_skAdresse)
                adressenSortieren(eintraege);
            for (QComboBox *k : l.felder) {
                const QString text = k->currentText();
                k->clear();
                k->addItems(eintraege);
                k->setEditText(text);
            }
        });
    }
}

void Main::adressenSortieren(QStringList &adressen)
{
    std::stable_sort(adressen.begin(), adressen.end(), [](const QString &a, const QString &b) {
        return QString::localeAwareCompare(a.toLower(), b.toLower()) < 0;
    });
}

bool Main::PulSpeichern_Click()
{
    if (Readonly)
        return false;
    datumUebernehmen();
    for (;;) {
        QString grund;
        if (speichernMitGrund(&grund)) {
            m_stand.merken();
            return true;
        }
        // The reason stands as it is: a path may hold a "~".
        const QString text = grund.isEmpty()
                                 ? PrepareMsgText(QStringLiteral("Die Daten sind nicht gespeichert!~~Soll das Speichern "
                                                                 "jetzt wiederholt werden?"))
                                 : PrepareMsgText(QStringLiteral("Die Daten sind nicht gespeichert!~~")) + grund
                                       + PrepareMsgText(QStringLiteral("~~Soll das Speichern jetzt wiederholt werden?"));
        if (Dialog::msgBox(text, Dialog::OKCancel | Dialog::Critical, QStringLiteral("Daten speichern")) != Dialog::OK)
            return false;
    }
}

bool Main::speichernMitGrund(QString *grund)
{
    QStringList gruende;
    auto melden = [&gruende](const Fehler &f) {
        const QString grund = f.beschreibung.isEmpty() ? FehlerText(f.nummer) : f.beschreibung;
        if (!gruende.contains(grund))
            gruende.append(grund);
        Ueberspringen([&] { DebugLog(QStringLiteral("Termine nicht gespeichert: ") + grund); });
    };
    // Each failed step is told, and the save goes on with the next: what can
    // still be written is.
    const QScopedValueRollback<decltype(m_liste.rueckrufe.fehler)> zurueck(
        m_liste.rueckrufe.fehler, [&melden](const Fehler &f, const QString &) {
            melden(f);
            return FehlerAntwort::Weiter;
        });
    bool gespeichert = false;
    try {
        // The save shows the record it was on, moved in the list or on by its cycle.
        const Codeeingabe::Solange derselbe(m_codes, Codeeingabe::Zeigt::Derselbe);
        gespeichert = TermineSpeichern(m_liste);
    } catch (...) {
        melden(FehlerAus(std::current_exception()));
    }
    if (grund)
        *grund = gruende.join(QStringLiteral("\r\n"));
    return gespeichert;
}

void Main::ohneFrageSpeichern()
{
    if (Readonly)
        return;
    // A text in the date field that is not taken stays in the field, for the
    // check that leaving it makes, whatever the save shows.
    const QString getippt = m_stDatum->text();
    const int schreibmarke = m_stDatum->cursorPosition();
    const bool offen = eingabeNehmen();
    const int signal = Signalende::empfangen();
    unbeaufsichtigtSpeichern(signal ? Abmeldung::Anlass{Abmeldung::Anlass::Signal, signal} : Abmeldung::Anlass{});
    if (offen && m_stDatum->text() != getippt) {
        textSetzen(m_stDatum, getippt);
        m_stDatum->setCursorPosition(schreibmarke);
        m_stDatum->setModified(true);
    }
}

bool Main::unbeaufsichtigtSpeichern(const Abmeldung::Anlass &anlass)
{
    // Qt's X11 platform ends the process at the end of the display from
    // within the dispatch of events: a save that lets none run (no box) is
    // never cut short by it, nor run again by nachAnzeigeEnde half-way.
    const Dialog::OhneAnzeige ohneBoxen;
    QString grund;
    if (speichernMitGrund(&grund)) {
        m_stand.merken();
        Ueberspringen([&] { Abmeldung::hinweisen(ohneBoxen.meldungen(), Uhr::now(), anlass); });
        return true;
    }
    m_stand.ablegen(grund, anlass);
    return false;
}

// ---------------------------------------------------------------- list and fields

void Main::listeAbgleichen()
{
    // The lines in sight (and the current one) are what can look changed.
    const QRect sicht = m_listeAnzeige->viewport()->rect();
    const QModelIndex oben = m_listeAnzeige->indexAt(sicht.topLeft());
    const QModelIndex unten = m_listeAnzeige->indexAt(sicht.bottomLeft());
    const int erste = std::min(oben.isValid() ? oben.row() : 0, std::max(m_liste.CurrentIndex, 0));
    const int letzte = std::max(unten.isValid() ? unten.row() : int(m_liste.ListeAnzeige.size()) - 1,
                                m_liste.CurrentIndex);
    m_modell->abgleichen(erste, letzte);
    const int zeile = m_liste.ListIndex;
    const QModelIndex soll = zeile >= 0 ? m_modell->index(zeile) : QModelIndex();
    if (m_listeAnzeige->currentIndex() != soll) {
        m_abgleich = true;
        m_listeAnzeige->selectionModel()->setCurrentIndex(soll, QItemSelectionModel::ClearAndSelect);
        if (soll.isValid())
            m_listeAnzeige->scrollTo(soll);
        m_abgleich = false;
    }
    const int anzahl = int(m_liste.ListeTermine.size());
    if (zeile != m_letzteZeile || anzahl != m_letzteAnzahl) {
        m_letzteZeile = zeile;
        m_letzteAnzahl = anzahl;
        // The panels of a selection.
        if (auto *p = findChild<QLabel *>(QStringLiteral("Position")))
            p->setText(QStringLiteral(" Termin ") + QString::number(zeile + 1) + QStringLiteral(" von ")
                       + QString::number(anzahl) + u' ');
        if (auto *p = findChild<QLabel *>(QStringLiteral("Unsaved")))
            p->setText(m_liste.Unsaved ? QStringLiteral("*") : QString());
        status(bereitText());
    }
}

void Main::auswahlGeaendert(int zeile)
{
    if (m_abgleich || zeile < 0)
        return;
    // While an exchange load runs, the line shown is the record it took last.
    if (m_laden->laeuft()) {
        listeAbgleichen();
        return;
    }
    behandelt([this, zeile] {
        if (zeile != m_liste.ListIndex)
            m_liste.auswaehlen(zeile);
        else
            m_liste.ListeAnzeige_Click();
        m_letzteZeile = -2;
        listeAbgleichen();
    });
}

void Main::felderAnzeigen()
{
    // A text a code field refuses stays only while the fields show the
    // record it was typed for.
    const bool derselbe = m_codes.zeigen();
    const bool vorher = m_fuellen;
    m_fuellen = true;
    const TerminFelder &f = m_liste.felder;
    textSetzen(m_stDatum, f.datum, derselbe);
    // While the fields show the same record, a field keeps its text where
    // the record shows it but for what storing cuts away (a blank at the
    // end, a filter's comment), or holds the default of a field typed empty,
    // so the next word goes after the blank: with the focus, left, or its
    // window inactive. Any other stored form (a code in upper case, "°°" as
    // a line break) it shows, its caret after the same characters. Another
    // record shows its stored form.
    const auto getippt = [&f, derselbe](QString TerminFelder::*wert, const QString &text) {
        return derselbe && text != f.*wert && NurAbgeschnittenes(f, wert, text);
    };
    auto kombi = [&](QComboBox *k, QString TerminFelder::*wert) {
        // A text the record cannot take stays as typed, also while another
        // window is active (a logout's); the record keeps the code it had.
        // Another record shown takes its own code.
        if (derselbe && feldVon(focusWidget()) == k && codeAbgelehnt(k))
            return;
        if (!getippt(wert, k->currentText()))
            textSetzen(k->lineEdit(), f.*wert, derselbe);
    };
    kombi(m_skVon, &TerminFelder::von);
    kombi(m_skBis, &TerminFelder::bis);
    kombi(m_skAdresse, &TerminFelder::adresse);
    kombi(m_skFilter, &TerminFelder::filter);
    kombi(m_skZyklus, &TerminFelder::zyklus);
    if (!getippt(&TerminFelder::meldung, crlf(m_stMeldung->toPlainText())))
        textSetzen(m_stMeldung, lf(f.meldung), derselbe);
    m_fuellen = vorher;
    Zeit_Timer();
    undoAuffrischen();
}

void Main::felderLesen()
{
    TerminFelder &f = m_liste.felder;
    f.datum = m_stDatum->text();
    // A refused step code leaves its column as it is.
    for (QComboBox *k : {m_skVon, m_skBis, m_skZyklus})
        if (!codeAbgelehnt(k))
            f.*(codeFeld(k)->wert) = k->currentText();
    f.adresse = m_skAdresse->currentText();
    f.filter = m_skFilter->currentText();
    f.meldung = crlf(m_stMeldung->toPlainText());
}

void Main::speichern(int refresh)
{
    // While an exchange load shows its records the fields store nothing: each
    // record stays as the file has it.
    if (m_fuellen || m_laden->laeuft())
        return;
    // A date still being typed is checked before the record takes it, as
    // when the field is left: the list never shows a date that is none.
    datumUebernehmen();
    const Codeeingabe::Solange derselbe(m_codes, Codeeingabe::Zeigt::Derselbe);
    felderLesen();
    m_liste.StoreFields(refresh);
}

void Main::meldungGeaendert()
{
    // At most 1024 characters, a line break counting two: what is too much is
    // taken back before the caret, where it was typed or pasted. A longer
    // message of a loaded or imported record keeps its length.
    const int vorher = m_meldungLaenge;
    m_meldungLaenge = GespeicherteLaenge(m_stMeldung->toPlainText());
    if (m_fuellen || m_laden->laeuft())
        return;
    if (m_meldungLaenge > std::max(kMeldungMax, vorher)) {
        m_fuellen = true;
        LaengeBegrenzen(m_stMeldung, kMeldungMax, vorher);
        m_fuellen = false;
        m_meldungLaenge = GespeicherteLaenge(m_stMeldung->toPlainText());
    }
    const Codeeingabe::Solange derselbe(m_codes, Codeeingabe::Zeigt::Derselbe);
    felderLesen();
    m_liste.STMeldung_Change();
}

void Main::status(const QString &text)
{
    // While an exchange load runs the panel counts its records, whatever else
    // would speak there (a field's help, "Bereit").
    const QString &zeigen = m_laden->laeuft() ? m_laden->fortschritt() : text;
    // Shown at once: long steps name their phase here while they work.
    if (auto *p = findChild<Meldungsfeld *>(QStringLiteral("Status")); p && p->text() != zeigen) {
        p->setText(zeigen);
        p->raumGeben();
        p->repaint();
    }
}

void Main::befristeterStatus(const QString &text)
{
    const QString vorher = m_befristet;
    m_befristet.clear();
    const auto *p = findChild<QLabel *>(QStringLiteral("Status"));
    if (text.isEmpty()) {
        if (!vorher.isEmpty() && p && p->text() == vorher)
            status(bereitText());
        return;
    }
    status(text);
    m_befristet = text;
    m_befristetSeit = Uhr::now();
}

QWidget *Main::feldVon(QObject *o) const
{
    for (QComboBox *k : {m_skVon, m_skBis, m_skAdresse, m_skFilter, m_skZyklus})
        if (o == k || o == k->lineEdit())
            return k;
    if (o == m_stMeldung || o == m_stMeldung->viewport())
        return m_stMeldung;
    if (o == m_stDatum)
        return m_stDatum;
    return nullptr;
}

bool Main::eventFilter(QObject *watched, QEvent *event)
{
    // While an exchange load shows its records the list takes no click or key
    // that would select another one; it still scrolls.
    if (m_laden->laeuft() && (watched == m_listeAnzeige || watched == m_listeAnzeige->viewport())) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
            return true;
        default:
            break;
        }
    }
    if (watched == centralWidget() && event->type() == QEvent::Paint && !m_malenVorgemerkt) {
        // Paint handling runs after the paint, never inside it.
        m_malenVorgemerkt = true;
        QTimer::singleShot(0, this, [this] {
            m_malenVorgemerkt = false;
            behandelt([this] { Form_Paint(); });
        });
    }
    // A key released in the quick search searches on when it was typed
    // there; the Return that closed a box over the window was not.
    if (watched == m_txtSuche && m_suchTasten.losgelassen(event)) {
        behandelt([this] { mnuSuchenQuick_Click(); });
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched->parent() == m_rahmen
        && watched->objectName().startsWith(QLatin1String("Bez"))) {
        behandelt([this, watched] { Bezeichnung_DblClick(watched->objectName()); });
        return true;
    }
    if ((watched == m_sbVon || watched == m_sbBis) && event->type() == QEvent::MouseButtonRelease) {
        // Only an enabled label takes a click (meldetageFreigeben); filters
        // see the clicks of a disabled one all the same.
        if (static_cast<QWidget *>(watched)->isEnabled())
            behandelt([this, watched] { meldedatumWaehlen(watched == m_sbBis); });
        return true;
    }
    if (watched == m_listeAnzeige->viewport() && listenklickAbweisen(event))
        return true;
    QWidget *feld = feldVon(watched);
    if (!feld)
        return QMainWindow::eventFilter(watched, event);
    // A list, a menu (also one opened with Alt) or another window takes the
    // focus for a while and gives it back: the field is not left.
    const auto ausflug = [](QEvent *e) {
        const auto grund = static_cast<QFocusEvent *>(e)->reason();
        return grund == Qt::PopupFocusReason || grund == Qt::ActiveWindowFocusReason
               || grund == Qt::MenuBarFocusReason;
    };
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == feld && !m_codeAbweisung && !ausflug(event))
            behandelt([this, feld] { fokusErhalten(feld); });
        break;
    case QEvent::FocusOut:
        if (watched == feld) {
            // The field a refused code kept the focus from never had it.
            if (m_codeAbweisung)
                return true;
            if (!ausflug(event)) {
                behandelt([this, feld] { fokusVerloren(feld); });
                // A refused code took the focus back (the window's focus
                // widget also while a box has the window inactive): the
                // field never lost it.
                if (feld->window()->focusWidget() == feld)
                    return true;
            }
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (feld == m_stDatum) {
            behandelt([this] { datumWaehlen(); });
            return true;
        }
        break;
    case QEvent::ShortcutOverride: {
        // The window's commands come before the fields' own keys (Ctrl+Z),
        // except for the message's zoom key, which the whole-list export
        // has outside the message.
        auto *k = static_cast<QKeyEvent *>(event);
        if (feld == m_stMeldung && istZoomTaste(k)) {
            k->accept();
            return true;
        }
        const QKeySequence taste(k->keyCombination());
        for (QAction *a : actions())
            if (a->shortcut() == taste)
                return true;
        break;
    }
    case QEvent::ContextMenu:
        // The menu of a line edit (a box's edit, too, whose own the box
        // opens past this filter) comes from here without the edit's undo
        // and redo; the message's has them disabled, as it keeps no undo.
        if (feld != m_stMeldung) {
            auto *k = qobject_cast<QComboBox *>(feld);
            zeilenMenue(k ? k->lineEdit() : m_stDatum, static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
        break;
    case QEvent::KeyPress: {
        const auto *k = static_cast<QKeyEvent *>(event);
        // Where the record's undo is offered its command took Ctrl+Z before
        // the field (ShortcutOverride); otherwise the key does nothing.
        if (istFeldUndo(k))
            return true;
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (feld == m_stMeldung) {
            if (k->key() == Qt::Key_T && k->modifiers() == Qt::ControlModifier) {
                if (!m_stMeldung->isReadOnly())
                    InsertAtCaret(m_stMeldung, QStringLiteral("\n") + QString(80, u'-') + QStringLiteral("\n"));
                return true;
            }
            if (istZoomTaste(k)) {
                behandelt([this] { bezZoomMeldung_Click(); });
                return true;
            }
        } else if (enter && k->modifiers() == Qt::NoModifier) {
            focusNextChild();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Main::fokusErhalten(QWidget *feld)
{
    if (Readonly && feld != m_stMeldung) {
        m_listeAnzeige->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (const CodeFeld *c = codeFeld(feld))
        m_codes.merken(c->wert);
    if (const QString hilfe = feldHilfe(feld); !hilfe.isEmpty())
        status(hilfe);
    if (feld == m_stDatum)
        QTimer::singleShot(0, m_stDatum, [f = m_stDatum] {
            if (f->hasFocus())
                f->selectAll();
        });
}

void Main::datumUebernehmen()
{
    if (m_stDatum->isModified())
        behandelt([this] { fokusVerloren(m_stDatum); });
}

bool Main::eingabeNehmen()
{
    if (!m_stDatum->isModified())
        return false;
    const QDate datum = datumAus(m_stDatum->text());
    if (m_datumPruefung || !eingabeMoeglich() || !datum.isValid() || !ohneFrageNehmbar(m_liste.felder, datum))
        return true;
    // The fields as storing them takes them (a refused step code left out),
    // the date in its stored form.
    Ueberspringen([&] {
        const Codeeingabe::Solange derselbe(m_codes, Codeeingabe::Zeigt::Derselbe);
        felderLesen();
        m_liste.felder.datum = Schritt::datumText(datum);
        m_liste.StoreFields(0);
    });
    m_stDatum->setModified(false);
    return false;
}

void Main::fokusVerloren(QWidget *feld)
{
    if (feld == m_stDatum) {
        datumPruefen();
        return;
    }
    if (auto *k = qobject_cast<QComboBox *>(feld); k && codeAbgelehnt(k)) {
        codeAbweisen(k);
        return;
    }
    status(bereitText());
    if (feld != m_stMeldung)
        felderAnzeigen();
}

void Main::datumPruefen()
{
    if (m_datumPruefung || !eingabeMoeglich())
        return;
    const QString text = m_stDatum->text();
    QDate datum = datumAus(text);
    m_datumPruefung = true;
    m_stDatum->setModified(false);
    status(bereitText());
    if (datum.isValid()) {
        textSetzen(m_stDatum, Schritt::datumText(datum));
    } else {
        Dialog::msgBox(QStringLiteral("»") + text + QStringLiteral("« ist kein gültiges Datum. Setze Datum auf heute!"),
                       Dialog::OKOnly | Dialog::Exclamation);
        datum = Uhr::today();
        textSetzen(m_stDatum, Schritt::datumText(datum));
    }
    const QString zyklus = m_skZyklus->currentText();
    if (zyklus.isEmpty() || zyklus == u"-") {
        const QVariant bis = DateJump(Schritt::datumText(datum), m_skBis->currentText());
        if (bis.typeId() == QMetaType::QDateTime && bis.toDateTime().date().daysTo(Uhr::today()) > 0)
            Dialog::msgBox(PrepareMsgText(QStringLiteral("Der Meldebereich des Termins liegt in der Vergangenheit.~"
                                                         "Dadurch würde der Termin gleich wieder gelöscht werden.~~"
                                                         "Wählen Sie entweder ein späteres Datum oder legen Sie einen "
                                                         "Zyklus fest.")),
                           Dialog::OKOnly | Dialog::Exclamation);
    }
    m_datumPruefung = false;
    speichern(0);
}

bool Main::codeAbgelehnt(const QComboBox *feld) const
{
    const CodeFeld *c = codeFeld(feld);
    if (!c || !feld->isEnabled())
        return false;
    return !SchrittCodeFeld::nimmt(feld, codeArt(*c), m_liste.felder.*(c->wert));
}

void Main::codeAbweisen(QComboBox *feld)
{
    // The field the focus was going to never gets it, and the field's own
    // focus handling keeps still.
    const auto fokus = [this, feld] {
        const QScopedValueRollback<bool> sperre(m_codeAbweisung, true);
        feld->setFocus(Qt::OtherFocusReason);
    };
    SchrittCodeFeld::abweisen(feld, codeArt(*codeFeld(feld)), QString(), fokus);
    status(feldHilfe(feld));
}

QComboBox *Main::abgelehnterCode() const
{
    for (QComboBox *k : {m_skVon, m_skBis, m_skZyklus})
        if (codeAbgelehnt(k))
            return k;
    return nullptr;
}

bool Main::codesPruefen()
{
    QComboBox *k = abgelehnterCode();
    if (k)
        codeAbweisen(k);
    else
        m_codes.genommen(); // every field's code is taken as it stands
    return !k;
}

bool Main::listenklickAbweisen(const QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    QComboBox *k = abgelehnterCode();
    // The click's move of the focus refused the text already, and the focus
    // went back into the field (the window's focus widget: its box leaves
    // the window inactive for a while). A click that left no field refuses
    // it here.
    if (k && feldVon(focusWidget()) != k)
        codeAbweisen(k);
    return k != nullptr;
}

bool Main::befehlErlaubt(const QString &name)
{
    const bool felder = befehlsregeln(name) & BrauchtFelder;
    return !felder || codesPruefen();
}

void Main::datumWaehlen(bool befehl)
{
    if (!eingabeMoeglich() || !m_datumswahl)
        return;
    const QString text = QStringLiteral("Wählen Sie ein Datum für den Termin");
    status(text);
    const std::optional<Tagwahl> gewaehlt = m_datumswahl(text, datumAus(m_stDatum->text()));
    // The picker's text goes when it closes: the panel names the field that
    // has the focus then. Its focus event may not come, since the window is
    // not yet active again when the focus is set.
    const auto meldungFokus = [this] {
        m_stMeldung->setFocus(Qt::OtherFocusReason);
        status(feldHilfe(m_stMeldung));
    };
    // A picker left as it opened leaves the field as it was, whatever it
    // showed (today for a text that is no date, a year it brought into its
    // span): the text, typed or not, stays in the field with the focus.
    // After a new or copied appointment the field holds the command's date,
    // and the message is next, as after a pick.
    if (!gewaehlt || !gewaehlt->bewegt) {
        if (gewaehlt && befehl)
            meldungFokus();
        else
            status(feldHilfe(m_stDatum));
        return;
    }
    textSetzen(m_stDatum, Schritt::datumText(gewaehlt->datum));
    speichern(1);
    meldungFokus();
}

void Main::meldedatumWaehlen(bool bis)
{
    QComboBox *feld = bis ? m_skBis : m_skVon;
    const QDate termin = datumAus(m_stDatum->text());
    // The day the fields give now: the label shows the one of the last tick.
    const std::optional<Tagwahl> gewaehlt =
        m_datumswahl(bis ? QStringLiteral("Termin melden bis?") : QStringLiteral("Termin melden ab?"),
                     meldetagVon(termin, feld->currentText(), bis, codeAbgelehnt(feld)));
    // A picker left as it opened leaves the code as it was, whatever day it
    // showed (today where the fields give none, one it brought into its span).
    if (gewaehlt && gewaehlt->bewegt && termin.isValid()) {
        if (const std::optional<QString> code = MeldeCodeGewaehlt(termin, gewaehlt->datum, bis)) {
            textSetzen(feld->lineEdit(), *code);
            speichern(1);
            m_codes.genommen();
        } else {
            SoundPlay(QStringLiteral("#SystemExclamation"));
            Dialog::msgBox(bis ? QStringLiteral("Bitte wählen Sie einen Tag, der nach dem Termin liegt.")
                               : QStringLiteral("Bitte wählen Sie einen Tag, der vor dem Termin liegt."),
                           Dialog::OKOnly | Dialog::Information,
                           bis ? QStringLiteral("Termin melden bis") : QStringLiteral("Termin melden ab"));
        }
    }
    feld->setFocus(Qt::OtherFocusReason);
}

void Main::Zeit_Timer()
{
    const QDate heute = Uhr::today();
    auto setzen = [this](const QString &name, const QString &text) {
        if (auto *p = findChild<QLabel *>(name); p && p->text() != text)
            p->setText(text);
    };
    Ueberspringen([&] {
        setzen(QStringLiteral("Datum"), DateFormatDE(QStringLiteral(" dddd, d. mmmm yyyy"), heute)
                                            + QStringLiteral(", ") + QString::number(KalenderWoche(heute))
                                            + QStringLiteral(". Woche "));
    });
    Ueberspringen([&] { setzen(QStringLiteral("Zeit"), Uhr::time().toString(QStringLiteral(" hh:mm "))); });
    Ueberspringen([&] {
        if (!m_befristet.isEmpty() && m_befristetSeit.secsTo(Uhr::now()) >= kBefristetSek)
            befristeterStatus(QString());
    });
    // Also when the date field holds no date: the read-only mode keeps watching.
    Ueberspringen([] { Startschritte::FreigabeWache(); });
    const QDate datum = datumAus(m_stDatum->text());
    if (!datum.isValid())
        return;
    Ueberspringen([&] { m_bezeichnung[0]->setText(QStringLiteral("Am ") + Namen::wochentag(datum.dayOfWeek())); });
    // A text the field refuses, or a code whose day cannot be worked out,
    // gives no day: the label stays empty, its caption without a weekday.
    // The report days: from before the date, until after it.
    const auto meldetag = [&](QComboBox *feld, bool bis, QLabel *tag, QLabel *bezeichnung, const QString &titel) {
        Ueberspringen([&] {
            const QDate d = meldetagVon(datum, feld->currentText(), bis, codeAbgelehnt(feld));
            tag->setText(d.isValid() ? Schritt::datumText(d) : QString());
            bezeichnung->setText(d.isValid() ? titel + u' ' + Namen::wochentagKurz(d.dayOfWeek()) : titel);
        });
    };
    meldetag(m_skVon, false, m_sbVon, m_bezeichnung[1], QStringLiteral("melden ab"));
    meldetag(m_skBis, true, m_sbBis, m_bezeichnung[2], QStringLiteral("melden bis"));
    Ueberspringen([&] {
        const qint64 d = datum.daysTo(heute);
        const QString tage = d == 0 ? QStringLiteral("heute")
                                    : (d < 0 ? QStringLiteral("in ") : QStringLiteral("vor ")) + DaysText(double(d));
        const QString text = tage + u'\n' + QString::number(KalenderWoche(datum)) + QStringLiteral(". Woche");
        if (m_bezIn->text() != text)
            m_bezIn->setText(text);
    });
    Ueberspringen([&] { setzen(QStringLiteral("Unsaved"), m_liste.Unsaved ? QStringLiteral(" * ") : QString()); });
}

// ---------------------------------------------------------------- commands

namespace {

Terminbefehle::Fenster befehlsFenster(QLineEdit *datum, QPlainTextEdit *meldung, std::function<void()> waehlen)
{
    Terminbefehle::Fenster f;
    f.datumFokus = [datum] { datum->setFocus(Qt::OtherFocusReason); };
    f.meldungMarkieren = [meldung] { meldung->selectAll(); };
    f.meldungFokus = [meldung] {
        meldung->setFocus(Qt::OtherFocusReason);
        meldung->selectAll();
    };
    f.datumWaehlen = std::move(waehlen);
    return f;
}

} // namespace

bool Main::PulEingeben_Click()
{
    return Terminbefehle::PulEingeben_Click(m_liste, NeuTerminText,
                                     befehlsFenster(m_stDatum, m_stMeldung, [this] { datumWaehlen(true); }));
}

bool Main::TerminAnfuegen(const QString &datum, const QString &von, const QString &bis, const QString &adresse,
                          const QString &filter, const QString &zyklus, const QString &meldung)
{
    return Terminbefehle::TerminAnfuegen(m_liste, datum, von, bis, adresse, filter, zyklus, meldung);
}

void Main::PulKopieren_Click()
{
    Terminbefehle::PulKopieren_Click(m_liste, befehlsFenster(m_stDatum, m_stMeldung, [this] { datumWaehlen(true); }));
}

void Main::PulAusschneiden_Click()
{
    // What follows the deleted record is another, however equal.
    const Codeeingabe::Solange anderer(m_codes, Codeeingabe::Zeigt::Anderer);
    Terminbefehle::PulAusschneiden_Click(m_liste);
}

void Main::mnuUndo_Click()
{
    Terminbefehle::mnuUndo_Click(m_liste);
}

// ---------------------------------------------------------------- layout and look

void Main::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void Main::Form_Resize()
{
    if (isMinimized())
        return;
    if (!isMaximized() && !isFullScreen() && screen() && isVisible()) {
        const QRect bildschirm = screen()->availableGeometry();
        const QRect rahmen = frameGeometry().translated(-bildschirm.topLeft());
        const QRect soll = Fensterlayout::aufBildschirm(rahmen, bildschirm.size());
        if (soll != rahmen) {
            move(soll.topLeft() + bildschirm.topLeft());
            resize(size() - (rahmen.size() - soll.size()));
        }
    }
    const double twips = 1440.0 / logicalDpiY();
    const LayoutMasse vorher = m_masse;
    const QString prozent = einstellung(QStringLiteral("TxtEingabeGr"), QStringLiteral("15"));
    m_masse = Fensterlayout::masse(m_masse, int(frameGeometry().width() * twips),
                                   int(frameGeometry().height() * twips), int(height() * twips), prozent);
    // Widths and heights follow the window only above its limits; below them
    // list and frame keep what they had.
    const bool breit = m_masse.listeBreite != vorher.listeBreite || frameGeometry().width() * twips > 8000;
    const bool hoch = frameGeometry().height() * twips > 5500;
    for (QWidget *w : {static_cast<QWidget *>(m_listeAnzeige), static_cast<QWidget *>(m_rahmen)}) {
        if (breit) {
            w->setMinimumWidth(0);
            w->setMaximumWidth(QWIDGETSIZE_MAX);
        } else {
            w->setFixedWidth(w->width());
        }
    }
    if (hoch) {
        m_rahmen->setFixedHeight(std::max(int(m_masse.rahmenHoehe / twips), m_rahmen->minimumSizeHint().height()));
        m_listeAnzeige->setMinimumHeight(0);
        m_listeAnzeige->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        m_listeAnzeige->setFixedHeight(m_listeAnzeige->height());
    }
}

void Main::UseSettings()
{
    Ueberspringen([this] { Startschritte::FensterplatzLaden(this, QStringLiteral("DelvorEin")); });
    Ueberspringen([this] { druckknopfTipp(); });
    QListView *l = m_listeAnzeige;
    QFont f = l->font();
    Ueberspringen([&] { f.setFamily(einstellung(QStringLiteral("SchriftName"), f.family().trimmed())); });
    Ueberspringen([&] {
        const double groesse = Val(einstellung(QStringLiteral("SchriftGröße"), QString::number(f.pointSizeF())));
        if (groesse > 0)
            f.setPointSizeF(groesse < 30 ? groesse : 12.75);
    });
    Ueberspringen([&] { f.setBold(ToBoolean(einstellung(QStringLiteral("SchriftFett"), wahrText(f.bold())))); });
    Ueberspringen([&] { f.setItalic(ToBoolean(einstellung(QStringLiteral("SchriftKursiv"), wahrText(f.italic())))); });
    l->setFont(f);
    QPalette pal = l->palette();
    Ueberspringen([&] {
        const QString wert = einstellung(QStringLiteral("SchriftVordergrundFarbe"),
                                         QString::number(farbWert(pal.color(QPalette::Text))));
        if (const auto c = farbeAus(wert)) {
            pal.setColor(QPalette::Text, *c);
            pal.setColor(QPalette::WindowText, *c);
        }
    });
    Ueberspringen([&] {
        const QString wert = einstellung(QStringLiteral("SchriftHintergrundFarbe"),
                                         QString::number(farbWert(pal.color(QPalette::Base))));
        if (const auto c = farbeAus(wert))
            pal.setColor(QPalette::Base, *c);
    });
    l->setPalette(pal);

    felderFarben();
}

void Main::felderFarben()
{
    const QListView *l = m_listeAnzeige;
    const QPalette pal = l->palette();
    // The fields take the list's colours, the message box its whole font.
    const QString schrift = FontToString(l->font(), farbWert(pal.color(QPalette::Text)));
    const QColor grund = pal.color(QPalette::Base);
    const QList<QWidget *> felder = {m_stDatum, m_skVon, m_skBis, m_sbVon, m_sbBis,
                                     m_skFilter, m_skZyklus, m_skAdresse};
    for (QWidget *w : felder) {
        Ueberspringen([&] { FontFromString(w, schrift, QStringLiteral("Farben")); });
        hintergrund(w, grund);
    }
    // A field that takes no input (read-only mode) shows its text greyed, as
    // the desktop shows a disabled box; the colours above hold for all states.
    const QPalette desktop = QApplication::palette();
    for (QWidget *w : felder) {
        if (w->isEnabled())
            continue;
        QPalette p = w->palette();
        for (const QPalette::ColorRole rolle : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            p.setColor(QPalette::Disabled, rolle, desktop.color(QPalette::Disabled, rolle));
        w->setPalette(p);
    }
    Ueberspringen([&] {
        FontFromString(m_stMeldung, schrift, QStringLiteral("Alles"));
        m_stMeldung->setFont(l->font()); // the exact size, not the rounded one of the font text
    });
    hintergrund(m_stMeldung, grund);
    // A text that takes no input lies on the window's background instead.
    if (m_stDatum->isReadOnly())
        hintergrund(m_stDatum, desktop.color(QPalette::Window));
    if (m_stMeldung->isReadOnly())
        hintergrund(m_stMeldung, desktop.color(QPalette::Window));
}

void Main::SaveSettings()
{
    if (Readonly)
        return;
    const QFont f = m_listeAnzeige->font();
    const QPalette pal = m_listeAnzeige->palette();
    auto schreiben = [](const QString &schluessel, const QString &wert) {
        Ueberspringen([&] { IniWrite(QString(), QString(), schluessel, wert); });
    };
    schreiben(QStringLiteral("SchriftName"), f.family());
    schreiben(QStringLiteral("SchriftGröße"), QString::number(f.pointSizeF()).replace(u',', u'.'));
    schreiben(QStringLiteral("SchriftFett"), wahrText(f.bold()));
    schreiben(QStringLiteral("SchriftKursiv"), wahrText(f.italic()));
    schreiben(QStringLiteral("SchriftVordergrundFarbe"), QString::number(farbWert(pal.color(QPalette::Text))));
    schreiben(QStringLiteral("SchriftHintergrundFarbe"), QString::number(farbWert(pal.color(QPalette::Base))));
    Ueberspringen([this] { Startschritte::FensterplatzSpeichern(this, QStringLiteral("DelvorEin")); });
    // Every addressee in alphabetical order, each followed by a bar; one that
    // holds a bar goes in double quotes, so the start reads it back whole.
    QStringList eintraege;
    for (int i = 0; i < m_skAdresse->count(); ++i)
        eintraege.append(m_skAdresse->itemText(i));
    adressenSortieren(eintraege);
    QString adressen;
    for (const QString &a : std::as_const(eintraege))
        adressen += (a.contains(u'|') && !a.contains(u'"') ? u'"' + a + u'"' : a) + u'|';
    schreiben(QStringLiteral("DefAdress"), adressen);
}

} // namespace Eingabe
