#include "ClNetworkControls.h"

#include "ClDocCgiSetting.h"

#include <utility>

ClNetworkControls::ClNetworkControls(QObject* parent) : QObject(parent) {}

void ClNetworkControls::setZoom(int value)
{
    m_zoom = value;
    flush();
}

void ClNetworkControls::setIris(int value)
{
    m_iris = value;
    flush();
}

void ClNetworkControls::autoFocus()
{
    m_bAutoFocus = true;
    flush();
}

// A camera that zooms for as long as it is told to is told to stop at once: either way it moves one step.
void ClNetworkControls::stepZoom(int direction)
{
    m_steps << qMakePair(AbsCamSetting::ID_ZOOM_ACTION, QString::fromLatin1(direction > 0 ? "TELE" : "WIDE"))
            << qMakePair(AbsCamSetting::ID_ZOOM_ACTION, QStringLiteral("STOP"));
    m_bRead = true;
    flush();
}

void ClNetworkControls::stepIris(int direction)
{
    m_steps << qMakePair(AbsCamSetting::ID_BRIGHTNESS_ACTION, QString::fromLatin1(direction > 0 ? "OPEN" : "CLOSE"));
    m_bRead = true;
    flush();
}

void ClNetworkControls::readValues()
{
    m_bRead = true;
    flush();
}

void ClNetworkControls::clear()
{
    m_zoom.reset();
    m_iris.reset();
    m_steps.clear();
    m_bAutoFocus = false;
    m_bRead = false;
}

void ClNetworkControls::flush()
{
    ClDocCgiSetting* pCgi = ClDocCgiSetting::getInstance();
    if (pCgi->isDisconnect()) {
        clear();
        return;
    }
    connect(pCgi, &ClDocCgiSetting::idle, this, &ClNetworkControls::flush, Qt::UniqueConnection);
    if (pCgi->isBusy())
        return;
    if (m_zoom)
        pCgi->write(AbsCamSetting::ID_ZOOM_SET, *std::exchange(m_zoom, std::nullopt));
    else if (m_iris)
        pCgi->write(AbsCamSetting::ID_BRIGHTNESS_SET, *std::exchange(m_iris, std::nullopt));
    else if (!m_steps.isEmpty()) {
        const QPair<AbsCamSetting::eSETTING_ID, QString> step = m_steps.takeFirst();
        pCgi->write(step.first, step.second);
    } else if (std::exchange(m_bAutoFocus, false))
        pCgi->write(AbsCamSetting::ID_FOCUS_ACTION, QStringLiteral("AF"));
    else if (std::exchange(m_bRead, false))
        pCgi->read(AbsCamSetting::ID_ZOOM_GET, QStringLiteral("ALL"));
}
