// Drucker – the program's printer object, in the model of the old runtime's
// printer: every printout of the programs draws through it.
//
// Coordinates are centimetres of the printable area. The scale's origin
// (ScaleLeft, ScaleTop) is 0/0 at the top left corner of the printable area;
// a caller applies margins by setting it to −margin (x = 0 then lies one
// margin to the right). SetScaleModeCm puts the origin back to 0/0.
//
// Position rules:
//  - Print prints a text at (CurrentX, CurrentY) and ends the line: x goes to
//    the left edge of the scale (ScaleLeft), y down by the text's height.
//  - PrintText prints without a line end: x moves on by the text's width.
//  - A CR (or CR LF, or LF) inside a printed text is a line end.
//  - NewPage starts a new page with the position at the scale's origin.
//  - EndDoc ends the document (one print job, one PDF file); the next print
//    starts a new document. KillDoc throws the open document away.
// The first print of a document starts it. A page that cannot be started, a
// PDF file that cannot be written or a refused print job throws Fehler 482,
// so callers handle it through their trap; its text says why and where. A
// failed document does not count among dokumente() and ziele().
//
// Backends: a real printer (QPrinter through CUPS), a PDF file, and a
// recording one for tests (fixed printable size, fixed text metrics).
#pragma once

#include "Druckflaeche.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Where a printer object draws to.
class DruckAusgabe
{
public:
    virtual ~DruckAusgabe() = default;

    // Printable width and height in cm for the orientation set.
    virtual QSizeF druckbereich() const = 0;
    // true: landscape. Takes effect for the next page.
    virtual void setQuerformat(bool quer) = 0;
    virtual bool querformat() const = 0;

    // Width of a one-line text and the height of one line, in cm.
    virtual double textBreite(const QFont &font, const QString &text) const = 0;
    virtual double zeilenHoehe(const QFont &font) const = 0;

    // A document: begin, pages, end. False when the step failed.
    virtual bool beginnen(const QString &dokumentName) = 0;
    virtual bool neueSeite() = 0;
    virtual bool beenden() = 0;
    virtual void abbrechen() = 0;

    // Draws a one-line text with the top of its line at (x, y) cm.
    virtual void text(double x, double y, const QFont &font, qint32 farbe, const QString &text) = 0;
    // Texts drawn from now on show only inside the rectangle (cm, as text()
    // takes them); an invalid rectangle cuts nothing.
    virtual void setBegrenzung(const QRectF &cm) { (void)cm; }
    virtual void linie(double x1, double y1, double x2, double y2, qint32 farbe, double breite) = 0;

    // Where the last ended document went, for the user ("" when unknown).
    virtual QString ziel() const { return QString(); }
    // Why the last document could not be begun or ended, in German naming
    // the file ("" when it was, or when the backend knows no reason).
    virtual QString fehler() const { return QString(); }
};

// A printer object over one backend.
class Drucker : public Druckflaeche
{
public:
    explicit Drucker(std::unique_ptr<DruckAusgabe> ausgabe, const QString &druckname = QString());
    ~Drucker() override; // an open document is ended

    // Font and colour (red + 256 × green + 65536 × blue).
    QFont font() const override { return m_font; }
    void setFont(const QFont &font) override { m_font = font; }
    qint32 foreColor() const override { return m_farbe; }
    void setForeColor(qint32 farbe) override { m_farbe = farbe; }
    void setFontName(const QString &name);
    void setFontSize(double punkte);
    void setFontBold(bool fett);
    void setFontItalic(bool kursiv);

    // Scale: always centimetres.
    void setScaleModeCm();
    double scaleLeft() const { return m_scaleLeft; }
    double scaleTop() const override { return m_scaleTop; }
    void setScaleLeft(double wert) { m_scaleLeft = wert; }
    void setScaleTop(double wert) { m_scaleTop = wert; }
    double scaleWidth() const;
    double scaleHeight() const override;

    // 1 portrait, 2 landscape; another value changes nothing.
    int orientation() const;
    void setOrientation(int wert);

    double currentX() const override { return m_x; }
    double currentY() const override { return m_y; }
    void setCurrentX(double x) override { m_x = x; }
    void setCurrentY(double y) override { m_y = y; }

    // Width of the widest line and height of all lines of the text, in cm.
    double textWidth(const QString &text) const;
    double textHeight(const QString &text) const override;

    // Texts printed from now on show only inside the rectangle (sheet
    // coordinates, cm, taken at the scale set now): what reaches past it is
    // cut at its edge. An invalid rectangle (the default) cuts nothing.
    void setBegrenzung(const QRectF &rechteck);

    void print(const QString &zeile) override;   // with line end
    void printText(const QString &text);        // without line end
    void zeilenende();                           // a line end alone
    void line(double x1, double y1, double x2, double y2, double breite = 0.02);

    void newPage();
    void endDoc();
    void killDoc();

    // Pages of the open document (0 before the first print), documents ended.
    int seite() const { return m_seite; }
    int dokumente() const { return m_dokumente; }
    // Where the ended documents went, one entry per document.
    QStringList ziele() const { return m_ziele; }
    // A status text for the user: where the last document went
    // (AusdruckZieleText of it).
    QString statusText() const;

    DruckAusgabe &ausgabe() { return *m_ausgabe; }

private:
    void beginnenFallsNoetig();
    void einzeilig(const QString &text);

    std::unique_ptr<DruckAusgabe> m_ausgabe;
    QString m_druckname;
    QFont m_font;
    qint32 m_farbe = 0;
    double m_scaleLeft = 0;
    double m_scaleTop = 0;
    double m_x = 0;
    double m_y = 0;
    bool m_offen = false;
    int m_seite = 0;
    int m_dokumente = 0;
    QStringList m_ziele;
};

// What is known of an installed printer.
struct DruckerAngaben
{
    QString name;     // device name
    QString port;     // where it is connected (the system's location text)
    QString treiber;  // driver (make and model)
    QSizeF druckbereich; // printable width and height in cm, portrait
};

// The font a printer or PDF file draws with: "Arial", when it is not
// installed, becomes the metric-compatible Liberation Sans, else DejaVu Sans.
// Every other font stays as it is.
QFont Druckschrift(const QFont &font);

// The installed printers in the system's order (test printers when set).
QList<DruckerAngaben> InstallierteDrucker();
// The one of that exact device name; an empty name when there is none.
DruckerAngaben DruckerAngabenVon(const QString &name);
// The printable size (cm, portrait) of the program's current printer; with
// no printer installed that of the PDF file the printouts then go to.
QSizeF DruckbereichAktuell();

// The printer object for a printout named druckname, on the program's current
// printer (CurrentPrinter). With no printer installed the printout goes to a
// PDF file in the user's documents folder, "<druckname> <yyyy-mm-dd>.pdf"
// (never over an existing file); statusText then names it. Where no home is
// known there is no such folder: the printout is refused, an expected refusal
// and no fault, by a plain box with that reason and the title titel, and the
// answer is null, which every caller checks before it prints.
[[nodiscard]] std::unique_ptr<Drucker> DruckerFuerAusdruck(const QString &druckname, const QString &titel);

// Where documents went, for the user ("" for none). One: "Ausdruck
// gespeichert als <path>" or "Ausdruck an <printer> gesendet". Several PDF
// files: "<n> Ausdrucke gespeichert im Ordner <folder>" (their folder when
// they share one), with namen and at most 12 of them followed by ":" and
// each file's name on a line of its own (CR LF), after an empty line.
// Several on printers: "<n> Ausdrucke an <printer> gesendet".
QString AusdruckZieleText(const QStringList &ziele, bool namen);

// The status text of the documents ended without failure in this process
// since LetztenAusdruckVergessen (AusdruckZieleText without the names); ""
// after LetztenAusdruckVergessen or before any.
QString LetzterAusdruck();
void LetztenAusdruckVergessen();

// After a printout of a window without a status bar of its own: when its
// documents went to PDF files, an information box with the title says where
// (AusdruckZieleText with the names); a printout on a printer needs no word.
void PdfAusdruckMelden(const QStringList &ziele, const QString &titel);
void PdfAusdruckMelden(const Drucker &printer, const QString &titel);

// Backends, for callers that choose the target themselves.
// A real printer of that device name.
std::unique_ptr<DruckAusgabe> DruckerAusgabe(const QString &druckerName);
// A PDF file. The first document goes to the path; each further one to
// "<name> (2).pdf", "(3)" … beside it. A document is drawn in memory and
// written whole through the checked write at its end: a failed write leaves
// no broken file (an older file of that name stays as it was). An empty path
// (no folder known for it) begins no document, saying so.
std::unique_ptr<DruckAusgabe> PdfAusgabe(const QString &pfad, const QSizeF &druckbereich = QSizeF());

// Recording backend: a page of the given printable size; a text's width is
// 0.02 cm per character and point (10 pt: 0.2 cm a character), a line is
// 0.05 cm per point high (10 pt: 0.5 cm).
class AufzeichnungsAusgabe : public DruckAusgabe
{
public:
    struct Eintrag
    {
        QString art; // "begin", "page", "text", "line", "end", "abort"
        double x = 0, y = 0, x2 = 0, y2 = 0;
        QString text;
        QFont font;
        qint32 farbe = 0;
        QRectF grenze; // a text's cut (setBegrenzung), invalid for none
    };

    explicit AufzeichnungsAusgabe(QSizeF druckbereich = QSizeF(19.0, 27.7));

    QSizeF druckbereich() const override;
    void setQuerformat(bool quer) override { m_quer = quer; }
    bool querformat() const override { return m_quer; }
    double textBreite(const QFont &font, const QString &text) const override;
    double zeilenHoehe(const QFont &font) const override;
    bool beginnen(const QString &dokumentName) override;
    bool neueSeite() override;
    bool beenden() override;
    void abbrechen() override;
    void text(double x, double y, const QFont &font, qint32 farbe, const QString &text) override;
    void setBegrenzung(const QRectF &cm) override { m_grenze = cm; }
    void linie(double x1, double y1, double x2, double y2, qint32 farbe, double breite) override;

    // What was done, in order; shared so a test keeps it after the printer.
    std::shared_ptr<QList<Eintrag>> protokoll = std::make_shared<QList<Eintrag>>();
    // Steps that fail ("begin", "page", "end"); a failing step records nothing.
    QStringList fehlschlagen;

private:
    QSizeF m_bereich;
    bool m_quer = false;
    QRectF m_grenze;
};

namespace DruckerTest {
// Test seams: the installed printers (first the default), and the backend the
// printouts get for a printer name. Reset restores the system's.
void setDrucker(const QList<DruckerAngaben> &drucker);
using Fabrik = std::function<std::unique_ptr<DruckAusgabe>(const QString &druckerName, const QString &druckname)>;
void setFabrik(Fabrik fabrik);
void zuruecksetzen();
} // namespace DruckerTest
