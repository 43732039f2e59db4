// OrdnerTest – what the data folder tests share: files made in a folder, a
// folder's contents, and a write bit taken off for a while.
#pragma once

#include "TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

[[maybe_unused]] void anlegen(const QString &ordner, const QStringList &namen)
{
    QDir().mkpath(ordner);
    for (const QString &n : namen)
        TestUmgebung::writeFile(ordner + u'/' + n, {QStringLiteral("x")});
}

// Every entry of the folder, hidden ones included, sorted.
[[maybe_unused]] QStringList inhalt(const QString &ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Takes the write bits off a file or folder while it lives.
class Schreibschutz
{
public:
    explicit Schreibschutz(const QString &pfad)
        : m_pfad(pfad)
        , m_vorher(QFile::permissions(pfad))
    {
        QFile::setPermissions(pfad, m_vorher & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup
                                                 | QFile::WriteOther));
    }
    ~Schreibschutz() { QFile::setPermissions(m_pfad, m_vorher); }
    Schreibschutz(const Schreibschutz &) = delete;
    Schreibschutz &operator=(const Schreibschutz &) = delete;

private:
    QString m_pfad;
    QFile::Permissions m_vorher;
};

} // namespace
