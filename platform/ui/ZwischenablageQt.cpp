// ZwischenablageQt – QClipboard as the clipboard backend.
#include "ZwischenablageQt.h"

#include "Zwischenablage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

class Backend final : public Zwischenablage::Backend
{
public:
    void leeren() override
    {
        if (QClipboard *c = QGuiApplication::clipboard())
            c->clear();
    }
    void setText(const QString &text) override
    {
        if (QClipboard *c = QGuiApplication::clipboard())
            c->setText(text);
    }
    QString text() override
    {
        QClipboard *c = QGuiApplication::clipboard();
        return c ? c->text() : QString();
    }
    bool hatText() override
    {
        QClipboard *c = QGuiApplication::clipboard();
        const QMimeData *d = c ? c->mimeData() : nullptr;
        return d && d->hasText();
    }
};

} // namespace

namespace ZwischenablageQt {

void install()
{
    static Backend backend;
    Zwischenablage::setBackend(&backend);
}

} // namespace ZwischenablageQt
