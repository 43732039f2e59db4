// ZoomText – the large editor for an appointment's message: status of the
// caret and of the length once a second, font size steps, date and time keys,
// links, and printing. The status texts and the size steps are functions, so
// they are tested without the window.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QStatusBar;
class QTimer;
class QToolButton;
class QPushButton;

namespace Eingabe {

// What the status update shows.
struct ZoomStatus
{
    QString position;     // panel "Position"
    QString positionTipp; // its tooltip
    QString prozent;      // "n%", label and panel "Prozent"
    QString prozentTipp;  // "L Zeichen von M möglichen Zeichen belegt"
    double anteil = 0;    // the used part of the bar, 0 … 1
};

// The status of a text as stored (line breaks CR LF) with the caret after
// caret stored characters, for a maximum length max (above 0).
ZoomStatus ZoomStatusBerechnen(const QString &gespeichert, int caret, int max);

// The next whole font size below (richtung < 0) or above (richtung > 0) the
// size, kept within 4 and 99 points.
double ZoomSchriftSchritt(double groesse, int richtung);

class ZoomText : public QDialog
{
    Q_OBJECT
public:
    // Loads: the font size from ZoomFntSize, the window place "Zoom", the
    // status timer started.
    explicit ZoomText(QWidget *parent = nullptr);

    // The caller's message: text with real line breaks, the maximum length as
    // stored, the selection start and length (in the box's characters).
    void setMeldung(const QString &text, int maxLaenge, int selStart, int selLaenge);
    int maxLaenge() const { return m_max; }
    // The text with line breaks as stored (CR LF).
    QString gespeichert() const;

    // Handlers, public so tests can run them directly.
    void befOk_Click();
    void befAbbrechen_Click();
    void mnuSchriftSize_Click(int index);
    void mnuTxtPrint_Click();
    void ZeitInfo_Timer();
    void Text_DblClick();

    QPlainTextEdit *Text = nullptr;
    QPushButton *befOk = nullptr;
    QPushButton *befAbbrechen = nullptr;
    QToolButton *befFontSize[3] = {};
    QCheckBox *Abbruch = nullptr; // hidden; set when the user cancelled
    QLabel *bezProzent = nullptr;
    QFrame *ShapeProzent1 = nullptr;
    QFrame *ShapeProzent2 = nullptr;
    QTimer *ZeitInfo = nullptr;
    QStatusBar *StatusBar = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *panel(const QString &key) const;
    void balken(double anteil);

    int m_max = 1024;
    int m_laenge = 0; // the text's stored length after its last change
    double m_anteil = 0;
};

} // namespace Eingabe
