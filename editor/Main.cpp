// Main – the editor's main window.
#include "Main.h"

namespace Eingabe {

Main::Main(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Delvor Eingabe"));
    resize(900, 600);
}

} // namespace Eingabe
