/*
 * Translates between the page's format and size names and the stored recording settings. The
 * constructor fills both name maps, showView turns the stored values back into names for the page,
 * and the receive slots write the page's choices at once. Each read or write opens its own
 * ClSetting.
 */
#include "TvRecSettingView.h"

#include "ClSetting.h"
#include "SettingKeys.h"

TvRecSettingView::TvRecSettingView(QWindow* parent) : QQuickView(parent)
{
    m_mapSize.insert(QStringLiteral("QVGA"), QSize(320, 240));
    m_mapSize.insert(QStringLiteral("VGA"), QSize(640, 480));
    m_mapSize.insert(QStringLiteral("XGA"), QSize(1024, 768));
    m_mapSize.insert(QStringLiteral("720P"), QSize(1280, 720));
    m_mapFormat.insert(QStringLiteral("High Quality"), 0);
    m_mapFormat.insert(QStringLiteral("Standard"), 1);
}

QString TvRecSettingView::storedFormatName() const
{
    ClSetting setting;
    const int nFormat = setting.getValue(kKeyFormat, SettingKeys::kRecFormat.defValue()).toInt();
    // A stored value with no name falls back to the default's name; if that has none either, key
    // returns an empty string.
    return m_mapFormat.key(nFormat, m_mapFormat.key(SettingKeys::kRecFormat.def));
}

QString TvRecSettingView::storedSizeName() const
{
    ClSetting setting;
    const QSize size = setting.getValue(kKeySize, SettingKeys::kRecSize.defValue()).toSize();
    return m_mapSize.key(size, m_mapSize.key(SettingKeys::kRecSize.def));
}

int TvRecSettingView::storedInterval() const
{
    ClSetting setting;
    // Only type 1 sends the stored interval; any other type sends 0 seconds.
    if (setting.getValue(kKeyType, SettingKeys::kRecType.defValue()).toInt() != 1)
        return 0;
    return setting.getValue(kKeyInterval, SettingKeys::kRecInterval.defValue()).toInt();
}

void TvRecSettingView::showView()
{
    emit sigRecSetting(storedFormatName(), storedSizeName(), storedInterval());
    show();
}

void TvRecSettingView::slotRecvRecSize(QVariant clSize)
{
    ClSetting setting;
    // An unknown size name stores QSize(-1, -1), which storedSizeName maps back to the default's
    // name.
    setting.setValue(kKeySize, m_mapSize.value(clSize.toString(), QSize(-1, -1)));
}

void TvRecSettingView::slotRecvRecInter(QVariant clInter)
{
    const int n = clInter.toInt();
    ClSetting setting;
    // Interval 0 stores type 0; any other value stores type 1: 5 gives type 1 and interval 5.
    setting.setValue(kKeyType, n != 0 ? 1 : 0);
    setting.setValue(kKeyInterval, n);
}

void TvRecSettingView::slotScreenInfo(QVariant clRectScreen)
{
    Q_UNUSED(clRectScreen)
}
