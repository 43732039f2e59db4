// Programmrahmen – program set-up shared by the four programs.
#include "Programmrahmen.h"

#include "Anzeige.h"
#include "DiagnoseQt.h"
#include "EinzelinstanzQt.h"
#include "Klang.h"
#include "Dialog.h"
#include "DialogQt.h"
#include "Prozess.h"
#include "ProzessQt.h"
#include "SanduhrQt.h"
#include "Signalende.h"
#include "SitzungX11.h"
#include "Schichten.h"
#include "Statistik.h"
#include "SystemdiensteQt.h"
#include "TastenQt.h"
#include "XTestKeySender.h"
#include "ZwischenablageQt.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <QString>

namespace {

// The application's quit is the program's end, announced as it comes: Qt
// sends it at the end of the desktop's session (its manager's "die"), the
// signals below send it, and Qt posts it itself only once the last window
// has closed. Qt then closes every window. A dialog closed once the end is
// announced goes as the end takes it away: hidden, which leaves its exec()
// with "rejected", its timers stopped. Neither its own close handling
// (closeEvent, reject, done: they may be its OK) nor its finished or
// rejected signals run.
class DialogeOhneAktion : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance())
            ProgrammEndeAnkuendigen();
        if (event->type() != QEvent::Close || !ProgrammEndeAngekuendigt())
            return false;
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (!dialog)
            return false;
        dialog->setResult(QDialog::Rejected);
        for (QTimer *uhr : dialog->findChildren<QTimer *>())
            uhr->stop();
        // Taken here and left accepted: Qt hides the dialog as closed.
        return true;
    }
};

} // namespace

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
    // A shutdown, a closed terminal or Ctrl+C ends the program as the
    // session manager's end of the session does: the application quits, and
    // each program's own end at that quit runs (the editor saves then as a
    // logout that may ask nobody). Whatever dialog or box is open then goes
    // without an answer, and none comes any more.
    Signalende::abfangen([] {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    });
    app.installEventFilter(new DialogeOhneAktion(&app));
    // The layers of the common library joined before anything reads a setting.
    SchichtenVerbinden();
    Anzeige::verbunden();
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
    DialogQt::setEndeAbfrage(ProgrammEndeAngekuendigt);
    // A wait for another program lets the end through.
    Prozess::setEndeAbfrage(ProgrammEndeAngekuendigt);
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
