// gui_impgeb – the birthday import: the dialog over real address lists, the
// marking buttons, and the import through the editor's menu.
#include "EditorTest.h"
#include "ImpGeb.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using Eingabe::ImpGeb;

namespace {

QString adresse(const QString &nach, const QString &vor, const QString &geburtstag)
{
    QStringList f(21);
    f[1] = nach;
    f[2] = vor;
    f[20] = geburtstag;
    return f.join(u'\t');
}

// Belmarix's data folder with two lists; its path.
QString adresslisten(const TestUmgebung &env)
{
    const QString ordner = env.root() + QStringLiteral("/Belmarix");
    QDir().mkpath(ordner);
    TestUmgebung::writeFile(ordner + QStringLiteral("/Freunde.Dat"),
                            {adresse(QStringLiteral("Mustermann"), QStringLiteral("Max"), QStringLiteral("17.05.1975")),
                             adresse(QStringLiteral("Mustermann"), QStringLiteral("Max"), QStringLiteral("17.05.1975")),
                             adresse(QStringLiteral("Müller"), QStringLiteral("Jürgen"), QStringLiteral("03.11.????")),
                             adresse(QStringLiteral("Solo"), QString(), QStringLiteral("29.02.")),
                             adresse(QStringLiteral("Leer"), QStringLiteral("Ohne"), QString())});
    TestUmgebung::writeFile(ordner + QStringLiteral("/arbeit.dat"),
                            {adresse(QStringLiteral("Chef"), QString(), QStringLiteral("01.04.1960"))});
    IniWrite(QStringLiteral("Zuvrig.ini"), QStringLiteral("Belmarix"), QStringLiteral("ordnerDat"), ordner);
    return ordner;
}

QStringList texte(const QListWidget *l)
{
    QStringList aus;
    for (int i = 0; i < l->count(); ++i)
        aus.append(l->item(i)->text());
    return aus;
}

QStringList haken(const QListWidget *l)
{
    QStringList aus;
    for (int i = 0; i < l->count(); ++i)
        aus.append(l->item(i)->checkState() == Qt::Checked ? QStringLiteral("x") : QStringLiteral("-"));
    return aus;
}

// Acts in the modal dialog as soon as it is shown; f must close it.
template<class F>
void imDialog(F f)
{
    QTimer::singleShot(0, [f] {
        auto *d = qobject_cast<ImpGeb *>(QApplication::activeModalWidget());
        if (!d) {
            QFAIL("no dialog");
            return;
        }
        f(d);
    });
}

} // namespace

class GuiImpGeb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Dialog::clearShown(); }

    void dialogUndMarken()
    {
        Editor e({rec(QStringLiteral("20260517"), QStringLiteral("Geburtstag: Max Mustermann wird {DiffJa:17.05.1975} alt"))});
        adresslisten(e.env);
        ImpGeb d([&] { return e.model().ListeAnzeige; }, e.w.get());
        QCOMPARE(d.windowTitle(), QStringLiteral("Import von Geburtstagen aus Belmarix"));
        auto *listeAdr = d.findChild<QListWidget *>(QStringLiteral("ListeAdr"));
        auto *liste = d.findChild<QListWidget *>(QStringLiteral("Liste"));
        auto *ok = d.findChild<QPushButton *>(QStringLiteral("befOk"));
        QCOMPARE(texte(listeAdr), (QStringList{QStringLiteral("arbeit"), QStringLiteral("Freunde")}));
        QCOMPARE(texte(liste), QStringList{QStringLiteral("01.04.1960 Chef")});
        QVERIFY(ok->isEnabled());
        listeAdr->setCurrentRow(1);
        QCOMPARE(texte(liste), (QStringList{QStringLiteral("17.05.1975 Max Mustermann"),
                                            QStringLiteral("03.11.???? Jürgen Müller"), QStringLiteral("29.02.???? Solo")}));
        QCOMPARE(haken(liste), (QStringList{"-", "-", "-"}));
        const struct
        {
            const char *name;
            const char *text;
            QStringList erwartet;
        } marken[] = {{"befMark(1)", "Alle &wählen", {"x", "x", "x"}},
                      {"befMark(0)", "Alle abwäh&len", {"-", "-", "-"}},
                      {"befMark(2)", "&Neue wählen", {"-", "x", "x"}}};
        for (const auto &m : marken) {
            auto *b = d.findChild<QPushButton *>(QString::fromLatin1(m.name));
            QCOMPARE(b->text(), QString::fromUtf8(m.text));
            QTest::mouseClick(b, Qt::LeftButton);
            QCOMPARE(haken(liste), m.erwartet);
            QCOMPARE(liste->currentRow(), -1);
        }
        QCOMPARE(d.gewaehlt(), (QStringList{QStringLiteral("03.11.???? Jürgen Müller"), QStringLiteral("29.02.???? Solo")}));
    }

    void ohneAdresslisten()
    {
        Editor e({rec(QStringLiteral("20260517"), QStringLiteral("a"))});
        ImpGeb d({}, e.w.get());
        QCOMPARE(d.findChild<QListWidget *>(QStringLiteral("ListeAdr"))->count(), 0);
        QVERIFY(!d.findChild<QPushButton *>(QStringLiteral("befOk"))->isEnabled());
        QVERIFY(!d.findChild<QPushButton *>(QStringLiteral("befMark(2)"))->isEnabled());
    }

    void importieren_data()
    {
        QTest::addColumn<bool>("alle");
        QTest::addColumn<QString>("box");
        QTest::newRow("drei") << true << QStringLiteral("Es wurden 3 Geburtstage am Ende der Termin-Liste eingefügt.");
        QTest::newRow("einer") << false << QStringLiteral("Es wurde 1 Geburtstag am Ende der Termin-Liste eingefügt.");
    }
    void importieren()
    {
        QFETCH(bool, alle);
        QFETCH(QString, box);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        adresslisten(e.env);
        imDialog([alle](ImpGeb *d) {
            d->findChild<QListWidget *>(QStringLiteral("ListeAdr"))->setCurrentRow(1);
            auto *liste = d->findChild<QListWidget *>(QStringLiteral("Liste"));
            if (alle)
                QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("befMark(1)")), Qt::LeftButton);
            else
                liste->item(0)->setCheckState(Qt::Checked);
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("befOk")), Qt::LeftButton);
        });
        e.befehl(QStringLiteral("mnuImpGeb"));
        const QStringList records = e.model().ListeTermine;
        QCOMPARE(records.size(), alle ? 4 : 2);
        const QString vorher = records.at(1);
        QCOMPARE(vorher.left(8), QStringLiteral("19750517"));
        QCOMPARE(vorher.mid(26, 4).trimmed(), QStringLiteral("1J"));
        QCOMPARE(vorher.mid(37), QStringLiteral("Geburtstag: Max Mustermann wird {DiffJa:17.05.1975} alt"));
        if (alle) {
            QCOMPARE(records.at(2).left(8), QStringLiteral("20261103"));
            QCOMPARE(records.at(2).mid(37), QStringLiteral("Geburtstag: Jürgen Müller"));
            // 29 February in a year without it.
            QCOMPARE(records.at(3).left(8), QStringLiteral("20260228"));
            QCOMPARE(records.at(3).mid(37), QStringLiteral("Geburtstag: Solo"));
        }
        QCOMPARE(e.model().CurrentIndex, records.size() - 1);
        const QList<Dialog::Shown> b = boxen(QStringLiteral("Geburtstag"));
        QCOMPARE(b.size(), 1);
        QCOMPARE(b.first().title, QStringLiteral("Termine importieren"));
        QVERIFY2(b.first().text.startsWith(box), qPrintable(b.first().text));
        QCOMPARE(b.first().style, int(Dialog::OKOnly | Dialog::Information));
    }

    // After an import "&Neue wählen" ticks nothing of it again, the day
    // without year on 29 February (imported on 28 February) included.
    void neueNachImport()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        adresslisten(e.env);
        imDialog([](ImpGeb *d) {
            d->findChild<QListWidget *>(QStringLiteral("ListeAdr"))->setCurrentRow(1);
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("befMark(1)")), Qt::LeftButton);
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("befOk")), Qt::LeftButton);
        });
        e.befehl(QStringLiteral("mnuImpGeb"));
        QCOMPARE(e.model().ListeTermine.size(), 4);
        ImpGeb d([&] { return e.model().ListeAnzeige; }, e.w.get());
        auto *liste = d.findChild<QListWidget *>(QStringLiteral("Liste"));
        d.findChild<QListWidget *>(QStringLiteral("ListeAdr"))->setCurrentRow(1);
        QCOMPARE(texte(liste).last(), QStringLiteral("29.02.???? Solo"));
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("befMark(2)")), Qt::LeftButton);
        QCOMPARE(haken(liste), (QStringList{"-", "-", "-"}));
    }

    // Names from another program's list start nothing: an "@" that could act
    // is stored with "???" before it, a mail address as it is; "&Neue wählen"
    // then finds both imported.
    void befehlImNamen()
    {
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        const QString ordner = e.env.root() + QStringLiteral("/Belmarix");
        TestUmgebung::writeFile(ordner + QStringLiteral("/fremd.dat"),
                                {adresse(QStringLiteral("@/usr/bin/xcalc"), QStringLiteral("Max"), QStringLiteral("17.05.1975")),
                                 adresse(QStringLiteral("max@beispiel.de"), QString(), QStringLiteral("03.11."))});
        IniWrite(QStringLiteral("Zuvrig.ini"), QStringLiteral("Belmarix"), QStringLiteral("ordnerDat"), ordner);
        imDialog([](ImpGeb *d) {
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("befMark(1)")), Qt::LeftButton);
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("befOk")), Qt::LeftButton);
        });
        e.befehl(QStringLiteral("mnuImpGeb"));
        const QStringList records = e.model().ListeTermine;
        QCOMPARE(records.size(), 3);
        QCOMPARE(records.at(1).mid(37), QStringLiteral("Geburtstag: Max ???@/usr/bin/xcalc wird {DiffJa:17.05.1975} alt"));
        QCOMPARE(records.at(2).mid(37), QStringLiteral("Geburtstag: max@beispiel.de"));
        ImpGeb d([&] { return e.model().ListeAnzeige; }, e.w.get());
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("befMark(2)")), Qt::LeftButton);
        QCOMPARE(haken(d.findChild<QListWidget *>(QStringLiteral("Liste"))), (QStringList{"-", "-"}));
    }

    void abbrechenUndNichtsGewaehlt_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::newRow("Abbrechen") << QStringLiteral("befAbbrechen");
        QTest::newRow("nichts gewählt") << QStringLiteral("befOk");
    }
    void abbrechenUndNichtsGewaehlt()
    {
        QFETCH(QString, knopf);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("a"))});
        adresslisten(e.env);
        imDialog([knopf](ImpGeb *d) {
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("befMark(1)")), Qt::LeftButton);
            if (knopf == u"befOk")
                QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("befMark(0)")), Qt::LeftButton);
            QTest::mouseClick(d->findChild<QPushButton *>(knopf), Qt::LeftButton);
        });
        e.befehl(QStringLiteral("mnuImpGeb"));
        QCOMPARE(e.model().ListeTermine.size(), 1);
        QVERIFY(Dialog::shown().isEmpty());
    }
};

DELVOR_TEST_GUI_MAIN(GuiImpGeb)
#include "gui_impgeb.moc"
