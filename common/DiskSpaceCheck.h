#ifndef DISKSPACECHECK_H
#define DISKSPACECHECK_H

#include <QString>
#include <QtGlobal>

// Volume figures as the file system reports them (statvfs).
struct stDiskFigures
{
    bool bValid = false;     // false: the statistics could not be read
    quint64 ullFragment = 0; // f_frsize
    quint64 ullBlocks = 0;   // f_blocks
    quint64 ullAvail = 0;    // f_bavail: free blocks the user may write
};

// Least free space and highest used share accepted for captures and recordings.
constexpr quint64 kDiskLeastFree = 524288000ULL;
constexpr unsigned kDiskMostUsedPercent = 95;

// Figures of the volume that holds strPath.
stDiskFigures readDiskFigures(const QString& strPath);
// True when the figures say space is short (or could not be read).
bool isDiskSpaceShort(const stDiskFigures& figures);
// True when the volume of the content root is short of space.
bool checkDiskSpace();

#endif // DISKSPACECHECK_H
