// Tips – the tip of the day: one tip at a time from Tipps.Bot in the program
// folder, never one of the ten shown last, and the switch for showing tips
// at every program start (AutoTip).
#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

class Tips : public QDialog
{
    Q_OBJECT
public:
    // Reads the tips file, sets the switch from AutoTip and shows a tip.
    // The window takes the main window's icon. "&Schließen", Escape and the
    // close box only hide it.
    explicit Tips(QWidget *hauptfenster = nullptr);

    // "&Nächster Tipp": draws and shows another tip and puts its mark in front
    // of TippsZuletzt; with no tips it says so and switches AutoTip off.
    void befNext_Click();

    // Test seam: the random numbers of the draw ([0, 1)); empty: Zufall::rnd.
    static void setZufall(std::function<double()> zufall);

private:
    void autoTippGeklickt(bool an);

    QStringList m_tipps; // lstTipps
    QLabel *m_bezTip0 = nullptr;
    QLabel *m_bezTip = nullptr;
    QPushButton *m_befNext = nullptr;
    QCheckBox *m_strgAutoTipp = nullptr;
    bool m_laden = false;
};

// The start condition of the editor's tips: AutoTip not 0 and Stat_Starts
// above 5, unless the command line holds "/gehezu" or "/autoprint".
bool TippsBeimStart(const QString &kommandozeile);

// Shows Tips modally over the main window and unloads it afterwards.
void TippsZeigen(QWidget *hauptfenster);
