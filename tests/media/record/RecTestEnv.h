#ifndef RECTESTENV_H
#define RECTESTENV_H

#include "ClSetting.h"

#include <QFile>
#include <QTemporaryDir>

// Settings and content folder of a recording test, both in a temporary folder: call before any setting is read.
inline void useTestSettings(const QTemporaryDir& dir, const QString& contentRoot)
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
    ClSettingSetting* names = ClSettingSetting::getInstance();
    names->m_qstrOrganization = QStringLiteral("TAVO");
    names->m_qstrApplication = QStringLiteral("TAVO Orvane Suite");
    ClSetting().setValue(QStringLiteral("env/RecPath"), contentRoot);
}

#endif // RECTESTENV_H
