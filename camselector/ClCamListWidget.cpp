/*
 * Lists the known cameras as tree rows and connects, disconnects or hands over a camera when its
 * row is pressed. Rows are rebuilt by displayCamList from the scanner's list only after something
 * has raised the has-new-data flag: scanner updates, camera state changes, a shown widget or a
 * changed WiFi level. The label of the last connected camera is kept in settings and in the
 * file-level _serial; the load that runs after a short delay restores it, and the next rebuild
 * that finds an unconnected camera with that label hands over to it. The label and the loader
 * animation are file-level, so every instance shares them.
 */
#include "ClCamListWidget.h"

#include "ClCamScanner.h"
#include "ClSetting.h"
#include "ClVisualPresenter.h"
#include "SettingKeys.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHostAddress>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

// Q_INIT_RESOURCE has to be used outside any namespace, hence this separate function.
static void initSelectorResources()
{
    Q_INIT_RESOURCE(selector);
}

namespace {

const char* const kConnectCamKey = SettingKeys::kConnectCam.key;

// The network camera to connect again by itself, and the one animation of a connecting camera.
QString _serial;
QMovie* movie = nullptr;

// Read by the constructor, so setLoadDelay only affects widgets built after it.
int s_nLoadDelayMs = ClCamListWidget::kLoadDelayMs;

std::function<QDateTime()>& clockRef()
{
    // The expiry check in insertDev reads the time through this, so setClock can replace the
    // clock.
    static std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    return clock;
}

QFont boldFont()
{
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() + 2);
    font.setWeight(75);
    return font;
}

QIcon iconOf(const char* name)
{
    return QIcon(QStringLiteral(":/Selector/image/") + QLatin1String(name));
}

// A camera's name may come from the network: a tooltip shows it as text, never as markup.
QString plainToolTip(const QString& text)
{
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

} // namespace

ClCamListWidget::ClCamListWidget(QWidget* parent) : AbsListWidget(parent)
{
    initSelectorResources();
    // Scales from a 1920-pixel-wide reference: a 1920-wide screen gives 850, a 1280-wide one 566.
    const int nWidth = screen()->geometry().width() * 850 / 1920;

    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addSpacing(5);
    auto* pTitleRow = new QHBoxLayout;
    m_pTitle = new QLabel(tr("Camera Switching"), this);
    QPalette palette = m_pTitle->palette();
    palette.setColor(QPalette::All, QPalette::WindowText, Qt::white);
    m_pTitle->setPalette(palette);
    m_pTitle->setFont(boldFont());
    m_pTitle->setMargin(10);
    m_pCloseButton = new QPushButton(iconOf("close1"), QString(), this);
    m_pCloseButton->setMinimumSize(26, 26);
    m_pCloseButton->setIconSize(QSize(22, 22));
    m_pCloseButton->setFlat(true);
    connect(m_pCloseButton, &QPushButton::released, this, &ClCamListWidget::sigHide);
    pTitleRow->addWidget(m_pTitle);
    pTitleRow->addStretch();
    pTitleRow->addWidget(m_pCloseButton);
    pLayout->addLayout(pTitleRow);
    buildTree(nWidth);
    pLayout->addWidget(m_pTree);

    setAttribute(Qt::WA_TranslucentBackground);
    setMinimumSize(nWidth, 440);
    setMaximumSize(nWidth, 440);

    ClCamScanner* pRegistry = ClCamScanner::getInstance();
    connect(pRegistry, &ClCamScanner::sigCamListUpdated, this, &ClCamListWidget::devStateChanged);
    connect(pRegistry, &ClCamScanner::sigReqConnect, this, &ClCamListWidget::slotReqConnect);
    connect(pRegistry, &ClCamScanner::sigWiFiQuality, this, &ClCamListWidget::slotWiFiQuality);

    // Freed here: a label still showing the previous animation drops it by itself.
    delete movie;
    movie = nullptr;
    // Cleared here; the delayed load below refills it from settings if a label was stored.
    _serial.clear();
    // With this as context, the load is dropped if the widget is destroyed before the timer fires.
    QTimer::singleShot(s_nLoadDelayMs, this, &ClCamListWidget::slotTimeoutLoad);
}

void ClCamListWidget::buildTree(int nWidth)
{
    m_pTree = new QTreeWidget(this);
    m_pTree->setColumnCount(eCOL_COUNT);
    // The name column takes what the fixed columns leave: 850 gives 350, while anything under 640,
    // such as 566, falls back to 140.
    const int widths[eCOL_COUNT] = {10, 40, 70, 70, nWidth < 640 ? 140 : nWidth - 500, 140};
    for (int i = 0; i < eCOL_COUNT; ++i)
        m_pTree->setColumnWidth(i, widths[i]);
    m_pTree->setContentsMargins(0, 0, 0, 0);
    m_pTree->setIconSize(QSize(60, 100));
    m_pTree->setIndentation(0);
    m_pTree->setHeaderHidden(true);
    m_pTree->header()->setStretchLastSection(false);
    connect(m_pTree, &QTreeWidget::itemPressed, this, &ClCamListWidget::curNodeChanged);
}

ClCamDevice* ClCamListWidget::cameraOf(const QTreeWidgetItem* pItem)
{
    // The camera is held through a QPointer, so a row whose camera has been destroyed yields null
    // and is ignored by a press.
    return pItem ? pItem->data(eCOL_CAMERA, Qt::DisplayRole).value<QPointer<ClCamDevice>>().data() : nullptr;
}

QString ClCamListWidget::rememberedLabel()
{
    return _serial;
}

void ClCamListWidget::setLoadDelay(int nMs)
{
    s_nLoadDelayMs = nMs;
}

void ClCamListWidget::setClock(std::function<QDateTime()> clock)
{
    clockRef() = std::move(clock);
}

void ClCamListWidget::paintEvent(QPaintEvent* pEvent)
{
    Q_UNUSED(pEvent)
}

void ClCamListWidget::showEvent(QShowEvent* pEvent)
{
    AbsListWidget::showEvent(pEvent);
    setHasNewData(true);
    displayCamList();
}

void ClCamListWidget::slotTimeoutLoad()
{
    loadConnectWifiCam();
}

void ClCamListWidget::devStateChanged()
{
    setHasNewData(true);
}

void ClCamListWidget::displayCamList()
{
    // Shared by every instance: once any full rebuild has run, the current camera is no longer
    // pinned first.
    static bool l_firstShow = false;
    ClCamDevice* pCurrent = ClVisualPresenter::getInstance()->device();
    if (!getHasNewData()) {
        // Before the first full rebuild, a display without new data still shows the current camera
        // alone.
        if (pCurrent && !l_firstShow) {
            m_pTree->clear();
            insertDev(pCurrent);
        }
        return;
    }

    m_pTree->clear();
    // The current camera leads the list only while connected and before the first full rebuild;
    // the loop below then skips it so it is not listed twice.
    const bool bCurrentFirst = pCurrent && !l_firstShow && pCurrent->info.nConnState == ClCamDevice::eSTATE_CONNECTED;
    if (bCurrentFirst)
        insertDev(pCurrent);
    const QList<ClCamDevice*> cameras = ClCamScanner::getInstance()->m_camList;
    for (ClCamDevice* pCamDev : cameras) {
        if ((bCurrentFirst && pCamDev == pCurrent) || !m_bActive)
            continue;
        // _serial is cleared before the hand-over, so the remembered camera is taken only once
        // even if later rebuilds still list it.
        if (!_serial.isEmpty() && pCamDev->info.strLabel == _serial && !pCamDev->isConnected()) {
            _serial.clear();
            handOver(pCamDev);
        }
        insertDev(pCamDev);
    }
    if (m_pTree->topLevelItemCount() == 0)
        addEmptyRow();
    l_firstShow = true;
    // Cleared only after the rebuild, so a change reported before this point is lost with it.
    setHasNewData(false);
}

void ClCamListWidget::addEmptyRow()
{
    auto* pItem = new QTreeWidgetItem(m_pTree);
    pItem->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    // setItemWidget gives the label to the tree, which deletes it when the row is cleared.
    auto* pLabel = new QLabel(tr("Document camera has not been detected."), this);
    pLabel->setWordWrap(true);
    pLabel->setFont(boldFont());
    m_pTree->setItemWidget(pItem, eCOL_NAME, pLabel);
}

// The current camera, found lost while it was connected.
bool ClCamListWidget::isLostCurrent(const ClCamDevice* pCamDev)
{
    return pCamDev == ClVisualPresenter::getInstance()->device() && pCamDev->info.bLost
        && pCamDev->info.nConnState == ClCamDevice::eSTATE_DISCONNECTED;
}

// A lost current camera keeps its row, "Not connected", however long ago it was last heard of: the teacher sees
// what became of it and takes it again with a press.
void ClCamListWidget::insertDev(ClCamDevice* pCamDev)
{
    const ClCamDevice::stCameraInfo& info = pCamDev->info;
    const bool bLostCurrent = isLostCurrent(pCamDev);
    // A camera neither active nor available gets no row.
    if (!info.bActive && !info.bAvailable && !bLostCurrent)
        return;
    // A disconnected network camera unheard of for longer than kNetworkExpiryMs is marked
    // unavailable and loses its row; from then on the first check drops it until bAvailable is set
    // again.
    if (!bLostCurrent && info.nLink == ClCamDevice::eLINK_NETWORK && info.nConnState == ClCamDevice::eSTATE_DISCONNECTED
        && info.dtLastSeen.msecsTo(clockRef()()) > kNetworkExpiryMs) {
        pCamDev->info.bAvailable = false;
        return;
    }
    auto* pItem = new QTreeWidgetItem;
    pItem->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
    pItem->setData(eCOL_CAMERA, Qt::DisplayRole, QVariant::fromValue(QPointer<ClCamDevice>(pCamDev)));
    fillRow(pItem, info);
    m_pTree->addTopLevelItem(pItem);
    // Only a connecting row gets the loader, placed in the camera column.
    if (info.nConnState == ClCamDevice::eSTATE_CONNECTING)
        showLoader(pItem);
}

void ClCamListWidget::fillRow(QTreeWidgetItem* pItem, const ClCamDevice::stCameraInfo& info)
{
    switch (info.nConnState) {
    case ClCamDevice::eSTATE_CONNECTED:
        pItem->setIcon(eCOL_STATE,
                       QIcon(QPixmap(QStringLiteral(":/Selector/image/check_icon"))
                                 .scaled(30, 30, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        pItem->setToolTip(eCOL_STATE, tr("Connected"));
        break;
    case ClCamDevice::eSTATE_CONNECTING:
        pItem->setToolTip(eCOL_STATE, tr("Connecting"));
        break;
    default:
        pItem->setToolTip(eCOL_STATE, tr("Not connected"));
        break;
    }

    if (info.nCamType == ClCamDevice::eTYPE_WEBCAM) {
        pItem->setIcon(eCOL_TYPE, iconOf("web_cam_icon"));
        pItem->setToolTip(eCOL_TYPE, tr("USB Camera"));
    } else if (info.nCamType == ClCamDevice::eTYPE_DOCCAM) {
        pItem->setIcon(eCOL_TYPE, iconOf("doc_cam_icon"));
        pItem->setToolTip(eCOL_TYPE, tr("Document Camera"));
    }

    if (info.nLink == ClCamDevice::eLINK_UVC || info.nLink == ClCamDevice::eLINK_VENDOR_USB) {
        pItem->setIcon(eCOL_LINK, iconOf("usb_con_icon"));
        pItem->setToolTip(eCOL_LINK, tr("USB"));
    } else if (info.nLink == ClCamDevice::eLINK_NETWORK) {
        pItem->setIcon(eCOL_LINK, iconOf("wifi_con_icon"));
        pItem->setToolTip(eCOL_LINK, tr("WiFi"));
    }

    QString strName = info.strName;
    // A connected camera's name gains the word that tells the press will disconnect it.
    if (info.nConnState == ClCamDevice::eSTATE_CONNECTED)
        strName += QLatin1Char(' ') + tr("Disconnect");
    // The check runs on the name with its suffix, so a connected NZ-4 loses the suffix along with
    // its name.
    if (strName.contains(QLatin1String("NZ-4")) || strName.contains(QLatin1String("NZ-R")))
        strName = tr("NZ-4/NZ-R");
    pItem->setText(eCOL_NAME, strName);
    pItem->setToolTip(eCOL_NAME, plainToolTip(strName));
    pItem->setFont(eCOL_NAME, boldFont());

    // The address column is left empty when no IPv4 address is known.
    if (info.ulIpv4 != 0)
        pItem->setText(eCOL_ADDRESS, QStringLiteral("(") + QHostAddress(info.ulIpv4).toString() + QStringLiteral(")"));
}

// Only the row made last animates: the label of an earlier row loses its animation with it.
void ClCamListWidget::showLoader(QTreeWidgetItem* pItem)
{
    delete movie;
    movie = new QMovie(QStringLiteral(":/Selector/image/rsc/Selector/loader.gif"));
    movie->setScaledSize(QSize(30, 30));
    movie->start();
    auto* pLabel = new QLabel(this);
    pLabel->setFixedSize(60, 60);
    pLabel->setContentsMargins(10, 0, 0, 0);
    pLabel->setMovie(movie);
    m_pTree->setItemWidget(pItem, eCOL_CAMERA, pLabel);
}

void ClCamListWidget::release(ClCamDevice* pCamDev)
{
    // Only the signal links and the active mark are dropped; the connection itself is left as it
    // is.
    disconnect(pCamDev, &ClCamDevice::connectResult, this, &ClCamListWidget::connectResult);
    disconnect(pCamDev, &ClCamDevice::stateChanged, this, &ClCamListWidget::devStateChanged);
    pCamDev->info.bActive = false;
}

// Once per camera: a camera handed over twice must not report its result twice.
void ClCamListWidget::attach(ClCamDevice* pCamDev)
{
    connect(pCamDev, &ClCamDevice::connectResult, this, &ClCamListWidget::connectResult, Qt::UniqueConnection);
    connect(pCamDev, &ClCamDevice::stateChanged, this, &ClCamListWidget::devStateChanged, Qt::UniqueConnection);
    pCamDev->info.bActive = true;
    // An unavailable camera is attached and marked active but not asked to connect.
    if (pCamDev->info.bAvailable)
        pCamDev->connect();
}

void ClCamListWidget::handOver(ClCamDevice* pCamDev)
{
    if (ClCamDevice* pCurrent = ClVisualPresenter::getInstance()->device())
        release(pCurrent);
    attach(pCamDev);
}

void ClCamListWidget::curNodeChanged(QTreeWidgetItem* pItem, int nColumn)
{
    Q_UNUSED(nColumn)
    ClCamDevice* pCamDev = cameraOf(pItem);
    if (!pCamDev)
        return;
    // Any press drops the pending automatic reconnection and cancels recording first.
    _serial.clear();
    emit sigRecordCancel();
    // Taken before release so the answer reflects the camera's state as it was when pressed.
    const bool bLostCurrent = isLostCurrent(pCamDev);
    if (ClCamDevice* pCurrent = ClVisualPresenter::getInstance()->device()) {
        release(pCurrent);
        // A second press on the current camera while it is connecting or connected disconnects it
        // and forgets the stored label; a press on it while disconnected falls through and
        // attaches it again.
        if (pCurrent == pCamDev && pCamDev->info.nConnState != ClCamDevice::eSTATE_DISCONNECTED
            && pCamDev->info.bAvailable) {
            forgetRemembered();
            pCamDev->doDisconnect();
            return;
        }
    }
    // A press asks for a lost camera again, whether or not a scanner has heard of it since.
    if (bLostCurrent)
        pCamDev->info.bAvailable = true;
    attach(pCamDev);
}

void ClCamListWidget::connectResult(ClCamDevice::eCONN_RESULT eResult)
{
    Q_UNUSED(eResult)
    if (!ClVisualPresenter::getInstance()->device())
        return;
    _serial.clear();
    setHasNewData(true);
    saveConnectWifiCam();
    emit sigHide();
}

// Any link is stored; only a network camera has a label, so a USB camera remembers none.
void ClCamListWidget::saveConnectWifiCam()
{
    ClCamDevice* pCurrent = ClVisualPresenter::getInstance()->device();
    if (!pCurrent || pCurrent->info.nConnState != ClCamDevice::eSTATE_CONNECTED)
        return;
    // The same label is kept in _serial and in settings.
    _serial = pCurrent->info.strLabel;
    ClSetting().setValue(QLatin1String(kConnectCamKey), _serial);
}

void ClCamListWidget::loadConnectWifiCam()
{
    const QString strLabel = ClSetting().getValue(QLatin1String(kConnectCamKey)).toString();
    // An empty stored value leaves _serial as it was.
    if (!strLabel.isEmpty())
        _serial = strLabel;
}

void ClCamListWidget::forgetRemembered()
{
    ClSetting().remove(QLatin1String(kConnectCamKey));
}

void ClCamListWidget::slotReqConnect(ClCamDevice* pCamDev)
{
    ClCamDevice* pCurrent = ClVisualPresenter::getInstance()->device();
    // A scanner's request is ignored while the current camera is connecting or connected.
    if (pCurrent && pCurrent->info.nConnState != ClCamDevice::eSTATE_DISCONNECTED)
        return;
    _serial.clear();
    handOver(pCamDev);
}

void ClCamListWidget::slotError()
{
    // The stored label is forgotten even when there is no current camera to drop.
    forgetRemembered();
    ClCamDevice* pCurrent = ClVisualPresenter::getInstance()->device();
    if (!pCurrent || !pCurrent->info.bAvailable)
        return;
    release(pCurrent);
    pCurrent->doDisconnect();
    _serial.clear();
}

void ClCamListWidget::slotReconnect()
{
    ClCamDevice* pCurrent = ClVisualPresenter::getInstance()->device();
    if (!pCurrent || pCurrent->info.nConnState != ClCamDevice::eSTATE_CONNECTED || !pCurrent->info.bAvailable)
        return;
    // Only a connected, available current camera is disconnected and connected again; its signal
    // links stay in place.
    pCurrent->doDisconnect();
    pCurrent->connect();
}

void ClCamListWidget::slotClose()
{
    _serial.clear();
    forgetRemembered();
}

void ClCamListWidget::slotWiFiQuality(QString strDeviceId, qint32 nLevel)
{
    auto it = m_signalLevels.constFind(strDeviceId);
    // A device's first report only records its level; a redraw is asked for only when a known
    // level changes.
    if (it != m_signalLevels.constEnd() && it.value() != nLevel)
        setHasNewData(true);
    m_signalLevels.insert(strDeviceId, nLevel);
}
