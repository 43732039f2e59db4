// ZoomText – the text zoom dialog, its status texts and size steps.
#include "ZoomText.h"

#include "Dialog.h"
#include "Drucker.h"
#include "DruckFenster.h"
#include "Fehler.h"
#include "FensterplatzQt.h"
#include "Ini.h"
#include "Menueintrag.h"
#include "Schrift.h"
#include "Textdruck.h"
#include "TextBox.h"
#include "Uhr.h"
#include "Verweise.h"
#include "Zahlformat.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

namespace Eingabe {

namespace {

const QString kPlatz = QStringLiteral("Zoom");
const QString kSchluessel = QStringLiteral("ZoomFntSize");
constexpr double kMin = 4;
constexpr double kMax = 99;

// A whole number from a real one, halves to the even one.
qint64 gerundet(double wert) { return qint64(std::nearbyint(wert)); }

} // namespace

ZoomStatus ZoomStatusBerechnen(const QString &gespeichert, int caret, int max)
{
    ZoomStatus s;
    const int laenge = int(gespeichert.size());
    caret = std::clamp(caret, 0, laenge);
    if (laenge == 0) {
        s.position = s.positionTipp = QStringLiteral("keine Eingaben");
    } else {
        const int zeile = 1 + int(gespeichert.left(caret + 1).count(QStringLiteral("\r\n")));
        const int p = std::min(caret + 1, laenge);
        const QString z = QString::number(zeile), ps = QString::number(p), l = QString::number(laenge);
        s.position = u' ' + z + QStringLiteral(". Zeile, ") + u' ' + ps + QStringLiteral(" / ") + l
                   + QStringLiteral(" Zeichen ");
        s.positionTipp = z + QStringLiteral(". Zeile   ") + ps + QStringLiteral(" / ") + l + QStringLiteral(" Zeichen");
    }
    max = std::max(max, 1);
    s.prozent = QString::number(gerundet(laenge * 100.0 / max)) + u'%';
    s.prozentTipp = Zahlformat(laenge, QStringLiteral("#,##0")) + QStringLiteral(" Zeichen von ")
                  + Zahlformat(max, QStringLiteral("#,##0")) + QStringLiteral(" möglichen Zeichen belegt");
    s.anteil = std::clamp(double(laenge) / max, 0.0, 1.0);
    return s;
}

double ZoomSchriftSchritt(double groesse, int richtung)
{
    double neu = groesse;
    if (richtung < 0)
        neu = std::ceil(groesse) - 1;
    else if (richtung > 0)
        neu = std::floor(groesse) + 1;
    return std::clamp(neu, kMin, kMax);
}

ZoomText::ZoomText(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)
{
    setObjectName(QStringLiteral("ZoomText"));
    setWindowTitle(QStringLiteral("Zoom"));
    setSizeGripEnabled(true);

    Text = new QPlainTextEdit(this);
    Text->setObjectName(QStringLiteral("Text"));
    Text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text->installEventFilter(this);
    Text->viewport()->installEventFilter(this);
    befOk = new QPushButton(QStringLiteral("&Ok"), this);
    befOk->setObjectName(QStringLiteral("befOk"));
    befAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    befAbbrechen->setObjectName(QStringLiteral("befAbbrechen"));
    for (QPushButton *b : {befOk, befAbbrechen})
        b->setAutoDefault(false);
    const QString tipps[3] = {QStringLiteral("Schrift kleiner"), QStringLiteral("Schrift größer"),
                              QStringLiteral("Schriftgröße auf 12")};
    for (int i = 0; i < 3; ++i) {
        befFontSize[i] = new QToolButton(this);
        befFontSize[i]->setObjectName(QStringLiteral("befFontSize(%1)").arg(i));
        befFontSize[i]->setToolTip(tipps[i]);
        befFontSize[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(befFontSize[i], &QToolButton::clicked, this, [this, i] {
            mnuSchriftSize_Click(i);
            Text->setFocus(Qt::OtherFocusReason);
        });
    }
    befFontSize[0]->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    befFontSize[1]->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    befFontSize[2]->setText(QStringLiteral("12"));
    Abbruch = new QCheckBox(QStringLiteral("Abbruch"), this);
    Abbruch->setObjectName(QStringLiteral("Abbruch"));
    Abbruch->hide();
    bezProzent = new QLabel(QStringLiteral("%"), this);
    bezProzent->setObjectName(QStringLiteral("bezProzent"));
    bezProzent->setAlignment(Qt::AlignCenter);
    ShapeProzent1 = new QFrame(this);
    ShapeProzent1->setObjectName(QStringLiteral("ShapeProzent1"));
    ShapeProzent1->setFixedHeight(12);
    ShapeProzent1->setStyleSheet(QStringLiteral("#ShapeProzent1 { background: rgb(192,255,192); border-radius: 4px; }"));
    ShapeProzent2 = new QFrame(ShapeProzent1);
    ShapeProzent2->setObjectName(QStringLiteral("ShapeProzent2"));
    ShapeProzent2->setStyleSheet(QStringLiteral("#ShapeProzent2 { background: rgb(255,128,128); border-radius: 4px; }"));
    ShapeProzent2->setGeometry(0, 0, 0, 12);
    ShapeProzent1->installEventFilter(this);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    const struct
    {
        const char *key, *tipp;
        int dehnung;
    } panels[] = {{"Status", "Allgemeiner Hinweis", 1}, {"Position", "Aktuelle Position", 1},
                  {"Prozent", "Auslastung der Eingabe", 0}};
    for (const auto &p : panels) {
        auto *l = new QLabel(StatusBar);
        l->setObjectName(QString::fromLatin1(p.key));
        l->setToolTip(QString::fromUtf8(p.tipp));
        StatusBar->addPermanentWidget(l, p.dehnung);
    }

    auto *leiste = new QMenuBar(this);
    auto aktion = [this](QMenu *m, const QString &name, const QString &text, const QKeySequence &taste,
                         std::function<void()> h) { return Menueintrag(this, m, name, text, taste, std::move(h)); };
    QMenu *zoom = leiste->addMenu(QStringLiteral("&Zoom"));
    zoom->setObjectName(QStringLiteral("mnuZoom"));
    aktion(zoom, QStringLiteral("mnuOk"), QStringLiteral("&Ok"), QKeySequence(Qt::Key_F12), [this] { befOk_Click(); });
    aktion(zoom, QStringLiteral("mnuAbbrechen"), QStringLiteral("&Abbrechen"), {}, [this] { befAbbrechen_Click(); });
    QMenu *text = leiste->addMenu(QStringLiteral("&Text"));
    text->setObjectName(QStringLiteral("mnuText"));
    aktion(text, QStringLiteral("mnuTxtPrint"), QStringLiteral("&Ausdrucken"), QKeySequence(Qt::CTRL | Qt::Key_P),
           [this] { mnuTxtPrint_Click(); });
    QMenu *schrift = leiste->addMenu(QStringLiteral("&Schrift"));
    schrift->setObjectName(QStringLiteral("mnuSchrift"));
    const char *const groessen[4] = {"&Kleiner", "&Größer", "12 Punkt", "15 Punkt"};
    for (int i = 0; i < 4; ++i)
        aktion(schrift, QStringLiteral("mnuSchriftSize(%1)").arg(i), QString::fromUtf8(groessen[i]),
               QKeySequence(Qt::Key_F5 + i), [this, i] { mnuSchriftSize_Click(i); });

    auto *rechts = new QVBoxLayout;
    rechts->addWidget(befOk);
    rechts->addWidget(befAbbrechen);
    rechts->addSpacing(8);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->setSpacing(0);
    for (int i : {0, 2, 1})
        knoepfe->addWidget(befFontSize[i]);
    rechts->addLayout(knoepfe);
    rechts->addSpacing(8);
    rechts->addWidget(bezProzent);
    rechts->addWidget(ShapeProzent1);
    rechts->addStretch(1);
    auto *oben = new QHBoxLayout;
    oben->addWidget(Text, 1);
    oben->addLayout(rechts);
    auto *haupt = new QVBoxLayout(this);
    haupt->setMenuBar(leiste);
    haupt->addLayout(oben, 1);
    haupt->addWidget(StatusBar);

    connect(befOk, &QPushButton::clicked, this, &ZoomText::befOk_Click);
    connect(befAbbrechen, &QPushButton::clicked, this, &ZoomText::befAbbrechen_Click);
    connect(Text, &QPlainTextEdit::textChanged, this, [this] {
        const int vorher = m_laenge;
        m_laenge = GespeicherteLaenge(Text->toPlainText());
        if (LaengeBegrenzen(Text, m_max, vorher))
            m_laenge = GespeicherteLaenge(Text->toPlainText());
    });

    // The load: size, place, icon, timer; a failure leaves what could be set.
    QFont f = Text->font();
    const double groesse = IniRead(QString(), QString(), kSchluessel, QStringLiteral("1300")).toDouble() / 100.0;
    f.setPointSizeF(std::clamp(groesse > 0 ? groesse : 13.0, kMin, kMax));
    Text->setFont(f);
    resize(int(7200 * logicalDpiX() / 1440.0), int(4800 * logicalDpiY() / 1440.0));
    Fenster_PosLoad(this, kPlatz);
    DruckFenster::symbolVomHauptfenster(this);
    ZeitInfo = new QTimer(this);
    ZeitInfo->setObjectName(QStringLiteral("ZeitInfo"));
    ZeitInfo->setInterval(3);
    connect(ZeitInfo, &QTimer::timeout, this, &ZoomText::ZeitInfo_Timer);
    ZeitInfo->start();
}

QLabel *ZoomText::panel(const QString &key) const { return StatusBar->findChild<QLabel *>(key); }

void ZoomText::setMeldung(const QString &text, int maxLaenge, int selStart, int selLaenge)
{
    m_max = std::max(1, maxLaenge);
    m_laenge = GespeicherteLaenge(text); // the caller's text is never cut
    Text->setPlainText(text);
    QTextCursor c = Text->textCursor();
    const int ende = int(Text->document()->characterCount()) - 1;
    c.setPosition(std::clamp(selStart, 0, ende));
    c.setPosition(std::clamp(selStart + selLaenge, 0, ende), QTextCursor::KeepAnchor);
    Text->setTextCursor(c);
}

QString ZoomText::gespeichert() const { return Text->toPlainText().replace(u'\n', QStringLiteral("\r\n")); }

void ZoomText::ZeitInfo_Timer()
{
    ZeitInfo->setInterval(1000);
    const QString text = Text->toPlainText();
    const int pos = Text->textCursor().position();
    const int caret = pos + int(text.left(pos).count(u'\n'));
    const ZoomStatus s = ZoomStatusBerechnen(gespeichert(), caret, m_max);
    if (QLabel *p = panel(QStringLiteral("Position")); p->text() != s.position) {
        p->setText(s.position);
        p->setToolTip(s.positionTipp);
    }
    bezProzent->setText(s.prozent);
    bezProzent->setToolTip(s.prozentTipp);
    panel(QStringLiteral("Prozent"))->setText(s.prozent);
    panel(QStringLiteral("Prozent"))->setToolTip(s.prozentTipp);
    balken(s.anteil);
    panel(QStringLiteral("Status"))->setText(QStringLiteral("Bereit"));
}

void ZoomText::balken(double anteil)
{
    m_anteil = anteil;
    ShapeProzent2->setGeometry(0, 0, int(std::lround(ShapeProzent1->width() * anteil)), ShapeProzent1->height());
}

void ZoomText::mnuSchriftSize_Click(int index)
{
    QFont f = Text->font();
    const double jetzt = f.pointSizeF();
    double neu = jetzt;
    switch (index) {
    case 0: neu = ZoomSchriftSchritt(jetzt, -1); break;
    case 1: neu = ZoomSchriftSchritt(jetzt, 1); break;
    case 2: neu = 12; break;
    case 3: neu = 15; break;
    default: return;
    }
    f.setPointSizeF(neu);
    Text->setFont(f);
}

void ZoomText::befOk_Click()
{
    IniWrite(QString(), QString(), kSchluessel, QString::number(gerundet(Text->font().pointSizeF() * 100)));
    Fenster_PosSave(this, kPlatz);
    Abbruch->setChecked(false);
    done(Accepted);
}

void ZoomText::befAbbrechen_Click()
{
    Abbruch->setChecked(true);
    done(Rejected);
}

void ZoomText::reject() { befAbbrechen_Click(); }

void ZoomText::closeEvent(QCloseEvent *event)
{
    // The close box takes the text over.
    event->ignore();
    befOk_Click();
}

void ZoomText::mnuTxtPrint_Click()
{
    try {
        std::unique_ptr<Drucker> p = DruckerFuerAusdruck(QStringLiteral("Zoom"), QStringLiteral("Zoom drucken"));
        if (!p)
            return;
        p->setScaleModeCm();
        p->print(QStringLiteral(" "));
        FontToPrinter(Text, *p);
        QString text = windowTitle() + QStringLiteral("\r\n\r\n") + gespeichert();
        PrintWrappedText(*p, &text, 2, 1, -1, -1);
        p->endDoc();
        PdfAusdruckMelden(*p, QStringLiteral("Zoom drucken"));
    } catch (...) {
        const Fehler f = FehlerAus(std::current_exception());
        Dialog::msgBox(QStringLiteral("Der Text konnte nicht gedruckt werden.\n\n") + f.beschreibung,
                       Dialog::OKOnly | Dialog::Exclamation, QStringLiteral("Zoom drucken"));
    }
}

void ZoomText::Text_DblClick()
{
    QTextCursor vorher = Text->textCursor();
    vorher.clearSelection();
    Text->setTextCursor(vorher);
    SelectQuotedAtCaret(Text);
    if (!Text->textCursor().hasSelection()) {
        QTextCursor c = Text->textCursor();
        c.select(QTextCursor::BlockUnderCursor);
        // The block without its leading paragraph separator.
        const int start = c.block().position();
        c.setPosition(start);
        c.setPosition(start + c.block().length() - 1, QTextCursor::KeepAnchor);
        Text->setTextCursor(c);
    }
    const QString link = Text->textCursor().selectedText().trimmed();
    if (!link.isEmpty())
        LinkOpen(link);
}

bool ZoomText::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->modifiers() == Qt::ControlModifier && (k->key() == Qt::Key_D || k->key() == Qt::Key_U)) {
            const QDateTime jetzt = Uhr::now();
            InsertAtCaret(Text, k->key() == Qt::Key_D ? jetzt.toString(QStringLiteral("dd.MM.yyyy "))
                                                      : jetzt.toString(QStringLiteral("hh:mm ")));
            return true;
        }
    }
    if (watched == Text->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        auto *m = static_cast<QMouseEvent *>(event);
        Text->setTextCursor(Text->cursorForPosition(m->position().toPoint()));
        Text_DblClick();
        return true;
    }
    if (watched == ShapeProzent1 && event->type() == QEvent::Resize)
        balken(m_anteil);
    return QDialog::eventFilter(watched, event);
}

} // namespace Eingabe
