// Updatepruefung – rules of the update check.
#include "Updatepruefung.h"

#include "Ini.h"
#include "Z_Alles.h"
#include "Z_String.h"
#include "Zahlformat.h"

#include <QCryptographicHash>
#include <QRegularExpression>

bool EndAfterUpdate = false;

qint64 VersionsWert(const QString &text)
{
    const double wert = Val(QString(text).remove(u'.'));
    return wert < 1990000000.0 ? 0 : qint64(wert);
}

QString VersionsTipp(qint64 installiert, qint64 verfuegbar, qint64 minimum)
{
    QString tipp;
    if (installiert >= verfuegbar)
        tipp = QStringLiteral("Die installierte Version ist aktuell.");
    if (verfuegbar - installiert > 0)
        tipp = QStringLiteral("Eine neue Version kann installiert werden.");
    if (verfuegbar - installiert > 1000000)
        tipp = QStringLiteral("Eine neue Version sollte installiert werden.");
    if (installiert < minimum)
        tipp = QStringLiteral("Eine neue Version sollte installiert werden!");
    return tipp;
}

QString AenderungenText(const QString &seite, const QString &marker)
{
    const QString crlf = QStringLiteral("\r\n");
    QString p = seite;
    const int tags = CountOccurrences(p, QStringLiteral("<"));
    for (int i = 0; i < tags; ++i)
        p = RemoveBetween(p, QStringLiteral("<"), QStringLiteral(">"));
    p = HtmlToText(p, true);
    p.remove(u'\r');
    p.replace(u'\n', crlf);
    p.replace(crlf + u'@', crlf + crlf + u'@');
    p = TrimLineSpaces(TrimBlankLines(p));
    if (!marker.isEmpty()) {
        const int stelle = p.indexOf(marker);
        if (stelle >= 0)
            p = p.mid(stelle + marker.size());
    }
    if (p.isEmpty())
        p = QStringLiteral("Keine Was-Ist-Neu Daten gefunden!");
    QString text = QStringLiteral("Die folgende Übersicht zeigt die chronologischen Änderungen des Programms:") + crlf + p;
    text = ReplaceNoCase(text, crlf + crlf + crlf, crlf + crlf);
    text.remove(QStringLiteral("Welche Version incl. der Build-Nr. zur Verfügung steht finden Sie in") + crlf +
                QStringLiteral("dieser") + crlf + QStringLiteral("Übersicht."));
    return text;
}

bool DownloadGeprueft(const QByteArray &daten, qint64 groesse, const QString &sha256)
{
    const QString soll = sha256.trimmed().toLower();
    if (groesse < 0 || soll.size() != 64 || daten.size() != groesse)
        return false;
    return QString::fromLatin1(QCryptographicHash::hash(daten, QCryptographicHash::Sha256).toHex()) == soll;
}

bool AdresseErlaubt(const QUrl &adresse)
{
    if (!adresse.isValid() || adresse.host().isEmpty())
        return false;
    const QString schema = adresse.scheme().toLower();
    if (schema == QLatin1String("https"))
        return true;
    if (schema != QLatin1String("http"))
        return false;
    const QString host = adresse.host().toLower();
    static const QRegularExpression vier(QStringLiteral("^127\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}$"));
    const bool lokal = host == QLatin1String("localhost") || host == QLatin1String("::1") || vier.match(host).hasMatch();
    return lokal && TrimBlanks(IniRead(QString(), QStringLiteral("Verknüpfung"), QStringLiteral("UpdateHttpLokal"))) ==
                        QLatin1String("1");
}
