// FormelAssistent – the formula wizard: formula templates with a description,
// taken into a text box with or without a picked date; the caller inserts the
// collected text at the caret of the message. Besides the built-in templates
// it lists the lines of Formeln.txt in the data folder.
#pragma once

#include "Meldecode.h"

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace Eingabe {

class FormelAssistent : public QDialog
{
    Q_OBJECT
public:
    // termindatum: the text of the date field, the picker's start date.
    FormelAssistent(Datumswahl datumswahl, const QString &termindatum, QWidget *parent = nullptr);

    // The collected text: empty after "&Zurück" or the close box.
    QString formel() const;

    // The built-in templates: formula, TAB, description; "" an empty line.
    static QStringList vorlagen();
    // The formula of a line: the text before its first TAB, or all of it.
    static QString formelVon(const QString &zeile);

    // Handlers.
    void zeileGewaehlt();
    void befTakeIt_Click(int index);
    void befAbbrechen_Click();

public Q_SLOTS:
    void reject() override;

private:
    QString zeile(int index) const;
    int aktuelleZeile() const;

    Datumswahl m_datumswahl;
    QString m_termindatum;
    QTreeWidget *m_liste = nullptr;
    QPushButton *m_befTakeIt[2] = {};
    QLineEdit *m_txtFormel = nullptr;
};

} // namespace Eingabe
