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
