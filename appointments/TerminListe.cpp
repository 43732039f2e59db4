// TerminListe – the appointment list model.
#include "TerminListe.h"

#include "Codepage.h"
#include "Dialog.h"
#include "Ini.h"
#include "Namen.h"
#include "Ordner.h"
#include "Protokoll.h"
#include "Schreibweise.h"
#include "Schritt.h"
#include "Texte.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "Zahlformat.h"

#include <algorithm>
#include <cstring>

namespace {

// The weekday of the date key seen last: a sorted list holds runs of one date.
struct LetzterTag {
    char16_t schluessel[8] = {};
    QString name;
};

// DisplayLine, computed without a date parser for the common eight-digit key.
QString anzeigeZeile(const QString &r, LetzterTag &letzter)
{
    if (r.size() < 8)
        return DisplayLine(r);
    const QStringView v(r);
    if (letzter.name.isNull() || std::memcmp(v.data(), letzter.schluessel, sizeof letzter.schluessel) != 0) {
        int wert[3] = {0, 0, 0};
        const int laenge[3] = {4, 2, 2};
        int pos = 0;
        for (int t = 0; t < 3; ++t)
            for (int k = 0; k < laenge[t]; ++k, ++pos) {
                const char16_t c = r[pos].unicode();
                if (c < u'0' || c > u'9')
                    return DisplayLine(r);
                wert[t] = wert[t] * 10 + (c - u'0');
            }
        const QDate d(wert[0], wert[1], wert[2]);
        if (!d.isValid())
            return DisplayLine(r);
        std::memcpy(letzter.schluessel, v.data(), sizeof letzter.schluessel);
        letzter.name = Namen::wochentagKurz(d.dayOfWeek());
    }
    // "dd.mm.yyyy", a blank, the weekday, ": " and the message, written in place.
    const QStringView meldung = r.size() > 37 ? v.mid(37) : QStringView();
    const qsizetype kopf = 11 + letzter.name.size() + 2;
    QString zeile(kopf + meldung.size(), Qt::Uninitialized);
    QChar *z = zeile.data();
    const QChar *k = r.constData();
    const QChar datum[11] = {k[6], k[7], u'.', k[4], k[5], u'.', k[0], k[1], k[2], k[3], u' '};
    std::copy_n(datum, 11, z);
    std::copy_n(letzter.name.constData(), letzter.name.size(), z + 11);
    z[kopf - 2] = u':';
    z[kopf - 1] = u' ';
    std::copy_n(meldung.data(), meldung.size(), z + kopf);
    return zeile;
}

QString haltbar(const QString &text, QString *fremd)
{
    if (Codepage::canEncode(text))
        return text;
    *fremd += Codepage::unencodable(text);
    return Codepage::keepEncodable(text);
}

} // namespace

TerminListe::TerminListe()
    : DummyRecordKey(DummyRecordKeyFuer(Uhr::today()))
{
}

void TerminListe::FieldsToRecord()
{
    if (CurrentIndex < 0 || CurrentIndex >= ListeTermine.size())
        return;
    QString fremd;
    TerminFelder f;
    f.datum = haltbar(felder.datum, &fremd);
    f.von = haltbar(felder.von, &fremd);
    f.bis = haltbar(felder.bis, &fremd);
    f.filter = haltbar(felder.filter, &fremd);
    f.zyklus = haltbar(felder.zyklus, &fremd);
    f.adresse = haltbar(felder.adresse, &fremd);
    f.meldung = haltbar(felder.meldung, &fremd);
    if (!fremd.isEmpty())
        zeichenWeggelassen(fremd);
    const TerminRecord record = TerminAusFeldern(f);
    const TerminRecord &alt = ListeTermine.at(CurrentIndex);
    if (record == alt)
        return;
    // A record is kept as the file spells it until it is edited: fields that
    // show it as it stands (it was only selected or saved) leave it. A line
    // without a message column (the placeholder, a new blank line) is built.
    if (alt.size() > TerminSpalte::Meldung.start && felder == FelderAusTermin(alt))
        return;
    ListeTermine[CurrentIndex] = record;
    Unsaved = 1;
    const QString zeile = DisplayLine(record);
    if (CurrentIndex < ListeAnzeige.size() && ListeAnzeige.at(CurrentIndex) != zeile) {
        ListeAnzeige[CurrentIndex] = zeile;
        if (rueckrufe.listeGeaendert)
            rueckrufe.listeGeaendert();
    }
}

void TerminListe::ShowCurrent(Zeigen art)
{
    if (!TerminTest())
        return;
    if (CurrentIndex < 0 || CurrentIndex >= ListeTermine.size())
        return;
    const TerminRecord &record = ListeTermine.at(CurrentIndex);
    felder = FelderAusTermin(record);
    // Setting the message field is an edit of it, as in the window: a record
    // not in the built form (the placeholder) is thereby rewritten in it. A
    // line whose key is no date would lose its text that way; it stays as it
    // stands until the user edits it.
    if (SchluesselAlsDatum(record) && (art == Zeigen::Speichern || record == DummyRecordKey))
        STMeldung_Change();
    if (rueckrufe.anzeigen)
        rueckrufe.anzeigen();
}

void TerminListe::StoreFields(int refresh)
{
    if (FillingFields)
        return;
    FieldsToRecord();
    CurrentIndex = ListIndex;
    if (refresh == 1)
        ShowCurrent();
    if (rueckrufe.anzeigen)
        rueckrufe.anzeigen();
}

void TerminListe::RebuildDisplayList()
{
    ListeAnzeige.clear();
    ListeAnzeige.reserve(ListeTermine.size());
    LetzterTag letzter;
    for (const QString &r : std::as_const(ListeTermine))
        ListeAnzeige.append(anzeigeZeile(r, letzter));
    if (rueckrufe.listeGeaendert)
        rueckrufe.listeGeaendert();
    if (CurrentIndex < 0) {
        ListIndex = -1;
        return;
    }
    if (ListeAnzeige.isEmpty())
        return;
    auswaehlen(CurrentIndex < ListeAnzeige.size() ? CurrentIndex : 0);
}

bool TerminListe::TerminTest()
{
    if (ListeTermine.isEmpty()) {
        ListeTermine.append(DummyRecordKey);
        ListeAnzeige.append(SchluesselZuDatum(DummyRecordKey) + u' ');
        DebugLog(QStringLiteral("Keine Termine, erstelle Dummy-Meldung"));
        if (rueckrufe.listeGeaendert)
            rueckrufe.listeGeaendert();
    }
    if (CurrentIndex < 0)
        CurrentIndex = 0;
    if (CurrentIndex > ListeAnzeige.size() - 1)
        CurrentIndex = static_cast<int>(ListeAnzeige.size()) - 1;
    if (ListeAnzeige.size() == ListeTermine.size())
        return true;
    const QString pfad = ProperCase(DateiTermine);
    const QString text = QStringLiteral("Es ist ein Verwaltungsproblem innerhalb der Termin-Datei '") + pfad
                         + QStringLiteral("' aufgetreten (") + QString::number(ListeAnzeige.size())
                         + QStringLiteral(" : ") + QString::number(ListeTermine.size())
                         + QStringLiteral(")~~Wenn möglich sollten Sie die Datei '") + pfad
                         + QStringLiteral("' aus einer Datensicherung zurückspielen.~~Möchten Sie trotzdem fortfahren.");
    // At the end "fortfahren" keeps the records: its Cancel would end the save.
    const int antwort = Dialog::msgBox(PrepareMsgText(text), Dialog::OKCancel | Dialog::Critical | Dialog::AmEndeButton1,
                                       QStringLiteral("Zuvrigs-Delvor TerminTest"));
    if (antwort == Dialog::Cancel) {
        beenden();
        return false;
    }
    return true;
}

void TerminListe::auswaehlen(int index, Zeigen art)
{
    if (index < -1 || index >= ListeAnzeige.size())
        return;
    ListIndex = index;
    if (rueckrufe.listeGeaendert)
        rueckrufe.listeGeaendert();
    if (index >= 0)
        ListeAnzeige_Click(art);
}

void TerminListe::ListeAnzeige_Click(Zeigen art)
{
    if (ListIndex < 0 || ListIndex >= ListeTermine.size())
        return;
    CurrentIndex = ListIndex;
    UndoRecord = ListeTermine.at(CurrentIndex);
    UndoDisplayLine = CurrentIndex < ListeAnzeige.size() ? ListeAnzeige.at(CurrentIndex) : QString();
    ShowCurrent(art);
}

void TerminListe::STMeldung_Change()
{
    StoreFields(0);
}

void TerminListe::status(const QString &text) const
{
    if (rueckrufe.status)
        rueckrufe.status(text);
}

void TerminListe::sanduhr(bool an) const
{
    if (rueckrufe.sanduhr)
        rueckrufe.sanduhr(an);
}

bool TerminListe::fehlerMelden(const Fehler &fehler, const QString &schrittText) const
{
    const int antwort = rueckrufe.fehler ? rueckrufe.fehler(fehler, schrittText) : ErrorHandler(fehler, schrittText);
    return antwort == FehlerAntwort::Weiter;
}

void TerminListe::beenden()
{
    m_beendet = true;
    if (rueckrufe.beenden)
        rueckrufe.beenden();
}

void TerminListe::zeichenWeggelassen(const QString &zeichen)
{
    if (m_zeichenGemeldet)
        return;
    m_zeichenGemeldet = true;
    Dialog::msgBox(PrepareMsgText(QStringLiteral("Diese Zeichen kann die Termin-Datei nicht speichern: »") + zeichen
                                  + QStringLiteral("«~~Sie werden im Termin weggelassen.")),
                   Dialog::OKOnly | Dialog::Exclamation, QStringLiteral("Zuvrigs-Delvor"));
}
