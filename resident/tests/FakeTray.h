// FakeTray – a notification area for the window tests: says whether the
// desktop has one and records the icon shown.
#pragma once

#include "Tray.h"

class FakeTray : public TrayDienst
{
public:
    static inline bool vorhanden = true;
    static inline FakeTray *letzter = nullptr;

    FakeTray() { letzter = this; }
    ~FakeTray() override
    {
        if (letzter == this)
            letzter = nullptr;
    }

    bool verfuegbar() const override { return vorhanden; }
    void zeigen(const QIcon &, const QString &t) override
    {
        angezeigt = true;
        tipp = t;
        ++starts;
    }
    void entfernen() override { angezeigt = false; }
    bool sichtbar() const override { return angezeigt; }

    bool angezeigt = false;
    QString tipp;
    int starts = 0;
};

// Installs the fake for the windows made while it lives.
struct FakeTrayInstallieren
{
    explicit FakeTrayInstallieren(bool vorhanden)
    {
        FakeTray::vorhanden = vorhanden;
        setTrayFabrik([] { return std::make_unique<FakeTray>(); });
    }
    ~FakeTrayInstallieren() { setTrayFabrik({}); }
};
