// Notizen – the snippets dialog.
#include "Notizen.h"

#include "Adressliste.h"
#include "Dialog.h"
#include "DruckFenster.h"
#include "Fehler.h"
#include "Ordner.h"
#include "Pfad.h"
#include "Sanduhr.h"
#include "Schritt.h"
#include "TastenQt.h"
#include "TextDatei.h"
#include "Zustand.h"

#include <QCollator>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace Eingabe {

namespace {

const QString kTitel = QStringLiteral("Notizen");

// The order of a sorted list box: letter case ignored, the user's locale.
const QCollator &sortierung()
{
    static const QCollator c = [] {
        QCollator k(QLocale::system());
        k.setCaseSensitivity(Qt::CaseInsensitive);
        return k;
    }();
    return c;
}

void sortieren(QStringList *liste)
{
    std::stable_sort(liste->begin(), liste->end(),
                     [](const QString &a, const QString &b) { return sortierung().compare(a, b) < 0; });
}

bool istEnter(const QEvent *event)
{
    const auto *k = static_cast<const QKeyEvent *>(event);
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

void platzHalten(QWidget *w)
{
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

} // namespace

Notizen::Notizen(QWidget *listeAnzeige, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    Sanduhr sanduhr;
    setObjectName(QStringLiteral("Notizen"));
    setWindowTitle(kTitel);
    DruckFenster::symbolVomHauptfenster(this);

    auto knopf = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromUtf8(name));
        b->setAutoDefault(false);
        return b;
    };
    m_befAufnehmen = knopf("BefAufnehmen", QStringLiteral("&Aufnehmen"));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("Text"));
    m_befLoeschen = knopf("BefLöschen", QStringLiteral("&Löschen"));
    m_befEinfuegen = knopf("BefEinfügen", QStringLiteral("&Einfügen"));
    m_befAbbruch = knopf("BefAbbruch", QStringLiteral("&Zurück"));
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("Liste"));
    m_bezPosi = new QLabel(QStringLiteral("1/1"), this);
    m_bezPosi->setObjectName(QStringLiteral("BezPosi"));
    m_txtSuche = new QLineEdit(this);
    m_txtSuche->setObjectName(QStringLiteral("TxtSuche"));
    m_bezListeAdr = new QLabel(QStringLiteral("Doppelklick lädt Telefonliste"), this);
    m_bezListeAdr->setObjectName(QStringLiteral("bezListeAdr"));
    m_listeAdr = new QListWidget(this);
    m_listeAdr->setObjectName(QStringLiteral("ListeAdr"));
    for (QWidget *w : {static_cast<QWidget *>(m_txtSuche), static_cast<QWidget *>(m_bezListeAdr),
                       static_cast<QWidget *>(m_listeAdr)}) {
        platzHalten(w);
        w->hide();
    }

    const int zeile = fontMetrics().height();
    m_liste->setMinimumSize(fontMetrics().horizontalAdvance(QStringLiteral("M")) * 34, zeile * 16);
    m_listeAdr->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("Doppelklick lädt Telefonliste")) + 8);

    auto *gitter = new QGridLayout(this);
    gitter->addWidget(m_text, 0, 0, 1, 2);
    gitter->addWidget(m_befAufnehmen, 0, 2);
    gitter->addWidget(m_liste, 1, 0, 1, 2);
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(m_befEinfuegen);
    rechts->addWidget(m_befLoeschen);
    rechts->addSpacing(zeile);
    rechts->addWidget(m_bezListeAdr);
    rechts->addWidget(m_listeAdr, 1);
    rechts->addWidget(m_befAbbruch);
    gitter->addLayout(rechts, 1, 2);
    gitter->addWidget(m_bezPosi, 2, 0);
    gitter->addWidget(m_txtSuche, 2, 1);
    gitter->setColumnStretch(1, 1);

    if (listeAnzeige) {
        QPalette p = m_liste->palette();
        p.setColor(QPalette::Base, listeAnzeige->palette().color(QPalette::Base));
        p.setColor(QPalette::Text, listeAnzeige->palette().color(QPalette::Text));
        m_liste->setPalette(p);
    }

    connect(m_befAufnehmen, &QPushButton::clicked, this, [this] { BefAufnehmen_Click(); });
    connect(m_befLoeschen, &QPushButton::clicked, this, [this] { BefLoeschen_Click(); });
    connect(m_befEinfuegen, &QPushButton::clicked, this, [this] { BefEinfuegen_Click(); });
    connect(m_befAbbruch, &QPushButton::clicked, this, [this] { BefAbbruch_Click(); });
    connect(m_liste, &QListWidget::itemDoubleClicked, this, [this] { BefEinfuegen_Click(); });
    connect(m_liste, &QListWidget::currentRowChanged, this, [this] { positionZeigen(); });
    connect(m_listeAdr, &QListWidget::itemDoubleClicked, this, [this] { ListeAdr_DblClick(); });
    for (QWidget *w : {static_cast<QWidget *>(m_text), static_cast<QWidget *>(m_txtSuche),
                       static_cast<QWidget *>(m_listeAdr), static_cast<QWidget *>(m_befEinfuegen)})
        w->installEventFilter(this);

    m_zeit = new QTimer(this);
    m_zeit->setObjectName(QStringLiteral("Zeit"));
    m_zeit->setInterval(500);
    connect(m_zeit, &QTimer::timeout, this, [this] { Zeit_Timer(); });
    m_zeit->start();

    m_text->clear();
    notizenLesen();
    adresslistenLesen();
    Zeit_Timer();
    DruckFenster::zentrieren(this);
}

int Notizen::einsortieren(const QString &text)
{
    int zeile = 0;
    while (zeile < m_liste->count() && sortierung().compare(m_liste->item(zeile)->text(), text) <= 0)
        ++zeile;
    m_liste->insertItem(zeile, text);
    return zeile;
}

void Notizen::notizenLesen()
{
    m_liste->clear();
    QStringList notizen;
    if (QFile::exists(DateiTexte)) {
        bool ok = false;
        notizen = TextDatei::readLines(DateiTexte, &ok);
        if (!ok) {
            // What cannot be read is never overwritten.
            m_nichtSpeichern = true;
            Dialog::msgBox(QStringLiteral("Die Datei '") + DateiTexte
                               + QStringLiteral("' konnte nicht gelesen werden. Die Notizen werden nicht gespeichert."),
                           Dialog::OKOnly | Dialog::Exclamation, kTitel);
        }
    }
    if (notizen.isEmpty() && !m_nichtSpeichern) {
        const QString kuerzel = Pfad::findNoCase(Pfad::join(ordnerPrg, QStringLiteral("kuerzel.lst")));
        if (QFile::exists(kuerzel))
            for (const QString &z : TextDatei::readLines(kuerzel))
                if (const qsizetype tab = z.indexOf(u'\t'); tab >= 0)
                    notizen.append(z.mid(tab + 1));
    }
    sortieren(&notizen);
    m_liste->addItems(notizen);
    if (m_liste->count() > 0)
        m_liste->setCurrentRow(0);
    positionZeigen();
}

void Notizen::adresslistenLesen()
{
    Ueberspringen([this] {
        m_ordner = Adressliste::Ordner();
        if (m_ordner.isEmpty())
            return;
        m_listeAdr->clear();
        m_listeAdr->addItems(Adressliste::Namen(m_ordner));
        if (m_listeAdr->count() > 0) {
            m_bezListeAdr->show();
            m_listeAdr->show();
        }
    });
}

void Notizen::Zeit_Timer()
{
    const bool gewaehlt = m_liste->currentRow() >= 0;
    m_befEinfuegen->setEnabled(gewaehlt);
    if (m_telefon)
        return;
    m_befAufnehmen->setEnabled(!m_text->text().isEmpty());
    m_befLoeschen->setEnabled(gewaehlt);
}

void Notizen::positionZeigen()
{
    m_bezPosi->setText(QString::number(m_liste->currentRow() + 1) + u'/' + QString::number(m_liste->count()));
}

void Notizen::BefAufnehmen_Click()
{
    if (m_telefon)
        return;
    const QString text = m_text->text();
    if (text.isEmpty())
        return;
    // Equal entries stand together; the new one is the last of them.
    m_liste->setCurrentRow(einsortieren(text));
    positionZeigen();
    m_text->clear();
}

void Notizen::BefLoeschen_Click()
{
    const int zeile = m_liste->currentRow();
    if (m_telefon || zeile < 0)
        return;
    delete m_liste->takeItem(zeile);
    m_liste->setCurrentRow(m_liste->count() == 0 ? -1 : std::min(zeile, m_liste->count() - 1));
    positionZeigen();
}

void Notizen::notizenSpeichern()
{
    if (m_telefon || Readonly || m_nichtSpeichern || m_liste->count() == 0)
        return;
    Sanduhr sanduhr;
    QStringList zeilen;
    for (int i = 0; i < m_liste->count(); ++i)
        zeilen.append(m_liste->item(i)->text());
    QString meldung;
    if (!TextDatei::writeLines(DateiTexte, zeilen, nullptr, &meldung))
        Dialog::msgBox(meldung + QStringLiteral(" Die Notizen wurden nicht gespeichert."),
                       Dialog::OKOnly | Dialog::Exclamation, kTitel);
}

void Notizen::BefEinfuegen_Click()
{
    notizenSpeichern();
    const QListWidgetItem *gewaehlt = m_liste->currentRow() >= 0 ? m_liste->currentItem() : nullptr;
    m_bezUebergabe = gewaehlt ? gewaehlt->text() : QString();
    accept();
}

void Notizen::BefAbbruch_Click()
{
    notizenSpeichern();
    m_bezUebergabe.clear();
    QDialog::reject();
}

void Notizen::reject() { BefAbbruch_Click(); }

void Notizen::ListeAdr_DblClick()
{
    const QListWidgetItem *gewaehlt = m_listeAdr->currentItem();
    if (!gewaehlt)
        return;
    Sanduhr sanduhr;
    m_telefon = true;
    m_text->clear();
    m_text->setEnabled(false);
    m_befLoeschen->setEnabled(false);
    m_befAufnehmen->setEnabled(false);
    QStringList zeilen = Adressliste::TelefonZeilen(Adressliste::Pfad(m_ordner, gewaehlt->text()));
    sortieren(&zeilen);
    m_liste->clear();
    m_liste->addItems(zeilen);
    m_bezPosi->setText(QStringLiteral("Suchtext"));
    m_txtSuche->clear();
    m_txtSuche->show();
    m_txtSuche->setFocus();
}

void Notizen::TxtSuche_KeyUp()
{
    const QString suche = m_txtSuche->text().toLower();
    // An empty search text is found nowhere: the choice stays.
    if (suche.isEmpty())
        return;
    int i = m_liste->currentRow();
    int n = m_liste->count() - 1;
    for (;;) {
        i = i + 1 > m_liste->count() - 1 ? 0 : i + 1;
        if (--n < 0)
            break;
        if (m_liste->item(i)->text().toLower().contains(suche))
            break;
    }
    if (i >= 0 && i < m_liste->count())
        m_liste->setCurrentRow(i);
}

bool Notizen::eventFilter(QObject *watched, QEvent *event)
{
    const bool druck = event->type() == QEvent::KeyPress;
    if (watched == m_text && druck && istEnter(event)) {
        BefAufnehmen_Click();
        return true;
    }
    if (watched == m_listeAdr && druck && istEnter(event)) {
        ListeAdr_DblClick();
        return true;
    }
    // "&Einfügen" by its key takes the entry chosen at that moment; the
    // button's delayed click would come after the key releases.
    if (watched == m_befEinfuegen && event->type() == QEvent::Shortcut
        && !static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
        if (m_befEinfuegen->isEnabled())
            BefEinfuegen_Click();
        return true;
    }
    if (watched == m_txtSuche) {
        // A release searches only when the box got the key's press: the
        // keys of a shortcut (Alt+E) and modifiers never move the choice.
        if (m_suchTasten.losgelassen(event))
            TxtSuche_KeyUp();
        if (druck && istEnter(event))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace Eingabe
