// OnlineMain – the main window of Delvor_Online.
#include "OnlineMain.h"

namespace Online {

Main::Main(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Delvor Onlineausgabe"));
    resize(480, 320);
}

} // namespace Online
