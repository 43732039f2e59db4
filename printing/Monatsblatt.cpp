// Monatsblatt – the date picker.
#include "Monatsblatt.h"

#include "Datumlesen.h"
#include "Fehler.h"
#include "FensterplatzQt.h"
#include "Ini.h"
#include "Kalender.h"
#include "Kalenderdatei.h"
#include "MonatsblattSchritt.h"
#include "Programmende.h"
#include "Tagestermine.h"
#include "TastenQt.h"
#include "Uhr.h"
#include "Z_Alles.h"
#include "Zahlformat.h"

#include "Dialog.h"
#include "DialogQt.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QColorDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTextCharFormat>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kAbschnitt = QStringLiteral("_MonBlatt");
constexpr qint64 kFarbeVorgabe = 12632256;

QString alsText(const QDate &d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

QColor farbeAus(qint64 wert)
{
    return QColor(int(wert & 0xFF), int((wert >> 8) & 0xFF), int((wert >> 16) & 0xFF));
}

qint64 farbWert(const QColor &c) { return c.red() + 256LL * c.green() + 65536LL * c.blue(); }

Monatsblatt::FarbWahl &farbWahl()
{
    static Monatsblatt::FarbWahl w;
    return w;
}

// The window place "Delvor": a fixed size, so only the place is restored.
void platzLaden(QWidget *w) { Fenster_PosLoad(w, Fensterplatz::kMonatsblatt); }

void platzSichern(QWidget *w) { Fenster_PosSave(w, Fensterplatz::kMonatsblatt); }

struct Knopf {
    int index;
    const char *text;
    const char *tag;
    const char *tipp;
    int zeile, spalte, breite;
};

// The step buttons: index, caption, key sent, tool tip, place in the grid.
const Knopf kKnoepfe[] = {
    {2, "Heute", "h", "Zum heutigen Datum", 0, 0, 2},
    {0, "< Tag", "T", "Einen Tag zurück", 1, 0, 1},
    {1, "Tag >", "t", "Einen Tag vor", 1, 1, 1},
    {8, "< Woche", "W", "Eine Woche zurück", 2, 0, 1},
    {9, "Woche >", "w", "Eine Woche vor", 2, 1, 1},
    {4, "< Monat", "M", "Einen Monat zurück", 3, 0, 1},
    {5, "Monat >", "m", "Einen Monat vor", 3, 1, 1},
    {6, "< Jahr", "J", "Eine Jahr zurück", 4, 0, 1},
    {7, "Jahr >", "j", "Eine Jahr vor", 4, 1, 1},
};

struct Panel {
    const char *schluessel;
    const char *tipp;
};

const Panel kPanels[] = {
    {"Datum", "Datum"}, {"KW", "Kalenderwoche"}, {"vor", "Differenz zu heute"}, {"Feiertag", "Hinweis"}};

} // namespace

QDate MonatsblattSchritt(const QDate &von, QChar taste)
{
    switch (taste.unicode()) {
    case 'h': return Uhr::today();
    case 't': case 'd': return von.addDays(1);
    case 'T': case 'D': return von.addDays(-1);
    case 'w': return von.addDays(7);
    case 'W': return von.addDays(-7);
    case 'm': return von.addMonths(1);
    case 'M': return von.addMonths(-1);
    case 'j': case 'y': return von.addMonths(12);
    case 'J': case 'Y': return von.addMonths(-12);
    default: return von;
    }
}

QString MonatsblattAbstand(const QDate &tag, const QDate &heute)
{
    const qint64 n = tag.daysTo(heute);
    const qint64 betrag = n < 0 ? -n : n;
    return (n >= 0 ? QStringLiteral("vor ") : QStringLiteral("in ")) + Zahlformat(double(betrag), QStringLiteral("#,##0"))
           + (betrag == 1 ? QStringLiteral(" Tag") : QStringLiteral(" Tagen"));
}

QList<QDate> MonatsblattGezeigteTage(int jahr, int monat)
{
    // Monday first; a month that begins on a Monday shows the week before it.
    const QDate erster(jahr, monat, 1);
    int vorher = (erster.dayOfWeek() - 1 + 7) % 7;
    if (vorher < 1)
        vorher += 7;
    QList<QDate> tage;
    const QDate start = erster.addDays(-vorher);
    for (int i = 0; i < 42; ++i)
        tage << start.addDays(i);
    return tage;
}

Monatsblatt::Monatsblatt(const QStringList &listeTermine, QWidget *parent)
    : QDialog(parent)
    , m_termine(listeTermine)
{
    setObjectName(QStringLiteral("Monatsblatt"));
    setWindowTitle(QStringLiteral("Monatsblatt"));
    setWindowFlags(DialogQt::festerRahmen());
    if (parent && parent->window())
        setWindowIcon(parent->window()->windowIcon());
    aufbauen();

    Ueberspringen([&] {
        farbeAnwenden(qint64(Val(IniRead(QString(), kAbschnitt, QStringLiteral("MonBlattFarbe"),
                                         QString::number(kFarbeVorgabe)))));
    });
    Ueberspringen([&] {
        m_mnuDoppelklick->setChecked(
            Val(IniRead(QString(), kAbschnitt, QStringLiteral("MonBlatt2Click"), QStringLiteral("0"))) != 0);
    });
    adjustSize();
    Ueberspringen([&] { platzLaden(this); });

    m_timerInit = new QTimer(this);
    m_timerInit->setObjectName(QStringLiteral("TimerInit"));
    m_timerInit->setSingleShot(true);
    m_timerInit->setInterval(33);
    connect(m_timerInit, &QTimer::timeout, this, &Monatsblatt::timerInit);
    m_timerInit->start();
}

void Monatsblatt::aufbauen()
{
    auto *bar = new QMenuBar(this);
    QMenu *setup = bar->addMenu(QStringLiteral("&Einstellungen"));
    setup->setObjectName(QStringLiteral("mnuSetupX"));
    QAction *farbe = setup->addAction(QStringLiteral("&Farbe..."));
    farbe->setObjectName(QStringLiteral("mnuSetupFarbe"));
    connect(farbe, &QAction::triggered, this, &Monatsblatt::farbeWaehlen);
    m_mnuDoppelklick = setup->addAction(QStringLiteral("&Doppelklick"));
    m_mnuDoppelklick->setObjectName(QStringLiteral("mnuSetupDoppelklick"));
    m_mnuDoppelklick->setCheckable(true);
    connect(m_mnuDoppelklick, &QAction::triggered, this, &Monatsblatt::doppelklickUmschalten);

    m_monthView = new QCalendarWidget(this);
    m_monthView->setObjectName(QStringLiteral("MonthView"));
    m_monthView->setLocale(QLocale(QLocale::German, QLocale::Germany));
    m_monthView->setFirstDayOfWeek(Qt::Monday);
    m_monthView->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_monthView->setDateRange(kalenderMin(), kalenderMax());
    m_monthView->setMinimumSize(m_monthView->sizeHint());
    // The calendar's own signals come from the user alone: the picker sets
    // its date with them held back.
    connect(m_monthView, &QCalendarWidget::clicked, this, [this] { vomKalender(); });
    connect(m_monthView, &QCalendarWidget::selectionChanged, this, [this] { vomKalender(); });
    connect(m_monthView, &QCalendarWidget::activated, this, [this] {
        vomKalender();
        if (m_mnuDoppelklick->isChecked())
            bestaetigen();
    });
    connect(m_monthView, &QCalendarWidget::currentPageChanged, this, [this] { fettAuffrischen(); });
    // The year typed into the calendar's own year editor moves the date there
    // (after the calendar has turned its page).
    m_jahresEditor = m_monthView->findChild<QAbstractSpinBox *>();
    if (m_jahresEditor)
        connect(m_jahresEditor, &QAbstractSpinBox::editingFinished, this, &Monatsblatt::jahrUebernehmen);

    auto *knoepfe = new QGridLayout;
    knoepfe->setSpacing(4);
    for (const Knopf &k : kKnoepfe) {
        auto *b = new QPushButton(QString::fromUtf8(k.text), this);
        b->setObjectName(QStringLiteral("BefDatumWechsel_%1").arg(k.index));
        b->setToolTip(QString::fromUtf8(k.tipp));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("< Woche")) + 24);
        const QString tag = QString::fromLatin1(k.tag);
        connect(b, &QPushButton::clicked, this, [this, tag] { taste(tag.isEmpty() ? QStringLiteral(" ") : tag); });
        knoepfe->addWidget(b, k.zeile, k.spalte, 1, k.breite);
    }

    auto *oben = new QHBoxLayout;
    auto *kalenderSpalte = new QVBoxLayout;
    kalenderSpalte->addStretch(1);
    kalenderSpalte->addWidget(m_monthView);
    kalenderSpalte->addStretch(1);
    oben->addLayout(kalenderSpalte);
    auto *knopfSpalte = new QVBoxLayout;
    knopfSpalte->addStretch(1);
    knopfSpalte->addLayout(knoepfe);
    knopfSpalte->addStretch(1);
    oben->addLayout(knopfSpalte);

    Tooltipp = new QLabel(QStringLiteral("Tooltipp"), this);
    Tooltipp->setObjectName(QStringLiteral("Tooltipp"));
    Tooltipp->setWordWrap(true);
    Tooltipp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Tooltipp->setFixedHeight(Tooltipp->fontMetrics().lineSpacing() * 3 + 4);
    Tooltipp->setCursor(Qt::WhatsThisCursor);
    Tooltipp->setAutoFillBackground(true);
    Tooltipp->setMargin(4);
    Tooltipp->setVisible(false);
    Tooltipp->installEventFilter(this);

    m_befOk = new QPushButton(QStringLiteral("&Ok"), this);
    m_befOk->setObjectName(QStringLiteral("BefOk"));
    m_befOk->setDefault(true);
    connect(m_befOk, &QPushButton::clicked, this, &Monatsblatt::bestaetigen);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    for (const Panel &p : kPanels) {
        auto *l = new QLabel(m_statusBar);
        l->setObjectName(QString::fromLatin1(p.schluessel));
        l->setToolTip(QString::fromUtf8(p.tipp));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        m_statusBar->addWidget(l, 1);
    }

    auto *haupt = new QVBoxLayout(this);
    haupt->setSizeConstraint(QLayout::SetFixedSize); // the size is fixed
    haupt->setMenuBar(bar);
    haupt->setContentsMargins(8, 4, 8, 0);
    haupt->addLayout(oben);
    haupt->addWidget(Tooltipp);
    haupt->addWidget(m_befOk);
    haupt->addWidget(m_statusBar);
    // Minimum width so that four panels with a long holiday name fit.
    m_statusBar->setMinimumWidth(m_statusBar->fontMetrics().horizontalAdvance(QStringLiteral(" 00.00.0000  50. Woche  vor 10.000 Tagen  2. Weihnachtstag ")) + 60);

    // The form sees every key first.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

void Monatsblatt::setDatum(const QString &text)
{
    m_datum = text;
}

void Monatsblatt::AnzeigeAuffrischen()
{
    QDate d;
    Ueberspringen([&] {
        const auto gelesen = DatumLesen(m_datum);
        if (!gelesen) {
            m_datum = alsText(Uhr::today());
            d = Uhr::today();
        } else {
            d = *gelesen;
        }
    });
    Ueberspringen([&] {
        if (d.year() < 1500) {
            d = QDate(1500, 1, 1);
            m_datum = alsText(d);
        } else if (d.year() > 2200) {
            d = QDate(2200, 12, 31);
            m_datum = alsText(d);
        }
    });
    Ueberspringen([&] { Tooltipp->setText(MonatsblattInfo(m_termine, m_datum)); });
    auto panel = [&](const char *schluessel, const QString &text) {
        Ueberspringen([&] {
            if (auto *l = m_statusBar->findChild<QLabel *>(QString::fromLatin1(schluessel)))
                l->setText(u' ' + text + u' ');
        });
    };
    panel("Datum", alsText(d));
    panel("KW", QString::number(KalenderWoche(d)) + QStringLiteral(". Woche"));
    panel("vor", MonatsblattAbstand(d, Uhr::today()));
    QString feiertag;
    Ueberspringen([&] { feiertag = FeiertagName(d); });
    panel("Feiertag", feiertag);
}

void Monatsblatt::timerInit()
{
    m_timerInit->stop();
    m_gestartet = true;
    // Datum made a valid date in range first, which the calendar shows
    // whatever the year: it then takes it with its page's bold days (signals
    // held back, so Datum stays), and calendar, Datum and panels name the
    // same day.
    AnzeigeAuffrischen();
    Ueberspringen([&] {
        if (const auto d = DatumLesen(m_datum))
            kalenderSetzen(*d);
    });
    m_befOk->setFocus();
}

void Monatsblatt::showEvent(QShowEvent *ev)
{
    // The start-up step runs before the first paint: the dialog never shows
    // today's month or the info label's design text, however long the bold
    // days of a large list take.
    if (!m_gestartet)
        timerInit();
    QDialog::showEvent(ev);
}

void Monatsblatt::setVisible(bool visible)
{
    // The fixed size follows what the caller changed after the load (the
    // info label shown). A window made at the old size and resized as it is
    // shown is placed by its inner corner at the stored place, which is its
    // frame's: under a window manager it would climb by the frame at every
    // opening.
    if (visible && !testAttribute(Qt::WA_WState_Created) && layout())
        layout()->activate();
    QDialog::setVisible(visible);
}

void Monatsblatt::kalenderSetzen(const QDate &tag)
{
    const QDate d = qBound(kalenderMin(), tag, kalenderMax());
    const bool alt = m_monthView->blockSignals(true);
    m_monthView->setSelectedDate(d);
    m_monthView->setCurrentPage(d.year(), d.month());
    m_monthView->blockSignals(alt);
    fettAuffrischen();
}

void Monatsblatt::vomKalender()
{
    m_bewegt = true;
    m_datum = alsText(m_monthView->selectedDate());
    AnzeigeAuffrischen();
}

bool Monatsblatt::taste(const QString &zeichen)
{
    if (zeichen == QLatin1String("\r")) {
        bestaetigen();
        return true;
    }
    if (zeichen.size() == 1) {
        const QDate neu = MonatsblattSchritt(m_monthView->selectedDate(), zeichen.at(0));
        // A step key moves the date even where it stays (today on today).
        m_bewegt |= neu != m_monthView->selectedDate() || zeichen.at(0) == u'h';
        if (neu != m_monthView->selectedDate())
            kalenderSetzen(neu);
    }
    m_datum = alsText(m_monthView->selectedDate());
    AnzeigeAuffrischen();
    return false;
}

void Monatsblatt::jahrUebernehmen()
{
    const QDate d = m_monthView->selectedDate();
    const int jahr = m_monthView->yearShown();
    if (!d.isValid() || jahr == d.year())
        return;
    kalenderSetzen(d.addYears(jahr - d.year()));
    vomKalender();
}

void Monatsblatt::bestaetigen()
{
    Ueberspringen([&] { platzSichern(this); });
    Ueberspringen([&] {
        // Datum set to its own date: a text that is no date becomes today.
        AnzeigeAuffrischen();
        if (const auto d = DatumLesen(m_datum))
            m_datum = alsText(*d);
    });
    Ueberspringen([&] { QDialog::done(QDialog::Accepted); });
}

void Monatsblatt::accept() { bestaetigen(); }
void Monatsblatt::reject() { bestaetigen(); }

void Monatsblatt::closeEvent(QCloseEvent *ev)
{
    // The close box confirms; the window is hidden, not destroyed.
    ev->ignore();
    bestaetigen();
}

bool Monatsblatt::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(ev);
        // A key sent to an open menu or the menu bar is theirs. A key reaches
        // several filtered widgets on its way; handle it once.
        if (!TastenQt::fuerFenster(this, obj)
            || (obj != QApplication::focusWidget() && obj != this && QApplication::focusWidget()))
            return false;
        // The calendar's open year editor takes its keys: Return and Enter
        // end the editing (the focus leaving it takes the year over), Escape
        // and the rest go to it.
        if (m_jahresEditor && m_jahresEditor->isVisible()
            && (obj == m_jahresEditor || m_jahresEditor->isAncestorOf(static_cast<QWidget *>(obj)))) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                m_monthView->setFocus(Qt::OtherFocusReason);
                return true;
            }
            return false;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape) {
            bestaetigen();
            return true;
        }
        const QString t = k->text();
        if (t.size() == 1 && t.at(0).isLetter()) {
            taste(t);
            return true;
        }
        return false;
    }
    if (obj == Tooltipp && ev->type() == QEvent::MouseButtonDblClick) {
        infoZeigen();
        return true;
    }
    return QDialog::eventFilter(obj, ev);
}

QList<QDate> Monatsblatt::gezeigteTage() const
{
    return MonatsblattGezeigteTage(m_monthView->yearShown(), m_monthView->monthShown());
}

bool Monatsblatt::istFett(const QDate &tag) const
{
    return m_monthView->dateTextFormat(tag).fontWeight() >= QFont::Bold;
}

void Monatsblatt::fettAuffrischen()
{
    Ueberspringen([&] {
        for (const QDate &tag : std::as_const(m_fett))
            m_monthView->setDateTextFormat(tag, QTextCharFormat());
        m_fett.clear();
        // Only days that have a record can have an info text.
        QSet<QString> schluessel;
        for (const QString &r : std::as_const(m_termine))
            schluessel.insert(r.left(8));
        QTextCharFormat fett;
        fett.setFontWeight(QFont::Bold);
        for (const QDate &tag : gezeigteTage()) {
            if (!schluessel.contains(tag.toString(QStringLiteral("yyyyMMdd"))))
                continue;
            QString info;
            Ueberspringen([&] { info = MonatsblattInfo(m_termine, alsText(tag)); });
            if (!info.isEmpty()) {
                m_monthView->setDateTextFormat(tag, fett);
                m_fett.insert(tag);
            }
        }
    });
}

void Monatsblatt::farbeAnwenden(qint64 farbe)
{
    m_farbe = farbe;
    const QColor c = farbeAus(farbe);
    QTextCharFormat kopf = m_monthView->headerTextFormat();
    kopf.setBackground(c);
    m_monthView->setHeaderTextFormat(kopf);
    QPalette pal = Tooltipp->palette();
    pal.setColor(QPalette::WindowText, c);
    // A light text colour (the grey default) stands on a dark ground, a dark
    // one on white, so the info text stays readable in every colour.
    pal.setColor(QPalette::Window, c.lightness() > 128 ? QColor(64, 64, 64) : QColor(Qt::white));
    Tooltipp->setPalette(pal);
}

void Monatsblatt::setFarbWahl(FarbWahl wahl) { farbWahl() = std::move(wahl); }

void Monatsblatt::farbeWaehlen()
{
    qint64 neu = -1;
    if (farbWahl()) {
        neu = farbWahl()(m_farbe);
    } else {
        const QColor c = QColorDialog::getColor(farbeAus(m_farbe), this);
        if (c.isValid())
            neu = farbWert(c);
    }
    if (neu < 0)
        return;
    Ueberspringen([&] { IniWrite(QString(), kAbschnitt, QStringLiteral("MonBlattFarbe"), QString::number(neu)); });
    farbeAnwenden(neu);
}

void Monatsblatt::doppelklickUmschalten()
{
    Ueberspringen([&] {
        IniWrite(QString(), kAbschnitt, QStringLiteral("MonBlatt2Click"),
                 m_mnuDoppelklick->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

void Monatsblatt::infoZeigen()
{
    const QString text = Tooltipp->text();
    if (text.size() < 3)
        return;
    QString info = text;
    info.replace(QStringLiteral("\r\n* "), QStringLiteral("\r\n\r\n* "));
    Dialog::msgBox(info, Dialog::Information, QStringLiteral("Infos zum ") + m_datum);
}

void MonatsblattVorbereiten(Monatsblatt &blatt, const QString &frage, const QString &startDatum)
{
    blatt.setWindowTitle(frage);
    blatt.Tooltipp->setVisible(true);
    blatt.setDatum(startDatum);
}

MonatsblattErgebnis MonatsblattZeigen(QWidget *parent, const QString &frage, const QString &startDatum,
                                      const QStringList &listeTermine)
{
    Monatsblatt blatt(listeTermine, parent);
    MonatsblattVorbereiten(blatt, frage, startDatum);
    const bool beantwortet = Programmende::ausfuehren(blatt);
    MonatsblattErgebnis e;
    e.Text = blatt.Datum();
    e.Datum = DatumLesen(e.Text).value_or(Uhr::today());
    e.Bewegt = blatt.bewegt() && beantwortet;
    return e;
}

MonatsblattErgebnis MonatsblattZeigen(QWidget *parent, const QString &frage, const QDate &startDatum,
                                      const QStringList &listeTermine)
{
    // An invalid date gives no text: today. A valid one is brought into the
    // years 1500 to 2200 first, as its text would be, whatever its year.
    const QString text = startDatum.isValid()
                             ? alsText(qBound(Monatsblatt::kalenderMin(), startDatum, Monatsblatt::kalenderMax()))
                             : QString();
    return MonatsblattZeigen(parent, frage, text, listeTermine);
}
