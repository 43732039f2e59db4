// Main – the output program's main window.
#include "Main.h"

namespace Ausgabe {

Main::Main(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Delvor Ausgabe"));
    resize(900, 600);
}

} // namespace Ausgabe
