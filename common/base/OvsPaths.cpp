#include "OvsPaths.h"

#include <QDir>

#ifndef PXG_INSTALL_ROOT
#define PXG_INSTALL_ROOT "/opt/TAVO/OVS"
#endif

QString ovsRootPath()
{
    const QString env = QString::fromLocal8Bit(qgetenv("TAVO_OVS_ROOT"));
    // A relative root is taken from the working folder once, so file URLs built from it (the page) work.
    QString root = env.isEmpty() ? QStringLiteral(PXG_INSTALL_ROOT) : QDir::cleanPath(QDir(env).absolutePath());
    while (root.size() > 1 && root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root;
}

QString ovsPath(const QString& strRelative)
{
    QString rel = strRelative;
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    return ovsRootPath() + QLatin1Char('/') + rel;
}
