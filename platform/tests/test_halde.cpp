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
    // The list of blocks is made and touched first: its own pages are not
    // the heap's.
    alle->assign(size_t(bloecke), nullptr);
    const long vorher = seitenfehler();
    for (int i = 0; i < bloecke; ++i) {
        void *p = std::malloc(144);
        std::memset(p, 1, 144);
        (*alle)[size_t(i)] = p;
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
        // 9 MiB of blocks: without huge pages about 2,500 faults. A huge page
        // the kernel cannot give at once (memory split up on a busy machine)
        // costs 512 small faults, so the bound is half the count without them.
        const int bloecke = 64000;
        const long hoechstens = 1250;
        HaldeVorbereiten(12 << 20);
        const long mit = fuellen(bloecke, &alle);
        for (void *p : alle)
            std::free(p);
        QVERIFY2(mit < hoechstens, qPrintable(QString::number(mit)));
        // Smaller or again: nothing more is prepared, the blocks still come
        // from the prepared heap.
        HaldeVorbereiten(1 << 20);
        HaldeVorbereiten(12 << 20);
        alle.clear();
        QVERIFY(fuellen(bloecke, &alle) < hoechstens);
        for (void *p : alle)
            std::free(p);
    }
};

QTEST_GUILESS_MAIN(TestHalde)
#include "test_halde.moc"
