// EditorTest – the editor's main window in a test: a private home, today
// 01.03.2026, the records as the data file, the window loaded and shown; the
// end of the program recorded instead of ending the test.
#pragma once

#include "AnwendungsQuit.h"
#include "Austauschladen.h"
#include "Codepage.h"
#include "Datendatei.h"
#include "Dialog.h"
#include "Ini.h"
#include "Kommandozeile.h"
#include "Main.h"
#include "Ordner.h"
#include "Schritt.h"
#include "Statistik.h"
#include "TestUmgebung.h"
#include "Uhr.h"
#include "Zustand.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTest>

using Eingabe::Main;

namespace {

const QString kRest = QStringLiteral("-   -   -         -   Alle   ");

[[maybe_unused]] QString rec(const QString &key, const QString &meldung) { return key + kRest + meldung; }

[[maybe_unused]] QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

[[maybe_unused]] QList<Dialog::Shown> boxen(const QString &teil)
{
    QList<Dialog::Shown> gefunden;
    for (const Dialog::Shown &s : Dialog::shown())
        if (s.text.contains(teil))
            gefunden.append(s);
    return gefunden;
}

// The debug log of the data folder; debugAn() turns it on.
[[maybe_unused]] QString debugLog() { return Codepage::decode(lesen(ordnerDat + QStringLiteral("/Debug.txt"))); }
[[maybe_unused]] void debugAn()
{
    IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("DebugMode"), QStringLiteral("1"));
    DebugLevel = 0; // read again at the next line
}

// The exchange load's pause after each record, for a test of its steps.
struct Ladepause
{
    int ms = 0;
};

// A private home, today 01.03.2026, the records as the data file, the window
// loaded and shown. An exchange load takes its records at once unless a
// pause is given.
class Editor
{
public:
    explicit Editor(const QStringList &records, bool lesend = false,
                    const QString &adressen = QStringLiteral("Alle|Anna|"), Ladepause pause = {})
    {
        Statistik::setProzessEnde([](int code) { ende().append(code); });
        ende().clear();
        Uhr::setFixed(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
        OrdnerInit();
        DateiPfadeSetzen();
        IniWrite(QString(), QString(), QStringLiteral("DefAdress"), adressen);
        QStringList zeilen{TerminDateiKopf()};
        zeilen += records;
        TestUmgebung::writeFile(DateiTermine, zeilen);
        // Read-only through the switch the load's write-access check reads.
        Kommandozeile::setText(lesend ? QStringLiteral("readonly") : QStringLiteral(""));
        w = std::make_unique<Main>(nullptr, pause.ms);
        ok = w->Form_Load();
        w->show();
        QApplication::setActiveWindow(w.get());
        (void)QTest::qWaitForWindowExposed(w.get());
    }

    Editor(const QStringList &records, Ladepause pause)
        : Editor(records, false, QStringLiteral("Alle|Anna|"), pause)
    {
    }

    template<class T>
    T *feld(const QString &name) const
    {
        return w->findChild<T *>(name);
    }
    QLineEdit *datum() const { return feld<QLineEdit>(QStringLiteral("STDatum")); }
    QComboBox *kombi(const QString &name) const { return feld<QComboBox>(name); }
    QPlainTextEdit *meldung() const { return feld<QPlainTextEdit>(QStringLiteral("STMeldung")); }
    QListView *liste() const { return feld<QListView>(QStringLiteral("ListeAnzeige")); }
    QString panel(const QString &key) const { return feld<QLabel>(key)->text(); }
    void befehl(const QString &name) const { feld<QAction>(name)->trigger(); }
    TerminListe &model() const { return w->liste(); }

    void waehlen(int zeile) const
    {
        liste()->setCurrentIndex(liste()->model()->index(zeile, 0));
    }

    // Types into a field as the user does: focus, everything selected, the keys.
    void tippen(QWidget *ziel, const QString &text) const
    {
        ziel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ziel, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(ziel, Qt::Key_Backspace);
        else
            QTest::keyClicks(ziel, text);
    }
    void tippen(QComboBox *ziel, const QString &text) const
    {
        ziel->setFocus(Qt::TabFocusReason);
        tippen(ziel->lineEdit(), text);
    }
    // Leaves the focused field with Tab.
    static void weiter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

    // The next test starts with no end: neither the program's nor Qt's quit
    // that the window's end left.
    ~Editor()
    {
        w.reset();
        Statistik::zuruecksetzen();
        AnwendungsQuitZuruecksetzen();
    }

    // The ends of the program asked for, with their codes.
    static QList<int> &ende()
    {
        static QList<int> codes;
        return codes;
    }

    TestUmgebung env;
    std::unique_ptr<Main> w;
    bool ok = false;
};

} // namespace
