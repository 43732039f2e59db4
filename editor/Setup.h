// Setup – the settings dialog of the editor: six tabs over the keys of section
// Delvor (a few of section Allgemein) of Zuvrig.ini, the addressee list, the
// place for sun and moon, the calendar files of the output, and the font and
// colours of the main window's appointment list.
//
// The main window keeps one Setup for the whole run and opens it with
// zeigen(). The dialog reads the settings when it loads and writes every key
// whenever it closes; it has no way to discard changes.
#pragma once

#include <QDialog>
#include <QHash>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSlider;
class QTabWidget;
class QTimer;

namespace Eingabe {

// The controls of the main window the dialog works on; any may be missing.
struct SetupAnbindung {
    // Report-from codes: its items fill "Termin früher melden" and "Termin später melden".
    QComboBox *skVon = nullptr;
    // Addressee list: its items fill the dialog's list when it loads; at every
    // OK it is refilled from the dialog, keeping its current text.
    QComboBox *skAdresse = nullptr;
    // Appointment list: tab "Sonstiges" sets its font, its text colour (the
    // palette's foreground role, Text and WindowText) and its back colour (the
    // palette's Base) at once.
    QWidget *listeAnzeige = nullptr;
};

class Setup : public QDialog
{
    Q_OBJECT
public:
    explicit Setup(const SetupAnbindung &anbindung, QWidget *hauptfenster = nullptr);

    // Shows the dialog modally and returns when it is closed. The first call,
    // and the first after the dialog was closed by its close box, loads it:
    // reads the settings, Orte.Lst of the program folder and the calendar files
    // of the data folder, and shows the first tab. Any other call shows the
    // controls as they were left. OK, Enter, Esc and the close box all write
    // every key; a key that does not reach the settings file is reported in a
    // box, and the dialog then keeps its controls even after the close box.
    // A stored value its control cannot show is written back as it stood
    // unless that control is changed. A text the settings file cannot keep as
    // it stands (a character of no code page, more than a value holds) is
    // named in a box first: the user stores it as the box says, or nothing is
    // stored and the dialog stays open at that field.
    bool zeigen();

    // True between loading and the close box.
    bool istGeladen() const { return m_geladen; }

    // The entries of the dialog's addressee list, in list order.
    QStringList adressen() const;

    // The handler of the one-shot timer TimerNachbessern: enables the sun-size
    // list exactly while "Sonnen Auf- und Untergangszeiten anzeigen" is ticked.
    void nachbessern();

    // Ctrl+F1 opens the special-settings input the program installs here;
    // without one the key does nothing.
    static void setSpezialEingabe(std::function<void()> eingabe);

Q_SIGNALS:
    // After every OK action, once the main window's addressee combo was
    // refilled: the dialog's addressee list, in list order.
    void adressenGeaendert(const QStringList &adressen);

public Q_SLOTS:
    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    struct Feld;
    QList<Feld> felder() const;
    // One key as the OK action writes it; control is the field that holds it
    // when that field can hold any text (typed, or a calendar file's name),
    // else nullptr.
    struct Schreibwert {
        QString abschnitt, schluessel, wert;
        QWidget *control = nullptr;
    };
    QList<Schreibwert> schreibwerte() const; // in the order they are written
    void aufbauen();
    QWidget *seiteTerminausgabe();
    QWidget *seiteTermineingabe();
    QWidget *seiteVorgaben();
    QWidget *seiteAstro();
    QWidget *seiteSonstiges();
    QWidget *seiteEinzug();
    void laden();
    void schluesselLesen();
    QString controlWert(const Feld &f) const;
    // What OK writes for the key: the control's value, or the stored text the
    // control could not show while the control is unchanged.
    QString schreibWert(const Feld &f) const;
    // Asks about every text the settings file cannot keep as it stands; a yes
    // puts the text as it will be stored into its value and field. False at
    // the first no, with that field shown and focused.
    bool haltbarMachen(QList<Schreibwert> &werte);
    // The two report codes of a new appointment as the main window's fields
    // take them: a changed code the reader cannot read is refused with the
    // box naming the field, which then has the focus; false then. Else both
    // fields get the form a record stores (SchrittCodeSpalte), which OK writes.
    bool codesPruefen();
    bool trotzdemSpeichern(const QString &frage); // the box; true for "Ja"
    void feldZeigen(QWidget *control);
    // Writes the values; false when a key did not reach the settings file.
    bool okAktion(const QList<Schreibwert> &werte);
    void adresseBearbeiten(bool hinzufuegen);
    void stadtGewaehlt(int index);
    void dciGeklickt(QListWidgetItem *eintrag);
    bool dciBearbeiten();
    void keineAstroHinweise();
    void sucheZufallsdatei();
    void sucheTondatei();
    void schriftWaehlen();
    void hintergrundWaehlen();
    void musterZeigen();
    void benutzerName();
    void hilfeZeigen();

    // Stored texts a control could not show (a check box other than 0 or 1,
    // a list index or slider position out of range) by key, while the
    // control, showing the default in their place, is unchanged: the readers
    // act on the text, so OK writes it back as it stood.
    QHash<QString, QString> m_unzeigbareWerte;

    SetupAnbindung m_anbindung;
    bool m_geladen = false;
    bool m_schliessbox = false;
    bool m_gespeichert = true;
    Qt::CheckState m_dciVorKlick = Qt::Unchecked;
    QListWidgetItem *m_dciDoppel = nullptr; // the entry last double-clicked

    QTabWidget *m_tabs = nullptr;
    QPushButton *m_ok = nullptr;
    QTimer *m_nachbessern = nullptr;
    // Terminausgabe
    QCheckBox *m_einmal = nullptr, *m_ausNull = nullptr, *m_meldenAn = nullptr;
    QCheckBox *m_sound = nullptr, *m_zufall = nullptr;
    QLineEdit *m_soundDatei = nullptr, *m_zufallsDatei = nullptr;
    QPushButton *m_sucheSound = nullptr, *m_sucheZufall = nullptr;
    QComboBox *m_kopf = nullptr, *m_lieblings = nullptr, *m_autoPrint = nullptr, *m_ostrunek = nullptr;
    // Termineingabe
    QCheckBox *m_geloeschte = nullptr, *m_zyklen = nullptr, *m_bestaetigen = nullptr;
    QCheckBox *m_neuMonBlatt = nullptr, *m_monBlattInf = nullptr;
    QSlider *m_meldGroesse = nullptr;
    // Vorgaben
    QComboBox *m_von = nullptr, *m_bis = nullptr, *m_adresse = nullptr;
    // Sonne, Mond und...
    QCheckBox *m_mond = nullptr, *m_sonne = nullptr, *m_mesz = nullptr;
    QLineEdit *m_laenge = nullptr, *m_breite = nullptr, *m_ut = nullptr, *m_ort = nullptr;
    QComboBox *m_stadt = nullptr, *m_sonneGroesse = nullptr;
    // Einzugs-Dateien
    QListWidget *m_dci = nullptr;
    QLabel *m_dciInfo = nullptr;
    // Sonstiges: a line in the list's font and colours
    QLabel *m_muster = nullptr;
};

// The dialog's rules without widgets.
namespace SetupRegeln {

// One usable line of the city list: its four fields as they stand.
struct Stadt {
    QString name, breite, laenge, zone;
};

// The usable lines of a city list file (Windows-1252, ";" between fields, a
// field in double quotes may hold ";", empty fields skipped, fields after the
// fourth ignored); a line with fewer than four fields is left out. A missing
// file gives none.
QList<Stadt> OrteLesen(const QString &datei);

// The number a text begins with, "." as decimal point, without blanks:
// " 5.50 h" → "5.5", "abc" → "0".
QString ZahlText(const QString &text);

// An addressee as the list keeps it: the first seven characters, lower case,
// blanks at both ends removed, the first character upper case.
QString AdressName(const QString &text);

// The calendar files to write as DCIout: each ticked name followed by "*";
// "" when none.
QString DciOut(const QStringList &angehakt);

// The characters of the text the settings file cannot hold, each once,
// joined by blanks; "" when there are none.
QString FremdeZeichen(const QString &wert);

// A text as the settings file keeps it: blanks at both ends removed, each
// character of no code page as "?", cut to the length a value is read back
// with.
QString Haltbar(const QString &wert);

// The question to ask before the text of the field named feld is stored,
// naming what the settings file cannot keep of it (characters of no code
// page, the length beyond what a value holds); "" when it keeps the text.
QString HaltbarFrage(const QString &feld, const QString &wert);

} // namespace SetupRegeln

} // namespace Eingabe
