// Mailer – mails handed to the user's mail program: the external mail command
// of the settings, else a "mailto:" address opened by the desktop; the address
// check and the mail signature.
//
// Settings, section "Verknüpfung" of Zuvrig.ini: MailerSendExtern (command
// template), MailerSendExternAtt+ (template when attachments are given),
// MailerSendExternWaitMS (wait after the start, default 1001, written back),
// MailerSendExternSendNowKey (keys that send a mail at once: typed into the
// started mail program's window holding the focus, else its top-most one,
// never into another program's; where it shows none within the waits or
// keys cannot be sent here, a debug line and a box say that the mail waits
// there).
//
// A template is split into program and arguments first (double quotes
// group); then each argument gets the values of {To} {Sub} {Body}
// {BodyAsFile} {SendMode} {Attach} {tocc} {tobcc} {from} (any case) in one
// pass, so a value never reaches a shell, never splits into more arguments
// and a placeholder inside a value stays as written. The program itself takes
// no value, and a value that would begin an argument with "-" (an option of
// the mail program) refuses the mail.
#pragma once

#include <QString>

// Hands one mail to the mail program. to "$NoSend" (any case) suppresses it;
// body is a message text ("~" line break …) that may hold "{Signatur}";
// sendNow asks to send without review (an implausible address is then
// refused and logged to "Zuvrigs-Mailer.use" in the temporary folder).
// Attachments, sender and sendNow only reach an external command. True when
// the mail was handed over; false when suppressed, refused, not started or
// not opened. A failure inside (a command that does not start, "send now"
// keys that cannot be read or typed, or that broke off after some of them:
// the box says how many went out) goes to the central error handler with
// "Es ist ein Fehler bei ~'eMail versenden (Mailer)'~ aufgetreten.".
bool Mailer(const QString &to, const QString &subject, const QString &body, bool sendNow = false,
            const QString &attachments = QString(), const QString &cc = QString(), const QString &bcc = QString(),
            const QString &from = QString(), bool trace = false);

// The "mailto:" address the mailer opens for prepared values (recipient
// trimmed and in lower case, subject and body prepared): subject and body with
// blank , ? . ! : ; & = as %XX, "?", "&" and "#" of the recipients as %XX
// (they would start fields of their own), and in every field each character a
// "mailto:" field may not hold ("%", "#", "=", umlauts, …) as %XX of its
// UTF-8 bytes; then LF CR " ' \ and blank of the whole address as %XX.
QString MailToAdresse(const QString &to, const QString &subject, const QString &body, const QString &cc = QString(),
                      const QString &bcc = QString());

// A "mailto:" address from elsewhere built anew by MailToAdresse from its
// recipients and its fields to, cc, bcc, subject and body (any case, their
// "%XX" codes read as UTF-8; several of one recipient field joined by ",",
// of subject and body the first); every other field ("attach", "from", …)
// is dropped.
QString MailToNeuBauen(const QString &adresse);

// True when the text is a plausible e-mail address: at least 3 characters,
// one "@" with a "." somewhere behind it, no "@.", no final ".", no
// "http://" or "ftp://", none of blank / : , ; * &. No side effects.
bool EMailCheck(const QString &address);

// Sets the signature that "{Signatur}" stands for to SignaturText() of today;
// the main window of each program calls it once when it loads.
void SignaturSetzen();

// The signature: rule, the maker's contact block, rule, the reply hint, rule,
// "eMail vom " and today's date, line breaks as CR LF.
QString SignaturText();

// The signature set by SignaturSetzen ("" before).
QString MailSignatur();

// Full path of the body file written for {BodyAsFile}: MailerSendExternBody.tmp
// in the private temporary folder.
QString MailerBodyDatei();
