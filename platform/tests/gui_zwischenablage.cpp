// The desktop's clipboard behind the clipboard service.
#include "TestUmgebung.h"
#include "Zwischenablage.h"
#include "ZwischenablageQt.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

class GuiZwischenablage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Zwischenablage::setBackend(nullptr); }

    void textHinUndZurueck()
    {
        ZwischenablageQt::install();
        Zwischenablage::setText(QStringLiteral("Bericht\r\n-"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Bericht\r\n-"));
        QApplication::clipboard()->setText(QStringLiteral("von außen"));
        QCOMPARE(Zwischenablage::text(), QStringLiteral("von außen"));
        // An empty text is a text; a cleared clipboard holds none.
        Zwischenablage::setText(QString());
        QVERIFY(Zwischenablage::hatText());
        Zwischenablage::leeren();
        QCOMPARE(Zwischenablage::text(), QString());
        QVERIFY(!Zwischenablage::hatText());
        // The store in memory was never used.
        QCOMPARE(Zwischenablage::schreibzugriffe(), 0);
    }
};

DELVOR_TEST_GUI_MAIN(GuiZwischenablage)
#include "gui_zwischenablage.moc"
