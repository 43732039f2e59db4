// Dialog – dialog service with script and unattended default.
#include "Dialog.h"

#include "SpezialOrdner.h"

#include <QList>
#include <QVariant>

#include <cstdio>
#include <utility>

namespace {

struct State {
    QString programmTitel;
    Dialog::Backend *backend = nullptr;
    Dialog::OhneAnzeige *ohneAnzeige = nullptr; // the innermost that lives
    std::function<bool()> endeAbfrage;
    QList<QVariant> script;
    QList<Dialog::Shown> shown;
    int hilfe = 0;
    std::function<void(int)> hilfeOeffner;
};

State &state()
{
    static State s;
    return s;
}

void record(const QString &kind, const QString &title, const QString &text, int style, int hilfe,
            const QString &filter = QString())
{
    state().shown.append(Dialog::Shown{kind, title, text, style, hilfe, filter});
}


bool takeScripted(QVariant *v)
{
    State &s = state();
    if (s.script.isEmpty())
        return false;
    *v = s.script.takeFirst();
    return true;
}

// A text answer from the script; returns false when there is none.
bool scriptedText(QString *out)
{
    QVariant v;
    if (!takeScripted(&v))
        return false;
    *out = v.typeId() == QMetaType::QString ? v.toString() : QString();
    return true;
}

// Whether a box is not shown: at the program's end, or with no backend
// (unattended); then what it would have asked goes to standard error.
bool nichtZuZeigen(const QString &kind, const QString &title, const QString &text)
{
    if (state().backend && !Dialog::amEnde())
        return false;
    Dialog::nichtGezeigtMelden(kind, title, text);
    return true;
}

// A line of text asked for: from the script (a non-text entry cancels), else
// through the backend's frage, else unattended (cancelled at the end). Only the prompt is recorded
// and logged, never the answer (it may be a password).
bool textBox(const QString &kind, const QString &prompt, const QString &title, QString *value,
             bool (Dialog::Backend::*frage)(const QString &, const QString &, QString *), bool unbeaufsichtigt)
{
    record(kind, title, prompt, 0, state().hilfe);
    QString answer;
    if (scriptedText(&answer)) {
        if (answer.isNull())
            return false;
        *value = answer;
        return true;
    }
    if (nichtZuZeigen(kind, title, prompt))
        return !Dialog::amEnde() && unbeaufsichtigt;
    return (state().backend->*frage)(prompt, title, value);
}

} // namespace

namespace Dialog {

bool Backend::font(const QString &, Schriftwahl *, int, int) { return false; }
bool Backend::colour(const QString &, qint32 *) { return false; }
bool Backend::kennwort(const QString &, const QString &, QString *) { return false; }

namespace {

// The answers of a box's buttons, in their order.
const int knoepfe[6][3] = {
    {OK, OK, OK},
    {OK, Cancel, Cancel},
    {Abort, Retry, Ignore},
    {Yes, No, Cancel},
    {Yes, No, No},
    {Retry, Cancel, Cancel},
};

} // namespace

int defaultAnswer(int style)
{
    const int buttons = style & 7;
    const int def = (style & 768) == 512 ? 2 : (style & 768) == 256 ? 1 : 0;
    return buttons < 6 ? knoepfe[buttons][def] : OK;
}

int amEndeAntwort(int style)
{
    const int buttons = style & 7;
    if (buttons >= 6)
        return OK;
    if (const int genannt = (style & AmEndeButton3) / AmEndeButton1)
        return knoepfe[buttons][genannt - 1];
    return ohneWahl(style);
}

int ohneWahl(int style)
{
    static const int antwort[6] = {OK, Cancel, Abort, Cancel, No, Cancel};
    const int buttons = style & 7;
    return buttons < 6 ? antwort[buttons] : OK;
}

void setBackend(Backend *backend) { state().backend = backend; }

void setEndeAbfrage(std::function<bool()> endeLaeuft) { state().endeAbfrage = std::move(endeLaeuft); }

bool amEnde() { return state().ohneAnzeige || (state().endeAbfrage && state().endeAbfrage()); }

void nichtGezeigtMelden(const QString &art, const QString &titel, const QString &text)
{
    const QByteArray line = (art + QStringLiteral(" [") + titel + QStringLiteral("] ") + text).toLocal8Bit();
    std::fprintf(stderr, "%s\n", line.constData());
}

OhneAnzeige::OhneAnzeige()
    : m_vorher(std::exchange(state().backend, nullptr))
    , m_aeussere(std::exchange(state().ohneAnzeige, this))
{
}

OhneAnzeige::~OhneAnzeige()
{
    state().ohneAnzeige = m_aeussere;
    state().backend = m_vorher;
}

HilfeThema::HilfeThema(int thema)
    : m_vorher(state().hilfe)
{
    state().hilfe = thema;
}

HilfeThema::~HilfeThema() { state().hilfe = m_vorher; }

int hilfeThema() { return state().hilfe; }

void setHilfeOeffner(std::function<void(int)> oeffner) { state().hilfeOeffner = std::move(oeffner); }

void hilfeOeffnen(int thema)
{
    if (state().hilfeOeffner)
        state().hilfeOeffner(thema);
}

int msgBox(const QString &text, int style, const QString &title)
{
    record(QStringLiteral("MsgBox"), title, text, style, (style & MsgBoxHelpButton) ? state().hilfe : 0);
    QVariant v;
    if (takeScripted(&v))
        return v.toInt();
    if (!nichtZuZeigen(QStringLiteral("MsgBox"), title, text))
        return state().backend->msgBox(text, style, title);
    for (OhneAnzeige *o = state().ohneAnzeige; o; o = o->m_aeussere)
        o->m_meldungen.append((title.isEmpty() ? programmTitel() : title) + QStringLiteral(": ") + text);
    return amEnde() ? amEndeAntwort(style) : defaultAnswer(style);
}

bool inputBox(const QString &prompt, const QString &title, QString *value)
{
    // Unattended, the default value stands.
    return textBox(QStringLiteral("InputBox"), prompt, title, value, &Backend::inputBox, true);
}

bool kennwortBox(const QString &prompt, const QString &title, QString *value)
{
    return textBox(QStringLiteral("Kennwort"), prompt, title, value, &Backend::kennwort, false);
}

QString dateiFilter(const QString &filter)
{
    if (!filter.contains(u'|'))
        return filter;
    const QStringList teile = filter.split(u'|');
    QStringList gruppen;
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        QStringList muster;
        bool programme = false;
        for (const QString &m : teile[i + 1].split(u';', Qt::SkipEmptyParts)) {
            const QString t = m.trimmed();
            // "*.*" means every file, also one without a dot in its name.
            muster.append(t == QLatin1String("*.*") ? QStringLiteral("*") : t);
            programme = programme || t.compare(QLatin1String("*.exe"), Qt::CaseInsensitive) == 0;
        }
        // A program here has no ending: a group of programs shows every file.
        if (programme)
            muster.append(QStringLiteral("*"));
        muster.removeDuplicates();
        if (muster.isEmpty())
            continue;
        gruppen.append(teile[i].trimmed() + QStringLiteral(" (") + muster.join(u' ') + u')');
    }
    return gruppen.join(QStringLiteral(";;"));
}

void setProgrammTitel(const QString &titel) { state().programmTitel = titel; }
QString programmTitel() { return state().programmTitel; }
QString boxTitel() { return programmTitel().isEmpty() ? SpezialOrdner::programName() : programmTitel(); }

QString openFile(const QString &title, const QString &folderPath, const QString &rohFilter)
{
    const QString filter = dateiFilter(rohFilter);
    record(QStringLiteral("OpenFile"), title, folderPath, 0, state().hilfe, filter);
    QString answer;
    if (scriptedText(&answer))
        return answer;
    if (nichtZuZeigen(QStringLiteral("OpenFile"), title, folderPath))
        return {};
    return state().backend->openFile(title, folderPath, filter);
}

QString saveFile(const QString &title, const QString &path, const QString &rohFilter)
{
    const QString filter = dateiFilter(rohFilter);
    record(QStringLiteral("SaveFile"), title, path, 0, state().hilfe, filter);
    QString answer;
    if (scriptedText(&answer))
        return answer;
    if (nichtZuZeigen(QStringLiteral("SaveFile"), title, path))
        return {};
    return state().backend->saveFile(title, path, filter);
}

QString folder(const QString &title, const QString &start)
{
    record(QStringLiteral("Folder"), title, start, 0, state().hilfe);
    QString answer;
    if (scriptedText(&answer))
        return answer;
    if (nichtZuZeigen(QStringLiteral("Folder"), title, start))
        return {};
    return state().backend->folder(title, start);
}

bool font(const QString &title, Schriftwahl *wahl, int minGroesse, int maxGroesse)
{
    record(QStringLiteral("Font"), title, wahl->name + u';' + QString::number(wahl->groesse), 0, 0);
    QVariant v;
    if (takeScripted(&v)) {
        if (v.metaType() != QMetaType::fromType<Schriftwahl>())
            return false;
        *wahl = v.value<Schriftwahl>();
        return true;
    }
    if (nichtZuZeigen(QStringLiteral("Font"), title, wahl->name))
        return false;
    return state().backend->font(title, wahl, minGroesse, maxGroesse);
}

bool colour(const QString &title, qint32 *farbe)
{
    record(QStringLiteral("Colour"), title, QString::number(*farbe), 0, 0);
    QVariant v;
    if (takeScripted(&v)) {
        if (v.typeId() != QMetaType::Int)
            return false;
        *farbe = v.toInt();
        return true;
    }
    if (nichtZuZeigen(QStringLiteral("Colour"), title, QString::number(*farbe)))
        return false;
    return state().backend->colour(title, farbe);
}

void queueFont(const Schriftwahl &wahl) { state().script.append(QVariant::fromValue(wahl)); }
void queueAnswer(int answer) { state().script.append(QVariant(answer)); }
void queueText(const QString &text) { state().script.append(QVariant(text)); }
int pendingAnswers() { return int(state().script.size()); }
void clearScript() { state().script.clear(); }
QList<Shown> shown() { return state().shown; }
void clearShown() { state().shown.clear(); }

} // namespace Dialog
