// BoxBeobachter – the message boxes of the dialog service answered with OK
// while one lives, beimZeigen seeing the windows as each box comes (what has
// the focus, which page is shown, what a list shows behind the box).
#pragma once

#include "Dialog.h"

#include <functional>

class BoxBeobachter : public Dialog::Backend
{
public:
    BoxBeobachter() { Dialog::setBackend(this); }
    ~BoxBeobachter() override { Dialog::setBackend(nullptr); }
    BoxBeobachter(const BoxBeobachter &) = delete;
    BoxBeobachter &operator=(const BoxBeobachter &) = delete;

    std::function<void()> beimZeigen;

    int msgBox(const QString &, int, const QString &) override
    {
        if (beimZeigen)
            beimZeigen();
        return Dialog::OK;
    }
    bool inputBox(const QString &, const QString &, QString *) override { return false; }
    QString openFile(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFile(const QString &, const QString &, const QString &) override { return {}; }
    QString folder(const QString &, const QString &) override { return {}; }
};
