// TageZaehlen – the day counter.
#include "TageZaehlen.h"

#include "Datumlesen.h"
#include "Dialog.h"
#include "Drucker.h"
#include "Fehler.h"
#include "FensterplatzQt.h"
#include "Fusszeile.h"
#include "PrinterSet.h"
#include "Schritt.h"
#include "Tagezaehlen.h"
#include "Textdruck.h"
#include "TextBox.h"
#include "Texte.h"
#include "Uhr.h"
#include "Z_Alles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace Eingabe {

namespace {

const QString kTitel = QStringLiteral("Tage zählen");

// The boxes from top to bottom: Mo … Sa, So, then after a gap Feiertage.
constexpr int kReihe[] = {1, 2, 3, 4, 5, 6, 0};

QGroupBox *rahmen(const QString &name, const QString &titel, QWidget *eltern)
{
    auto *r = new QGroupBox(titel, eltern);
    r->setObjectName(name);
    r->setStyleSheet(QStringLiteral("QGroupBox::title { color: #000080; }"));
    return r;
}

} // namespace

TageZaehlen::TageZaehlen(const QFont &druckSchrift, QWidget *parent)
    : QDialog(parent)
    , m_druckSchrift(druckSchrift)
{
    setObjectName(QStringLiteral("TageZaehlen"));
    setWindowTitle(kTitel);
    if (parent)
        setWindowIcon(parent->windowIcon());

    auto *gitter = new QGridLayout(this);

    QGroupBox *frame2 = rahmen(QStringLiteral("Frame2"), QStringLiteral("Zähl-Bereich"), this);
    auto *bereich = new QVBoxLayout(frame2);
    const QDate heute = Uhr::today();
    const char *const beschriftungen[] = {"Von", "bis"};
    for (int i = 0; i < 2; ++i) {
        bereich->addWidget(new QLabel(QString::fromUtf8(beschriftungen[i]), frame2));
        auto *k = new QComboBox(frame2);
        k->setObjectName(i == 0 ? QStringLiteral("txtDate1") : QStringLiteral("txtDate2"));
        k->setEditable(true);
        k->setInsertPolicy(QComboBox::NoInsert);
        k->addItem(Schritt::datumText(heute));
        for (int jahr = 1995; jahr <= 2039; ++jahr)
            k->addItem((i == 0 ? QStringLiteral("01.01.") : QStringLiteral("31.12.")) + QString::number(jahr));
        k->setEditText((i == 0 ? QStringLiteral("01.01.") : QStringLiteral("31.12.")) + QString::number(heute.year()));
        connect(k, &QComboBox::editTextChanged, this, [this] { m_bezErgebnis->clear(); });
        connect(k, &QComboBox::activated, this, [this] { m_bezErgebnis->clear(); });
        m_txtDate[i] = k;
        bereich->addWidget(k);
    }
    bereich->addStretch(1);

    auto boxen = [this](const QString &name, const QString &titel, QCheckBox **feld, bool zaehlen) {
        QGroupBox *r = rahmen(name, titel, this);
        auto *spalte = new QVBoxLayout(r);
        spalte->setSpacing(2);
        for (int i = 0; i < 8; ++i) {
            auto *b = new QCheckBox(Tagezaehlen::boxText(i), r);
            b->setObjectName((zaehlen ? QStringLiteral("checkDay1(") : QStringLiteral("checkDay0("))
                             + QString::number(i) + u')');
            b->setChecked(zaehlen && i < 7);
            connect(b, &QCheckBox::clicked, this, [this, zaehlen, i] { checkDay_Click(zaehlen, i); });
            feld[i] = b;
        }
        for (int i : kReihe)
            spalte->addWidget(feld[i]);
        spalte->addSpacing(8);
        spalte->addWidget(feld[7]);
        return r;
    };
    gitter->addWidget(frame2, 0, 0);
    gitter->addWidget(boxen(QStringLiteral("Frame1"), QStringLiteral("Zählen"), m_checkDay1, true), 0, 1);
    gitter->addWidget(boxen(QStringLiteral("Frame3"), QStringLiteral("Nicht zählen"), m_checkDay0, false), 0, 2);

    m_bezErgebnis = new QPlainTextEdit(this);
    m_bezErgebnis->setObjectName(QStringLiteral("bezErgebnis"));
    m_bezErgebnis->setReadOnly(true);
    m_bezErgebnis->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_bezErgebnis->setMinimumHeight(m_bezErgebnis->fontMetrics().lineSpacing() * 8);
    gitter->addWidget(m_bezErgebnis, 1, 0, 1, 2);

    auto *knoepfe = new QVBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("Zähle&n"), this);
    m_befPrint = new QPushButton(QStringLiteral("&Drucken"), this);
    m_befAbbrechen = new QPushButton(QStringLiteral("&Zurück"), this);
    ok->setObjectName(QStringLiteral("befOk"));
    m_befPrint->setObjectName(QStringLiteral("befPrint"));
    m_befAbbrechen->setObjectName(QStringLiteral("befAbbrechen"));
    for (QPushButton *b : {ok, m_befPrint, m_befAbbrechen}) {
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
    }
    ok->setDefault(true);
    knoepfe->addStretch(1);
    gitter->addLayout(knoepfe, 1, 2);
    connect(ok, &QPushButton::clicked, this, [this] { befOk_Click(); });
    connect(m_befPrint, &QPushButton::clicked, this, [this] { befPrint_Click(); });
    connect(m_befAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    m_progressBar->setRange(0, 100);
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedHeight(m_progressBar->fontMetrics().height() / 2 + 4);
    QSizePolicy sp = m_progressBar->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    m_progressBar->setSizePolicy(sp);
    m_progressBar->hide();
    gitter->addWidget(m_progressBar, 2, 0, 1, 3);

    // The designed size: 5085 × 4395 twips, grown when the texts need more;
    // fixed, as the frame has no size to drag. A dialog's frame with a fixed
    // size offers neither maximise nor a size to drag: no flags are needed.
    const double pixelJeTwip = logicalDpiX() / 1440.0;
    const QSize soll(int(5085 * pixelJeTwip), int(4395 * pixelJeTwip));
    setFixedSize(soll.expandedTo(sizeHint()));
    FensterplatzQt::platzieren(this, FensterplatzQt::Regel::Bildschirm);
}

void TageZaehlen::checkDay_Click(bool zaehlen, int index)
{
    QCheckBox *geklickt = zaehlen ? m_checkDay1[index] : m_checkDay0[index];
    if (geklickt->isChecked())
        (zaehlen ? m_checkDay0[index] : m_checkDay1[index])->setChecked(false);
}

void TageZaehlen::befOk_Click()
{
    m_bezErgebnis->clear();
    Tagezaehlen::Auswahl ja{}, nein{};
    for (size_t i = 0; i < 8; ++i) {
        ja[i] = m_checkDay1[i]->isChecked();
        nein[i] = m_checkDay0[i]->isChecked();
    }
    const QString von = m_txtDate[0]->currentText(), bis = m_txtDate[1]->currentText();
    // A date that is none stops here with its message.
    for (const QString &text : {von, bis})
        if (!IstDatum(text)) {
            Dialog::msgBox(QStringLiteral("»") + text + QStringLiteral("« ist kein gültiges Datum."),
                           Dialog::OKOnly | Dialog::Critical, kTitel);
            return;
        }
    EnableControls(false, this);
    m_progressBar->setValue(0);
    m_progressBar->show();
    QCoreApplication::processEvents();
    const Tagezaehlen::Ergebnis e =
        Tagezaehlen::zaehlen(von, bis, ja, nein, [this](int p) { m_progressBar->setValue(p); });
    if (e.getauscht) {
        m_txtDate[0]->setEditText(e.von);
        m_txtDate[1]->setEditText(e.bis);
    }
    m_bezErgebnis->setPlainText(QString(PrepareMsgText(e.text)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    setWindowTitle(e.titel);
    EnableControls(true, this);
    m_bezErgebnis->setReadOnly(true);
    m_befPrint->setFocus(Qt::OtherFocusReason);
    m_progressBar->hide();
}

void TageZaehlen::befPrint_Click()
{
    PrinterSet druckdialog(QStringLiteral("Delvor_Tageszaehler"), this);
    druckdialog.setWindowTitle(QStringLiteral("Drucken - Delvor Eingabe, ") + windowTitle());
    druckdialog.zeigen();
    QCoreApplication::processEvents();
    if (druckdialog.Abbruch())
        return;
    const DruckEinstellungen wahl = druckdialog.ergebnis();
    Versuch v(QStringLiteral("Es ist ein Fehler beim Drucken aufgetreten."));
    QStringList ziele; // where the copies went
    for (int kopie = 0; kopie < wahl.Kopien; ++kopie) {
        std::unique_ptr<Drucker> drucker =
            DruckerFuerAusdruck(QStringLiteral("Delvor - Tage zählen"), druckdialog.windowTitle());
        if (!drucker)
            break;
        Ueberspringen([&] { wahl.anwenden(*drucker); });
        Ueberspringen([&] {
            drucker->setFontName(m_druckSchrift.family());
            drucker->setFontSize(m_druckSchrift.pointSizeF());
            drucker->setFontBold(true);
            drucker->setFontItalic(false);
        });
        Ueberspringen([&] {
            for (const char *z : {"", "", "Delvor - Tage zählen", "====================", "", ""})
                drucker->print(QString::fromUtf8(z));
            drucker->setFontBold(false);
        });
        Ueberspringen([&] {
            QString text = m_bezErgebnis->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
            PrintWrappedText(*drucker, &text, 0, -1, -1, -1);
        });
        Ueberspringen([&] {
            drucker->print(QString());
            PrintFooter(*drucker, 0);
        });
        // A document that cannot be ended (a PDF not written, a refused job)
        // is reported instead of passing for printed.
        if (!v([&] { drucker->endDoc(); }))
            break;
        ziele << drucker->ziele();
        if (kopie == wahl.Kopien - 1)
            PdfAusdruckMelden(ziele, windowTitle());
    }
    m_befAbbrechen->setFocus(Qt::OtherFocusReason);
}

} // namespace Eingabe
