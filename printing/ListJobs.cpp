// ListJobs – list jobs and list printing.
#include "ListJobs.h"

#include "Drucker.h"
#include "Fehler.h"
#include "Fusszeile.h"
#include "Kalenderdatei.h"
#include "Muster.h"
#include "Protokoll.h"
#include "Schritt.h"
#include "Sanduhr.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Z_Alles.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QListWidget>

namespace {

QStringList eintraege(const QListWidget *l)
{
    QStringList e;
    for (int i = 0; i < l->count(); ++i)
        e << l->item(i)->text();
    return e;
}

QStringList eintraege(const QComboBox *c)
{
    QStringList e;
    for (int i = 0; i < c->count(); ++i)
        e << c->itemText(i);
    return e;
}

void setzen(QListWidget *l, const QStringList &e)
{
    l->clear();
    l->addItems(e);
}

void setzen(QComboBox *c, const QStringList &e)
{
    const QString text = c->isEditable() ? c->currentText() : QString();
    c->clear();
    c->addItems(e);
    if (c->isEditable())
        c->setEditText(text);
}

// Runs the job on the widget's entries and puts them back when they changed.
template <class W, class F>
void aufWidget(W *w, F &&job)
{
    if (!w)
        return;
    QStringList e = eintraege(w);
    const QStringList vorher = e;
    job(&e);
    if (e != vorher)
        setzen(w, e);
}

QString trennerOder(const QString &trenner) { return trenner.isEmpty() ? QStringLiteral(";") : trenner; }

} // namespace

int ListLoadFile(QStringList *liste, const QString &pfad)
{
    Sanduhr sanduhr;
    if (!FileExists(pfad))
        return 0;
    bool ok = false;
    const QStringList zeilen = TextDatei::readLines(pfad, &ok);
    if (!ok)
        FehlerAusloesen(FehlerNr::PfadDateiZugriff, FehlerText(FehlerNr::PfadDateiZugriff), pfad);
    liste->append(zeilen);
    return 0;
}

int ListLoadFile(QListWidget *liste, const QString &pfad)
{
    aufWidget(liste, [&](QStringList *e) { ListLoadFile(e, pfad); });
    return 0;
}

int ListLoadFile(QComboBox *liste, const QString &pfad)
{
    aufWidget(liste, [&](QStringList *e) { ListLoadFile(e, pfad); });
    return 0;
}

QString ListJoin(const QStringList &liste, const QString &trenner)
{
    const QString t = trennerOder(trenner);
    QString ergebnis;
    for (const QString &e : liste)
        ergebnis += e + t;
    return ergebnis;
}

QString ListJoin(const QListWidget *liste, const QString &trenner) { return ListJoin(eintraege(liste), trenner); }
QString ListJoin(const QComboBox *liste, const QString &trenner) { return ListJoin(eintraege(liste), trenner); }

void ListSplit(QStringList *liste, const QString &text, const QString &trenner)
{
    const QChar t = trennerOder(trenner).at(0);
    liste->clear();
    for (const QString &teil : text.split(t))
        if (!teil.isEmpty())
            liste->append(teil);
}

void ListSplit(QListWidget *liste, const QString &text, const QString &trenner)
{
    aufWidget(liste, [&](QStringList *e) { ListSplit(e, text, trenner); });
}

void ListSplit(QComboBox *liste, const QString &text, const QString &trenner)
{
    aufWidget(liste, [&](QStringList *e) { ListSplit(e, text, trenner); });
}

void ListRemoveDuplicates(QStringList *liste)
{
    Sanduhr sanduhr;
    QStringList ergebnis;
    for (const QString &e : std::as_const(*liste))
        if (!ergebnis.contains(e, Qt::CaseSensitive))
            ergebnis << e;
    *liste = ergebnis;
}

void ListRemoveDuplicates(QListWidget *liste) { aufWidget(liste, [](QStringList *e) { ListRemoveDuplicates(e); }); }
void ListRemoveDuplicates(QComboBox *liste) { aufWidget(liste, [](QStringList *e) { ListRemoveDuplicates(e); }); }

void ListRemoveAdjacentDuplicates(QStringList *liste)
{
    Sanduhr sanduhr;
    // One pass from the end gives the same result as restarting after each
    // removal: of a run of equal neighbours the last entry stays.
    QStringList ergebnis;
    for (qsizetype i = 0; i < liste->size(); ++i) {
        if (i + 1 < liste->size() && liste->at(i).compare(liste->at(i + 1), Qt::CaseInsensitive) == 0)
            continue;
        ergebnis << liste->at(i);
    }
    *liste = ergebnis;
}

void ListRemoveAdjacentDuplicates(QListWidget *liste)
{
    aufWidget(liste, [](QStringList *e) { ListRemoveAdjacentDuplicates(e); });
}

void ListRemoveAdjacentDuplicates(QComboBox *liste)
{
    aufWidget(liste, [](QStringList *e) { ListRemoveAdjacentDuplicates(e); });
}

QString ListMuster(const QString &muster)
{
    QString m = muster.trimmed().toLower();
    if (!m.startsWith(u'*'))
        m.prepend(u'*');
    if (!m.endsWith(u'*'))
        m.append(u'*');
    return m;
}

void ListRemoveMatching(QStringList *liste, const QString &muster)
{
    if (muster.trimmed().isEmpty())
        return;
    const QString m = ListMuster(muster);
    QStringList bleiben;
    for (const QString &e : std::as_const(*liste))
        if (!PasstZuMuster(e.toLower(), m))
            bleiben << e;
    *liste = bleiben;
}

void ListRemoveMatching(QListWidget *liste, const QString &muster)
{
    aufWidget(liste, [&](QStringList *e) { ListRemoveMatching(e, muster); });
}

void ListRemoveMatching(QComboBox *liste, const QString &muster)
{
    aufWidget(liste, [&](QStringList *e) { ListRemoveMatching(e, muster); });
}

int ListSelectMatching(const QStringList &liste, QList<bool> *auswahl, const QString &muster, bool loeschen)
{
    Sanduhr sanduhr;
    const QString m = ListMuster(muster);
    while (auswahl->size() < liste.size())
        auswahl->append(false);
    int anzahl = 0;
    for (qsizetype i = 0; i < liste.size(); ++i) {
        if (loeschen)
            (*auswahl)[i] = false;
        if (PasstZuMuster(liste.at(i).toLower(), m)) {
            (*auswahl)[i] = true;
            ++anzahl;
        }
    }
    return anzahl;
}

int ListSelectMatching(QListWidget *liste, const QString &muster, bool loeschen)
{
    if (!liste)
        return 0;
    QList<bool> auswahl;
    for (int i = 0; i < liste->count(); ++i)
        auswahl << liste->item(i)->isSelected();
    const int anzahl = ListSelectMatching(eintraege(liste), &auswahl, muster, loeschen);
    for (int i = 0; i < liste->count(); ++i)
        Ueberspringen([&] { liste->item(i)->setSelected(auswahl.at(i)); });
    return anzahl;
}

void ListCopy(const QStringList &quelle, QStringList *ziel)
{
    Sanduhr sanduhr;
    *ziel = quelle;
}

void ListCopy(const QListWidget *quelle, QListWidget *ziel)
{
    Sanduhr sanduhr;
    setzen(ziel, eintraege(quelle));
    ziel->update();
}

void ListCopy(const QComboBox *quelle, QComboBox *ziel)
{
    Sanduhr sanduhr;
    setzen(ziel, eintraege(quelle));
    ziel->update();
}

void ComboRecentUpdate(QStringList *eintraege, const QString &text, int n)
{
    QStringList ergebnis;
    for (int k = 0; k < n; ++k) {
        const QString slot = k == 0 ? text : (k - 1 < eintraege->size() ? eintraege->at(k - 1) : QString());
        if (k > 0 && slot.compare(text, Qt::CaseInsensitive) == 0)
            continue;
        ergebnis << slot;
    }
    *eintraege = ergebnis;
}

void ComboRecentUpdate(QComboBox *combo, int n)
{
    if (!combo)
        return;
    const QString text = combo->currentText();
    QStringList e = eintraege(combo);
    ComboRecentUpdate(&e, text, n);
    combo->clear();
    combo->addItems(e);
    if (!e.isEmpty()) {
        combo->setCurrentIndex(0);
        if (combo->isEditable()) {
            combo->setEditText(e.first());
            combo->lineEdit()->setSelection(0, int(e.first().size()));
        }
    }
}

bool ListPrint(Drucker &printer, const QStringList &liste, const QString &kopf, const QString &fontName,
               double fontSize, double left)
{
    Sanduhr sanduhr;
    int fehlerAnzahl = 0;
    Fehler erster;
    // Every step is tried; a failure is logged and the printing goes on.
    auto schritt = [&](const char *name, auto &&f) {
        try {
            f();
        } catch (...) {
            const Fehler fehler = FehlerAus(std::current_exception());
            if (fehlerAnzahl++ == 0)
                erster = fehler;
            DebugLog(QStringLiteral("ListPrint: %1 fehlgeschlagen: %2 %3")
                         .arg(QString::fromLatin1(name))
                         .arg(fehler.nummer)
                         .arg(fehler.beschreibung));
        }
    };

    int seite = 0;
    for (qsizetype i = 0; i < liste.size(); ++i) {
        bool neu = i == 0;
        schritt("Seitenprüfung", [&] {
            if (!neu && printer.currentY() + printer.textHeight(QStringLiteral("Ay")) > printer.scaleHeight())
                neu = true;
        });
        if (neu) {
            if (i > 0)
                schritt("neue Seite", [&] { printer.newPage(); });
            ++seite;
            schritt("Schrift", [&] {
                printer.setFontName(fontName.isEmpty() ? QStringLiteral("Arial") : fontName);
                printer.setFontSize(fontSize <= 4 ? 10 : fontSize);
                printer.setFontBold(false);
                printer.setFontItalic(false);
                printer.setScaleModeCm();
            });
            QString zeile = kopf;
            schritt("Kopfzeile", [&] {
                zeile = ReplaceNoCase(zeile, QStringLiteral("&[Seite]"), QString::number(seite));
                zeile = ReplaceNoCase(zeile, QStringLiteral("&[Datum]"), Uhr::today().toString(QStringLiteral("dd.MM.yyyy")));
                zeile = ReplaceNoCase(zeile, QStringLiteral("&[Zeit]"), Uhr::time().toString(QStringLiteral("hh:mm")));
            });
            schritt("Kopfzeile drucken", [&] {
                printer.setCurrentX(left);
                printer.setCurrentY(0.5);
                printer.setFontBold(true);
                printer.print(zeile);
                printer.setFontBold(false);
                printer.print(QString());
            });
        }
        schritt("Eintrag drucken", [&] {
            printer.setCurrentX(left);
            printer.print(liste.at(i));
        });
    }
    schritt("Fußzeile", [&] { PrintFooter(printer, left, false); });
    schritt("Ende des Dokuments", [&] { printer.endDoc(); });

    if (fehlerAnzahl > 0) {
        QString text = QStringLiteral("Es ist ein Fehler beim Drucken der Liste aufgetreten.");
        if (fehlerAnzahl > 1)
            text += QStringLiteral(" (%1 Fehler, siehe Debug-Protokoll)").arg(fehlerAnzahl);
        ErrorHandler(erster, text);
    }
    return fehlerAnzahl == 0;
}

// ---------------------------------------------------------------------------

double CountDaysByKind(const QDate &first, const QDate &last, int kind)
{
    Sanduhr sanduhr;
    if (!first.isValid() || !last.isValid())
        return -1;
    QDate von = std::min(first, last);
    const QDate bis = std::max(first, last);
    qint32 anzahl = 0;
    for (; von <= bis; von = von.addDays(1)) {
        const bool wochenende = von.dayOfWeek() >= 6;
        bool zaehlt = false;
        switch (kind) {
        case 0: zaehlt = true; break;
        case 10: zaehlt = !wochenende; break;
        case 11: zaehlt = !wochenende && FeiertagName(von).isEmpty(); break;
        case 20: zaehlt = wochenende; break;
        case 21: zaehlt = wochenende || !FeiertagName(von).isEmpty(); break;
        default: break;
        }
        if (zaehlt)
            ++anzahl;
    }
    return anzahl;
}

double CountDaysByKind(const QString &first, const QString &last, int kind)
{
    QDateTime a, b;
    if (!Schritt::textAlsDatum(first.trimmed(), &a) || !Schritt::textAlsDatum(last.trimmed(), &b))
        return -1;
    return CountDaysByKind(a.date(), b.date(), kind);
}
