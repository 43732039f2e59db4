// The tips window: the marks after tips 7 and 12, the empty tips file, the
// switch writing AutoTip, the start condition.
#include "Ini.h"
#include "Ordner.h"
#include "TestUmgebung.h"
#include "Tips.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

void zufallFolge(QList<double> werte)
{
    auto rest = std::make_shared<QList<double>>(std::move(werte));
    Tips::setZufall([rest] { return rest->isEmpty() ? 0.0 : rest->takeFirst(); });
}

} // namespace

class GuiTips : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestUmgebung> m_env;

    QString ini(const QString &key) { return IniRead(QString(), QString(), key, QStringLiteral("(fehlt)")); }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        QStringList zeilen{"[Infos]", "Frage=Wussten Sie schon...", "Header=Delvor {Major} Tipp", "", "[Tipps]"};
        for (int i = 0; i < 20; ++i)
            zeilen << QStringLiteral("Tipp Nummer %1").arg(i);
        zeilen[5 + 12] = QStringLiteral("Erster Teil~Zweiter Teil!");
        TestUmgebung::writeFile(m_env->programFolder() + QStringLiteral("/Tipps.Bot"), zeilen);
        OrdnerInit();
    }
    void cleanup()
    {
        Tips::setZufall({});
        m_env.reset();
    }

    void markenNachSiebenUndZwoelf()
    {
        // 20 tips: n = whole part of r × 19.5.
        zufallFolge({7.1 / 19.5, 12.1 / 19.5});
        Tips tips;
        QCOMPARE(tips.findChild<QLabel *>(QStringLiteral("bezTip"))->text(), QStringLiteral("Tipp Nummer 7."));
        QCOMPARE(tips.findChild<QLabel *>(QStringLiteral("bezTip0"))->text(), QStringLiteral("Wussten Sie schon..."));
        QCOMPARE(tips.windowTitle(), QStringLiteral("Delvor %1 Tipp").arg(DELVOR_VERSION_MAJOR));
        QCOMPARE(ini(QStringLiteral("TippsZuletzt")), QStringLiteral(".0007.0000"));
        QTest::mouseClick(tips.findChild<QPushButton *>(QStringLiteral("befNext")), Qt::LeftButton);
        QCOMPARE(ini(QStringLiteral("TippsZuletzt")), QStringLiteral(".0012.0007.0000"));
        QCOMPARE(tips.findChild<QLabel *>(QStringLiteral("bezTip"))->text(),
                 QStringLiteral("Erster Teil\r\n\r\nZweiter Teil!"));
    }

    void zuletztGezeigteNichtNochmal()
    {
        IniWrite(QString(), QString(), QStringLiteral("TippsZuletzt"), QStringLiteral(".0007.0000"));
        zufallFolge({7.1 / 19.5, 3.1 / 19.5});
        Tips tips;
        QCOMPARE(tips.findChild<QLabel *>(QStringLiteral("bezTip"))->text(), QStringLiteral("Tipp Nummer 3."));
    }

    void leereTippsDatei()
    {
        TestUmgebung::writeFile(m_env->programFolder() + QStringLiteral("/Tipps.Bot"), {"[Infos]", "Frage=Hm"});
        IniWrite(QString(), QString(), QStringLiteral("AutoTip"), QStringLiteral("1"));
        Tips tips;
        QCOMPARE(tips.findChild<QLabel *>(QStringLiteral("bezTip0"))->text(), QStringLiteral("Keine Tipps gefunden!"));
        QCOMPARE(tips.findChild<QLabel *>(QStringLiteral("bezTip"))->text(), QString());
        QVERIFY(!tips.findChild<QPushButton *>(QStringLiteral("befNext"))->isEnabled());
        QVERIFY(!tips.findChild<QCheckBox *>(QStringLiteral("strgAutoTipp"))->isChecked());
        QCOMPARE(ini(QStringLiteral("AutoTip")), QStringLiteral("0"));
    }

    void ohneTippsDatei()
    {
        QFile::remove(m_env->programFolder() + QStringLiteral("/Tipps.Bot"));
        Tips tips;
        QCOMPARE(tips.findChild<QLabel *>(QStringLiteral("bezTip0"))->text(), QStringLiteral("Keine Tipps gefunden!"));
        QCOMPARE(ini(QStringLiteral("AutoTip")), QStringLiteral("0"));
    }

    void schalterSchreibtAutoTip()
    {
        IniWrite(QString(), QString(), QStringLiteral("AutoTip"), QStringLiteral("1"));
        Tips tips;
        auto *box = tips.findChild<QCheckBox *>(QStringLiteral("strgAutoTipp"));
        QVERIFY(box->isChecked());
        QCOMPARE(box->text(), QStringLiteral("&Tipps bei jedem Programm-Start anzeigen"));
        box->click();
        QCOMPARE(ini(QStringLiteral("AutoTip")), QStringLiteral("0"));
        box->click();
        QCOMPARE(ini(QStringLiteral("AutoTip")), QStringLiteral("1"));
    }

    void schliessenVersteckt()
    {
        Tips tips;
        tips.show();
        QTest::keyClick(&tips, Qt::Key_Escape);
        QVERIFY(!tips.isVisible());
        tips.show();
        QTest::mouseClick(tips.findChild<QPushButton *>(QStringLiteral("befAbbrechen")), Qt::LeftButton);
        QVERIFY(!tips.isVisible());
        QCOMPARE(tips.findChild<QPushButton *>(QStringLiteral("befAbbrechen"))->text(), QStringLiteral("&Schließen"));
    }

    void beimStart_data()
    {
        QTest::addColumn<QString>("autoTip");
        QTest::addColumn<QString>("starts");
        QTest::addColumn<QString>("kommandozeile");
        QTest::addColumn<bool>("zeigen");
        QTest::newRow("sixth start") << "1" << "6" << "" << true;
        QTest::newRow("fifth start") << "1" << "5" << "" << false;
        QTest::newRow("switched off") << "0" << "9" << "" << false;
        QTest::newRow("default on") << "" << "9" << "" << true;
        QTest::newRow("/GeheZu") << "1" << "9" << "/GeheZu:Arzt" << false;
        QTest::newRow("/AUTOPRINT") << "1" << "9" << "/AUTOPRINT" << false;
        QTest::newRow("quoted /GeheZu") << "1" << "9" << "\"/GeheZu:Arzt Termin\"" << false;
        QTest::newRow("path holding the switches") << "1" << "9" << "/OrdnerDat=/home/a/autoprint/gehezu" << true;
    }
    void beimStart()
    {
        QFETCH(QString, autoTip);
        QFETCH(QString, starts);
        QFETCH(QString, kommandozeile);
        QFETCH(bool, zeigen);
        if (!autoTip.isEmpty())
            IniWrite(QString(), QString(), QStringLiteral("AutoTip"), autoTip);
        IniWrite(QString(), QString(), QStringLiteral("Stat_Starts"), starts);
        QCOMPARE(TippsBeimStart(kommandozeile), zeigen);
    }
};

DELVOR_TEST_GUI_MAIN(GuiTips)
#include "gui_tips.moc"
