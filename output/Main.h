// Main – the output program's main window.
#pragma once

#include <QMainWindow>

namespace Ausgabe {

class Main : public QMainWindow
{
    Q_OBJECT
public:
    explicit Main(QWidget *parent = nullptr);
};

} // namespace Ausgabe
