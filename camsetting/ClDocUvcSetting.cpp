#include "ClDocUvcSetting.h"

#include "CamSettingLog.h"
#include "ClUvcDriver.h"

ClDocUvcSetting* ClDocUvcSetting::getInstance()
{
    static ClDocUvcSetting l_instance;
    return &l_instance;
}

void ClDocUvcSetting::setUvcInstance(void* driver, quint16 product)
{
    m_pDriver = nullptr;
    m_usProduct = 0;
    if (driver && product >= 0x1F && product <= 0x22) {
        m_pDriver = static_cast<ClUvcDriver*>(driver);
        m_usProduct = product;
    }
}

int ClDocUvcSetting::getProductNum() const
{
    return m_pDriver ? static_cast<qint16>(m_pDriver->getProduct()) : 0;
}

int ClDocUvcSetting::read(int code, long* value, bool* flag, stCOMMANDCONFIG* range)
{
    if (!m_pDriver)
        return 0;
    PXG_CAM_LOG(QStringLiteral("read %1").arg(code));
    m_pDriver->commandPresenter(code, value, flag, range);
    return 0;
}

int ClDocUvcSetting::write(int code, int value, int, int)
{
    if (!m_pDriver)
        return 0;
    PXG_CAM_LOG(QStringLiteral("write %1 %2").arg(code).arg(value));
    long v = value;
    m_pDriver->commandPresenter(code, &v, nullptr, nullptr);
    return 0;
}
