/*
 * Finds the first numbered variant of a path that nothing on disk, not even a dangling link,
 * occupies.
 */
#include "FreeName.h"

#include <QFileInfo>

QString numberedName(const QString& strPath, int n)
{
    const int nDot = strPath.lastIndexOf(QLatin1Char('.'));
    // A dot in a folder name is skipped: "a.b/c" becomes "a.b/c_1", and "a/c.tar.gz" becomes
    // "a/c.tar_1.gz".
    const int nAt = nDot > strPath.lastIndexOf(QLatin1Char('/')) ? nDot : strPath.size();
    return strPath.left(nAt) + QLatin1Char('_') + QString::number(n) + strPath.mid(nAt);
}

QString nextFreeName(const QString& strWanted)
{
    QString strName = strWanted;
    for (int n = 1; QFileInfo::exists(strName) || QFileInfo(strName).isSymLink(); ++n)
        strName = numberedName(strWanted, n);
    return strName;
}
