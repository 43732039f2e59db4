// The help of the real boxes: a box shown with a help topic has a "Hilfe"
// button and takes F1, both open the topic and leave the box open, and the
// box answers as it does without them. A box without a topic has neither.
#include "Dialog.h"
#include "DialogQt.h"
#include "TestUmgebung.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

QAbstractButton *knopf(QWidget *box, const QString &text)
{
    for (QAbstractButton *b : box->findChildren<QAbstractButton *>())
        if (b->text() == text && b->isVisible())
            return b;
    return nullptr;
}

} // namespace

class GuiHilfeknopf : public QObject
{
    Q_OBJECT

    QTemporaryDir m_ordner;

    // The box of a kind with the title "Titel"; its answer as text.
    QString zeigen(const QString &art)
    {
        QString wert = QStringLiteral("Vorschlag");
        if (art == u"MsgBox")
            return QString::number(Dialog::msgBox(QStringLiteral("Neu starten?"),
                                                  Dialog::YesNo | Dialog::MsgBoxHelpButton, QStringLiteral("Titel")));
        if (art == u"InputBox")
            return Dialog::inputBox(QStringLiteral("Exportdatei?"), QStringLiteral("Titel"), &wert) ? wert : QString();
        if (art == u"Kennwort")
            return Dialog::kennwortBox(QStringLiteral("Kennwort?"), QStringLiteral("Titel"), &wert) ? wert : QString();
        if (art == u"OpenFile")
            return Dialog::openFile(QStringLiteral("Titel"), m_ordner.path(), QStringLiteral("Alles|*.*|"));
        if (art == u"SaveFile")
            return Dialog::saveFile(QStringLiteral("Titel"), m_ordner.filePath(QStringLiteral("neu.vcs")),
                                    QStringLiteral("vCal|*.vcs|Alle|*.*|"));
        return Dialog::folder(QStringLiteral("Titel"), m_ordner.path());
    }

    // What the user gives the box at last, and the answer expected of it.
    void antworten(QWidget *box, const QString &art)
    {
        if (art == u"MsgBox") {
            knopf(box, QStringLiteral("&Nein"))->click();
        } else if (art == u"InputBox" || art == u"Kennwort") {
            auto *feld = box->findChild<QLineEdit *>();
            feld->setText(QStringLiteral("Antwort"));
            // Enter still answers the box.
            QTest::keyClick(feld, Qt::Key_Return);
        } else {
            // Typed into the name field, where the focus is.
            box->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
                ->setText(art == u"Folder" ? m_ordner.path() : m_ordner.filePath(QStringLiteral("da.txt")));
            QMetaObject::invokeMethod(box, "accept", Qt::DirectConnection);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QFile f(m_ordner.filePath(QStringLiteral("da.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    void cleanup()
    {
        Dialog::setBackend(nullptr);
        Dialog::setHilfeOeffner(nullptr);
        Dialog::clearShown();
    }

    void hilfe_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("thema"); // 0: none
        QTest::addColumn<QString>("antwort");
        const QString da = m_ordner.filePath(QStringLiteral("da.txt"));
        const struct
        {
            const char *art;
            QString antwort;
        } arten[] = {{"MsgBox", QString::number(Dialog::No)},
                     {"InputBox", QStringLiteral("Antwort")},
                     {"Kennwort", QStringLiteral("Antwort")},
                     {"OpenFile", da},
                     {"SaveFile", da},
                     {"Folder", m_ordner.path()}};
        for (const auto &a : arten) {
            QTest::addRow("%s mit Thema", a.art) << QString::fromLatin1(a.art) << 4007 << a.antwort;
            if (qstrcmp(a.art, "MsgBox") != 0)
                QTest::addRow("%s ohne Thema", a.art) << QString::fromLatin1(a.art) << 0 << a.antwort;
        }
    }
    void hilfe()
    {
        QFETCH(QString, art);
        QFETCH(int, thema);
        QFETCH(QString, antwort);
        QList<int> geoeffnet;
        Dialog::setHilfeOeffner([&](int t) { geoeffnet.append(t); });
        Dialog::setBackend(DialogQt::backend());
        bool mitKnopf = false;
        bool gesehen = false;
        std::function<void()> tasten;
        // The button first (a message box closes on it and comes again),
        // then F1 in the box as it is, then the answer.
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box)
                return;
            QAbstractButton *hilfe = knopf(box, QStringLiteral("Hilfe"));
            mitKnopf = hilfe != nullptr;
            if (hilfe)
                hilfe->click();
            // F1 reaches the box only once the window system has made it
            // the active window, a moment after it is shown again.
            tasten = [&, art] {
                QWidget *box = QApplication::activeModalWidget();
                if (!box)
                    return;
                if (!box->isVisible() || !box->isActiveWindow()) {
                    QTimer::singleShot(5, tasten);
                    return;
                }
                gesehen = true;
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_F1);
                antworten(box, art);
            };
            QTimer::singleShot(0, tasten);
        });
        QString erhalten;
        {
            const Dialog::HilfeThema t(thema);
            erhalten = zeigen(art);
        }
        QVERIFY(gesehen);
        QCOMPARE(mitKnopf, thema > 0);
        QCOMPARE(geoeffnet, thema > 0 ? (QList<int>{thema, thema}) : QList<int>());
        QCOMPARE(erhalten, antwort);
        QCOMPARE(Dialog::shown().last().hilfe, thema);
        QCOMPARE(Dialog::hilfeThema(), 0);
    }
};

DELVOR_TEST_GUI_MAIN(GuiHilfeknopf)
#include "gui_hilfeknopf.moc"
