#ifndef TVRECSETTINGVIEW_H
#define TVRECSETTINGVIEW_H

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
    static constexpr const char* kKeyFormat = "Component/Setting/Rec/Format";
    static constexpr const char* kKeySize = "Component/Setting/Rec/Size";
    static constexpr const char* kKeyType = "Component/Setting/Rec/Type";
    static constexpr const char* kKeyInterval = "Component/Setting/Rec/Interval";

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
