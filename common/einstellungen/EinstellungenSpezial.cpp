// EinstellungenSpezial – the special settings input.
#include "EinstellungenSpezial.h"

#include "Dialog.h"
#include "Ini.h"
#include "Muster.h"
#include "Ordner.h"
#include "Sanduhr.h"
#include "Tastenzustand.h"
#include "Texte.h"
#include "Uhr.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kTitel = QStringLiteral("Einstellungen spezial");

void info(const QString &text) { Dialog::msgBox(PrepareMsgText(text), Dialog::Information, kTitel); }

} // namespace

int SchreibrechtGeben(const QString &ordner, const QString &maske)
{
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir())
        return 0;
    const bool alles = maske == QLatin1String("*.*") || maske == QLatin1String("*");
    int fehler = 0;
    auto geben = [&fehler](const QString &pfad) {
        const QFile::Permissions rechte = QFile::permissions(pfad);
        if (!(rechte & QFile::WriteOwner) && !QFile::setPermissions(pfad, rechte | QFile::WriteOwner))
            ++fehler;
    };
    if (alles)
        geben(ordner);
    QDirIterator it(ordner, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        const QFileInfo fi = it.fileInfo();
        if (fi.isDir() ? alles : (alles || PasstZuMuster(fi.fileName().toLower(), maske.toLower())))
            geben(pfad);
    }
    return fehler;
}

bool EinstellungenSpezial(const SpezialDruck &drucken)
{
    info(QStringLiteral("Sie möchten spezialle Einstellungen vornehmen? Was bedeutetdas?") +
         QStringLiteral("~~Einige Einstellungen sind sehr exotisch und nur für den Einsatz nach Absprache gedacht. "
                        "Diese Funktion ermöglicht die einfache Handhabung dieser Einstellungen.") +
         QStringLiteral("~~*** Wie werden diese speziellen Einstellungen vorgenommen?") +
         QStringLiteral("~~Geben Sie die übermittelten Einstellungen in das Eingabefeld ein. Einige Funktionen werden "
                        "erst wirksam, wenn Sie das Programm neu starten.") +
         QStringLiteral("~~*** Was ist noch zu beachten?") +
         QStringLiteral("~~Die Einstellungen werden in der Regel lokal vorgenommen, d. h. wenn Sie das Programm "
                        "innerhalb einer Netzwerk-Umgebung einsetzen, so müssen Sie die Einstellungen bei Bedarf "
                        "für jede Station vornehmen."));
    QString eingabe;
    if (!Dialog::inputBox(PrepareMsgText(QStringLiteral("Geben Sie jetzt die Einstellungen ein. Achten Sie bitte auf "
                                                        "das Semikolon.")),
                          kTitel, &eingabe))
        return false;
    const QString antwort = eingabe.trimmed();
    if (antwort.isEmpty())
        return false;
    const QString wort = antwort.toLower();
    OrdnerSicherstellen();

    if (wort == QLatin1String("-r")) {
        {
            Sanduhr sanduhr;
            for (const QString &ordner : {ordnerPrg, ordnerDat, ordnerCfg}) {
                SchreibrechtGeben(ordner, QStringLiteral("*.*"));
                WaitSeconds(0.5f);
            }
            SchreibrechtGeben(ordnerSub, QStringLiteral("zuvr*.ini"));
            WaitSeconds(0.5f);
        }
        info(QStringLiteral("Es wurde versucht den Schreibschutz zu entfernen.~~Bitte beenden Sie jetzt das Programm "
                            "und starten Sie es neu."));
        return false;
    }
    if (wort == QLatin1String("+debug") || wort == QLatin1String("-debug")) {
        const bool an = wort.startsWith(u'+');
        IniWrite(QStringLiteral("Zuvrig.ini"), QStringLiteral("Allgemein"), QStringLiteral("DebugMode"),
                 an ? QStringLiteral("1") : QStringLiteral("0"));
        info(an ? QStringLiteral("Der Debug-Modus wurde aktiviert.") : QStringLiteral("Der Debug-Modus wurde deaktiviert."));
        return false;
    }
    if (wort == QLatin1String("schreibtest")) {
        QString text;
        {
            Sanduhr sanduhr;
            const QString wert = QString::number(qRound(Uhr::time().msecsSinceStartOfDay() / 1000.0));
            IniWrite(QStringLiteral("Zuvrig.ini"), QStringLiteral("Allgemein"), QStringLiteral("Schreibtest"), wert);
            const QString gelesen = IniRead(QStringLiteral("Zuvrig.ini"), QStringLiteral("Allgemein"),
                                            QStringLiteral("Schreibtest"), QStringLiteral("?"));
            text = QStringLiteral("Der Schreib-/Lesetest für Einstellungen in ~ ") + ordnerSub +
                   QStringLiteral("/Zuvrig.ini~ist ") +
                   (gelesen == wert ? QStringLiteral("in Ordnung.") : QStringLiteral("fehlerhaft!!!"));
        }
        info(text);
        return false;
    }

    // General form: file;section;key;value, anything behind ignored.
    const QStringList felder = (antwort + QStringLiteral(";;;;;")).split(u';');
    const QString datei = felder.at(0);
    const QString abschnitt = felder.at(1);
    const QString schluessel = felder.at(2);
    const QString wert = felder.at(3);
    if (schluessel.trimmed().isEmpty()) {
        Dialog::msgBox(PrepareMsgText(QStringLiteral("Überprüfen Sie bitte noch einmal Ihre Eingabe »") + antwort +
                                      QStringLiteral("«.")),
                       Dialog::Critical, kTitel);
        return false;
    }
    const QString alt = IniRead(datei, abschnitt, schluessel, QString());
    const QString neu = IniWrite(datei, abschnitt, schluessel, wert);
    const QString bericht = PrepareMsgText(QStringLiteral("Entsprechend Ihrer Eingabe~~»") + antwort +
                                           QStringLiteral("«~~wurde der Wert von~~»") + alt +
                                           QStringLiteral("«~~in~~»") + neu + QStringLiteral("«~~geändert.~~"));
    if (Dialog::msgBox(bericht + QStringLiteral("Wünschen Sie einen Ausdruck?"),
                       Dialog::YesNo | Dialog::DefaultButton2 | Dialog::Information, kTitel) == Dialog::Yes &&
        drucken)
        drucken(bericht);
    return true;
}
