// SonnenTabelle – the window of the sun table.
#include "SonnenTabelle.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

SonnenTabelle::SonnenTabelle(int jahr, const QStringList &zeilen, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SonnenTabelle"));
    setWindowTitle(QStringLiteral("Sonnenzeiten ") + QString::number(jahr));
    auto *spalte = new QVBoxLayout(this);
    m_txtTabelle = new QPlainTextEdit(this);
    m_txtTabelle->setObjectName(QStringLiteral("txtTabelle"));
    m_txtTabelle->setReadOnly(true);
    m_txtTabelle->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtTabelle->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_txtTabelle->setTabStopDistance(m_txtTabelle->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000  ")));
    m_txtTabelle->setPlainText(zeilen.join(u'\n'));
    m_txtTabelle->moveCursor(QTextCursor::Start);
    spalte->addWidget(m_txtTabelle, 1);
    auto *knoepfe = new QDialogButtonBox(this);
    QPushButton *schliessen = knoepfe->addButton(QStringLiteral("&Schließen"), QDialogButtonBox::RejectRole);
    schliessen->setObjectName(QStringLiteral("befSchliessen"));
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    spalte->addWidget(knoepfe);
    // Wide enough for the longest line, about a month high.
    int breite = 0;
    for (const QString &z : zeilen)
        breite = std::max(breite, m_txtTabelle->fontMetrics().horizontalAdvance(QString(z).replace(u'\t', QStringLiteral("            "))));
    resize(breite + 60, m_txtTabelle->fontMetrics().lineSpacing() * 32);
}

QString SonnenTabelle::text() const
{
    return m_txtTabelle->toPlainText();
}
