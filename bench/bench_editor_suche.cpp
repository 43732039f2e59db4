// bench_editor_suche – the text search over 32,000 display lines: a text
// found nowhere (every line read), a wildcard pattern found nowhere, a text
// found on the line before the current one (every other line read), and the
// whole search button of the dialog with its history write. Runs in a private
// temporary folder, offscreen.
#include "BenchHilfe.h"
#include "Schichten.h"
#include "Suchen.h"
#include "TerminListe.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    SchichtenVerbinden();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    privatesZuhause(dir.path());
    QApplication app(argc, argv);

    TerminListe liste;
    const char *const wochentage[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    for (int i = 0; i < 32000; ++i) {
        const QDate d = QDate(2026, 1, 1).addDays(i % 3650);
        liste.ListeAnzeige << d.toString(QStringLiteral("dd.MM.yyyy ")) + QString::fromLatin1(wochentage[d.dayOfWeek() - 1])
                                  + QStringLiteral(": Termin Nummer %1 bei Müller & Söhne, Raum %2 – Ärger prüfen")
                                        .arg(i)
                                        .arg(i % 97);
    }
    liste.ListIndex = 100;
    int ergebnis = 0;
    const int runden = 31;

    const double text = messen(runden, [&] {
        ergebnis += Eingabe::TextSuche(liste.ListeAnzeige, liste.ListIndex, 1, QStringLiteral("Urlaub"));
    });
    const double muster = messen(runden, [&] {
        ergebnis += Eingabe::TextSuche(liste.ListeAnzeige, liste.ListIndex, 1, QStringLiteral("raum #[x-z]*ärger"));
    });
    const double vorher = messen(runden, [&] {
        ergebnis += Eingabe::TextSuche(liste.ListeAnzeige, liste.ListIndex, 1, QStringLiteral("Nummer 99 "));
    });
    Eingabe::Suchen dialog(liste, {});
    const double knopf = messen(runden, [&] {
        dialog.KomSuche->setEditText(QStringLiteral("Urlaub"));
        dialog.BefSuche_Click();
    });
    std::printf("32.000 Zeilen, Median von %d Läufen (CPU-Zeit):\n", runden);
    std::printf("  nicht gefundener Text       %7.2f ms\n", text);
    std::printf("  nicht gefundenes Muster     %7.2f ms\n", muster);
    std::printf("  Text in der Vorgängerzeile  %7.2f ms\n", vorher);
    std::printf("  Suchknopf mit Verlauf       %7.2f ms\n", knopf);
    return ergebnis == 42 ? 2 : 0;
}
