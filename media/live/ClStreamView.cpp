#include "ClStreamView.h"

#include "ClCamDevice.h"
#include "ClCameraControl.h"
#include "ClUsbDriverForPM4.h"
#include "ClVisualPresenter.h"
#include "StreamDecoderModule.h"

#include <QDebug>
#include <QPainter>
#include <QQmlEngine>
#include <QThread>
#include <QTimer>
#include <QTransform>

#include <utility>

ClStreamView::ClStreamView(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    registerAvImage();
    registerKindStream();
    connect(ClVisualPresenter::getInstance(), &ClVisualPresenter::devChanged, this, &ClStreamView::slotCameraChanged);
}

ClStreamView::~ClStreamView()
{
    m_cameraLost = false;
    slotStreamEnd();
    cancelRetries();
    if (ClUsbDriverForPM4* driver = m_pDriver.data()) {
        disconnectDriver();
        m_pDriver = nullptr;
        delete driver;
    }
}

int ClStreamView::registerQmlType()
{
    return qmlRegisterType<ClStreamView>("tavo.ClStreamView", 1, 0, "ClStreamView");
}

void ClStreamView::setup()
{
    ClCamDevice* camera = ClVisualPresenter::getInstance()->device();
    if (!camera)
        return;
    const ClCamDevice::stCameraInfo info = camera->info;
    if (info.nConnState != ClCamDevice::eSTATE_CONNECTED)
        return;
    if (!m_pDriver) {
        m_pDriver = ClCameraControl::getInstance()->getUsbInstance();
        if (!m_pDriver)
            return;
        connectDriver();
    }
    bool ok = false;
    const quint32 key = info.strId.right(8).toUInt(&ok, 16);
    m_ulDeviceKey = ok ? key : 0;
    if (m_pDriver->openDevice(static_cast<int>(m_ulDeviceKey), info.strId) == 0) {
        m_llNextStamp = 0;
        m_nStep = kUsbStep;
        m_dFramePeriod = kUsbFramePeriod;
    }
}

void ClStreamView::connectDriver()
{
    ClUsbDriverForPM4* driver = m_pDriver.data();
    connect(driver, &ClUsbDriver::sigRawImage, this, &ClStreamView::slotGetStreamRaw);
    connect(driver, &ClUsbDriver::sigErrorNormal, this, &ClStreamView::slotDriverError);
    connect(driver, &ClUsbDriver::sigErrorFatal, this, &ClStreamView::slotDriverError);
    connect(driver, &ClUsbDriver::sigGetStreamFail, this, &ClStreamView::slotStreamError);
}

void ClStreamView::disconnectDriver()
{
    ClUsbDriverForPM4* driver = m_pDriver.data();
    disconnect(driver, &ClUsbDriver::sigRawImage, this, &ClStreamView::slotGetStreamRaw);
    disconnect(driver, &ClUsbDriver::sigErrorNormal, this, &ClStreamView::slotDriverError);
    disconnect(driver, &ClUsbDriver::sigErrorFatal, this, &ClStreamView::slotDriverError);
    disconnect(driver, &ClUsbDriver::sigGetStreamFail, this, &ClStreamView::slotStreamError);
}

void ClStreamView::startLive()
{
    setCameraLost(false);
    setup();
    if (m_pDriver)
        m_pDriver->startStream(static_cast<int>(m_ulDeviceKey), KIND_STREAM_RAW, kUsbFrameRate, kUsbQuality);
}

void ClStreamView::stopLive()
{
    cancelRetries();
    if (!m_pDriver)
        return;
    m_pDriver->stopStream(static_cast<int>(m_ulDeviceKey), KIND_STREAM_RAW);
    disconnectDriver();
    // Taken out before it goes, so nothing reached from its destructor finds it.
    ClUsbDriverForPM4* driver = m_pDriver.data();
    m_pDriver = nullptr;
    delete driver;
}

void ClStreamView::cancelRetries()
{
    qDeleteAll(std::exchange(m_retries, {}));
}

void ClStreamView::slotConvAvImage(QImage img, double)
{
    slotImage(ClAvImage(img, m_dFramePeriod));
}

// The driver decodes each picture into a buffer nobody else holds and never writes into it again: it is shown
// without a copy.
void ClStreamView::slotGetStreamRaw(qint32, qint32, QImage clImg)
{
    ClAvImage image = ClAvImage::handedOver(clImg, m_dFramePeriod);
    image.pts = m_llNextStamp;
    image.dts = m_llNextStamp;
    image.duration = m_nStep;
    slotImage(image);
    m_llNextStamp += m_nStep;
    emit sigRawStream(clImg, 0);
}

void ClStreamView::slotImage(ClAvImage img)
{
    if (m_bRotate)
        m_image = img.image.transformed(QTransform().rotate(180), Qt::FastTransformation);
    else
        m_image = img.image;
    if (m_bFreeze)
        return;
    update();
}

QRect ClStreamView::targetRect(const QSize& picture, const QSizeF& item)
{
    const QSize area = item.toSize();
    const QSize target = picture.scaled(area, Qt::KeepAspectRatio);
    const int left = static_cast<int>((area.width() - target.width()) * 0.5);
    const int top = static_cast<int>((area.height() - target.height()) * 0.5);
    return QRect(QPoint(left, top), target);
}

void ClStreamView::paint(QPainter* painter)
{
    if (m_image.isNull())
        return;
    const QRect target = targetRect(m_image.size(), size());
    painter->drawImage(target, m_image);
    if (m_cameraLost)
        paintLostMark(painter, target);
}

// A band across the top of the picture, a twelfth of its height, at least 40 pixels.
QRect ClStreamView::lostMarkRect(const QRect& target)
{
    const int height = qMin(target.height(), qMax(40, target.height() / 12));
    return QRect(target.left(), target.top(), target.width(), height);
}

void ClStreamView::paintLostMark(QPainter* painter, const QRect& target)
{
    const QRect band = lostMarkRect(target);
    painter->save();
    painter->fillRect(band, QColor(160, 0, 0, 220));
    QFont font = painter->font();
    font.setPixelSize(qMax(14, band.height() / 2));
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(band, Qt::AlignCenter | Qt::TextSingleLine, tr("The camera is disconnected."));
    painter->restore();
}

void ClStreamView::setCameraLost(bool lost)
{
    if (m_cameraLost == lost)
        return;
    m_cameraLost = lost;
    update();
    emit cameraLostChanged();
}

void ClStreamView::slotStreamStart(QString strUrl)
{
    setCameraLost(false);
    const StreamDecoderModule* module = streamDecoderModule();
    if (!module)
        return;
    if (!m_pDecoder) {
        m_pDecoder = module->make(this);
        connect(m_pDecoder, SIGNAL(sigImage(ClAvImage)), this, SLOT(slotImage(ClAvImage)));
        connect(m_pDecoder, SIGNAL(sigError()), this, SLOT(slotError()));
        connect(m_pDecoder, SIGNAL(sigChangeResolution(QSize)), this, SLOT(slotChangeResolution(QSize)));
    }
    module->setStream(m_pDecoder, strUrl);
}

QString ClStreamView::stream() const
{
    return m_pDecoder ? streamDecoderModule()->stream(m_pDecoder) : QString();
}

void ClStreamView::slotStreamEnd()
{
    setCameraLost(false);
    if (!m_pDecoder)
        return;
    QThread* decoder = std::exchange(m_pDecoder, nullptr);
    disconnect(decoder, nullptr, this, nullptr);
    streamDecoderModule()->stop(decoder);
    delete decoder;
}

// The stream ended on its own: its camera may be gone, which the current camera's probe tells within its time-out.
void ClStreamView::slotError()
{
    qDebug().noquote() << QStringLiteral("rtsp error!!!");
    slotStreamEnd();
    setCameraLost(true);
    ClVisualPresenter::getInstance()->checkCamera();
}

// A network camera made current: its stream's decoder is loaded meanwhile, off the GUI thread. The current camera
// found lost while its stream still ran (its probe or a request noticed first): the stream ends and its last
// picture is marked, as everywhere else the camera shows as lost. A camera taken down on purpose has ended its
// stream before.
void ClStreamView::slotCameraChanged()
{
    const ClCamDevice* camera = ClVisualPresenter::getInstance()->device();
    if (camera && camera->info.nLink == ClCamDevice::eLINK_NETWORK)
        preloadStreamDecoderModule();
    if (!m_pDecoder || !camera || camera->info.nConnState != ClCamDevice::eSTATE_DISCONNECTED)
        return;
    qDebug().noquote() << QStringLiteral("rtsp camera lost");
    slotStreamEnd();
    setCameraLost(true);
}

void ClStreamView::slotChangeResolution(QSize size)
{
    qDebug().noquote() << QStringLiteral("change resolution") << size;
}

void ClStreamView::slotDriverError(qint32 err)
{
    qDebug().noquote() << QStringLiteral("slotDriverError:") << err;
}

// Every failure of the held driver's stream is tried again once, a second later; a failure that arrives after
// stopLive let the driver go starts nothing.
void ClStreamView::slotStreamError(qint32 err, eKINDSTREAM kind)
{
    qDebug().noquote() << QStringLiteral("slotStreamError:") << err << static_cast<int>(kind);
    if (!m_pDriver)
        return;
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, timer] {
        m_retries.removeOne(timer);
        timer->deleteLater();
        startLive();
    });
    m_retries << timer;
    timer->start(kRetryDelayMs);
}
