// TestBoxen – real modal message boxes answered by a click.
#include "TestBoxen.h"

#include "Dialog.h"
#include "DialogQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

// The caption of the widget backend's button for an answer.
QString knopfText(int antwort)
{
    switch (antwort) {
    case Dialog::OK: return QStringLiteral("OK");
    case Dialog::Cancel:
    case Dialog::Abort: return QStringLiteral("Abbrechen");
    case Dialog::Retry: return QStringLiteral("&Wiederholen");
    case Dialog::Ignore: return QStringLiteral("&Ignorieren");
    case Dialog::Yes: return QStringLiteral("&Ja");
    case Dialog::No: return QStringLiteral("&Nein");
    default: return QString();
    }
}

} // namespace

TestBoxen::TestBoxen(QList<int> antworten)
    : m_antworten(std::move(antworten))
{
    Dialog::setBackend(DialogQt::backend());
    m_takt = new QTimer(this);
    m_takt->setInterval(10);
    connect(m_takt, &QTimer::timeout, this, [this] { this->antworten(); });
    m_takt->start();
}

TestBoxen::~TestBoxen() { Dialog::setBackend(nullptr); }

void TestBoxen::antworten()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    if (m_antworten.isEmpty()) {
        // A box the test did not expect fails it at once; hidden, its exec() returns.
        const QByteArray text = "a message box beyond the answers: " + box->text().toUtf8();
        box->hide();
        if (QTest::currentTestFunction())
            QTest::qFail(text.constData(), __FILE__, __LINE__);
        return;
    }
    const QString text = knopfText(m_antworten.first());
    for (QAbstractButton *knopf : box->buttons()) {
        if (knopf->text() != text)
            continue;
        m_antworten.removeFirst();
        m_beantwortet.append(box->text());
        QTest::mouseClick(knopf, Qt::LeftButton);
        return;
    }
}
