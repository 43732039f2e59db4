// Hersteller – the maker's addresses from the settings.
#include "Hersteller.h"

#include "Ini.h"
#include "Z_String.h"

namespace {

QString einstellung(const char *key, const char *vorgabe)
{
    const QString wert = TrimBlanks(IniRead(QString(), QStringLiteral("Verknüpfung"), QLatin1String(key)));
    return wert.isEmpty() ? QString::fromLatin1(vorgabe) : wert;
}

} // namespace

QString HerstellerWebHost()
{
    QString host = einstellung("WebHost", "www.zuvrigs-zovaderov.de");
    for (const char *schema : {"http://", "https://"}) {
        if (host.startsWith(QLatin1String(schema), Qt::CaseInsensitive))
            host.remove(0, int(qstrlen(schema)));
    }
    while (host.endsWith(u'/'))
        host.chop(1);
    return host.isEmpty() ? QStringLiteral("www.zuvrigs-zovaderov.de") : host;
}

QString HerstellerSupportMail() { return einstellung("SupportMail", "support@zuvrigs-zovaderov.de"); }

QString HerstellerWebAdresse() { return HerstellerWebHost(); }

QString HerstellerCopyright()
{
    return QStringLiteral("Copyright © %1 Zuvrigs-Zovaderov").arg(DELVOR_VERSION_MAJOR);
}

QString HerstellerKontakt()
{
    return QStringLiteral("Software für Termine und Erinnerungen, Fragen und Wünsche gern per Mail oder über die Homepage:");
}

QString CopyrightYears(const QString &text, int erstesJahr)
{
    const QString kopf = QStringLiteral("Copyright © ");
    const QString jahr = QString::number(erstesJahr);
    if (!text.contains(kopf, Qt::CaseInsensitive) || text.contains(jahr))
        return text;
    return kopf + jahr + u'-' + text.mid(12);
}

QString HerstellerUpdateAdresse()
{
    QString adresse = TrimBlanks(IniRead(QString(), QStringLiteral("Verknüpfung"), QStringLiteral("UpdateServer")));
    if (adresse.isEmpty())
        adresse = QStringLiteral("https://") + HerstellerWebHost() + QStringLiteral("/delvor/");
    if (!adresse.endsWith(u'/'))
        adresse += u'/';
    return adresse;
}
