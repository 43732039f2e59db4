// ProzessQt – the desktop's opener for Prozess::oeffnen.
#include "ProzessQt.h"

#include "Prozess.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace ProzessQt {

namespace {

constexpr int kAbfrageGrenzeMs = 5000;

// The type the desktop opens the address as: a local file's or folder's
// ("inode/directory"), else the scheme's handler.
QString typVon(const QUrl &adresse)
{
    if (adresse.isLocalFile())
        return QMimeDatabase().mimeTypeForFile(adresse.toLocalFile()).name();
    return QStringLiteral("x-scheme-handler/") + adresse.scheme().toLower();
}

bool kannOeffnen(const QUrl &adresse)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        return false;
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    const QString typ = typVon(adresse);
    if (xdgMime.isEmpty() || typ.isEmpty())
        return false;
    QProcess abfrage;
    abfrage.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), typ});
    if (!abfrage.waitForFinished(kAbfrageGrenzeMs)) {
        abfrage.kill();
        abfrage.waitForFinished(kAbfrageGrenzeMs);
        return false;
    }
    return abfrage.exitStatus() == QProcess::NormalExit && abfrage.exitCode() == 0
           && !abfrage.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

void install()
{
    Prozess::setOeffner([](const QUrl &adresse) { return QDesktopServices::openUrl(adresse); });
    Prozess::setOeffnenPruefung(kannOeffnen);
}

} // namespace ProzessQt
