// SonnenTabelle – the window of the sun table: sunrise, sunset and
// culmination of every day of a year, one line a day, to read and copy.
#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

class SonnenTabelle : public QDialog
{
    Q_OBJECT
public:
    // zeilen: the lines of the table ("dd.mm.yyyy", tab, times); jahr for the caption.
    SonnenTabelle(int jahr, const QStringList &zeilen, QWidget *parent = nullptr);

    QString text() const;

private:
    QPlainTextEdit *m_txtTabelle = nullptr;
};
