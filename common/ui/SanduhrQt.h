// SanduhrQt – the real busy pointer behind Sanduhr: Qt's override cursor.
#pragma once

namespace SanduhrQt {

// Makes every Sanduhr show the wait cursor. Call once after the QApplication exists.
void install();

} // namespace SanduhrQt
