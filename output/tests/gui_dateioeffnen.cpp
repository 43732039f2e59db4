// Files named in a message, both ways a user opens them: as an "@" message
// and by a double-click on the path in the output window's text. Documents
// go to the desktop's opener once, without a box; a file the desktop might
// run goes nowhere, and a box says so.
#include "Main.h"

#include "Dateiarten.h"
#include "Dialog.h"
#include "Kommandozeile.h"
#include "MeldungOeffnen.h"
#include "Ordner.h"
#include "Prozess.h"
#include "TestProzess.h"
#include "TestUmgebung.h"
#include "Uhr.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTest>
#include <QUrl>

namespace {

QStringList geoeffnet()
{
    QStringList l;
    for (const Prozess::Aufruf &a : Prozess::aufgezeichnet())
        l << a.art + u' ' + a.programm;
    return l;
}

} // namespace

class GuiDateiOeffnen : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestUmgebung> m_env;
    std::unique_ptr<Ausgabe::Main> m_main;
    int m_zeile = 0;

private Q_SLOTS:
    void initTestCase()
    {
        m_env = std::make_unique<TestUmgebung>(QStringLiteral("Delvor"));
        OrdnerInit();
        Uhr::setFixed(QDateTime(QDate(2026, 3, 1), QTime(8, 30)));
        Kommandozeile::setText(QString(""));
        m_main = std::make_unique<Ausgabe::Main>();
        m_main->resize(900, 600);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    }
    void cleanupTestCase()
    {
        m_main.reset();
        Kommandozeile::setText(QString());
        m_env.reset();
    }
    void cleanup()
    {
        Dialog::clearScript();
        Dialog::clearShown();
    }

    void dateiart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<bool>("oeffnet");
        for (const Dateiart &d : Dateiarten::dokumente())
            QTest::newRow(d.art) << d.name << d.inhalt << true;
        for (const Dateiart &d : Dateiarten::startende())
            QTest::newRow(d.art) << d.name << d.inhalt << false;
    }
    void dateiart()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, inhalt);
        QFETCH(bool, oeffnet);
        const QString ordner = m_env->root() + QStringLiteral("/ablage%1").arg(++m_zeile);
        QVERIFY(QDir().mkpath(ordner));
        const QString datei = ordner + u'/' + name;
        TestUmgebung::writeBytes(datei, inhalt);
        const QStringList erwartet = oeffnet ? QStringList{QStringLiteral("oeffnen ") + QUrl::fromLocalFile(datei).toString()}
                                             : QStringList();
        const QString box = QStringLiteral("Die Datei »") + datei
                            + QStringLiteral("« wird nicht geöffnet, weil sie ein Programm starten könnte.");

        // "@" and the path as a message.
        {
            TestAufzeichnung aufzeichnung;
            QCOMPARE(Ausgabe::MeldungOeffnen(u'@' + datei), QString());
            QCOMPARE(geoeffnet(), erwartet);
        }
        QCOMPARE(Dialog::shown().size(), oeffnet ? 0 : 1);
        if (!oeffnet)
            QCOMPARE(Dialog::shown()[0].text, box);
        Dialog::clearShown();

        // A double-click inside the path in the window's text.
        auto *text = m_main->findChild<QPlainTextEdit *>(QStringLiteral("Text"));
        text->setPlainText(QStringLiteral("Unterlagen: ") + datei + QStringLiteral(" mitbringen"));
        QTextCursor c(text->document());
        c.setPosition(int(QStringLiteral("Unterlagen: ").size() + datei.size() - name.size() + 1));
        const QPoint punkt = text->cursorRect(c).center();
        {
            TestAufzeichnung aufzeichnung;
            QTest::mouseDClick(text->viewport(), Qt::LeftButton, {}, punkt);
            // The window follows the link once the box has selected the word.
            QTRY_VERIFY(!geoeffnet().isEmpty() || !Dialog::shown().isEmpty());
            QCOMPARE(geoeffnet(), erwartet);
        }
        QCOMPARE(Dialog::shown().size(), oeffnet ? 0 : 1);
        if (!oeffnet)
            QCOMPARE(Dialog::shown()[0].text, box);
    }
};

DELVOR_TEST_GUI_MAIN(GuiDateiOeffnen)
#include "gui_dateioeffnen.moc"
