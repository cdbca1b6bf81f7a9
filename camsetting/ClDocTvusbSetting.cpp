/*
 * Settings back end for vendor-USB cameras, built on the queued base. read and write only enqueue
 * the request. The worker's processRequest then answers it on the spot, building a lens message
 * that is never sent. m_bRotated is touched only by the worker, and it tracks the rotation that
 * rotate requests toggle.
 */
#include "ClDocTvusbSetting.h"

#include "UvcPresenterCode.h"

#include <QDebug>

ClDocTvusbSetting* ClDocTvusbSetting::getInstance()
{
    static ClDocTvusbSetting l_instance;
    return &l_instance;
}

// The queued base takes this back end's name and its three-second time-out.
ClDocTvusbSetting::ClDocTvusbSetting() : ClQueuedCamSetting("tvusb", kTimeoutMs) {}

void ClDocTvusbSetting::setUvcInstance(void* driver, int key)
{
    m_pDriver = driver;
    m_nKey = key;
}

void ClDocTvusbSetting::setup()
{
    setupQueue();
}

void ClDocTvusbSetting::teardown()
{
    // Only the key is cleared: the driver pointer stays, so requests after a later setup are still
    // answered locally.
    m_nKey = 0;
    teardownQueue();
}

int ClDocTvusbSetting::read(AbsCamSetting::eSETTING_ID id, const QVariant& value)
{
    return queueRequest(true, id, value);
}

int ClDocTvusbSetting::write(AbsCamSetting::eSETTING_ID id, const QVariant& value)
{
    return queueRequest(false, id, value);
}

TV_CMD ClDocTvusbSetting::lensCommand(int nId, const QString& text, bool bRotated)
{
    TV_CMD cmd = TvCmd::make(TvCmdId::UVC_LENS);
    if (nId == ID_ROTATE_SET) {
        cmd.insert(TvCmdKey::PARAM1, UvcPresenterCode::RollToggle);
        cmd.insert(TvCmdKey::PARAM2, bRotated ? 180 : 0);
        return cmd;
    }
    UvcLensWords::eLens eKind;
    // An identifier with no lens kind, or text that matches no word, gives a negative code, and
    // the message is returned without PARAM1.
    const int nCode = lensOf(nId, &eKind) ? UvcLensWords::codeOfWord(eKind, text) : -1;
    if (nCode >= 0)
        cmd.insert(TvCmdKey::PARAM1, nCode);
    return cmd;
}

void ClDocTvusbSetting::processRequest(const stCmdReq& req)
{
    // Without a driver the request is only logged as vanished: no result signal is emitted for it.
    if (!m_pDriver.load()) {
        logVanish();
        return;
    }
    const quint32 seq = quint32(req.nSeq);
    const quint32 id = quint32(req.nId);
    switch (req.nId) {
    case ID_ZOOM_ACTION:
    case ID_BRIGHTNESS_ACTION:
    case ID_FOCUS_ACTION:
        // The built message is discarded and success is reported without the camera being reached.
        lensCommand(req.nId, req.value.toString(), m_bRotated);
        emit onSetResultRecv(seq, id, RESULT_OK);
        break;
    case ID_ROTATE_GET:
        // The rotation read back is always 0, whatever m_bRotated holds.
        emit onGetResultRecv(seq, id, RESULT_OK, 0);
        break;
    case ID_ROTATE_SET:
        // Each rotate request flips the state, so two in a row put 180 and then 0 in PARAM2.
        m_bRotated = !m_bRotated;
        lensCommand(req.nId, QString(), m_bRotated);
        emit onSetResultRecv(seq, id, RESULT_OK);
        break;
    default:
        // Every other identifier fails, and it is reported as a set result even when it was a
        // read.
        emit onSetResultRecv(seq, id, RESULT_FAILED);
        break;
    }
}

void ClDocTvusbSetting::slotPostTimeout()
{
    qDebug() << "tvusb command timeout";
}

void ClDocTvusbSetting::slotDriverError(int nError)
{
    qDebug().noquote() << "Got error from Driver : " << nError;
}

void ClDocTvusbSetting::slotStreamError(int nError, int nKind)
{
    qDebug().noquote() << "Got a error from stream thread" << nError << nKind;
}
