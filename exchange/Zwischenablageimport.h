// Zwischenablageimport – new appointments from copied text: an auction page,
// a TV-guide entry and a line that begins with a date. Each rule takes the
// clipboard text, the settings it needs and today, and returns the new
// appointment's date and message, or the box that refuses the text.
#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace Zwischenablageimport {

inline const QString kAuktionIni = QStringLiteral("eBay-Ankauf.ini");
inline const QString kAuktionVorlage = QStringLiteral("{eEnde} @ {eLink}~ {eArtikel} (eBay Auktion)");
// The item page address the item number is put behind.
inline const QString kAuktionLink = QStringLiteral("https://www.ebay.de/ws/eBayISAPI.dll?ViewItem&item=");

// A box that refuses the text: text, title, style of Dialog and help topic (0: none).
struct Ablehnung
{
    QString text;
    QString titel;
    int stil = 0;
    int hilfe = 0;
};

// What an import makes: the appointment's date and message, or the refusal.
struct Ergebnis
{
    QDate datum;
    QString meldung;
    std::optional<Ablehnung> ablehnung;
    bool ok() const { return !ablehnung; }
};

// Line ends made CR LF, double line breaks shrunk, blanks and line breaks
// trimmed at both ends and beside every line break.
QString saeubern(const QString &text);

// The auction page: refused without "ebay" (any case) or without a readable
// end ("Endet …"). The date is the end less endeMin minutes (0 when their
// seconds do not fit an int; refused when no valid date is left); the message the
// template ("~" a line break; {eEnde} "hh:nn", {eLink}, {eArtikel} the first
// line, {ePorto} the postage with a decimal comma, 0 when none). The title
// passes AtEntschaerfen; the template's own "@" stay.
Ergebnis auktion(const QString &text, double endeMin, const QString &vorlage);

// The TV-guide entry "Fr 17.05 20:15 Sender Titel": refused without ":" or
// without a readable day. The year is this year, or the next when the day
// has passed; the message "hh:mm TV:" and the text, lines after the first
// beginning with a blank, at most 128 characters ("..." at the end). The text
// passes AtEntschaerfen, so the message never runs a command.
Ergebnis tv(const QString &text, const QDate &heute);

// The first line of the clipboard with a date at its start ("17.3.2049
// Meldung..."): the longest beginning of at most 10 characters that reads as
// a date, the rest as message, passed through AtEntschaerfen so that it never
// runs a command. *rest gets what the clipboard holds next: the
// text after the first line and its line breaks, or the whole text when it
// has one line only. No text (nullopt) is refused as such; an empty text,
// as the last line with its line break leaves it, has no date.
Ergebnis datumszeile(const std::optional<QString> &text, QString *rest);

} // namespace Zwischenablageimport
