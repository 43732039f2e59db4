// Menueintrag – one entry of a dialog's own menu: an action with the entry's
// name, caption and short-cut, added to the menu and to the dialog (so the
// short-cut works while the dialog is active), running the handler.
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QString>
#include <QWidget>

#include <functional>

namespace Eingabe {

inline QAction *Menueintrag(QWidget *fenster, QMenu *menue, const QString &name, const QString &text,
                            const QKeySequence &taste, std::function<void()> handler)
{
    QAction *a = menue->addAction(text);
    a->setObjectName(name);
    a->setShortcut(taste);
    QObject::connect(a, &QAction::triggered, fenster, std::move(handler));
    fenster->addAction(a);
    return a;
}

} // namespace Eingabe
