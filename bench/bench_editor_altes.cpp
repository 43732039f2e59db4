// bench_editor_altes – the window of the expired appointments over an archive
// of 40,000 matching lines (it keeps the last 32,000), offscreen: the reading
// alone (filter, limit, sort) and the opening from the window's construction
// to the filled list with the last entry selected. Wall-clock median of
// several runs in a private temporary folder; the bound is 300 ms.
#include "AlteTermine.h"
#include "Altes.h"
#include "BenchHilfe.h"
#include "Ordner.h"
#include "Schichten.h"
#include "Schritt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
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
    privatesZuhause(dir.path());

    // Lines as the archive gets them: date, blank, a message of about 60
    // characters, now and then with DOS umlauts and stored line breaks.
    QByteArray bytes;
    for (int i = 0; i < 40000; ++i) {
        bytes += QStringLiteral("%1.%2.%3 Termin %4 beim Zahnarzt, danach Einkauf")
                     .arg(1 + i % 28, 2, 10, QChar(u'0'))
                     .arg(1 + i / 28 % 12, 2, 10, QChar(u'0'))
                     .arg(1990 + i % 37)
                     .arg(i)
                     .toLatin1();
        bytes += (i % 7 == 0) ? QByteArray(" f\x81r M\x81ller\xB0\xB0zweite Zeile\r\n") : QByteArray("\r\n");
    }
    QFile f(DateiAlteTermine);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return 1;
    f.close();

    std::vector<qint64> lesen, oeffnen;
    int anzahl = 0;
    for (int lauf = 0; lauf < 7; ++lauf) {
        QElapsedTimer t;
        t.start();
        const QStringList liste = AlteTermine::ExpiredRead(DateiAlteTermine, QStringLiteral("termin"));
        lesen.push_back(t.nsecsElapsed());

        t.restart();
        {
            Eingabe::Altes fenster{QFont()};
            fenster.show();
            fenster.TimerInit_Timer();
            QCoreApplication::processEvents();
            anzahl = fenster.findChild<QListWidget *>(QStringLiteral("Liste"))->count();
            oeffnen.push_back(t.nsecsElapsed());
        }
        QCoreApplication::processEvents();
        if (liste.size() != AlteTermine::kHoechstzahl || anzahl != AlteTermine::kHoechstzahl)
            return 2;
    }
    std::printf("archive: 40000 matching lines, list: %d entries\n", anzahl);
    std::printf("reading (filter, limit, sort): median %.1f ms\n", median(lesen));
    std::printf("opening the window to the filled list: median %.1f ms (bound 300 ms)\n", median(oeffnen));
    return median(oeffnen) <= 300 ? 0 : 3;
}
