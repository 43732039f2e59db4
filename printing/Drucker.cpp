// Drucker – the printer object and its backends.
#include "Drucker.h"

#include "Dialog.h"
#include "Fehler.h"
#include "Schrift.h"
#include "SpezialOrdner.h"
#include "TextDatei.h"
#include "Uhr.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

constexpr double kCmProZoll = 2.54;

QColor farbeAus(qint32 wert)
{
    return QColor(wert & 0xFF, (wert >> 8) & 0xFF, (wert >> 16) & 0xFF);
}

[[noreturn]] void druckerfehler(const QString &was)
{
    FehlerAusloesen(FehlerNr::Druckerfehler, QStringLiteral("Druckerfehler: ") + was, QStringLiteral("Drucker"));
}

// The lines of a text: CR LF, CR and LF each end a line.
QStringList zeilenVon(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t.split(u'\n');
}

struct TestStand {
    std::optional<QList<DruckerAngaben>> drucker;
    DruckerTest::Fabrik fabrik;
};

TestStand &testStand()
{
    static TestStand s;
    return s;
}

// The printable size of a printer in cm, portrait.
QSizeF bereichVon(const QPrinter &p)
{
    QPageLayout layout = p.pageLayout();
    layout.setOrientation(QPageLayout::Portrait);
    const QRectF r = layout.paintRect(QPageLayout::Millimeter);
    return QSizeF(r.width() / 10.0, r.height() / 10.0);
}

// A backend drawing with a painter on a QPrinter (a real printer or a PDF).
class QPrinterAusgabe : public DruckAusgabe
{
public:
    // alsPdf: a PDF file at pdfPfad ("" where no folder for it is known: no
    // document begins); else the printer of that name.
    QPrinterAusgabe(const QString &druckerName, bool alsPdf, const QString &pdfPfad, const QSizeF &bereich)
        : m_alsPdf(alsPdf)
        , m_pdfPfad(pdfPfad)
    {
        if (!alsPdf) {
            m_printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(druckerName), QPrinter::HighResolution);
        } else {
            m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            m_printer->setOutputFormat(QPrinter::PdfFormat);
            m_printer->setPageSize(QPageSize(QPageSize::A4));
            if (bereich.isValid()) {
                // A page of exactly that printable size, without margins.
                m_printer->setPageSize(QPageSize(QSizeF(bereich.width() * 10, bereich.height() * 10),
                                                 QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
                m_printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
            }
        }
    }

    QSizeF druckbereich() const override
    {
        const QSizeF b = bereichVon(*m_printer);
        return m_printer->pageLayout().orientation() == QPageLayout::Landscape ? b.transposed() : b;
    }

    void setQuerformat(bool quer) override
    {
        // An open PDF takes the new layout with its next page.
        m_printer->setPageOrientation(quer ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    bool querformat() const override { return m_printer->pageLayout().orientation() == QPageLayout::Landscape; }

    // Measured with the font and on the device that text() draws with, so a
    // text laid out to fit a width takes exactly that width on the page.
    double textBreite(const QFont &font, const QString &text) const override
    {
        return QFontMetricsF(schrift(font), geraet()).horizontalAdvance(text) * kCmProZoll / geraet()->logicalDpiX();
    }

    double zeilenHoehe(const QFont &font) const override
    {
        return QFontMetricsF(schrift(font), geraet()).height() * kCmProZoll / geraet()->logicalDpiY();
    }

    bool beginnen(const QString &dokumentName) override
    {
        m_printer->setDocName(dokumentName);
        m_fehler.clear();
        if (!m_alsPdf)
            return m_painter.begin(m_printer.get());
        // Never a file at the file system's root.
        if (m_pdfPfad.isEmpty()) {
            m_fehler = QStringLiteral("Der Ordner für die PDF-Datei ist unbekannt.");
            return false;
        }
        // A PDF is drawn in memory and written as a whole through the checked
        // write, so a full disk or a refused folder is seen and named.
        m_aktuellePdf = pdfName(++m_nummer);
        m_puffer = std::make_unique<QBuffer>();
        m_puffer->open(QIODevice::WriteOnly);
        m_pdf = std::make_unique<QPdfWriter>(m_puffer.get());
        m_pdf->setResolution(m_printer->resolution());
        m_pdf->setPageLayout(m_printer->pageLayout());
        m_pdf->setTitle(dokumentName);
        m_pdf->setCreator(QStringLiteral("Delvor"));
        return m_painter.begin(m_pdf.get());
    }

    bool neueSeite() override
    {
        if (!m_pdf)
            return m_printer->newPage();
        m_pdf->setPageLayout(m_printer->pageLayout());
        return m_pdf->newPage();
    }

    bool beenden() override
    {
        const bool ok = m_painter.end();
        if (!m_pdf) {
            m_ziel = m_printer->printerName();
            return ok;
        }
        m_ziel = m_aktuellePdf;
        const QByteArray daten = m_puffer->data();
        m_pdf.reset();
        m_puffer.reset();
        if (!ok || daten.isEmpty()) {
            m_fehler = QStringLiteral("Die PDF-Datei '") + m_aktuellePdf
                       + QStringLiteral("' konnte nicht erzeugt werden.");
            return false;
        }
        return TextDatei::writeBytes(m_aktuellePdf, daten, &m_fehler);
    }

    void abbrechen() override
    {
        if (!m_pdf)
            m_printer->abort();
        m_painter.end();
        // Nothing of a PDF reached the disk yet.
        m_pdf.reset();
        m_puffer.reset();
    }

    QString fehler() const override { return m_fehler; }

    void text(double x, double y, const QFont &font, qint32 farbe, const QString &text) override
    {
        if (m_grenze.isValid())
            m_painter.setClipRect(QRectF(QPointF(px(m_grenze.left()), py(m_grenze.top())),
                                         QPointF(px(m_grenze.right()), py(m_grenze.bottom()))));
        else
            m_painter.setClipping(false);
        m_painter.setFont(schrift(font));
        m_painter.setPen(farbeAus(farbe));
        const QFontMetricsF fm(m_painter.font(), geraet());
        m_painter.drawText(QPointF(px(x), py(y) + fm.ascent()), text);
    }

    void setBegrenzung(const QRectF &cm) override { m_grenze = cm; }

    void linie(double x1, double y1, double x2, double y2, qint32 farbe, double breite) override
    {
        m_painter.setClipping(false);
        QPen stift(farbeAus(farbe));
        stift.setWidthF(px(breite));
        m_painter.setPen(stift);
        m_painter.drawLine(QPointF(px(x1), py(y1)), QPointF(px(x2), py(y2)));
    }

    QString ziel() const override { return m_ziel; }

private:
    QPaintDevice *geraet() const { return m_pdf ? static_cast<QPaintDevice *>(m_pdf.get()) : m_printer.get(); }
    QFont schrift(const QFont &font) const { return QFont(Druckschrift(font), geraet()); }
    double px(double cm) const { return cm * geraet()->logicalDpiX() / kCmProZoll; }
    double py(double cm) const { return cm * geraet()->logicalDpiY() / kCmProZoll; }

    // The path of the n-th document: the path itself, then "name (n).pdf",
    // the number raised past files that exist already. A path numbered
    // already ("name (3).pdf", a second printout of the day) goes on with
    // its series ("name (4).pdf"), never "name (3) (2).pdf".
    QString pdfName(int n)
    {
        if (n <= 1)
            return m_pdfPfad;
        const QFileInfo fi(m_pdfPfad);
        QString stamm = fi.completeBaseName();
        static const QRegularExpression nummer(QStringLiteral(" \\(([1-9][0-9]{0,3})\\)$"));
        if (const QRegularExpressionMatch m = nummer.match(stamm); m.hasMatch()) {
            n = std::max(n, m.captured(1).toInt() + 1);
            stamm.chop(m.capturedLength());
        }
        QString pfad;
        do {
            pfad = fi.path() + u'/' + stamm + QStringLiteral(" (%1).").arg(n) + fi.suffix();
            m_nummer = n++;
        } while (QFileInfo::exists(pfad));
        return pfad;
    }

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QBuffer> m_puffer;
    std::unique_ptr<QPdfWriter> m_pdf;
    QPainter m_painter;
    QString m_fehler;
    bool m_alsPdf = false;
    QString m_pdfPfad;
    QString m_aktuellePdf;
    QString m_ziel;
    QRectF m_grenze;
    int m_nummer = 0;
};

// A file in the documents folder for the printout that exists nowhere yet;
// "" when that folder is not known (no home).
QString pdfImDokumentenordner(const QString &druckname)
{
    const QString ordner = SpezialOrdner::documentsFolder();
    if (ordner.isEmpty())
        return ordner;
    QDir().mkpath(ordner);
    QString name = druckname.trimmed();
    for (QChar &c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32)
            c = u'_';
    if (name.isEmpty() || name.startsWith(u'.'))
        name.prepend(QStringLiteral("Ausdruck"));
    const QString basis = ordner + u'/' + name + u' ' + Uhr::today().toString(QStringLiteral("yyyy-MM-dd"));
    QString pfad = basis + QStringLiteral(".pdf");
    for (int n = 2; QFileInfo::exists(pfad); ++n)
        pfad = basis + QStringLiteral(" (%1).pdf").arg(n);
    return pfad;
}

} // namespace

// ---------------------------------------------------------------------------

QFont Druckschrift(const QFont &font)
{
    if (font.family().compare(QLatin1String("Arial"), Qt::CaseInsensitive) != 0)
        return font;
    static const bool arialDa = QFontDatabase::hasFamily(QStringLiteral("Arial"));
    if (arialDa)
        return font;
    QFont ersatz(font);
    ersatz.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    return ersatz;
}

Drucker::Drucker(std::unique_ptr<DruckAusgabe> ausgabe, const QString &druckname)
    : m_ausgabe(std::move(ausgabe))
    , m_druckname(druckname)
    , m_font(QStringLiteral("Arial"), 10)
{
}

Drucker::~Drucker()
{
    if (m_offen) {
        try {
            endDoc();
        } catch (...) {
        }
    }
}

void Drucker::setFontName(const QString &name) { m_font.setFamily(name); }
void Drucker::setFontSize(double punkte)
{
    if (punkte > 0)
        m_font.setPointSizeF(punkte);
}
void Drucker::setFontBold(bool fett) { m_font.setBold(fett); }
void Drucker::setFontItalic(bool kursiv) { m_font.setItalic(kursiv); }

void Drucker::setScaleModeCm()
{
    m_scaleLeft = 0;
    m_scaleTop = 0;
}

double Drucker::scaleWidth() const { return m_ausgabe->druckbereich().width(); }
double Drucker::scaleHeight() const { return m_ausgabe->druckbereich().height(); }

int Drucker::orientation() const { return m_ausgabe->querformat() ? 2 : 1; }

void Drucker::setOrientation(int wert)
{
    if (wert == 1 || wert == 2)
        m_ausgabe->setQuerformat(wert == 2);
}

double Drucker::textWidth(const QString &text) const
{
    double breite = 0;
    for (const QString &z : zeilenVon(text))
        breite = qMax(breite, m_ausgabe->textBreite(m_font, z));
    return breite;
}

double Drucker::textHeight(const QString &text) const
{
    return m_ausgabe->zeilenHoehe(m_font) * zeilenVon(text).size();
}

void Drucker::beginnenFallsNoetig()
{
    if (m_offen)
        return;
    if (!m_ausgabe->beginnen(m_druckname.isEmpty() ? QStringLiteral("Delvor") : m_druckname)) {
        const QString grund = m_ausgabe->fehler();
        druckerfehler(QStringLiteral("Der Ausdruck konnte nicht begonnen werden.")
                      + (grund.isEmpty() ? QString() : u' ' + grund));
    }
    m_offen = true;
    m_seite = 1;
}

void Drucker::einzeilig(const QString &text)
{
    if (text.isEmpty())
        return;
    beginnenFallsNoetig();
    m_ausgabe->text(m_x - m_scaleLeft, m_y - m_scaleTop, m_font, m_farbe, text);
    m_x += m_ausgabe->textBreite(m_font, text);
}

void Drucker::printText(const QString &text)
{
    const QStringList zeilen = zeilenVon(text);
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        if (i > 0)
            zeilenende();
        einzeilig(zeilen.at(i));
    }
}

void Drucker::zeilenende()
{
    beginnenFallsNoetig();
    m_x = m_scaleLeft;
    m_y += m_ausgabe->zeilenHoehe(m_font);
}

void Drucker::print(const QString &zeile)
{
    printText(zeile);
    zeilenende();
}

void Drucker::setBegrenzung(const QRectF &rechteck)
{
    m_ausgabe->setBegrenzung(rechteck.isValid() ? rechteck.translated(-m_scaleLeft, -m_scaleTop) : QRectF());
}

void Drucker::line(double x1, double y1, double x2, double y2, double breite)
{
    beginnenFallsNoetig();
    m_ausgabe->linie(x1 - m_scaleLeft, y1 - m_scaleTop, x2 - m_scaleLeft, y2 - m_scaleTop, m_farbe, breite);
    m_x = x2;
    m_y = y2;
}

void Drucker::newPage()
{
    beginnenFallsNoetig();
    if (!m_ausgabe->neueSeite())
        druckerfehler(QStringLiteral("Die neue Seite konnte nicht begonnen werden."));
    ++m_seite;
    m_x = m_scaleLeft;
    m_y = m_scaleTop;
}

namespace {
// Where the documents ended since LetztenAusdruckVergessen went.
QStringList &ausdruckZiele()
{
    static QStringList ziele;
    return ziele;
}

bool istPdf(const QString &ziel) { return ziel.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive); }

// Names listed one a line in a box; more are told by their number.
constexpr qsizetype kNamenImKasten = 12;
} // namespace

void Drucker::endDoc()
{
    m_x = m_scaleLeft;
    m_y = m_scaleTop;
    if (!m_offen)
        return;
    m_offen = false;
    m_seite = 0;
    const bool ok = m_ausgabe->beenden();
    if (!ok) {
        const QString grund = m_ausgabe->fehler();
        druckerfehler(QStringLiteral("Der Ausdruck konnte nicht abgeschlossen werden: ")
                      + (grund.isEmpty() ? m_ausgabe->ziel() : grund));
    }
    ++m_dokumente;
    m_ziele << m_ausgabe->ziel();
    // Reached only by a document ended without failure.
    ausdruckZiele() << m_ausgabe->ziel();
}

void Drucker::killDoc()
{
    if (m_offen)
        m_ausgabe->abbrechen();
    m_offen = false;
    m_seite = 0;
    m_x = m_scaleLeft;
    m_y = m_scaleTop;
}

QString LetzterAusdruck() { return AusdruckZieleText(ausdruckZiele(), false); }
void LetztenAusdruckVergessen() { ausdruckZiele().clear(); }

QString AusdruckZieleText(const QStringList &ziele, bool namen)
{
    if (ziele.size() == 1) {
        const QString &ziel = ziele.first();
        if (istPdf(ziel))
            return QStringLiteral("Ausdruck gespeichert als ") + QDir::toNativeSeparators(ziel);
        return QStringLiteral("Ausdruck an ") + ziel + QStringLiteral(" gesendet");
    }
    if (ziele.isEmpty())
        return QString();
    const QString anzahl = QString::number(ziele.size()) + QStringLiteral(" Ausdrucke");
    if (!std::all_of(ziele.cbegin(), ziele.cend(), istPdf)) {
        const bool einer = std::all_of(ziele.cbegin(), ziele.cend(), [&](const QString &z) { return z == ziele.first(); });
        return anzahl + (einer ? QStringLiteral(" an ") + ziele.first() : QString()) + QStringLiteral(" gesendet");
    }
    const QString ordner = QFileInfo(ziele.first()).absolutePath();
    const bool einOrdner = std::all_of(ziele.cbegin(), ziele.cend(),
                                       [&](const QString &z) { return QFileInfo(z).absolutePath() == ordner; });
    QString text = anzahl + QStringLiteral(" gespeichert")
                   + (einOrdner ? QStringLiteral(" im Ordner ") + QDir::toNativeSeparators(ordner) : QString());
    if (!namen || ziele.size() > kNamenImKasten)
        return text;
    text += QStringLiteral(":\r\n");
    for (const QString &z : ziele)
        text += QStringLiteral("\r\n") + (einOrdner ? QFileInfo(z).fileName() : QDir::toNativeSeparators(z));
    return text;
}

void PdfAusdruckMelden(const QStringList &ziele, const QString &titel)
{
    if (!ziele.isEmpty() && std::any_of(ziele.cbegin(), ziele.cend(), istPdf))
        Dialog::msgBox(AusdruckZieleText(ziele, true), Dialog::OKOnly | Dialog::Information, titel);
}

void PdfAusdruckMelden(const Drucker &printer, const QString &titel) { PdfAusdruckMelden(printer.ziele(), titel); }

QString Drucker::statusText() const
{
    return m_ziele.isEmpty() ? QString() : AusdruckZieleText({m_ziele.last()}, false);
}

// ---------------------------------------------------------------------------

AufzeichnungsAusgabe::AufzeichnungsAusgabe(QSizeF druckbereich)
    : m_bereich(druckbereich)
{
}

QSizeF AufzeichnungsAusgabe::druckbereich() const { return m_quer ? m_bereich.transposed() : m_bereich; }

double AufzeichnungsAusgabe::textBreite(const QFont &font, const QString &text) const
{
    return 0.02 * font.pointSizeF() * text.size();
}

double AufzeichnungsAusgabe::zeilenHoehe(const QFont &font) const { return 0.05 * font.pointSizeF(); }

bool AufzeichnungsAusgabe::beginnen(const QString &dokumentName)
{
    if (fehlschlagen.contains(QLatin1String("begin")))
        return false;
    protokoll->append({QStringLiteral("begin"), 0, 0, 0, 0, dokumentName, {}, 0, {}});
    return true;
}

bool AufzeichnungsAusgabe::neueSeite()
{
    if (fehlschlagen.contains(QLatin1String("page")))
        return false;
    protokoll->append({QStringLiteral("page"), 0, 0, 0, 0, {}, {}, 0, {}});
    return true;
}

bool AufzeichnungsAusgabe::beenden()
{
    if (fehlschlagen.contains(QLatin1String("end")))
        return false;
    protokoll->append({QStringLiteral("end"), 0, 0, 0, 0, {}, {}, 0, {}});
    return true;
}

void AufzeichnungsAusgabe::abbrechen() { protokoll->append({QStringLiteral("abort"), 0, 0, 0, 0, {}, {}, 0, {}}); }

void AufzeichnungsAusgabe::text(double x, double y, const QFont &font, qint32 farbe, const QString &text)
{
    protokoll->append({QStringLiteral("text"), x, y, 0, 0, text, font, farbe, m_grenze});
}

void AufzeichnungsAusgabe::linie(double x1, double y1, double x2, double y2, qint32 farbe, double)
{
    protokoll->append({QStringLiteral("line"), x1, y1, x2, y2, {}, {}, farbe, {}});
}

// ---------------------------------------------------------------------------

QList<DruckerAngaben> InstallierteDrucker()
{
    if (testStand().drucker)
        return *testStand().drucker;
    QList<DruckerAngaben> liste;
    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters()) {
        const QPrinter p(info, QPrinter::HighResolution);
        liste.append({info.printerName(), info.location(), info.makeAndModel(), bereichVon(p)});
    }
    return liste;
}

DruckerAngaben DruckerAngabenVon(const QString &name)
{
    DruckerAngaben gefunden;
    for (const DruckerAngaben &d : InstallierteDrucker())
        if (d.name == name)
            gefunden = d;
    return gefunden;
}

QSizeF DruckbereichAktuell()
{
    const QString name = CurrentPrinter();
    if (!name.isEmpty()) {
        const DruckerAngaben d = DruckerAngabenVon(name);
        if (d.druckbereich.isValid())
            return d.druckbereich;
    }
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    return bereichVon(pdf);
}

std::unique_ptr<DruckAusgabe> DruckerAusgabe(const QString &druckerName)
{
    return std::make_unique<QPrinterAusgabe>(druckerName, false, QString(), QSizeF());
}

std::unique_ptr<DruckAusgabe> PdfAusgabe(const QString &pfad, const QSizeF &druckbereich)
{
    return std::make_unique<QPrinterAusgabe>(QString(), true, pfad, druckbereich);
}

std::unique_ptr<Drucker> DruckerFuerAusdruck(const QString &druckname, const QString &titel)
{
    const QString name = CurrentPrinter();
    std::unique_ptr<DruckAusgabe> ausgabe;
    if (testStand().fabrik) {
        ausgabe = testStand().fabrik(name, druckname);
    } else if (!name.isEmpty()) {
        ausgabe = DruckerAusgabe(name);
    } else {
        const QString pfad = pdfImDokumentenordner(druckname);
        // Expected where no home is known: the user's reason, no fault report.
        if (pfad.isEmpty()) {
            Dialog::msgBox(QStringLiteral("Der Ausdruck kann nicht begonnen werden: Es ist kein Drucker eingerichtet, "
                                          "und ohne bekannten Benutzerordner ist der Ordner für die PDF-Datei "
                                          "unbekannt."),
                           Dialog::OKOnly | Dialog::Exclamation, titel);
            return nullptr;
        }
        ausgabe = PdfAusgabe(pfad);
    }
    return std::make_unique<Drucker>(std::move(ausgabe), druckname);
}

namespace DruckerTest {

void setDrucker(const QList<DruckerAngaben> &drucker)
{
    testStand().drucker = drucker;
    QStringList namen;
    for (const DruckerAngaben &d : drucker)
        namen << d.name;
    Schrift::setDruckerListe(namen);
}

void setFabrik(Fabrik fabrik) { testStand().fabrik = std::move(fabrik); }

void zuruecksetzen()
{
    testStand().drucker.reset();
    testStand().fabrik = {};
    Schrift::druckerListeZuruecksetzen();
}

} // namespace DruckerTest
