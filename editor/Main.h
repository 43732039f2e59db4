// Main – the editor's main window.
#pragma once

#include <QMainWindow>

namespace Eingabe {

class Main : public QMainWindow
{
    Q_OBJECT
public:
    explicit Main(QWidget *parent = nullptr);
};

} // namespace Eingabe
