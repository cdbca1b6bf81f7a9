#ifndef OVSPATHS_H
#define OVSPATHS_H

#include <QString>

// The install root ("/opt/TAVO/OVS"); the environment variable TAVO_OVS_ROOT moves it.
QString ovsRootPath();

// A path under the install root: ovsPath("page/J/Main.html").
QString ovsPath(const QString& strRelative);

// The folder of the user's content under the content root: "<root>/TAVO Orvane Suite/rec", "/favorite",
// "/MyBackground".
inline constexpr const char* kContentFolder = "TAVO Orvane Suite";

// The suite's version file under the install root, and the line its version text follows.
inline constexpr const char* kVersionFile = "TAVO Orvane Suite/version.txt";
inline constexpr const char* kVersionMarker = "TAVO Orvane Suite Setup";

#endif // OVSPATHS_H
