// InfoFenster – the about box "Info" with its system list "SysInfo", shown by
// InfoZeigen.
#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

class Info : public QDialog
{
    Q_OBJECT

public:
    explicit Info(QWidget *parent = nullptr);

    // Appends lines to the system list.
    void zeilenAnhaengen(const QStringList &zeilen);
    QListWidget *sysInfo() const { return m_sysInfo; }

private:
    QListWidget *m_sysInfo;
};

namespace InfoFenster {

// Makes InfoZeigen show the box modally and unload it when it closes.
void install();

} // namespace InfoFenster
