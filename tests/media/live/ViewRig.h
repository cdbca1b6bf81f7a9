#ifndef VIEWRIG_H
#define VIEWRIG_H

#include "ClCamDevice.h"
#include "ClCameraControl.h"
#include "ClStreamView.h"
#include "ClVisualPresenter.h"

#include <QHostAddress>
#include <QPainter>

#include <memory>

// A live-view item that counts its paintings.
class CountingView : public ClStreamView
{
public:
    void paint(QPainter* painter) override
    {
        ++paints;
        ClStreamView::paint(painter);
    }
    int paints = 0;
};

// The current camera, made by hand and made current.
class CurrentCamera
{
public:
    ClCamDevice* make(int link, const QString& id, int state = ClCamDevice::eSTATE_CONNECTED,
                      const QString& ipv4 = QString())
    {
        m_camera = std::make_unique<ClCamDevice>();
        m_camera->info.nLink = link;
        m_camera->info.nCamType = ClCamDevice::eTYPE_DOCCAM;
        m_camera->info.strId = id;
        m_camera->info.strName = QStringLiteral("Camera");
        m_camera->info.nConnState = state;
        m_camera->info.ulIpv4 = ipv4.isEmpty() ? 0 : QHostAddress(ipv4).toIPv4Address();
        ClVisualPresenter::getInstance()->switchDevice(m_camera.get());
        return m_camera.get();
    }
    ~CurrentCamera() { ClVisualPresenter::getInstance()->switchDevice(nullptr); }

private:
    std::unique_ptr<ClCamDevice> m_camera;
};

// The picture an item of this size shows: what it paints into a transparent target.
inline QImage paintedInto(ClStreamView& view, const QSize& size)
{
    view.setSize(size);
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    view.paint(&painter);
    painter.end();
    return target;
}

#endif // VIEWRIG_H
