// Info – the about box.
#include "Info.h"

#include "Benutzer.h"
#include "Bilder.h"
#include "Dialog.h"
#include "Fehler.h"
#include "Hersteller.h"
#include "Klang.h"
#include "Ordner.h"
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
    : QDialog(hauptfenster, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_hauptfenster(hauptfenster)
{
    setObjectName(QStringLiteral("Info"));
    setWindowTitle(QStringLiteral("Programm-Informationen"));
    setFixedSize(Twips(this, 7095), Twips(this, 5475));
    auto geo = [this](QWidget *w, int l, int t, int b, int h) {
        w->setGeometry(Twips(this, l), Twips(this, t), Twips(this, b), Twips(this, h));
    };

    auto *frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    geo(frame1, 120, 1080, 6855, 2175);
    auto *name = new QLabel(frame1);
    name->setObjectName(QStringLiteral("CopyrightName"));
    name->setAlignment(Qt::AlignCenter);
    name->setTextFormat(Qt::PlainText);
    geo(name, 120, 120, 6615, 900);
    auto *email = new Verweis(frame1);
    email->setObjectName(QStringLiteral("CopyrightEmail"));
    email->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    email->setCursor(Qt::PointingHandCursor);
    geo(email, 240, 1020, 3150, 375);
    auto *www = new Verweis(frame1);
    www->setObjectName(QStringLiteral("CopyrightWww"));
    www->setCursor(Qt::PointingHandCursor);
    geo(www, 3480, 1020, 3150, 375);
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
    geo(hinweis, 240, 1440, 6375, 615);

    m_sysInfo = new QListWidget(this);
    m_sysInfo->setObjectName(QStringLiteral("SysInfo"));
    geo(m_sysInfo, 120, 3405, 6855, 1230);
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
    // Centred on the screen, wherever the main window stands.
    if (const QScreen *s = hauptfenster ? hauptfenster->screen() : screen())
        move(s->availableGeometry().center() - rect().center());
}

void Info::zeilenAnhaengen(const QStringList &zeilen)
{
    for (const QString &z : zeilen) {
        auto *item = new QListWidgetItem(z, m_sysInfo);
        item->setData(Qt::UserRole, z);
        item->setToolTip(QString(z).replace(u'\t', u' '));
    }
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
    if (const QScreen *s = haupt->screen()) {
        const QRect r = s->geometry();
        haupt->move(r.x() + (r.width() - haupt->frameGeometry().width()) / 2,
                    r.y() + (r.height() - haupt->frameGeometry().height()) / 2);
    }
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
    box.exec();
}
