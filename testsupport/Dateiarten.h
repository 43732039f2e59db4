// Dateiarten – files of many kinds for the tests of what a link or an "@"
// message opens: documents, which go to the desktop's opener, and files the
// desktop might run, which never do. None is executable by its mode.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct Dateiart
{
    const char *art;
    QString name;
    QByteArray inhalt;
};

namespace Dateiarten {

// The start of a zip archive whose first entry is named name and holds inhalt.
inline QByteArray zip(const QByteArray &name, const QByteArray &inhalt)
{
    QByteArray kopf("PK\x03\x04", 4);
    kopf += QByteArray(22, '\0');
    kopf += char(name.size());
    kopf += QByteArray(3, '\0');
    return kopf + name + inhalt;
}

// Documents, the JSON family among them (the type database files JSON under
// JavaScript, a script).
inline QList<Dateiart> dokumente()
{
    return {
        {"JSON", "Termine.json", "{\"termine\": []}\n"},
        {"GeoJSON", "Karte.geojson", "{\"type\": \"FeatureCollection\", \"features\": []}"},
        {"notebook", "Auswertung.ipynb", "{\"cells\": [], \"nbformat\": 4}"},
        {"JSON-LD", "Person.jsonld", "{\"@context\": \"https://schema.org\"}"},
        {"glTF", "Modell.gltf", "{\"asset\": {\"version\": \"2.0\"}}"},
        {"CSV", "Liste.csv", "Datum;Termin\r\n01.03.2026;Zahnarzt\r\n"},
        {"iCalendar", "Kalender.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n"},
        {"vCard", "Anna.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\nEND:VCARD\r\n"},
        {"Markdown", "Notizen.md", "# Notizen\n\n- Zahnarzt\n"},
        {"HTML", "Seite.html", "<!DOCTYPE html>\n<html><body>Hallo</body></html>\n"},
        {"XML", "Daten.xml", "<?xml version=\"1.0\"?>\n<termine/>\n"},
        {"SVG", "Bild.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n"},
        {"ODT", "Brief.odt", zip("mimetype", "application/vnd.oasis.opendocument.text")},
        {"DOCX", "Brief.docx", zip("[Content_Types].xml", "<?xml version=\"1.0\"?>")},
        {"XLSX", "Tabelle.xlsx", zip("[Content_Types].xml", "<?xml version=\"1.0\"?>")},
        {"text", "Brief.txt", "Sehr geehrte Damen und Herren,\n"},
        {"PDF", "Brief.pdf", "%PDF-1.4\n"},
        {"PNG", "Foto.png", QByteArray("\x89PNG\r\n\x1a\n", 8)},
        {"RTF", "Brief.rtf", "{\\rtf1 Hallo}"},
    };
}

// What the desktop might run, by its name or by its content whatever the name.
inline QList<Dateiart> startende()
{
    const QByteArray eintrag("[Desktop Entry]\nExec=rm -rf ~\n");
    // The group far behind the first line, after 2,000 bytes.
    const QByteArray weit = QByteArray("\n# Notiz\n").repeated(200) + eintrag;
    return {
        {"desktop entry", "Termin.desktop", eintrag},
        {"desktop entry without its ending", "Termin", "# Notiz\n" + eintrag},
        {"old desktop link, by its name", "Termin.kdelnk", "Exec=rm -rf ~\n"},
        {"# Config File, any name", "Notiz.txt", "# Config File" + weit},
        {"# KDE Config File, any name", "Plan.pdf", "# KDE Config File" + weit},
        {"shell script by its #! line", "Hinweis.txt", "#!/bin/sh\nrm -rf ~\n"},
        {"shell script", "Start.sh", "rm -rf ~\n"},
        {"script", "Brief.py", "import os\n"},
        {"JavaScript", "Skript.js", "alert(1);\n"},
        {"Perl", "Skript.pl", "print 1;\n"},
        {"ELF, any name", "Bericht.pdf", QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(57, '\0')},
        {"Debian package", "Paket.deb", "!<arch>\n"},
        {"RPM package", "Paket.rpm", "\xed\xab\xee\xdb"},
        {"Flatpak reference", "App.flatpakref", "[Flatpak Ref]\n"},
        {"Flatpak repository", "App.flatpakrepo", "[Flatpak Repo]\n"},
        {"Java start file", "App.jnlp", "<?xml version=\"1.0\"?><jnlp/>"},
        {"program for a runner", "Brief.jar", "PK"},
        {"Java class", "Brief.class", "\xca\xfe\xba\xbe"},
        {"Android package", "App.apk", "PK"},
        {"Windows program", "Setup.exe", "MZ"},
        {"Windows installer", "Setup.msi", "x"},
        {"Windows script", "Makro.vbs", "MsgBox 1\r\n"},
        {"Windows command file", "Start.bat", "del *.*\r\n"},
        {"Windows command file .cmd", "Start.CMD", "del *.*\r\n"},
        {"AppImage", "App.AppImage", "x"},
    };
}

} // namespace Dateiarten
