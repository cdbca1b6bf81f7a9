#include "ClDocCamFilter.h"

#include <QRegExp>

namespace {
QRegExp makeExpression(const char* pPattern)
{
    return QRegExp(QLatin1String(pPattern), Qt::CaseInsensitive, QRegExp::RegExp);
}
} // namespace

bool ClDocCamFilter::filter(const QString& strText)
{
    static const QRegExp yv6 = makeExpression(".*09a10022.*");
    static const QRegExp nz4 = makeExpression(".*09a10021.*");
    static const QRegExp hj5 = makeExpression(".*09a10020.*");
    static const QRegExp ob9 = makeExpression(".*09a1001f.*");
    static const QRegExp q27 = makeExpression(".*09a1001d.*");
    static const QRegExp rd8 = makeExpression(".*09a1001b.*");
    static const QRegExp v20 = makeExpression(".*09a10019.*");
    static const QRegExp q3zx = makeExpression(".*09a10015.*");
    static const QRegExp v60k = makeExpression(".*09a10013.*");
    static const QRegExp gg7 = makeExpression(".*09a10012.*");
    static const QRegExp v500 = makeExpression(".*09a1000f.*");
    static const QRegExp q3t = makeExpression(".*09a1000e.*");
    static const QRegExp v20k = makeExpression(".*09a10008.*");

    for (const QRegExp* pExpression : {&yv6, &nz4, &hj5, &ob9, &q27, &rd8, &v20, &q3zx, &v60k, &gg7, &v500, &q3t, &v20k}) {
        if (pExpression->indexIn(strText, 0) != -1)
            return true;
    }
    return false;
}
