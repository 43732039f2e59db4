// Datensicherung – the copy of a backup: which files an item means, where
// each goes below the backup folder, and the copy itself (no shell, no batch
// file; safe to run on a worker thread).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

// The items of a backup, in order: the program folder and the data folder
// (each with a final "/"), the settings files "<settings folder>/Zuvr*.ini",
// then the two extras as given; empty items left out.
QStringList SicherungsPosten(const QString &extra1, const QString &extra2);

// An item as the confirmation lists it: a folder item (final "/" or "\")
// without its final separators and with "/*.*" appended, any other unchanged.
QString SicherungsPostenText(const QString &posten);

// Where a path goes: the backup folder, "/" and the path with its root
// removed (the leading separators, and a drive "C:" or network root
// "\\server\share" in front of them). "/home/a/Daten" into "/mnt/S" gives
// "/mnt/S/home/a/Daten".
QString SicherungsZiel(const QString &sicherungsOrdner, const QString &pfad);

// Why a backup into that folder is refused ("~" line breaks), "" when it is
// not: the folder lies at or inside a folder item (the program or the data
// folder), or such a folder inside it; either way nothing would be copied.
QString SicherungsOrdnerAbgelehnt(const QString &sicherungsOrdner, const QStringList &posten);

struct SicherungsDatei
{
    QString quelle;
    QString ziel;
};

// The files of the items with their targets: a folder item every file below
// it, any other item the files matching its name or mask (any case) in its
// folder and the folders below, as a recursive copy would take them. Links to
// folders are not followed; nothing at or below the backup folder is taken;
// a file that two items take (in its real folder) is listed once.
QList<SicherungsDatei> SicherungsDateien(const QStringList &posten, const QString &sicherungsOrdner);

struct SicherungsErgebnis
{
    int kopiert = 0;
    QStringList fehler; // the sources that could not be copied
    QStringList gruende; // for each of them the German reason, naming the file
    bool angehalten = false; // stopped before every file was taken
};

// Copies each file to its target through the checked write (folders
// created, an older copy replaced only once the new one is complete and on
// disk, the modification time kept) and goes on after a failure: a full disk
// or a refused write leaves the older copy whole and counts the file failed;
// so does a pipe, socket or device, which is never opened. fortschritt (may
// be empty) gets the number done and the total after each file; it is called
// on the copying thread. Once halt (may be null; set from another thread)
// is true the copy stops between two pieces of a file: the file being copied
// and the ones after it are neither copied nor counted (its target stays as
// it was), and angehalten is set.
SicherungsErgebnis SicherungKopieren(const QList<SicherungsDatei> &dateien,
                                     const std::function<void(int erledigt, int gesamt)> &fortschritt = {},
                                     const std::atomic<bool> *halt = nullptr);
