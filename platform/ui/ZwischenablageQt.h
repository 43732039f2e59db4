// ZwischenablageQt – the desktop's clipboard behind Zwischenablage.
#pragma once

namespace ZwischenablageQt {

// Makes Zwischenablage use QGuiApplication::clipboard(). Call once after the
// QApplication exists.
void install();

} // namespace ZwischenablageQt
