// TestProzess – recorder, executable files and file bytes for tests.
#include "TestProzess.h"

#include "Prozess.h"

#include <QDir>
#include <QFile>

TestAufzeichnung::TestAufzeichnung()
{
    Prozess::aufzeichnen(true);
    Prozess::setAntwort(true);
    Prozess::aufzeichnungLoeschen();
}

TestAufzeichnung::~TestAufzeichnung()
{
    Prozess::aufzeichnen(false);
    Prozess::setAntwort(true);
    Prozess::aufzeichnungLoeschen();
}

QString testProgramm(const QString &ordner, const QString &name)
{
    QDir().mkpath(ordner);
    const QString pfad = ordner + u'/' + name;
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly)) {
        f.write("#!/bin/true\n");
        f.close();
    }
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return pfad;
}

QByteArray testDateiBytes(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
