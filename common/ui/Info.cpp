// Info – the about box.
#include "Info.h"

#include "Benutzer.h"
#include "Bilder.h"
#include "Dialog.h"
#include "DialogQt.h"
#include "Fehler.h"
#include "FensterplatzQt.h"
#include "Hersteller.h"
#include "Klang.h"
#include "Ordner.h"
#include "Programmende.h"
#include "Protokoll.h"
#include "Sanduhr.h"
#include "SpezialOrdner.h"
#include "Statistik.h"
#include "Texte.h"
#include "Uhr.h"
#include "Verweise.h"
#include "Z_Alles.h"
#include "ZahlText.h"
#include "Zahlformat.h"
#include "Zustand.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>

namespace {

// A label that reports clicks and double-clicks.
class Verweis : public QLabel
{
public:
    using QLabel::QLabel;
    std::function<void()> klick;
    std::function<void()> doppelklick;

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        QLabel::mouseReleaseEvent(e);
        if (klick && e->button() == Qt::LeftButton)
            klick();
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        QLabel::mouseDoubleClickEvent(e);
        if (doppelklick)
            doppelklick();
    }
};

QString programmTitel() { return SpezialOrdner::programName(); }

// Draws a line "name TAB value" with the value at one tab stop.
class TabZeile : public QStyledItemDelegate
{
public:
    TabZeile(int tabstopp, QObject *eltern)
        : QStyledItemDelegate(eltern)
        , m_tabstopp(tabstopp)
    {
    }
    // The width a line needs: the name, the value at the tab stop (or a
    // blank after a longer name), and the item's text margins.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QWidget *w = option.widget;
        QStyle *stil = w ? w->style() : QApplication::style();
        const QFontMetrics m(o.font);
        const QString zeile = o.text;
        const int tab = zeile.indexOf(u'\t');
        const int breite = tab < 0 ? m.horizontalAdvance(zeile)
                                   : qMax(m_tabstopp, m.horizontalAdvance(zeile.left(tab)) + m.horizontalAdvance(u' '))
                                         + m.horizontalAdvance(zeile.mid(tab + 1));
        const int rand = stil->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        return QSize(breite + 2 * rand + 1, QStyledItemDelegate::sizeHint(option, index).height());
    }
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString zeile = o.text;
        o.text.clear();
        const QWidget *w = option.widget;
        QStyle *stil = w ? w->style() : QApplication::style();
        stil->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        const QRect r = stil->subElementRect(QStyle::SE_ItemViewItemText, &o, w);
        p->save();
        p->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        const int tab = zeile.indexOf(u'\t');
        const QFontMetrics m(o.font);
        if (tab < 0) {
            p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, m.elidedText(zeile, Qt::ElideRight, r.width()));
        } else {
            const int x = qMax(m_tabstopp, m.horizontalAdvance(zeile.left(tab)) + m.horizontalAdvance(u' '));
            p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, zeile.left(tab));
            const QRect wert(r.left() + x, r.top(), qMax(0, r.width() - x), r.height());
            p->drawText(wert, Qt::AlignLeft | Qt::AlignVCenter, m.elidedText(zeile.mid(tab + 1), Qt::ElideMiddle, wert.width()));
        }
        p->restore();
    }

private:
    int m_tabstopp;
};

} // namespace

QSize InfoFormat(const QString &antwort)
{
    const int x = antwort.indexOf(u'x', 1, Qt::CaseInsensitive);
    if (antwort.isEmpty() || x < 1)
        return QSize();
    const double breite = Val(antwort);
    const double hoehe = Val(antwort.mid(x + 1, 4));
    if (!(breite > 100 && hoehe > 100))
        return QSize();
    return QSize(qRound(breite * 15), qRound(hoehe * 15.25));
}

Info::Info(QWidget *hauptfenster)
    : QDialog(hauptfenster, DialogQt::festerRahmen())
    , m_hauptfenster(hauptfenster)
{
    setObjectName(QStringLiteral("Info"));
    setWindowTitle(QStringLiteral("Programm-Informationen"));
    auto geo = [this](QWidget *w, int l, int t, int b, int h) {
        w->setGeometry(Twips(this, l), Twips(this, t), Twips(this, b), Twips(this, h));
    };

    auto *frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *name = new QLabel(frame1);
    name->setObjectName(QStringLiteral("CopyrightName"));
    name->setAlignment(Qt::AlignCenter);
    name->setTextFormat(Qt::PlainText);
    auto *email = new Verweis(frame1);
    email->setObjectName(QStringLiteral("CopyrightEmail"));
    email->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    email->setCursor(Qt::PointingHandCursor);
    auto *www = new Verweis(frame1);
    www->setObjectName(QStringLiteral("CopyrightWww"));
    www->setCursor(Qt::PointingHandCursor);
    for (QLabel *l : {static_cast<QLabel *>(email), static_cast<QLabel *>(www)}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QColor(0, 0, 192));
        l->setPalette(pal);
        l->setTextFormat(Qt::PlainText);
    }
    auto *hinweis = new Verweis(QStringLiteral("Vielen Dank, dass Sie Zuvrigs-Delvor verwenden!"), frame1);
    hinweis->setObjectName(QStringLiteral("CopyrightHinweis"));
    hinweis->setAlignment(Qt::AlignCenter);
    hinweis->setWordWrap(true);
    QFont fett = hinweis->font();
    fett.setBold(true);
    hinweis->setFont(fett);

    m_sysInfo = new QListWidget(this);
    m_sysInfo->setObjectName(QStringLiteral("SysInfo"));
    // One tab stop: the values line up in a second column.
    m_sysInfo->setItemDelegate(new TabZeile(Twips(this, 1800), m_sysInfo));
    QPalette knopfFarbe = m_sysInfo->palette();
    knopfFarbe.setColor(QPalette::Base, knopfFarbe.color(QPalette::Button));
    m_sysInfo->setPalette(knopfFarbe);

    auto *lizenz = new QPushButton(QStringLiteral("AGB..."), this);
    lizenz->setObjectName(QStringLiteral("befLizenz"));
    lizenz->setToolTip(QStringLiteral("Allgemeine Geschäftsbedingungen zur Nutzung der Software"));
    geo(lizenz, 120, 4800, 2055, 495);
    m_befDebug = new QPushButton(QStringLiteral("Debug-Infos..."), this);
    m_befDebug->setObjectName(QStringLiteral("befDebug"));
    m_befDebug->setToolTip(QStringLiteral("Infos zum internen Ablauf des Programms - dient der Fehlersuche"));
    geo(m_befDebug, 2280, 4800, 2535, 495);
    m_befAbbrechen = new QPushButton(QStringLiteral("Ok"), this);
    m_befAbbrechen->setObjectName(QStringLiteral("befAbbrechen"));
    geo(m_befAbbrechen, 4920, 4800, 2055, 495);

    connect(m_befAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_befDebug, &QPushButton::clicked, this, &Info::befDebug_Click);
    connect(lizenz, &QPushButton::clicked, this, &Info::befLizenz_Click);
    email->klick = [] { WebOpen(QStringLiteral("email")); };
    www->klick = [] { WebOpen(QStringLiteral("home")); };
    hinweis->doppelklick = [this] { copyrightHinweisDoppelklick(); };
    connect(m_sysInfo, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { sysInfoDoppelklick(m_sysInfo->row(item)); });

    // Load: a failing step leaves its line or label out.
    Ueberspringen([&] {
        if (VerTextDotted.isEmpty())
            VersionInit();
        setWindowTitle(QStringLiteral("Infos über ") + programmTitel() + QStringLiteral(" · Version ") + VerTextDotted);
    });
    Ueberspringen([&] {
        QString text = HerstellerCopyright() + QStringLiteral("\n") + HerstellerKontakt();
        const int komma = text.indexOf(QStringLiteral(", "));
        if (komma >= 0)
            text.replace(komma, 2, QStringLiteral("\n"));
        name->setText(CopyrightYears(text));
    });
    Ueberspringen([&] {
        email->setText(HerstellerSupportMail() + u' ');
        www->setText(u' ' + HerstellerWebHost());
    });
    Ueberspringen([&] {
        OrdnerSicherstellen();
        const QString tab = QStringLiteral("\t");
        QStringList zeilen{QStringLiteral("Benutzername") + tab + UserName(),
                           QStringLiteral("Programm-Version") + tab + VerTextDotted};
        const QString datei = ordnerPrg + u'/' + SpezialOrdner::programName();
        if (FileExists(datei)) {
            const QDateTime stand = QFileInfo(datei).lastModified();
            zeilen << QStringLiteral("Programm vom") + tab + stand.toString(QStringLiteral("dd.MM.yyyy")) +
                          QStringLiteral(" (Alter: ") + DurationText(double(stand.secsTo(Uhr::now())), 0) +
                          QStringLiteral(")");
        }
        // The folders as they are spelt: on this file system another letter
        // case names another folder.
        zeilen << QStringLiteral("Programm-Ordner") + tab + ordnerPrg << QStringLiteral("Daten-Ordner") + tab + ordnerDat;
        zeilenAnhaengen(zeilen);
    });
    Ueberspringen([&] {
        if (FileExists(DebugFile))
            m_befDebug->setToolTip(QStringLiteral("Debug-Infos gespeichert unter »") + DebugFile + QStringLiteral("«..."));
    });
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    installEventFilter(this);
    m_befAbbrechen->setFocus();
    einpassen();
}

void Info::zeilenAnhaengen(const QStringList &zeilen)
{
    for (const QString &z : zeilen) {
        auto *item = new QListWidgetItem(z, m_sysInfo);
        item->setData(Qt::UserRole, z);
        item->setToolTip(QString(z).replace(u'\t', u' '));
    }
    einpassen();
}

void Info::einpassen()
{
    const QScreen *bildschirm = m_hauptfenster ? m_hauptfenster->screen() : screen();
    const QRect frei = bildschirm ? bildschirm->availableGeometry() : QRect(0, 0, 1024, 768);
    // Room for the window's frame and title bar, which the screen must hold too.
    const int breiteMax = qMax(Twips(this, 7095), frei.width() - 32);
    const int hoeheMax = qMax(Twips(this, 5475), frei.height() - 64);

    // The list as high as its lines and as wide as its widest line: no line
    // cut off, no scroll bar, as far as the screen allows.
    const int rand = 2 * m_sysInfo->frameWidth();
    const int balken = m_sysInfo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_sysInfo);
    const int zeilenBreite = m_sysInfo->sizeHintForColumn(0) + rand;
    int zeilenHoehe = rand + Twips(this, 45); // a little air below the last line
    for (int i = 0; i < m_sysInfo->count(); ++i)
        zeilenHoehe += m_sysInfo->sizeHintForRow(i);
    // A line wider than the screen keeps its horizontal bar: room for it.
    if (zeilenBreite > breiteMax - 2 * Twips(this, 120))
        zeilenHoehe += balken;
    const int listeEntwurf = Twips(this, 1230);
    const int listeHoehe = qBound(listeEntwurf, zeilenHoehe, listeEntwurf + hoeheMax - Twips(this, 5475));
    const int mehrHoehe = listeHoehe - listeEntwurf;
    const int listeBreite = zeilenBreite + (listeHoehe < zeilenHoehe ? balken : 0);
    const int breite = qBound(Twips(this, 7095), listeBreite + 2 * Twips(this, 120), breiteMax);
    setFixedSize(breite, Twips(this, 5475) + mehrHoehe);

    // The parts keep their designed places (twips of a box 7095 wide and
    // 5475 high), spread over the width.
    const int innen = breite - 2 * Twips(this, 120);
    auto *frame1 = findChild<QGroupBox *>(QStringLiteral("Frame1"));
    frame1->setGeometry(Twips(this, 120), Twips(this, 1080), innen, Twips(this, 2175));
    const int mitte = innen / 2;
    auto platz = [&](const char *name, int links, int rechts, int oben, int hoehe) {
        if (auto *w = findChild<QWidget *>(QString::fromLatin1(name)))
            w->setGeometry(links, Twips(this, oben), qMax(0, rechts - links), Twips(this, hoehe));
    };
    platz("CopyrightName", Twips(this, 120), innen - Twips(this, 120), 120, 900);
    platz("CopyrightEmail", Twips(this, 240), mitte - Twips(this, 45), 1020, 375);
    platz("CopyrightWww", mitte + Twips(this, 45), innen - Twips(this, 240), 1020, 375);
    platz("CopyrightHinweis", Twips(this, 240), innen - Twips(this, 240), 1440, 615);
    m_sysInfo->setGeometry(Twips(this, 120), Twips(this, 3405), innen, listeHoehe);
    const int knopfOben = Twips(this, 4800) + mehrHoehe;
    for (const char *name : {"befLizenz", "befDebug", "befAbbrechen"}) {
        auto *k = findChild<QPushButton *>(QString::fromLatin1(name));
        const int links = k == m_befAbbrechen ? breite - Twips(this, 120) - k->width() : k->x();
        k->move(links, knopfOben);
    }

    // Centred on the screen, wherever the main window stands.
    FensterplatzQt::platzieren(this, FensterplatzQt::Regel::Bildschirm);
}

void Info::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    ProduktnameZeichnen(p, this, width(), Twips(this, 1200));
}

bool Info::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *taste = static_cast<QKeyEvent *>(event);
        switch (taste->key()) {
        case Qt::Key_Space:
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            reject();
            return true;
        default:
            if (taste->text() == QLatin1String("@")) {
                groesseFestlegen();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Info::groesseFestlegen()
{
    QString antwort = QStringLiteral("720x540");
    if (!Dialog::inputBox(QStringLiteral("Legen Sie ein neues Format für das Hauptfenster fest."),
                          QStringLiteral("Größe des Hauptfensters"), &antwort))
        return;
    const QSize twips = InfoFormat(antwort);
    if (!twips.isValid() || !m_hauptfenster)
        return;
    QWidget *haupt = m_hauptfenster->window();
    haupt->showNormal();
    const QSize neu(Twips(haupt, twips.width()), Twips(haupt, twips.height()));
    // A window of a fixed size (the online program's) is sized all the same.
    if (haupt->minimumSize() == haupt->maximumSize())
        haupt->setFixedSize(neu);
    else
        haupt->resize(neu);
    haupt->repaint();
    FensterplatzQt::platzieren(haupt, FensterplatzQt::Regel::Bildschirm);
    hide();
}

void Info::befDebug_Click()
{
    Sanduhr sanduhr;
    if (DebugLevel <= 0) {
        DebugLevel = 1;
        DebugLog(QStringLiteral("clr"));
    }
    if (FileExists(DebugFile))
        ShellOpenMitMeldung(DebugFile, QStringLiteral("Debug"));
    else
        Dialog::msgBox(PrepareMsgText(DebugFile + QStringLiteral(" nicht gefunden.")), Dialog::Critical,
                       QStringLiteral("Debug"));
}

void Info::befLizenz_Click()
{
    Ueberspringen([] { ShowTerms(); });
    m_befAbbrechen->setFocus();
}

void Info::copyrightHinweisDoppelklick()
{
    Dialog::msgBox(StatText(0), Dialog::Information, Dialog::boxTitel() + QStringLiteral(", Anwender-Statistik"));
}

void Info::sysInfoDoppelklick(int zeile)
{
    const QListWidgetItem *item = m_sysInfo->item(zeile);
    if (!item)
        return;
    Dialog::msgBox(item->data(Qt::UserRole).toString().replace(u'\t', QStringLiteral("\r\n")), Dialog::Information,
                   windowTitle());
}

void InfoBoxZeigen(QWidget *hauptfenster, const QStringList &zusatzZeilen)
{
    Info box(hauptfenster);
    box.zeilenAnhaengen(zusatzZeilen);
    Programmende::ausfuehren(box);
}
