// The print footer: printed only when the setting Fusszeile is not "0"; font
// and position are set either way.
#include "Druckflaeche.h"
#include "Fusszeile.h"
#include "Ini.h"
#include "TestUmgebung.h"
#include "Uhr.h"

#include <QApplication>
#include <QTest>

namespace {

// A page of 29.7 scale units whose lines are 0.2 high; records what is printed.
class Seite : public Druckflaeche
{
public:
    QStringList zeilen;
    QFont m_font{QStringLiteral("DejaVu Sans"), 10};
    qint32 m_farbe = 255;
    double x = 3, y = 5;

    QFont font() const override { return m_font; }
    void setFont(const QFont &f) override { m_font = f; }
    qint32 foreColor() const override { return m_farbe; }
    void setForeColor(qint32 f) override { m_farbe = f; }
    double scaleTop() const override { return 0; }
    double scaleHeight() const override { return 29.7; }
    double textHeight(const QString &) const override { return 0.2; }
    double currentX() const override { return x; }
    double currentY() const override { return y; }
    void setCurrentX(double v) override { x = v; }
    void setCurrentY(double v) override { y = v; }
    void print(const QString &zeile) override
    {
        zeilen << zeile;
        x = 0;
        y += 0.2;
    }
};

} // namespace

class GuiFusszeile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nurWennEingeschaltet_data()
    {
        QTest::addColumn<QString>("fusszeile"); // "": the key is missing
        QTest::addColumn<bool>("gedruckt");
        QTest::newRow("missing: default 0") << "" << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("1") << "1" << true;
    }

    void nurWennEingeschaltet()
    {
        QFETCH(QString, fusszeile);
        QFETCH(bool, gedruckt);
        TestUmgebung env;
        Uhr::setFixed(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        if (!fusszeile.isEmpty())
            IniWrite(QString(), QString(), QStringLiteral("Fusszeile"), fusszeile);
        Seite seite;
        PrintFooter(seite, 1.5, false);

        const QStringList erwartet{QStringLiteral("Zuvrigs-Delvor ") + QString::number(DELVOR_VERSION_MAJOR)
                                   + QStringLiteral(" · Ausdruck vom 15.03.2026")};
        QCOMPARE(seite.zeilen, gedruckt ? erwartet : QStringList());
        // The footer line lies at 27.4 at most (29.7 − 2.5 × 0.2 would be 29.2).
        QCOMPARE(seite.y, gedruckt ? 27.6 : 27.4);
        QCOMPARE(seite.x, gedruckt ? 0.0 : 1.5);
        QCOMPARE(seite.m_font.family(), QStringLiteral("Arial"));
        QCOMPARE(seite.m_font.pointSizeF(), 6.0);
        QVERIFY(!seite.m_font.bold());
        QVERIFY(!seite.m_font.italic());
        QCOMPARE(seite.m_farbe, 0);
    }

    void unterdrueckt()
    {
        TestUmgebung env;
        IniWrite(QString(), QString(), QStringLiteral("Fusszeile"), QStringLiteral("1"));
        Seite seite;
        PrintFooter(seite, 2, true);
        QVERIFY(seite.zeilen.isEmpty());
        QCOMPARE(seite.y, 27.4);
    }
};

DELVOR_TEST_GUI_MAIN(GuiFusszeile)
#include "gui_fusszeile.moc"
