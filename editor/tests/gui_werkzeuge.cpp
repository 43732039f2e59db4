// The editor's entries for the data folder overview, the text zoom and the
// special characters: each opens its window, and what the window hands back
// reaches the current appointment (or nothing does, after a cancel).
#include "EditorTest.h"

#include "DatenOrdner.h"
#include "Sonderzeichen.h"
#include "TextDatei.h"
#include "ZoomText.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using namespace Eingabe;

namespace {

// Runs f on the next modal dialog of type T as soon as it shows.
template<class T>
void sobaldOffen(std::function<void(T *)> f)
{
    auto *t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, t, [t, f] {
        if (auto *d = qobject_cast<T *>(QApplication::activeModalWidget()); d && d->isVisible()) {
            t->stop();
            t->deleteLater();
            f(d);
            if (d->isVisible())
                d->hide(); // a failed check inside f must not hang the test
        }
    });
    t->start();
}

const QStringList kRecords = {rec(QStringLiteral("20260305"), QStringLiteral("Hallo Welt"))};

} // namespace

class GuiWerkzeuge : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        Dialog::clearScript();
        Dialog::clearShown();
    }

    void eintraege()
    {
        Editor e(kRecords);
        for (const char *name : {"mnuDatenOrdner", "PulSonderzeichenEinfg"})
            QVERIFY2(e.feld<QAction>(QString::fromLatin1(name))->isEnabled(), name);
        QVERIFY(e.feld<QPushButton>(QStringLiteral("bezZoomMeldung")));
    }

    // The data file is saved before the overview opens.
    void datenOrdner()
    {
        Editor e(kRecords);
        e.befehl(QStringLiteral("PulEingeben"));
        QVERIFY(e.model().Unsaved != 0);
        bool offen = false;
        sobaldOffen<DatenOrdner>([&](DatenOrdner *d) {
            offen = true;
            QTest::mouseClick(d->befOk, Qt::LeftButton);
        });
        e.befehl(QStringLiteral("mnuDatenOrdner"));
        QVERIFY(offen);
        QCOMPARE(e.model().Unsaved, qint16(0));
        QCOMPARE(TextDatei::readLines(DateiTermine).size(), 3);
    }

    // Opened by its button or by Ctrl+F2 in the message, which there is not
    // the export of all appointments.
    void zoom_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("taste");
        QTest::newRow("übernommen") << true << false;
        QTest::newRow("Esc") << false << false;
        QTest::newRow("Strg+F2") << true << true;
    }
    void zoom()
    {
        QFETCH(bool, ok);
        QFETCH(bool, taste);
        Editor e(kRecords);
        QString titel, text;
        int max = 0;
        sobaldOffen<ZoomText>([&](ZoomText *z) {
            titel = z->windowTitle();
            text = z->Text->toPlainText();
            max = z->maxLaenge();
            z->Text->moveCursor(QTextCursor::End);
            QTest::keyClicks(z->Text, QStringLiteral("!"));
            QTest::keyClick(z->Text, Qt::Key_Return);
            QTest::keyClicks(z->Text, QStringLiteral("zwei"));
            if (ok)
                QTest::mouseClick(z->befOk, Qt::LeftButton);
            else
                QTest::keyClick(z->Text, Qt::Key_Escape);
        });
        if (taste) {
            e.meldung()->setFocus();
            QTest::keyClick(e.meldung(), Qt::Key_F2, Qt::ControlModifier);
        } else {
            QTest::mouseClick(e.feld<QPushButton>(QStringLiteral("bezZoomMeldung")), Qt::LeftButton);
        }
        QVERIFY(boxen(QStringLiteral("Exportdatei")).isEmpty());
        QCOMPARE(titel, QStringLiteral("Zoom (Delvor-Meldung für den 05.03.2026)"));
        QCOMPARE(text, QStringLiteral("Hallo Welt"));
        QCOMPARE(max, 1024);
        QCOMPARE(e.meldung()->toPlainText(), ok ? QStringLiteral("Hallo Welt!\nzwei") : QStringLiteral("Hallo Welt"));
        QCOMPARE(e.model().ListeTermine.at(0).mid(37),
                 ok ? QStringLiteral("Hallo Welt!°°zwei") : QStringLiteral("Hallo Welt"));
    }

    void sonderzeichen_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Einfügen") << true;
        QTest::newRow("Abbrechen") << false;
    }
    void sonderzeichen()
    {
        QFETCH(bool, ok);
        Editor e(kRecords);
        QTextCursor c = e.meldung()->textCursor();
        c.setPosition(5);
        e.meldung()->setTextCursor(c);
        QFont schrift;
        sobaldOffen<Sonderzeichen>([&](Sonderzeichen *s) {
            schrift = s->Liste->font();
            s->ComboSatz->setCurrentIndex(1);
            s->Liste->setCurrentRow(6);
            s->befKopieren_Click();
            s->befKopieren_Click();
            QTest::mouseClick(ok ? s->BefOk : s->BefAbbruch, Qt::LeftButton);
        });
        e.befehl(QStringLiteral("PulSonderzeichenEinfg"));
        QCOMPARE(schrift.family(), e.liste()->font().family());
        QCOMPARE(e.meldung()->toPlainText(), ok ? QStringLiteral("Halloßß Welt") : QStringLiteral("Hallo Welt"));
        QCOMPARE(e.model().ListeTermine.at(0).mid(37), e.meldung()->toPlainText());
    }
};

DELVOR_TEST_GUI_MAIN(GuiWerkzeuge)
#include "gui_werkzeuge.moc"
