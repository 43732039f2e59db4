// Tips – the tip of the day.
#include "Tips.h"

#include "Bilder.h"
#include "DialogQt.h"
#include "Fehler.h"
#include "FensterplatzQt.h"
#include "Ini.h"
#include "Kommandozeile.h"
#include "Ordner.h"
#include "Programmende.h"
#include "Sanduhr.h"
#include "Tipps.h"
#include "Zahlformat.h"
#include "Zufall.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

std::function<double()> &zufallsQuelle()
{
    static std::function<double()> quelle;
    return quelle;
}

QString tippsPfad()
{
    OrdnerSicherstellen();
    return ordnerPrg + QStringLiteral("/Tipps.Bot");
}

} // namespace

void Tips::setZufall(std::function<double()> zufall) { zufallsQuelle() = std::move(zufall); }

Tips::Tips(QWidget *hauptfenster)
    : QDialog(hauptfenster, DialogQt::festerRahmen())
{
    setObjectName(QStringLiteral("Tips"));
    setWindowTitle(QStringLiteral("Willkommen"));

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Bezeichnung1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette weiss = panel->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    weiss.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(weiss);
    m_bezTip0 = new QLabel(QStringLiteral("Wussten Sie schon..."), panel);
    m_bezTip0->setObjectName(QStringLiteral("bezTip0"));
    QFont fett = m_bezTip0->font();
    fett.setBold(true);
    fett.setPointSizeF(fett.pointSizeF() * 1.15);
    m_bezTip0->setFont(fett);
    m_bezTip = new QLabel(panel);
    m_bezTip->setObjectName(QStringLiteral("bezTip"));
    m_bezTip->setTextFormat(Qt::PlainText);
    m_bezTip->setWordWrap(true);
    m_bezTip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(Twips(this, 120), Twips(this, 120), Twips(this, 120), Twips(this, 120));
    panelLayout->setSpacing(Twips(this, 180));
    panelLayout->addWidget(m_bezTip0);
    panelLayout->addWidget(m_bezTip, 1);

    auto *anzeige = new QLabel(this);
    anzeige->setObjectName(QStringLiteral("Anzeige"));
    anzeige->setPixmap(SvgBild(QStringLiteral("emblem"), QSize(Twips(this, 735), Twips(this, 818)), this));
    m_befNext = new QPushButton(QStringLiteral("&Nächster Tipp"), this);
    m_befNext->setObjectName(QStringLiteral("befNext"));
    auto *befAbbrechen = new QPushButton(QStringLiteral("&Schließen"), this);
    befAbbrechen->setObjectName(QStringLiteral("befAbbrechen"));
    befAbbrechen->setDefault(true);
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(anzeige, 0, Qt::AlignHCenter);
    rechts->addStretch(1);
    rechts->addWidget(m_befNext);
    rechts->addWidget(befAbbrechen);

    m_strgAutoTipp = new QCheckBox(QStringLiteral("&Tipps bei jedem Programm-Start anzeigen"), this);
    m_strgAutoTipp->setObjectName(QStringLiteral("strgAutoTipp"));

    auto *oben = new QHBoxLayout;
    oben->addWidget(panel, 1);
    oben->addLayout(rechts);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(oben, 1);
    layout->addWidget(m_strgAutoTipp);
    setFixedSize(Twips(this, 7200), Twips(this, 3900));

    connect(m_befNext, &QPushButton::clicked, this, &Tips::befNext_Click);
    connect(befAbbrechen, &QPushButton::clicked, this, &QDialog::hide);
    connect(befAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_strgAutoTipp, &QCheckBox::toggled, this, &Tips::autoTippGeklickt);

    // Load: every failing step is skipped.
    m_laden = true;
    Ueberspringen([&] { m_tipps = TippsLesen(tippsPfad()).tipps; });
    Ueberspringen([&] {
        m_strgAutoTipp->setChecked(Val(IniRead(QString(), QString(), QStringLiteral("AutoTip"), QStringLiteral("1"))) != 0);
    });
    Ueberspringen([&] {
        if (hauptfenster)
            setWindowIcon(hauptfenster->window()->windowIcon());
    });
    m_laden = false;
    befNext_Click();
    FensterplatzQt::platzieren(this, FensterplatzQt::Regel::Bildschirm);
}

void Tips::autoTippGeklickt(bool an)
{
    if (!m_laden)
        IniWrite(QString(), QString(), QStringLiteral("AutoTip"), an ? QStringLiteral("1") : QStringLiteral("0"));
}

void Tips::befNext_Click()
{
    if (m_tipps.isEmpty()) {
        m_bezTip0->setText(QStringLiteral("Keine Tipps gefunden!"));
        m_bezTip->clear();
        m_befNext->setEnabled(false);
        m_strgAutoTipp->setChecked(false);
        autoTippGeklickt(false);
        return;
    }
    Sanduhr sanduhr;
    QString marken = QStringLiteral(".0000");
    Ueberspringen([&] { marken = IniRead(QString(), QString(), QStringLiteral("TippsZuletzt"), QStringLiteral(".0000")); });
    Ueberspringen([&] {
        const TippsDatei datei = TippsLesen(tippsPfad());
        m_bezTip0->setText(datei.frage);
        setWindowTitle(QString(datei.header)
                           .replace(QStringLiteral("{Major}"), QStringLiteral("%1").arg(DELVOR_VERSION_MAJOR, 2, 10, QLatin1Char('0'))));
    });
    const std::function<double()> &quelle = zufallsQuelle();
    const int n = TippZiehen(int(m_tipps.size()), marken, quelle ? quelle : std::function<double()>(&Zufall::rnd));
    Ueberspringen([&] { IniWrite(QString(), QString(), QStringLiteral("TippsZuletzt"), TippMarkenNeu(marken, n)); });
    m_bezTip->setText(n < m_tipps.size() ? TippText(m_tipps.at(n)) : QString());
}

bool TippsBeimStart(const QString &kommandozeile)
{
    // Switches are whole arguments: a path holding "/autoprint" is no switch.
    for (const QString &t : Kommandozeile::tokens(kommandozeile))
        if (t.startsWith(QLatin1String("/gehezu"), Qt::CaseInsensitive)
            || t.compare(QLatin1String("/autoprint"), Qt::CaseInsensitive) == 0)
            return false;
    return Val(IniRead(QString(), QString(), QStringLiteral("AutoTip"), QStringLiteral("1"))) != 0 &&
           Val(IniRead(QString(), QString(), QStringLiteral("Stat_Starts"), QStringLiteral("0"))) > 5;
}

void TippsZeigen(QWidget *hauptfenster)
{
    Tips tips(hauptfenster);
    Programmende::ausfuehren(tips);
}
