// FormelAssistent – the formula wizard.
#include "FormelAssistent.h"

#include "DialogQt.h"
#include "FensterplatzQt.h"
#include "Ini.h"
#include "ListJobs.h"
#include "Ordner.h"
#include "Schritt.h"
#include "Zahlformat.h"
#include "Z_Alles.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>

namespace Eingabe {

namespace {

const QString kLetzte = QStringLiteral("Wiz_Formel_Last");

} // namespace

QStringList FormelAssistent::vorlagen()
{
    return {
        QStringLiteral("{Diff:}\tDifferenz in automatisch skalierter Form"),
        QStringLiteral("{DiffWt:}\tDifferenz in Werktagen (Mo bis Sa ohne Feiertage)"),
        QStringLiteral("{DiffAt:}\tDifferenz in Arbeitstagen (Mo bis Fr ohne Feiertage)"),
        QStringLiteral("{DiffTa:}\tDifferenz in Tagen"),
        QStringLiteral("{DiffJa:}\tDifferenz in Jahren"),
        QStringLiteral("{DiffJa2:}\tDifferenz in Jahren ohne Ausgabe von »Jahre«"),
        QString(),
        QStringLiteral("{ZyklusZähler:1}\tZählt die Zyklen des Termins"),
        QString(),
        QStringLiteral("[1+1]\tBerechnung ohne Formatierung"),
        QStringLiteral("[1+1;0]\tBerechnung mit Formatierung"),
        QStringLiteral("[1+1;0.00]\tBerechnung mit Formatierung"),
        QString(),
    };
}

QString FormelAssistent::formelVon(const QString &zeile)
{
    const qsizetype tab = zeile.indexOf(u'\t');
    return tab < 0 ? zeile : zeile.left(tab);
}

FormelAssistent::FormelAssistent(Datumswahl datumswahl, const QString &termindatum, QWidget *parent)
    : QDialog(parent, DialogQt::festerRahmen())
    , m_datumswahl(std::move(datumswahl))
    , m_termindatum(termindatum)
{
    setObjectName(QStringLiteral("FormelAssistent"));
    setWindowTitle(QStringLiteral("Formel-Assistent"));
    if (parent)
        setWindowIcon(parent->windowIcon());

    auto *gitter = new QGridLayout(this);
    m_liste = new QTreeWidget(this);
    m_liste->setObjectName(QStringLiteral("Liste"));
    m_liste->setColumnCount(2);
    m_liste->setHeaderHidden(true);
    m_liste->setRootIsDecorated(false);
    m_liste->setUniformRowHeights(true);
    m_liste->setAllColumnsShowFocus(true);
    gitter->addWidget(m_liste, 0, 0, 1, 3);

    m_befTakeIt[0] = new QPushButton(QStringLiteral("Übernahme &ohne Datum"), this);
    m_befTakeIt[1] = new QPushButton(QStringLiteral("Übernahme &mit Datum..."), this);
    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    auto *zurueck = new QPushButton(QStringLiteral("&Zurück"), this);
    m_txtFormel = new QLineEdit(this);
    m_befTakeIt[0]->setObjectName(QStringLiteral("befTakeIt(0)"));
    m_befTakeIt[1]->setObjectName(QStringLiteral("befTakeIt(1)"));
    ok->setObjectName(QStringLiteral("befOk"));
    zurueck->setObjectName(QStringLiteral("befAbbrechen"));
    m_txtFormel->setObjectName(QStringLiteral("txtFormel"));
    for (QPushButton *b : {m_befTakeIt[0], m_befTakeIt[1], ok, zurueck})
        b->setAutoDefault(false);
    ok->setDefault(true);
    gitter->addWidget(m_befTakeIt[0], 1, 0);
    gitter->addWidget(m_befTakeIt[1], 1, 1);
    gitter->addWidget(ok, 1, 2);
    gitter->addWidget(m_txtFormel, 2, 0, 1, 2);
    gitter->addWidget(zurueck, 2, 2);
    gitter->setColumnStretch(0, 1);
    gitter->setColumnStretch(1, 1);

    connect(m_liste, &QTreeWidget::currentItemChanged, this, [this] { zeileGewaehlt(); });
    connect(m_liste, &QTreeWidget::itemDoubleClicked, this, [this] { befTakeIt_Click(0); });
    connect(m_befTakeIt[0], &QPushButton::clicked, this, [this] { befTakeIt_Click(0); });
    connect(m_befTakeIt[1], &QPushButton::clicked, this, [this] { befTakeIt_Click(1); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(zurueck, &QPushButton::clicked, this, [this] { befAbbrechen_Click(); });

    // Load: the templates, the user's formulas, the last line taken.
    QStringList zeilen = vorlagen();
    ListLoadFile(&zeilen, ordnerDat + QStringLiteral("/Formeln.txt"));
    for (const QString &z : zeilen) {
        auto *eintrag = new QTreeWidgetItem(m_liste);
        const qsizetype tab = z.indexOf(u'\t');
        eintrag->setText(0, formelVon(z));
        if (tab >= 0)
            eintrag->setText(1, z.mid(tab + 1).replace(u'\t', u' '));
        eintrag->setData(0, Qt::UserRole, z);
    }
    m_liste->resizeColumnToContents(0);
    m_liste->setColumnWidth(0, m_liste->columnWidth(0) + 16);
    m_befTakeIt[0]->setEnabled(false);
    m_befTakeIt[1]->setEnabled(false);
    int start = 0;
    const double letzte = Val(IniRead(QString(), QString(), kLetzte, QStringLiteral("0")));
    // The last line is never taken this way; a negative index means line 0.
    if (letzte >= 0 && letzte < zeilen.size() - 1)
        start = int(letzte);
    m_liste->setCurrentItem(m_liste->topLevelItem(start));
    zeileGewaehlt();

    // The designed size: 6195 × 5355 twips, wider when the descriptions need it.
    const double pixelJeTwip = logicalDpiX() / 1440.0;
    int beschreibung = 0;
    for (int i = 0; i < m_liste->topLevelItemCount(); ++i)
        beschreibung = std::max(beschreibung, m_liste->fontMetrics().horizontalAdvance(m_liste->topLevelItem(i)->text(1)));
    const int noetig = m_liste->columnWidth(0) + beschreibung + 60 + 2 * m_liste->frameWidth()
                     + m_liste->verticalScrollBar()->sizeHint().width();
    int breite = std::max({int(6195 * pixelJeTwip), sizeHint().width(), noetig});
    if (const QScreen *bildschirm = screen())
        breite = std::min(breite, bildschirm->availableGeometry().width());
    setFixedSize(breite, int(5355 * pixelJeTwip));
    FensterplatzQt::platzieren(this, FensterplatzQt::Regel::Bildschirm);
}

QString FormelAssistent::formel() const { return m_txtFormel->text(); }

QString FormelAssistent::zeile(int index) const
{
    const QTreeWidgetItem *e = m_liste->topLevelItem(index);
    return e ? e->data(0, Qt::UserRole).toString() : QString();
}

int FormelAssistent::aktuelleZeile() const
{
    return m_liste->currentItem() ? m_liste->indexOfTopLevelItem(m_liste->currentItem()) : -1;
}

void FormelAssistent::zeileGewaehlt()
{
    const QString f = formelVon(zeile(aktuelleZeile()));
    m_befTakeIt[0]->setEnabled(!f.isEmpty());
    m_befTakeIt[1]->setEnabled(f.contains(QStringLiteral(":}")));
}

void FormelAssistent::befTakeIt_Click(int index)
{
    const int nr = aktuelleZeile();
    if (nr < 0)
        return;
    QString f = formelVon(zeile(nr)) + u' ';
    if (index == 1) {
        QDateTime start;
        const QDate startDatum = Schritt::textAlsDatum(m_termindatum, &start) ? start.date() : QDate();
        if (!m_datumswahl)
            return;
        const std::optional<Tagwahl> gewaehlt =
            m_datumswahl(QStringLiteral("Wählen Sie ein Datum für den Termin"), startDatum);
        if (!gewaehlt)
            return;
        // A picker left as it opened takes no template: the text stays as
        // it was, whatever day the picker showed.
        if (!gewaehlt->bewegt) {
            m_txtFormel->setFocus(Qt::OtherFocusReason);
            return;
        }
        f = ReplaceNoCase(f, QStringLiteral(":}"), u':' + Schritt::datumText(gewaehlt->datum) + u'}');
    }
    m_txtFormel->insert(f);
    IniWrite(QString(), QString(), kLetzte, QString::number(nr));
    m_txtFormel->setFocus(Qt::OtherFocusReason);
}

void FormelAssistent::befAbbrechen_Click() { reject(); }

void FormelAssistent::reject()
{
    // "&Zurück", Escape and the close box hand back nothing.
    m_txtFormel->clear();
    QDialog::reject();
}

} // namespace Eingabe
