// DatenOrdner – the data folder dialog, its listing, write tests and report.
#include "DatenOrdner.h"

#include "Dialog.h"
#include "Diagnose.h"
#include "Drucker.h"
#include "DruckFenster.h"
#include "Fehler.h"
#include "FensterplatzQt.h"
#include "Ini.h"
#include "Menueintrag.h"
#include "Klang.h"
#include "ListJobs.h"
#include "Ordner.h"
#include "Sanduhr.h"
#include "SpezialOrdner.h"
#include "Starter.h"
#include "Statistik.h"
#include "Tastenzustand.h"
#include "Textdruck.h"
#include "TextDatei.h"
#include "Texte.h"
#include "Uhr.h"
#include "Zufall.h"
#include "Zustand.h"
#include "Zwischenablage.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace Eingabe {

namespace {

const QString kTitel = QStringLiteral("Zuvrigs-Delvor");
const QString kAbschnitt = QStringLiteral("Allgemein");
const QString kSchluessel = QStringLiteral("Schreibtest");
const QString kFehlerDatei = QStringLiteral("Keine Schreibrechte in dieser Datei !!!");
const QString kFehlerPrg = QStringLiteral("Keine Schreibrechte im Ordner.");
const QString kFehlerDat = QStringLiteral("Keine Schreibrechte im Daten-Ordner !!!");
const QString kUnbekannt = QStringLiteral("???");

constexpr int kTitelleiste = 30; // pixels

int sekundenSeitMitternacht() { return Uhr::now().time().msecsSinceStartOfDay() / 1000; }

// A step of the overview or the report whose failure is skipped.
template<class F>
void still(F &&f)
{
    try {
        f();
    } catch (...) {
    }
}

QString striche(const QString &text) { return (text + QString(80, u'-')).left(80); }

} // namespace

QStringList OrdnerDateien(const QString &ordner, const QString &muster)
{
    QStringList filter;
    for (const QString &m : muster.split(u';', Qt::SkipEmptyParts)) {
        const QString t = m.trimmed();
        filter << (t == u"*.*" ? QStringLiteral("*") : t);
    }
    if (ordner.isEmpty() || filter.isEmpty())
        return {};
    QDir dir(ordner);
    // Without QDir::CaseSensitive the patterns ignore case.
    return dir.entryList(filter, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

bool SchreibtestDatei(const QString &datei, QString *grund)
{
    // A value the key does not hold yet, so that only a real write passes.
    int zahl = sekundenSeitMitternacht();
    if (IniRead(datei, kAbschnitt, kSchluessel) == QString::number(zahl))
        ++zahl;
    const QString wert = QString::number(zahl);
    IniWrite(datei, kAbschnitt, kSchluessel, wert, nullptr, grund);
    return IniRead(datei, kAbschnitt, kSchluessel, QStringLiteral("?")) == wert;
}

bool SchreibtestOrdner(const QString &ordner)
{
    // A name no file of the folder has: only what the test made is removed.
    QString ziel;
    for (int versuch = 0; versuch < 100; ++versuch) {
        const qint64 n = std::llround(sekundenSeitMitternacht() * Zufall::rnd()) + versuch;
        ziel = ordner + QStringLiteral("/$") + QString::number(n) + QStringLiteral(".txt");
        if (!QFileInfo::exists(ziel) && !QFileInfo::exists(ziel + QStringLiteral(".lock")))
            break;
    }
    const bool ok = SchreibtestDatei(ziel);
    // The test file and the lock file the settings write keeps beside it.
    QFile::remove(ziel);
    QFile::remove(ziel + QStringLiteral(".lock"));
    return ok;
}

QString OrdnerBericht(const QString &kopf, const std::array<OrdnerRahmen, 3> &rahmen, const QString &herkunft,
                      const QString &diagnose)
{
    QString t = QString(kopf).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ')
              + QStringLiteral("~~~");
    for (int i : {1, 2, 0}) {
        const OrdnerRahmen &r = rahmen[i];
        t += QStringLiteral("--- ") + striche(r.titel.trimmed() + u' ') + QStringLiteral("~~");
        t += r.info + QStringLiteral("~~");
        t += r.pfad + QStringLiteral("~~");
        if (!r.fehler.isEmpty())
            t += r.fehler + QStringLiteral("~~");
        if (r.mitListe) {
            QString liste = ListJoin(r.dateien, QStringLiteral("; "));
            while (liste.endsWith(u';') || liste.endsWith(u' '))
                liste.chop(1);
            t += QStringLiteral("Folgende Dateien gefunden:~~") + liste;
        }
        t += QStringLiteral("~~~");
    }
    t += QStringLiteral("--- Sonstiges ") + QString(80, u'-') + QStringLiteral("~~");
    t += herkunft + QStringLiteral("~~~--- ") + striche(QStringLiteral("Debug ")) + QStringLiteral("~~");
    t += diagnose + QStringLiteral("~~");
    return t;
}

QStringList OrdnerProtokoll(const std::array<OrdnerRahmen, 3> &rahmen)
{
    QStringList z{QString()};
    for (const OrdnerRahmen &r : rahmen) {
        z << QStringLiteral("*** Daten-Ordner // ") + r.titel.trimmed() + QStringLiteral(" ***") << r.info << r.pfad;
        if (!r.dateien.isEmpty())
            z << r.dateien.join(u'|') + u'|';
        z << QString();
    }
    return z;
}

DatenOrdner::DatenOrdner(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("DatenOrdner"));
    setWindowTitle(kTitel + QStringLiteral(" - Ordner"));
    DruckFenster::symbolVomHauptfenster(this);

    auto *leiste = new QMenuBar(this);
    auto aktion = [this](QMenu *m, const QString &name, const QString &text, const QKeySequence &taste,
                         std::function<void()> h) { return Menueintrag(this, m, name, text, taste, std::move(h)); };
    QMenu *bericht = leiste->addMenu(QStringLiteral("&Bericht"));
    bericht->setObjectName(QStringLiteral("mnuBerichtMenue"));
    aktion(bericht, QStringLiteral("mnuBericht(0)"), QStringLiteral("&Kopieren"), QKeySequence(Qt::CTRL | Qt::Key_C),
           [this] { mnuBericht_Click(0); });
    aktion(bericht, QStringLiteral("mnuBericht(1)"), QStringLiteral("&Drucken"), QKeySequence(Qt::CTRL | Qt::Key_P),
           [this] { mnuBericht_Click(1); });
    bericht->addSeparator();
    aktion(bericht, QStringLiteral("mnuZurück"), QStringLiteral("&Zurück"), QKeySequence(Qt::Key_F12), [this] { hide(); });
    QMenu *hilfe = leiste->addMenu(QStringLiteral("&Hilfe"));
    hilfe->setObjectName(QStringLiteral("mnuHilfeMenue"));
    aktion(hilfe, QStringLiteral("mnuHilfe"), QStringLiteral("&Hilfe..."), QKeySequence(Qt::Key_F1),
           [this] { mnuHilfe_Click(); });

    Label1 = new QLabel(QStringLiteral("Die folgende Übersicht zeigt, in welchem Order Daten abgelegt werden, das "
                                       "Programm installiert ist und Einstellungen gespeichert werden."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    QFont fett = Label1->font();
    fett.setBold(true);
    fett.setPointSizeF(9.75);
    Label1->setFont(fett);

    const QString titel[3] = {QStringLiteral("Einstellungs-Datei"), QStringLiteral("Programm-Ordner"),
                              QStringLiteral("Daten-Ordner")};
    const QString infos[3] = {QStringLiteral("In dieser Datei werden wesentliche Einstellungen abgelegt:"),
                              QStringLiteral("Das Programm ist installiert im Ordner:"),
                              QStringLiteral("Das Programm liest und schreibt Daten im Ordner:")};
    const QString knoepfe[3] = {QStringLiteral("Einstellungs-Datei anzeigen..."),
                                QStringLiteral("Folgende Dateien gefunden ->"),
                                QStringLiteral("Folgende Daten-Dateien gefunden ->")};
    const QString knopfTipps[3] = {QStringLiteral("Einstellungs-Datei anzeigen..."),
                                   QStringLiteral("Programm-Ordner anzeigen..."),
                                   QStringLiteral("Daten-Ordner anzeigen...")};
    auto *reihe = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Frame1[i] = new QGroupBox(titel[i], this);
        Frame1[i]->setObjectName(QStringLiteral("Frame1(%1)").arg(i));
        bezInfo[i] = new QLabel(infos[i], Frame1[i]);
        bezInfo[i]->setObjectName(QStringLiteral("bezInfo(%1)").arg(i));
        bezInfo[i]->setWordWrap(true);
        bezDo[i] = new QLabel(QStringLiteral("---"), Frame1[i]);
        bezDo[i]->setObjectName(QStringLiteral("bezDo(%1)").arg(i));
        bezDo[i]->setWordWrap(true);
        bezDo[i]->setFrameShape(QFrame::Panel);
        bezDo[i]->setFrameShadow(QFrame::Sunken);
        bezDo[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        bezError[i] = new QLabel(QStringLiteral("Error"), Frame1[i]);
        bezError[i]->setObjectName(QStringLiteral("bezError(%1)").arg(i));
        bezError[i]->setWordWrap(true);
        QPalette rot = bezError[i]->palette();
        rot.setColor(QPalette::WindowText, QColor(192, 0, 0));
        bezError[i]->setPalette(rot);
        befDo[i] = new QPushButton(knoepfe[i], Frame1[i]);
        befDo[i]->setObjectName(QStringLiteral("befDo(%1)").arg(i));
        befDo[i]->setToolTip(knopfTipps[i]);
        befDo[i]->setAutoDefault(false);
        connect(befDo[i], &QPushButton::clicked, this, [this, i] { befDo_Click(i); });
        lstDo[i] = new QListWidget(Frame1[i]);
        lstDo[i]->setObjectName(QStringLiteral("lstDo(%1)").arg(i));
        lstDo[i]->setSelectionMode(QAbstractItemView::MultiSelection);
        for (QLabel *l : {bezInfo[i], bezDo[i]})
            l->installEventFilter(this);
        auto *s = new QVBoxLayout(Frame1[i]);
        s->addWidget(bezInfo[i]);
        s->addWidget(bezDo[i]);
        s->addWidget(bezError[i]);
        s->addWidget(befDo[i]);
        s->addWidget(lstDo[i], 1);
    }
    lstDo[0]->hide();
    Frame1[0]->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    befOk = new QPushButton(QStringLiteral("&Ok"), Frame1[0]);
    befOk->setObjectName(QStringLiteral("befOk"));
    befOk->setDefault(true);
    Frame1[0]->layout()->addWidget(befOk);
    befDatenOrdnerVerlegen = new QPushButton(QStringLiteral("Daten-Ordner-Zeiger verlegen..."), Frame1[2]);
    befDatenOrdnerVerlegen->setObjectName(QStringLiteral("befDatenOrdnerVerlegen"));
    befDatenOrdnerVerlegen->setAutoDefault(false);
    Frame1[2]->layout()->addWidget(befDatenOrdnerVerlegen);
    connect(befOk, &QPushButton::clicked, this, &QWidget::hide);
    connect(befDatenOrdnerVerlegen, &QPushButton::clicked, this, &DatenOrdner::befDatenOrdnerVerlegen_Click);
    // On the screen from left to right: program folder, data folder, settings file.
    for (int i : {1, 2, 0})
        reihe->addWidget(Frame1[i], 1);

    auto *haupt = new QVBoxLayout(this);
    haupt->setMenuBar(leiste);
    haupt->addWidget(Label1);
    haupt->addLayout(reihe, 1);

    // The load: 11565 × 8220 twips outside (the caption bar is the desktop's),
    // centred on the screen, no error shown.
    setFixedSize(int(11565 * logicalDpiX() / 1440.0), int(8220 * logicalDpiY() / 1440.0) - kTitelleiste);
    FensterplatzQt::platzieren(this, FensterplatzQt::Regel::Bildschirm);
    for (QLabel *l : bezError)
        l->clear();
    TimerReadData = new QTimer(this);
    TimerReadData->setObjectName(QStringLiteral("TimerReadData"));
    TimerReadData->setInterval(333);
    connect(TimerReadData, &QTimer::timeout, this, &DatenOrdner::TimerReadData_Timer);
    TimerReadData->start();
}

void DatenOrdner::TimerReadData_Timer()
{
    TimerReadData->stop();
    Sanduhr sanduhr;
    still([&] {
        Label1->setText(QStringLiteral("Das Programm ") + kTitel + QStringLiteral(" in der Version ") + VerTextDotted
                        + QStringLiteral("\nerwartet Dateien in den folgenden Ordnern..."));
    });
    // The settings file.
    still([&] {
        bezDo[0]->setText(ordnerSub + QStringLiteral("/Zuvrig.ini"));
        lstDo[0]->clear();
        lstDo[0]->addItems(OrdnerDateien(ordnerSub, QStringLiteral("*.*")));
    });
    // A file whose lock another program keeps can be written: its reason
    // says so, not the missing rights.
    still([&] {
        QString grund;
        const QString datei = bezDo[0]->text();
        bezError[0]->setText(SchreibtestDatei(datei, &grund) ? QString()
                             : !grund.isEmpty() && IniGesperrt(datei) ? grund
                                                                      : kFehlerDatei);
    });
    // The program folder and the program file in it.
    const QString prg = IniRead(QString(), QString(), QStringLiteral("OrdnerPrg"), QString());
    const QString programm = QFileInfo(SpezialOrdner::programFile()).fileName();
    still([&] {
        bezDo[1]->setText(prg);
        QString info = QStringLiteral("In diesem Ordner befindet sich u. a. die Programm-Datei »") + programm
                     + QStringLiteral("«:");
        if (prg.isEmpty() || !QFileInfo(prg + u'/' + programm).isFile())
            info += QStringLiteral(" (Datei nicht gefunden!)");
        bezInfo[1]->setText(info.trimmed());
    });
    still([&] {
        lstDo[1]->clear();
        lstDo[1]->addItems(OrdnerDateien(prg, QStringLiteral("*.*")));
        ListSelectMatching(lstDo[1], u'*' + programm.toLower() + u'*', false);
    });
    still([&] { bezError[1]->setText(!prg.isEmpty() && SchreibtestOrdner(prg) ? QString() : kFehlerPrg); });
    // The data folder.
    const QString dat = ordnerDat.isEmpty() ? kUnbekannt : ordnerDat;
    still([&] {
        befDo[2]->setText(QStringLiteral("Folgende Dateien gefunden ->"));
        bezInfo[2]->setText(QStringLiteral("Das Programm ") + kTitel + QStringLiteral(" liest und schreibt Daten in "
                                                                                        "diesem Ordner:"));
        lstDo[2]->clear();
        if (!ordnerDat.isEmpty())
            lstDo[2]->addItems(OrdnerDateien(ordnerDat, kDatenMuster));
        bezDo[2]->setText(dat);
    });
    still([&] { bezError[2]->setText(!ordnerDat.isEmpty() && SchreibtestOrdner(ordnerDat) ? QString() : kFehlerDat); });
    for (QLabel *l : bezDo)
        l->setToolTip(l->text());
    if (DebugLevel == 1)
        still([&] { TextDatei::appendLines(DebugFile, OrdnerProtokoll(rahmen())); });
}

std::array<OrdnerRahmen, 3> DatenOrdner::rahmen() const
{
    std::array<OrdnerRahmen, 3> r;
    for (int i = 0; i < 3; ++i) {
        r[i].titel = Frame1[i]->title();
        r[i].info = bezInfo[i]->text();
        r[i].pfad = bezDo[i]->text();
        r[i].fehler = bezError[i]->text();
        for (int k = 0; k < lstDo[i]->count(); ++k)
            r[i].dateien << lstDo[i]->item(k)->text();
        r[i].mitListe = i != 0;
    }
    return r;
}

QString DatenOrdner::berichtText() const
{
    QString diagnose;
    still([&] { diagnose = DebugInfos(); });
    return PrepareMsgText(OrdnerBericht(Label1->text(), rahmen(), ordnerDatHerkunft, diagnose));
}

void DatenOrdner::befDo_Click(int index)
{
    Sanduhr sanduhr;
    if (index == 0)
        TextEditieren(bezDo[0]->text());
    else
        OrdnerZeigen(bezDo[index]->text());
    WaitSeconds(1);
}

void DatenOrdner::Info_DblClick(int index)
{
    Dialog::msgBox(bezInfo[index]->text() + QStringLiteral("\n\n") + bezDo[index]->text() + QStringLiteral("\n\n")
                       + ordnerDatHerkunft,
                   Dialog::OKOnly | Dialog::Information, QStringLiteral("Daten-Ordner"));
}

QString DatenOrdner::BrowseForFolder(QWidget *, const QString &title)
{
    return Dialog::folder(title.isEmpty() ? QStringLiteral("Wählen Sie einen Ordner aus") : title, QDir::homePath());
}

void DatenOrdner::befDatenOrdnerVerlegen_Click()
{
    const QString frage =
        QStringLiteral("Mit Hilfe dieser Funktion können Sie den Zeiger (nicht die Dateien) auf die Daten-Dateien "
                       "verändern.~Zur Zeit erwartet das Programm die Daten im Ordner '")
        + ordnerDat + QStringLiteral("'.~~")
        + QStringLiteral("Wenn Sie diesen Zeiger verstellen, findet das Programm evtl. Ihre Daten nicht wieder.~"
                         "Setzten Sie diese Funktion also ganz bewusst ein.~~")
              .toUpper()
        + QStringLiteral("Möchten Sie fortfahren?");
    if (Dialog::msgBox(PrepareMsgText(frage), Dialog::OKCancel | Dialog::Question | Dialog::DefaultButton2,
                       QStringLiteral("Daten-Ordner-Zeiger verlegen"))
        != Dialog::OK)
        return;
    const QString ordner = BrowseForFolder(this, QStringLiteral("Daten-Ordner-Zeiger"));
    if (ordner.isEmpty())
        return;
    if (vorNeustart && !vorNeustart())
        return;
    const QString datei = ordnerSub + QStringLiteral("/Zuvrig.ini");
    IniWrite(QString(), QString(), QStringLiteral("OrdnerDat"), ordner);
    // A pointer that did not reach the settings file would restart into the old folder.
    if (IniRead(QString(), QString(), QStringLiteral("OrdnerDat")) != ordner.trimmed()) {
        Dialog::msgBox(PrepareMsgText(QStringLiteral("Der Daten-Ordner-Zeiger konnte nicht gespeichert werden.~~"
                                                     "Die Einstellungs-Datei '")
                                      + datei + QStringLiteral("' ist nicht beschreibbar.")),
                       Dialog::OKOnly | Dialog::Exclamation, QStringLiteral("Daten-Ordner-Zeiger verlegen"));
        return;
    }
    Dialog::msgBox(PrepareMsgText(QStringLiteral("Der Daten-Ordner-Zeiger wurde geändert.~~Das Programm wird jetzt "
                                                 "neu gestartet.")),
                   Dialog::OKOnly | Dialog::Information, QStringLiteral("Daten-Ordner-Zeiger wurde verlegt"));
    try {
        // Without "/OrdnerDat=", which would win over the new pointer.
        RestartProgram(NeustartArt::OhneDatenOrdner);
    } catch (...) {
        ErrorHandler(FehlerAus(std::current_exception()),
                     QStringLiteral("Es ist ein Fehler beim Neustart des Programms aufgetreten."));
    }
}

void DatenOrdner::mnuBericht_Click(int index)
{
    const QString text = berichtText();
    if (index == 0) {
        still([&] {
            Zwischenablage::leeren();
            Zwischenablage::setText(text);
        });
        Dialog::msgBox(QStringLiteral("Bericht wurde in die Zwischenablage kopiert"),
                       Dialog::OKOnly | Dialog::Information, Dialog::boxTitel());
        return;
    }
    try {
        Sanduhr sanduhr;
        std::unique_ptr<Drucker> p =
            DruckerFuerAusdruck(QStringLiteral("Daten-Ordner"), QStringLiteral("Bericht drucken"));
        if (!p)
            return;
        // The box is measured in centimetres.
        p->setScaleModeCm();
        p->setFontSize(10);
        QString rest = text;
        PrintWrappedText(*p, &rest, 1, 2, -1, -1);
        p->endDoc();
        PdfAusdruckMelden(*p, QStringLiteral("Bericht drucken"));
    } catch (...) {
        const Fehler f = FehlerAus(std::current_exception());
        Dialog::msgBox(QStringLiteral("Der Bericht konnte nicht gedruckt werden.\n\n") + f.beschreibung,
                       Dialog::OKOnly | Dialog::Exclamation, QStringLiteral("Bericht drucken"));
    }
}

void DatenOrdner::mnuHilfe_Click() { HelpShow(ordnerPrg + QStringLiteral("/Delvor.chm"), 4010); }

void DatenOrdner::closeEvent(QCloseEvent *event)
{
    // The close box only hides the dialog.
    if (event->spontaneous()) {
        event->ignore();
        hide();
        return;
    }
    QDialog::closeEvent(event);
}

bool DatenOrdner::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int i = 0; i < 3; ++i)
            if (watched == bezInfo[i] || watched == bezDo[i]) {
                Info_DblClick(i);
                return true;
            }
    return QDialog::eventFilter(watched, event);
}

} // namespace Eingabe
