/*
 * Drives the maker's UVC document cameras through an unowned ClUvcDriver held in an atomic. Queued
 * requests reach processRequest on the worker. The worker records one pending request, sends its
 * JSON text through the extension unit with one retry, and reports the parsed reply; otherwise the
 * time-out reports it. m_driverLock and m_driverGone let detachDriver wake a worker that is paused
 * between attempts. The presenter-code read and write skip the queue and call the driver on the
 * caller's thread.
 */
#include "ClDocUvcSetting.h"

#include "CamLogLine.h"
#include "ClUvcDriver.h"
#include "ClUvcModelTable.h"
#include "ClUvcTunnel.h"
#include "JsonRpcExchange.h"
#include "UvcPresenterCode.h"

#include <chrono>

ClDocUvcSetting* ClDocUvcSetting::getInstance()
{
    static ClDocUvcSetting l_instance;
    return &l_instance;
}

ClDocUvcSetting::ClDocUvcSetting() : ClQueuedCamSetting("uvc", kTimeoutMs)
{
    TvCmd::registerTypes();
}

ClDocUvcSetting::~ClDocUvcSetting()
{
    // Detaching first wakes a worker paused in retryPause, so it finds no driver and ends early.
    detachDriver();
    waitForWorker();
}

QString ClDocUvcSetting::makeCmdData(_tag_req_cmd* req, AbsCamSetting::eSETTING_ID id, const QVariant& value)
{
    return ::makeCmdData(req, id, value, eJsonRpcTarget::Uvc);
}

// ---- driver -------------------------------------------------------------------------------------------------

void ClDocUvcSetting::detachDriver()
{
    {
        // The store is made under the lock the pause waits on, so a worker cannot check the
        // predicate, miss the change and then sleep the full delay.
        std::lock_guard<std::mutex> d(m_driverLock);
        m_pDriver = nullptr;
        m_nProduct = 0;
    }
    m_driverGone.notify_all();
    // The old driver's destroyed handler is cut, so deleting that driver later triggers nothing
    // here.
    QObject::disconnect(m_driverDestroyed);
}

void ClDocUvcSetting::setUvcInstance(ClUvcDriver* driver, quint16 product)
{
    detachDriver();
    // A request in flight may still be using the old driver: it ends (quickly, now that it finds none)
    // before the caller can delete that driver.
    std::lock_guard<std::mutex> proc(processLock());
    // An unlisted product leaves the back end with no driver, even when a driver was passed.
    if (!ClUvcModelTable::find(product))
        return;
    {
        std::lock_guard<std::mutex> d(m_driverLock);
        m_pDriver = driver;
        m_nProduct = product;
    }
    // A driver deleted without being handed back is forgotten rather than used.
    if (driver) {
        m_driverDestroyed = connect(driver, &QObject::destroyed, this, [this, driver] {
            // Comparing first means a late handler for an old driver leaves a newer one in place.
            if (m_pDriver.load() == driver)
                setUvcInstance(nullptr, 0);
        });
    }
}

int ClDocUvcSetting::getProductNum() const
{
    const ClUvcDriver* driver = m_pDriver.load();
    // The cast makes a product id of 0x8001 come back as -32767.
    return driver ? int(qint16(driver->getProduct())) : 0;
}

QList<stMEDIACONFIG> ClDocUvcSetting::getStreamConfigList() const
{
    const ClUvcDriver* driver = m_pDriver.load();
    return driver ? driver->getStreamConfigList() : QList<stMEDIACONFIG>();
}

QSize ClDocUvcSetting::getStreamResolution() const
{
    const ClUvcDriver* driver = m_pDriver.load();
    return driver ? driver->getStreamResolution() : QSize();
}

// ---- presenter codes ----------------------------------------------------------------------------------------

int ClDocUvcSetting::read(int code, qint64* value, bool* flag, stCOMMANDCONFIG* range)
{
    ClUvcDriver* driver = m_pDriver.load();
    if (!driver)
        return 0;
    // The driver works on a long, so the value goes through a local copy and is written back only
    // when a value pointer was given.
    long v = value ? long(*value) : 0;
    driver->commandPresenter(code, value ? &v : nullptr, flag, range);
    if (value)
        *value = v;
    CAM_LOG(QStringLiteral("read(%1):%2").arg(code).arg(v));
    // Returns 0 whatever happened, with or without a driver.
    return 0;
}

int ClDocUvcSetting::write(int code, int value, int unused1, int unused2)
{
    Q_UNUSED(unused1)
    Q_UNUSED(unused2)
    ClUvcDriver* driver = m_pDriver.load();
    if (!driver)
        return 0;
    CAM_LOG(QStringLiteral("write(%1):%2").arg(code).arg(value));
    long v = value;
    driver->commandPresenter(code, &v, nullptr, nullptr);
    return 0;
}

// ---- setup, teardown, requests ------------------------------------------------------------------------------

void ClDocUvcSetting::setup()
{
    CAM_LOG(QStringLiteral("Setting up UVC controller"));
    if (setupQueue())
        CAM_LOG(QStringLiteral("Connected to XU"));
}

void ClDocUvcSetting::teardown()
{
    CAM_LOG(QStringLiteral("Destroy UVC controller"));
    teardownQueue();
    // A request still pending now waits for a time-out that can no longer come (its timer is gone): forget
    // it, so that later requests are not dropped behind it.
    std::lock_guard<std::mutex> proc(processLock());
    takePending();
}

int ClDocUvcSetting::read(AbsCamSetting::eSETTING_ID id, const QVariant& value)
{
    // Without a driver a read is neither queued nor answered: the caller gets 0 and no result ever
    // follows.
    if (!m_pDriver.load())
        return 0;
    return queueRequest(true, id, value);
}

int ClDocUvcSetting::write(AbsCamSetting::eSETTING_ID id, const QVariant& value)
{
    // Colour settings, from ID_COLOR_MODE_SET through ID_ANTIFLICKER_SET, always go as JSON,
    // whatever the model.
    const bool bColour = id >= ID_COLOR_MODE_SET && id <= ID_ANTIFLICKER_SET;
    if (ClUvcModelTable::has(m_nProduct.load(), UVC_JSON_WRITES) || bColour)
        return queueRequest(false, id, value);
    // Other writes become a lens message for listeners and are acknowledged at once with sequence
    // 0, identifier 0 and value -1, tied to no request.
    emit sigSendCmd(lensCommand(id, value));
    emit onGetResultRecv(0, 0, RESULT_OK, QVariant(-1));
    return 0;
}

TV_CMD ClDocUvcSetting::lensCommand(int nId, const QVariant& value)
{
    TV_CMD cmd;
    UvcLensWords::eLens eKind;
    if (nId == ID_ROTATE_SET) {
        cmd = TvCmd::make(TvCmdId::UVC_LENS);
        // Rotation carries only the toggle code: no rotation state is kept here.
        cmd.insert(TvCmdKey::PARAM1, UvcPresenterCode::RollToggle);
    } else if (lensOf(nId, &eKind)) {
        cmd = TvCmd::make(TvCmdId::UVC_LENS);
        // A null value stops the lens.
        cmd.insert(TvCmdKey::PARAM1,
                   value.isNull() ? UvcLensWords::stopCode(eKind) : UvcLensWords::codeInText(eKind, value.toString()));
    }
    // An identifier of neither kind gives an empty message, and write still emits it.
    return cmd;
}

// ---- worker -------------------------------------------------------------------------------------------------

bool ClDocUvcSetting::putPending(std::unique_ptr<_tag_req_cmd> req)
{
    std::lock_guard<std::mutex> q(queueLock());
    // Only one request may be pending; a second is refused, and processRequest logs it as
    // vanished.
    if (m_pPending)
        return false;
    m_pPending = std::move(req);
    return true;
}

std::unique_ptr<_tag_req_cmd> ClDocUvcSetting::takePending()
{
    std::lock_guard<std::mutex> q(queueLock());
    // Moving the record out leaves the slot null. Whichever of reply, time-out or teardown takes
    // it first reports it, and the others find nothing.
    return std::move(m_pPending);
}

void ClDocUvcSetting::processRequest(const stCmdReq& req)
{
    std::unique_ptr<_tag_req_cmd> record(new _tag_req_cmd);
    record->nSeq = req.nSeq;
    // makeCmdData fills the record, including the identifier that the result later carries.
    const QString text = makeCmdData(record.get(), AbsCamSetting::eSETTING_ID(req.nId), req.value);
    if (!putPending(std::move(record))) {
        logVanish();
        return;
    }
    const quint16 product = m_nProduct.load();
    // With no connection or no driver, the request fails at once by the same path as a time-out.
    if (!isConnected() || !m_pDriver.load()) {
        CAM_LOG(QStringLiteral("XU has error. Ignore request"));
        slotPostTimeout();
        return;
    }
    CAM_LOG(QStringLiteral("Request: ") + text);
    // The timer runs while the camera is asked. When exchange returns false it keeps running, so
    // the time-out, or a report already made, ends the request.
    emit sigTimeoutTimer(true);
    QString reply;
    if (!exchange(product, req, text, &reply))
        return;
    emit sigTimeoutTimer(false);
    reportReply(reply);
}

bool ClDocUvcSetting::exchange(quint16 product, const stCmdReq& req, const QString& text, QString* reply)
{
    // Models without an extension unit send nothing and report an empty reply, which reportReply
    // reads with the failure default.
    if (!ClUvcModelTable::has(product, UVC_EXTENSION_UNIT))
        return true; // no extension-unit exchange: an empty reply
    if (text.toUtf8().size() > ClUvcTunnel::MAX_TEXT) {
        // Does not fit the request block: fails at once, without a stale reply read after it.
        CAM_LOG(QStringLiteral("Request longer than %1 bytes: not sent").arg(ClUvcTunnel::MAX_TEXT));
        return true;
    }
    // One retry after the pause; the second send's result is not checked, and the reply is fetched
    // either way.
    if (!sendRequest(text)) {
        retryPause();
        sendRequest(text);
    }
    if (ClUvcModelTable::has(product, UVC_SILENT_DEFAULT_RESET) && req.nId == ID_DEFAULTSETTING)
        return false; // the camera restarts its settings and answers nothing: the time-out reports it
    if (req.nId == ID_ZOOM_ACTION) {
        // Zoom is acknowledged right after sending, without reading a reply. Taking the record
        // makes the later time-out find nothing.
        if (takePending()) {
            emit onSetResultRecv(quint32(req.nSeq), ID_ZOOM_ACTION, RESULT_OK);
            CAM_LOG(QStringLiteral("Response Through"));
        }
        return false;
    }
    // Some models are read only while connected, others regardless.
    const bool always = ClUvcModelTable::has(product, UVC_REPLY_WHILE_OFF);
    // Two reads are tried, a pause apart. If both fail, the reply is emptied and reported, which
    // reads as a failure.
    if ((always || isConnected()) && fetchReply(reply))
        return true;
    retryPause();
    if ((always || isConnected()) && fetchReply(reply))
        return true;
    reply->clear();
    return true;
}

bool ClDocUvcSetting::sendRequest(const QString& text)
{
    ClUvcDriver* driver = m_pDriver.load();
    return driver && driver->requestExtension(text);
}

bool ClDocUvcSetting::fetchReply(QString* reply)
{
    ClUvcDriver* driver = m_pDriver.load();
    return driver && driver->resultExtension(*reply);
}

void ClDocUvcSetting::retryPause()
{
    ClUvcDriver* driver = m_pDriver.load();
    if (!driver)
        return; // detached: nothing to wait for
    // Waits up to m_nRetryDelayMs (1000 ms by default) and ends early once m_pDriver no longer
    // holds this driver.
    std::unique_lock<std::mutex> d(m_driverLock);
    m_driverGone.wait_for(d, std::chrono::milliseconds(m_nRetryDelayMs.load()),
                          [this, driver] { return m_pDriver.load() != driver; });
}

void ClDocUvcSetting::reportReply(const QString& reply)
{
    // A time-out or teardown that took the record first leaves nothing to report.
    std::unique_ptr<_tag_req_cmd> pending = takePending();
    if (!pending) {
        qDebug() << "Response vanish error.";
        return;
    }
    CAM_LOG(QStringLiteral("Response:") + reply);
    std::unique_ptr<_tag_res_cmd> res(new _tag_res_cmd(pending->nId));
    // Text that is no JSON object reads as an empty object: sequence number 0 and an unreadable reply.
    QJsonObject obj;
    JsonRpcExchange::replyObject(reply.toUtf8(), &obj);
    JsonRpcExchange::readReply(obj, pending.get(), res.get(), JsonRpcExchange::eDefault::Failure);
    pending.reset();
    slotProcResult(res.release());
}

void ClDocUvcSetting::slotPostTimeout()
{
    // Also reached from processRequest when the driver or connection is missing, before any timer
    // was started.
    emit sigTimeoutTimer(false);
    std::unique_ptr<_tag_req_cmd> pending = takePending();
    if (!pending)
        return;
    std::unique_ptr<_tag_res_cmd> res(new _tag_res_cmd(pending->nId));
    pending.reset();
    // A result built from the identifier alone reports the request as failed.
    slotProcResult(res.release());
}

void ClDocUvcSetting::slotProcResult(TAG_RES_CMD* pReqCmd)
{
    // Takes ownership of the result; a null pointer reports nothing.
    std::unique_ptr<_tag_res_cmd> res(pReqCmd);
    if (res)
        JsonRpcExchange::report(this, *res);
}
