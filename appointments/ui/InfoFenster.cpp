// InfoFenster – the about box of the programs.
#include "InfoFenster.h"

#include "SpezialOrdner.h"
#include "Statistik.h"
#include "Tagestermine.h"
#include "Uhr.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

Info::Info(QWidget *parent)
    : QDialog(parent)
    , m_sysInfo(new QListWidget(this))
{
    setObjectName(QStringLiteral("Info"));
    setWindowTitle(QStringLiteral("Info"));
    auto *layout = new QVBoxLayout(this);
    auto *titel = new QLabel(QStringLiteral("Zuvrigs-Delvor"), this);
    titel->setObjectName(QStringLiteral("lblTitel"));
    QFont gross = titel->font();
    gross.setPointSizeF(gross.pointSizeF() * 1.4);
    gross.setBold(true);
    titel->setFont(gross);
    layout->addWidget(titel);
    m_sysInfo->setObjectName(QStringLiteral("SysInfo"));
    layout->addWidget(m_sysInfo);
    auto *knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    knoepfe->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("befOK"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(knoepfe);
    // The system list is filled when the box loads.
    resize(560, 340);
    zeilenAnhaengen({QStringLiteral("Programm: ") + SpezialOrdner::programFile(),
                     QStringLiteral("Version: ") + (VerTextDotted.isEmpty() ? (VersionInit(), VerTextDotted) : VerTextDotted),
                     QStringLiteral("System: ") + QSysInfo::prettyProductName(),
                     QStringLiteral("Qt: ") + QString::fromLatin1(qVersion()),
                     QStringLiteral("Datum: ") + Uhr::today().toString(QStringLiteral("dd.MM.yyyy"))});
}

void Info::zeilenAnhaengen(const QStringList &zeilen)
{
    m_sysInfo->addItems(zeilen);
}

namespace InfoFenster {

void install()
{
    setInfoFenster([](const QStringList &zusatz) {
        Info box;
        box.zeilenAnhaengen(zusatz);
        box.exec();
    });
}

} // namespace InfoFenster
