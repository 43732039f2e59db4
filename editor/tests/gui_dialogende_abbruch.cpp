// A dialog of the main window that the program's end closes, or that ends
// its run once the end is announced, counts as cancelled: nothing it held
// is taken, neither into the record's fields nor as a new appointment, and
// the data file stays as it was.
#include "EditorTest.h"

#include "Altes.h"
#include "Freizeit.h"
#include "Notizen.h"
#include "Ordner.h"
#include "Sonderzeichen.h"
#include "ZoomText.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <functional>

using Eingabe::Altes;
using Eingabe::Freizeit;
using Eingabe::Notizen;
using Eingabe::Sonderzeichen;
using Eingabe::ZoomText;

Q_DECLARE_METATYPE(std::function<void(QWidget *)>)

namespace {

using Ende = std::function<void(QWidget *)>;

// The end closes the dialog as it takes it away.
void endeSchliesst(QWidget *d)
{
    ProgrammEndeAnkuendigen();
    d->close();
}

// The dialog holds a text typed into its field "Text" when the end closes it.
Ende getippt()
{
    return [](QWidget *d) {
        QWidget *feld = d->findChild<QWidget *>(QStringLiteral("Text"));
        QVERIFY(feld);
        feld->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(feld, QStringLiteral("Genommen"));
        endeSchliesst(d);
    };
}

// The dialog's own choice runs once the end is announced (it came while the
// dialog ran): a line of its list chosen with the button.
Ende gewaehlt(const char *knopf)
{
    return [knopf](QWidget *d) {
        if (auto *altes = qobject_cast<Altes *>(d))
            altes->TimerInit_Timer();
        auto *liste = d->findChild<QListWidget *>(QStringLiteral("Liste"));
        QVERIFY(liste && liste->count() > 0);
        liste->setCurrentRow(0);
        ProgrammEndeAnkuendigen();
        QTest::mouseClick(d->findChild<QPushButton *>(QString::fromUtf8(knopf)), Qt::LeftButton);
    };
}

} // namespace

class GuiDialogendeAbbruch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nichtsGenommen_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<Ende>("ende");
        QTest::newRow("Zoom") << "" << "ZoomText" << getippt();
        QTest::newRow("Sonderzeichen") << "PulSonderzeichenEinfg" << "Sonderzeichen" << getippt();
        QTest::newRow("Notizen") << "PulNotizEinfg" << "Notizen" << gewaehlt("BefEinfügen");
        QTest::newRow("Abgelaufene") << "PulAbgelaufeneZeigen" << "Altes" << gewaehlt("befEinfügen");
        QTest::newRow("Freizeit") << "mnuFreizeit" << "Freizeit" << Ende([](QWidget *d) {
            auto *f = qobject_cast<Freizeit *>(d);
            QVERIFY(f);
            QTest::mouseClick(f->befDatum[1], Qt::LeftButton);
            ProgrammEndeAnkuendigen();
            f->mnuTerminNeu->trigger();
        });
    }
    void nichtsGenommen()
    {
        QFETCH(QString, befehl);
        QFETCH(QString, dialog);
        QFETCH(Ende, ende);
        Editor e({rec(QStringLiteral("20270101"), QStringLiteral("abcd"))});
        TestUmgebung::writeFile(DateiTexte, {QStringLiteral("Apfel"), QStringLiteral("Birne")});
        {
            QFile f(DateiAlteTermine);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write("15.03.2011 Zahnarzt\r\n") > 0);
        }
        const QByteArray daten = lesen(DateiTermine);
        const QStringList records = e.model().ListeTermine;
        bool offen = false;
        QTimer::singleShot(0, [&] {
            QWidget *d = QApplication::activeModalWidget();
            QVERIFY(d);
            QCOMPARE(d->objectName(), dialog);
            offen = true;
            ende(d);
        });
        if (befehl.isEmpty())
            QTest::mouseClick(e.feld<QPushButton>(QStringLiteral("bezZoomMeldung")), Qt::LeftButton);
        else
            e.befehl(befehl);
        QVERIFY(offen);
        QCOMPARE(e.meldung()->toPlainText(), QStringLiteral("abcd"));
        QCOMPARE(e.model().ListeTermine, records);
        QCOMPARE(e.datum()->text(), QStringLiteral("01.01.2027"));
        QCOMPARE(lesen(DateiTermine), daten);
    }
};

DELVOR_TEST_GUI_MAIN(GuiDialogendeAbbruch)
#include "gui_dialogende_abbruch.moc"
