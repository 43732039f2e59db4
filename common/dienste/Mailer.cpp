// Mailer – the mailer, the address check and the signature.
#include "Mailer.h"

#include "Benutzer.h"
#include "Dialog.h"
#include "Fehler.h"
#include "Hersteller.h"
#include "Ini.h"
#include "KeySender.h"
#include "Protokoll.h"
#include "Prozess.h"
#include "Sanduhr.h"
#include "SpezialOrdner.h"
#include "Tastenzustand.h"
#include "TextDatei.h"
#include "Texte.h"
#include "Uhr.h"
#include "Z_Alles.h"
#include "Z_String.h"
#include "Zahlformat.h"

#include <QProcess>
#include <QUrl>

#include <cstring>
#include <utility>

namespace {

const QString kAbschnitt = QStringLiteral("Verknüpfung");
const QString kCrLf = QStringLiteral("\r\n");
constexpr int kMailToGrenze = 1915; // longest address the mail program is known to take whole

QString g_signatur;

// Characters a "mailto:" field may hold as they are: letters, digits and the
// few marks its grammar allows; every other one is "%" and two upper-case
// hexadecimal digits per byte of its UTF-8 form ("#" %23, "%" %25, "ö" %C3%B6).
bool frei(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
        return true;
    static const char marken[] = "-._~!$'()*+,;:@/?";
    return u != 0 && u < 128 && std::strchr(marken, char(u)) != nullptr;
}

// Each character of the set, and each the field may not hold, as %XX.
QString prozentKodieren(const QString &text, const QString &zeichen)
{
    QString ergebnis;
    ergebnis.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!zeichen.contains(c) && frei(c)) {
            ergebnis += c;
            continue;
        }
        // A surrogate pair is one character of two units.
        const qsizetype n = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        for (const char b : text.mid(i, n).toUtf8())
            ergebnis += u'%' + QString::number(uchar(b), 16).toUpper().rightJustified(2, u'0');
        i += n - 1;
    }
    return ergebnis;
}

QString stufe1(const QString &text) { return prozentKodieren(text, QStringLiteral(" ,?.!:;&=")); }
// Over the assembled address, whose "%", "?", "&" and "=" are its own.
QString stufe2(const QString &text)
{
    QString ergebnis;
    ergebnis.reserve(text.size());
    for (const QChar c : text) {
        if (QStringView(u"\n\r\"'\\ ").contains(c))
            ergebnis += u'%' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            ergebnis += c;
    }
    return ergebnis;
}
// Recipients: what would end the address or start a field of its own; "," keeps
// separating several addresses.
QString empfaenger(const QString &text) { return prozentKodieren(text, QStringLiteral("?&#")); }

QString argumentZeile(const QString &kopf, const QString &to, const QString &sub, const QString &body, bool sendNow,
                      const QString &att, const QString &cc, const QString &bcc, const QString &from, bool trace)
{
    return kopf + to + QStringLiteral("|sub-") + sub + QStringLiteral("|bdy-") + body + QStringLiteral("|mode-")
           + WahrheitsText(sendNow) + QStringLiteral("|att-") + att + QStringLiteral("|cc-") + cc
           + QStringLiteral("|bcc-") + bcc + QStringLiteral("|from-") + from + QStringLiteral("|ex-")
           + WahrheitsText(trace);
}

// CR LF pairs removed at the start and at the end, as long as there are any.
QString ohneRandzeilen(QString text)
{
    while (text.startsWith(kCrLf))
        text.remove(0, 2);
    while (text.endsWith(kCrLf))
        text.chop(2);
    return text;
}

const QString kPlatzhalter[] = {
    QStringLiteral("{To}"),     QStringLiteral("{Sub}"),   QStringLiteral("{Body}"),
    QStringLiteral("{BodyAsFile}"), QStringLiteral("{SendMode}"), QStringLiteral("{Attach}"),
    QStringLiteral("{tocc}"),   QStringLiteral("{tobcc}"), QStringLiteral("{from}"),
};

bool haltPlatzhalter(const QString &text)
{
    for (const QString &p : kPlatzhalter) {
        if (text.contains(p, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

[[noreturn]] void ablehnen(const QString &warum)
{
    FehlerAusloesen(FehlerNr::UngueltigerAufruf, warum, QStringLiteral("Mailer"));
}

// The setting of the keys that send the mail at once.
const QString kSendeTasten = QStringLiteral("MailerSendExternSendNowKey");
// A repeat count of a key string is bounded by what the setting can hold.
static_assert(Tastensender::kHoechsteWiederholung == kIniWertLaenge);

// Types the keys into a window of the started mail program, never into
// another one. Where none can get them (no window of it in time, or keys
// cannot be sent here), nothing is typed; a debug line and a box say that
// the mail to the address an waits in the mail program. A key string that
// cannot be read and a send that breaks off are failures of the mailer.
void sofortSenden(const QString &tasten, qint64 pid, const QString &an)
{
    QString fehler;
    switch (Tastensender::TastenSenden(tasten, pid, &fehler, kSendeTasten).art) {
    case Tastensender::Versand::Gesendet:
        return;
    case Tastensender::Versand::KeinSender:
    case Tastensender::Versand::OhneFenster:
        DebugLog(QStringLiteral("Mailer.do: SendNowKey- ") + tasten + QStringLiteral(" (") + fehler
                 + QStringLiteral(" Die eMail wartet im Mail-Programm.)"));
        // Not through the message-text notation: "~" is a key there.
        Dialog::msgBox(fehler + QStringLiteral("\r\n\r\nDie eMail an ") + an
                           + QStringLiteral(" wartet im Mail-Programm; bitte senden Sie sie dort selbst ab."),
                       Dialog::Exclamation);
        return;
    case Tastensender::Versand::Gescheitert:
        ablehnen(fehler);
    }
}

} // namespace

QString MailerBodyDatei()
{
    return SpezialOrdner::privateTempFile(QStringLiteral("MailerSendExternBody.tmp"));
}

QString MailToAdresse(const QString &to, const QString &subject, const QString &body, const QString &cc,
                      const QString &bcc)
{
    QString adresse = QStringLiteral("mailto:") + empfaenger(to) + QStringLiteral("?subject=") + stufe1(subject);
    if (!cc.isEmpty())
        adresse += QStringLiteral("&cc=") + empfaenger(cc);
    if (!bcc.isEmpty())
        adresse += QStringLiteral("&bcc=") + empfaenger(bcc);
    if (!body.isEmpty())
        adresse += QStringLiteral("&body=") + stufe1(body);
    return stufe2(adresse);
}

QString MailToNeuBauen(const QString &adresse)
{
    const auto lesen = [](QStringView text) { return QUrl::fromPercentEncoding(text.toUtf8()); };
    const QString rest = adresse.mid(adresse.indexOf(u':') + 1);
    const qsizetype frage = rest.indexOf(u'?');
    QStringList an, kopie, blind;
    QString betreff, rumpf;
    bool mitBetreff = false, mitRumpf = false;
    if (!rest.left(frage).isEmpty())
        an << lesen(rest.left(frage));
    if (frage >= 0) {
        for (const QString &feld : rest.mid(frage + 1).split(u'&', Qt::SkipEmptyParts)) {
            const qsizetype gleich = feld.indexOf(u'=');
            const QString name = lesen(feld.left(gleich)).toLower();
            const QString wert = gleich < 0 ? QString() : lesen(QStringView(feld).mid(gleich + 1));
            if (name == QLatin1String("to") && !wert.isEmpty())
                an << wert;
            else if (name == QLatin1String("cc") && !wert.isEmpty())
                kopie << wert;
            else if (name == QLatin1String("bcc") && !wert.isEmpty())
                blind << wert;
            else if (name == QLatin1String("subject") && !std::exchange(mitBetreff, true))
                betreff = wert;
            else if (name == QLatin1String("body") && !std::exchange(mitRumpf, true))
                rumpf = wert;
        }
    }
    return MailToAdresse(an.join(u','), betreff, rumpf, kopie.join(u','), blind.join(u','));
}

bool Mailer(const QString &to, const QString &subject, const QString &body, bool sendNow, const QString &attachments,
            const QString &cc, const QString &bcc, const QString &from, bool trace)
{
    Sanduhr sanduhr;
    QString schritt = QStringLiteral("eMail versenden (Mailer)");
    const auto fehlerText = [&] { return QStringLiteral("Es ist ein Fehler bei ~'") + schritt + QStringLiteral("'~ aufgetreten."); };
    DebugLog(argumentZeile(QStringLiteral("Mailer.in: to-"), to, subject, body, sendNow, attachments, cc, bcc, from,
                           trace));

    if (to.compare(QStringLiteral("$NoSend"), Qt::CaseInsensitive) == 0)
        return false;

    bool ergebnis = false;
    const auto ende = [&] {
        DebugLog(QStringLiteral("Mailer.ex: Exit"));
        return ergebnis;
    };

    Versuch v;
    QString rumpf = body;
    QString betreff = subject;
    QString an = to;
    if (!v(fehlerText(), [&] {
            rumpf = ReplaceNoCase(rumpf, QStringLiteral("{Signatur}"), QStringLiteral("~~") + g_signatur);
            rumpf = ohneRandzeilen(TrimBlanks(PrepareMsgText(rumpf)));
            rumpf.replace(u'"', u'\'');
        }))
        return ende();
    if (!v(fehlerText(), [&] {
            betreff = TrimBlanks(betreff.replace(kCrLf, QStringLiteral(" ")));
            if (betreff.isEmpty())
                betreff = QStringLiteral("eMail von ") + UserName();
            betreff.replace(u'"', u'\'');
        }))
        return ende();
    an = TrimBlanks(an).toLower();

    if (sendNow && !EMailCheck(an)) {
        UseLog(QStringLiteral("eMail ist ungültig: ") + an + QStringLiteral(" (") + betreff + QStringLiteral("; ")
                   + rumpf + u')',
               SpezialOrdner::privateTempFile(QStringLiteral("Zuvrigs-Mailer.use")));
        return ende();
    }

    const QString anhang = TrimBlanks(attachments);
    const QString kopie = TrimBlanks(cc);
    const QString blind = TrimBlanks(bcc);
    const QString absender = TrimBlanks(from);
    DebugLog(argumentZeile(QStringLiteral("Mailer.rf: to-"), an, betreff, rumpf, sendNow, anhang, kopie, blind,
                           absender, trace));

    // External mail command.
    QString vorlage = IniRead(QString(), kAbschnitt, QStringLiteral("MailerSendExtern"));
    if (!anhang.isEmpty()) {
        const QString mitAnhang = IniRead(QString(), kAbschnitt, QStringLiteral("MailerSendExternAtt+"));
        if (!mitAnhang.isEmpty())
            vorlage = mitAnhang;
    }
    if (!TrimBlanks(vorlage).isEmpty()) {
        QString programm;
        QStringList argumente;
        bool bereit = false; // a refused or failed command is never started
        if (!v(fehlerText(), [&] {
                QStringList teile = QProcess::splitCommand(vorlage);
                if (teile.isEmpty())
                    ablehnen(QStringLiteral("Der Befehl des Mail-Programms ist leer"));
                programm = teile.takeFirst();
                if (haltPlatzhalter(programm))
                    ablehnen(QStringLiteral("Der Programmname des Mail-Programms darf keinen Platzhalter enthalten"));
                programm = Prozess::ausfuehrbar(programm);
                QString bodyDatei;
                if (vorlage.contains(QStringLiteral("{BodyAsFile}"), Qt::CaseInsensitive)) {
                    bodyDatei = MailerBodyDatei();
                    if (!TextDatei::writeAll(bodyDatei, rumpf))
                        FehlerAusloesen(FehlerNr::PfadDateiZugriff, FehlerText(FehlerNr::PfadDateiZugriff), bodyDatei);
                }
                const QList<std::pair<QString, QString>> werte{
                    {kPlatzhalter[0], an},     {kPlatzhalter[1], betreff}, {kPlatzhalter[2], rumpf},
                    {kPlatzhalter[3], bodyDatei}, {kPlatzhalter[4], QString()}, {kPlatzhalter[5], anhang},
                    {kPlatzhalter[6], kopie},  {kPlatzhalter[7], blind},   {kPlatzhalter[8], absender},
                };
                for (const QString &teil : std::as_const(teile)) {
                    const QString gefuellt = VorlageFuellen(teil, werte);
                    // An argument made of placeholders alone that came out empty
                    // leaves no trace, as in a command line.
                    if (gefuellt.isEmpty() && !teil.isEmpty())
                        continue;
                    if (gefuellt.startsWith(u'-') && !teil.startsWith(u'-'))
                        ablehnen(QStringLiteral("Ein Wert der eMail würde zur Option des Mail-Programms: ") + gefuellt);
                    argumente << gefuellt;
                }
                bereit = true;
            }))
            return ende();
        if (!bereit)
            return ende();
        const int wartenMs = int(Val(IniReadDefault(QString(), kAbschnitt, QStringLiteral("MailerSendExternWaitMS"),
                                                    QStringLiteral("1001"))));
        const float sekunden = float(wartenMs) / 1000.0f;
        bool gestartet = false;
        qint64 pid = 0;
        if (!v(fehlerText(), [&] {
                DebugLog(QStringLiteral("Mailer.do: cmd-") + Prozess::befehlsText(programm, argumente));
                gestartet = Prozess::startDetached(programm, argumente, QString(), &pid);
                if (!gestartet && !Prozess::endeGekommen())
                    FehlerAusloesen(FehlerNr::DateiNichtGefunden,
                                    QStringLiteral("Das Mail-Programm konnte nicht gestartet werden"), programm);
            }))
            return ende();
        if (!gestartet)
            return ende();
        WaitSeconds(sekunden);
        const QString tasten = IniRead(QString(), kAbschnitt, kSendeTasten);
        if (sendNow && !tasten.isEmpty()) {
            // The wait gives the mail program time to open its window.
            WaitSeconds(sekunden + 1.0f);
            if (!v(fehlerText(), [&] { sofortSenden(tasten, pid, an); }))
                return ende();
            WaitSeconds(sekunden);
        }
        ergebnis = true;
        return ende();
    }

    // "mailto:" address.
    schritt += QStringLiteral(" per MailTo");
    QString adresse;
    if (!v(fehlerText(), [&] { adresse = MailToAdresse(an, betreff, rumpf, kopie, blind); }))
        return ende();
    if (anhang.isEmpty() && !sendNow && absender.isEmpty() && adresse.size() <= kMailToGrenze)
        DebugLog(QStringLiteral("Mailer.do: MailTo-") + adresse);
    else
        DebugLog(QStringLiteral("Mailer.do: NoSol-") + adresse);
    if (!Prozess::oeffnenAdresse(adresse)) {
        DebugLog(QStringLiteral("Mailer.do: nicht geöffnet (kein Mail-Programm?)"));
        return ende();
    }
    WaitSeconds(0.5f);
    ergebnis = true;
    return ende();
}

bool EMailCheck(const QString &a)
{
    if (a.size() < 3)
        return false;
    const qsizetype at = a.indexOf(u'@');
    if (at < 0)
        return false;
    if (a.indexOf(u'.', at + 1) < 0)
        return false;
    if (a.contains(QLatin1String("@.")))
        return false;
    if (a.indexOf(u'@', at + 1) >= 0)
        return false;
    if (a.endsWith(u'.'))
        return false;
    const QString klein = a.toLower();
    if (klein.contains(QLatin1String("http://")) || klein.contains(QLatin1String("ftp://")))
        return false;
    for (const QChar c : QStringLiteral(" /:,;*&")) {
        if (a.contains(c))
            return false;
    }
    return true;
}

QString SignaturText()
{
    const QString linie = QString(50, u'_') + QStringLiteral("~~");
    const QString web = HerstellerWebHost();
    return PrepareMsgText(linie + QStringLiteral("Zuvrigs-Zovaderov Software~")
                          + QStringLiteral("Postanschrift auf Anfrage unter der eMail-Adresse~")
                          + HerstellerSupportMail() + QStringLiteral("   Fax: keins~") + QStringLiteral("http://")
                          + web + QStringLiteral("~") + linie
                          + QStringLiteral("Wenn Sie Bezug auf diese eMail nehmen, dann bitte~"
                                           "diesen Text mit an die Antwort haengen.   Danke.~")
                          + linie + QStringLiteral("eMail vom ")
                          + Uhr::today().toString(QStringLiteral("dd.MM.yyyy")));
}

void SignaturSetzen()
{
    Ueberspringen([] { g_signatur = SignaturText(); });
}

QString MailSignatur() { return g_signatur; }
