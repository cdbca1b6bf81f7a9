#ifndef OVSPATHS_H
#define OVSPATHS_H

#include <QString>

// The install root ("/opt/TAVO/OVS"); the environment variable TAVO_OVS_ROOT moves it.
QString ovsRootPath();

// A path under the install root: ovsPath("page/J/Main.html").
QString ovsPath(const QString& strRelative);

#endif // OVSPATHS_H
