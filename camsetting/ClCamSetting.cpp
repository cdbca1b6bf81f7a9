/*
 * Implements the single settings proxy. visualPresenterChanged tears down the old back end, then
 * asks the factory for the one whose key matches the current connected camera's type and link, and
 * sets it up. read and write go to that back end: through the request queue for the network one,
 * directly for the others. With no back end, read and write return 0, and setup and teardown do
 * nothing.
 */
#include "ClCamSetting.h"

#include "ClCamSettingFactory.h"
#include "ClCgiRequestQueue.h"
#include "ClCurrentCamera.h"
#include "ClDocCgiSetting.h"

namespace {

// The network back end refuses a request asked while another is out: its requests wait their turn in the queue.
bool takesOneAtATime(const AbsCamSetting* backEnd)
{
    return backEnd && backEnd == ClDocCgiSetting::getInstance();
}

} // namespace

ClCamSetting* ClCamSetting::getInstance()
{
    // A function-local static, built on first call; C++ makes that first initialization happen
    // once even with concurrent callers.
    static ClCamSetting l_instance;
    return &l_instance;
}

QString ClCamSetting::backEndKey(int nType, int nLink)
{
    // A web camera maps to one key whatever its link; types other than web and document cameras
    // get the empty key, meaning no back end.
    if (nType == ClCurrentCamera::TYPE_WEBCAM)
        return QStringLiteral("std_cam");
    if (nType != ClCurrentCamera::TYPE_DOCCAM)
        return QString();
    switch (nLink) {
    case ClCurrentCamera::LINK_NETWORK:
        return QStringLiteral("doc_cgi");
    case ClCurrentCamera::LINK_UVC:
        return QStringLiteral("doc_uvc");
    case ClCurrentCamera::LINK_TVUSB:
        return QStringLiteral("q27_cam");
    default:
        return QString();
    }
}

void ClCamSetting::setup()
{
    if (m_pclSetting)
        m_pclSetting->setup();
}

void ClCamSetting::teardown()
{
    if (m_pclSetting)
        m_pclSetting->teardown();
}

int ClCamSetting::read(AbsCamSetting::eSETTING_ID id, const QVariant& value)
{
    // The network back end is reached only through the queue, whose send result is returned as is.
    if (takesOneAtATime(m_pclSetting))
        return ClCgiRequestQueue::getInstance()->send(id, value);
    return m_pclSetting ? m_pclSetting->read(id, value) : 0;
}

int ClCamSetting::write(AbsCamSetting::eSETTING_ID id, const QVariant& value)
{
    if (takesOneAtATime(m_pclSetting))
        return ClCgiRequestQueue::getInstance()->send(id, value);
    return m_pclSetting ? m_pclSetting->write(id, value) : 0;
}

void ClCamSetting::visualPresenterChanged()
{
    if (m_pclSetting) {
        // The pointer is cleared before teardown, so a read or write arriving during teardown
        // finds no back end instead of the one being torn down.
        AbsCamSetting* old = m_pclSetting;
        m_pclSetting = nullptr;
        old->teardown();
    }
    m_pclSetting = backEndOfCurrentCamera();
    if (m_pclSetting)
        m_pclSetting->setup();
    emit backEndChanged();
}

AbsCamSetting* ClCamSetting::backEndOfCurrentCamera()
{
    stSettingCameraInfo info;
    // A camera that is missing or not connected leaves no back end, and backEndChanged is still
    // emitted for it.
    if (!ClCurrentCamera::current(&info) || info.nConnect != ClCurrentCamera::CONNECTED)
        return nullptr;
    const QString key = backEndKey(info.nType, info.nLink);
    return key.isEmpty() ? nullptr : ClCamSettingFactory::getInstance(key);
}
