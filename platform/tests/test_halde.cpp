// The heap made ready for a large load: the blocks of a load of that size
// then cost a small part of the page faults they cost without it.
#include "Halde.h"

#include <QFile>
#include <QTest>

#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

long seitenfehler()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_minflt + ru.ru_majflt;
}

// Page faults of filling `bloecke` small blocks, as the lines of a load are.
long fuellen(int bloecke, std::vector<void *> *alle)
{
    const long vorher = seitenfehler();
    for (int i = 0; i < bloecke; ++i) {
        void *p = std::malloc(144);
        std::memset(p, 1, 144);
        alle->push_back(p);
    }
    return seitenfehler() - vorher;
}

} // namespace

class TestHalde : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wenigerSeitenfehler()
    {
        QFile thp(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
        if (!thp.open(QIODevice::ReadOnly) || thp.readAll().contains("[never]"))
            QSKIP("Das System bietet keine großen Seiten.");
        std::vector<void *> alle;
        // 9 MiB of blocks: without huge pages about 2,300 faults.
        const int bloecke = 64000;
        HaldeVorbereiten(12 << 20);
        const long mit = fuellen(bloecke, &alle);
        for (void *p : alle)
            std::free(p);
        QVERIFY2(mit < 600, qPrintable(QString::number(mit)));
        // Smaller or again: nothing more is prepared, the blocks still come
        // from the prepared heap.
        HaldeVorbereiten(1 << 20);
        HaldeVorbereiten(12 << 20);
        alle.clear();
        QVERIFY(fuellen(bloecke, &alle) < 600);
        for (void *p : alle)
            std::free(p);
    }
};

QTEST_GUILESS_MAIN(TestHalde)
#include "test_halde.moc"
