// Font texts: the round trip between two lists and the whole-number size.
#include "Schrift.h"
#include "TestUmgebung.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

class GuiSchrift : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void groesseHalbeZurGeraden_data()
    {
        QTest::addColumn<double>("groesse");
        QTest::addColumn<QString>("text");
        QTest::newRow("10.5 down to 10") << 10.5 << "DejaVu Sans; 10;0;0;0;0;";
        QTest::newRow("11.5 up to 12") << 11.5 << "DejaVu Sans; 12;0;0;0;0;";
        QTest::newRow("whole size") << 9.0 << "DejaVu Sans; 9;0;0;0;0;";
    }

    void groesseHalbeZurGeraden()
    {
        QFETCH(double, groesse);
        QFETCH(QString, text);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(groesse);
        QCOMPARE(FontToString(f, 0), text);
    }

    void hinUndZurueck_data()
    {
        QTest::addColumn<QString>("teil");
        QTest::addColumn<bool>("schrift");
        QTest::newRow("Alles: font and colour") << "Alles" << true;
        QTest::newRow("Farben: the colour only") << "Farben" << false;
    }

    void hinUndZurueck()
    {
        QFETCH(QString, teil);
        QFETCH(bool, schrift);
        TestUmgebung env;
        QListWidget quelle;
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPointSize(11);
        f.setBold(true);
        f.setItalic(true);
        f.setUnderline(true);
        quelle.setFont(f);
        QPalette pal = quelle.palette();
        pal.setColor(quelle.foregroundRole(), QColor(255, 0, 128)); // 255 + 128 × 65536
        quelle.setPalette(pal);
        const QString text = FontToString(&quelle);
        QCOMPARE(text, QStringLiteral("DejaVu Serif; 11;-1;-1;-1;8388863;"));

        QListWidget ziel;
        QFont alt(QStringLiteral("DejaVu Sans"));
        alt.setPointSize(8);
        ziel.setFont(alt);
        const QString vorher = FontToString(&ziel);
        FontFromString(&ziel, text, teil);
        const QString nachher = FontToString(&ziel);
        if (schrift)
            QCOMPARE(nachher, text);
        else
            QCOMPARE(nachher, vorher.section(u';', 0, 4) + QStringLiteral(";8388863;"));

        // A text with only a name and a size leaves the rest as it was.
        FontFromString(&ziel, QStringLiteral("DejaVu Sans Mono; 14"), QStringLiteral("Schrift"));
        QCOMPARE(FontToString(&ziel).section(u';', 0, 1), QStringLiteral("DejaVu Sans Mono; 14"));
        QCOMPARE(FontToString(&ziel).section(u';', 2), nachher.section(u';', 2));
    }
};

DELVOR_TEST_GUI_MAIN(GuiSchrift)
#include "gui_schrift.moc"
