// The list jobs on plain lists, list boxes and combo boxes: join, split,
// doubles, neighbours, matching, selecting, recent entries, copying and
// loading from a file.
#include "ListJobs.h"

#include "Ordner.h"
#include "TestUmgebung.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

QStringList teile(const QString &text)
{
    return text.isEmpty() ? QStringList() : text.split(u',');
}

} // namespace

class GuiListJobs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_env = std::make_unique<TestUmgebung>(); }
    void cleanup() { m_env.reset(); }

    // job | list before (comma-separated) | argument | list after | result
    void jobs_data()
    {
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("nachher");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("join empty") << "join" << "" << ";" << "" << "";
        QTest::newRow("join one, |") << "join" << "x" << "|" << "x" << "x|";
        QTest::newRow("join two, default ;") << "join" << "a,b" << "" << "a,b" << "a;b;";
        QTest::newRow("split ;a;;b;") << "split" << "z" << ";a;;b;" << "a,b" << "";
        QTest::newRow("split empty text") << "split" << "z" << "" << "" << "";
        QTest::newRow("split CR") << "split" << "" << "eins\rzwei\r" << "eins,zwei" << "";
        QTest::newRow("doubles exact") << "dubletten" << "A,b,A,B,b" << "" << "A,b,B" << "";
        QTest::newRow("neighbours A,a,b,A") << "nachbarn" << "A,a,b,A" << "" << "a,b,A" << "";
        QTest::newRow("neighbours x,X,x") << "nachbarn" << "x,X,x" << "" << "x" << "";
        QTest::newRow("remove TMP with blanks") << "entfernen" << "a.tmp,B.TMP,c.txt,xTmPy" << "  TMP  " << "c.txt" << "";
        QTest::newRow("remove blanks only") << "entfernen" << "a,b" << "   " << "a,b" << "";
        QTest::newRow("remove exe") << "entfernen" << "setup.exe,readme" << "exe" << "readme" << "";
        QTest::newRow("remove star kept") << "entfernen" << "ab,cd" << "*b" << "cd" << "";
        QTest::newRow("remove digit") << "entfernen" << "v1,vx,v22" << "v#" << "vx" << "";
        QTest::newRow("remove list") << "entfernen" << "rot,rat,rut" << "r[ao]t" << "rut" << "";
        QTest::newRow("remove not list") << "entfernen" << "rot,rat,rut" << "r[!ao]t" << "rot,rat" << "";
        QTest::newRow("remove unclosed [") << "entfernen" << "a[b,ab" << "a[b" << "a[b,ab" << "";
        QTest::newRow("recent x,y + Y") << "recent" << "x,y" << "Y" << "Y,x,,,,,," << "";
        QTest::newRow("recent twelve + z") << "recent" << "1,2,3,4,5,6,7,8,9,10,11,12" << "z"
                                           << "z,1,2,3,4,5,6,7,8" << "";
        QTest::newRow("copy") << "kopie" << "a,b" << "" << "a,b" << "";
    }

    void jobs()
    {
        QFETCH(QString, job);
        QFETCH(QString, vorher);
        QFETCH(QString, argument);
        QFETCH(QString, nachher);
        QFETCH(QString, ergebnis);
        // The same job on a plain list, a list box and a combo box.
        for (int art = 0; art < 3; ++art) {
            QStringList liste = teile(vorher);
            QListWidget box;
            box.addItems(liste);
            QComboBox combo;
            combo.setEditable(true);
            combo.addItems(liste);
            QString res;
            if (job == QLatin1String("join")) {
                res = art == 0 ? ListJoin(liste, argument) : art == 1 ? ListJoin(&box, argument) : ListJoin(&combo, argument);
            } else if (job == QLatin1String("split")) {
                art == 0 ? ListSplit(&liste, argument, QString()) : art == 1 ? ListSplit(&box, argument, QString())
                                                                              : ListSplit(&combo, argument, QString());
                if (argument.contains(u'\r')) {
                    liste = teile(vorher);
                    ListSplit(&liste, argument, QStringLiteral("\r"));
                    box.clear();
                    ListSplit(&box, argument, QStringLiteral("\r"));
                    combo.clear();
                    ListSplit(&combo, argument, QStringLiteral("\r"));
                }
            } else if (job == QLatin1String("dubletten")) {
                art == 0 ? ListRemoveDuplicates(&liste) : art == 1 ? ListRemoveDuplicates(&box) : ListRemoveDuplicates(&combo);
            } else if (job == QLatin1String("nachbarn")) {
                art == 0 ? ListRemoveAdjacentDuplicates(&liste)
                         : art == 1 ? ListRemoveAdjacentDuplicates(&box) : ListRemoveAdjacentDuplicates(&combo);
            } else if (job == QLatin1String("entfernen")) {
                art == 0 ? ListRemoveMatching(&liste, argument)
                         : art == 1 ? ListRemoveMatching(&box, argument) : ListRemoveMatching(&combo, argument);
            } else if (job == QLatin1String("recent")) {
                if (art == 0) {
                    ComboRecentUpdate(&liste, argument, 9);
                } else if (art == 2) {
                    combo.setEditText(argument);
                    ComboRecentUpdate(&combo, 9);
                    QCOMPARE(combo.currentText(), argument);
                    QCOMPARE(combo.lineEdit()->selectedText(), argument);
                } else {
                    continue;
                }
            } else if (job == QLatin1String("kopie")) {
                if (art == 0) {
                    QStringList ziel{QStringLiteral("alt")};
                    ListCopy(liste, &ziel);
                    liste = ziel;
                } else if (art == 1) {
                    QListWidget ziel;
                    ziel.addItem(QStringLiteral("alt"));
                    ListCopy(&box, &ziel);
                    box.clear();
                    for (int i = 0; i < ziel.count(); ++i)
                        box.addItem(ziel.item(i)->text());
                } else {
                    QComboBox ziel;
                    ziel.addItem(QStringLiteral("alt"));
                    ListCopy(&combo, &ziel);
                    combo.clear();
                    for (int i = 0; i < ziel.count(); ++i)
                        combo.addItem(ziel.itemText(i));
                }
            }
            QStringList jetzt;
            if (art == 0) {
                jetzt = liste;
            } else if (art == 1) {
                for (int i = 0; i < box.count(); ++i)
                    jetzt << box.item(i)->text();
            } else {
                for (int i = 0; i < combo.count(); ++i)
                    jetzt << combo.itemText(i);
            }
            QCOMPARE(jetzt, nachher.isEmpty() && job != QLatin1String("recent") ? QStringList() : nachher.split(u','));
            QCOMPARE(res, ergebnis);
        }
    }

    void joinSplitZurueck()
    {
        const QStringList liste{QStringLiteral("a"), QString(), QStringLiteral("b c"), QStringLiteral("d")};
        QStringList zurueck;
        ListSplit(&zurueck, ListJoin(liste, QStringLiteral("|")), QStringLiteral("|"));
        QCOMPARE(zurueck, (QStringList{"a", "b c", "d"}));
    }

    void auswahl_data()
    {
        QTest::addColumn<QString>("muster");
        QTest::addColumn<bool>("loeschen");
        QTest::addColumn<QString>("gewaehlt"); // flags of the five entries
        QTest::addColumn<int>("anzahl");
        QTest::newRow("empty pattern: all") << "" << true << "11111" << 5;
        QTest::newRow("clear") << "txt" << true << "10100" << 2;
        QTest::newRow("keep others") << "txt" << false << "10110" << 2;
        QTest::newRow("question") << "?.doc" << true << "00010" << 1;
    }

    // Entries: a.txt, b.exe, c.TXT, d.doc (selected before), ee.pdf.
    void auswahl()
    {
        QFETCH(QString, muster);
        QFETCH(bool, loeschen);
        QFETCH(QString, gewaehlt);
        QFETCH(int, anzahl);
        QListWidget box;
        box.setSelectionMode(QAbstractItemView::MultiSelection);
        box.addItems({QStringLiteral("a.txt"), QStringLiteral("b.exe"), QStringLiteral("c.TXT"), QStringLiteral("d.doc"),
                      QStringLiteral("ee.pdf")});
        box.item(3)->setSelected(true);
        QCOMPARE(ListSelectMatching(&box, muster, loeschen), anzahl);
        QString flags;
        for (int i = 0; i < box.count(); ++i)
            flags += box.item(i)->isSelected() ? u'1' : u'0';
        QCOMPARE(flags, gewaehlt);
    }

    void datei()
    {
        QStringList liste{QStringLiteral("vorher")};
        QCOMPARE(ListLoadFile(&liste, m_env->root() + QStringLiteral("/fehlt.txt")), 0);
        QCOMPARE(liste, QStringList{"vorher"});
        const QString pfad = TestUmgebung::writeFile(m_env->root() + QStringLiteral("/liste.txt"),
                                                     {QStringLiteral("Größe"), QStringLiteral("zwei")});
        QListWidget box;
        box.addItem(QStringLiteral("vorher"));
        QCOMPARE(ListLoadFile(&box, pfad), 0);
        QCOMPARE(box.count(), 3);
        QCOMPARE(box.item(1)->text(), QStringLiteral("Größe"));
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
};

DELVOR_TEST_GUI_MAIN(GuiListJobs)
#include "gui_listjobs.moc"
