// KeySender – reading key strings and the sending seam.
#include "KeySender.h"

#include <QHash>

#include <algorithm>

namespace Tastensender {

namespace {

KeySender *g_sender = nullptr;

const QHash<QString, int> &namen()
{
    static const QHash<QString, int> n = [] {
        QHash<QString, int> h{
            {QStringLiteral("ENTER"), Qt::Key_Return},  {QStringLiteral("TAB"), Qt::Key_Tab},
            {QStringLiteral("ESC"), Qt::Key_Escape},    {QStringLiteral("ESCAPE"), Qt::Key_Escape},
            {QStringLiteral("BS"), Qt::Key_Backspace},  {QStringLiteral("BKSP"), Qt::Key_Backspace},
            {QStringLiteral("BACKSPACE"), Qt::Key_Backspace}, {QStringLiteral("DEL"), Qt::Key_Delete},
            {QStringLiteral("DELETE"), Qt::Key_Delete}, {QStringLiteral("INS"), Qt::Key_Insert},
            {QStringLiteral("INSERT"), Qt::Key_Insert}, {QStringLiteral("HOME"), Qt::Key_Home},
            {QStringLiteral("END"), Qt::Key_End},       {QStringLiteral("PGUP"), Qt::Key_PageUp},
            {QStringLiteral("PGDN"), Qt::Key_PageDown}, {QStringLiteral("UP"), Qt::Key_Up},
            {QStringLiteral("DOWN"), Qt::Key_Down},     {QStringLiteral("LEFT"), Qt::Key_Left},
            {QStringLiteral("RIGHT"), Qt::Key_Right},   {QStringLiteral("BREAK"), Qt::Key_Pause},
            {QStringLiteral("CAPSLOCK"), Qt::Key_CapsLock}, {QStringLiteral("NUMLOCK"), Qt::Key_NumLock},
            {QStringLiteral("SCROLLLOCK"), Qt::Key_ScrollLock}, {QStringLiteral("HELP"), Qt::Key_Help},
            {QStringLiteral("PRTSC"), Qt::Key_Print},
        };
        for (int i = 1; i <= 16; ++i)
            h.insert(QStringLiteral("F%1").arg(i), Qt::Key_F1 + i - 1);
        return h;
    }();
    return n;
}

// "Die Tastenfolge "…"" and, when it was read from a setting, its name.
QString tastenfolge(const QString &tasten, const QString &einstellung)
{
    QString text = QStringLiteral("Die Tastenfolge \"") + tasten + u'"';
    if (!einstellung.isEmpty())
        text += QStringLiteral(" der Einstellung »") + einstellung + u'«';
    return text;
}

bool scheitern(QString *fehler, const QString &tasten, const QString &einstellung)
{
    if (fehler)
        *fehler = tastenfolge(tasten, einstellung) + QStringLiteral(" ist ungültig.");
    return false;
}

} // namespace

bool TastenLesen(const QString &tasten, QList<Taste> *ergebnis, QString *fehler, const QString &einstellung)
{
    QList<Taste> liste;
    Qt::KeyboardModifiers offen;        // modifiers waiting for their key or group
    QList<Qt::KeyboardModifiers> gruppen; // modifiers of the open groups
    auto aktuell = [&] {
        Qt::KeyboardModifiers m = offen;
        for (const auto g : gruppen)
            m |= g;
        return m;
    };
    auto anfuegen = [&](int taste, QChar zeichen, int mal) {
        for (int i = 0; i < mal; ++i)
            liste.append(Taste{taste, zeichen, aktuell()});
        offen = {};
    };
    for (qsizetype i = 0; i < tasten.size(); ++i) {
        const QChar c = tasten[i];
        if (c == u'+' || c == u'^' || c == u'%') {
            offen |= c == u'+' ? Qt::ShiftModifier : c == u'^' ? Qt::ControlModifier : Qt::AltModifier;
        } else if (c == u'~') {
            anfuegen(Qt::Key_Return, QChar(), 1);
        } else if (c == u'(') {
            gruppen.append(offen);
            offen = {};
        } else if (c == u')') {
            if (gruppen.isEmpty() || offen)
                return scheitern(fehler, tasten, einstellung);
            gruppen.removeLast();
        } else if (c == u'{') {
            // "{}}" is the closing brace itself.
            qsizetype ende = tasten.indexOf(u'}', i + 2);
            if (i + 1 < tasten.size() && tasten[i + 1] == u'}')
                ende = i + 2 < tasten.size() && tasten[i + 2] == u'}' ? i + 2 : i + 1;
            if (ende < 0 || ende >= tasten.size() || tasten[ende] != u'}')
                return scheitern(fehler, tasten, einstellung);
            QString inhalt = tasten.mid(i + 1, ende - i - 1);
            int mal = 1;
            const qsizetype blank = inhalt.lastIndexOf(u' ');
            if (blank > 0) {
                bool ok = false;
                mal = inhalt.mid(blank + 1).toInt(&ok);
                if (!ok || mal < 0)
                    return scheitern(fehler, tasten, einstellung);
                if (mal > kHoechsteWiederholung) {
                    if (fehler)
                        *fehler = tastenfolge(tasten, einstellung) + QStringLiteral(" wiederholt eine Taste ")
                                  + QString::number(mal) + QStringLiteral("-mal; mehr als ")
                                  + QString::number(kHoechsteWiederholung)
                                  + QStringLiteral(" Wiederholungen sind nicht möglich.");
                    return false;
                }
                inhalt = inhalt.left(blank);
            }
            if (inhalt.size() == 1)
                anfuegen(0, inhalt[0], mal);
            else if (namen().contains(inhalt.toUpper()))
                anfuegen(namen().value(inhalt.toUpper()), QChar(), mal);
            else
                return scheitern(fehler, tasten, einstellung);
            i = ende;
        } else if (c == u'}') {
            return scheitern(fehler, tasten, einstellung);
        } else {
            anfuegen(0, c, 1);
        }
    }
    if (offen || !gruppen.isEmpty())
        return scheitern(fehler, tasten, einstellung);
    *ergebnis = liste;
    return true;
}

void setKeySender(KeySender *sender)
{
    g_sender = sender;
}

KeySender *keySender()
{
    return g_sender;
}

QString TastenText(const QList<Taste> &tasten)
{
    // Each named key by its shortest name ("ESC", not "ESCAPE").
    static const QHash<int, QString> name = [] {
        QHash<int, QString> h;
        for (auto it = namen().cbegin(); it != namen().cend(); ++it) {
            const QString bisher = h.value(it.value());
            if (bisher.isEmpty() || it.key().size() < bisher.size()
                || (it.key().size() == bisher.size() && it.key() < bisher))
                h.insert(it.value(), it.key());
        }
        return h;
    }();
    QString text;
    for (const Taste &t : tasten) {
        if (t.modifikatoren & Qt::ShiftModifier)
            text += u'+';
        if (t.modifikatoren & Qt::ControlModifier)
            text += u'^';
        if (t.modifikatoren & Qt::AltModifier)
            text += u'%';
        if (t.taste)
            text += u'{' + name.value(t.taste) + u'}';
        else if (QStringView(u"+^%~(){}").contains(t.zeichen))
            text += u'{' + QString(t.zeichen) + u'}';
        else
            text += t.zeichen;
    }
    return text;
}

Versand TastenSenden(const QString &tasten, qint64 pid, QString *fehler, const QString &einstellung)
{
    const auto melden = [&](const QString &text) {
        if (fehler)
            *fehler = text;
    };
    QList<Taste> liste;
    if (!TastenLesen(tasten, &liste, fehler, einstellung))
        return {Versand::Gescheitert};
    if (liste.isEmpty())
        return {Versand::Gesendet};
    if (!g_sender) {
        melden(QStringLiteral("Tastenanschläge können auf dieser Oberfläche nicht gesendet werden."));
        return {Versand::KeinSender};
    }
    QString meldung;
    const quint64 fenster = pid > 0 ? g_sender->programmFenster(pid, &meldung) : 0;
    if (fenster == 0 && !meldung.isEmpty()) {
        melden(meldung);
        return {Versand::KeinSender};
    }
    if (fenster == 0) {
        melden(QStringLiteral("Das gestartete Programm zeigt kein Fenster; die Tasten \"") + TastenText(liste)
               + QStringLiteral("\" wurden nicht gesendet."));
        return {Versand::OhneFenster};
    }
    QString grund;
    const qsizetype raus = std::max<qsizetype>(0, g_sender->senden(liste, fenster, &grund));
    if (raus >= liste.size())
        return {Versand::Gesendet};
    // The reason, then what went out and what did not; the keys written as
    // read, "~" as "{ENTER}" (a box would take "~" for a line break).
    QString folge;
    if (raus == 0 && liste.size() == 1)
        folge = QStringLiteral("Die Taste \"") + TastenText(liste) + QStringLiteral("\" wurde nicht gesendet.");
    else if (raus == 0)
        folge = QStringLiteral("Die Tasten \"") + TastenText(liste) + QStringLiteral("\" wurden nicht gesendet.");
    else
        folge = QStringLiteral("Nur %1 von %2 Tasten %3 gesendet, \"")
                    .arg(raus)
                    .arg(liste.size())
                    .arg(raus == 1 ? QStringLiteral("wurde") : QStringLiteral("wurden"))
                + TastenText(liste.mid(raus)) + QStringLiteral("\" nicht.");
    melden(grund.isEmpty() ? folge : grund + u' ' + folge);
    return {Versand::Gescheitert};
}

} // namespace Tastensender
