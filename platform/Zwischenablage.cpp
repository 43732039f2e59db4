// Zwischenablage – the clipboard seam and its store in memory.
#include "Zwischenablage.h"

namespace {

struct Zustand
{
    Zwischenablage::Backend *backend = nullptr;
    QString text;
    bool hatText = false;
    int schreibzugriffe = 0;
};

Zustand &zustand()
{
    static Zustand z;
    return z;
}

} // namespace

namespace Zwischenablage {

void setBackend(Backend *backend) { zustand().backend = backend; }

void leeren()
{
    Zustand &z = zustand();
    if (z.backend) {
        z.backend->leeren();
        return;
    }
    z.text.clear();
    z.hatText = false;
    ++z.schreibzugriffe;
}

void setText(const QString &text)
{
    Zustand &z = zustand();
    if (z.backend) {
        z.backend->setText(text);
        return;
    }
    z.text = text;
    z.hatText = true;
    ++z.schreibzugriffe;
}

QString text()
{
    Zustand &z = zustand();
    return z.backend ? z.backend->text() : z.text;
}

bool hatText()
{
    Zustand &z = zustand();
    return z.backend ? z.backend->hatText() : z.hatText;
}

int schreibzugriffe() { return zustand().schreibzugriffe; }

void zuruecksetzen()
{
    Zustand &z = zustand();
    z.text.clear();
    z.hatText = false;
    z.schreibzugriffe = 0;
}

} // namespace Zwischenablage
