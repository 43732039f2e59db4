// IniMeldungen – the settings store's reports of refused writes, kept for a
// test while the object lives (in place of the debug log), so a test can
// tell how many writes were tried against a lock that is not let go.
#pragma once

#include "Ini.h"
#include "Schichten.h"

#include <QStringList>

class IniMeldungen
{
public:
    IniMeldungen()
    {
        liste().clear();
        IniMeldungHookSetzen([](const QString &text) { liste() << text; });
    }
    ~IniMeldungen() { SchichtenVerbinden(); }
    IniMeldungen(const IniMeldungen &) = delete;
    IniMeldungen &operator=(const IniMeldungen &) = delete;

    QStringList meldungen() const { return liste(); }

private:
    static QStringList &liste()
    {
        static QStringList l;
        return l;
    }
};
