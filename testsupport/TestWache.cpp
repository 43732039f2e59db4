// TestWache – the modal-window guard of the GUI tests.
#include "TestWache.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kGrenzeMs = 10000;
int grenze = kGrenzeMs;

} // namespace

ModalWache::ModalWache(QObject *parent)
    : QObject(parent)
{
    auto *takt = new QTimer(this);
    takt->setInterval(100);
    connect(takt, &QTimer::timeout, this, [this] { pruefen(); });
    takt->start();
}

int ModalWache::grenzeMs() { return grenze; }

void ModalWache::setGrenzeMs(int ms) { grenze = ms > 0 ? ms : kGrenzeMs; }

void ModalWache::pruefen()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal != m_offen) {
        m_offen = modal;
        m_seit.start();
        return;
    }
    if (!modal || m_seit.elapsed() < grenze)
        return;
    const QByteArray text = QByteArray("modal window ") + modal->metaObject()->className() + " \""
                            + modal->windowTitle().toUtf8() + "\" was left open for "
                            + QByteArray::number(m_seit.elapsed() / 1000.0, 'f', 1) + " s; the guard closed it";
    m_offen = nullptr;
    // Closed first: a failure may end the test function's frame at once.
    modal->hide();
    if (QTest::currentTestFunction())
        QTest::qFail(text.constData(), __FILE__, __LINE__);
    else
        qWarning("%s", text.constData());
}
