// bench_editor – the editor's main window with a data file of 32,000
// appointments, offscreen: from the main window's construction to the filled list,
// a selection change (with ShowCurrent), storing an edited field (a key in
// the message box, a key in a report code that shows the stored form again),
// and one key in the quick-search box (it searches at the change and again
// at the key's release; a text found nowhere reads every line twice).
// Runs in a private temporary folder.
#include "Kommandozeile.h"
#include "Main.h"
#include "Ordner.h"
#include "Schichten.h"
#include "Schritt.h"
#include "TextDatei.h"
#include "Uhr.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Werte
{
    std::vector<double> ms;
    void dazu(qint64 ns) { ms.push_back(ns / 1e6); }
    double median()
    {
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    }
    double hoechst() { return *std::max_element(ms.begin(), ms.end()); }
    double p95()
    {
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() * 95 / 100];
    }
};

} // namespace

int main(int argc, char *argv[])
{
    SchichtenVerbinden();
    QElapsedTimer programm;
    programm.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // Nothing of the user's is read or written.
    qputenv("HOME", QFile::encodeName(dir.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path() + QStringLiteral("/cfg")));
    // German regional settings, as the programs expect them.
    qputenv("LC_ALL", "de_DE.UTF-8");
    QApplication app(argc, argv);
    Kommandozeile::setText(Kommandozeile::fromArguments({QStringLiteral("/OrdnerDat=") + dir.path()}));
    OrdnerInit();
    DateiPfadeSetzen();
    Uhr::setFixed(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));

    constexpr int kAnzahl = 32000;
    QStringList zeilen{QStringLiteral("..Delvorin 2026.120001")};
    const QDate heute = Uhr::today();
    for (int i = 0; i < kAnzahl; ++i)
        zeilen.append(heute.addDays(i % 1500).toString(QStringLiteral("yyyyMMdd"))
                      + QStringLiteral("1T  -   -         -   Alle   Termin Nummer %1 mit einem Text mittlerer Länge")
                            .arg(i));
    if (!TextDatei::writeLines(DateiTermine, zeilen))
        return 1;
    const double vorbereitung = programm.nsecsElapsed() / 1e6;

    QElapsedTimer start;
    start.start();
    Eingabe::Main w;
    if (!w.Form_Load())
        return 1;
    w.show();
    auto *liste = w.findChild<QListView *>(QStringLiteral("ListeAnzeige"));
    (void)QTest::qWaitForWindowExposed(&w);
    QCoreApplication::processEvents();
    const double gefuellt = start.nsecsElapsed() / 1e6;
    if (liste->model()->rowCount() != kAnzahl)
        return 1;

    QElapsedTimer t;
    Werte auswahl;
    for (int i = 0; i < 200; ++i) {
        const int zeile = (i * 7919) % kAnzahl;
        t.start();
        liste->setCurrentIndex(liste->model()->index(zeile, 0));
        QCoreApplication::processEvents();
        auswahl.dazu(t.nsecsElapsed());
    }

    auto *meldung = w.findChild<QPlainTextEdit *>(QStringLiteral("STMeldung"));
    meldung->setFocus();
    Werte meldungTaste;
    for (int i = 0; i < 200; ++i) {
        t.start();
        QTest::keyClick(meldung, i % 2 ? Qt::Key_Backspace : Qt::Key_X);
        QCoreApplication::processEvents();
        meldungTaste.dazu(t.nsecsElapsed());
    }
    auto *bis = w.findChild<QComboBox *>(QStringLiteral("SKBis"));
    bis->setFocus();
    bis->lineEdit()->selectAll();
    Werte codeTaste;
    for (int i = 0; i < 200; ++i) {
        t.start();
        QTest::keyClick(bis->lineEdit(), i % 2 ? Qt::Key_Backspace : Qt::Key_3);
        QCoreApplication::processEvents();
        codeTaste.dazu(t.nsecsElapsed());
    }
    if (w.liste().Unsaved != 1)
        return 1;

    auto *suche = w.findChild<QLineEdit *>(QStringLiteral("txtSuche"));
    suche->setFocus();
    suche->setText(QStringLiteral("nirgends"));
    Werte sucheNichts;
    for (int i = 0; i < 100; ++i) {
        t.start();
        QTest::keyClick(suche, i % 2 ? Qt::Key_Backspace : Qt::Key_Q);
        QCoreApplication::processEvents();
        sucheNichts.dazu(t.nsecsElapsed());
    }
    Werte sucheDirekt;
    for (int i = 0; i < 50; ++i) {
        t.start();
        w.mnuSuchenQuick_Click();
        sucheDirekt.dazu(t.nsecsElapsed());
    }
    suche->setText(QStringLiteral("nummer 3199"));
    Werte sucheTreffer;
    for (int i = 0; i < 100; ++i) {
        t.start();
        QTest::keyClick(suche, i % 2 ? Qt::Key_Backspace : Qt::Key_9);
        QCoreApplication::processEvents();
        sucheTreffer.dazu(t.nsecsElapsed());
    }

    std::printf("Datendatei mit %d Terminen erzeugt: %.0f ms (nicht Teil der Messung)\n", kAnzahl, vorbereitung);
    std::printf("Start bis gefüllte Liste (Fenster gezeigt): %.0f ms\n", gefuellt);
    std::printf("Auswahlwechsel mit ShowCurrent:   Median %.2f ms, 95 %% %.2f ms, höchstens %.2f ms\n",
                auswahl.median(), auswahl.p95(), auswahl.hoechst());
    std::printf("Taste in STMeldung gespeichert:   Median %.2f ms, 95 %% %.2f ms, höchstens %.2f ms\n",
                meldungTaste.median(), meldungTaste.p95(), meldungTaste.hoechst());
    std::printf("Taste in SKBis gespeichert+zeigen: Median %.2f ms, 95 %% %.2f ms, höchstens %.2f ms\n",
                codeTaste.median(), codeTaste.p95(), codeTaste.hoechst());
    std::printf("Schnellsuche allein, kein Treffer: Median %.2f ms, 95 %% %.2f ms, höchstens %.2f ms\n",
                sucheDirekt.median(), sucheDirekt.p95(), sucheDirekt.hoechst());
    std::printf("Taste in txtSuche, kein Treffer:  Median %.2f ms, 95 %% %.2f ms, höchstens %.2f ms\n",
                sucheNichts.median(), sucheNichts.p95(), sucheNichts.hoechst());
    std::printf("Taste in txtSuche, Treffer:       Median %.2f ms, 95 %% %.2f ms, höchstens %.2f ms\n",
                sucheTreffer.median(), sucheTreffer.p95(), sucheTreffer.hoechst());
    w.liste().Unsaved = 0;
    return 0;
}
