// The printout of the special settings input on the recording printer.
#include "Dialog.h"
#include "Drucker.h"
#include "SpezialDruck.h"
#include "Statistik.h"
#include "TestUmgebung.h"
#include "Uhr.h"

#include <QTest>

class GuiSpezialDruck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ausdruck()
    {
        TestUmgebung env;
        Uhr::setFixed(QDateTime(QDate(2027, 3, 15), QTime(8, 30)));
        auto protokoll = std::make_shared<QList<AufzeichnungsAusgabe::Eintrag>>();
        DruckerTest::setDrucker({{QStringLiteral("Laser"), {}, {}, QSizeF(19, 27.7)}});
        DruckerTest::setFabrik([&](const QString &, const QString &) {
            auto a = std::make_unique<AufzeichnungsAusgabe>();
            a->protokoll = protokoll;
            return a;
        });
        QVERIFY(EinstellungSpezialDrucken(QStringLiteral("Zeile eins\r\nZeile zwei")));
        QStringList texte;
        for (const auto &e : *protokoll) {
            if (e.art == QLatin1String("text")) {
                texte << e.text;
                QCOMPARE(e.font.pointSizeF(), 13.0);
            }
        }
        QCOMPARE(texte, (QStringList{QStringLiteral("Einstellung Spezial Zuvrigs-Delvor Version ") + VerTextDotted,
                                     QStringLiteral("Datum 15.03.2027 08:30"), QStringLiteral("Zeile eins"),
                                     QStringLiteral("Zeile zwei")}));
        QCOMPARE(protokoll->last().art, QStringLiteral("end"));
        DruckerTest::zuruecksetzen();
    }

    void fehlschlagGemeldet()
    {
        TestUmgebung env;
        DruckerTest::setDrucker({{QStringLiteral("Laser"), {}, {}, QSizeF(19, 27.7)}});
        DruckerTest::setFabrik([&](const QString &, const QString &) {
            auto a = std::make_unique<AufzeichnungsAusgabe>();
            a->fehlschlagen << QStringLiteral("begin");
            return a;
        });
        QVERIFY(!EinstellungSpezialDrucken(QStringLiteral("Bericht")));
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(Dialog::shown().first().text.startsWith(QStringLiteral("Der Ausdruck ist fehlgeschlagen")));
        DruckerTest::zuruecksetzen();
    }
};

DELVOR_TEST_GUI_MAIN(GuiSpezialDruck)
#include "gui_spezialdruck.moc"
