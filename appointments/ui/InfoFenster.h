// InfoFenster – makes InfoZeigen show the about box "Info" of the common
// library over the program's active main window.
#pragma once

namespace InfoFenster {

// Makes InfoZeigen show the box modally and unload it when it closes.
void install();

} // namespace InfoFenster
