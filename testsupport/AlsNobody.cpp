// AlsNobody – test steps as the user nobody.
#include "AlsNobody.h"

#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// How long a child that has sent its answer may take to end.
constexpr int kNachlaufMs = 3000;
constexpr uid_t kNobodyId = 65534;

const KindSchrittAnmeldung lesenOeffnen(kLesenOeffnen, [](const QStringList &argumente) {
    const int fd = ::open(QFile::encodeName(argumente.value(0)).constData(), O_RDONLY | O_CLOEXEC);
    const QByteArray antwort = fd >= 0 ? QByteArray("ja") : "errno " + QByteArray::number(errno);
    if (fd >= 0)
        ::close(fd);
    return antwort;
});

} // namespace

AlsNobody::AlsNobody(const QString &schritt, const QStringList &argumente)
{
    if (::geteuid() != 0)
        return;
    KindStarten(m_prozess, schritt, argumente, true);
    m_prozess.closeWriteChannel();
}

AlsNobody::~AlsNobody()
{
    if (m_prozess.state() == QProcess::NotRunning || m_prozess.waitForFinished(kNachlaufMs))
        return;
    m_prozess.kill();
    m_prozess.waitForFinished(kGetoetetMs);
}

bool AlsNobody::bereit() { return naechste() == QByteArrayLiteral("nobody"); }

std::optional<QByteArray> AlsNobody::naechste(int ms)
{
    QElapsedTimer uhr;
    uhr.start();
    // Whether anzahl bytes are there to read, waiting for them until ms are over.
    const auto da = [&](qint64 anzahl) {
        while (m_prozess.bytesAvailable() < anzahl) {
            const qint64 rest = ms - uhr.elapsed();
            if (rest <= 0 || !m_prozess.waitForReadyRead(int(rest)))
                return m_prozess.bytesAvailable() >= anzahl;
        }
        return true;
    };
    // A record: its length (4 bytes, this machine's order), then its bytes (KindMelden).
    quint32 laenge = 0;
    if (!da(sizeof laenge) || m_prozess.read(reinterpret_cast<char *>(&laenge), sizeof laenge) != sizeof laenge
        || !da(laenge))
        return std::nullopt;
    return m_prozess.read(laenge);
}

std::optional<QByteArray> alsNobodyOderSelbst(bool alsNobody, const QString &schritt, const QStringList &argumente)
{
    if (!alsNobody)
        return KindSchrittHier(schritt, argumente);
    AlsNobody kind(schritt, argumente);
    if (!kind.bereit())
        return std::nullopt;
    return kind.naechste().value_or("-");
}

std::optional<QByteArray> alsBenutzerNobody(const QString &schritt, const QStringList &argumente)
{
    if (::geteuid() == 0)
        return alsNobodyOderSelbst(true, schritt, argumente);
    if (::getuid() != kNobodyId || ::geteuid() != kNobodyId)
        return std::nullopt;
    return imKind(schritt, argumente, kAlsNobodyMs).value_or("-");
}
