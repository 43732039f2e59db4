// A printout with no printer and no home known: every print path refuses it
// with the plain box that gives the reason, no fault report, and prints
// nothing, at the file system's root least of all; the print dialog says so
// before.
#include "Druckbefehle.h"
#include "Drucken.h"
#include "DruckenBlatt.h"
#include "druck_helfer.h"

#include "Dialog.h"
#include "Kommandozeile.h"
#include "Ordner.h"
#include "TestUmgebung.h"
#include "Uhr.h"

#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace DruckHelfer;

namespace {

const QString kGrund = QStringLiteral("Der Ausdruck kann nicht begonnen werden: Es ist kein Drucker eingerichtet, und "
                                      "ohne bekannten Benutzerordner ist der Ordner für die PDF-Datei unbekannt.");

const QStringList kTermine{QStringLiteral("20241124-   -   -         -   Alle   Zahnarzt 14 Uhr")};
const QFont kListenSchrift(QStringLiteral("Arial"), 10);

// One print path as the user takes it, up to its end; the print dialog is
// confirmed with one copy.
using Druckweg = std::function<void()>;

void listeDrucken()
{
    Drucken d(kTermine, kListenSchrift);
    d.show();
    druckdialog(1);
    QCOMPARE(d.BefOk_Click(), DruckErgebnis::Fehlgeschlagen);
    QCOMPARE(d.ergebnis(), DruckErgebnis::Fehlgeschlagen);
    // Left open, as a printout left after a failure.
    QVERIFY(d.isVisible());
}

void blattDrucken()
{
    DruckenBlatt d(kTermine, kListenSchrift, {});
    d.show();
    druckdialog(1);
    QCOMPARE(d.BefOk_Click(), DruckErgebnis::Fehlgeschlagen);
    QCOMPARE(d.ergebnis(), DruckErgebnis::Fehlgeschlagen);
}

// Under "/autoprint" the sheet prints by itself once shown; the dialog stays
// open after the abgelehnt and is closed once the box came.
void blattAutomatisch()
{
    Kommandozeile::setText(QStringLiteral("/autoprint"));
    DruckenBlatt d(kTermine, kListenSchrift, {});
    QTimer warten;
    warten.setInterval(10);
    QObject::connect(&warten, &QTimer::timeout, &d, [&d] {
        if (!Dialog::shown().isEmpty())
            d.hide();
    });
    warten.start();
    QTimer::singleShot(20000, &d, [&d] { d.hide(); }); // never hangs
    d.exec();
    QVERIFY(d.AutoPrintDone);
    QCOMPARE(d.ergebnis(), DruckErgebnis::Fehlgeschlagen);
}

void einTerminDrucken()
{
    const EinTerminFelder f{QStringLiteral("24.11.2024"), QStringLiteral("Zahnarzt"), QStringLiteral("20.11.2024"),
                            QStringLiteral("24.11.2024"), QStringLiteral("Alle"), QStringLiteral("-"),
                            QStringLiteral("-")};
    druckdialog(1);
    mnuDruckenEinen_Click(nullptr, f, kListenSchrift);
}

void listeKomplettDrucken()
{
    druckdialog(1);
    mnuDruckenListeKomplett_Click(nullptr, {QStringLiteral("24.11.2024 So: Zahnarzt 14 Uhr")}, kListenSchrift,
                                  QStringLiteral("Delvor Eingabe"));
}

const QMap<QString, Druckweg> &druckwege()
{
    static const QMap<QString, Druckweg> wege{
        {QStringLiteral("Terminliste"), listeDrucken},
        {QStringLiteral("Kalenderblatt"), blattDrucken},
        {QStringLiteral("Kalenderblatt unter /autoprint"), blattAutomatisch},
        {QStringLiteral("einzelner Termin"), einTerminDrucken},
        {QStringLiteral("Liste komplett"), listeKomplettDrucken},
    };
    return wege;
}

} // namespace

class GuiDruckOhneZuhause : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
        Uhr::setFixed(QDateTime(QDate(2024, 11, 20), QTime(9, 0)));
        DruckerTest::setDrucker({});
        Kommandozeile::setText(QString());
        LetztenAusdruckVergessen();
        Dialog::clearScript();
        Dialog::clearShown();
    }
    void cleanup()
    {
        testDruckerAbbauen();
        Kommandozeile::setText(QString());
        Dialog::clearScript();
        m_env.reset();
    }

    void abgelehnt_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::addColumn<QString>("zuhause"); // "/": at the root; else a folder that does not exist
        for (auto it = druckwege().cbegin(); it != druckwege().cend(); ++it)
            for (const char *zuhause : {"/", "fehlt"})
                QTest::addRow("%s, Zuhause %s", qPrintable(it.key()), zuhause) << it.key() << QString::fromLatin1(zuhause);
    }
    // No printer and no home known: the printout gets one plain box with
    // the reason, titled by its print dialog; no fault report is offered,
    // nothing is printed and no folder is made, neither at the root nor as
    // the home.
    void abgelehnt()
    {
        QFETCH(QString, weg);
        QFETCH(QString, zuhause);
        const QString fehlt = m_env->root() + QStringLiteral("/fehlt");
        const OhneZuhause ohne(zuhause == u"/" ? zuhause : fehlt);
        Dialog::queueAnswer(Dialog::OK);
        druckwege()[weg]();
        QCOMPARE(Dialog::shown().size(), 1);
        const Dialog::Shown box = Dialog::shown().constFirst();
        QCOMPARE(box.kind, QStringLiteral("MsgBox"));
        QCOMPARE(box.text, kGrund);
        QCOMPARE(box.style, int(Dialog::OKOnly | Dialog::Exclamation));
        QVERIFY2(box.title.startsWith(QStringLiteral("Drucken - ")), qPrintable(box.title));
        QCOMPARE(LetzterAusdruck(), QString());
        QVERIFY(ohne.wurzelWieVorher());
        QVERIFY(!QFileInfo::exists(fehlt));
    }

    void dialogtext_data()
    {
        // "/": at the root; "fehlt": a folder that does not exist; "": the fixture's.
        QTest::addColumn<QString>("zuhause");
        QTest::addColumn<QString>("text");
        const QString abgelehnt = QStringLiteral("Kein Drucker eingerichtet.\n\nDer Ausdruck kann nicht als PDF-Datei "
                                                 "gespeichert werden: Ohne bekannten Benutzerordner ist der Ordner der "
                                                 "Dokumente unbekannt.");
        QTest::newRow("Zuhause /") << "/" << abgelehnt;
        QTest::newRow("Zuhause fehlt") << "fehlt" << abgelehnt;
        QTest::newRow("Zuhause bekannt") << ""
                                         << QStringLiteral("Kein Drucker eingerichtet.\n\nDer Ausdruck wird als "
                                                           "PDF-Datei im Ordner der Dokumente gespeichert.");
    }
    // No printer: the print dialog says where the printout goes, and where
    // no documents folder is known that it cannot be saved, as the box after
    // its OK then says.
    void dialogtext()
    {
        QFETCH(QString, zuhause);
        QFETCH(QString, text);
        const QString fehlt = m_env->root() + QStringLiteral("/fehlt");
        std::optional<OhneZuhause> ohne;
        if (!zuhause.isEmpty())
            ohne.emplace(zuhause == u"/" ? zuhause : fehlt);
        PrinterSet dlg(QStringLiteral("Delvor_Terminliste"));
        dlg.show();
        const auto *bez = dlg.findChild<QLabel *>(QStringLiteral("bezDrucker"));
        QVERIFY(bez);
        QCOMPARE(bez->text(), text);
        QCOMPARE(Dialog::shown().size(), 0);
        QVERIFY(!ohne || ohne->wurzelWieVorher());
        QVERIFY(!QFileInfo::exists(fehlt));
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
};

DELVOR_TEST_GUI_MAIN(GuiDruckOhneZuhause)
#include "gui_druckohnezuhause.moc"
