// ausgabe_prozess – the output program's run from its timer to the finished
// text as a whole process, without the window: the moon and sun texts once,
// the output run (data file, cycle update in memory, the messages due today,
// calendar lines) and the finished text printed (UTF-8). Left out: the
// window, its pictures and repaints. For the whole-process comparison with
// remind (bench/prozess_vergleich.py).
//
// usage: ausgabe_prozess [--tag yyyy-mm-dd] FILE.vrd
// Settings and folders are those below $HOME: run it with HOME set to a
// private folder; the data file is read where it lies.
#include "AusgabeLauf.h"
#include "BenchHilfe.h"
#include "Schichten.h"
#include "Mond.h"
#include "Ordner.h"
#include "Sonne.h"
#include "Uhr.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    SchichtenVerbinden();
    QDate tag(2027, 3, 15);
    QString datei;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--tag" && i + 1 < argc)
            tag = QDate::fromString(QString::fromLatin1(argv[++i]), Qt::ISODate);
        else
            datei = QFile::decodeName(a);
    }
    if (datei.isEmpty() || !tag.isValid()) {
        std::fprintf(stderr, "usage: ausgabe_prozess [--tag yyyy-mm-dd] FILE.vrd\n");
        return 2;
    }
    privatesZuhause(QDir::homePath());
    DateiTermine = datei;
    const QDateTime jetzt(tag, QTime(8, 0));
    Uhr::setFixed(jetzt);

    Ausgabe::AusgabeLauf lauf;
    const Mond::Einstellungen e = Mond::MondEinstellungenLesen();
    if (e.an)
        lauf.mondText = Mond::MondAnzeigeBerechnen(jetzt, e).zeitText;
    if (const std::optional<Sonne::Anzeige> s = Sonne::SonneAnzeigen(tag))
        lauf.sonneText = s->text;
    const Ausgabe::LaufEnde ende = lauf.TerminAusgabe();
    const QByteArray bytes = lauf.Text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    prozessEnde(ende == Ausgabe::LaufEnde::Fertig || ende == Ausgabe::LaufEnde::KeineMeldungen ? 0 : 1);
}
