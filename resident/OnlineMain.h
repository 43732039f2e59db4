// OnlineMain – the main window of Delvor_Online.
#pragma once

#include <QMainWindow>

namespace Online {

class Main : public QMainWindow
{
    Q_OBJECT
public:
    explicit Main(QWidget *parent = nullptr);
};

} // namespace Online
