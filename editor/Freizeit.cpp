// Freizeit – the free-date search dialog, its headings and day lists.
#include "Freizeit.h"

#include "Datumlesen.h"
#include "DatumText.h"
#include "Dialog.h"
#include "Druckbefehle.h"
#include "DruckFenster.h"
#include "FensterplatzQt.h"
#include "Formel.h"
#include "Kalender.h"
#include "Kalenderdatei.h"
#include "Klang.h"
#include "Menueintrag.h"
#include "Sanduhr.h"
#include "Schritt.h"
#include "Tagestermine.h"
#include "Texte.h"
#include "Uhr.h"
#include "Z_Alles.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Eingabe {

namespace {

const QString kTrenner = QStringLiteral(" · ");
const QString kPlatz = QStringLiteral("Freizeit");
const QColor kGruen(0, 128, 0);

// The day steps of the date buttons "< Tag", "&Tag >", "&heute", "< Woche",
// "&Woche >", "&Kalender"; 0 for the two that are no step.
constexpr int kSchritt[6] = {-1, 1, 0, -7, 7, 0};

} // namespace

QStringList FreizeitZeilen(const QStringList &listeTermine, const QDate &tag, int modus)
{
    QString text = TermineDesTages(listeTermine, tag, modus);
    text.remove(u'\n');
    QStringList zeilen;
    for (const QString &teil : text.split(u'\r'))
        if (!teil.isEmpty())
            zeilen.append(teil);
    return zeilen;
}

QString FreizeitKopf(const QDate &tag, int anzahl)
{
    QString kopf = DateFormatDE(QStringLiteral("dddd"), tag) + QStringLiteral(", ")
                 + DateFormatDE(QStringLiteral("d. mmmm yyyy"), tag) + kTrenner
                 + QString::number(KalenderWoche(tag)) + QStringLiteral(". Woche") + kTrenner + FeiertagName(tag)
                 + kTrenner;
    if (anzahl == 0)
        kopf += QStringLiteral("Keine Termine");
    else if (anzahl == 1)
        kopf += QStringLiteral("1 Termin");
    else
        kopf += QString::number(anzahl) + QStringLiteral(" Termine");
    kopf.replace(QStringLiteral(" ·  · "), kTrenner);
    return kopf;
}

QStringList FreizeitDruckzeilen(const QStringList &listeTermine, const QDate &erster, int modus)
{
    QStringList druck;
    for (int k = 0; k < 4; ++k) {
        const QDate tag = erster.addDays(k);
        const QStringList zeilen = FreizeitZeilen(listeTermine, tag, modus);
        if (k > 0)
            druck.append(QString());
        druck.append(FreizeitKopf(tag, int(zeilen.size())));
        druck.append(zeilen.isEmpty() ? QStringList{kKeineTermine} : zeilen);
    }
    return druck;
}

Freizeit::Freizeit(const QStringList &listeTermine, const QFont &listenSchrift, Datumswahl datumswahl,
                   QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , m_listeTermine(listeTermine)
    , m_datumswahl(std::move(datumswahl))
    , m_listenSchrift(listenSchrift)
{
    setObjectName(QStringLiteral("Freizeit"));
    setWindowTitle(QStringLiteral("Terminsuche"));
    DruckFenster::symbolVomHauptfenster(this);
    aufbauen(listenSchrift);
    // The designed size, 9000 × 6600 twips.
    resize(std::max(int(9000 * logicalDpiX() / 1440.0), minimumSizeHint().width()), int(6600 * logicalDpiY() / 1440.0));
    Fenster_PosLoad(this, kPlatz);
    txtDatum->setText(Schritt::datumText(Uhr::today()));
    neuAufbauen();
}

void Freizeit::aufbauen(const QFont &listenSchrift)
{
    auto *leiste = new QMenuBar(this);
    auto *menue = leiste->addMenu(QStringLiteral("&Termin"));
    menue->setObjectName(QStringLiteral("mnuTermin"));
    auto eintrag = [&](const QString &name, const QString &text, const QKeySequence &taste, void (Freizeit::*h)()) {
        return Menueintrag(this, menue, name, text, taste, [this, h] { (this->*h)(); });
    };
    mnuTerminNeu = eintrag(QStringLiteral("mnuTerminNeu"), QStringLiteral("Termin über&nehmen"),
                           QKeySequence(Qt::Key_F5), &Freizeit::mnuTerminNeu_Click);
    mnuPrnListe = eintrag(QStringLiteral("mnuPrnListe"), QStringLiteral("Termin-Liste &drucken"),
                          QKeySequence(Qt::CTRL | Qt::Key_P), &Freizeit::mnuPrnListe_Click);
    menue->addSeparator();
    mnuZurueck = eintrag(QStringLiteral("mnuZurück"), QStringLiteral("&Zurück"), QKeySequence(Qt::Key_F12),
                         &Freizeit::mnuZurueck_Click);

    auto *rahmen = new QGroupBox(QStringLiteral("Suche Termine für..."), this);
    rahmen->setObjectName(QStringLiteral("Rahmen1"));
    txtDatum = new QLineEdit(rahmen);
    txtDatum->setObjectName(QStringLiteral("txtDatum"));
    txtDatum->setMaxLength(10);
    txtDatum->setFixedWidth(txtDatum->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 12);
    txtDatum->installEventFilter(this);
    const QString texte[6] = {QStringLiteral("< Tag"),   QStringLiteral("&Tag >"),   QStringLiteral("&heute"),
                              QStringLiteral("< Woche"), QStringLiteral("&Woche >"), QStringLiteral("&Kalender")};
    auto *zeile = new QHBoxLayout(rahmen);
    zeile->addWidget(txtDatum);
    for (int i = 0; i < 6; ++i) {
        befDatum[i] = new QPushButton(texte[i], rahmen);
        befDatum[i]->setObjectName(QStringLiteral("befDatum(%1)").arg(i));
        befDatum[i]->setAutoDefault(false);
        // Narrow buttons, as designed: the row fits the window's width.
        befDatum[i]->setFixedWidth(befDatum[i]->fontMetrics().horizontalAdvance(QString(texte[i]).remove(u'&')) + 18);
        connect(befDatum[i], &QPushButton::clicked, this, [this, i] { befDatum_Click(i); });
        zeile->addWidget(befDatum[i]);
    }
    zeile->addSpacing(8);
    const QString bereiche[2] = {QStringLiteral("&Meldebreich"), QStringLiteral("Termin&datum")};
    for (int i = 0; i < 2; ++i) {
        optBereich[i] = new QRadioButton(bereiche[i], rahmen);
        optBereich[i]->setObjectName(QStringLiteral("optBereich(%1)").arg(i));
        zeile->addWidget(optBereich[i]);
    }
    optBereich[1]->setChecked(true);
    for (int i = 0; i < 2; ++i)
        connect(optBereich[i], &QRadioButton::clicked, this, [this] { befSuchen_Click(); });
    zeile->setSpacing(4);
    befSuchen = new QPushButton(QStringLiteral("&Suchen"), this);
    befSuchen->setObjectName(QStringLiteral("befSuchen"));
    befSuchen->setDefault(true);
    connect(befSuchen, &QPushButton::clicked, this, &Freizeit::befSuchen_Click);

    QFont schrift = listenSchrift;
    schrift.setPointSize(9);
    schrift.setBold(false);
    auto spalte = [&](int k) {
        auto *s = new QVBoxLayout;
        s->setSpacing(2);
        bezTag[k] = new QLabel(this);
        bezTag[k]->setObjectName(QStringLiteral("bezTag(%1)").arg(k));
        // A heading too long for its column wraps, so holiday and count stay
        // in sight; the column's width comes from the window, not the text.
        bezTag[k]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        bezTag[k]->setWordWrap(true);
        listTag[k] = new QListWidget(this);
        listTag[k]->setObjectName(QStringLiteral("listTag(%1)").arg(k));
        listTag[k]->setFont(schrift);
        connect(listTag[k], &QListWidget::itemDoubleClicked, this,
                [this, k](QListWidgetItem *item) { listTag_DblClick(k, listTag[k]->row(item)); });
        s->addWidget(bezTag[k]);
        s->addWidget(listTag[k], 1);
        return s;
    };

    auto *oben = new QHBoxLayout;
    oben->addWidget(rahmen, 1);
    oben->addWidget(befSuchen, 0, Qt::AlignBottom);
    auto *unten = new QHBoxLayout;
    for (int k = 1; k < 4; ++k)
        unten->addLayout(spalte(k), 1);
    auto *haupt = new QVBoxLayout(this);
    haupt->setMenuBar(leiste);
    haupt->addLayout(oben);
    // The first day takes 1 / 1.7 of the height below the frame.
    haupt->addLayout(spalte(0), 10);
    haupt->addLayout(unten, 7);
}

int Freizeit::modus() const { return optBereich[0]->isChecked() ? 0 : 1; }

bool Freizeit::neuAufbauen()
{
    const std::optional<QDate> erster = DatumLesen(txtDatum->text());
    if (!erster) {
        SoundPlay(QStringLiteral("#SystemExclamation"));
        return false;
    }
    // The date as read, in the one form the take-over hands on.
    if (const QString text = Schritt::datumText(*erster); txtDatum->text() != text)
        txtDatum->setText(text);
    {
        Sanduhr sanduhr;
        for (int k = 0; k < 4; ++k) {
            const QDate tag = erster->addDays(k);
            const QStringList zeilen = FreizeitZeilen(m_listeTermine, tag, modus());
            listTag[k]->clear();
            listTag[k]->addItems(zeilen.isEmpty() ? QStringList{kKeineTermine} : zeilen);
            QPalette pal = listTag[k]->palette();
            pal.setColor(QPalette::Text, zeilen.isEmpty() ? kGruen : palette().color(QPalette::WindowText));
            listTag[k]->setPalette(pal);
            const QString kopf = FreizeitKopf(tag, int(zeilen.size()));
            bezTag[k]->setText(kopf);
            bezTag[k]->setToolTip(kopf);
        }
    }
    txtDatum->setFocus(Qt::OtherFocusReason);
    txtDatum->setCursorPosition(0);
    return true;
}

void Freizeit::befSuchen_Click() { neuAufbauen(); }

void Freizeit::befDatum_Click(int index)
{
    const std::optional<QDate> erster = DatumLesen(txtDatum->text());
    if (!erster) {
        SoundPlay(QStringLiteral("#SystemExclamation"));
        return;
    }
    QDate neu = erster->addDays(kSchritt[index]);
    if (index == 2) {
        neu = Uhr::today();
    } else if (index == 5) {
        if (!m_datumswahl)
            return;
        const std::optional<Tagwahl> gewaehlt = m_datumswahl(QStringLiteral("Datum Terminsuche"), *erster);
        // A picker left as it opened leaves the first day as it was typed,
        // whatever day it showed (a year it brought into its span), and the
        // four days stand.
        if (!gewaehlt || !gewaehlt->bewegt)
            return;
        neu = gewaehlt->datum;
    }
    // A step past the years the box can hold (100 to 9999) is no date: it
    // would be cut to another year.
    if (!neu.isValid() || neu.year() < 100 || neu.year() > 9999) {
        SoundPlay(QStringLiteral("#SystemExclamation"));
        return;
    }
    txtDatum->setText(Schritt::datumText(neu));
    neuAufbauen();
}

void Freizeit::listTag_DblClick(int tag, int zeile)
{
    if (tag < 0 || tag > 3 || zeile < 0 || zeile >= listTag[tag]->count())
        return;
    const QString text = listTag[tag]->item(zeile)->text();
    if (tag > 0) {
        if (const std::optional<QDate> datum = DatumLesen(text.left(10)); datum && text.size() >= 10) {
            txtDatum->setText(Schritt::datumText(*datum));
            neuAufbauen();
        }
        return;
    }
    if (!DatumLesen(text.left(10)))
        return; // the empty-day line
    const QString erster = txtDatum->text();
    QString vorschau;
    {
        Sanduhr sanduhr;
        vorschau = FormelnAuswerten(text.mid(10).trimmed(), erster, text.left(10));
    }
    vorschau = PrepareMsgText(vorschau);
    vorschau.replace(QStringLiteral("°°"), QStringLiteral("\n"));
    Dialog::msgBox(vorschau, Dialog::OKOnly | Dialog::Information,
                   QStringLiteral("Delvor-Terminvorschau ") + erster);
}

void Freizeit::mnuTerminNeu_Click()
{
    // The main window takes the first ten characters as the date: the date
    // is handed on as "dd.mm.yyyy", also one typed but not yet confirmed; a
    // text that is no date hands nothing over.
    const std::optional<QDate> erster = DatumLesen(txtDatum->text());
    if (!erster) {
        SoundPlay(QStringLiteral("#SystemExclamation"));
        return;
    }
    BezUebergabe = Schritt::datumText(*erster) + QStringLiteral(" ?");
    Fenster_PosSave(this, kPlatz);
    done(Accepted);
}

void Freizeit::mnuPrnListe_Click()
{
    const std::optional<QDate> erster = DatumLesen(txtDatum->text());
    if (!erster) {
        SoundPlay(QStringLiteral("#SystemExclamation"));
        return;
    }
    ZeilenDrucken(this, {QStringLiteral("Delvor_Terminsuche"),
                         QStringLiteral("Drucken - ") + kDruckProgrammTitel + QStringLiteral(", ") + windowTitle(),
                         QStringLiteral("Terminsuche"), FreizeitDruckzeilen(m_listeTermine, *erster, modus()),
                         QStringLiteral("Delvor, Terminsuche für ") + txtDatum->text()
                             + QStringLiteral(", Seite &[Seite]"),
                         m_listenSchrift.family(), 8,
                         QStringLiteral("Es ist ein Fehler beim Drucken der Terminsuche aufgetreten."),
                         windowTitle()});
}

void Freizeit::mnuZurueck_Click() { reject(); }

void Freizeit::reject()
{
    Fenster_PosSave(this, kPlatz);
    QDialog::reject();
}

bool Freizeit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtDatum && event->type() == QEvent::MouseButtonDblClick) {
        befDatum_Click(5);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace Eingabe
