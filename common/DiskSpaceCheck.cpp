/*
 * Reads the statvfs figures of the volume holding the content root and calls space short when the
 * free bytes fall below kDiskLeastFree or the used share exceeds kDiskMostUsedPercent; unreadable
 * figures also count as short.
 */
#include "DiskSpaceCheck.h"

#include "CmnFunction.h"

#include <QFile>

#include <sys/statvfs.h>

stDiskFigures readDiskFigures(const QString& strPath)
{
    stDiskFigures figures;
    struct statvfs st
    {
    };
    // An empty path or a failing statvfs leaves bValid false, which isDiskSpaceShort treats as
    // short.
    if (strPath.isEmpty() || ::statvfs(QFile::encodeName(strPath).constData(), &st) != 0)
        return figures;
    figures.bValid = true;
    figures.ullFragment = st.f_frsize;
    figures.ullBlocks = st.f_blocks;
    figures.ullAvail = st.f_bavail;
    return figures;
}

bool isDiskSpaceShort(const stDiskFigures& figures)
{
    if (!figures.bValid)
        return true;
    // 128-bit products: block counts times block sizes of very large volumes do not fit 64 bits.
    using u128 = unsigned __int128;
    const u128 free = u128(figures.ullFragment) * figures.ullAvail;
    if (free < kDiskLeastFree)
        return true;
    const u128 total = u128(figures.ullFragment) * figures.ullBlocks;
    // A zero total would divide by zero below; in that case, or when free is not below total,
    // space is not called short.
    if (total == 0 || free >= total)
        return false;
    // Integer division truncates: 96 used of 100 gives 96 > 95, short, while 95.9% comes out as
    // 95, not short.
    const u128 usedPercent = (total - free) * 100 / total;
    return usedPercent > kDiskMostUsedPercent;
}

bool checkDiskSpace()
{
    return isDiskSpaceShort(readDiskFigures(getFolderPathPXG()));
}
