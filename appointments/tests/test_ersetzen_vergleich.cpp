// Replacement in one pass against replacing in place from left to right (the
// way it was, kept here as the reference): the same text on random input.
#include "Platzhalter.h"
#include "TestUmgebung.h"
#include "Z_Alles.h"

#include <QRandomGenerator>
#include <QTest>

namespace Referenz {

QString ReplaceNoCase(const QString &text, const QString &search, const QString &replacement)
{
    if (text.isEmpty() || search.isEmpty())
        return text;
    QString out = text;
    qsizetype from = 0;
    for (qsizetype n = 0; n < text.size(); ++n) {
        const qsizetype at = out.indexOf(search, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        out.replace(at, search.size(), replacement);
        from = at + replacement.size();
    }
    return out;
}

void VarioTextErsetzen(QString &arbeitstext, const QString &platzhalter, const QString &wert)
{
    if (platzhalter.isEmpty())
        return;
    qsizetype ab = 0;
    for (;;) {
        const qsizetype at = arbeitstext.indexOf(platzhalter, ab, Qt::CaseInsensitive);
        if (at < 0)
            return;
        arbeitstext.replace(at, platzhalter.size(), wert);
        ab = at + wert.size();
    }
}

} // namespace Referenz

namespace {

// Texts of few letters, so that matches, overlaps and values holding the
// searched text are frequent.
QString zufall(QRandomGenerator &z, int hoechstens)
{
    static const QString zeichen = QStringLiteral("aAbB%{}äÄ");
    QString t;
    const int n = z.bounded(hoechstens + 1);
    for (int i = 0; i < n; ++i)
        t += zeichen[z.bounded(int(zeichen.size()))];
    return t;
}

} // namespace

class TestErsetzenVergleich : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gleicheTexte()
    {
        QRandomGenerator z(808);
        for (int i = 0; i < 50000; ++i) {
            const QString text = zufall(z, 30);
            const QString suche = zufall(z, 3);
            const QString ersatz = zufall(z, 4);
            QCOMPARE(ReplaceNoCase(text, suche, ersatz), Referenz::ReplaceNoCase(text, suche, ersatz));
            QString neu = text, alt = text;
            VarioTextErsetzen(neu, suche, ersatz);
            Referenz::VarioTextErsetzen(alt, suche, ersatz);
            QCOMPARE(neu, alt);
        }
    }
};

DELVOR_TEST_MAIN(TestErsetzenVergleich)
#include "test_ersetzen_vergleich.moc"
