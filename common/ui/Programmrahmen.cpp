// Programmrahmen – program set-up shared by the four programs.
#include "Programmrahmen.h"

#include "Anzeige.h"
#include "DiagnoseQt.h"
#include "EinzelinstanzQt.h"
#include "Klang.h"
#include "Dialog.h"
#include "DialogQt.h"
#include "Programmende.h"
#include "ProzessQt.h"
#include "SanduhrQt.h"
#include "Signalende.h"
#include "SitzungX11.h"
#include "Schichten.h"
#include "Statistik.h"
#include "SystemdiensteQt.h"
#include "TastenQt.h"
#include "XTestKeySender.h"
#include "Weitergabe.h"
#include "ZwischenablageQt.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QString>
#include <QThread>

#include <cstdio>
#include <utility>

namespace {

std::function<void()> &anzeigeendeSchritt()
{
    static std::function<void()> schritt;
    return schritt;
}

QtMessageHandler g_vorherigeMeldung = nullptr;

// Qt's X11 platform says that the display is gone right before its exit():
// the end runs then, while every object of the program still lives.
void meldungen(QtMsgType typ, const QMessageLogContext &kontext, const QString &text)
{
    if (typ == QtWarningMsg && text.startsWith(QLatin1String("The X11 connection broke")))
        AnzeigeendeAusfuehren();
    if (g_vorherigeMeldung) {
        g_vorherigeMeldung(typ, kontext, text);
    } else {
        const QByteArray aus = (qFormatLogMessage(typ, kontext, text) + QLatin1Char('\n')).toLocal8Bit();
        std::fwrite(aus.constData(), 1, size_t(aus.size()), stderr);
    }
}

} // namespace

void AnzeigeendeSchrittSetzen(std::function<void()> schritt) { anzeigeendeSchritt() = std::move(schritt); }

void AnzeigeendeAusfuehren()
{
    static bool gelaufen = false;
    const QCoreApplication *app = QCoreApplication::instance();
    if (gelaufen || !app || QThread::currentThread() != app->thread())
        return;
    gelaufen = true;
    // The display's end is the program's end, announced before its save.
    ProgrammEndeAnkuendigen();
    if (const std::function<void()> schritt = std::exchange(anzeigeendeSchritt(), {}))
        schritt();
    IniWeitergabenAmEnde();
}

bool QtUebersetzungLaden(QCoreApplication &app)
{
    // One translator for the life of the program; loading twice is harmless.
    static QTranslator *qt = nullptr;
    if (qt)
        return true;
    auto *t = new QTranslator(&app);
    if (!t->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    app.installTranslator(t);
    qt = t;
    return true;
}

void ProgrammrahmenEinrichten(QApplication &app, const QString &displayName)
{
    // A session manager that dies under the program takes it no longer with
    // it (nor the edits it holds).
    SitzungX11::verlustUeberstehen();
    // The next session restarts it by its file's path, also where the
    // desktop found it by its bare name.
    SitzungX11::neustartMitPfad();
    // A shutdown, a closed terminal or Ctrl+C ends the program as the
    // session manager's end of the session does: the application quits, and
    // each program's own end at that quit runs (the editor saves then as a
    // logout that may ask nobody). Whatever dialog or box is open then goes
    // without an answer, and none comes any more.
    Signalende::abfangen([] {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    });
    Programmende::einrichten();
    // The layers of the common library joined before anything reads a setting.
    SchichtenVerbinden();
    Anzeige::verbunden();
    // Once the start's handler is gone; once only: a second set-up (a
    // test's) would chain the handler to itself.
    static const bool anzeigeende = [] {
        g_vorherigeMeldung = qInstallMessageHandler(meldungen);
        return true;
    }();
    Q_UNUSED(anzeigeende);
    // A restarted program begins once the one that restarted it has ended.
    NeustartAbwarten(app.arguments());
    // Not the application's display name: Qt would append it to every caption.
    Dialog::setProgrammTitel(displayName);
    app.setOrganizationName(QStringLiteral("Zuvrigs-Zovaderov"));
    app.setQuitOnLastWindowClosed(true);
    // Texts and number formats shown by Qt itself are German.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QtUebersetzungLaden(app);
    DialogQt::install();
    TastenQt::install();
    SanduhrQt::install();
    SystemdiensteQt::install();
    ProzessQt::install();
    ZwischenablageQt::install();
    Tastensender::installXTest();
    DiagnoseQt::install();
    EinzelinstanzQt::install();
    Dialog::setHilfeOeffner([](int thema) { HelpShow(HelpFile(), thema); });
}
