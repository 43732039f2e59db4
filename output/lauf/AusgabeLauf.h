// AusgabeLauf – the output run without a window: reads the data file, brings
// cyclic appointments up to date in memory, selects the messages due today
// and builds the ten section texts and the output text.
//
// The run always works for today of the program clock (Uhr); the day the
// window shows for its moon and sun plays no part. Settings come from section
// Delvor of Zuvrig.ini: TerminAddTxt, DelvorAusBeiNix, Sound, SoundFile,
// UseMeldenAn4Out, TxtHeute1, TxtHeute0, MsgHeader1, DCIout.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class SchrittCodes;

namespace Ausgabe {

// How a run ended.
enum class LaufEnde {
    Fertig,          // output shown, sound phase passed
    KeineDatei,      // no data file: box shown, the program is to end at once
    AlteVersion,     // header version below 4: box shown, the program is to end at once
    KeineMeldungen,  // nothing to show and DelvorAusBeiNix not 0: end at once
    Export,          // the template export answered 0: end at once
    Verlassen,       // the error handler's answer left the run
};

// "Terminausgabe ... " and the phase.
QString PhasenText(const QString &phase);

// The message line of one due record: mark, date, " (Wt): ", text, appendix.
// The mark has every "_" as a blank.
QString MeldungsZeile(const QString &markierung, const QDate &datum, const QString &text, const QString &anhang);

// The column where the text of a shown line begins: after the head of a
// message line ("*20.02.2004 (Fr): "), after the blanks that indent the
// further lines of a message; 0 for any other line. A printout continues a
// broken line there, under the text, as the window shows it.
qsizetype MeldungsTextSpalte(const QString &zeile);

// The two-letter German weekday, Sunday first ("So" … "Sa").
QString WochentagKurz(const QDate &datum);

// The text box after the first output: the text, CR LF, "*** Ende ***", CR LF.
QString MitEndeZeile(const QString &text);

class AusgabeLauf
{
public:
    // What the run asks of its window. Every callback may stay empty.
    struct Rueckrufe
    {
        std::function<void(const QString &)> phase;  // status panel "Status", refreshed at once
        std::function<void(const QString &)> text;   // text box content shown at once
        std::function<void(bool)> sanduhr;           // hourglass on / default pointer again
        // An "@" message (expanded); default MeldungOeffnen.
        std::function<QString(const QString &)> meldungOeffnen;
        // The template export; default: switched off (-1). 0 ends the program.
        std::function<double()> exportieren;
        // The diary preview appended to section 6 after the calendar lines.
        std::function<QString()> tagebuch;
    };

    Rueckrufe rueckrufe;

    // The captions of the moon and sun labels when the run starts.
    QString mondText;
    QString sonneText;

    std::array<QString, 10> Ausgabeteile;
    qint32 AnzahlMeldungen = 0;      // never reset by the run
    bool signaturGespielt = false;   // the signature sound plays once per program
    QString anhang;                  // TerminAddTxt, expanded once per run
    QStringList ListeTermine;        // the records that may be due today, after the cycle update; lines without a date left out
    QString Text;                    // the finished output text (CR LF line ends)
    double version = 0;              // header version of the data file

    // The run, in its phases. The result says whether the program is to end.
    LaufEnde TerminAusgabe();

private:
    void phase(const QString &text) const;
    void kopfzeile();
    void datumszeile();
    bool ladenOderEnde(LaufEnde *ende);
    void auswahl();
    void kalenderzeilen();
    void umbrueche();
    QString anzeigeText() const;
    // abCodes and bisCodes: the report-from and report-until codes of the
    // run, each distinct column read once.
    bool meldungsZeileBauen(const QString &zeile, const QDate &heute, const QDateTime &jetzt, SchrittCodes &abCodes,
                            SchrittCodes &bisCodes);

    QString m_benutzer; // the user key: first 7 letters of the user name, lower case
    // UseMeldenAn4Out, read once per run when first needed, and the two
    // marks, read together at the run's first message line (a missing mark
    // is written back then).
    std::optional<bool> m_nurEigene;
    std::optional<QString> m_markHeute;
    std::optional<QString> m_markSonst;
};

} // namespace Ausgabe
