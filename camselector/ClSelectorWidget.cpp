/*
 * Implements the camera-switching window. The constructor sizes it from the screen width and
 * embeds the camera list and a parentless refresh timer. Showing the window starts that timer;
 * updateGUI stops it once the window is hidden. The public slots mostly return early while the
 * list is inactive. They start or stop the registry's scan around showing and hiding the window.
 * slotStartLive turns the current camera's type and link into the device key sent through
 * sigChangeDocCam, and searchCam runs one blocking scan for a USB document camera.
 */
#include "ClSelectorWidget.h"

#include "ClCamListWidget.h"
#include "ClCamScanner.h"
#include "ClUvcModelTable.h"
#include "ClVisualPresenter.h"
#include "TavoVendor.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <climits>

namespace {

// A point outside any widget rectangle, so the contains test in mouseMoveEvent fails after a
// release and the window stops following the mouse.
const QPoint kNoDrag(-INT_MAX, -INT_MAX);
// The key a web camera is announced with.
constexpr qint32 kWebcamKey = tavoDeviceKey(0xFFFF);

// The last 8 characters of a camera id read as a hexadecimal device key; 0 when they are not one.
qint32 keyOfId(const QString& strId)
{
    // If the id is shorter than 8 characters, right() returns all of it. A tail of "1A2B3C4D"
    // gives 0x1A2B3C4D, and a tail that is not hexadecimal gives 0. Values above 0x7FFFFFFF turn
    // negative in the qint32 cast.
    bool bOk = false;
    const quint32 ulKey = strId.right(8).toUInt(&bOk, 16);
    return bOk ? qint32(ulKey) : 0;
}

// Both UVC and the vendor USB link count as USB when choosing a device key.
bool isUsbLink(int nLink)
{
    return nLink == ClCamDevice::eLINK_UVC || nLink == ClCamDevice::eLINK_VENDOR_USB;
}

} // namespace

ClSelectorWidget::ClSelectorWidget(QWidget* parent) : QWidget(parent)
{
    // Multiplying before dividing keeps integer precision: a 1920-wide screen gives 870, a
    // 2560-wide one gives 1160.
    const int nWidth = screen()->geometry().width() * 870 / 1920;
    setWindowTitle(QObject::tr("TAVO Orvane Suite") + QLatin1Char(' ')
                   + QCoreApplication::translate("ClCamListWidget", "Camera Switching"));
    // Without a frame the close-button and customize hints do nothing; with them Qt brings the frame back.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowTitleHint);
    setWindowIcon(QIcon());
    setFixedSize(nWidth, kHeight);
    setMinimumSize(nWidth, kHeight);

    // The list is a Qt child of the window, so it is deleted with it.
    m_pCamList = new ClCamListWidget(this);
    connect(this, &ClSelectorWidget::sigDisplayCamList, m_pCamList, &ClCamListWidget::displayCamList);
    // A hide request from the list goes through the same toggle as the selector, which stops the
    // scan and hides a visible window.
    connect(m_pCamList, &ClCamListWidget::sigHide, this, &ClSelectorWidget::slotSelector);
    connect(m_pCamList, &ClCamListWidget::sigRecordCancel, this, &ClSelectorWidget::sigRecordCancel);

    m_pRefreshTimer = new QTimer;
    m_pRefreshTimer->setInterval(kRefreshIntervalMs);
    connect(m_pRefreshTimer, &QTimer::timeout, this, &ClSelectorWidget::updateGUI);
}

ClSelectorWidget::~ClSelectorWidget()
{
    disconnect(m_pCamList, nullptr, this, nullptr);
    disconnect(this, nullptr, m_pCamList, nullptr);
    disconnect(m_pRefreshTimer, nullptr, this, nullptr);
    delete m_pRefreshTimer;
    // The scan stops when the window is destroyed.
    stopScanIfScanning();
}

void ClSelectorWidget::startScanIfIdle()
{
    ClCamScanner* pRegistry = ClCamScanner::getInstance();
    if (!pRegistry->isScanning(ClCamScannerFactory::eALL))
        pRegistry->startScan();
}

void ClSelectorWidget::stopScanIfScanning()
{
    ClCamScanner* pRegistry = ClCamScanner::getInstance();
    if (pRegistry->isScanning(ClCamScannerFactory::eALL))
        pRegistry->stopScan();
}

void ClSelectorWidget::showEvent(QShowEvent* pEvent)
{
    QWidget::showEvent(pEvent);
    // Equal minimum and maximum fix the list 20 pixels smaller than the window in each direction,
    // e.g. 850×430 inside 870×450.
    m_pCamList->setMinimumSize(width() - 20, height() - 20);
    m_pCamList->setMaximumSize(width() - 20, height() - 20);
    m_pCamList->show();
    layOut();
    setAttribute(Qt::WA_TranslucentBackground);
    m_pRefreshTimer->start();
}

void ClSelectorWidget::layOut()
{
    // A widget takes a new layout only when it has none, so the old one is deleted first; this
    // lets each show rebuild the layout. Deleting a layout leaves its widgets alone.
    delete layout();
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    auto* pRow = new QHBoxLayout;
    // Stretches on both sides center the list horizontally; the trailing stretch below keeps it at
    // the top.
    pRow->addStretch();
    pRow->addWidget(m_pCamList);
    pRow->addStretch();
    pLayout->addLayout(pRow);
    pLayout->addSpacing(10);
    pLayout->addStretch();
}

// A slot, not Qt's hide handler, so it runs only when called or connected; updateGUI also stops
// the timer once the window is hidden.
void ClSelectorWidget::hideEvent(QCloseEvent* pEvent)
{
    Q_UNUSED(pEvent)
    m_pCamList->hide();
    m_pRefreshTimer->stop();
}

void ClSelectorWidget::paintEvent(QPaintEvent* pEvent)
{
    Q_UNUSED(pEvent)
    QPainter painter(this);
    painter.setPen(QPen(Qt::gray, 1, Qt::SolidLine));
    painter.setBrush(Qt::gray);
    painter.setOpacity(1.0);
    // Corner radii of 0 make this a plain gray rectangle that fills the whole window as its
    // background.
    painter.drawRoundedRect(rect(), 0, 0);
}

void ClSelectorWidget::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        m_dragAnchor = pEvent->pos();
    QWidget::mousePressEvent(pEvent);
}

void ClSelectorWidget::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        m_dragAnchor = kNoDrag;
    QWidget::mouseReleaseEvent(pEvent);
}

void ClSelectorWidget::mouseMoveEvent(QMouseEvent* pEvent)
{
    // The anchor is in widget coordinates and the window moves under the cursor, so the anchor
    // stays under it: pressing at (100,20) and moving to (130,25) shifts the window by (30,5).
    if (QRect(0, 0, width(), height()).contains(m_dragAnchor))
        setGeometry(geometry().translated(pEvent->pos() - m_dragAnchor));
    QWidget::mouseMoveEvent(pEvent);
}

void ClSelectorWidget::closeEvent(QCloseEvent* pEvent)
{
    stopScanIfScanning();
    pEvent->accept();
}

// Every 1000 ms while shown; the list is redrawn when it has news, and at least every 11 ticks.
void ClSelectorWidget::updateGUI()
{
    // A function-level static, so every window instance shares this counter.
    static int tryTime = 0;
    if (!isVisible()) {
        // Stops the timer once the window is hidden, since the hideEvent slot is not called by Qt.
        m_pRefreshTimer->stop();
        return;
    }
    if (++tryTime > 10) {
        tryTime = 0;
        m_pCamList->setHasNewData(true);
    }
    if (m_pCamList->getHasNewData())
        emit sigDisplayCamList();
}

void ClSelectorWidget::devStateChanged()
{
    // Only marks the list; the redraw happens on the next timer tick.
    m_pCamList->setHasNewData(true);
}

void ClSelectorWidget::slotError()
{
    if (m_pCamList->isActive())
        m_pCamList->slotError();
}

void ClSelectorWidget::slotClose()
{
    if (!m_pCamList->isActive())
        return;
    startScanIfIdle();
    m_pCamList->slotClose();
    showWindow();
}

void ClSelectorWidget::slotConnect()
{
    // If the current camera is available but disconnected, and the registry holds an available
    // record with the same id, it is connected again at once and the window stays hidden;
    // otherwise the window is shown.
    m_pCamList->setActive(true);
    startScanIfIdle();
    ClCamDevice* pCurrent = ClVisualPresenter::getInstance()->device();
    if (pCurrent && pCurrent->info.bAvailable && pCurrent->info.nConnState == ClCamDevice::eSTATE_DISCONNECTED) {
        for (ClCamDevice* pCamDev : qAsConst(ClCamScanner::getInstance()->m_camList)) {
            if (pCamDev->info.strId == pCurrent->info.strId && pCamDev->info.bAvailable) {
                pCurrent->connectNow();
                return;
            }
        }
    }
    showWindow();
}

void ClSelectorWidget::slotDisconnect()
{
    // The list is made inactive first, so the gated slots return early until the next slotConnect.
    m_pCamList->setActive(false);
    stopScanIfScanning();
    ClCamDevice* pCurrent = ClVisualPresenter::getInstance()->device();
    if (pCurrent && pCurrent->info.nConnState != ClCamDevice::eSTATE_DISCONNECTED && pCurrent->info.bAvailable)
        pCurrent->doDisconnect();
}

void ClSelectorWidget::slotReconnect()
{
    if (m_pCamList->isActive())
        m_pCamList->slotReconnect();
}

void ClSelectorWidget::slotActive()
{
    activateWindow();
}

void ClSelectorWidget::slotStartLive()
{
    ClCamDevice* pCurrent = ClVisualPresenter::getInstance()->device();
    // The scan stops once a live camera is in use. A web camera sends the fixed web-camera key, a
    // USB document camera the key read from its id, and a network document camera the HJ5 key. Any
    // other type sends nothing.
    if (!m_pCamList->isActive() || !pCurrent)
        return;
    stopScanIfScanning();
    const ClCamDevice::stCameraInfo& info = pCurrent->info;
    if (info.nCamType == ClCamDevice::eTYPE_WEBCAM)
        emit sigChangeDocCam(kWebcamKey);
    else if (info.nCamType == ClCamDevice::eTYPE_DOCCAM && isUsbLink(info.nLink))
        emit sigChangeDocCam(keyOfId(info.strId));
    else if (info.nCamType == ClCamDevice::eTYPE_DOCCAM && info.nLink == ClCamDevice::eLINK_NETWORK)
        emit sigChangeDocCam(tavoDeviceKey(UvcProduct::HJ5));
}

void ClSelectorWidget::slotStopLive()
{
    if (!m_pCamList->isActive())
        return;
    ClCamDevice* pCurrent = ClVisualPresenter::getInstance()->device();
    // While the current camera is still not disconnected, nothing happens; the reset to key 0, the
    // new scan and the window wait for a disconnected camera or no camera.
    if (pCurrent && pCurrent->info.nConnState != ClCamDevice::eSTATE_DISCONNECTED)
        return;
    emit sigChangeDocCam(0);
    startScanIfIdle();
    showWindow();
}

void ClSelectorWidget::slotTeardown()
{
    // The key found by the blocking search is discarded here.
    if (!ClCamScanner::getInstance()->isScanning(ClCamScannerFactory::eALL))
        searchCam();
}

void ClSelectorWidget::slotSelector()
{
    if (!m_pCamList->isActive())
        return;
    if (isVisible()) {
        stopScanIfScanning();
        hide();
        return;
    }
    startScanIfIdle();
    showWindow();
}

void ClSelectorWidget::showWindow()
{
    if (m_show)
        m_show(this);
    else
        show();
}

int ClSelectorWidget::searchCam()
{
    ClCamScanner* pRegistry = ClCamScanner::getInstance();
    // Both loops share one deadline and keep the event loop running. The first waits until any
    // scanner reports it is running; the second waits while the USB document camera scanner runs.
    startScanIfIdle();
    // The pass runs inside startScan(); the bound only guards against a scanner that never ends its pass.
    const QDeadlineTimer deadline(kSearchTimeoutMs);
    while (!pRegistry->isScanning(ClCamScannerFactory::eALL) && !deadline.hasExpired())
        QCoreApplication::processEvents();
    while (pRegistry->isScanning(ClCamScannerFactory::eUSB_DOCCAM) && !deadline.hasExpired())
        QCoreApplication::processEvents();
    stopScanIfScanning();

    // Only the first USB document camera in the registry decides the result. If it is
    // disconnected, the result is 0. An id containing the HJ5 text maps to that product's key, and
    // any other id to the key read from its last 8 characters.
    for (ClCamDevice* pCamDev : qAsConst(pRegistry->m_camList)) {
        if (pCamDev->info.nCamType != ClCamDevice::eTYPE_DOCCAM || !isUsbLink(pCamDev->info.nLink))
            continue;
        if (pCamDev->info.nConnState == ClCamDevice::eSTATE_DISCONNECTED)
            return 0;
        if (pCamDev->info.strId.contains(ClUvcModelTable::idText(UvcProduct::HJ5)))
            return tavoDeviceKey(UvcProduct::HJ5);
        return keyOfId(pCamDev->info.strId);
    }
    return 0;
}
