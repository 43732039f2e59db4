// The help of the export boxes: each real box of an export that has a help
// topic shows a "Hilfe" button and takes F1, both open the help page at the
// topic's section, and the export goes on with the box's answer as it does
// without help. A box without a topic has neither.
#include "EditorTest.h"

#include "DialogQt.h"
#include "Klang.h"
#include "Prozess.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace {

// One real box as the user met it.
struct Box
{
    QString art;          // the dialog's class
    bool knopf = false;   // it had a "Hilfe" button
    QList<int> geoeffnet; // the sections opened while it stood, as "k<topic>" anchors
};

QAbstractButton *knopf(QWidget *box, const QString &text)
{
    for (QAbstractButton *b : box->findChildren<QAbstractButton *>())
        if (b->text() == text && b->isVisible())
            return b;
    return nullptr;
}

// Walks through the real boxes as they come: first the "Hilfe" button (a
// message box closes on it and comes again), then F1, then the answer of
// the list: the button to press in a message box, the text of an input box,
// the file of a file dialog.
class Benutzer : public QObject
{
public:
    explicit Benutzer(const QStringList &antworten)
        : m_antworten(antworten)
    {
        m_takt.setInterval(20);
        connect(&m_takt, &QTimer::timeout, this, [this] { schritt(); });
        m_takt.start();
    }

    QList<Box> boxen;

    void hilfeGeoeffnet(int thema)
    {
        if (!boxen.isEmpty())
            boxen.last().geoeffnet.append(thema);
    }

private:
    void schritt()
    {
        // Keys reach a box only once the window system has made it the
        // active window; a message box shown again after its help button
        // becomes active a moment after it is visible.
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->isVisible() || !box->isActiveWindow())
            return;
        if (box != m_aktuell) {
            m_aktuell = box;
            boxen.append(Box{QString::fromLatin1(box->metaObject()->className()), false, {}});
            if (QAbstractButton *hilfe = knopf(box, QStringLiteral("Hilfe"))) {
                boxen.last().knopf = true;
                hilfe->click();
                return;
            }
        }
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_F1);
        m_aktuell = nullptr;
        const QString antwort = m_antworten.isEmpty() ? QString() : m_antworten.takeFirst();
        if (qobject_cast<QFileDialog *>(box)) {
            box->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(antwort);
            QMetaObject::invokeMethod(box, "accept", Qt::DirectConnection);
        } else if (qobject_cast<QMessageBox *>(box)) {
            knopf(box, antwort)->click();
        } else if (auto *feld = box->findChild<QLineEdit *>()) {
            feld->setText(antwort);
            QTest::keyClick(feld, Qt::Key_Return);
        }
    }

    QStringList m_antworten;
    QTimer m_takt;
    QWidget *m_aktuell = nullptr;
};

} // namespace

class GuiExporthilfe : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { Prozess::aufzeichnen(true); }
    void cleanup()
    {
        Dialog::setBackend(nullptr);
        Dialog::setHilfeOeffner(nullptr);
        Klang::zuruecksetzen();
        Prozess::aufzeichnen(false);
        Prozess::aufzeichnungLoeschen();
        Dialog::clearScript();
        Dialog::clearShown();
    }

    void hilfe_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QStringList>("antworten"); // "%r": the test's folder, "%d": the data folder
        QTest::addColumn<QList<int>>("themen");    // per real box; 0: no help
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QByteArray>("inhalt"); // what the export wrote there
        QTest::newRow("vCalendar") << "mnuExpVcal" << QStringList{"%r/a.vcs"} << QList<int>{4007} << "%r/a.vcs"
                                   << QByteArray("DTSTART:20260317T103000\r\nDTEND:20260317T103059\r\n");
        QTest::newRow("Telefonbucheditor") << "mnuExportN6210TBE" << QStringList{"%r/k.caf"} << QList<int>{4006}
                                           << "%r/k.caf" << QByteArray("1;1;\"Zahnarzt\";\"\";03;17;2026;10;30;");
        // The closing message has no help.
        QTest::newRow("Telefonbucheditor, alle") << "mnuExportN6210TBEAlle" << QStringList{"%r/alle.caf", "OK"}
                                                 << QList<int>{4006, 0} << "%r/alle.caf"
                                                 << QByteArray("1;1;\"Zahnarzt\";\"\";03;17;2026;10;30;");
        QTest::newRow("Organizer") << "mnuExportS25Explor" << QStringList{"%r/o.csv", "14:15 Besprechung im Büro"}
                                   << QList<int>{4005, 4005} << "%r/o.csv"
                                   << QByteArray("17.03.26,14:15,1,2,Besprechung im B,0\r\n");
        // The warning before it has the same help.
        QTest::newRow("Kalender") << "mnuExportOutlookKalender" << QStringList{"OK", "*"} << QList<int>{4009, 4009}
                                  << "%d/Delvor.ics" << QByteArray("SUMMARY:Zahnarzt\r\n");
    }
    void hilfe()
    {
        QFETCH(QString, befehl);
        QFETCH(QStringList, antworten);
        QFETCH(QList<int>, themen);
        QFETCH(QString, datei);
        QFETCH(QByteArray, inhalt);
        Editor e({rec("20260317", "10:30 Zahnarzt")});
        const auto pfad = [&](QString p) {
            return p.replace(QStringLiteral("%r"), e.env.root()).replace(QStringLiteral("%d"), ordnerDat);
        };
        for (QString &a : antworten)
            a = pfad(a);
        // The shipped help page in the program folder, opened as the programs open it.
        const QString seite = e.env.programFolder() + QStringLiteral("/Delvor.html");
        QVERIFY(QFile::copy(qEnvironmentVariable("DELVOR_BIN_DIR") + QStringLiteral("/Delvor.html"), seite));
        const QString html = QString::fromUtf8(lesen(seite));
        Benutzer benutzer(antworten);
        Dialog::setHilfeOeffner([](int thema) { HelpShow(HelpFile(), thema); });
        Klang::setOeffner([&](const QUrl &adresse) {
            const QString anker = adresse.fragment();
            // A section of the page it names: the anchor on a heading.
            if (adresse.toLocalFile() == seite && anker.startsWith(u'k')
                && html.contains(QStringLiteral("<h2 id=\"") + anker + u'"'))
                benutzer.hilfeGeoeffnet(anker.mid(1).toInt());
            else
                benutzer.hilfeGeoeffnet(-1);
            return true;
        });
        Dialog::setBackend(DialogQt::backend());
        e.befehl(befehl);
        Dialog::setBackend(nullptr);

        QCOMPARE(benutzer.boxen.size(), themen.size());
        for (int i = 0; i < themen.size(); ++i) {
            const Box &b = benutzer.boxen[i];
            const QString wo = QString::number(i) + u' ' + b.art;
            QVERIFY2(b.knopf == (themen[i] > 0), qPrintable(wo));
            QVERIFY2(b.geoeffnet == (themen[i] > 0 ? QList<int>{themen[i], themen[i]} : QList<int>{}),
                     qPrintable(wo));
        }
        QVERIFY2(lesen(pfad(datei)).contains(inhalt), lesen(pfad(datei)).constData());
    }
};

DELVOR_TEST_GUI_MAIN(GuiExporthilfe)
#include "gui_exporthilfe.moc"
