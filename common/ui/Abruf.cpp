// Abruf – an awaited fetch through QNetworkAccessManager.
#include "Abruf.h"

#include "Updatepruefung.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

AbrufErgebnis Abrufen(const QString &adresse, int grenzeMs)
{
    AbrufErgebnis e;
    const QUrl url(adresse.trimmed());
    if (!AdresseErlaubt(url)) {
        e.fehler = QStringLiteral("Adresse abgelehnt (nur https): ") + adresse.trimmed();
        return e;
    }
    QNetworkAccessManager netz;
    QNetworkRequest anfrage(url);
    anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    anfrage.setTransferTimeout(grenzeMs);
    QNetworkReply *antwort = netz.get(anfrage);
    QEventLoop warten;
    QObject::connect(antwort, &QNetworkReply::finished, &warten, &QEventLoop::quit);
    // A second guard for a server that keeps the connection open without data.
    QTimer grenze;
    grenze.setSingleShot(true);
    QObject::connect(&grenze, &QTimer::timeout, antwort, &QNetworkReply::abort);
    grenze.start(grenzeMs + 1000);
    if (!antwort->isFinished())
        warten.exec();
    const int status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl ziel = antwort->url();
    if (antwort->error() != QNetworkReply::NoError) {
        e.fehler = antwort->errorString();
    } else if (status != 200) {
        e.fehler = QStringLiteral("HTTP-Status %1").arg(status);
    } else if (!AdresseErlaubt(ziel)) {
        e.fehler = QStringLiteral("Weiterleitung abgelehnt: ") + ziel.toString();
    } else {
        e.ok = true;
        e.daten = antwort->readAll();
    }
    delete antwort;
    return e;
}
