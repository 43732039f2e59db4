// DialogQt – message and input boxes and file dialogs with widgets.
#include "DialogQt.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

class Backend final : public Dialog::Backend
{
public:
    int msgBox(const QString &text, int style, const QString &title) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
        box.setText(text);
        switch (style & 0x70) {
        case Dialog::Critical: box.setIcon(QMessageBox::Critical); break;
        case Dialog::Question: box.setIcon(QMessageBox::Question); break;
        case Dialog::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Dialog::Information: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        struct B { const char *label; int answer; QMessageBox::ButtonRole role; };
        static const QList<QList<B>> sets = {
            {{"OK", Dialog::OK, QMessageBox::AcceptRole}},
            {{"OK", Dialog::OK, QMessageBox::AcceptRole}, {"Abbrechen", Dialog::Cancel, QMessageBox::RejectRole}},
            {{"Abbrechen", Dialog::Abort, QMessageBox::RejectRole}, {"&Wiederholen", Dialog::Retry, QMessageBox::AcceptRole},
             {"&Ignorieren", Dialog::Ignore, QMessageBox::AcceptRole}},
            {{"&Ja", Dialog::Yes, QMessageBox::YesRole}, {"&Nein", Dialog::No, QMessageBox::NoRole},
             {"Abbrechen", Dialog::Cancel, QMessageBox::RejectRole}},
            {{"&Ja", Dialog::Yes, QMessageBox::YesRole}, {"&Nein", Dialog::No, QMessageBox::NoRole}},
            {{"&Wiederholen", Dialog::Retry, QMessageBox::AcceptRole}, {"Abbrechen", Dialog::Cancel, QMessageBox::RejectRole}},
        };
        const int kind = (style & 7) < 6 ? (style & 7) : 0;
        const QList<B> &set = sets[kind];
        QList<QPushButton *> buttons;
        for (const B &b : set)
            buttons.append(box.addButton(QString::fromUtf8(b.label), b.role));
        const int def = (style & 768) == 512 ? 2 : (style & 768) == 256 ? 1 : 0;
        box.setDefaultButton(buttons[qMin<int>(def, int(buttons.size()) - 1)]);
        // Escape gives Cancel where there is one, else the only button.
        for (int i = 0; i < set.size(); ++i)
            if (set[i].answer == Dialog::Cancel || set.size() == 1)
                box.setEscapeButton(buttons[i]);
        box.exec();
        for (int i = 0; i < buttons.size(); ++i)
            if (box.clickedButton() == buttons[i])
                return set[i].answer;
        return Dialog::defaultAnswer(style) == Dialog::OK ? Dialog::OK : Dialog::Cancel;
    }

    bool inputBox(const QString &prompt, const QString &title, QString *value) override
    {
        bool ok = false;
        const QString v = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, *value, &ok);
        if (ok)
            *value = v;
        return ok;
    }

    QString openFile(const QString &title, const QString &folder, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
    }

    QString saveFile(const QString &title, const QString &path, const QString &filter) override
    {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, path, filter);
    }

    QString folder(const QString &title, const QString &start) override
    {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, start);
    }
};

} // namespace

namespace DialogQt {

void install()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen")
        || QGuiApplication::platformName() == QLatin1String("minimal"))
        return;
    static Backend backend;
    Dialog::setBackend(&backend);
}

} // namespace DialogQt
