#ifndef FREENAME_H
#define FREENAME_H

#include <QString>

// strPath with "_n" before the last "." of its file name, or at its end when the name has none.
QString numberedName(const QString& strPath, int n);
// The name a new file wanted as strWanted gets: strWanted when nothing (not even a dangling link) has that name,
// else the first free one of numberedName(strWanted, 1), 2, 3...
QString nextFreeName(const QString& strWanted);

#endif // FREENAME_H
