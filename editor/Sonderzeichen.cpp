// Sonderzeichen – the special characters dialog and its character sets.
#include "Sonderzeichen.h"

#include "DruckFenster.h"
#include "FensterplatzQt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace Eingabe {

namespace {

// Windows-1252 0x80–0x9F; the five unassigned codes keep their C1 value, as
// the system's conversion gives them.
constexpr char16_t kCp1252Hoch[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const QString kGrund = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz");

QChar cp1252(int code)
{
    if (code >= 0x80 && code <= 0x9F)
        return QChar(kCp1252Hoch[code - 0x80]);
    return QChar(char16_t(code));
}

QString eintrag(const QString &name, const QString &zeichen)
{
    return name.leftJustified(12) + QString(29, u' ') + u';' + zeichen;
}

} // namespace

QString SonderzeichenAlle()
{
    QString alle;
    for (int code = 32; code <= 255; ++code) {
        const QChar c = cp1252(code);
        if (!kGrund.contains(QString(c).toLower()))
            alle += c;
    }
    return alle;
}

QStringList SonderzeichenSaetze()
{
    return {
        eintrag(QStringLiteral("Alle"), SonderzeichenAlle()),
        eintrag(QStringLiteral("Deutsch"), QStringLiteral("äÄöÖüÜß")),
        eintrag(QStringLiteral("Dänisch"), QStringLiteral("æÆåÅøØ")),
        eintrag(QStringLiteral("Spanisch"), QStringLiteral("Ññéíó¡!")),
        eintrag(QStringLiteral("Zeichen"), QStringLiteral("©®™¶£$@€")),
        eintrag(QStringLiteral("Zahlen"), QStringLiteral("+-±×·•÷<«=»>¼½¾¹²³%‰øØ°~¶")),
        eintrag(QStringLiteral("Paarweise"), QStringLiteral("«»{}[]“”")),
    };
}

QString SonderzeichenAusSatz(const QString &eintrag)
{
    const qsizetype i = eintrag.indexOf(QStringLiteral(" ;"));
    return i < 0 ? eintrag : eintrag.mid(i + 2);
}

Sonderzeichen::Sonderzeichen(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
{
    setObjectName(QStringLiteral("Sonderzeichen"));
    setWindowTitle(QStringLiteral("Sonderzeichen einfügen"));
    DruckFenster::symbolVomHauptfenster(this);

    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    courier.setPointSizeF(14.25);
    courier.setBold(true);

    ComboSatz = new QComboBox(this);
    ComboSatz->setObjectName(QStringLiteral("ComboSatz"));
    ComboSatz->setEditable(false);
    ComboSatz->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Liste = new QListWidget(this);
    Liste->setObjectName(QStringLiteral("Liste"));
    Liste->setFont(courier);
    // Eight columns, filled row by row.
    Liste->setViewMode(QListView::IconMode);
    Liste->setFlow(QListView::LeftToRight);
    Liste->setWrapping(true);
    Liste->setResizeMode(QListView::Adjust);
    Liste->setMovement(QListView::Static);
    Liste->setUniformItemSizes(true);
    Liste->installEventFilter(this);
    befKopieren = new QPushButton(QStringLiteral("&Kopieren"), this);
    befKopieren->setObjectName(QStringLiteral("befKopieren"));
    Text = new QLineEdit(this);
    Text->setObjectName(QStringLiteral("Text"));
    Text->setFont(courier);
    BefLoeschen = new QPushButton(QStringLiteral("&Löschen"), this);
    BefLoeschen->setObjectName(QStringLiteral("BefLöschen"));
    BefOk = new QPushButton(QStringLiteral("&Einfügen"), this);
    BefOk->setObjectName(QStringLiteral("BefOk"));
    BefAbbruch = new QPushButton(QStringLiteral("&Abbrechen"), this);
    BefAbbruch->setObjectName(QStringLiteral("BefAbbruch"));
    for (QPushButton *b : {befKopieren, BefLoeschen, BefOk, BefAbbruch})
        b->setAutoDefault(false);

    auto *gitter = new QGridLayout(this);
    gitter->addWidget(ComboSatz, 0, 0);
    gitter->addWidget(Liste, 1, 0, 5, 1);
    gitter->addWidget(befKopieren, 1, 1);
    gitter->addWidget(Text, 2, 1);
    gitter->addWidget(BefLoeschen, 3, 1);
    gitter->addWidget(BefOk, 4, 1, Qt::AlignBottom);
    gitter->addWidget(BefAbbruch, 5, 1, Qt::AlignTop);
    gitter->setRowStretch(4, 1);
    gitter->setColumnStretch(0, 1);

    connect(ComboSatz, &QComboBox::currentIndexChanged, this, &Sonderzeichen::ComboSatz_Click);
    connect(Liste, &QListWidget::itemDoubleClicked, this, &Sonderzeichen::befKopieren_Click);
    connect(befKopieren, &QPushButton::clicked, this, &Sonderzeichen::befKopieren_Click);
    connect(BefLoeschen, &QPushButton::clicked, this, &Sonderzeichen::BefLoeschen_Click);
    connect(BefOk, &QPushButton::clicked, this, &Sonderzeichen::BefOk_Click);
    connect(BefAbbruch, &QPushButton::clicked, this, &Sonderzeichen::BefAbbruch_Click);

    // The list shows the set names; each entry keeps its whole text, the
    // characters included, as its data.
    for (const QString &satz : SonderzeichenSaetze())
        ComboSatz->addItem(satz.left(12).trimmed(), satz);
    ComboSatz->setCurrentIndex(0);
    ComboSatz_Click();

    raster();
}

void Sonderzeichen::raster()
{
    // A cell wide enough for one character of the list's font; eight of them
    // side by side.
    const int zelle = Liste->fontMetrics().horizontalAdvance(QStringLiteral(" W ")) + 8;
    Liste->setGridSize(QSize(zelle, Liste->fontMetrics().height() + 8));
    Liste->setFixedWidth(8 * zelle + Liste->verticalScrollBar()->sizeHint().width() + 2 * Liste->frameWidth() + 4);
    Liste->setMinimumHeight(6 * (Liste->fontMetrics().height() + 8));
}

void Sonderzeichen::showEvent(QShowEvent *event)
{
    // The caller may have given the list another font.
    raster();
    adjustSize();
    FensterplatzQt::platzieren(this, FensterplatzQt::Regel::Bildschirm);
    QDialog::showEvent(event);
    Liste->setFocus(Qt::OtherFocusReason);
}

void Sonderzeichen::ComboSatz_Click()
{
    const QString zeichen = SonderzeichenAusSatz(ComboSatz->currentData().toString());
    Liste->clear();
    for (const QChar c : zeichen) {
        auto *item = new QListWidgetItem(QString(u' ') + c, Liste);
        item->setTextAlignment(Qt::AlignCenter);
    }
    if (Liste->count() > 0)
        Liste->setCurrentRow(0);
    if (isVisible())
        Liste->setFocus(Qt::OtherFocusReason);
}

void Sonderzeichen::befKopieren_Click()
{
    const QListWidgetItem *item = Liste->currentItem();
    if (!item || item->text().size() < 2)
        return;
    Text->setText(Text->text() + item->text().at(1));
    Text->setCursorPosition(int(Text->text().size()));
}

void Sonderzeichen::BefLoeschen_Click() { Text->clear(); }

void Sonderzeichen::BefOk_Click() { done(Accepted); }

void Sonderzeichen::BefAbbruch_Click()
{
    Text->clear();
    done(Rejected);
}

void Sonderzeichen::reject() { BefAbbruch_Click(); }

bool Sonderzeichen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Liste && event->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent *>(event)->key();
        if (taste == Qt::Key_Space || taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            befKopieren_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace Eingabe
