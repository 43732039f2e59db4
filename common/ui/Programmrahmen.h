// Programmrahmen – what every one of the four programs sets up before its
// first window: application name, German locale default, the dialog backend.
#pragma once

class QApplication;
class QString;

// Call right after constructing the QApplication.
void ProgrammrahmenEinrichten(QApplication &app, const QString &displayName);
