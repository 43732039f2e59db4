// druck_helfer – what the printout tests share: answering the next print
// dialog or date picker, recording printers, the test printer set up and
// taken down, reading PDF files.
#pragma once

#include "Dialog.h"
#include "Druckbefehle.h"
#include "Drucker.h"
#include "Meldungsfeld.h"
#include "Monatsblatt.h"
#include "MonatsblattAnsicht.h"
#include "PrinterSet.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <functional>

namespace DruckHelfer {

// Runs fn on the next modal dialog of type T as soon as it is shown.
template <class T>
void beimNaechsten(std::function<void(T *)> fn)
{
    auto *t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, t, [t, fn] {
        if (auto *d = qobject_cast<T *>(QApplication::activeModalWidget()); d && d->isVisible()) {
            t->stop();
            t->deleteLater();
            fn(d);
        }
    });
    t->start();
}

// Confirms the next print dialog with that many copies and margin indexes;
// kopien 0 cancels it.
inline void druckdialog(int kopien, int randX = 0, int randY = 0)
{
    beimNaechsten<PrinterSet>([=](PrinterSet *d) {
        if (kopien == 0) {
            d->abbrechen();
            return;
        }
        d->ComboAnzahl->setCurrentIndex(kopien - 1);
        d->ComboRandX->setCurrentIndex(randX);
        d->ComboRandY->setCurrentIndex(randY);
        d->bestaetigen();
    });
}

// Picks the day datum ("dd.mm.yyyy") in the next date picker as the user
// does, a click on it in the calendar, and confirms it.
inline void datumWaehlen(const QString &datum)
{
    beimNaechsten<Monatsblatt>([=](Monatsblatt *m) {
        MonatsblattTagKlicken(*m, QDate::fromString(datum, u"dd.MM.yyyy"));
        m->bestaetigen();
    });
}

// Every printer the printouts get writes the PDF file pfad, as without an
// installed printer; the box a window shows then reads "Ausdruck gespeichert
// als " and that path.
inline void inPdfDrucken(const QString &pfad)
{
    DruckerTest::setFabrik([pfad](const QString &, const QString &) { return PdfAusgabe(pfad, QSizeF(19.0, 27.7)); });
}

// Every printer the printouts get records: its document name and its steps.
struct Aufnahmen
{
    QStringList namen;
    QList<std::shared_ptr<QList<AufzeichnungsAusgabe::Eintrag>>> protokolle;
    std::function<bool(const AufzeichnungsAusgabe::Eintrag &)> fehler;

    void einrichten()
    {
        DruckerTest::setFabrik([this](const QString &, const QString &druckname) {
            auto a = std::make_unique<AufzeichnungsAusgabe>(QSizeF(19.0, 27.7));
            namen << druckname;
            protokolle << a->protokoll;
            return std::unique_ptr<DruckAusgabe>(std::move(a));
        });
    }
    // Ended documents over all printers, with the texts printed in each.
    QList<QStringList> dokumente() const
    {
        QList<QStringList> docs;
        for (const auto &p : protokolle) {
            QStringList t;
            for (const auto &e : *p) {
                if (e.art == QLatin1String("text"))
                    t << e.text;
                if (e.art == QLatin1String("end")) {
                    docs << t;
                    t.clear();
                }
            }
        }
        return docs;
    }
    int anzahl(const QString &art) const
    {
        int n = 0;
        for (const auto &p : protokolle)
            for (const auto &e : *p)
                n += e.art == art;
        return n;
    }
};

// Before a printout test: the one printer "Laser", every printout recorded in
// auf, no scripted or shown dialogs left over.
inline void testDruckerEinrichten(Aufnahmen &auf)
{
    DruckerTest::setDrucker({{QStringLiteral("Laser"), QStringLiteral("ipp://laser"), QStringLiteral("Laser 4000"),
                              QSizeF(19.0, 27.7)}});
    auf = Aufnahmen();
    auf.einrichten();
    Dialog::clearScript();
    Dialog::clearShown();
}

// After a printout test: the print dialog unloaded, the printers as they were.
inline void testDruckerAbbauen()
{
    DruckdialogEntladen();
    DruckerTest::zuruecksetzen();
}

// The program's font larger by a factor while it lives (1.5: the font of
// 144 dpi on a 96 dpi screen), for windows made meanwhile.
class SchriftGroesser
{
public:
    explicit SchriftGroesser(double faktor)
        : m_alt(QApplication::font())
    {
        QFont f = m_alt;
        f.setPointSizeF(m_alt.pointSizeF() * faktor);
        QApplication::setFont(f);
    }
    ~SchriftGroesser() { QApplication::setFont(m_alt); }
    SchriftGroesser(const SchriftGroesser &) = delete;
    SchriftGroesser &operator=(const SchriftGroesser &) = delete;

private:
    QFont m_alt;
};

// What of a shown window does not show whole: its size below its layout's
// wish, or a visible control (the menu bar aside) reaching to within 2 pixels
// of the window's left, right or bottom edge, where the edge or the window
// manager's border covers its own border. "" when all of it shows, else the
// names and places of what does not.
inline QString nichtGanzZuSehen(const QWidget *fenster)
{
    QString fehlt;
    const QSize wunsch = fenster->sizeHint();
    if (fenster->height() < wunsch.height() || fenster->width() < wunsch.width())
        fehlt += QStringLiteral("Fenster %1x%2 unter %3x%4; ")
                     .arg(fenster->width())
                     .arg(fenster->height())
                     .arg(wunsch.width())
                     .arg(wunsch.height());
    const QRect innen = fenster->rect().adjusted(2, 0, -2, -2);
    for (const QWidget *w : fenster->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->isWindow() || w->inherits("QMenuBar"))
            continue;
        const QRect r(w->mapTo(fenster, QPoint(0, 0)), w->size());
        if (!innen.contains(r))
            fehlt += w->objectName() + QStringLiteral(" (%1,%2 %3x%4); ")
                                           .arg(r.x())
                                           .arg(r.y())
                                           .arg(r.width())
                                           .arg(r.height());
    }
    return fehlt;
}

inline QString pdfText(const QString &pfad)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("--"), pfad, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int pdfSeiten(const QString &pfad)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("--"), pfad});
    p.waitForFinished(20000);
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    const qsizetype i = info.indexOf(QStringLiteral("Pages:"));
    return i < 0 ? 0 : info.mid(i + 6).section(u'\n', 0, 0).trimmed().toInt();
}

// After two printouts of the same name without a printer: the main window's
// status panel names the second file, "<name> (2).pdf" in the documents
// folder, and draws that file's name whole beside the widest date. "" when
// so, else the panel's text and what it draws.
inline QString zweiterPdfImStatus(QWidget *fenster, const QString &name)
{
    fenster->findChild<QLabel *>(QStringLiteral("Datum"))
        ->setText(QStringLiteral(" Donnerstag, 30. September 2027, 39. Woche "));
    QApplication::processEvents();
    const auto *status = fenster->findChild<Meldungsfeld *>(QStringLiteral("Status"));
    const QString datei = name + QStringLiteral(" (2).pdf");
    const QString pfad = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u'/' + datei;
    const QString vorne = QStringLiteral("Ausdruck gespeichert als ");
    const QString gezeigt = status->angezeigterText();
    if (QFile::exists(pfad) && status->text() == vorne + pfad && gezeigt.startsWith(vorne + u'/')
        && gezeigt.endsWith(u'/' + datei))
        return QString();
    return status->text() + QStringLiteral(" | ") + gezeigt;
}

// No home known while it lives: $HOME the file system's root or a folder
// that does not exist (the test's environment puts it back), so a printout
// without a printer has no folder for its PDF file. Its end removes what a
// broken rule left at the root.
class OhneZuhause
{
public:
    explicit OhneZuhause(const QString &zuhause)
        : m_vorher(wurzel())
    {
        qputenv("HOME", QFile::encodeName(zuhause));
    }
    ~OhneZuhause()
    {
        for (const QString &name : wurzel()) {
            const QString pfad = u'/' + name;
            if (!m_vorher.contains(name))
                QFileInfo(pfad).isDir() ? (void)QDir(pfad).removeRecursively() : (void)QFile::remove(pfad);
        }
    }
    OhneZuhause(const OhneZuhause &) = delete;
    OhneZuhause &operator=(const OhneZuhause &) = delete;

    // Whether the root holds what it held before.
    bool wurzelWieVorher() const { return wurzel() == m_vorher; }

private:
    static QStringList wurzel()
    {
        return QDir(QStringLiteral("/")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                   | QDir::NoDotAndDotDot);
    }
    QStringList m_vorher;
};

} // namespace DruckHelfer
