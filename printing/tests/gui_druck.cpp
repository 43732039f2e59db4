// The printer object's position rules, word-wrapped printing and list
// printing: on the recording backend with exact metrics, and into PDF files
// read back with pdftotext.
#include "Drucker.h"
#include "ListJobs.h"
#include "Textdruck.h"

#include "Dialog.h"
#include "Fehler.h"
#include "Ini.h"
#include "Ordner.h"
#include "Schrift.h"
#include "TestUmgebung.h"
#include "TextDatei.h"
#include "Uhr.h"
#include "OhneDacOverride.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

#include <cerrno>

namespace {

using Eintrag = AufzeichnungsAusgabe::Eintrag;

// A printer on the recording backend; 10 pt: 0.2 cm a character, 0.5 cm a line.
struct Aufnahme
{
    std::shared_ptr<QList<Eintrag>> protokoll;
    AufzeichnungsAusgabe *ausgabe = nullptr;
    std::unique_ptr<Drucker> drucker;

    explicit Aufnahme(QSizeF bereich = QSizeF(19.0, 27.7))
    {
        auto a = std::make_unique<AufzeichnungsAusgabe>(bereich);
        ausgabe = a.get();
        protokoll = a->protokoll;
        drucker = std::make_unique<Drucker>(std::move(a), QStringLiteral("Test"));
    }

    // The printed texts as "x|y|text".
    QStringList texte() const
    {
        QStringList t;
        for (const Eintrag &e : *protokoll)
            if (e.art == QLatin1String("text"))
                t << QStringLiteral("%1|%2|%3").arg(e.x).arg(e.y).arg(e.text);
        return t;
    }
    QStringList arten() const
    {
        QStringList t;
        for (const Eintrag &e : *protokoll)
            t << e.art;
        return t;
    }
};

// The text of a PDF, one page or all.
QString pdfText(const QString &pfad, int seite = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (seite > 0)
        args << QStringLiteral("-f") << QString::number(seite) << QStringLiteral("-l") << QString::number(seite);
    args << QStringLiteral("--") << pfad << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfSeiten(const QString &pfad)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("--"), pfad});
    p.waitForFinished(20000);
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    const qsizetype i = info.indexOf(QStringLiteral("Pages:"));
    return i < 0 ? 0 : info.mid(i + 6).section(u'\n', 0, 0).trimmed().toInt();
}

} // namespace

class GuiDruck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestUmgebung>();
        OrdnerInit();
        Uhr::setFixed(QDateTime(QDate(2026, 12, 11), QTime(9, 30)));
        Dialog::clearScript();
        Dialog::clearShown();
    }
    void cleanup()
    {
        DruckerTest::zuruecksetzen();
        m_env.reset();
    }

    // ---- the printer object ------------------------------------------------

    void positionsregeln()
    {
        Aufnahme a;
        Drucker &d = *a.drucker;
        d.setFontSize(10);
        d.setCurrentX(2);
        d.printText(QStringLiteral("abc"));
        QCOMPARE(d.currentX(), 2.6);
        QCOMPARE(d.currentY(), 0.0);
        d.print(QStringLiteral("de"));
        QCOMPARE(d.currentX(), 0.0);
        QCOMPARE(d.currentY(), 0.5);
        d.printText(QStringLiteral("x\r\ny\rz"));
        QCOMPARE(d.currentY(), 1.5);
        QCOMPARE(d.currentX(), 0.2);
        QCOMPARE(d.textWidth(QStringLiteral("ab\r\nabcd")), 0.8);
        QCOMPARE(d.textHeight(QStringLiteral("ab\r\nabcd")), 1.0);
        // The origin moved by margins: x = 0 lies 1.5 cm in; a line end goes
        // to the left edge of the scale.
        d.setScaleLeft(-1.5);
        d.setScaleTop(-1);
        d.setCurrentX(0);
        d.setCurrentY(0);
        d.print(QStringLiteral("m"));
        QCOMPARE(d.currentX(), -1.5);
        QCOMPARE(a.texte().last(), QStringLiteral("1.5|1|m"));
        d.setScaleModeCm();
        QCOMPARE(d.scaleLeft(), 0.0);
        d.newPage();
        QCOMPARE(d.seite(), 2);
        QCOMPARE(d.currentY(), 0.0);
        d.endDoc();
        QCOMPARE(a.arten(), (QStringList{"begin", "text", "text", "text", "text", "text", "text", "page", "end"}));
        QCOMPARE(d.dokumente(), 1);
        // Orientation swaps the printable size.
        d.setOrientation(2);
        QCOMPARE(d.scaleWidth(), 27.7);
        QCOMPARE(d.orientation(), 2);
        d.setOrientation(7);
        QCOMPARE(d.orientation(), 2);
    }

    void fehlerDesDruckers()
    {
        Aufnahme a;
        a.ausgabe->fehlschlagen << QStringLiteral("begin");
        try {
            a.drucker->print(QStringLiteral("x"));
            QFAIL("no failure");
        } catch (const Fehler &f) {
            QCOMPARE(f.nummer, 482);
        }
    }

    // One document per end of document, each in its own PDF file.
    void pdfDokumente()
    {
        const QString pfad = m_env->root() + QStringLiteral("/liste.pdf");
        Drucker d(PdfAusgabe(pfad), QStringLiteral("Liste"));
        d.print(QStringLiteral("Erstes Dokument"));
        d.endDoc();
        d.print(QStringLiteral("Zweites Dokument"));
        d.endDoc();
        QCOMPARE(d.ziele(), (QStringList{pfad, m_env->root() + QStringLiteral("/liste (2).pdf")}));
        QVERIFY(pdfText(pfad).contains(QStringLiteral("Erstes Dokument")));
        QVERIFY(pdfText(d.ziele().last()).contains(QStringLiteral("Zweites Dokument")));
        QVERIFY(d.statusText().startsWith(QStringLiteral("Ausdruck gespeichert als ")));
    }

    // A PDF that cannot be written: full disk or a folder without write
    // right. The end of the document fails with Fehler 482 naming the file
    // and the reason, no broken file is left, an older file stays whole and
    // the document is not counted.
    void pdfNichtGeschrieben_data()
    {
        QTest::addColumn<bool>("festplatteVoll");
        QTest::addColumn<QString>("grund");
        QTest::newRow("full disk") << true << "der Datenträger ist voll";
        QTest::newRow("read-only folder") << false << "es fehlt die Berechtigung, im Ordner '%1' neue Dateien anzulegen";
    }
    void pdfNichtGeschrieben()
    {
        QFETCH(bool, festplatteVoll);
        QFETCH(QString, grund);
        const QString ordner = m_env->root() + QStringLiteral("/pdf");
        QVERIFY(QDir().mkpath(ordner));
        const QString pfad = ordner + QStringLiteral("/liste.pdf");
        QVERIFY(TextDatei::writeBytes(pfad, "alter Ausdruck"));
        if (festplatteVoll) {
            TextDatei::setStoerung([pfad](TextDatei::Schritt s, const QString &p) {
                return s == TextDatei::Schritt::Schreiben && p == pfad ? ENOSPC : 0;
            });
        } else {
            QVERIFY(QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        QString meldung;
        {
            OhneDacOverride ohneRechte;
            Drucker d(PdfAusgabe(pfad), QStringLiteral("Liste"));
            d.print(QStringLiteral("Zeile"));
            try {
                d.endDoc();
            } catch (const Fehler &f) {
                QCOMPARE(f.nummer, 482);
                meldung = f.beschreibung;
            }
            QCOMPARE(d.dokumente(), 0);
            QVERIFY(d.statusText().isEmpty());
        }
        TextDatei::setStoerung({});
        QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(meldung, QStringLiteral("Druckerfehler: Der Ausdruck konnte nicht abgeschlossen werden: Die Datei '")
                              + pfad + QStringLiteral("' konnte nicht geschrieben werden: ") + grund.arg(ordner) + u'.');
        QCOMPARE(TextDatei::readAll(pfad), QStringLiteral("alter Ausdruck"));
        QCOMPARE(QDir(ordner).entryList(QDir::Files), QStringList{QStringLiteral("liste.pdf")});
    }

    // No printer installed: a PDF in the documents folder named after the
    // printout and the date, never over an existing file. A printout of
    // several documents goes on with the day's series: "(3)", "(4)", never
    // "(2) (2)".
    void ohneDrucker()
    {
        DruckerTest::setDrucker({});
        const QString ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        auto pfad = [&](const char *name) { return ordner + u'/' + QString::fromUtf8(name); };
        const QList<QStringList> erwartet{
            {pfad("Terminliste 2026-12-11.pdf")},
            {pfad("Terminliste 2026-12-11 (2).pdf"), pfad("Terminliste 2026-12-11 (3).pdf")},
            {pfad("Terminliste 2026-12-11 (4).pdf"), pfad("Terminliste 2026-12-11 (5).pdf")},
        };
        for (int n = 0; n < erwartet.size(); ++n) {
            auto d = DruckerFuerAusdruck(QStringLiteral("Terminliste"), QStringLiteral("Drucken"));
            QVERIFY(d);
            for (int dok = 1; dok <= erwartet.at(n).size(); ++dok) {
                d->print(QStringLiteral("Zeile %1.%2").arg(n).arg(dok));
                d->endDoc();
            }
            QCOMPARE(d->ziele(), erwartet.at(n));
            QCOMPARE(d->statusText(), QStringLiteral("Ausdruck gespeichert als ") + erwartet.at(n).last());
            QVERIFY(pdfText(erwartet.at(n).last()).contains(QStringLiteral("Zeile %1.%2").arg(n).arg(erwartet.at(n).size())));
        }
        QCOMPARE(QDir(ordner).entryList(QDir::Files).size(), 5);
    }

    void ohneZuhause_data()
    {
        QTest::addColumn<QString>("zuhause");
        QTest::newRow("an der Wurzel") << "/";
        QTest::newRow("fehlt") << "fehlt";
    }
    // No printer, and no home known: there is no documents folder, and the
    // printout is refused with that reason in a plain box, no printer object
    // given; no folder is made, neither at the file system's root nor as a
    // home. A PDF file with no path begins no document, saying why.
    void ohneZuhause()
    {
        QFETCH(QString, zuhause);
        DruckerTest::setDrucker({});
        const QString anDerWurzel = QStringLiteral("/Documents");
        const QString fehlt = m_env->root() + QStringLiteral("/fehlt");
        const bool warDa = QFileInfo::exists(anDerWurzel);
        const auto aufraeumen = qScopeGuard([&] {
            if (!warDa)
                QDir(anDerWurzel).removeRecursively();
        });
        qunsetenv("XDG_CONFIG_HOME");
        qputenv("HOME", zuhause == u"/" ? QByteArray("/") : QFile::encodeName(fehlt));
        Dialog::clearShown();
        QVERIFY(!DruckerFuerAusdruck(QStringLiteral("Terminliste"), QStringLiteral("Drucken - Terminliste")));
        QCOMPARE(Dialog::shown().size(), 1);
        QCOMPARE(Dialog::shown().constFirst().title, QStringLiteral("Drucken - Terminliste"));
        QCOMPARE(Dialog::shown().constFirst().style, int(Dialog::OKOnly | Dialog::Exclamation));
        QVERIFY2(Dialog::shown().constFirst().text.contains(QStringLiteral("Ordner für die PDF-Datei unbekannt")),
                 qPrintable(Dialog::shown().constFirst().text));
        QString meldung;
        Drucker d(PdfAusgabe(QString()), QStringLiteral("Terminliste"));
        try {
            d.print(QStringLiteral("Zeile"));
        } catch (const Fehler &f) {
            QCOMPARE(f.nummer, 482);
            meldung = f.beschreibung;
        }
        QCOMPARE(meldung, QStringLiteral("Druckerfehler: Der Ausdruck konnte nicht begonnen werden. Der Ordner für "
                                         "die PDF-Datei ist unbekannt."));
        QCOMPARE(d.dokumente(), 0);
        QVERIFY(warDa || !QFileInfo::exists(anDerWurzel));
        QVERIFY(!QFileInfo::exists(fehlt));
    }

    // Where documents went, in words: one file by its path, several by their
    // folder and number and, in a box, each by its name.
    void ausdruckZieleText()
    {
        QCOMPARE(AusdruckZieleText({}, true), QString());
        QCOMPARE(AusdruckZieleText({QStringLiteral("/a/b/Blatt.pdf")}, true),
                 QStringLiteral("Ausdruck gespeichert als /a/b/Blatt.pdf"));
        QCOMPARE(AusdruckZieleText({QStringLiteral("Laser")}, true), QStringLiteral("Ausdruck an Laser gesendet"));
        const QStringList zwei{QStringLiteral("/a/b/Blatt.pdf"), QStringLiteral("/a/b/Blatt (2).pdf")};
        QCOMPARE(AusdruckZieleText(zwei, false), QStringLiteral("2 Ausdrucke gespeichert im Ordner /a/b"));
        QCOMPARE(AusdruckZieleText(zwei, true),
                 QStringLiteral("2 Ausdrucke gespeichert im Ordner /a/b:\r\n\r\nBlatt.pdf\r\nBlatt (2).pdf"));
        QCOMPARE(AusdruckZieleText({QStringLiteral("/a/x.pdf"), QStringLiteral("/c/y.pdf")}, true),
                 QStringLiteral("2 Ausdrucke gespeichert:\r\n\r\n/a/x.pdf\r\n/c/y.pdf"));
        QStringList viele;
        for (int i = 1; i <= 13; ++i)
            viele << QStringLiteral("/a/b/Blatt %1.pdf").arg(i);
        QCOMPARE(AusdruckZieleText(viele, true), QStringLiteral("13 Ausdrucke gespeichert im Ordner /a/b"));
        QCOMPARE(AusdruckZieleText({QStringLiteral("Laser"), QStringLiteral("Laser")}, true),
                 QStringLiteral("2 Ausdrucke an Laser gesendet"));
    }

    // A fake printer with a chosen printable size, printing into a PDF.
    void testDrucker()
    {
        DruckerTest::setDrucker({{QStringLiteral("Bon"), {}, {}, QSizeF(7.5, 20.3)}});
        const QString pfad = m_env->root() + QStringLiteral("/bon.pdf");
        DruckerTest::setFabrik([&](const QString &name, const QString &) {
            return PdfAusgabe(pfad, DruckerAngabenVon(name).druckbereich);
        });
        auto d = DruckerFuerAusdruck(QStringLiteral("Bon"), QStringLiteral("Drucken"));
        QVERIFY(d);
        QVERIFY(qAbs(d->scaleWidth() - 7.5) < 0.01);
        QVERIFY(qAbs(d->scaleHeight() - 20.3) < 0.01);
        d->print(QStringLiteral("Kassenbon"));
        d->endDoc();
        QVERIFY(pdfText(pfad).contains(QStringLiteral("Kassenbon")));
    }

    // ---- word-wrapped printing --------------------------------------------

    void umbruchZeichen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("woerter");
        QTest::newRow("all break characters")
            << "a b-c:d=e/f&g!h?i" << QStringList{"a ", "b-", "c:", "d=", "e/", "f&", "g!", "h?", "i"};
        QTest::newRow("date and slash") << "24.12.2026/25.12.2026 Feier"
                                        << QStringList{"24.12.2026/", "25.12.2026 ", "Feier"};
        QTest::newRow("line feed dropped") << "ab\ncd ef" << QStringList{"abcd ", "ef"};
    }

    void umbruchZeichen()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, woerter);
        Aufnahme a;
        QString t = text;
        QCOMPARE(PrintWrappedText(*a.drucker, &t, 0, 0, 18, 27), QString());
        QStringList gedruckt;
        for (const Eintrag &e : *a.protokoll)
            if (e.art == QLatin1String("text"))
                gedruckt << e.text;
        QCOMPARE(gedruckt, woerter);
        QVERIFY(t.isEmpty());
    }

    // A word goes to the next line when it and two blanks reach the limit.
    void zeilenumbruch()
    {
        Aufnahme a;
        QString t = QStringLiteral("aaa bbb ccc");
        QCOMPARE(PrintWrappedText(*a.drucker, &t, 1, 2, 3.5, 10), QString());
        // "aaa " 0.8 + two blanks 0.4: 1 + 1.2 < 3.5; "bbb " at 1.8: 3.0 < 3.5;
        // "ccc" at 2.6: 2.6 + 1.0 reaches 3.5 → next line at left.
        QCOMPARE(a.texte(), (QStringList{"1|2|aaa ", "1.8|2|bbb ", "1|2.5|ccc"}));
    }

    void zeilenenden()
    {
        Aufnahme a;
        QString t = QStringLiteral("eins\r\nzwei\r\ndrei");
        PrintWrappedText(*a.drucker, &t, 2, 1, 15, 20);
        QStringList gedruckt = a.texte();
        QCOMPARE(gedruckt, (QStringList{"2|1|eins", "2|1.5|zwei", "2|2|drei"}));
    }

    void linksNegativ()
    {
        Aufnahme a;
        a.drucker->setCurrentX(4);
        a.drucker->setCurrentY(3);
        QString t = QStringLiteral("aaaa bbbb");
        PrintWrappedText(*a.drucker, &t, -1, -1, 6, 20);
        // Starts at the current place; the continuation line at the scale's edge.
        QCOMPARE(a.texte(), (QStringList{"4|3|aaaa ", "0|3.5|bbbb"}));
    }

    // At the end of the box the rest comes back, beginning with the word held back.
    void restAmEnde()
    {
        Aufnahme a;
        QString t = QStringLiteral("eins zwei drei vier fünf");
        // Lines of 0.5 cm; a line is not started when y + 0.75 reaches 1.6.
        const QString rest = PrintWrappedText(*a.drucker, &t, 0, 0, 1.9, 1.6);
        QCOMPARE(a.texte(), (QStringList{"0|0|eins ", "0|0.5|zwei "}));
        QCOMPARE(rest, QStringLiteral("drei vier fünf"));
        QCOMPARE(t, QStringLiteral("vier fünf"));
    }

    void zuNiedrig()
    {
        Aufnahme a;
        QString t = QStringLiteral("eins zwei");
        QCOMPARE(PrintWrappedText(*a.drucker, &t, 0, 5, 10, 5.7), QStringLiteral("eins zwei"));
        QVERIFY(a.texte().isEmpty());
        QCOMPARE(t, QStringLiteral("zwei"));
    }

    void leer()
    {
        Aufnahme a;
        QString t;
        QCOMPARE(PrintWrappedText(*a.drucker, &t, 0, 0, -1, -1), QString());
        QVERIFY(a.texte().isEmpty());
    }

    void standardRaender()
    {
        // right and bottom from the scale: 19 − 1 and 27.7 − 2 × 0.5.
        Aufnahme a(QSizeF(3.0, 2.5));
        QString t = QStringLiteral("ab cd ef gh ij");
        const QString rest = PrintWrappedText(*a.drucker, &t, 0, 0, -1, -1);
        // right 2.0: two words a line; bottom 1.5: a third line would start
        // at 1.0, and 1.0 + 0.75 reaches 1.5.
        QCOMPARE(a.texte(), (QStringList{"0|0|ab ", "0.6|0|cd ", "0|0.5|ef ", "0.6|0.5|gh "}));
        QCOMPARE(rest, QStringLiteral("ij"));
    }

    void druckerfehlerGemeldet()
    {
        Aufnahme a;
        a.ausgabe->fehlschlagen << QStringLiteral("begin");
        Dialog::queueAnswer(Dialog::Cancel);
        QString t = QStringLiteral("eins zwei");
        bool verlassen = false;
        QCOMPARE(PrintWrappedText(*a.drucker, &t, 0, 0, 10, 10, -1, &verlassen), QString());
        QVERIFY(verlassen);
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(Dialog::shown().first().text.contains(QStringLiteral("Fehler beim Textausdruck #1")));
        QCOMPARE(t, QStringLiteral("zwei"));
    }

    // A word wider than the box is never split: it runs past right on a
    // line of its own.
    void breitesWortUngeteilt()
    {
        Aufnahme a;
        QString t = QStringLiteral("ab Wohnungsbaugenossenschaft");
        QCOMPARE(PrintWrappedText(*a.drucker, &t, 0, 0, 3.1, 20), QString());
        QCOMPARE(a.texte(), (QStringList{"0|0|ab ", "0|0.5|Wohnungsbaugenossenschaft"}));
    }

    // Into a PDF: every line break stands after a break character, nothing is lost.
    void umbruchPdf()
    {
        const QString pfad = m_env->root() + QStringLiteral("/umbruch.pdf");
        Drucker d(PdfAusgabe(pfad, QSizeF(8, 10)), QStringLiteral("Umbruch"));
        d.setFontName(QStringLiteral("DejaVu Sans"));
        d.setFontSize(10);
        QString t = QStringLiteral("Besprechung am 24.12.2026/25.12.2026 mit Vor-Ort-Termin: Ergebnis=gut! "
                                   "Wer kommt? Müller&Söhne bringen Kuchen mit und bleiben bis zum Abend.");
        const QString original = t;
        const QString rest = PrintWrappedText(d, &t, 0.5, 0.5, 7.5, 9);
        d.endDoc();
        QCOMPARE(rest, QString());
        QStringList zeilen = pdfText(pfad).split(u'\n', Qt::SkipEmptyParts);
        for (QString &z : zeilen)
            z = z.trimmed();
        zeilen.removeAll(QString());
        QVERIFY2(zeilen.size() >= 4, qPrintable(zeilen.join(u'|')));
        for (qsizetype i = 0; i + 1 < zeilen.size(); ++i)
            QVERIFY2(QStringLiteral("-:=/&!?").contains(zeilen.at(i).back()) || original.contains(zeilen.at(i) + u' '),
                     qPrintable(zeilen.at(i)));
        QCOMPARE(zeilen.join(QString()).remove(u' '), QString(original).remove(u' '));
    }

    // ---- list printing ----------------------------------------------------

    void listeLeer()
    {
        Aufnahme a;
        QVERIFY(ListPrint(*a.drucker, {}, QStringLiteral("Kopf"), QString(), 10, 1));
        QVERIFY(a.texte().isEmpty());
    }

    void listeEineSeite()
    {
        Aufnahme a;
        IniWrite(QString(), QString(), QStringLiteral("Fusszeile"), QStringLiteral("1"));
        QVERIFY(ListPrint(*a.drucker, {QStringLiteral("Eintrag")}, QStringLiteral("Liste &[seite] vom &[DATUM] &[Zeit]"),
                          QString(), 4, 1.5));
        const QStringList t = a.texte();
        QCOMPARE(t.at(0), QStringLiteral("1.5|0.5|Liste 1 vom 11.12.2026 09:30"));
        QCOMPARE(t.at(1), QStringLiteral("1.5|1.5|Eintrag"));
        QVERIFY(t.at(2).contains(QStringLiteral("Ausdruck vom 11.12.2026")));
        const QList<Eintrag> &p = *a.protokoll;
        QVERIFY(p.at(1).font.bold());
        QCOMPARE(p.at(1).font.family(), QStringLiteral("Arial"));
        QCOMPARE(p.at(1).font.pointSizeF(), 10.0);
        QVERIFY(!p.at(2).font.bold());
        QCOMPARE(a.arten().last(), QStringLiteral("end"));
    }

    void listeSchrift()
    {
        Aufnahme a;
        ListPrint(*a.drucker, {QStringLiteral("x")}, QStringLiteral("K"), QStringLiteral("DejaVu Serif"), 4.5, 0);
        QCOMPARE(a.protokoll->at(2).font.pointSizeF(), 4.5);
        QCOMPARE(a.protokoll->at(2).font.family(), QStringLiteral("DejaVu Serif"));
    }

    // A line that fits exactly stays; the next one opens page 2 with its header.
    void listeSeiten()
    {
        Aufnahme a(QSizeF(19, 3.0));
        ListPrint(*a.drucker, {QStringLiteral("e1"), QStringLiteral("e2"), QStringLiteral("e3"), QStringLiteral("e4")},
                  QStringLiteral("Liste &[Seite]"), QString(), 10, 0);
        QCOMPARE(a.texte(), (QStringList{"0|0.5|Liste 1", "0|1.5|e1", "0|2|e2", "0|2.5|e3",
                                         "0|0.5|Liste 2", "0|1.5|e4"}));
        QCOMPARE(a.arten().count(QStringLiteral("page")), 1);
    }

    // A failing step is logged, the printing goes on, one report at the end.
    void listeFehler()
    {
        IniWrite(QString(), QStringLiteral("Allgemein"), QStringLiteral("DebugMode"), QStringLiteral("1"));
        Aufnahme a(QSizeF(19, 3.0));
        a.ausgabe->fehlschlagen << QStringLiteral("page");
        Dialog::queueAnswer(Dialog::No);
        QStringList liste;
        for (int i = 1; i <= 10; ++i)
            liste << QStringLiteral("e%1").arg(i);
        QVERIFY(!ListPrint(*a.drucker, liste, QStringLiteral("Liste &[Seite]"), QString(), 10, 0));
        // Every entry was printed, the document ended once.
        int eintraege = 0;
        for (const QString &t : a.texte())
            eintraege += t.contains(QStringLiteral("|e")) ? 1 : 0;
        QCOMPARE(eintraege, 10);
        QCOMPARE(a.arten().count(QStringLiteral("end")), 1);
        QCOMPARE(Dialog::shown().size(), 1);
        QVERIFY(Dialog::shown().first().text.contains(QStringLiteral("Es ist ein Fehler beim Drucken der Liste aufgetreten.")));
        const QString log = TextDatei::readAll(ordnerDat + QStringLiteral("/Debug.txt"));
        QCOMPARE(log.count(QStringLiteral("ListPrint: neue Seite fehlgeschlagen")), 3);
    }

    void listePdf()
    {
        IniWrite(QString(), QString(), QStringLiteral("Fusszeile"), QStringLiteral("1"));
        const QString pfad = m_env->root() + QStringLiteral("/liste.pdf");
        Drucker d(PdfAusgabe(pfad, QSizeF(19, 12)), QStringLiteral("Liste"));
        QStringList liste;
        for (int i = 1; i <= 40; ++i)
            liste << QStringLiteral("Termin Nummer %1 – Größe prüfen").arg(i);
        QVERIFY(ListPrint(d, liste, QStringLiteral("Liste &[seite] vom &[DATUM]"), QString(), 10, 1));
        const int seiten = pdfSeiten(pfad);
        QVERIFY2(seiten >= 2, qPrintable(QString::number(seiten)));
        const QString s1 = pdfText(pfad, 1);
        const QString s2 = pdfText(pfad, 2);
        QVERIFY(s1.contains(QStringLiteral("Liste 1 vom 11.12.2026")));
        QVERIFY(s2.contains(QStringLiteral("Liste 2 vom 11.12.2026")));
        QVERIFY(s1.contains(QStringLiteral("Termin Nummer 1 – Größe prüfen")));
        QVERIFY(!s1.contains(QStringLiteral("Ausdruck vom")));
        QVERIFY(pdfText(pfad, seiten).contains(QStringLiteral("Ausdruck vom 11.12.2026")));
        QVERIFY(pdfText(pfad).contains(QStringLiteral("Termin Nummer 40 ")));
    }

private:
    std::unique_ptr<TestUmgebung> m_env;
};

DELVOR_TEST_GUI_MAIN(GuiDruck)
#include "gui_druck.moc"
