#ifndef SETTINGKEYS_H
#define SETTINGKEYS_H

#include "ClSetting.h"

#include <QSize>
#include <QString>
#include <QVariant>

// One stored setting: its key and the value a reader takes when the key is absent.
template <typename T>
struct stSettingRow
{
    const char* key;
    T def;

    QString name() const { return QString::fromLatin1(key); }
    QVariant defValue() const { return QVariant::fromValue(def); }
};

template <>
inline QVariant stSettingRow<const char*>::defValue() const
{
    return QString::fromLatin1(def);
}

// The stored value of a row, or its default when the key is absent.
template <typename T>
QVariant readSetting(ClSetting& setting, const stSettingRow<T>& row)
{
    return setting.getValue(row.name(), row.defValue());
}

template <typename T>
QVariant readSetting(const stSettingRow<T>& row)
{
    ClSetting setting;
    return readSetting(setting, row);
}

// The settings the viewer and the settings tool share, each written once.
namespace SettingKeys {

// Dial layout: "def" (the default layout) or "skin"; absent reads as the default layout.
inline constexpr stSettingRow<const char*> kDialSkin{"env/dial_skin", ""};
inline constexpr const char* kDialDefaultLayout = "def";
inline constexpr const char* kDialSkinLayout = "skin";

// Content root of recordings and pictures; empty: the home folder.
inline constexpr stSettingRow<const char*> kRecPath{"env/RecPath", ""};
// Folder of the data backups (system scope).
inline constexpr stSettingRow<const char*> kSrsDataPath{"env/SRSDatasPath", ""};
// With two screens or more: the windows go on the primary one.
inline constexpr stSettingRow<bool> kUsePrimaryMonitor{"env/UsePrimaryMonitor", true};
// Number of the log file used last, 0 to 3.
inline constexpr stSettingRow<int> kLogNumber{"env/lognum", 0};
// Whether the UVC camera's stream is running.
inline constexpr stSettingRow<bool> kUvcStream{"env/uvc_stream", false};
// Serial of the network camera to connect again when it shows up.
inline constexpr stSettingRow<const char*> kConnectCam{"env/connect_cam", ""};
// Set when the desktop stored the viewer's own Deny to its screenshot question (kept for every program outside a
// sandbox alike): only such a refusal is taken back at the next start.
inline constexpr stSettingRow<bool> kScreenshotDenied{"env/screenshot_denied", false};

// The UVC camera's stream configuration: media type (3: Motion JPEG), frame size and frame interval (100 ns).
inline constexpr stSettingRow<int> kUvcMediaType{"env/uvc_mediatype", 3};
inline constexpr stSettingRow<int> kUvcWidth{"env/uvc_width", 1280};
inline constexpr stSettingRow<int> kUvcHeight{"env/uvc_height", 720};
inline constexpr stSettingRow<long long> kUvcFrameInterval{"env/uvc_framerate", 666666};

// Recording: frame size, type (0 continuous, 1 interval, 2 manual), seconds between interval frames, format.
inline constexpr stSettingRow<QSize> kRecSize{"Component/Setting/Rec/Size", QSize(1280, 720)};
inline constexpr stSettingRow<int> kRecType{"Component/Setting/Rec/Type", 0};
inline constexpr stSettingRow<int> kRecInterval{"Component/Setting/Rec/Interval", 60};
inline constexpr stSettingRow<int> kRecFormat{"Component/Setting/Rec/Format", 1};

} // namespace SettingKeys

#endif // SETTINGKEYS_H
