#ifndef RECTESTENV_H
#define RECTESTENV_H

#include "ClSetting.h"
#include "SettingsSandbox.h"

#include <QFile>
#include <QTemporaryDir>

// Settings and content folder of a recording test, both in a temporary folder: call before any setting is read.
inline void useTestSettings(const QTemporaryDir& dir, const QString& contentRoot)
{
    useSettingsSandbox(dir.filePath("config"));
    ClSetting().setValue(QStringLiteral("env/RecPath"), contentRoot);
}

#endif // RECTESTENV_H
