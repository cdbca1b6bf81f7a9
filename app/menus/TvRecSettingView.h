#ifndef TVRECSETTINGVIEW_H
#define TVRECSETTINGVIEW_H

#include "SettingKeys.h"

#include <QMap>
#include <QQuickView>
#include <QSize>
#include <QString>
#include <QVariant>

// The recording-settings window: shows the stored recording size and interval on its page and stores the
// user's choices at once, in the settings the recording component reads at each start.
class TvRecSettingView : public QQuickView
{
    Q_OBJECT
public:
    static constexpr const char* kKeyFormat = SettingKeys::kRecFormat.key;
    static constexpr const char* kKeySize = SettingKeys::kRecSize.key;
    static constexpr const char* kKeyType = SettingKeys::kRecType.key;
    static constexpr const char* kKeyInterval = SettingKeys::kRecInterval.key;

    explicit TvRecSettingView(QWindow* parent = nullptr);

    // Sends the stored settings to the page (sigRecSetting), then shows the window.
    void showView();
    // The names sent for the stored values: format name, size name, interval in seconds.
    QString storedFormatName() const;
    QString storedSizeName() const;
    int storedInterval() const;

signals:
    void sigRecSetting(QVariant format, QVariant size, QVariant interval);

public slots:
    void slotRecvRecSize(QVariant clSize);
    void slotRecvRecInter(QVariant clInter);
    void slotScreenInfo(QVariant clRectScreen);

private:
    QMap<QString, QSize> m_mapSize;
    QMap<QString, int> m_mapFormat;
};

#endif // TVRECSETTINGVIEW_H
