// MemoMain – the main window of Delvor_Memo.
#include "MemoMain.h"

namespace Memo {

Main::Main(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Delvor Memo"));
    resize(480, 320);
}

} // namespace Memo
