// DialogQt – message and input boxes and file dialogs with widgets.
#include "DialogQt.h"

#include "Farbwert.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Font dialog with the effects the programs store: underline, strikethrough
// and the text colour, which the toolkit's own font dialog does not offer.
class SchriftDialog : public QDialog
{
public:
    SchriftDialog(const QString &titel, const Dialog::Schriftwahl &wahl, int minGroesse, int maxGroesse)
        : QDialog(QApplication::activeWindow())
        , m_farbe(FarbeAusWert(wahl.farbe))
    {
        setWindowTitle(titel.isEmpty() ? QStringLiteral("Schriftart") : titel);
        m_name = new QFontComboBox(this);
        m_name->setCurrentFont(QFont(wahl.name));
        m_groesse = new QSpinBox(this);
        m_groesse->setRange(minGroesse, maxGroesse);
        m_groesse->setValue(qBound(minGroesse, int(wahl.groesse + 0.5), maxGroesse));
        m_fett = new QCheckBox(QStringLiteral("&Fett"), this);
        m_fett->setChecked(wahl.fett);
        m_kursiv = new QCheckBox(QStringLiteral("&Kursiv"), this);
        m_kursiv->setChecked(wahl.kursiv);
        m_unter = new QCheckBox(QStringLiteral("&Unterstrichen"), this);
        m_unter->setChecked(wahl.unterstrichen);
        m_durch = new QCheckBox(QStringLiteral("&Durchgestrichen"), this);
        m_durch->setChecked(wahl.durchgestrichen);
        auto *farbKnopf = new QPushButton(QStringLiteral("&Farbe..."), this);
        m_muster = new QLabel(QStringLiteral("AaBbYyZz ÄäÖöÜüß 0123"), this);
        m_muster->setMinimumHeight(60);
        m_muster->setAlignment(Qt::AlignCenter);
        m_muster->setFrameShape(QFrame::StyledPanel);
        m_muster->setAutoFillBackground(true);

        auto *form = new QFormLayout;
        form->addRow(QStringLiteral("&Schriftart:"), m_name);
        form->addRow(QStringLiteral("Schrift&grad:"), m_groesse);
        auto *effekte = new QVBoxLayout;
        for (QWidget *w : {static_cast<QWidget *>(m_fett), static_cast<QWidget *>(m_kursiv),
                           static_cast<QWidget *>(m_unter), static_cast<QWidget *>(m_durch),
                           static_cast<QWidget *>(farbKnopf)})
            effekte->addWidget(w, 0, Qt::AlignLeft);
        form->addRow(QStringLiteral("Darstellung:"), effekte);
        auto *knoepfe = new QDialogButtonBox(this);
        knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
        knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
        auto *haupt = new QVBoxLayout(this);
        haupt->addLayout(form);
        haupt->addWidget(m_muster);
        haupt->addWidget(knoepfe);

        connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(farbKnopf, &QPushButton::clicked, this, [this] {
            const QColor c = QColorDialog::getColor(m_farbe, this, QStringLiteral("Farbe"));
            if (c.isValid())
                m_farbe = c;
            muster();
        });
        connect(m_name, &QFontComboBox::currentFontChanged, this, [this] { muster(); });
        connect(m_groesse, &QSpinBox::valueChanged, this, [this] { muster(); });
        for (QCheckBox *b : {m_fett, m_kursiv, m_unter, m_durch})
            connect(b, &QCheckBox::toggled, this, [this] { muster(); });
        muster();
    }

    Dialog::Schriftwahl wahl() const
    {
        Dialog::Schriftwahl w;
        w.name = m_name->currentFont().family();
        w.groesse = m_groesse->value();
        w.fett = m_fett->isChecked();
        w.kursiv = m_kursiv->isChecked();
        w.unterstrichen = m_unter->isChecked();
        w.durchgestrichen = m_durch->isChecked();
        w.farbe = FarbWert(m_farbe);
        return w;
    }

private:
    void muster()
    {
        QFont f = m_name->currentFont();
        f.setPointSize(m_groesse->value());
        f.setBold(m_fett->isChecked());
        f.setItalic(m_kursiv->isChecked());
        f.setUnderline(m_unter->isChecked());
        f.setStrikeOut(m_durch->isChecked());
        m_muster->setFont(f);
        QPalette pal = m_muster->palette();
        pal.setColor(QPalette::WindowText, m_farbe);
        m_muster->setPalette(pal);
    }

    QFontComboBox *m_name;
    QSpinBox *m_groesse;
    QCheckBox *m_fett;
    QCheckBox *m_kursiv;
    QCheckBox *m_unter;
    QCheckBox *m_durch;
    QLabel *m_muster;
    QColor m_farbe;
};

// A message box is as wide as its caption needs: a spacer across the bottom
// of the box's grid.
void titelBreiteSichern(QMessageBox &box)
{
    auto *gitter = qobject_cast<QGridLayout *>(box.layout());
    if (!gitter)
        return;
    const int breite = DialogQt::titelBreite(box.windowTitle());
    gitter->addItem(new QSpacerItem(breite, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), gitter->rowCount(), 0, 1,
                    gitter->columnCount());
}

// Help for a box with a help topic: a "Hilfe" button in its button row
// (when it has one here) and the F1 key, both opening the topic and leaving
// the box open. Nothing without a topic.
void hilfeAnbieten(QDialog &box, QDialogButtonBox *knoepfe, int thema)
{
    if (thema <= 0)
        return;
    const auto oeffnen = [thema] { Dialog::hilfeOeffnen(thema); };
    if (knoepfe) {
        QPushButton *hilfe = knoepfe->addButton(QStringLiteral("Hilfe"), QDialogButtonBox::HelpRole);
        // Enter still answers the box, wherever the focus went.
        hilfe->setAutoDefault(false);
        QObject::connect(knoepfe, &QDialogButtonBox::helpRequested, &box, oeffnen);
    }
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), &box);
    QObject::connect(f1, &QShortcut::activated, &box, oeffnen);
}

// A file or folder dialog with the help of its topic: the toolkit's own
// dialog, since a desktop's native one has no room for the button. "" when
// cancelled.
QString dateiMitHilfe(const QString &title, const QString &start, const QString &filter, QFileDialog::FileMode art,
                      QFileDialog::AcceptMode modus, QFileDialog::Options optionen, int thema)
{
    QFileDialog dlg(QApplication::activeWindow(), title, start, filter);
    dlg.setFileMode(art);
    dlg.setAcceptMode(modus);
    dlg.setOptions(optionen | QFileDialog::DontUseNativeDialog);
    hilfeAnbieten(dlg, dlg.findChild<QDialogButtonBox *>(), thema);
    if (dlg.exec() != QDialog::Accepted || Dialog::amEnde())
        return {};
    return dlg.selectedFiles().value(0);
}

// An input box as wide as its caption and at least wide enough to show a
// path of 60 characters in its field, so neither the title nor a proposed
// file name is cut. False when cancelled (*value unchanged).
bool eingabe(const QString &prompt, const QString &title, QLineEdit::EchoMode modus, const QString &vorschlag,
             QString *value)
{
    QInputDialog dlg(QApplication::activeWindow());
    dlg.setWindowTitle(title);
    dlg.setLabelText(prompt);
    dlg.setInputMode(QInputDialog::TextInput);
    dlg.setTextEchoMode(modus);
    dlg.setTextValue(vorschlag);
    // The buttons' captions; setting them also builds the box's button row.
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Abbrechen"));
    // The box's layout sets its size from its parts: the field carries the
    // width (60 capitals hold a path of 60 characters).
    if (auto *feld = dlg.findChild<QLineEdit *>()) {
        const int rand = 2 * feld->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
        const int fuerPfad = feld->fontMetrics().horizontalAdvance(QString(60, u'N')) + rand;
        const int fuerTitel = DialogQt::titelBreite(title) - 2 * dlg.style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
        feld->setMinimumWidth(std::max(fuerPfad, fuerTitel));
    }
    hilfeAnbieten(dlg, dlg.findChild<QDialogButtonBox *>(), Dialog::hilfeThema());
    if (dlg.exec() != QDialog::Accepted || Dialog::amEnde())
        return false;
    *value = dlg.textValue();
    return true;
}

class Backend final : public Dialog::Backend
{
public:
    int msgBox(const QString &text, int style, const QString &title) override
    {
        QMessageBox box(QApplication::activeWindow());
        // The box holds its size itself as it is shown.
        box.setWindowFlags(DialogQt::festerRahmen());
        box.setWindowTitle(title.isEmpty() ? Dialog::programmTitel() : title);
        box.setText(text);
        titelBreiteSichern(box);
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
        // The help button opens the topic and leaves the box open.
        QPushButton *hilfe = nullptr;
        const int thema = Dialog::hilfeThema();
        if (style & Dialog::MsgBoxHelpButton) {
            hilfe = box.addButton(QStringLiteral("Hilfe"), QMessageBox::HelpRole);
            hilfeAnbieten(box, nullptr, thema); // F1
        }
        box.exec();
        while (hilfe && box.clickedButton() == hilfe && !Dialog::amEnde()) {
            Dialog::hilfeOeffnen(thema);
            box.exec();
        }
        // Closed by the program's end, the box gets the end's answer.
        if (Dialog::amEnde())
            return Dialog::amEndeAntwort(style);
        for (int i = 0; i < buttons.size(); ++i)
            if (box.clickedButton() == buttons[i])
                return set[i].answer;
        return Dialog::ohneWahl(style);
    }

    bool inputBox(const QString &prompt, const QString &title, QString *value) override
    {
        return eingabe(prompt, title, QLineEdit::Normal, *value, value);
    }

    bool kennwort(const QString &prompt, const QString &title, QString *value) override
    {
        return eingabe(prompt, title, QLineEdit::Password, QString(), value);
    }

    QString openFile(const QString &title, const QString &folder, const QString &filter) override
    {
        if (const int thema = Dialog::hilfeThema(); thema > 0)
            return dateiMitHilfe(title, folder, filter, QFileDialog::ExistingFile, QFileDialog::AcceptOpen, {}, thema);
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
    }

    QString saveFile(const QString &title, const QString &path, const QString &filter) override
    {
        // Whether an existing file may be chosen is the caller's to ask: an
        // append never asks, an export that replaces asks its own question.
        if (const int thema = Dialog::hilfeThema(); thema > 0)
            return dateiMitHilfe(title, path, filter, QFileDialog::AnyFile, QFileDialog::AcceptSave,
                                 QFileDialog::DontConfirmOverwrite, thema);
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, path, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    }

    QString folder(const QString &title, const QString &start) override
    {
        // Without a start the picker opens in the home folder, never in the
        // process's working folder.
        const QString ort = start.isEmpty() ? QDir::homePath() : start;
        if (const int thema = Dialog::hilfeThema(); thema > 0)
            return dateiMitHilfe(title, ort, QString(), QFileDialog::Directory, QFileDialog::AcceptOpen,
                                 QFileDialog::ShowDirsOnly, thema);
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, ort);
    }

    bool font(const QString &title, Dialog::Schriftwahl *wahl, int minGroesse, int maxGroesse) override
    {
        SchriftDialog dlg(title, *wahl, minGroesse, maxGroesse);
        if (dlg.exec() != QDialog::Accepted || Dialog::amEnde())
            return false;
        *wahl = dlg.wahl();
        return true;
    }

    bool colour(const QString &title, qint32 *farbe) override
    {
        const QColor c = QColorDialog::getColor(FarbeAusWert(*farbe), QApplication::activeWindow(),
                                                title.isEmpty() ? QStringLiteral("Farbe") : title);
        if (!c.isValid())
            return false;
        *farbe = FarbWert(c);
        return true;
    }
};

} // namespace

namespace DialogQt {

int titelBreite(const QString &titel)
{
    const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
    return fm.horizontalAdvance(titel) * 5 / 4 + 120;
}

Qt::WindowFlags festerRahmen()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

Dialog::Backend *backend()
{
    static Backend b;
    return &b;
}

void install()
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen")
        || QGuiApplication::platformName() == QLatin1String("minimal"))
        return;
    Dialog::setBackend(backend());
}

} // namespace DialogQt
