// bench_editor_neue_waehlen – "&Neue wählen" of the birthday import: 20,000
// birthday entries (half with a year, half without) against 32,000 display
// lines, of which 8,000 stem from an earlier import. Measures the check of
// all entries alone, the button of the real dialog over an address list file,
// and, for comparison, matching every entry against every line by pattern
// on 200 entries. Runs in a private temporary folder, offscreen.
#include "Adressliste.h"
#include "BenchHilfe.h"
#include "ImpGeb.h"
#include "Ini.h"
#include "Muster.h"
#include "Schichten.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Every entry against every line by its two patterns: the way before the index.
int jedeMitJeder(const QStringList &eintraege, const QStringList &zeilen)
{
    int drin = 0;
    for (const QString &eintrag : eintraege) {
        const QString e = eintrag.toLower();
        const Muster datum(u'*' + e.left(10).trimmed() + u'*', Qt::CaseInsensitive);
        const Muster name(u'*' + e.mid(11).trimmed() + u'*', Qt::CaseInsensitive);
        for (const QString &z : zeilen)
            if (datum.passt(z) && name.passt(z)) {
                ++drin;
                break;
            }
    }
    return drin;
}

} // namespace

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

    QRandomGenerator zufall(20260517);
    const char *const vornamen[] = {"Max", "Anna", "Jürgen", "Eva", "Lea", "Paul", "Özlem", "Karl", "Sofia", "Tim"};
    const char *const wochentage[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    const auto name = [&](int i) {
        return QString::fromUtf8(vornamen[i % 10]) + QStringLiteral(" Nachname%1").arg(i);
    };

    // Address list: field 1 surname, 2 first name, 20 birthday.
    QStringList adressen, eintraege;
    for (int i = 0; i < 20000; ++i) {
        const QDate tag = QDate(1950, 1, 1).addDays(zufall.bounded(365 * 50));
        const bool mitJahr = i % 2 == 0;
        QStringList f(21);
        f[1] = QStringLiteral("Nachname%1").arg(i);
        f[2] = QString::fromUtf8(vornamen[i % 10]);
        f[20] = tag.toString(mitJahr ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("dd.MM."));
        adressen << f.join(u'\t');
        eintraege << tag.toString(mitJahr ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("dd.MM.????")) + u' '
                         + name(i);
    }
    const QString belmarix = dir.path() + QStringLiteral("/Belmarix");
    QDir().mkpath(belmarix);
    QFile datei(belmarix + QStringLiteral("/Freunde.dat"));
    if (!datei.open(QIODevice::WriteOnly) || datei.write(adressen.join(QStringLiteral("\r\n")).toLatin1()) < 0)
        return 1;
    datei.close();
    IniWrite(QStringLiteral("Zuvrig.ini"), QStringLiteral("Belmarix"), QStringLiteral("ordnerDat"), belmarix);

    // Display lines: every fifth of the first 40,000 addresses' imports, the rest other appointments.
    QStringList zeilen;
    for (int i = 0; i < 32000; ++i) {
        const QDate d = QDate(2026, 1, 1).addDays(i % 3650);
        QString z = d.toString(QStringLiteral("dd.MM.yyyy ")) + QString::fromLatin1(wochentage[d.dayOfWeek() - 1])
                  + QStringLiteral(": ");
        if (i % 4 == 0 && i / 4 * 5 / 2 < 20000) {
            const int k = i / 4 * 5 / 2;
            const QString e = eintraege.at(k);
            z = e.left(6) + d.toString(QStringLiteral("yyyy ")) + QString::fromLatin1(wochentage[d.dayOfWeek() - 1])
              + QStringLiteral(": Geburtstag: ") + name(k);
            if (!e.contains(u'?'))
                z += QStringLiteral(" wird {DiffJa:") + e.left(10) + QStringLiteral("} alt");
        } else {
            z += QStringLiteral("Termin Nummer %1 bei Müller & Söhne, Raum %2").arg(i).arg(i % 97);
        }
        zeilen << z;
    }

    const int runden = 7;
    int drin = 0;
    const double index = messen(runden, [&] {
        const QList<bool> b = Adressliste::SchonImKalender(eintraege, zeilen);
        drin = int(b.count(true));
    });

    const double nurIndex = messen(runden, [&] { drin += int(Adressliste::SchonImKalender({}, zeilen).size()); });

    Eingabe::ImpGeb d([&] { return zeilen; });
    auto *liste = d.findChild<QListWidget *>(QStringLiteral("Liste"));
    auto *knopf = d.findChild<QPushButton *>(QStringLiteral("befMark(2)"));
    if (!liste || !knopf || liste->count() != eintraege.size()) {
        std::fprintf(stderr, "Liste: %d Einträge statt %d\n", liste ? liste->count() : -1, int(eintraege.size()));
        return 1;
    }
    const double dialog = messen(runden, [&] { knopf->click(); });
    int angehakt = 0;
    for (int i = 0; i < liste->count(); ++i)
        angehakt += liste->item(i)->checkState() == Qt::Checked;

    const QStringList wenige = eintraege.mid(0, 200);
    int drinWenige = 0;
    const double alt = messen(1, [&] { drinWenige = jedeMitJeder(wenige, zeilen); });

    std::printf("Neue wählen, %d Einträge gegen %d Zeilen (%d schon drin):\n", int(eintraege.size()),
                int(zeilen.size()), drin);
    std::printf("  Prüfung aller Einträge:            %8.1f ms\n", index);
    std::printf("  davon Index der Zeilen allein:     %8.1f ms\n", nurIndex);
    std::printf("  Knopf im Dialog (%d angehakt):  %8.1f ms\n", angehakt, dialog);
    std::printf("  jede mit jeder, 200 Einträge:      %8.1f ms (%d drin; auf %d hochgerechnet %.1f s)\n", alt,
                drinWenige, int(eintraege.size()), alt * eintraege.size() / wenige.size() / 1000);
    return angehakt + drin == eintraege.size() ? 0 : 1;
}
