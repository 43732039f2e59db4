// Verweise – LinkKind, LinkOpen, WebOpen and ShellOpen.
#include "Verweise.h"

#include "Datumlesen.h"
#include "Dialog.h"
#include "Fehler.h"
#include "Hersteller.h"
#include "Mailer.h"
#include "Pfad.h"
#include "Protokoll.h"
#include "Prozess.h"
#include "Sanduhr.h"
#include "Tastenzustand.h"
#include "Texte.h"
#include "Z_Alles.h"
#include "Z_String.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>

#include <algorithm>

namespace {

// Programs that would run any text given to them as a command; a program call
// from a text never starts one of them.
constexpr const char *kInterpreter[] = {
    "sh",     "bash",  "dash",   "zsh",    "ksh",   "mksh",   "csh",     "tcsh",   "fish",    "busybox",
    "env",    "xargs", "sudo",   "su",     "doas",  "pkexec", "nohup",   "setsid", "timeout", "nice",
    "ionice", "stdbuf", "chroot", "flock", "watch", "script", "python",  "perl",   "ruby",    "php",
    "node",   "nodejs", "lua",   "tclsh",  "wish",  "awk",    "gawk",    "mawk",   "sed",     "wine",
    "xterm",  "x-terminal-emulator", "gnome-terminal", "konsole", "xfce4-terminal", "cmd", "powershell", "pwsh",
};

bool istInterpreter(const QString &programm)
{
    QStringList namen{QFileInfo(programm).fileName().toLower()};
    const QString ziel = QFileInfo(programm).canonicalFilePath();
    if (!ziel.isEmpty())
        namen << QFileInfo(ziel).fileName().toLower();
    for (const QString &name : std::as_const(namen)) {
        for (const char *i : kInterpreter) {
            const QString n = QString::fromLatin1(i);
            // "python3.11", "perl5.36" and the like count as well.
            if (name == n || (name.startsWith(n) && name.size() > n.size() && (name[n.size()].isDigit() || name[n.size()] == u'.')))
                return true;
        }
    }
    return false;
}

// The web address of a text: with its own scheme only http, https or ftp;
// without one the desktop's reading of it, which must come out as one of
// those. An invalid address when refused.
QUrl webAdresse(const QString &text)
{
    const QString t = TrimBlanks(text);
    if (t.isEmpty())
        return {};
    const QUrl url = t.contains(QLatin1String("://")) ? QUrl(t, QUrl::TolerantMode) : QUrl::fromUserInput(t);
    const QString schema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (schema != QLatin1String("http") && schema != QLatin1String("https") && schema != QLatin1String("ftp")))
        return {};
    return url;
}

bool webOeffnen(const QString &text)
{
    const QUrl url = webAdresse(text);
    if (!url.isValid()) {
        DebugLog(QStringLiteral("Open: Adresse abgelehnt: ") + text);
        return false;
    }
    if (!Prozess::oeffnen(url)) {
        DebugLog(QStringLiteral("Open: nicht geöffnet: ") + url.toString());
        return false;
    }
    return true;
}

// The existing file or folder the text names ("" when none).
QString vorhanden(const QString &text)
{
    if (text.isEmpty() || text.contains(u'*') || text.contains(u'?'))
        return {};
    const QString pfad = Pfad::findNoCase(Pfad::normal(text));
    return QFileInfo::exists(pfad) ? QFileInfo(pfad).absoluteFilePath() : QString();
}

// The desktop's file types that start a program rather than show a file:
// desktop entries, executables and the scripts the database counts among
// them, installers, Java and Windows programs. A type that inherits from one
// of them counts as well, unless it is JSON (jsonTyp).
constexpr const char *kStartendeTypen[] = {
    "application/x-desktop",
    "application/x-executable",
    "application/x-shellscript",
    "application/vnd.debian.binary-package",
    "application/x-rpm",
    "application/vnd.flatpak",
    "application/vnd.flatpak.ref",
    "application/vnd.flatpak.repo",
    "application/vnd.snap",
    "application/x-java-jnlp-file",
    "application/x-java-archive",
    "application/x-java",
    "application/x-ms-dos-executable",
    "application/x-msi",
    "text/vbscript",
};

// Windows command files, which the database takes for plain text.
constexpr const char *kBefehlsdateiEndungen[] = {".bat", ".cmd"};

// JSON and the formats written in it ("…+json": GeoJSON, notebooks, linked
// data): data that runs nothing. The database files JSON under JavaScript,
// a script; that ancestry does not make a JSON file a program.
bool jsonTyp(const QString &name)
{
    return name == QLatin1String("application/json") || name.endsWith(QLatin1String("+json"));
}

// True when the type is a starting type or inherits from one through types
// that are no JSON.
bool startenderTyp(const QMimeDatabase &typen, const QMimeType &typ, int tiefe = 0)
{
    if (!typ.isValid() || jsonTyp(typ.name()) || tiefe > 16)
        return false;
    for (const char *name : kStartendeTypen) {
        if (typen.mimeTypeForName(QLatin1String(name)) == typ)
            return true;
    }
    const QStringList eltern = typ.parentMimeTypes();
    return std::any_of(eltern.cbegin(), eltern.cend(), [&](const QString &e) {
        return startenderTyp(typen, typen.mimeTypeForName(e), tiefe + 1);
    });
}

// True for a file the desktop's opener might run instead of showing: an
// executable file, or one the desktop's type database takes for a starting
// type (kStartendeTypen) by its name and content, by its content alone
// (whatever its name), or by the name of the file behind a link.
bool koennteProgrammStarten(const QString &pfad)
{
    const QFileInfo info(pfad);
    if (!info.isFile())
        return false;
    if (info.isExecutable())
        return true;
    const QMimeDatabase typen;
    QStringList pfade{pfad};
    if (info.isSymLink())
        pfade << info.canonicalFilePath();
    for (const QString &p : std::as_const(pfade)) {
        for (const char *endung : kBefehlsdateiEndungen) {
            if (p.endsWith(QLatin1String(endung), Qt::CaseInsensitive))
                return true;
        }
        if (startenderTyp(typen, typen.mimeTypeForFile(p)))
            return true;
    }
    return startenderTyp(typen, typen.mimeTypeForFile(pfad, QMimeDatabase::MatchContent));
}

} // namespace

bool StartendeDateiAbgelehnt(const QString &pfad)
{
    if (!koennteProgrammStarten(pfad))
        return false;
    DebugLog(QStringLiteral("Open: Datei könnte ein Programm starten, abgelehnt: ") + pfad);
    Dialog::msgBox(QStringLiteral("Die Datei »") + pfad
                       + QStringLiteral("« wird nicht geöffnet, weil sie ein Programm starten könnte."),
                   Dialog::Exclamation);
    return true;
}

namespace {

// Opens an existing file or folder; a file that could start a program is not
// handed over, and a box says so.
bool dateiOeffnen(const QString &pfad)
{
    if (StartendeDateiAbgelehnt(pfad))
        return false;
    if (!Prozess::oeffnen(QUrl::fromLocalFile(pfad))) {
        DebugLog(QStringLiteral("Open: nicht geöffnet: ") + pfad);
        return false;
    }
    return true;
}

// Runs "program arguments…" of a text after the user said Yes to the whole
// command line (default No): exactly the executable file its first word names
// by an absolute path (or "~/…"), so neither the current folder nor the PATH
// picks another one. False, and nothing asked, when refused (a relative path,
// no executable file, an interpreter, an argument that would be an option);
// true once asked, whatever the answer. A start that fails gives a debug line.
bool programmNachFrageStarten(const QString &text)
{
    const qsizetype blank = text.indexOf(u' ');
    const QString datei = text.left(blank);
    const QString programm = Prozess::ausfuehrbareDatei(Pfad::ohneTilde(datei));
    const QStringList argumente = QProcess::splitCommand(text.mid(blank + 1));
    if (programm.isEmpty()) {
        DebugLog(QStringLiteral("LinkOpen: kein ausführbares Programm: ") + datei);
        return false;
    }
    if (istInterpreter(programm)) {
        DebugLog(QStringLiteral("LinkOpen: Befehlsinterpreter abgelehnt: ") + programm);
        return false;
    }
    const QString befehl = Prozess::befehlsText(programm, argumente);
    for (const QString &a : argumente) {
        if (a.startsWith(u'-')) {
            DebugLog(QStringLiteral("LinkOpen: Option abgelehnt: ") + befehl);
            return false;
        }
    }
    // The text may come from an import: nothing runs without the user's Yes.
    if (Dialog::msgBox(QStringLiteral("Soll dieses Programm gestartet werden?\r\n\r\n") + befehl,
                       Dialog::YesNo | Dialog::Question | Dialog::DefaultButton2,
                       QStringLiteral("Delvor Programmstart"))
        != Dialog::Yes) {
        DebugLog(QStringLiteral("LinkOpen: nicht gewünscht: ") + befehl);
        return true;
    }
    if (!Prozess::startDetached(programm, argumente))
        DebugLog(QStringLiteral("LinkOpen: nicht gestartet: ") + befehl);
    return true;
}

} // namespace

qint32 LinkKind(const QString &text)
{
    const QString t = TrimBlanks(text).toLower();
    qint32 art = LinkArt::Keine;
    if (text.size() >= 6 && IstDatum(t))
        art |= LinkArt::Datum;
    if (EMailCheck(t))
        art |= LinkArt::EMail;
    if ((t.contains(QLatin1String("https://")) && t.size() > 16) || (t.contains(QLatin1String("http://")) && t.size() > 15)
        || (t.contains(QLatin1String("ftp://")) && t.size() > 15) || (t.contains(QLatin1String("www.")) && t.size() > 7))
        art |= LinkArt::Web;
    if (art != LinkArt::Keine)
        return art;
    if (FileExists(t))
        return LinkArt::Datei;
    if (t.indexOf(QLatin1String(".exe ")) >= 1 && FileExists(Pfad::ohneTilde(t.left(t.indexOf(u' ')))))
        return LinkArt::Programm;
    return LinkArt::Keine;
}

bool LinkOpen(const QString &text)
{
    QString t = text;
    if (t.size() > 2) {
        t = TrimBlanks(t);
        if (t.endsWith(u'.'))
            t.chop(1);
        if (t.endsWith(u','))
            t.chop(1);
    }
    bool erledigt = false;
    const qint32 art = LinkKind(TrimBlanks(t));

    if (art & LinkArt::EMail) {
        Ueberspringen([&] { Mailer(t, QString(), QString()); });
        erledigt = true;
    }
    if (art & LinkArt::Web) {
        if (t.contains(u'|')) {
            const QStringList stuecke = (t + u'|').split(u'|');
            for (const QString &stueck : stuecke) {
                if (stueck.isEmpty() || !webAdresse(stueck).isValid()) {
                    if (!stueck.isEmpty())
                        DebugLog(QStringLiteral("LinkOpen: Adresse abgelehnt: ") + stueck);
                    continue;
                }
                Ueberspringen([&] { webOeffnen(stueck); });
                WaitSeconds(erledigt ? 0.9f : 3.1f);
                erledigt = true;
            }
        } else if (webAdresse(t).isValid()) {
            Ueberspringen([&] { webOeffnen(t); });
            erledigt = true;
        } else {
            DebugLog(QStringLiteral("LinkOpen: Adresse abgelehnt: ") + t);
        }
    }
    if (art & LinkArt::Datei) {
        Ueberspringen([&] { dateiOeffnen(vorhanden(TrimBlanks(t))); });
        erledigt = true;
    }
    if ((art & LinkArt::Programm) && programmNachFrageStarten(TrimBlanks(t)))
        erledigt = true;
    return erledigt;
}

QString WebSeite(const QString &keyword)
{
    const QString host = HerstellerWebHost();
    const QString k = keyword.toLower();
    if (k == QLatin1String("email"))
        return QStringLiteral("http://") + host + QStringLiteral("/mail.php");
    if (k == QLatin1String("download"))
        return host + QStringLiteral("/download.htm");
    return host + QStringLiteral("/index.htm");
}

bool WebOpen(const QString &keyword)
{
    Sanduhr sanduhr;
    return webOeffnen(WebSeite(keyword));
}

bool ShellOpenMitMeldung(const QString &target, const QString &titel)
{
    if (ShellOpen(target))
        return true;
    // After the program's end nothing opens, and no box says so.
    if (Prozess::endeGekommen())
        return false;
    Dialog::msgBox(PrepareMsgText(NichtGeoeffnetText(target)), Dialog::Exclamation, titel);
    return false;
}

bool ShellOpen(const QString &target)
{
    if (target.isEmpty())
        return false;
    Sanduhr sanduhr;
    const QString pfad = vorhanden(target);
    if (!pfad.isEmpty())
        return dateiOeffnen(pfad);
    if (target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
        // Built anew: fields such as "attach" never reach the mail program.
        const QString adresse = MailToNeuBauen(target);
        if (Prozess::oeffnenAdresse(adresse))
            return true;
        DebugLog(QStringLiteral("Open: nicht geöffnet: ") + adresse);
        return false;
    }
    // Without a scheme only a text the shell takes for a web address: one that
    // begins "www."; a bare word opens nothing.
    if (!target.contains(QLatin1String("://"))
        && !TrimBlanks(target).startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
        DebugLog(QStringLiteral("Open: Adresse abgelehnt: ") + target);
        return false;
    }
    return webOeffnen(target);
}
