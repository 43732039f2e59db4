// The real boxes at the program's end: once it runs, no box or dialog is
// shown, and each answers as one left without a choice (a message box its
// Cancel, No or Abort, OK where it has only that; every other one as
// cancelled). A box the end closes while it is open answers alike, whatever
// its default button.
#include "Dialog.h"
#include "DialogQt.h"
#include "TestUmgebung.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

// The answer of a box of that kind, as text.
QString fragen(const QString &art, int stil)
{
    QString wert = QStringLiteral("Vorschlag");
    if (art == u"MsgBox")
        return QString::number(Dialog::msgBox(QStringLiteral("Weiter?"), stil, QStringLiteral("Titel")));
    if (art == u"InputBox")
        return Dialog::inputBox(QStringLiteral("Name?"), QStringLiteral("Titel"), &wert) ? wert : QStringLiteral("-");
    if (art == u"Kennwort")
        return Dialog::kennwortBox(QStringLiteral("Kennwort?"), QStringLiteral("Titel"), &wert) ? wert
                                                                                               : QStringLiteral("-");
    if (art == u"OpenFile")
        return Dialog::openFile(QStringLiteral("Titel"), QDir::homePath(), QStringLiteral("Alles|*.*|"));
    if (art == u"SaveFile")
        return Dialog::saveFile(QStringLiteral("Titel"), QDir::homePath() + QStringLiteral("/neu.vcs"),
            QStringLiteral("vCal|*.vcs|"));
    if (art == u"Folder")
        return Dialog::folder(QStringLiteral("Titel"), QDir::homePath());
    if (art == u"Font") {
        Dialog::Schriftwahl wahl;
        return Dialog::font(QStringLiteral("Titel"), &wahl, 4, 25) ? wahl.name : QStringLiteral("-");
    }
    qint32 farbe = 0;
    return Dialog::colour(QStringLiteral("Titel"), &farbe) ? QString::number(farbe) : QStringLiteral("-");
}

} // namespace

class GuiBoxende : public QObject
{
    Q_OBJECT

    bool m_ende = false;

    // A box that came is failed (gezeigt) and closed.
    static void wachen(QTimer &wache, bool &gezeigt)
    {
        QObject::connect(&wache, &QTimer::timeout, [&gezeigt] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                gezeigt = true;
                box->hide();
            }
        });
        wache.start(50);
    }

private Q_SLOTS:
    void init()
    {
        m_ende = false;
        Dialog::setEndeAbfrage([this] { return m_ende; });
        Dialog::setBackend(DialogQt::backend());
        Dialog::clearShown();
    }
    void cleanup()
    {
        Dialog::setBackend(nullptr);
        Dialog::setEndeAbfrage(nullptr);
    }

    void nichtsGezeigt_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("stil");
        QTest::addColumn<QString>("antwort");
        QTest::newRow("OK") << "MsgBox" << int(Dialog::OKOnly) << QString::number(Dialog::OK);
        QTest::newRow("OK, Abbrechen") << "MsgBox" << int(Dialog::OKCancel) << QString::number(Dialog::Cancel);
        QTest::newRow("Ja, Nein") << "MsgBox" << int(Dialog::YesNo) << QString::number(Dialog::No);
        QTest::newRow("Ja, Nein, Abbrechen") << "MsgBox" << int(Dialog::YesNoCancel) << QString::number(Dialog::Cancel);
        QTest::newRow("Abbrechen, Wiederholen, Ignorieren")
            << "MsgBox" << int(Dialog::AbortRetryIgnore) << QString::number(Dialog::Abort);
        QTest::newRow("Wiederholen, Abbrechen")
            << "MsgBox" << int(Dialog::RetryCancel) << QString::number(Dialog::Cancel);
        QTest::newRow("Eingabe") << "InputBox" << 0 << "-";
        QTest::newRow("Kennwort") << "Kennwort" << 0 << "-";
        QTest::newRow("Datei öffnen") << "OpenFile" << 0 << "";
        QTest::newRow("Datei speichern") << "SaveFile" << 0 << "";
        QTest::newRow("Ordner") << "Folder" << 0 << "";
        QTest::newRow("Schrift") << "Font" << 0 << "-";
        QTest::newRow("Farbe") << "Colour" << 0 << "-";
    }
    // Asked for once the end runs: nothing comes on the screen.
    void nichtsGezeigt()
    {
        QFETCH(QString, art);
        QFETCH(int, stil);
        QFETCH(QString, antwort);
        m_ende = true;
        bool gezeigt = false;
        QTimer wache;
        wachen(wache, gezeigt);
        QCOMPARE(fragen(art, stil), antwort);
        QVERIFY(!gezeigt);
    }

    void offenGeschlossen_data()
    {
        QTest::addColumn<int>("stil");
        QTest::addColumn<int>("antwort");
        QTest::newRow("OK, Abbrechen") << int(Dialog::OKCancel) << int(Dialog::Cancel);
        QTest::newRow("Ja, Nein") << int(Dialog::YesNo) << int(Dialog::No);
        QTest::newRow("OK") << int(Dialog::OKOnly) << int(Dialog::OK);
    }
    // Open when the end comes and closed by it (hidden, no button pressed):
    // the default button is no answer.
    void offenGeschlossen()
    {
        QFETCH(int, stil);
        QFETCH(int, antwort);
        bool offen = false;
        QTimer wache;
        QObject::connect(&wache, &QTimer::timeout, [&] {
            if (QWidget *box = QApplication::activeModalWidget(); box && box->isVisible()) {
                offen = true;
                m_ende = true;
                box->hide();
            }
        });
        wache.start(20);
        QCOMPARE(
            Dialog::msgBox(QStringLiteral("Weiter?"), stil | Dialog::DefaultButton1, QStringLiteral("Titel")), antwort);
        QVERIFY(offen);
    }

    // One answer at the end, in the end's save (no box shows while it runs)
    // and after it: the one that keeps the user's data, which the caller
    // names where a Cancel or No would give it up, else the answer of a box
    // closed without a choice; whatever the default button.
    void eineAntwort_data()
    {
        QTest::addColumn<bool>("imSpeichern");
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("stil");
        QTest::addColumn<QString>("antwort");
        struct Zeile {
            const char *name;
            const char *art;
            int stil;
            QString antwort;
        };
        const QString nicht = QStringLiteral("-");
        const QList<Zeile> zeilen = {
            {"OK", "MsgBox", Dialog::OKOnly, QString::number(Dialog::OK)},
            {"OK, Abbrechen", "MsgBox", Dialog::OKCancel, QString::number(Dialog::Cancel)},
            {"Ja, Nein", "MsgBox", Dialog::YesNo, QString::number(Dialog::No)},
            {"Ja, Nein, Abbrechen, Nein vorgegeben", "MsgBox", Dialog::YesNoCancel | Dialog::DefaultButton2,
                QString::number(Dialog::Cancel)},
            {"Wiederholen, Abbrechen", "MsgBox", Dialog::RetryCancel, QString::number(Dialog::Cancel)},
            {"Abbrechen, Wiederholen, Ignorieren", "MsgBox", Dialog::AbortRetryIgnore, QString::number(Dialog::Abort)},
            {"Trotzdem fortfahren", "MsgBox", Dialog::OKCancel | Dialog::Critical | Dialog::AmEndeButton1,
                QString::number(Dialog::OK)},
            {"Fehler: weiter ohne Bericht", "MsgBox",
                Dialog::YesNoCancel | Dialog::DefaultButton2 | Dialog::AmEndeButton2, QString::number(Dialog::No)},
            {"Ja behält", "MsgBox", Dialog::YesNo | Dialog::DefaultButton2 | Dialog::AmEndeButton1,
                QString::number(Dialog::Yes)},
            {"Eingabe", "InputBox", 0, nicht},
            {"Kennwort", "Kennwort", 0, nicht},
            {"Datei öffnen", "OpenFile", 0, QString()},
            {"Schrift", "Font", 0, nicht},
        };
        for (const bool imSpeichern : {true, false})
            for (const Zeile &z : zeilen)
                QTest::addRow("%s, %s", imSpeichern ? "im Speichern am Ende" : "nach dem Speichern am Ende", z.name)
                    << imSpeichern << QString::fromLatin1(z.art) << z.stil << z.antwort;
    }
    void eineAntwort()
    {
        QFETCH(bool, imSpeichern);
        QFETCH(QString, art);
        QFETCH(int, stil);
        QFETCH(QString, antwort);
        bool gezeigt = false;
        QTimer wache;
        wachen(wache, gezeigt);
        if (imSpeichern) {
            const Dialog::OhneAnzeige speichern;
            QCOMPARE(fragen(art, stil), antwort);
            if (art == u"MsgBox")
                QCOMPARE(speichern.meldungen().size(), 1);
        } else {
            m_ende = true;
            QCOMPARE(fragen(art, stil), antwort);
        }
        QVERIFY(!gezeigt);
        QCOMPARE(Dialog::shown().size(), 1);
        Dialog::clearShown();
    }
};

DELVOR_TEST_GUI_MAIN(GuiBoxende)
#include "gui_boxende.moc"
