// Logbuch – the log book window: the lines of a set of log files as one list,
// narrowed by search words, with marks, position, age and span in the status
// bar, the range of the marks, delete, print, copy and lower case of marked
// entries, and the statistics frame. The work itself is in LogbuchDaten and
// LogStatistik; the window reads its controls and shows their results.
#pragma once

#include <QDialog>
#include <QStringList>

class QAction;
class QMenu;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QStatusBar;
class QTimer;

namespace Ausgabe {

class Logbuch : public QDialog
{
    Q_OBJECT
public:
    // The load: empty search text with one empty entry, the program's own
    // usage log in the data folder, the stored window place.
    explicit Logbuch(QWidget *parent = nullptr);
    ~Logbuch() override;

    // What the opener may set before showing the window: File.Path and
    // File.Pattern (";"-separated wildcard patterns, case ignored), and
    // entries of the search box's list.
    void setDateien(const QString &pfad, const QString &muster);
    void suchEintragHinzufuegen(const QString &eintrag);
    QStringList dateien() const;

    // Event handlers, callable by tests.
    void TimerInit_Timer();
    void TimerStatistik_Timer();
    void mnuSuchen_Click();
    void mnuMarkAll_Click();
    void mnuMarkSuche_Click();
    void mnuLoeschen_Click();
    void mnuDrucken_Click();
    void mnuKopieren_Click();
    void mnuFormatierenKlein_Click();
    void mnuZurueck_Click();
    void mnuMarkerBereichShow_Click();
    void mnuStatistik_Click();
    void Liste_DblClick();
    void panelUpdate();

    // True while a delete rewrites the files; every command is refused then.
    bool beschaeftigt() const { return m_loeschenLaeuft; }
    qint64 LogZeilenGesamt = 0;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void aufbauen();
    void menues();
    QAction *aktion(QMenu *menu, const QString &name, const QString &text, const QKeySequence &taste,
                    void (Logbuch::*handler)());
    QLabel *panel(const QString &key, const QString &text, const QString &tip);
    void status(const QString &text);
    QStringList markierteEintraege() const;
    QList<int> markierteIndizes() const;
    void statistikLayout();

    QString m_pfad;
    QString m_muster;
    bool m_loeschenLaeuft = false;
    bool m_geschlossen = false;

    QLabel *m_label1 = nullptr;
    QLabel *m_bezHinweis = nullptr;
    QComboBox *m_txtSuche = nullptr;
    QListWidget *m_liste = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QTimer *m_timerInit = nullptr;
    QTimer *m_timerStatistik = nullptr;
    QGroupBox *m_frmStatistik = nullptr;
    QRadioButton *m_opt[6] = {};
    QPlainTextEdit *m_txtStatistik = nullptr;
    QLabel *m_bezInfo = nullptr;
    QAction *m_mnuStatistik = nullptr;
};

} // namespace Ausgabe
