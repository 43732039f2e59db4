// The quick 15 significant digits against the written and read-back digits.
#include "Zahlformat.h"

#include <QRandomGenerator>
#include <QTest>

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

class TestFuenfzehnStellen : public QObject
{
    Q_OBJECT

private:
    // Digits and exponent as to_chars writes them with 14 decimals.
    static std::string geschrieben(double wert, int *exponent)
    {
        char puffer[40];
        const auto r = std::to_chars(puffer, puffer + sizeof puffer, std::fabs(wert), std::chars_format::scientific, 14);
        const std::string s(puffer, r.ptr);
        const std::size_t e = s.find('e');
        *exponent = std::stoi(s.substr(e + 1));
        std::string ziffern;
        for (std::size_t i = 0; i < e; ++i)
            if (s[i] != '.')
                ziffern += s[i];
        return ziffern;
    }

    // 1 when the quick way answered as written, 0 when it left the value to
    // the caller, -1 on a difference.
    static int pruefen(double wert)
    {
        qint64 n = 0;
        int k = 0;
        if (!FuenfzehnStellen(wert, &n, &k))
            return 0;
        int exponent = 0;
        const std::string soll = geschrieben(wert, &exponent);
        int e = 14 - k;
        if (n == 1000000000000000) {
            n /= 10;
            ++e;
        }
        if (std::to_string(n) != soll || e != exponent) {
            qWarning("%.17g: %lld e%d statt %s e%d", wert, static_cast<long long>(n), e, soll.c_str(), exponent);
            return -1;
        }
        char puffer[40];
        const auto r = std::to_chars(puffer, puffer + sizeof puffer, std::fabs(wert), std::chars_format::scientific, 14);
        double zurueck = 0;
        std::from_chars(puffer, r.ptr, zurueck);
        const double schnell = double(n) / ZehnHoch(14 - e);
        if (std::memcmp(&zurueck, &schnell, sizeof(double)) != 0) {
            qWarning("%.17g: gelesen %.17g, geteilt %.17g", wert, zurueck, schnell);
            return -1;
        }
        return 1;
    }

private Q_SLOTS:
    void wieGeschrieben_data()
    {
        QTest::addColumn<int>("art");
        QTest::newRow("Quotienten") << 0;
        QTest::newRow("Wurzeln") << 1;
        QTest::newRow("Dezimalzahlen") << 2;
        QTest::newRow("Zufallsbits") << 3;
        QTest::newRow("Halbe") << 4;
    }
    void wieGeschrieben()
    {
        QFETCH(int, art);
        QRandomGenerator zufall(4711 + art);
        const int anzahl = qEnvironmentVariableIsSet("DELVOR_STELLEN_RUNDEN")
                               ? qEnvironmentVariableIntValue("DELVOR_STELLEN_RUNDEN")
                               : 100000;
        int schnell = 0;
        for (int i = 0; i < anzahl; ++i) {
            double w = 0;
            switch (art) {
            case 0: w = double(zufall.bounded(1, 1000000)) / double(zufall.bounded(1, 1000)); break;
            case 1: w = std::sqrt(double(zufall.bounded(1, 100000000))) * (zufall.bounded(2) ? 1 : -1); break;
            case 2: w = double(zufall.bounded(1, 100000000)) * std::pow(10.0, -zufall.bounded(0, 12)); break;
            case 3: {
                const quint64 bits = zufall.generate64();
                std::memcpy(&w, &bits, sizeof w);
                if (!std::isfinite(w))
                    w = 1;
                break;
            }
            default:
                // Whole numbers and a half, tiny steps beside them.
                w = double(zufall.bounded(1, 1000000000)) * 1000000.0 + 0.5;
                w = std::nextafter(w, zufall.bounded(2) ? 0.0 : 1e300);
                w /= std::pow(10.0, zufall.bounded(0, 8));
                break;
            }
            const int ergebnis = pruefen(w);
            QVERIFY(ergebnis >= 0);
            schnell += ergebnis;
        }
        // The quick way answers for nearly every value in its range.
        if (art < 3)
            QVERIFY2(schnell > anzahl * 9 / 10, qPrintable(QString::number(schnell)));
    }
};

QTEST_APPLESS_MAIN(TestFuenfzehnStellen)
#include "test_fuenfzehnstellen.moc"
