// VersionsPruefung – the update dialog.
#include "VersionsPruefung.h"

#include "Abruf.h"
#include "Bilder.h"
#include "Codepage.h"
#include "Dateien.h"
#include "Diagnose.h"
#include "Dialog.h"
#include "DialogQt.h"
#include "Fehler.h"
#include "FensterplatzQt.h"
#include "Hersteller.h"
#include "Ini.h"
#include "Ordner.h"
#include "Programmende.h"
#include "Protokoll.h"
#include "Sanduhr.h"
#include "Statistik.h"
#include "Texte.h"
#include "TextDatei.h"
#include "Verweise.h"
#include "Updatepruefung.h"
#include "Z_Alles.h"
#include "ZahlText.h"
#include "Zahlformat.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QIcon>
#include <QToolButton>
#include <QTimer>

namespace {

const QString kProdukt = QStringLiteral("Zuvrigs-Delvor");
const QString kCrLf = QStringLiteral("\r\n");

// Text of a fetched file: UTF-8 when it is valid UTF-8, else Windows-1252.
QString alsText(const QByteArray &daten)
{
    QString text = QString::fromUtf8(daten);
    if (text.contains(QChar::ReplacementCharacter))
        text = Codepage::decode(daten);
    return text;
}

// The caption broken between words into lines no wider than breite.
QString umbrechen(const QString &text, const QFontMetrics &m, int breite)
{
    QStringList zeilen;
    for (const QString &absatz : text.split(u'\n')) {
        QString zeile;
        for (const QString &wort : absatz.split(u' ')) {
            const QString probe = zeile.isEmpty() ? wort : zeile + u' ' + wort;
            if (!zeile.isEmpty() && m.horizontalAdvance(QString(probe).remove(u'&')) > breite) {
                zeilen << zeile;
                zeile = wort;
            } else {
                zeile = probe;
            }
        }
        zeilen << zeile;
    }
    return zeilen.join(u'\n');
}

// A value of the local copy datei; the default without one (no temporary
// folder known), never one of the settings file an empty name would read.
QString kopieWert(const QString &datei, const QString &abschnitt, const QString &key, const QString &vorgabe)
{
    return datei.isEmpty() ? vorgabe : IniRead(datei, abschnitt, key, vorgabe);
}

QString versionsDatei(const QString &key, const QString &abschnitt, const QString &vorgabe)
{
    return kopieWert(VersionsPruefung::lokaleKopie(), abschnitt, key, vorgabe);
}

} // namespace

QString VersionsPruefung::lokaleKopie()
{
    const QString ordner = TempOrdner();
    return ordner.isEmpty() ? ordner : ordner + QStringLiteral("/$$$ZD_Vers.txt");
}

QString VersionsPruefung::setupDatei()
{
    OrdnerSicherstellen();
    return ordnerDat + QStringLiteral("/x-Setup_Delvor.exe");
}

VersionsPruefung::VersionsPruefung(QWidget *hauptfenster)
    : QDialog(hauptfenster, DialogQt::festerRahmen())
{
    setObjectName(QStringLiteral("VersionsPrüfung"));
    setFixedSize(Twips(this, 9510), Twips(this, 5010));
    auto geo = [this](QWidget *w, int l, int t, int b, int h) {
        w->setGeometry(Twips(this, l), Twips(this, t), Twips(this, b), Twips(this, h));
    };
    m_txtInfo1 = new QPlainTextEdit(this);
    m_txtInfo1->setObjectName(QStringLiteral("txtInfo1"));
    geo(m_txtInfo1, 120, 120, 7335, 1335);
    m_txtInfo2 = new QPlainTextEdit(this);
    m_txtInfo2->setObjectName(QStringLiteral("txtInfo2"));
    geo(m_txtInfo2, 120, 1680, 7335, 3135);
    for (QPlainTextEdit *t : {m_txtInfo1, m_txtInfo2}) {
        t->setReadOnly(true);
        t->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    const char *texte[3][2] = {
        {"Online-&Infos zur neuesten Version", "Infos zur neuesten Version von der Homepage"},
        {"In&stallation der neuesten Version", "Laden und installieren der neuesten Version von der Homepage (*)"},
        {"&Homepage", "Anzeige der Homepage"},
    };
    const char *bilder[3] = {"knopf_info", "knopf_laden", "knopf_heim"};
    for (int i = 0; i < 3; ++i) {
        m_befOk[i] = new QToolButton(this);
        m_befOk[i]->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        m_befOk[i]->setIcon(QIcon(SvgBild(QString::fromLatin1(bilder[i]), QSize(24, 24), this)));
        m_befOk[i]->setIconSize(QSize(24, 24));
        m_befOk[i]->setObjectName(QStringLiteral("befOk_%1").arg(i));
        // Captions may break with "~"; long ones break between words to fit.
        m_befOk[i]->setText(umbrechen(ReplaceNoCase(QString::fromUtf8(texte[i][0]), QStringLiteral("~"), QStringLiteral("\n")),
                                      m_befOk[i]->fontMetrics(), Twips(this, 1815) - 12));
        m_befOk[i]->setToolTip(QString::fromUtf8(texte[i][1]));
        geo(m_befOk[i], 7560, 120 + i * 1200, 1815, 1095);
        connect(m_befOk[i], &QToolButton::clicked, this, [this, i] { befOk_Click(i); });
    }
    auto *zurueck = new QToolButton(this);
    zurueck->setText(QStringLiteral("&Zurück"));
    zurueck->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    zurueck->setIcon(QIcon(SvgBild(QStringLiteral("knopf_zurueck"), QSize(24, 24), this)));
    zurueck->setIconSize(QSize(24, 24));
    zurueck->setObjectName(QStringLiteral("befAbbrechen"));
    // Esc closes the dialog as "&Zurück" does (QDialog's own reject).
    geo(zurueck, 7560, 3720, 1815, 1095);
    connect(zurueck, &QToolButton::clicked, this, &QDialog::reject);
    setTabOrder(m_befOk[0], m_befOk[1]);
    setTabOrder(m_befOk[1], m_befOk[2]);
    setTabOrder(m_befOk[2], zurueck);
    setTabOrder(zurueck, m_txtInfo1);
    setTabOrder(m_txtInfo1, m_txtInfo2);
    m_txtInfo2->installEventFilter(this);

    setWindowTitle(kProdukt + QStringLiteral(" im Internet / Updates"));
    if (hauptfenster) {
        const QWidget *haupt = hauptfenster->window();
        setWindowIcon(haupt->windowIcon());
    }
    FensterplatzQt::platzieren(this, FensterplatzQt::Regel::Hauptfenster);
    m_timerInit = new QTimer(this);
    m_timerInit->setObjectName(QStringLiteral("TimerInit"));
    m_timerInit->setSingleShot(true);
    m_timerInit->setInterval(333);
    connect(m_timerInit, &QTimer::timeout, this, &VersionsPruefung::TimerInit_Timer);
    m_timerInit->start();
}

void VersionsPruefung::info1(const QString &zeile)
{
    m_txtInfo1->setPlainText(m_txtInfo1->toPlainText() + zeile + u'\n');
}

void VersionsPruefung::info2(const QString &zeile)
{
    m_txtInfo2->setPlainText(m_txtInfo2->toPlainText() + zeile);
    m_txtInfo2->moveCursor(QTextCursor::End);
}

void VersionsPruefung::TimerInit_Timer()
{
    m_timerInit->stop();
    Sanduhr sanduhr;
    info1(QStringLiteral("Lade Version-Hinweise..."));
    info1(QString());
    const QString adresse = HerstellerUpdateAdresse() + QStringLiteral("versions_info.txt");
    const AbrufErgebnis abruf = Abrufen(adresse, kVersionsDateiGrenze);
    if (!abruf.ok)
        DebugLog(QStringLiteral("Versionsprüfung: ") + adresse + QStringLiteral(" - ") + abruf.fehler);
    m_bezFile = lokaleKopie();
    const QString text = abruf.ok ? alsText(abruf.daten) : QString();
    if (text.isEmpty()) {
        info1(QStringLiteral("Es sind leider keine Versions-Hinweise verfügbar."));
        info1(QStringLiteral("Evtl. kann keine Internetverbindung hergestellt werden."));
        m_befOk[1]->setEnabled(false);
        return;
    }
    // The values are read from the local copy: one that cannot be written
    // would give those of an earlier check.
    QString meldung = QStringLiteral("Die Versions-Hinweise können nicht abgelegt werden: der temporäre Ordner ist "
                                     "unbekannt.");
    if (m_bezFile.isEmpty() || !TextDatei::writeAll(m_bezFile, text + kCrLf, nullptr, &meldung)) {
        DebugLog(QStringLiteral("Versionsprüfung: ") + meldung);
        info1(meldung);
        m_befOk[1]->setEnabled(false);
        return;
    }
    const QString verfuegbar = versionsDatei(QStringLiteral("Delvor"), QStringLiteral("Version"), QStringLiteral("0000.00.0000"));
    const QString minimum = versionsDatei(QStringLiteral("Delvor"), QStringLiteral("VersionMin"), QStringLiteral("0000.00.0000"));
    qint64 groesse = -1;
    const bool groesseGut = GroesseLesen(versionsDatei(QStringLiteral("Delvor"), QStringLiteral("SetupSize"), QStringLiteral("-1")), &groesse);
    m_befOk[1]->setToolTip(m_befOk[1]->toolTip().replace(u'*', BytesText(double(groesse)) + u'B'));
    if (VerTextDotted.isEmpty())
        VersionInit();
    m_txtInfo1->clear();
    info1(kProdukt + QStringLiteral(" Version ") + VerTextDotted + QStringLiteral(" ist aktuell installiert"));
    info1(kProdukt + QStringLiteral(" Version ") + verfuegbar + QStringLiteral(" ist online verfügbar"));
    info1(QString());
    bool verfuegbarGut = true;
    bool minimumGut = true;
    const qint64 o = VersionsWert(verfuegbar, &verfuegbarGut);
    const qint64 m = VersionsWert(minimum, &minimumGut);
    if (verfuegbarGut && minimumGut && groesseGut) {
        info1(QStringLiteral("Tipp: ") + VersionsTipp(VersionsWert(VerTextDotted), o, m));
    } else {
        // A number beyond any real version or size: the file is not to be trusted.
        info1(QStringLiteral("Tipp: Die Versions-Hinweise enthalten eine ungültige Zahl und werden nicht verwendet."));
        DebugLog(QStringLiteral("Versionsprüfung: ungültige Zahl in Version, VersionMin oder SetupSize"));
        m_befOk[1]->setEnabled(false);
    }
    QCoreApplication::processEvents();
    const QString seite = versionsDatei(QStringLiteral("infDelvor"), QStringLiteral("Url"), QString());
    const AbrufErgebnis aenderungen = seite.trimmed().isEmpty() ? AbrufErgebnis{} : Abrufen(seite, kSeitenGrenze);
    m_txtInfo2->setPlainText(AenderungenText(aenderungen.ok ? alsText(aenderungen.daten) : QString(),
                                             versionsDatei(QStringLiteral("StartVrsTxt"), QStringLiteral("Marker"), QString()))
                                 .replace(kCrLf, QStringLiteral("\n")));
    m_txtInfo2->setFocus();
}

void VersionsPruefung::seiteOeffnen(const QString &adresse)
{
    if (SeiteOeffnenErlaubt(adresse)) {
        ShellOpen(adresse.trimmed());
        return;
    }
    DebugLog(QStringLiteral("Versionsprüfung: Adresse abgelehnt: ") + adresse);
    Dialog::msgBox(PrepareMsgText(QStringLiteral("Die Adresse~") + adresse
                                  + QStringLiteral("~wird nicht geöffnet: Es werden nur https-Adressen geöffnet.")),
                   Dialog::Exclamation, windowTitle());
}

void VersionsPruefung::befOk_Click(int index)
{
    const QString datei = m_bezFile.isEmpty() ? lokaleKopie() : m_bezFile;
    m_txtInfo1->setFocus();
    const QString host = HerstellerWebHost();
    if (index == 0) {
        DebugLog(QStringLiteral("Versionsprüfung: Infos zur neuesten Version"));
        seiteOeffnen(kopieWert(datei, QStringLiteral("URL"), QStringLiteral("infDelvor"),
                               QStringLiteral("https://") + host + QStringLiteral("/Delvor.htm"))
                         .toLower());
        return;
    }
    if (index == 2) {
        DebugLog(QStringLiteral("Versionsprüfung: Homepage"));
        seiteOeffnen(kopieWert(datei, QStringLiteral("URL"), QStringLiteral("Home"),
                               QStringLiteral("https://") + host + QStringLiteral("/index.htm")));
        return;
    }
    if (Dialog::msgBox(PrepareMsgText(QStringLiteral("Vor jeder neuen Installation ist eine Datensicherung "
                                                     "empfehlenswert.~~Möchten Sie die Installation jetzt fortsetzen?")),
                       Dialog::YesNo | Dialog::Information, QStringLiteral("Installation jetzt fortsetzen?")) != Dialog::Yes)
        return;
    DebugLog(QStringLiteral("Versionsprüfung: Installation der neuesten Version"));
    m_txtInfo2->setPlainText(QStringLiteral("Die aktuelle Version wird geladen; der Vorgang kann einige Minuten dauern...\n\n"));
    m_txtInfo2->moveCursor(QTextCursor::End);
    const QString adresse = kopieWert(datei, QStringLiteral("URL"), QStringLiteral("dlDelvor"), QString());
    qint64 groesse = -1;
    GroesseLesen(kopieWert(datei, QStringLiteral("SetupSize"), QStringLiteral("Delvor"), QStringLiteral("-1")), &groesse);
    if (groesse <= 0 || groesse > kSetupGrenze) {
        // Without a plausible announced size there is no limit to hold a reply to.
        DebugLog(QStringLiteral("Versionsprüfung: SetupSize ungültig, nichts geladen"));
        info2(QStringLiteral("\nDie Versions-Hinweise nennen keine gültige Größe der neuesten Version (höchstens %1); "
                             "sie wird nicht geladen.\n")
                  .arg(BytesText(double(kSetupGrenze)) + u'B'));
        return;
    }
    const QString setup = setupDatei();
    if (QFile::exists(setup))
        QFile::remove(setup);
    m_befOk[1]->setEnabled(false);
    AbrufErgebnis abruf;
    {
        Sanduhr sanduhr;
        if (!Probelauf())
            IniAdd(QString(), QString(), QStringLiteral("Stat_UpdIni"), 1);
        DebugLog(QStringLiteral("Versionsprüfung: Online '") + adresse + u'\'');
        abruf = Abrufen(adresse, groesse);
        if (abruf.ok) {
            QString meldung;
            if (!TextDatei::writeBytes(setup, abruf.daten, &meldung)) {
                abruf.ok = false;
                DebugLog(QStringLiteral("Versionsprüfung: ") + meldung);
            }
        } else {
            DebugLog(QStringLiteral("Versionsprüfung: ") + abruf.fehler);
        }
    }
    Ueberspringen([&] { FileInfoLine(QStringLiteral("Versionsprüfung: Lokal"), setup, true); });
    m_befOk[1]->setEnabled(true);
    if (!abruf.ok || !QFile::exists(setup) || QFileInfo(setup).size() < 100000) {
        info2(QStringLiteral("\nDie neueste Version wurde leider nicht geladen.\n\nEvtl. kann keine Internetverbindung "
                             "hergestellt werden.\n"));
        QFile::remove(setup);
        return;
    }
    const QString sha = kopieWert(datei, QStringLiteral("SetupSHA256"), QStringLiteral("Delvor"), QString());
    if (!DownloadGeprueft(abruf.daten, groesse, sha)) {
        QFile::remove(setup);
        DebugLog(QStringLiteral("Versionsprüfung: Größe oder Prüfsumme weicht ab, gelöscht"));
        info2(QStringLiteral("\nDie geladene Datei stimmt in Größe oder Prüfsumme nicht mit der angekündigten Version "
                             "überein und wurde gelöscht.\n"));
        Dialog::msgBox(PrepareMsgText(QStringLiteral("Die geladene Datei stimmt in Größe oder Prüfsumme nicht mit der "
                                                     "angekündigten Version überein und wurde gelöscht.")),
                       Dialog::Critical, QStringLiteral("Installation der neuesten Version"));
        return;
    }
    info2(QStringLiteral("Laden der neuesten Version ist abgeschlossen...\n"));
    // Never run here: the user installs it from its folder.
    if (Dialog::msgBox(PrepareMsgText(QStringLiteral("Die neueste Version wurde geladen und geprüft:~") + setup +
                                      QStringLiteral("~~Möchten Sie jetzt den Ordner anzeigen, in dem sie liegt?")),
                       Dialog::YesNo | Dialog::Information, QStringLiteral("Installation der neuesten Version")) ==
        Dialog::Yes)
        ShellOpen(PathPart(setup, -1));
}

bool VersionsPruefung::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_txtInfo2 && event->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent *>(event)->key();
        if (taste != Qt::Key_Right && taste != Qt::Key_Left)
            return QDialog::eventFilter(watched, event);
        const QString text = m_txtInfo2->toPlainText();
        int pos = m_txtInfo2->textCursor().position();
        for (;;) {
            pos += taste == Qt::Key_Right ? 1 : -1;
            if (pos < 1 || pos > text.size())
                return true;
            if (text.at(pos - 1) == u'@') {
                QTextCursor c = m_txtInfo2->textCursor();
                c.setPosition(pos);
                m_txtInfo2->setTextCursor(c);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void VersionsPruefungZeigen(QWidget *hauptfenster)
{
    VersionsPruefung dialog(hauptfenster);
    Programmende::ausfuehren(dialog);
}
