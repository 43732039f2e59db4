// MemoMain – the main window of Delvor_Memo.
#pragma once

#include <QMainWindow>

namespace Memo {

class Main : public QMainWindow
{
    Q_OBJECT
public:
    explicit Main(QWidget *parent = nullptr);
};

} // namespace Memo
