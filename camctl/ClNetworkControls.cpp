#include "ClNetworkControls.h"

#include "ClCgiRequestQueue.h"

namespace {

ClCgiRequestQueue* queue()
{
    return ClCgiRequestQueue::getInstance();
}

} // namespace

void ClNetworkControls::setZoom(int value)
{
    queue()->sendLatest(AbsCamSetting::ID_ZOOM_SET, value);
}

void ClNetworkControls::setIris(int value)
{
    queue()->sendLatest(AbsCamSetting::ID_BRIGHTNESS_SET, value);
}

void ClNetworkControls::autoFocus()
{
    queue()->sendLatest(AbsCamSetting::ID_FOCUS_ACTION, QStringLiteral("AF"));
}

// A camera that zooms for as long as it is told to is told to stop at once: either way it moves one step.
void ClNetworkControls::stepZoom(int direction)
{
    queue()->send(AbsCamSetting::ID_ZOOM_ACTION, QString::fromLatin1(direction > 0 ? "TELE" : "WIDE"));
    queue()->send(AbsCamSetting::ID_ZOOM_ACTION, QStringLiteral("STOP"));
    readValues();
}

void ClNetworkControls::stepIris(int direction)
{
    queue()->send(AbsCamSetting::ID_BRIGHTNESS_ACTION, QString::fromLatin1(direction > 0 ? "OPEN" : "CLOSE"));
    readValues();
}

void ClNetworkControls::readValues()
{
    queue()->sendLatest(AbsCamSetting::ID_ZOOM_GET, QStringLiteral("ALL"));
}

void ClNetworkControls::readIris()
{
    queue()->sendLatest(AbsCamSetting::ID_BRIGHTNESS_GET, QStringLiteral("ALL"));
}
