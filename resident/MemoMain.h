// MemoMain – the main window of Delvor_Memo: when the last output was, and
// the schedule that starts the output program.
#pragma once

#include "Hauptfenster.h"
#include "MemoPlan.h"

#include <QDateTime>

class QAction;
class QLabel;
class QLineEdit;

namespace Memo {

class Main : public Resident::Hauptfenster
{
    Q_OBJECT
public:
    explicit Main(QWidget *parent = nullptr);

    // Load of the window: folders, regional check, signature, settings, and
    // the state it is first shown in: minimised when it starts as an icon,
    // else normal.
    void laden();

    // The start check of every tick of Zeit and of the first show: the label
    // of the last output, and the output program started when the rule says so.
    void startPruefung();

    void MemoSettingsLoad();
    void MemoSettingsSave();

    // The menu handlers.
    void mnuEnde();
    void mnuDelvor();
    void mnuDelvorin();

    // When the output program was last tried (invalid: never).
    QDateTime letzterVersuch() const { return m_versuche.letzter; }

protected:
    void showEvent(QShowEvent *event) override;
    bool symbolImSystembereich() const override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    void aufbauen();
    void menuesAufbauen();
    void erstesZeigen();
    void starten(const QString &programm, const QStringList &argumente);

    QLabel *m_bezLastTime = nullptr;
    QLineEdit *m_txtOutAbs = nullptr;
    QLineEdit *m_txtOutRel = nullptr;
    QAction *m_mnuStartAsSym = nullptr;
    QAction *m_mnuSym2Tray = nullptr;
    Versuche m_versuche;
    bool m_gezeigt = false;
};

} // namespace Memo
