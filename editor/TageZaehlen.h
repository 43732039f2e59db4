// TageZaehlen – the day counter: counts the days of a period, all of them and
// those ticked by weekday and holiday, and prints the result.
#pragma once

#include <QDialog>
#include <QFont>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace Eingabe {

class TageZaehlen : public QDialog
{
    Q_OBJECT
public:
    // druckSchrift: the font of the main window's appointment list; the
    // printout takes its name and size.
    explicit TageZaehlen(const QFont &druckSchrift, QWidget *parent = nullptr);

    // Handlers.
    void befOk_Click();
    void befPrint_Click();
    void checkDay_Click(bool zaehlen, int index);

private:
    QComboBox *m_txtDate[2] = {};
    QCheckBox *m_checkDay1[8] = {};
    QCheckBox *m_checkDay0[8] = {};
    QPlainTextEdit *m_bezErgebnis = nullptr;
    QPushButton *m_befPrint = nullptr;
    QPushButton *m_befAbbrechen = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QFont m_druckSchrift;
};

} // namespace Eingabe
