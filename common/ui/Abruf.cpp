// Abruf – an awaited fetch through QNetworkAccessManager.
#include "Abruf.h"

#include "Updatepruefung.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

AbrufErgebnis Abrufen(const QString &adresse, qint64 hoechstens, int grenzeMs)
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
    // The body is taken as it comes, so no more than the limit is ever held.
    QByteArray daten;
    bool zuGross = false;
    const auto ueberGrenze = [&] {
        zuGross = true;
        daten.clear();
        antwort->abort();
    };
    QObject::connect(antwort, &QNetworkReply::metaDataChanged, &warten, [&] {
        const QVariant laenge = antwort->header(QNetworkRequest::ContentLengthHeader);
        if (!zuGross && laenge.isValid() && laenge.toLongLong() > hoechstens)
            ueberGrenze();
    });
    QObject::connect(antwort, &QNetworkReply::readyRead, &warten, [&] {
        if (zuGross)
            return;
        if (daten.size() + antwort->bytesAvailable() > hoechstens)
            ueberGrenze();
        else
            daten += antwort->readAll();
    });
    // A second guard for a server that keeps the connection open without data.
    QTimer grenze;
    grenze.setSingleShot(true);
    QObject::connect(&grenze, &QTimer::timeout, antwort, &QNetworkReply::abort);
    grenze.start(grenzeMs + 1000);
    if (!antwort->isFinished())
        warten.exec();
    // A loop left before the answer was left by the program's end: what
    // came so far counts for nothing.
    const bool programmende = !antwort->isFinished();
    if (programmende)
        antwort->abort();
    const int status = antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl ziel = antwort->url();
    if (programmende) {
        e.fehler = QStringLiteral("Abruf beim Programmende abgebrochen");
    } else if (zuGross) {
        e.fehler = QStringLiteral("Antwort größer als %1 Bytes, abgebrochen").arg(hoechstens);
    } else if (antwort->error() != QNetworkReply::NoError) {
        e.fehler = antwort->errorString();
    } else if (status != 200) {
        e.fehler = QStringLiteral("HTTP-Status %1").arg(status);
    } else if (!AdresseErlaubt(ziel)) {
        e.fehler = QStringLiteral("Weiterleitung abgelehnt: ") + ziel.toString();
    } else {
        daten += antwort->readAll();
        if (daten.size() > hoechstens) {
            e.fehler = QStringLiteral("Antwort größer als %1 Bytes, abgebrochen").arg(hoechstens);
        } else {
            e.ok = true;
            e.daten = std::move(daten);
        }
    }
    delete antwort;
    return e;
}
