// ImpGeb – the birthday import's dialog.
#include "ImpGeb.h"

#include "Adressliste.h"
#include "DruckFenster.h"
#include "Fehler.h"
#include "Sanduhr.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace Eingabe {

ImpGeb::ImpGeb(std::function<QStringList()> anzeigeZeilen, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_anzeigeZeilen(std::move(anzeigeZeilen))
{
    setObjectName(QStringLiteral("ImpGeb"));
    setWindowTitle(QStringLiteral("Import von Geburtstagen aus Belmarix"));
    DruckFenster::symbolVomHauptfenster(this);

    auto *gitter = new QGridLayout(this);
    auto *bez1 = new QLabel(QStringLiteral("Adresslisten"), this);
    bez1->setObjectName(QStringLiteral("Bezeichnung1"));
    m_listeAdr = new QListWidget(this);
    m_listeAdr->setObjectName(QStringLiteral("ListeAdr"));
    bez1->setBuddy(m_listeAdr);
    auto *bez2 = new QLabel(QStringLiteral("Ausgewählte Geburtstagskinder"), this);
    bez2->setObjectName(QStringLiteral("Bezeichnung2"));
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("Liste"));
    bez2->setBuddy(m_liste);
    const int zeile = fontMetrics().height();
    m_listeAdr->setMinimumSize(fontMetrics().horizontalAdvance(QStringLiteral("Adresslisten Name")), 14 * zeile);
    m_liste->setMinimumSize(fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000 Vorname Nachname-Doppelname")),
                            14 * zeile);
    gitter->addWidget(bez1, 0, 0);
    gitter->addWidget(m_listeAdr, 1, 0);
    gitter->addWidget(bez2, 0, 1);
    gitter->addWidget(m_liste, 1, 1);
    gitter->setColumnStretch(1, 1);

    auto *reihe = new QHBoxLayout;
    const char *const marken[] = {"Alle abwäh&len", "Alle &wählen", "&Neue wählen"};
    for (int i = 0; i < 3; ++i) {
        m_befMark[i] = new QPushButton(QString::fromUtf8(marken[i]), this);
        m_befMark[i]->setObjectName(QStringLiteral("befMark(%1)").arg(i));
        m_befMark[i]->setAutoDefault(false);
        connect(m_befMark[i], &QPushButton::clicked, this, [this, i] { Ueberspringen([&] { befMark_Click(i); }); });
        reihe->addWidget(m_befMark[i]);
    }
    reihe->addStretch();
    m_befOk = new QPushButton(QStringLiteral("&Importieren"), this);
    m_befOk->setObjectName(QStringLiteral("befOk"));
    m_befOk->setEnabled(false);
    m_befAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    m_befAbbrechen->setObjectName(QStringLiteral("befAbbrechen"));
    m_befAbbrechen->setAutoDefault(false);
    reihe->addWidget(m_befOk);
    reihe->addWidget(m_befAbbrechen);
    gitter->addLayout(reihe, 2, 0, 1, 2);

    connect(m_befOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_befAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_listeAdr, &QListWidget::currentRowChanged, this, [this] { ListeAdr_Click(); });
    connect(m_listeAdr, &QListWidget::itemClicked, this, [this] { ListeAdr_Click(); });

    knoepfe(false);
    m_befOk->setEnabled(false);
    adresslistenFuellen();
    DruckFenster::zentrieren(this);
}

void ImpGeb::knoepfe(bool an)
{
    m_befOk->setEnabled(an);
    for (QPushButton *b : m_befMark)
        b->setEnabled(an);
}

void ImpGeb::adresslistenFuellen()
{
    Ueberspringen([this] {
        m_ordner = Adressliste::Ordner();
        if (m_ordner.isEmpty())
            return;
        m_listeAdr->clear();
        m_listeAdr->addItems(Adressliste::Namen(m_ordner));
        if (m_listeAdr->count() > 0)
            m_listeAdr->setCurrentRow(0);
    });
}

void ImpGeb::ListeAdr_Click()
{
    Sanduhr sanduhr;
    m_liste->clear();
    if (QListWidgetItem *gewaehlt = m_listeAdr->currentItem()) {
        // An unreadable list gives no entries.
        for (const QString &e : Adressliste::GeburtstagsEintraege(Adressliste::Pfad(m_ordner, gewaehlt->text()))) {
            auto *item = new QListWidgetItem(e, m_liste);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    knoepfe(m_liste->count() > 0);
}

void ImpGeb::befMark_Click(int index)
{
    Sanduhr sanduhr;
    QList<bool> drin;
    if (index == 2) {
        QStringList eintraege;
        for (int i = 0; i < m_liste->count(); ++i)
            eintraege.append(m_liste->item(i)->text());
        drin = Adressliste::SchonImKalender(eintraege, m_anzeigeZeilen ? m_anzeigeZeilen() : QStringList());
    }
    for (int i = 0; i < m_liste->count(); ++i)
        m_liste->item(i)->setCheckState(index != 0 && !drin.value(i) ? Qt::Checked : Qt::Unchecked);
    m_liste->setCurrentRow(-1);
}

QStringList ImpGeb::gewaehlt() const
{
    QStringList aus;
    for (int i = 0; i < m_liste->count(); ++i)
        if (m_liste->item(i)->checkState() == Qt::Checked)
            aus.append(m_liste->item(i)->text());
    return aus;
}

} // namespace Eingabe
