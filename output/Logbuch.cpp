// Logbuch – the log book window.
#include "Logbuch.h"

#include "Bilder.h"
#include "Dateien.h"
#include "Dialog.h"
#include "Drucker.h"
#include "Fensterplatz.h"
#include "FensterplatzQt.h"
#include "Ini.h"
#include "Muster.h"
#include "ListJobs.h"
#include "LogStatistik.h"
#include "LogbuchDaten.h"
#include "Ordner.h"
#include "Sanduhr.h"
#include "SpezialOrdner.h"
#include "Texte.h"
#include "Uhr.h"
#include "Z_String.h"
#include "Zwischenablage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace Ausgabe {

namespace {

QFont listenSchrift()
{
    QFont f(QStringLiteral("Courier New"), 9);
    f.setStyleHint(QFont::Monospace);
    return f;
}

const QString kBereit = QStringLiteral("Bereit");

} // namespace

Logbuch::Logbuch(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Logbuch"));
    setWindowTitle(QStringLiteral("Logbuch"));
    setWindowIcon(parent ? parent->window()->windowIcon() : QApplication::windowIcon());
    setSizeGripEnabled(true);
    aufbauen();
    menues();
    // Load: one empty search entry, the program's own usage log, the stored place.
    m_txtSuche->clear();
    m_txtSuche->addItem(QString());
    m_txtSuche->setEditText(QString());
    m_bezHinweis->clear();
    setDateien(ordnerDat, SpezialOrdner::programName() + QStringLiteral(".Use"));
    // The designed size, 9375 × 6600 twips; the panels' texts do not widen it.
    resize(Twips(this, 9375), Twips(this, 6600));
    Fenster_PosLoad(this, Fensterplatz::kLogbuch);
    m_timerInit->start();
}

Logbuch::~Logbuch() = default;

void Logbuch::aufbauen()
{
    auto *haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);

    auto *innen = new QHBoxLayout;
    innen->setContentsMargins(8, 8, 8, 8);
    innen->setSpacing(8);
    haupt->addLayout(innen, 1);

    auto *links = new QGridLayout;
    links->setSpacing(4);
    m_label1 = new QLabel(QStringLiteral("Suche nach..."), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_bezHinweis = new QLabel(this);
    m_bezHinweis->setObjectName(QStringLiteral("bezHinweis"));
    m_bezHinweis->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    links->addWidget(m_label1, 0, 0);
    links->addWidget(m_bezHinweis, 0, 0);
    m_txtSuche = new QComboBox(this);
    m_txtSuche->setObjectName(QStringLiteral("txtSuche"));
    m_txtSuche->setEditable(true);
    m_txtSuche->setInsertPolicy(QComboBox::NoInsert);
    m_txtSuche->setFont(listenSchrift());
    m_txtSuche->setToolTip(QString());
    links->addWidget(m_txtSuche, 1, 0);
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("Liste"));
    m_liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_liste->setFont(listenSchrift());
    m_liste->setUniformItemSizes(true);
    links->addWidget(m_liste, 2, 0);
    links->setRowStretch(2, 1);
    innen->addLayout(links, 1);

    m_frmStatistik = new QGroupBox(QStringLiteral("Statistik"), this);
    m_frmStatistik->setObjectName(QStringLiteral("frmStatistik"));
    m_frmStatistik->setStyleSheet(QStringLiteral("QGroupBox#frmStatistik { color: rgb(0, 0, 192); }"));
    auto *stat = new QGridLayout(m_frmStatistik);
    for (int i = 0; i < 6; ++i) {
        m_opt[i] = new QRadioButton(::Logbuch::statistikTitel(::Logbuch::StatistikArt(i)), m_frmStatistik);
        m_opt[i]->setObjectName(QStringLiteral("optStatistik(%1)").arg(i));
        m_opt[i]->setStyleSheet(QStringLiteral("color: palette(window-text);"));
        connect(m_opt[i], &QRadioButton::clicked, this, [this] { m_timerStatistik->start(); });
        if (i < 5)
            stat->addWidget(m_opt[i], i, 0);
        else
            stat->addWidget(m_opt[i], 0, 1);
    }
    m_opt[0]->setChecked(true);
    m_bezInfo = new QLabel(QStringLiteral("bezInfo"), m_frmStatistik);
    m_bezInfo->setObjectName(QStringLiteral("bezInfo"));
    m_bezInfo->setStyleSheet(QStringLiteral("color: palette(mid);"));
    stat->addWidget(m_bezInfo, 4, 1);
    m_txtStatistik = new QPlainTextEdit(m_frmStatistik);
    m_txtStatistik->setObjectName(QStringLiteral("txtStatistik"));
    m_txtStatistik->setReadOnly(true);
    m_txtStatistik->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtStatistik->setFont(listenSchrift());
    m_txtStatistik->setStyleSheet(QStringLiteral("color: palette(text);"));
    stat->addWidget(m_txtStatistik, 5, 0, 1, 2);
    stat->setRowStretch(5, 1);
    m_frmStatistik->hide();
    innen->addWidget(m_frmStatistik, 1);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    panel(QStringLiteral("Eintrag1"), QStringLiteral(" Pos: 88.888 "), QStringLiteral("Eintrag Nr."));
    panel(QStringLiteral("Eintrag2"), QStringLiteral(" Liste: 88.888 "),
          QStringLiteral("Anzahl Einträge in der Anzeige"));
    panel(QStringLiteral("Eintrag3"), QStringLiteral(" Log: 88.888 "), QStringLiteral("Anzahl Einträge im Logbuch"));
    panel(QStringLiteral("Auswahl"), QStringLiteral(" Markiert: 88.888 "),
          QStringLiteral("Anzahl ausgewählter Einträge"));
    panel(QStringLiteral("Alter"), QStringLiteral(" Alter: 88.8 Minuten "), QStringLiteral("Alter des Eintrags"));
    panel(QStringLiteral("Bereich"), QStringLiteral(" Spanne: 88,8 Minuten "),
          QStringLiteral("Spannweite der angezeigten Einträge"));
    panel(QStringLiteral("Status"), QString(), QStringLiteral("Allgemeiner Hinweis"));
    haupt->addWidget(m_statusBar);

    m_timerInit = new QTimer(this);
    m_timerInit->setObjectName(QStringLiteral("TimerInit"));
    m_timerInit->setInterval(333);
    connect(m_timerInit, &QTimer::timeout, this, &Logbuch::TimerInit_Timer);
    m_timerStatistik = new QTimer(this);
    m_timerStatistik->setObjectName(QStringLiteral("TimerStatistik"));
    m_timerStatistik->setInterval(666);
    connect(m_timerStatistik, &QTimer::timeout, this, &Logbuch::TimerStatistik_Timer);

    connect(m_liste, &QListWidget::itemSelectionChanged, this, &Logbuch::panelUpdate);
    connect(m_liste, &QListWidget::currentRowChanged, this, &Logbuch::panelUpdate);
    connect(m_liste, &QListWidget::itemDoubleClicked, this, &Logbuch::Liste_DblClick);
    connect(m_txtSuche, &QComboBox::activated, this, &Logbuch::mnuSuchen_Click);

    // The window's keys come before its controls'.
    for (QObject *o : {static_cast<QObject *>(m_txtSuche), static_cast<QObject *>(m_txtSuche->lineEdit()),
                       static_cast<QObject *>(m_liste), static_cast<QObject *>(m_txtStatistik)})
        o->installEventFilter(this);
}

QLabel *Logbuch::panel(const QString &key, const QString &text, const QString &tip)
{
    auto *l = new QLabel(text, m_statusBar);
    l->setObjectName(key);
    l->setToolTip(tip);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A narrow window cuts the panels' texts off instead of growing.
    l->setMinimumWidth(1);
    m_statusBar->addWidget(l, key == QLatin1String("Status") ? 1 : 0);
    return l;
}

QAction *Logbuch::aktion(QMenu *menu, const QString &name, const QString &text, const QKeySequence &taste,
                         void (Logbuch::*handler)())
{
    auto *a = new QAction(text, this);
    a->setObjectName(name);
    if (!taste.isEmpty())
        a->setShortcut(taste);
    if (handler)
        connect(a, &QAction::triggered, this, handler);
    menu->addAction(a);
    addAction(a);
    return a;
}

void Logbuch::menues()
{
    auto *leiste = new QMenuBar(this);
    layout()->setMenuBar(leiste);
    QMenu *logbuch = leiste->addMenu(QStringLiteral("&Logbuch"));
    logbuch->menuAction()->setObjectName(QStringLiteral("mnuLogbuchX"));
    aktion(logbuch, QStringLiteral("mnuSuchen"), QStringLiteral("&Suchen"), {}, &Logbuch::mnuSuchen_Click);
    QMenu *mark = logbuch->addMenu(QStringLiteral("&Markieren"));
    mark->menuAction()->setObjectName(QStringLiteral("mnuMarkx"));
    aktion(mark, QStringLiteral("mnuMarkAll"), QStringLiteral("&Alle"), QKeySequence(Qt::CTRL | Qt::Key_A),
           &Logbuch::mnuMarkAll_Click);
    aktion(mark, QStringLiteral("mnuMarkSuche"), QStringLiteral("Nach &Stichwort..."),
           QKeySequence(Qt::CTRL | Qt::Key_K), &Logbuch::mnuMarkSuche_Click);
    logbuch->addSeparator();
    aktion(logbuch, QStringLiteral("mnuLöschen"), QStringLiteral("&Löschen..."), QKeySequence(Qt::CTRL | Qt::Key_Y),
           &Logbuch::mnuLoeschen_Click);
    aktion(logbuch, QStringLiteral("mnuDrucken"), QStringLiteral("&Drucken"), QKeySequence(Qt::CTRL | Qt::Key_P),
           &Logbuch::mnuDrucken_Click);
    aktion(logbuch, QStringLiteral("mnuKopieren"), QStringLiteral("&Kopieren"), QKeySequence(Qt::CTRL | Qt::Key_C),
           &Logbuch::mnuKopieren_Click);
    QMenu *format = logbuch->addMenu(QStringLiteral("&Formatieren"));
    format->menuAction()->setObjectName(QStringLiteral("mnuFormatierenX"));
    aktion(format, QStringLiteral("mnuFormatierenKlein"), QStringLiteral("&Kleinbuchstaben (nur markierte Anzeige)"),
           {}, &Logbuch::mnuFormatierenKlein_Click);
    logbuch->addSeparator();
    aktion(logbuch, QStringLiteral("mnuZurück"), QStringLiteral("&Zurück"), QKeySequence(Qt::Key_F12),
           &Logbuch::mnuZurueck_Click);
    QMenu *anzeige = leiste->addMenu(QStringLiteral("&Anzeige"));
    anzeige->menuAction()->setObjectName(QStringLiteral("mnuAnzeige"));
    aktion(anzeige, QStringLiteral("mnuMarkerBereichShow"), QStringLiteral("&Bereich der Markierung anzeigen..."), {},
           &Logbuch::mnuMarkerBereichShow_Click);
    m_mnuStatistik = aktion(anzeige, QStringLiteral("mnuStatistik"), QStringLiteral("&Statistik"),
                            QKeySequence(Qt::Key_F4), &Logbuch::mnuStatistik_Click);
    m_mnuStatistik->setCheckable(true);
}

void Logbuch::setDateien(const QString &pfad, const QString &muster)
{
    m_pfad = pfad;
    m_muster = muster;
}

void Logbuch::suchEintragHinzufuegen(const QString &eintrag)
{
    m_txtSuche->addItem(eintrag);
    m_txtSuche->model()->sort(0);
    m_txtSuche->setEditText(QString());
}

QStringList Logbuch::dateien() const
{
    return ::Logbuch::logDateien(m_pfad, m_muster);
}

void Logbuch::status(const QString &text)
{
    auto *l = m_statusBar->findChild<QLabel *>(QStringLiteral("Status"));
    l->setText(text);
    l->repaint();
}

QList<int> Logbuch::markierteIndizes() const
{
    QList<int> indizes;
    for (const QModelIndex &i : m_liste->selectionModel()->selectedIndexes())
        indizes << i.row();
    std::sort(indizes.begin(), indizes.end());
    return indizes;
}

QStringList Logbuch::markierteEintraege() const
{
    QStringList eintraege;
    for (int i : markierteIndizes())
        eintraege << m_liste->item(i)->text();
    return eintraege;
}

void Logbuch::TimerInit_Timer()
{
    m_timerInit->stop();
    mnuSuchen_Click();
}

void Logbuch::mnuSuchen_Click()
{
    if (m_loeschenLaeuft)
        return;
    Sanduhr sanduhr;
    for (const char *key : {"Eintrag1", "Eintrag2", "Eintrag3", "Auswahl", "Alter", "Bereich"})
        m_statusBar->findChild<QLabel *>(QLatin1String(key))->setText(QString());
    status(QStringLiteral("Lade Logbuch..."));
    m_liste->clear();
    QCoreApplication::processEvents();

    const ::Logbuch::Suchergebnis e = ::Logbuch::suchen(dateien(), m_txtSuche->currentText(), [this](const QString &pfad) {
        status(QStringLiteral("Lade Logbuch ") + pfad + QStringLiteral("..."));
    });
    LogZeilenGesamt = e.zeilenGesamt;
    {
        const QSignalBlocker block(m_liste);
        m_liste->addItems(e.eintraege);
    }
    auto *eintrag2 = m_statusBar->findChild<QLabel *>(QStringLiteral("Eintrag2"));
    eintrag2->setText(::Logbuch::listePanel(int(e.eintraege.size())));
    if (LogZeilenGesamt > 0)
        eintrag2->setToolTip(::Logbuch::listeTipp(int(e.eintraege.size()), LogZeilenGesamt));
    m_statusBar->findChild<QLabel *>(QStringLiteral("Eintrag3"))->setText(::Logbuch::logPanel(LogZeilenGesamt));
    if (m_liste->count() > 0) {
        const QSignalBlocker block(m_liste);
        m_liste->setCurrentRow(m_liste->count() - 1, QItemSelectionModel::ClearAndSelect);
    }
    panelUpdate();
    // A log that cannot be read is named instead of "Bereit"; the others are listed.
    if (e.uebersprungen.isEmpty())
        status(kBereit);
    else
        status(QStringLiteral("Nicht lesbar, übersprungen: ") + e.uebersprungen.join(QStringLiteral(", ")));
    m_txtSuche->setFocus();
    m_timerStatistik->start();
}

void Logbuch::panelUpdate()
{
    if (m_liste->isHidden())
        return;
    status(kBereit);
    const ::Logbuch::Panels p
        = ::Logbuch::panelTexte([this](int i) { return m_liste->item(i)->text(); }, m_liste->count(),
                                markierteIndizes(), m_liste->currentRow(), LogZeilenGesamt, Uhr::now());
    m_statusBar->findChild<QLabel *>(QStringLiteral("Eintrag1"))->setText(p.eintrag1);
    auto *auswahl = m_statusBar->findChild<QLabel *>(QStringLiteral("Auswahl"));
    auswahl->setText(p.auswahl);
    if (m_liste->count() > 0)
        auswahl->setToolTip(p.auswahlTipp);
    m_statusBar->findChild<QLabel *>(QStringLiteral("Alter"))->setText(p.alter);
    auto *bereich = m_statusBar->findChild<QLabel *>(QStringLiteral("Bereich"));
    bereich->setText(p.bereich);
    bereich->setToolTip(p.bereichTipp);
}

void Logbuch::Liste_DblClick()
{
    if (m_loeschenLaeuft || !m_liste->currentItem())
        return;
    Dialog::msgBox(::Logbuch::eintragText(m_liste->currentItem()->text()), Dialog::Information, windowTitle());
}

void Logbuch::mnuMarkAll_Click()
{
    if (m_loeschenLaeuft)
        return;
    Sanduhr sanduhr;
    status(QStringLiteral("Setzte Markierung..."));
    {
        const QSignalBlocker block(m_liste);
        m_liste->selectAll();
        if (m_liste->count() > 0)
            m_liste->setCurrentRow(m_liste->count() - 1, QItemSelectionModel::Select);
    }
    m_liste->viewport()->update();
    panelUpdate();
    status(kBereit);
}

void Logbuch::mnuMarkSuche_Click()
{
    if (m_loeschenLaeuft)
        return;
    QString antwort = IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("LogSelTxt"));
    if (!Dialog::inputBox(PrepareMsgText(QStringLiteral("Bitte geben Sie ein Stichwort ein, um Einträge in der "
                                                        "angezeigten Liste zu markieren.~~Platzhalter wie * und ? "
                                                        "sind möglich. Klein-/Großschrift spielt keine Rolle.")),
                          QStringLiteral("Einträge in der angezeigten Liste zu markieren"), &antwort)
        || antwort.isEmpty())
        return;
    QString stichwort = IniWrite(QString(), QStringLiteral("Delvor"), QStringLiteral("LogSelTxt"), antwort);
    stichwort = TrimTrailingChars(TrimLeadingChars(stichwort, QStringLiteral("*")), QStringLiteral("*"));
    const QString muster = QStringLiteral("*") + stichwort.toLower() + QStringLiteral("*");
    QItemSelection auswahl;
    for (int i = 0; i < m_liste->count(); ++i)
        if (PasstZuMuster(m_liste->item(i)->text().toLower(), muster))
            auswahl.select(m_liste->model()->index(i, 0), m_liste->model()->index(i, 0));
    {
        const QSignalBlocker block(m_liste);
        m_liste->selectionModel()->select(auswahl, QItemSelectionModel::ClearAndSelect);
    }
    m_liste->viewport()->update();
    panelUpdate();
}

void Logbuch::mnuMarkerBereichShow_Click()
{
    if (m_loeschenLaeuft)
        return;
    std::optional<QString> text;
    {
        Sanduhr sanduhr;
        text = ::Logbuch::bereichText(markierteEintraege());
    }
    if (text)
        Dialog::msgBox(*text, Dialog::Information, QStringLiteral("Bereich der Markierung"));
}

void Logbuch::mnuLoeschen_Click()
{
    if (m_loeschenLaeuft)
        return;
    const QStringList weg = markierteEintraege();
    if (weg.isEmpty())
        return;
    if (Dialog::msgBox(::Logbuch::loeschFrage(int(weg.size())),
                       Dialog::YesNo | Dialog::Question | Dialog::DefaultButton2,
                       QStringLiteral("Markierte Einträge löschen?"))
        != Dialog::Yes)
        return;
    QStringList meldungen;
    {
        Sanduhr sanduhr;
        m_loeschenLaeuft = true;
        meldungen = ::Logbuch::loeschen(
                        dateien(), weg, TempOrdner(),
                        [this](const QString &pfad) {
                            status(QStringLiteral("Aktualisiere gerade ") + pfad + QStringLiteral("..."));
                        },
                        [] { QCoreApplication::processEvents(); })
                        .meldungen;
        m_loeschenLaeuft = false;
    }
    m_txtSuche->setEditText(QString());
    mnuSuchen_Click();
    // A file left as it was is named in the status instead of "Bereit".
    if (!meldungen.isEmpty())
        status(meldungen.join(QStringLiteral(" ")));
    if (m_geschlossen)
        mnuZurueck_Click();
}

void Logbuch::mnuDrucken_Click()
{
    if (m_loeschenLaeuft)
        return;
    if (markierteIndizes().isEmpty())
        return;
    Sanduhr sanduhr;
    status(QStringLiteral("Drucke gerade..."));
    if (m_liste->count() < 255 && markierteIndizes().size() == 1)
        mnuMarkAll_Click();
    const QStringList list1 = markierteEintraege();
    std::unique_ptr<Drucker> p = DruckerFuerAusdruck(windowTitle(), windowTitle());
    if (p) {
        p->setScaleModeCm();
        ListPrint(*p, list1, windowTitle() + QStringLiteral(" - vom &[Datum] &[Zeit], Seite &[Seite]"),
                  listenSchrift().family(), 9, 1.5);
        PdfAusdruckMelden(*p, windowTitle());
    }
    status(kBereit);
}

void Logbuch::mnuKopieren_Click()
{
    if (m_loeschenLaeuft)
        return;
    const QStringList eintraege = markierteEintraege();
    if (eintraege.isEmpty())
        return;
    Sanduhr sanduhr;
    status(QStringLiteral("Kopiere gerade..."));
    Zwischenablage::leeren();
    Zwischenablage::setText(eintraege.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    status(kBereit);
}

void Logbuch::mnuFormatierenKlein_Click()
{
    if (m_loeschenLaeuft)
        return;
    Sanduhr sanduhr;
    m_liste->hide();
    QCoreApplication::processEvents();
    const int n = m_liste->count();
    for (int i = 0; i < n; ++i) {
        status(::Logbuch::kleinschriftStatus(i, n));
        QListWidgetItem *item = m_liste->item(i);
        if (item->isSelected())
            item->setText(item->text().toLower());
    }
    m_liste->show();
    status(kBereit);
}

void Logbuch::mnuStatistik_Click()
{
    if (m_loeschenLaeuft)
        return;
    const bool an = m_frmStatistik->isHidden();
    m_frmStatistik->setVisible(an);
    m_mnuStatistik->setChecked(an);
    statistikLayout();
    m_timerStatistik->start();
}

void Logbuch::statistikLayout()
{
    // The list column and the frame share the width equally while the frame shows.
    auto *innen = static_cast<QHBoxLayout *>(layout()->itemAt(0)->layout());
    innen->setStretch(0, 1);
    innen->setStretch(1, !m_frmStatistik->isHidden() ? 1 : 0);
}

void Logbuch::TimerStatistik_Timer()
{
    m_bezInfo->clear();
    m_bezInfo->repaint();
    m_timerStatistik->stop();
    if (!!m_frmStatistik->isHidden())
        return;
    Sanduhr sanduhr;
    QStringList eintraege;
    QList<bool> markiert(m_liste->count(), false);
    eintraege.reserve(m_liste->count());
    for (int i = 0; i < m_liste->count(); ++i)
        eintraege << m_liste->item(i)->text();
    for (int i : markierteIndizes())
        markiert[i] = true;
    int art = 0;
    for (int i = 0; i < 6; ++i)
        if (m_opt[i]->isChecked())
            art = i;
    const ::Logbuch::Statistik st
        = ::Logbuch::statistik(eintraege, markiert, ::Logbuch::StatistikArt(art), Uhr::today(), [this](int i, int n) {
              m_bezInfo->setText(::Logbuch::TextBalken(float(i), float(n)));
              m_bezInfo->repaint();
          });
    if (!st.intervallTipp.isEmpty())
        m_opt[5]->setToolTip(st.intervallTipp);
    if (st.leer) {
        // Nothing countable: the frame closes as by its menu command, without a message.
        mnuStatistik_Click();
        return;
    }
    m_bezInfo->setText(st.mittelwert);
    m_bezInfo->repaint();
    QString text = st.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_txtStatistik->setPlainText(text);
}

void Logbuch::mnuZurueck_Click()
{
    if (m_loeschenLaeuft) {
        // Closing waits for the delete; the window closes when it is done.
        m_geschlossen = true;
        return;
    }
    m_timerInit->stop();
    m_timerStatistik->stop();
    Fenster_PosSave(this, Fensterplatz::kLogbuch);
    hide();
    done(QDialog::Accepted);
}

void Logbuch::closeEvent(QCloseEvent *event)
{
    event->ignore();
    mnuZurueck_Click();
}

void Logbuch::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        mnuZurueck_Click();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        mnuSuchen_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool Logbuch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            keyPressEvent(k);
            return true;
        }
    }
    // The window's shortcuts win over the search box's own copy and select-all.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->matches(QKeySequence::Copy) || k->matches(QKeySequence::SelectAll))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace Ausgabe
