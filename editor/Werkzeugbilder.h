// Werkzeugbilder – the small pictures of the editor's tool bar buttons,
// drawn here, so they need no files.
#pragma once

#include <QIcon>
#include <QString>

// The picture of a tool bar button by its key ("btnSave"); an empty icon for
// an unknown key.
QIcon Werkzeugbild(const QString &key);
