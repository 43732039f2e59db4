#include "Tagebuch.h"

#include "Datumlesen.h"
#include "Geschwister.h"
#include "Hersteller.h"
#include "Ini.h"
#include "Ordner.h"
#include "Zahlformat.h"

#include "Codepage.h"
#include "Dialog.h"
#include "TextDatei.h"

#include <sodium.h>

namespace {

constexpr double kLaengsteVorschau = 366; // days of the diary preview at most

constexpr int kKennwortStellen = 15;
constexpr unsigned char kVersion = 1;
constexpr size_t kSalz = crypto_pwhash_SALTBYTES;
constexpr size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kSchluessel = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr size_t kSiegel = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// The password of this run, in memory only; wiped whenever it is dropped.
class Kennwort
{
public:
    ~Kennwort() { vergessen(); }
    bool leer() const { return m_bytes.isEmpty(); }
    const QByteArray &bytes() const { return m_bytes; }
    void setzen(const QString &text)
    {
        vergessen();
        QString t = text.left(kKennwortStellen);
        while (t.endsWith(u' '))
            t.chop(1);
        m_bytes = t.toUtf8();
        t.fill(u' ');
    }
    void vergessen()
    {
        if (!m_bytes.isEmpty())
            sodium_memzero(m_bytes.data(), size_t(m_bytes.size()));
        m_bytes.clear();
    }

private:
    QByteArray m_bytes;
};

Kennwort &gemerkt()
{
    static Kennwort k;
    return k;
}

bool sodiumBereit()
{
    static const bool bereit = sodium_init() >= 0;
    return bereit;
}

bool schluesselAbleiten(const QByteArray &kennwort, const unsigned char *salz, unsigned char *schluessel)
{
    return crypto_pwhash(schluessel, kSchluessel, kennwort.constData(), size_t(kennwort.size()), salz,
                         crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                         crypto_pwhash_ALG_ARGON2ID13)
           == 0;
}

// The entry of a sealed text, or nothing when the password does not open it.
std::optional<QByteArray> oeffnen(const QByteArray &versiegelt, const QByteArray &kennwort)
{
    if (!sodiumBereit())
        return std::nullopt;
    const QByteArray roh = QByteArray::fromBase64(versiegelt.trimmed());
    if (roh.size() < qsizetype(1 + kSalz + kNonce + kSiegel) || static_cast<unsigned char>(roh.at(0)) != kVersion)
        return std::nullopt;
    const auto *p = reinterpret_cast<const unsigned char *>(roh.constData());
    unsigned char schluessel[kSchluessel];
    if (!schluesselAbleiten(kennwort, p + 1, schluessel))
        return std::nullopt;
    const size_t kopf = 1 + kSalz + kNonce;
    const size_t laenge = size_t(roh.size()) - kopf;
    QByteArray klar(qsizetype(laenge - kSiegel), Qt::Uninitialized);
    unsigned long long klarLaenge = 0;
    const int r = crypto_aead_xchacha20poly1305_ietf_decrypt(
        reinterpret_cast<unsigned char *>(klar.data()), &klarLaenge, nullptr, p + kopf, laenge, p, 1 + kSalz + kNonce,
        p + 1 + kSalz, schluessel);
    sodium_memzero(schluessel, sizeof schluessel);
    if (r != 0)
        return std::nullopt;
    klar.resize(qsizetype(klarLaenge));
    return klar;
}

} // namespace

QString TagebuchMarke() { return QStringLiteral("..Ostrunek verschlüsselt "); }

void TagebuchKennwortVergessen() { gemerkt().vergessen(); }

QByteArray TagebuchVersiegeln(const QString &text, const QString &kennwortText)
{
    if (!sodiumBereit())
        return {};
    Kennwort kennwort;
    kennwort.setzen(kennwortText);
    QByteArray roh(qsizetype(1 + kSalz + kNonce), Qt::Uninitialized);
    auto *p = reinterpret_cast<unsigned char *>(roh.data());
    p[0] = kVersion;
    randombytes_buf(p + 1, kSalz + kNonce);
    unsigned char schluessel[kSchluessel];
    if (!schluesselAbleiten(kennwort.bytes(), p + 1, schluessel))
        return {};
    const QByteArray klar = Codepage::encode(text);
    QByteArray siegel(klar.size() + qsizetype(kSiegel), Qt::Uninitialized);
    unsigned long long siegelLaenge = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(reinterpret_cast<unsigned char *>(siegel.data()), &siegelLaenge,
                                               reinterpret_cast<const unsigned char *>(klar.constData()),
                                               size_t(klar.size()), p, size_t(roh.size()), nullptr, p + 1 + kSalz,
                                               schluessel);
    sodium_memzero(schluessel, sizeof schluessel);
    siegel.resize(qsizetype(siegelLaenge));
    return Codepage::encode(TagebuchMarke()) + (roh + siegel).toBase64();
}

QString OstrunekEintragLesen(const QDate &datum, const QString &erweiterung)
{
    return OstrunekEintragLesen(datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                                erweiterung);
}

QString OstrunekEintragLesen(const QString &datumText, const QString &erweiterungText)
{
    if (ZuvrigProgrammPfad(3).isEmpty())
        return QStringLiteral("Fehler: Das Zuvrigs-Ostrunek ist nicht installiert.\r\n"
                              "Eine Downloadmöglichkeit finden Sie unter https://")
               + HerstellerWebHost() + QStringLiteral("/download.htm");
    const std::optional<QDate> datum = DatumLesen(datumText);
    if (!datum)
        return QStringLiteral("Fehler: Kein gültiges Datum zum Lesen des Zuvrigs-Ostruneks angegeben »") + datumText
               + u'«';
    QString erweiterung = erweiterungText.trimmed();
    if (erweiterung.isEmpty())
        erweiterung = QStringLiteral("txt");

    const QString pfad = GetProgramFolder(QStringLiteral("Ostrunek"), QStringLiteral("Daten")) + u'/'
                         + datum->toString(QStringLiteral("yyyy")) + u'/'
                         + datum->toString(QStringLiteral("yyyyMMdd")) + u'.' + erweiterung;
    QByteArray inhalt;
    if (!TextDatei::readBytes(pfad, &inhalt))
        return {};
    const QByteArray marke = Codepage::encode(TagebuchMarke());
    if (!inhalt.startsWith(marke))
        return Codepage::decode(inhalt);

    if (gemerkt().leer()) {
        QString antwort;
        Dialog::kennwortBox(QStringLiteral("Zum Lesen des Ostrunek-Eintrags vom ")
                                + datum->toString(QStringLiteral("dd.MM.yyyy"))
                                + QStringLiteral(" wird ein Kennwort benötigt."),
                            QStringLiteral("Zuvrigs-Ostrunek, Eintrag benötigt Kennwort"), &antwort);
        gemerkt().setzen(antwort);
        antwort.fill(u' ');
    }
    const std::optional<QByteArray> klar = oeffnen(inhalt.mid(marke.size()), gemerkt().bytes());
    if (!klar) {
        gemerkt().vergessen();
        return QStringLiteral("Fehler: Es wird ein Kennwort zum Lesen des Zuvrigs-Ostruneks benötigt.");
    }
    return Codepage::decode(*klar);
}

QString TagebuchVorschau(const QDate &ausgabeDatum)
{
    QString teil;
    const double tage = Val(IniRead(QString(), QStringLiteral("Delvor"), QStringLiteral("Ostrunekvorschau"),
                                    QStringLiteral("0")));
    // More than a year of entries is a wrong value, not a preview: none.
    if (!(tage <= kLaengsteVorschau))
        return teil;
    for (int i = 0; i < tage; ++i) {
        const QDate tag = ausgabeDatum.addDays(i);
        const QString eintrag = OstrunekEintragLesen(tag, QStringLiteral("txt"));
        if (!eintrag.isEmpty())
            teil += QStringLiteral("\r\nZuvrigs-Ostrunek Eintrag vom ") + tag.toString(QStringLiteral("dd.MM.yyyy"))
                    + QStringLiteral("\r\n") + eintrag + QStringLiteral("\r\n");
    }
    return teil;
}
